/*
 * Runs the modal dialog that collects an index export's target path, its kind (0 normal, 1 online)
 * and an optional picture. RunIndexExportDialog picks the window's file-dialog seam or makes a Qt
 * one, calls Load to fill the form, runs the dialog, and on acceptance copies Path, ExportKind and
 * Picture back to the caller. Inside the dialog the path is normalised against the settings'
 * central path when editing ends, after browsing and before accepting. The picture lives in
 * picture_ and each change to it is followed by ShowPicture; pictureFolder_ holds the last bitmap
 * folder for both loading and saving.
 */
#include "gui/project/index_export_dialog.h"

#include <QFileInfo>
#include <QPixmap>

#include "gui/common/qt_seams.h"
#include "gui/common/qt_text.h"
#include "gui/common/window_host.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/folders.h"
#include "project/index_location.h"
#include "settings/kv_config.h"
#include "ui_index_export_dialog.h"

namespace pc::gui {
namespace {

constexpr const char* kBitmapFilter = "Bitmaps (*.bmp)|*.bmp";
// Far beyond any 16 x 16 bitmap; a larger file is not read.
constexpr std::size_t kPictureFileLimit = 1u << 20;
constexpr const char* kIndexFilter = "PrijsCorrectum Indexbestanden (*.kvi)|*.kvi";

// Keeps everything up to and including the last slash or backslash, so "C:\a\b.kvi" gives "C:\a\";
// a bare name gives an empty string, and Browse then offers the whole text as the file name.
std::string FolderOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// Only a regular file counts, so a folder with the chosen name does not raise the replace
// question.
bool FileExists(const std::string& path) { return QFileInfo(PathToQt(path)).isFile(); }

}  // namespace

TfrmIndexExportDlg::TfrmIndexExportDlg(TWindowServices& window, TFileDialogs& files, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfrmIndexExportDlg>()), window_(window), files_(files) {
  ui_->setupUi(this);
  setFixedSize(417, 176);
  // Bitmaps are first sought in the program's folder, afterwards in the folder of the last chosen
  // bitmap.
  pictureFolder_ = platform::ProgramFolder();
  // Typed names are completed as soon as editing ends, so the field shows the completed path
  // before OK is pressed.
  connect(ui_->edtFileName, &QLineEdit::editingFinished, this, [this] { NormaliseFileName(); });
  connect(ui_->BtnIndexDir, &QPushButton::clicked, this, [this] { Browse(); });
  connect(ui_->btnImgLoad, &QPushButton::clicked, this, [this] { LoadPicture(); });
  connect(ui_->btnImgDel, &QPushButton::clicked, this, [this] {
    picture_.reset();
    ShowPicture();
  });
  connect(ui_->btnImgSave, &QPushButton::clicked, this, [this] { SavePicture(); });
  connect(ui_->BtnOk, &QPushButton::clicked, this, [this] { Export(); });
  connect(ui_->BtnCan, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmIndexExportDlg::~TfrmIndexExportDlg() = default;

// An exportKind of 1 selects online and any other value normal. A picture is kept only when
// present, not empty and wider than zero; otherwise the dialog starts without one and Picture()
// gives nullopt after acceptance.
void TfrmIndexExportDlg::Load(const std::string& path, int exportKind,
                              const std::optional<project::TPicture>& picture) {
  (exportKind == 1 ? ui_->RBOnline : ui_->RBNormal)->setChecked(true);
  ui_->edtFileName->setText(PathToQt(path));
  picture_ = picture && !picture->Empty() && picture->Width > 0 ? picture : std::nullopt;
  NormaliseFileName();
  ShowPicture();
}

std::string TfrmIndexExportDlg::Path() const { return PathFromQt(ui_->edtFileName->text()); }

// The inverse of Load's mapping: online gives 1, everything else 0.
int TfrmIndexExportDlg::ExportKind() const { return ui_->RBOnline->isChecked() ? 1 : 0; }

void TfrmIndexExportDlg::NormaliseFileName() {
  ui_->edtFileName->setText(PathToQt(project::NormaliseExportPath(Path(), window_.Settings().centralPath)));
}

// A default QPixmap is null, so with no picture, or bytes Qt cannot decode, the label is cleared.
// The delete and save buttons follow picture_ itself, not whether decoding succeeded.
void TfrmIndexExportDlg::ShowPicture() {
  QPixmap pixmap;
  if (picture_) pixmap.loadFromData(reinterpret_cast<const uchar*>(picture_->Data.data()),
                                    static_cast<uint>(picture_->Data.size()));
  ui_->img->setPixmap(pixmap);
  ui_->btnImgDel->setEnabled(picture_.has_value());
  ui_->btnImgSave->setEnabled(picture_.has_value());
}

void TfrmIndexExportDlg::Browse() {
  const std::string current = Path();
  const std::string folder = FolderOf(current);
  // The current name without its folder is the suggested file name, with kvi as default extension.
  // On cancel the field keeps its text, and it is normalised either way.
  if (auto chosen = files_.SaveFileName(folder, current.substr(folder.size()), "kvi", kIndexFilter,
                                        "Indexbestand exporteren"))
    ui_->edtFileName->setText(PathToQt(*chosen));
  NormaliseFileName();
}

void TfrmIndexExportDlg::LoadPicture() {
  const auto chosen = files_.OpenFileName(pictureFolder_, kBitmapFilter, "Pictogram laden");
  if (!chosen) return;
  // The folder is remembered even when reading the file then fails.
  pictureFolder_ = FolderOf(*chosen);
  // A regular file only, read without waiting on a FIFO or a device.
  std::string bytes;
  project::TPicture picture;
  // A read failure or an unreadable bitmap gives the load-failed message, a bitmap that is not
  // kIndexPictureSize on both sides gives the size message, and only a picture passing both
  // replaces picture_; on either failure the previous picture stays.
  if (platform::ReadFileLimited(*chosen, kPictureFileLimit, bytes) != platform::FileReadResult::Ok ||
      !project::PictureFromFileBytes(project::PictureKind::Bitmap, std::move(bytes), picture)) {
    window_.Messages().ExecuteDialog(TDialogMode::dmMessage, project::kPictureLoadFailed, "");
  } else if (picture.Width != project::kIndexPictureSize || picture.Height != project::kIndexPictureSize) {
    window_.Messages().ExecuteDialog(TDialogMode::dmMessage, project::IndexPictureSizeMessage(), "");
  } else {
    picture_ = picture;
  }
  ShowPicture();
}

void TfrmIndexExportDlg::SavePicture() {
  if (!picture_) return;
  const auto chosen = files_.SaveFileName(pictureFolder_, "", "bmp", kBitmapFilter, "Pictogram bewaren");
  if (!chosen) return;
  pictureFolder_ = FolderOf(*chosen);
  // Declining the replace question leaves the existing file untouched and shows no message.
  if (FileExists(*chosen) && !project::AskToReplaceFile(window_.Messages(), *chosen)) return;
  // Saved like every other file: whole or not at all, never over a device.
  const bool ok = platform::WriteFileReplacing(*chosen, picture_->Data, 0644) == platform::FileWriteResult::Ok;
  if (!ok) window_.Messages().ExecuteDialog(TDialogMode::dmMessage, project::kPictureWriteFailed, "");
}

void TfrmIndexExportDlg::Export() {
  // The name is completed first, so the question names the file written.
  NormaliseFileName();
  // Declining keeps the dialog open rather than rejecting it, so another name can be chosen.
  if (FileExists(Path()) && !project::AskToReplaceFile(window_.Messages(), Path())) return;
  accept();
}

bool RunIndexExportDialog(TWindowHost& window, std::string& path, int& exportKind,
                          std::optional<project::TPicture>& picture, const std::function<int(QDialog&)>& run) {
  // ownFiles lives until the function returns, so a made Qt file-dialog object outlasts the dialog
  // that uses it; a seam supplied by the window is used as is.
  std::unique_ptr<TFileDialogs> ownFiles;
  TFileDialogs* files = window.Seams().FileDialogs;
  if (files == nullptr) {
    ownFiles = std::make_unique<TQtFileDialogs>(&window);
    files = ownFiles.get();
  }
  TfrmIndexExportDlg dialog(window, *files, &window);
  dialog.Load(path, exportKind, picture);
  // `run` replaces the modal loop; its return value is compared with QDialog::Accepted just as
  // exec()'s is.
  const int result = run ? run(dialog) : dialog.exec();
  // On anything but acceptance the caller's path, kind and picture stay as they were.
  if (result != QDialog::Accepted) return false;
  path = dialog.Path();
  exportKind = dialog.ExportKind();
  picture = dialog.Picture();
  return true;
}

}  // namespace pc::gui
