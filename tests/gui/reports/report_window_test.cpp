// The reports in the main window as a user works with them: preview of
// each report, paging and zooming, printer set-up, printing, saving as PDF
// and sending the PDF by e-mail.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <cstdio>
#include <functional>
#include <set>

#include "common/date_text.h"
#include "gui/reports/print_bd_dialog.h"
#include "gui/reports/print_preview_frame.h"
#include "gui/reports/report_commands.h"
#include "gui/support/gui_test_support.h"
#include "reports/report_projects.h"

namespace pc::guitest {
namespace {

using gui::TFrmePrintPreview;
using gui::TReportCommands;

// Runs a command through the shell and returns all it wrote to standard output, read in 4 KiB
// chunks until end of file. Returns an empty string when the pipe cannot be opened.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Writes the layout text to standard output ("-") and sends errors to /dev/null. A missing tool or
// a file pdftotext cannot read therefore gives an empty string.
std::string PdfText(const std::string& pdf) { return RunCommand("pdftotext -layout '" + pdf + "' - 2>/dev/null"); }

// The words of a text, one blank between them.
std::string Words(const std::string& text) {
  // simplified() trims the text and turns each run of whitespace into one blank, so two layouts of
  // the same words compare equal.
  return QString::fromStdString(text).simplified().toStdString();
}

// Opens a project in a scripted main window and drives its reports. File dialogs and message boxes
// answer from queued answers, and the mailer records what it was given.
class ReportWindowTest : public ::testing::Test {
 protected:
  void Open(const std::string& kvp) {
    // Each Open replaces the window and destroys any earlier one.
    w_ = std::make_unique<TScriptedWindow>(std::vector<std::string>{kvp});
    w_->Window().resize(1100, 760);
    w_->Window().show();
    // Mails the window sends end up in mailer_.Sent instead of going out.
    w_->Window().Seams().Mailer = &mailer_;
    commands_ = w_->Window().findChild<TReportCommands*>(QStringLiteral("ReportCommands"));
    ASSERT_NE(commands_, nullptr);
    // The component dialog is answered without being shown. Each call is counted, and the report
    // goes on only when componentAnswer_ is set and the dialog's CanContinue agrees.
    commands_->SetComponentDialog([this](gui::TPrintBD& dialog) {
      ++componentDialogs_;
      return componentAnswer_ && dialog.CanContinue();
    });
  }
  // Both project files are copied into the test home, the .kvi beside the .kvp, and only the .kvp
  // is opened.
  void OpenExample() {
    const std::string kvp = home_.CopyExample("worked-example.kvp");
    home_.CopyExample("worked-example.kvi");
    Open(kvp);
  }
  // Writes a project of twelve components and opens it. Returns its .kvp path for the companion
  // comparison.
  std::string OpenTwelve(bool isConcept = false) {
    const std::string kvp = home_.File("twaalf.kvp");
    EXPECT_TRUE(reports::testing::WriteReportProject(kvp, home_.File("twaalf.kvi"), {12, 3, isConcept, "Twaalf"}));
    Open(kvp);
    return kvp;
  }
  // Null while no preview is open; the tests rely on this after closing or cancelling.
  TFrmePrintPreview* Preview() { return commands_->Preview(); }
  template <typename T>
  T* Control(const char* name) {
    return Preview()->findChild<T*>(QString::fromLatin1(name));
  }
  // A missing or disabled button fails the test here instead of the click silently doing nothing.
  void Click(const char* name) {
    auto* button = Control<QPushButton>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // The companion's PDF of the same project, as text.
  std::string CompanionText(const std::string& kvp, const char* report) {
    // Every call writes the same companion.pdf, so each comparison reads the PDF of its own call.
    const std::string pdf = home_.File("companion.pdf");
    // HOME points at the test home, so the command-line program runs against the same home as the
    // window.
    RunCommand("HOME='" + home_.Path().toStdString() + "' " PC_CLI_PATH " report '" + kvp + "' --report " + report +
        " -o '" + pdf + "' 2>/dev/null");
    return PdfText(pdf);
  }
  void TearDown() override {
    // A question raised while the window closes is answered "Nee", so closing does not wait on it.
    if (w_) {
      w_->messages.QueueDialogAnswer(TDialogAnswer::daNee);
      w_->Window().close();
    }
  }

  // Members are destroyed in reverse order, so the window goes before mailer_, whose address it
  // was given in Open.
  TTestHome home_;
  TRecordingMailer mailer_;
  std::unique_ptr<TScriptedWindow> w_;
  TReportCommands* commands_ = nullptr;
  // What the component dialog answers; a test sets it to false to cancel.
  bool componentAnswer_ = true;
  int componentDialogs_ = 0;
};

TEST_F(ReportWindowTest, IndexReportPreviewPagesZoomsAndCloses) {
  OpenTwelve();
  w_->Window().ShowIndexPage(true);
  w_->Trigger("ActPreview");
  ASSERT_NE(Preview(), nullptr);
  EXPECT_TRUE(w_->Window().PreviewMode());
  EXPECT_EQ(w_->Window().ClientStack()->currentWidget(), Preview());
  EXPECT_FALSE(w_->Window().Action("ActPreview")->isEnabled());
  // Twelve components on A4 upright: two column groups, one sheet each.
  ASSERT_EQ(Preview()->PageCount(), 2);
  EXPECT_TRUE(Preview()->Pages().PageTexts(1).contains(QStringLiteral("Bestanddeel 12 (5,00%)")));
  SaveScreenshot(&w_->Window(), QStringLiteral("report_index_preview"));

  // On the first sheet only moving forward is possible, and on the last only moving back.
  // CurrentPage counts from 1.
  EXPECT_FALSE(Control<QPushButton>("BtnPrev")->isEnabled());
  Click("BtnNext");
  EXPECT_EQ(Preview()->CurrentPage(), 2);
  EXPECT_FALSE(Control<QPushButton>("BtnNext")->isEnabled());
  Click("BtnPrev");
  EXPECT_EQ(Preview()->CurrentPage(), 1);

  auto* slider = Control<QSlider>("SliZoom");
  auto* label = Control<QLabel>("LZoom");
  struct Step {
    int slider;  // -1: a button instead
    const char* button;
    int before;
    int zoom;
  };
  // The slider holds the zoom minus 10, so 0..200 covers 10%..210%. The buttons step by 10 and
  // stop at the ends: 205 + 10 gives 210 and 15 - 10 gives 10. At 10 or 210 the zoom stays put.
  const Step steps[] = {
      {0, nullptr, 0, 10},          {200, nullptr, 0, 210},        {90, nullptr, 0, 100},
      {-1, "BtnZoom", 100, 110},    {-1, "BtnUnzoom", 110, 100},   {-1, "BtnZoom", 205, 210},
      {-1, "BtnUnzoom", 15, 10},    {-1, "BtnUnzoom", 10, 10},     {-1, "BtnZoom", 210, 210},
  };
  for (const Step& s : steps) {
    if (s.slider >= 0) {
      slider->setValue(s.slider);
    } else {
      // The zoom is set directly before the button, so each step starts from a known value.
      Preview()->SetZoom(s.before);
      Click(s.button);
    }
    EXPECT_NEAR(Preview()->Zoom(), s.zoom, 0.01) << (s.button ? s.button : "slider");
    // The slider and the label follow every zoom change, whichever control made it.
    EXPECT_EQ(slider->value(), s.zoom - 10);
    EXPECT_EQ(label->text(), QString::number(s.zoom) + QStringLiteral("%"));
  }
  Click("BtnPage");
  const double whole = Preview()->Zoom();
  // Fitting the page width zooms in further than fitting the whole page.
  Click("BtnPageW");
  EXPECT_GT(Preview()->Zoom(), whole);
  // The slider follows the rounded zoom.
  EXPECT_EQ(slider->value(), static_cast<int>(std::lround(Preview()->Zoom())) - 10);
  SaveScreenshot(&w_->Window(), QStringLiteral("report_index_preview_width"));

  // Closing destroys the preview, returns the client stack to its first page and re-enables the
  // preview action.
  Click("BtnClose");
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_FALSE(w_->Window().PreviewMode());
  EXPECT_EQ(w_->Window().ClientStack()->currentIndex(), 0);
  EXPECT_TRUE(w_->Window().Action("ActPreview")->isEnabled());
}

TEST_F(ReportWindowTest, PdfFromThePreviewHasTheProposedNameAndEqualsTheCompanions) {
  const std::string kvp = OpenTwelve();
  w_->Window().ShowIndexPage(true);
  w_->Trigger("ActPreview");
  ASSERT_NE(Preview(), nullptr);
  const std::string pdf = home_.File("index-uit-venster.pdf");
  // The next save dialog answers with this path.
  w_->files.QueueAnswer(pdf);
  Click("BtnPDF");
  ASSERT_FALSE(w_->files.ProposedNames.empty());
  // The proposed name is the project's base name followed by the date stamp.
  EXPECT_EQ(w_->files.ProposedNames.back(), "twaalf " + DateStamp() + ".pdf");
  ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
  // The text must match what the command-line program makes of the same project.
  EXPECT_EQ(PdfText(pdf), CompanionText(kvp, "index"));

  // An existing file: "Nee" asks again, "Ja" overwrites.
  w_->files.QueueAnswer(pdf);
  // Two answers with the same path and two ask answers, 2 then 1. The first overwrite question
  // gets "Nee" and the dialog asks again; the second gets "Ja".
  w_->files.QueueAnswer(pdf);
  w_->messages.QueueAskAnswer(2);
  w_->messages.QueueAskAnswer(1);
  // The file is emptied first, so a size above zero proves it was written again.
  QFile::resize(QString::fromStdString(pdf), 0);
  Click("BtnPDF");
  // Three save dialogs in all: one from before and two from this click.
  EXPECT_EQ(w_->files.Titles.size(), 3u);
  EXPECT_GT(QFileInfo(QString::fromStdString(pdf)).size(), 0);

  // A folder that does not exist: the user is told, nothing is written.
  w_->messages.ClearCalls();
  w_->files.QueueAnswer(home_.File("geen/map/x.pdf"));
  Click("BtnPDF");
  ASSERT_EQ(w_->messages.Messages().size(), 1u);
  EXPECT_NE(w_->messages.Messages()[0].find("kan niet worden aangemaakt"), std::string::npos);
}

TEST_F(ReportWindowTest, InstallmentReportPreviewShowsTheWorkedExample) {
  OpenExample();
  w_->Window().ShowInstallmentsPage(true);
  // Cancelling the component dialog: it is shown once and no preview opens.
  componentAnswer_ = false;
  w_->Trigger("ActPreview");
  EXPECT_EQ(componentDialogs_, 1);
  EXPECT_EQ(Preview(), nullptr);  // cancelled: no report

  componentAnswer_ = true;
  w_->Trigger("ActPreview");
  ASSERT_NE(Preview(), nullptr);
  // The section, the summary page and the total per installment.
  ASSERT_EQ(Preview()->PageCount(), 3);
  // The third sheet holds the table of what is invoiced per installment.
  EXPECT_TRUE(Preview()->Pages().PageTexts(2).contains(QStringLiteral("Te verrekenen per termijn")));
  const QStringList first = Preview()->Pages().PageTexts(0);
  // Texts of the first sheet: the project name, figures and the section totals.
  for (const char* text : {"Voorbeeldproject", "100,45", "52,73", "47,73", "Totalen:"})
    EXPECT_TRUE(first.contains(QString::fromLatin1(text))) << text;
  SaveScreenshot(&w_->Window(), QStringLiteral("report_installments_preview"));

  const std::string pdf = home_.File("termijnen.pdf");
  w_->files.QueueAnswer(pdf);
  Click("BtnPDF");
  // The proposed name again comes from the project file's base name.
  EXPECT_EQ(w_->files.ProposedNames.back(), "worked-example " + DateStamp() + ".pdf");
  EXPECT_EQ(PdfText(pdf), CompanionText(home_.File("worked-example.kvp"), "installments"));
}

TEST_F(ReportWindowTest, PrinterSetupToLandscapeShowsMoreColumnsAndPrintingPrintsThePreview) {
  OpenTwelve(true);
  w_->Window().ShowIndexPage(true);
  w_->Trigger("ActPreview");
  ASSERT_NE(Preview(), nullptr);
  ASSERT_EQ(Preview()->PageCount(), 2);
  // The page-setup dialog is answered by switching to landscape and accepting, and the preview is
  // built again from the new layout.
  commands_->SetPageSetupDialog([](QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    return true;
  });
  w_->Trigger("ActPrintSetup");
  ASSERT_NE(Preview(), nullptr);
  // Landscape fits all twelve columns on one sheet, and the concept project's watermark stays on.
  EXPECT_EQ(Preview()->PageCount(), 1);
  EXPECT_TRUE(Preview()->Pages().Pages[0].Watermark);
  SaveScreenshot(&w_->Window(), QStringLiteral("report_index_preview_landscape"));

  const std::string printed = home_.File("afgedrukt.pdf");
  // The print dialog is answered by printing to a PDF file, which pdftotext then reads back.
  commands_->SetPrintDialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(printed));
    return true;
  });
  Click("BtnPrint");
  const std::string text = PdfText(printed);
  ASSERT_FALSE(text.empty());
  // Every text of the sheet on screen is printed (the captions wrap in two lines).
  for (const QString& line : Preview()->Pages().PageTexts(0)) {
    // Checked word by word, since a wrapped caption splits one line of the preview over two lines
    // of print.
    for (const QString& word : line.split(QLatin1Char(' ')))
      EXPECT_NE(text.find(word.toStdString()), std::string::npos) << word.toStdString();
  }
  QString error;
  const std::string pdf = home_.File("zelfde.pdf");
  // The same report written as a PDF by the module must hold the same words in the same order.
  ASSERT_TRUE(commands_->Module().WritePdf(QString::fromStdString(pdf), error));
  EXPECT_EQ(Words(text), Words(PdfText(pdf)));  // the layout of the text differs with the resolution
  // sed keeps only the paper name in brackets at the end of pdfinfo's "Page size" line. Landscape
  // A4 is still A4.
  EXPECT_EQ(RunCommand("pdfinfo '" + printed + "' | sed -n 's/^Page size:.*(\\(.*\\))/\\1/p'"), "A4\n");
  // One printed page, matching the single sheet of the preview. pdfinfo pads the value with
  // blanks.
  EXPECT_NE(RunCommand("pdfinfo '" + printed + "'").find("Pages:           1"), std::string::npos);
}

TEST_F(ReportWindowTest, SendPdfMailsTheReportOfNowFromAPrivateFolder) {
  OpenExample();
  w_->Window().ShowIndexPage(true);
  w_->Trigger("actSendPDF");
  // The index page sends the index report: one mail with one attachment.
  ASSERT_EQ(mailer_.Sent.size(), 1u);
  const platform::TMailMessage mail = mailer_.Sent[0];
  EXPECT_EQ(mail.Subject, "Voorbeeldproject bestanddelen PDF");
  EXPECT_EQ(mail.Body, "Bij deze de gevraagde PDF");
  ASSERT_EQ(mail.Attachments.size(), 1u);
  // The attachment file existed when the mail was handed over.
  EXPECT_TRUE(mailer_.AttachmentExisted[0]);
  const QString folder = commands_->LastMailFolder();
  // The attachment lies in the mail folder and its name starts with "worked-example (".
  EXPECT_TRUE(QString::fromStdString(mail.Attachments[0]).startsWith(folder + QStringLiteral("/worked-example (")));
  // Others may neither read nor write the folder, so both bits must be clear.
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
  EXPECT_NE(PdfText(mail.Attachments[0]).find("103,50"), std::string::npos);

  // The installments page mails the installment report.
  w_->Window().ShowInstallmentsPage(true);
  // On the installments page the same action mails the installment report.
  w_->Trigger("actSendPDF");
  ASSERT_EQ(mailer_.Sent.size(), 2u);
  EXPECT_EQ(mailer_.Sent[1].Subject, "Voorbeeldproject termijnen PDF");
  EXPECT_NE(PdfText(mailer_.Sent[1].Attachments[0]).find("100,45"), std::string::npos);

  // A later send mails the figures of that moment, not the report of before.
  project::TProjectData& doc = w_->Window().History().Current();
  ASSERT_TRUE(doc.IndexTable->SetFigure(1, 3, false, 111.11));
  w_->Window().ShowIndexPage(true);
  w_->Trigger("actSendPDF");
  ASSERT_EQ(mailer_.Sent.size(), 3u);
  // The third PDF has the new figure 111,11 and no longer the 103,50 of the first.
  const std::string now = PdfText(mailer_.Sent[2].Attachments[0]);
  EXPECT_NE(now.find("111,11"), std::string::npos);
  EXPECT_EQ(now.find("103,50"), std::string::npos);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(mail.Attachments[0])));  // earlier attachments stay

  // No PDF, no mail: the user is told why.
  commands_->SetMailFolderRoot(home_.Path() + QStringLiteral("/bestaat/niet"));
  w_->Trigger("actSendPDF");
  EXPECT_EQ(mailer_.Sent.size(), 3u);
  ASSERT_FALSE(w_->messages.Messages().empty());
  EXPECT_NE(w_->messages.Messages().back().find("Fout bij het maken van het PDF-bestand"), std::string::npos);
}

TEST_F(ReportWindowTest, PrintActionsFollowThePage) {
  OpenExample();
  w_->Window().ShowIndexPage(true);
  EXPECT_TRUE(w_->Window().Action("ActPrint")->isEnabled());
  EXPECT_TRUE(w_->Window().Action("ActPreview")->isEnabled());
  w_->Window().ShowInstallmentsPage(true);
  EXPECT_TRUE(w_->Window().Action("ActPrint")->isEnabled());

  // While a cell editor is open nothing prints, also when the window state
  // is brought up to date or "&Bestand" opens.
  gui::TWindowServices& services = w_->Window();
  // Simulates an open cell editor. ActPrint must be off both after UpdateWindowState and when
  // "&Bestand" pops up.
  services.SetCellEditMenus(true);
  w_->Window().UpdateWindowState();
  QMenu* file = w_->Window().Menus().File;
  file->popup(w_->Window().mapToGlobal(QPoint(0, 0)));
  EXPECT_FALSE(w_->Window().Action("ActPrint")->isEnabled());
  file->hide();
  services.SetCellEditMenus(false);
  file->popup(w_->Window().mapToGlobal(QPoint(0, 0)));
  EXPECT_TRUE(w_->Window().Action("ActPrint")->isEnabled());
  file->hide();

  // No component that takes part in the calculation: nothing to report.
  project::TProject& history = w_->Window().History();
  // The changes between BeginStep and CommitStep form one undoable step, so the single Undo below
  // restores every component.
  history.BeginStep(false);
  TBDConfig& table = *history.Current().IndexTable;
  for (int position = 1; position <= table.Count(); ++position) {
    TComponentValues values = table.GetComponent(position);
    // Percentage 0 and not variable for every component, so none takes part in the calculation.
    values.Percentage = 0;
    values.Variable = false;
    table.ChangeComponent(position, values);
  }
  history.CommitStep();
  w_->Window().UpdateWindowState();
  EXPECT_FALSE(w_->Window().Action("ActPrint")->isEnabled());
  history.Undo();
  w_->Window().UpdateWindowState();
  EXPECT_TRUE(w_->Window().Action("ActPrint")->isEnabled());
  // A new project has no installments, so printing and previewing are off on its installments
  // page.
  ASSERT_TRUE(w_->Window().Commands().NewProject(false));
  w_->Window().ShowInstallmentsPage(true);
  EXPECT_FALSE(w_->Window().Action("ActPrint")->isEnabled());  // no installments
  EXPECT_FALSE(w_->Window().Action("ActPreview")->isEnabled());
}

// What a widget showed each time it was painted.
class TPaintRecorder : public QObject {
 public:
  // Watches one widget through an event filter. On each of its paint events it stores what shown_
  // returns at that moment, so states that were on screen only while a task ran can still be
  // checked afterwards.
  TPaintRecorder(QWidget* widget, std::function<QString()> shown) : widget_(widget), shown_(std::move(shown)) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint) Shown << shown_();
    // Returning false lets the paint go ahead.
    return false;
  }
  QStringList Shown;

 private:
  QWidget* widget_;
  std::function<QString()> shown_;
};

TEST_F(ReportWindowTest, TheStatusBarShowsTheReportBeingMadeAndWhereThePdfWent) {
  OpenTwelve();
  // Waits until the window is on screen, so the widgets get paint events.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_->Window()));
  QStatusBar* bar = w_->Window().statusBar();
  auto* gauge = bar->findChild<QProgressBar*>(QStringLiteral("PrintGauge"));
  auto* icon = bar->findChild<QLabel*>(QStringLiteral("ReportIcon"));
  ASSERT_TRUE(gauge && icon);
  // The gauge stays hidden until printing.
  EXPECT_FALSE(gauge->isVisible());
  TPaintRecorder texts(bar, [bar] { return bar->currentMessage(); });
  TPaintRecorder pictures(icon, [icon] { return icon->pixmap().isNull() ? QString() : QStringLiteral("picture"); });
  TPaintRecorder sheets(gauge, [gauge] { return QStringLiteral("%1/%2").arg(gauge->value()).arg(gauge->maximum()); });

  // The installment report: the calculation's text is on the screen while it runs.
  w_->Window().ShowInstallmentsPage(true);
  w_->Trigger("ActPreview");
  ASSERT_NE(Preview(), nullptr);
  // The calculation text was painted while the report was being made.
  EXPECT_TRUE(texts.Shown.contains(QStringLiteral("Bezig met rekenen; een moment geduld.."))) << texts.Shown.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(pictures.Shown.contains(QStringLiteral("picture")));
  // The report picture was painted during the work and is cleared once the preview shows.
  EXPECT_TRUE(icon->pixmap().isNull());  // gone once the preview shows

  // Printing shows the picture and counts the sheets.
  pictures.Shown.clear();
  const int count = Preview()->PageCount();
  ASSERT_GE(count, 2);
  commands_->SetPrintDialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(home_.File("afgedrukt.pdf")));
    return true;
  });
  Click("BtnPrint");
  EXPECT_TRUE(pictures.Shown.contains(QStringLiteral("picture")));
  // The gauge was painted at both the first and the last sheet of the print.
  EXPECT_TRUE(sheets.Shown.contains(QStringLiteral("1/%1").arg(count)));
  EXPECT_TRUE(sheets.Shown.contains(QStringLiteral("%1/%1").arg(count)));
  // After printing the gauge hides again and is reset to 0.
  EXPECT_FALSE(gauge->isVisible());
  EXPECT_EQ(gauge->value(), 0);

  // After the PDF the status bar says where it went.
  const std::string pdf = home_.File("termijnen twaalf.pdf");
  w_->files.QueueAnswer(pdf);
  Click("BtnPDF");
  ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
  EXPECT_EQ(bar->currentMessage(), QStringLiteral("PDF opgeslagen als ") + QString::fromStdString(pdf));
  SaveScreenshot(&w_->Window(), QStringLiteral("report_pdf_saved_status"));
}

// The lines of a PDF's pages as pdftotext gives them, without empty lines.
std::vector<QStringList> PdfPages(const std::string& pdf) {
  // pdftotext separates pages with form feeds. Each page's lines are trimmed and empty lines
  // dropped. A page left with no lines, such as the piece after the last form feed, is skipped.
  std::vector<QStringList> pages;
  for (const QString& page : QString::fromStdString(PdfText(pdf)).split(QLatin1Char('\f'))) {
    QStringList lines;
    for (const QString& line : page.split(QLatin1Char('\n')))
      if (!line.trimmed().isEmpty()) lines << line.trimmed();
    if (!lines.isEmpty()) pages.push_back(lines);
  }
  return pages;
}

// An installment's heading line starts with "Termijn ".
bool IsInstallmentLine(const QString& line) { return line.startsWith(QStringLiteral("Termijn ")); }
// A month line of an installment: it starts with its begin date.
bool IsMonthLine(const QString& line) { return !line.isEmpty() && line.at(0).isDigit(); }

// Projects of a few components and installments whose sections, laid out
// row by row, would end a sheet on an installment or a section header.
class ReportPageRuleTest : public ReportWindowTest,
                           public ::testing::WithParamInterface<reports::testing::TReportProjectSpec> {};

TEST_P(ReportPageRuleTest, AnInstallmentKeepsItsMonthsAndASectionStartsWhereItsFirstInstallmentFits) {
  const reports::testing::TReportProjectSpec spec = GetParam();
  const std::string kvp = home_.File("project.kvp");
  ASSERT_TRUE(reports::testing::WriteReportProject(kvp, home_.File("project.kvi"), spec));
  Open(kvp);
  w_->Window().ShowInstallmentsPage(true);
  w_->Trigger("ActPreview");
  ASSERT_NE(Preview(), nullptr);
  const std::string pdf = home_.File("termijnen.pdf");
  w_->files.QueueAnswer(pdf);
  Click("BtnPDF");
  const std::vector<QStringList> pages = PdfPages(pdf);
  ASSERT_GE(pages.size(), 2u);
  std::set<QString> sections;  // a section on two pages shows its header on both
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const QStringList& lines = pages[p];
    // The closing table of what is invoiced per installment has no month lines.
    if (lines.contains(QStringLiteral("Te verrekenen per termijn"))) continue;
    // Each line is checked against the two page rules below.
    for (int i = 0; i < lines.size(); ++i) {
      // An installment's first month line is on the installment's page.
      if (IsInstallmentLine(lines[i])) {
        // An installment heading may not be the last line of its page; the next line must be a
        // month line.
        EXPECT_TRUE(i + 1 < lines.size() && IsMonthLine(lines[i + 1]))
            << "page " << p + 1 << ": " << lines[i].toStdString();
      }
      // A section's header, its first installment and that one's months share a page.
      if (lines[i].startsWith(QStringLiteral("Bestanddeel:"))) {
        // simplified() makes a header repeated on several pages count once in the set.
        sections.insert(lines[i].simplified());
        // Skips the lines between the section header and its first installment heading, which must
        // be followed by a month line on the same page.
        int first = i + 1;
        while (first < lines.size() && !IsInstallmentLine(lines[first])) ++first;
        EXPECT_TRUE(first + 1 < lines.size() && IsMonthLine(lines[first + 1]))
            << "page " << p + 1 << ": " << lines[i].toStdString();
      }
    }
  }
  // Each component gives one distinct section header.
  EXPECT_EQ(sections.size(), static_cast<std::size_t>(spec.Components));
  // The pages as pictures with the window's screenshots, to be looked at.
  QDir().mkpath(QStringLiteral(PC_SCREENSHOT_DIR));
  // For example, report_page_rule_4x2 for four components and two installments. pdftoppm adds the
  // page number to this prefix for each PNG.
  const std::string name = "report_page_rule_" + std::to_string(spec.Components) + "x" +
                           std::to_string(spec.Installments);
  // Renders at 60 dots per inch; the command's output is ignored.
  RunCommand("pdftoppm -r 60 -png '" + pdf + "' '" PC_SCREENSHOT_DIR "/" + name + "'");
}

// Four projects run the test, and the names given by the lambda, such as 4x4 and 3x5, tell them
// apart.
INSTANTIATE_TEST_SUITE_P(ComponentsAndInstallments, ReportPageRuleTest,
                         ::testing::Values(reports::testing::TReportProjectSpec{4, 4, false, "Vier"},
                                           reports::testing::TReportProjectSpec{4, 2, false, "Kop"},
                                           reports::testing::TReportProjectSpec{3, 5, false, "Drie"},
                                           reports::testing::TReportProjectSpec{2, 7, false, "Twee"}),
                         [](const ::testing::TestParamInfo<reports::testing::TReportProjectSpec>& info) {
                           return std::to_string(info.param.Components) + "x" +
                                  std::to_string(info.param.Installments);
                         });

}  // namespace
}  // namespace pc::guitest
