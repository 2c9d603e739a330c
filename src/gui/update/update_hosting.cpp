/*
 * Hosts the update machinery in the main window. As a child of the window, it creates the log, the
 * update runner and the status bar gauge, and hooks up the update, log and options actions. The
 * auto-update timer starts when the window is shown. When it fires, it first offers a downloaded
 * setup, then may start an update run and a background series check. The runner reports through
 * the On... callbacks, and worker threads reach the window through the sync queue or queued calls.
 * StopUpdate, on closing or destruction, sets closing_ and the stop flag, so late callbacks do
 * nothing.
 */
#include "gui/update/update_hosting.h"

#include <QLabel>
#include <QStatusBar>

#include "gui/common/qt_text.h"
#include "gui/series/window_series_reader.h"
#include "series/series_refresh.h"
#include "gui/common/window_host.h"
#include "gui/settings/config_form.h"
#include "gui/update/update_alert.h"
#include "gui/update/update_downloaded_form.h"
#include "gui/update/view_log_form.h"
#include "platform/environment.h"
#include "platform/folders.h"
#include "project/document_commands.h"
#include "project/file_result.h"
#include "reports/figure_changes.h"
#include "storage/file_stamp.h"
#include "update/server_url.h"
#include "update/update_result.h"

namespace pc::gui {

TUpdateHosting::TUpdateHosting(TWindowHost& window) : QObject(&window), window_(window) {
  setObjectName(QStringLiteral("UpdateHosting"));
  const platform::Environment& env = platform::ProcessEnvironment();
  baseUrl_ = update::UpdateServerUrl(env);
  updatesFolder_ = platform::UpdatesFolder();
  tempFolder_ = platform::TempFolder(env);

  // The program's data folder may have gone since it was made at the first
  // use (cleaned up while the program ran): make it again for the log.
  platform::CreateFolderWithParents(platform::ProgramData().baseFolder);
  log_ = std::make_unique<update::TLog>(platform::LogFolder(), ".txt");
  // Without a log on disk the user is warned once; the log still collects lines in memory.
  if (!log_->onDisk())
    window_.Messages().ExecuteDialog(TDialogMode::dmMessage, std::string(update::kInMemoryWarning), {});

  // The worker's synchronised calls run from the window's event loop.
  sync_.SetOnQueued([this] {
    // Posting with a queued connection moves pending synchronised calls from the worker onto the
    // window's thread.
    QMetaObject::invokeMethod(this, [this] { sync_.ProcessPending(); }, Qt::QueuedConnection);
  });
  // The runner is given a factory rather than a context; MakeContext builds a fresh one, from the
  // current settings, whenever it is called.
  runner_ = std::make_unique<update::UpdateRunner>([this] { return MakeContext(); });

  panel_ = window_.findChild<QLabel*>(QStringLiteral("UpdatePanel"));
  gauge_ = new QProgressBar(&window_);
  gauge_->setObjectName(QStringLiteral("UpdateGauge"));
  gauge_->setFixedWidth(100);
  gauge_->setMaximumHeight(16);
  gauge_->setTextVisible(false);
  QStatusBar* bar = window_.statusBar();
  // The panel is the status bar's first item; the gauge goes directly right of it.
  bar->insertWidget(panel_ != nullptr ? 1 : 0, gauge_);
  gauge_->hide();
  if (panel_ != nullptr) panel_->hide();

  auTimer_.setObjectName(QStringLiteral("AUTimer"));
  auTimer_.setSingleShot(true);
  auTimer_.setInterval(kAutoUpdateMilliseconds);
  connect(&auTimer_, &QTimer::timeout, this, &TUpdateHosting::AutoUpdateTimerFired);

  connect(&window_, &TWindowHost::windowShown, this, [this] { auTimer_.start(); });
  connect(&window_, &TWindowHost::windowClosing, this, [this] { StopUpdate(); });
  connect(&window_, &TWindowHost::windowDestroying, this, [this] { StopUpdate(); });

  if (!ServerConfigured()) {
    // Without a server the Update action is disabled with an explanation; its triggered handler is
    // still connected, and StartUpdateRun refuses anyway.
    QAction* update = window_.Action("actUpd");
    update->setText(QStringLiteral("&Update (geen updateserver ingesteld)"));
    update->setStatusTip(QStringLiteral("Er is geen updateserver ingesteld; PrijsCorrectum zoekt niet naar nieuwe versies."));
    update->setEnabled(false);
  }
  connect(window_.Action("actUpd"), &QAction::triggered, this, [this] {
    // No run starts when pending edits cannot be committed.
    if (window_.CommitEdits()) StartUpdateRun();
  });
  connect(window_.Action("actInstIgnoreVer"), &QAction::triggered, this, [this] {
    std::string path;
    window_.Settings().IgnoredCoreFile(path);
    // Nothing happens when the settings give no ignored setup file.
    if (!path.empty()) RunSetup(path);
  });
  connect(window_.Action("actLog"), &QAction::triggered, this, [this] { ShowLog(); });
  connect(window_.Action("ActOpt"), &QAction::triggered, this, [this] { ShowOptions(false); });
}

TUpdateHosting::~TUpdateHosting() {
  // StopUpdate sets the stop flag that the series reader polls, so the background check ends
  // early; it is joined before the members it uses are destroyed.
  StopUpdate();
  if (seriesCheck_.joinable()) seriesCheck_.join();
}

update::UpdateContext TUpdateHosting::MakeContext() {
  update::UpdateContext context(window_.Settings(), *log_, sync_);
  context.systemProxy = window_.Seams().SystemProxy;
  context.baseUrl = baseUrl_;
  context.updatesFolder = updatesFolder_;
  context.tempFolder = tempFolder_;
  project::TProject& history = window_.History();
  // history is captured by reference, so the context relies on the window's project outliving it.
  context.relink = [&history](const settings::DownloadedIndexInfoPtr& oldEntry,
                              const settings::DownloadedIndexInfoPtr& newEntry) {
    history.RelinkOnlineInfo(oldEntry, newEntry);
  };
  return context;
}

TConnectionTestSetup TUpdateHosting::ConnectionTestSetup() const {
  TConnectionTestSetup setup;
  setup.systemProxy = window_.Seams().SystemProxy;
  setup.baseUrl = baseUrl_;
  setup.tempFolder = tempFolder_;
  return setup;
}

void TUpdateHosting::StopUpdate() {
  closing_ = true;
  stopCheck_ = true;
  auTimer_.stop();
  if (runner_) runner_->StopUpdate();
}

void TUpdateHosting::StartUpdateRun() {
  if (closing_ || !ServerConfigured()) return;
  runner_->StartUpdate(*this);
}

void TUpdateHosting::AutoUpdateTimerFired() {
  auTimer_.stop();
  // The flag is consumed here. When the timer fires after a successful run (OnUpdateDone sets the
  // flag and restarts the timer), no new update run starts but the series check still does; on the
  // next firing the flag is false again and a run starts.
  const bool lastRunSucceeded = lastRunSucceeded_;
  lastRunSucceeded_ = false;
  OfferDownloadedSetup([this, lastRunSucceeded](bool started) {
    if (started || closing_) return;
    if (!lastRunSucceeded) {
      settings::TKVConfig& s = window_.Settings();
      // The first time EnabledAsked is unset, automatic updates are switched on and the system
      // proxy is imported; setting EnabledAsked keeps this from happening again.
      if (!s.EnabledAsked) {
        s.ImportSystemProxy();
        s.EnabledAsked = true;
        s.Enabled = true;
      }
      if (s.Enabled) StartUpdateRun();
    }
    // The series are checked whenever automatic checks are on, with or
    // without an update server; with them off nothing goes out.
    if (window_.Settings().Enabled) CheckSeries();
    // Re-enables the Update action except in preview mode or without a server, whether or not a
    // run was started.
    window_.Action("actUpd")->setEnabled(!window_.PreviewMode() && ServerConfigured());
  });
}

void TUpdateHosting::CheckSeries() {
  // checking_ allows one background check at a time.
  if (closing_ || checking_) return;
  const project::TProjectData& doc = window_.History().Current();
  // Nothing goes out for a document without an index table or without series sources.
  if (!doc.IndexTable || !series::HasSeriesSources(*doc.IndexTable, true)) return;
  // A copy of the table is read in the background while the user goes on.
  auto table = std::make_shared<const TBDConfig>(*doc.IndexTable);
  // A finished thread must be joined before the object is reassigned, because assigning to a
  // joinable std::thread terminates the program.
  if (seriesCheck_.joinable()) seriesCheck_.join();
  checking_ = true;
  const std::string base = WindowCbsBase(window_.Settings());
  const series::TSeriesReader read = WindowSeriesReader(window_.Settings(), [this] { return stopCheck_.load(); });
  seriesCheck_ = std::thread([this, table, base, read] {
    // Runs on the worker thread; only the count crosses back, through a queued call to
    // SeriesChecked on the window's thread.
    const int changed = series::ChangedComponents(series::PlanRefresh(*table, read, base, true));
    QMetaObject::invokeMethod(this, [this, changed] { SeriesChecked(changed); }, Qt::QueuedConnection);
  });
}

void TUpdateHosting::SeriesChecked(int changedComponents) {
  checking_ = false;
  // The thread posted this call as its last step, so the join returns promptly.
  if (seriesCheck_.joinable()) seriesCheck_.join();
  if (closing_ || changedComponents == 0) return;
  ShowAlert(ToQt(series::RefreshAlertText(changedComponents)), false);
}

void TUpdateHosting::OfferDownloadedSetup(std::function<void(bool started)> then) {
  std::string path;
  // Without a pending setup the continuation runs at once with false, so the caller goes on with
  // the update run.
  if (!window_.Settings().PendingCoreFile(path)) {
    then(false);
    return;
  }
  AskInstallNewVersion(window_, &window_, [this, path, then = std::move(then)](bool install) {
    window_.UpdateWindowState();  // "Laatste versie installeren" follows the answer
    // started is true only when the user chose to install and the setup really started.
    then(install && RunSetup(path));
  });
}

bool TUpdateHosting::SettleUnsavedChanges() {
  project::TProject& history = window_.History();
  if (!history.IsModified()) return true;
  const project::TProjectData& doc = history.Current();
  std::string fileName = doc.ProjectPath;
  // Only the file name is shown; for example "dir/name" gives "name".
  if (const std::size_t slash = fileName.find_last_of('/'); slash != std::string::npos)
    fileName.erase(0, slash + 1);
  const TDialogAnswer answer = window_.Messages().ExecuteDialog(TDialogMode::dmSaveQuery, doc.ProjectName, fileName);
  // Ja saves, and a failed save stops the setup; Nee goes on without saving; any other answer
  // cancels.
  if (answer == TDialogAnswer::daJa) return window_.Commands().SaveProject(false);
  return answer == TDialogAnswer::daNee;
}

bool TUpdateHosting::RunSetup(const std::string& setupPath) {
  // The document is closed only once the set-up is really on its way: the
  // save question first, then the set-up, then the window closes.
  if (!SettleUnsavedChanges()) return false;
  if (!window_.Shell().Open(setupPath)) {
    window_.Messages().ExecuteDialog(TDialogMode::dmMessage, "Kon de setup niet starten", {});
    return false;
  }
  window_.SetClosingForSetup(true);
  window_.RunDeferred([this] {
    // If the window refuses to close, the closing-for-setup flag is cleared again so the window
    // goes on as before.
    if (!window_.close()) window_.SetClosingForSetup(false);
  });
  return true;
}

void TUpdateHosting::ShowLog(QWidget* parent) {
  gui::ShowLog(window_, *log_, [this](QWidget* owner) { ShowOptions(true, owner); },
               parent != nullptr ? parent : &window_);
}

void TUpdateHosting::ShowOptions(bool onConnectionPage, QWidget* parent) {
  TFrmConfig* dialog = OpenOptions(window_, window_.Seams().FileDialogs, ConnectionTestSetup(), onConnectionPage,
                                   parent != nullptr ? parent : &window_);
  connect(dialog, &QDialog::accepted, this, [this] { window_.UpdateWindowState(); });
}

void TUpdateHosting::ShowAlert(const QString& message, bool failed) {
  // Only one alert shows at a time; an open one is closed before the new one appears.
  if (alert_) alert_->close();
  alert_ = new TUpdateAlert(&window_, message, failed);
  connect(alert_.data(), &TUpdateAlert::logRequested, this, [this] { ShowLog(); });
  alert_->Popup();
}

void TUpdateHosting::OnUpdateStart() {
  gauge_->hide();
  barMaximum_ = 0;
  if (panel_ != nullptr) {
    panel_->clear();
    panel_->show();
  }
}

void TUpdateHosting::OnDownloadBegin(std::int32_t size) {
  barMaximum_ = size;
  // The range's maximum is at least 1, so a size of 0 does not give a 0 to 0 range, which a
  // progress bar shows as busy.
  gauge_->setRange(0, std::max<std::int32_t>(size, 1));
  gauge_->setValue(0);
  gauge_->show();
}

void TUpdateHosting::OnUpdateStatus(const std::string& text, std::int32_t position, std::int32_t /*maximum*/) {
  // A negative position leaves the bar alone; a larger one is clamped, so a size of 100 and a
  // position of 130 show as 100.
  if (position >= 0) gauge_->setValue(std::min(position, gauge_->maximum()));
  if (panel_ != nullptr) panel_->setText(ToQt("Autoupdate voortgang: " + text + " "));
  // The log line uses the size from OnDownloadBegin, not the maximum passed here; that size is 0
  // until a download begins.
  log_->Add(update::ProgressLine(text, position, barMaximum_));
}

void TUpdateHosting::OnDownloadEnd() { gauge_->hide(); }

void TUpdateHosting::OnUpdateDone(std::int32_t code) {
  gauge_->hide();
  if (panel_ != nullptr) panel_->hide();
  if (closing_) return;
  if (code == 0) {
    lastRunSucceeded_ = true;
    // The timer is restarted after success, so another check follows; after a failure it is not.
    auTimer_.start();
    ShowAlert(ToQt(std::string(update::kUpdateSucceededText)), false);
    ShowReplacedIndexChanges();
  } else {
    window_.Action("actUpd")->setEnabled(!window_.PreviewMode() && ServerConfigured());
    ShowAlert(ToQt(std::string(update::kUpdateFailedPrefix) + update::UpdateResultText(code)), true);
  }
}

void TUpdateHosting::ShowReplacedIndexChanges() {
  // The pass may have replaced the open project's index file: what its
  // figures change is listed; the document takes them over when the
  // project is opened again, as with any index file changed meanwhile.
  const project::TProjectData& doc = window_.History().Current();
  const storage::TFileStamps* stamps = doc.Services() ? doc.Services()->Stamps : nullptr;
  // Figures are listed only when the project has an index file whose file stamp reports a change.
  if (doc.IndexPath.empty() || stamps == nullptr || !stamps->Changed(doc.IndexPath)) return;
  if (const auto changes = reports::CompareWithIndexFile(doc, doc.IndexPath))
    window_.ShowFigureChanges(*changes, "De update heeft het indexbestand " + project::FileNameOf(doc.IndexPath) +
                                            " vervangen. Bij het volgende openen van het project neemt het deze "
                                            "indexcijfers over.");
}

TUpdateHosting* UpdateHostingOf(const TWindowHost& window) {
  // Only a direct child with this object name is found; the result is null when none was
  // installed.
  return window.findChild<TUpdateHosting*>(QStringLiteral("UpdateHosting"), Qt::FindDirectChildrenOnly);
}

// The window becomes the object's parent and owns it; UpdateHostingOf finds it again by name.
void InstallUpdateHosting(TWindowHost& window) { new TUpdateHosting(window); }

}  // namespace pc::gui
