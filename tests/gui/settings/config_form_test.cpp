// The options dialog as a user works it: the connection test through every
// kind of proxy the core's tests start, Apply refusing what cannot be right,
// and the settings file written at the end.
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "gui/common/qt_text.h"
#include "gui/settings/config_form.h"
#include "gui/common/link_label.h"
#include "gui/update/update_window.h"
#include "gui/update/view_log_form.h"
#include "platform/environment.h"
#include "platform/file_registry.h"
#include "settings/option_values.h"
#include "update/proxy_check.h"
#include "update/server_url.h"

namespace pc::guitest {
namespace {

using gui::TFrmConfig;
using pc::testing::ProxyServerKind;
using pc::testing::TestProxy;

// Drives the options dialog through the main window's actions, typing into fields with real key
// events and waiting on the text of its connection test. SetUp points the desktop's proxy at a
// free loopback port and has the test server answer the proxy check, so a "bereikbaar" result can
// only come through the settings being entered. OpenOptions uses window_, so each test calls
// MakeWindow first. A parameterised suite repeats the connection test for four proxy kinds, each
// against its own kind of proxy server. The other tests cover Apply's refusals, Cancel after
// Apply, the settings file's mode and contents, the CBS address and taking the system proxy.
const std::string kCheckLine = std::string(update::kProxyCheckLine) + "\r\n";

// Looks up a named child of type T and records a non-fatal failure naming the object when it is
// missing; the result is then null and is handed back as it is.
template <typename T>
T* Child(QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

class ConfigFormTest : public UpdateWindowTest {
 protected:
  void SetUp() override {
    UpdateWindowTest::SetUp();
    // The desktop's own connection goes nowhere, so only the settings under
    // test can reach the server.
    systemProxy_.answer = {platform::ProxyAccessType::Proxy,
                           "127.0.0.1:" + std::to_string(pc::testing::FreeLoopbackPort()), ""};
    // The check is answered with kCheckLine plus CRLF unless a test sets its own behaviour for
    // that path, as AResultIsShownOnlyForTheSettingsTested does.
    server_.SetProxyCheck(kCheckLine);
  }
  TFrmConfig* OpenOptions() {
    window_->Action("ActOpt")->trigger();
    // Null when the action opened no options window, which each caller asserts on.
    return ShownWindow<TFrmConfig>();
  }
  // Types `text` over the field's text and leaves the field with Tab.
  static void Type(QLineEdit* field, const std::string& text) {
    // Key clicks only reach a focused field in an active window, so activation is awaited first.
    // selectAll plus Delete clears the old text, and the closing Tab must move focus off the
    // field, as the last line checks.
    field->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(field->window()));
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromStdString(text));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_FALSE(field->hasFocus());
  }
  // Home selects item 0, then one Down per step. For example, index 3 takes Home and three Downs.
  // The choice is made with the keyboard, as a user would make it, not by setting the index.
  static void ChooseKind(QComboBox* kinds, int index) {
    QTest::keyClick(kinds, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(kinds, Qt::Key_Down);
  }
  // Waits for the test result `text`; records every status seen meanwhile.
  bool WaitForStatus(TFrmConfig* dialog, const QString& text, std::vector<QString>* seen = nullptr) {
    // Returns whether `text` appeared before the 30000 limit. `seen` only gains a status that
    // differs from the last one recorded, so the sequence A, A, B, A is kept as A, B, A.
    return WaitFor([&] {
      if (seen != nullptr && (seen->empty() || seen->back() != dialog->TestStatus()))
        seen->push_back(dialog->TestStatus());
      return dialog->TestStatus() == text;
    }, 30000);
  }
};

// `name` labels the test instance and its screenshot, `server` picks the proxy software TestProxy
// starts, and `kind` is the item index in EdtPVersion.
struct KindCase {
  const char* name;
  ProxyServerKind server;
  int kind;
};

class ConfigConnectionTest : public ConfigFormTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ConfigConnectionTest, TestReachesTheServerThroughTheProxyAndNotThroughAWrongPort) {
  const KindCase& c = GetParam();
  TestProxy proxy;
  std::string why;
  bool missing = false;
  // A proxy program that is not installed skips the case on a developer machine. In CI, or on any
  // other failure to start, the test fails.
  if (!proxy.Start(c.server, "", "", &why, &missing)) {
    if (missing && !pc::testing::InCi()) GTEST_SKIP() << why;
    FAIL() << why;
  }
  MakeWindow();
  TFrmConfig* dialog = OpenOptions();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Opties"));
  auto* pages = Child<QTabWidget>(dialog, "Pages");
  EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("PPUpdate"));
  SaveScreenshot(dialog, QStringLiteral("options_updates"));

  // Proxy on, then kind, host and port. With the desktop's route going nowhere, reaching the
  // server proves the proxy was used.
  pages->setCurrentWidget(Child<QWidget>(dialog, "PPProxy"));
  Child<QCheckBox>(dialog, "CBProxy")->click();
  ChooseKind(Child<QComboBox>(dialog, "EdtPVersion"), c.kind);
  Type(Child<QLineEdit>(dialog, "EdtPHost"), "127.0.0.1");
  Type(Child<QLineEdit>(dialog, "EdtPPort"), std::to_string(proxy.port()));
  EXPECT_TRUE(WaitForStatus(dialog, QStringLiteral("127.0.0.1 is bereikbaar"))) << dialog->TestStatus().toStdString();
  // The finished test has left the chosen kind as it was.
  EXPECT_EQ(Child<QComboBox>(dialog, "EdtPVersion")->currentIndex(), c.kind);
  EXPECT_TRUE(Child<QWidget>(dialog, "gifOk")->isVisible());
  EXPECT_FALSE(Child<QWidget>(dialog, "gifWarning")->isVisible());
  SaveScreenshot(dialog, QStringLiteral("options_connection_") + QString::fromLatin1(c.name));

  // A second free port has no listener, so the test must fail and the warning icon replaces the ok
  // icon.
  Type(Child<QLineEdit>(dialog, "EdtPPort"), std::to_string(pc::testing::FreeLoopbackPort()));
  EXPECT_TRUE(WaitForStatus(dialog, QStringLiteral("Kon geen verbinding maken.")))
      << dialog->TestStatus().toStdString();
  EXPECT_TRUE(Child<QWidget>(dialog, "gifWarning")->isVisible());
  EXPECT_FALSE(Child<QWidget>(dialog, "gifOk")->isVisible());

  // Cancel stores nothing: the proxy stays off in the settings even though the dialog had it on.
  Child<QPushButton>(dialog, "Button2")->click();  // Annuleer
  EXPECT_TRUE(WaitFor([] { return ShownWindow<TFrmConfig>() == nullptr; }));
  EXPECT_FALSE(window_->Settings().Proxy.Enabled);
}

// The name lambda yields instance names such as
// Kinds/ConfigConnectionTest.TestReaches...ThroughAWrongPort/Socks4a. Dante serves both the Socks4
// and Socks5 cases.
INSTANTIATE_TEST_SUITE_P(Kinds, ConfigConnectionTest,
                         ::testing::Values(KindCase{"HttpProxy", ProxyServerKind::Squid, 0},
                                           KindCase{"Socks4", ProxyServerKind::Dante, 1},
                                           KindCase{"Socks4a", ProxyServerKind::Socks4a, 2},
                                           KindCase{"Socks5", ProxyServerKind::Dante, 3}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigFormTest, AResultIsShownOnlyForTheSettingsTested) {
  // The delay keeps the direct-connection test running long enough for the proxy to be switched on
  // before it answers.
  server_.SetBehaviour("path:/update/proxy_check.txt", {{"delay", 2}, {"body", kCheckLine}});
  MakeWindow();
  TFrmConfig* dialog = OpenOptions();
  ASSERT_NE(dialog, nullptr);
  Child<QTabWidget>(dialog, "Pages")->setCurrentWidget(Child<QWidget>(dialog, "PPProxy"));
  ASSERT_TRUE(WaitForStatus(dialog, QStringLiteral("Internet verbinding testen...")));
  // Switched to a proxy while the direct connection is under test: the
  // direct connection's answer is not shown for it.
  Child<QCheckBox>(dialog, "CBProxy")->click();
  // Switching the proxy on clears the status at once.
  EXPECT_EQ(dialog->TestStatus(), QString());
  std::vector<QString> seen;
  EXPECT_TRUE(WaitForStatus(dialog, QStringLiteral("Kon geen verbinding maken."), &seen));
  // With the proxy on but no host or port typed, only a failure may show. The late answer from the
  // direct test must never appear as success.
  for (const QString& status : seen) EXPECT_NE(status, QStringLiteral("127.0.0.1 is bereikbaar"));
  dialog->reject();
}

TEST_F(ConfigFormTest, OpenedFromTheLogViewerItTestsTheConnectionAtOnce) {
  MakeWindow();
  // Opening the dialog through the log viewer's lCfg link lands on the proxy page and starts the
  // test without any input.
  window_->Action("actLog")->trigger();
  auto* viewer = ShownWindow<gui::TfrmViewLog>();
  ASSERT_NE(viewer, nullptr);
  QTest::mouseClick(Child<gui::TLinkLabel>(viewer, "lCfg"), Qt::LeftButton);
  TFrmConfig* dialog = ShownWindow<TFrmConfig>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Child<QTabWidget>(dialog, "Pages")->currentWidget()->objectName(), QStringLiteral("PPProxy"));
  // Direct (no proxy) through the settings under test reaches the server.
  EXPECT_TRUE(WaitForStatus(dialog, QStringLiteral("127.0.0.1 is bereikbaar")));
  dialog->reject();
  viewer->reject();
}

TEST_F(ConfigFormTest, ApplyRefusesWhatCannotBeRightAndOkStoresTheRest) {
  MakeWindow();
  settings::TKVConfig& s = window_->Settings();
  const std::string oldFolder = s.centralPath;
  TFrmConfig* dialog = OpenOptions();
  ASSERT_NE(dialog, nullptr);
  auto* apply = Child<QPushButton>(dialog, "BtnApply");
  // A freshly opened dialog has nothing to apply, and the proxy panel stays disabled while CBProxy
  // is off.
  EXPECT_FALSE(apply->isEnabled());
  EXPECT_FALSE(Child<QWidget>(dialog, "PProxy")->isEnabled());

  // An index folder that cannot be made.
  Child<QTabWidget>(dialog, "Pages")->setCurrentWidget(Child<QWidget>(dialog, "TabSheet1"));
  SaveScreenshot(dialog, QStringLiteral("options_index_folder"));
  // A plain file as parent makes the folder "afile/index" impossible to create. The message shows
  // the path with a slash appended.
  pc::testing::WriteFileBytes(home_.File("afile"), "x");
  Type(Child<QLineEdit>(dialog, "edtIndexDir"), home_.File("afile") + "/index");
  EXPECT_TRUE(apply->isEnabled());
  apply->click();
  EXPECT_EQ(messages_.Messages(),
            std::vector<std::string>{"De map \"" + home_.File("afile") + "/index/\" kan niet worden aangemaakt."});
  // The refusal stores nothing and leaves Apply enabled for another try.
  EXPECT_EQ(s.centralPath, oldFolder);
  EXPECT_TRUE(apply->isEnabled());

  // A port outside 1..65535 with the proxy on.
  const std::string newFolder = home_.File("nieuw") + "/indices";
  Type(Child<QLineEdit>(dialog, "edtIndexDir"), newFolder);
  Child<QTabWidget>(dialog, "Pages")->setCurrentWidget(Child<QWidget>(dialog, "PPProxy"));
  Child<QCheckBox>(dialog, "CBProxy")->click();
  EXPECT_TRUE(Child<QWidget>(dialog, "PProxy")->isEnabled());
  EXPECT_FALSE(Child<QWidget>(dialog, "EdtPUser")->isEnabled());
  Type(Child<QLineEdit>(dialog, "EdtPHost"), "proxy.example.nl");
  // The values 0 and 70000 fall outside 1..65535 and "poort" is no number. Each gets the same
  // message, and even the valid folder typed just before is not stored.
  for (const char* port : {"0", "70000", "poort"}) {
    // Clears earlier messages so that each port's check sees only its own.
    messages_.ClearCalls();
    Type(Child<QLineEdit>(dialog, "EdtPPort"), port);
    apply->click();
    EXPECT_EQ(messages_.Messages(), std::vector<std::string>{std::string(settings::kBadPortMessage)}) << port;
    EXPECT_FALSE(s.Proxy.Enabled);
    EXPECT_EQ(s.centralPath, oldFolder);
  }
  Type(Child<QLineEdit>(dialog, "EdtPPort"), "3128");
  // Index 3 is Socks5, as `expected` below shows.
  ChooseKind(Child<QComboBox>(dialog, "EdtPVersion"), 3);
  Child<QCheckBox>(dialog, "CBPLogon")->click();
  EXPECT_TRUE(Child<QWidget>(dialog, "EdtPPass")->isEnabled());
  Type(Child<QLineEdit>(dialog, "EdtPUser"), "piet");
  Type(Child<QLineEdit>(dialog, "EdtPPass"), "geheim");
  SaveScreenshot(dialog, QStringLiteral("options_connection"));
  // Logon switched off again: the user stays, the password is not kept.
  Child<QCheckBox>(dialog, "CBPLogon")->click();
  messages_.ClearCalls();
  Child<QPushButton>(dialog, "Button1")->click();  // Ok
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_TRUE(WaitFor([] { return ShownWindow<TFrmConfig>() == nullptr; }));

  // The password is empty because logon was switched off before Ok, while the user name is kept.
  const settings::proxyInfoRec expected{true,  "proxy.example.nl", 3128, settings::TProxyKind::Socks5,
                                        false, "piet",             ""};
  EXPECT_EQ(s.Proxy, expected);
  // The folder is stored with a trailing slash, and Ok created it with an Indices.kvi inside.
  EXPECT_EQ(s.centralPath, newFolder + "/");
  EXPECT_TRUE(std::filesystem::exists(newFolder + "/Indices.kvi"));

  // The settings file written when the window closes holds them, for the
  // user alone.
  window_->close();
  const platform::Environment& env = platform::ProcessEnvironment();
  const std::string file = platform::DefaultSettingsFile(env);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
  // Only the owner may read and write the settings file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Reads the file back with an empty in-memory system proxy, so the values come from the file
  // alone.
  platform::FileRegistry registry(file, platform::XdgShellFolders(env));
  platform::MemorySystemProxy noProxy;
  settings::TKVConfig reread({registry, noProxy, platform::ProgramFolder(), platform::UpdatesFolder()});
  reread.Load();
  EXPECT_EQ(reread.Proxy, expected);
  EXPECT_EQ(reread.centralPath, newFolder + "/");
}

TEST_F(ConfigFormTest, EmptyFolderMeansTheDefaultAndCancelKeepsWhatWasApplied) {
  MakeWindow();
  settings::TKVConfig& s = window_->Settings();
  const std::string defaultFolder = s.centralPath;
  // Starts from a folder other than the default, so clearing the field can show the return to the
  // default.
  s.centralPath = home_.File("elders") + "/";
  TFrmConfig* dialog = OpenOptions();
  ASSERT_NE(dialog, nullptr);
  Child<QTabWidget>(dialog, "Pages")->setCurrentWidget(Child<QWidget>(dialog, "TabSheet1"));
  // An empty folder field; clicking CBOff switches automatic updates off in the same Apply.
  Type(Child<QLineEdit>(dialog, "edtIndexDir"), "");
  Child<QWidget>(dialog, "CBOff")->setFocus();
  QTest::mouseClick(Child<QWidget>(dialog, "CBOff"), Qt::LeftButton);
  Child<QPushButton>(dialog, "BtnApply")->click();
  EXPECT_EQ(s.centralPath, defaultFolder);
  EXPECT_FALSE(s.Enabled);
  // After Apply the field shows the default folder, and Apply is disabled because nothing is
  // pending.
  EXPECT_EQ(Child<QLineEdit>(dialog, "edtIndexDir")->text(), gui::PathToQt(defaultFolder));
  EXPECT_FALSE(Child<QPushButton>(dialog, "BtnApply")->isEnabled());
  // Cancel after Apply undoes nothing that was already applied.
  Child<QPushButton>(dialog, "Button2")->click();
  EXPECT_EQ(s.centralPath, defaultFolder);
  EXPECT_FALSE(s.Enabled);
}

// The statistics office's address: an http(s) address is kept, anything
// else refused with a message; without an update server the page says the
// update pass is off.
TEST_F(ConfigFormTest, TheServiceAddressIsCheckedAndTheMissingUpdateServerSaid) {
  MakeWindow();
  settings::TKVConfig& s = window_->Settings();
  TFrmConfig* dialog = OpenOptions();
  ASSERT_NE(dialog, nullptr);
  Child<QTabWidget>(dialog, "Pages")->setCurrentWidget(Child<QWidget>(dialog, "PPUpdate"));
  // LNoServer is hidden exactly when the environment yields an update server address.
  const bool noServer = update::UpdateServerUrl(platform::ProcessEnvironment()).empty();
  EXPECT_EQ(Child<QWidget>(dialog, "LNoServer")->isHidden(), !noServer);
  auto* url = Child<QLineEdit>(dialog, "EdtCbsUrl");
  Type(url, "datasets.cbs.nl");
  Child<QPushButton>(dialog, "BtnApply")->click();
  EXPECT_EQ(messages_.Messages().back(),
            "Het adres van CBS open data moet met http:// of https:// beginnen, of leeg zijn.");
  EXPECT_EQ(s.CbsUrl, "");
  Type(url, "https://opendata.example.nl/odata/v1/CBS/");
  Child<QPushButton>(dialog, "BtnApply")->click();
  EXPECT_EQ(s.CbsUrl, "https://opendata.example.nl/odata/v1/CBS/");
  Child<QPushButton>(dialog, "Button2")->click();
}

TEST_F(ConfigFormTest, TakingTheSystemSettingFillsTheProxyFields) {
  MakeWindow();
  // Starts from stored values with logon on and another host, so the system setting must replace
  // every field.
  window_->Settings().Proxy = {false, "oud", 8080, settings::TProxyKind::Socks5, true, "piet", "geheim"};
  systemProxy_.answer = {platform::ProxyAccessType::Proxy, "proxy.example.nl:3128", ""};
  TFrmConfig* dialog = OpenOptions();
  ASSERT_NE(dialog, nullptr);
  Child<QTabWidget>(dialog, "Pages")->setCurrentWidget(Child<QWidget>(dialog, "PPProxy"));
  // The system's "proxy.example.nl:3128" is split into host and port, the kind becomes HTTP Proxy,
  // and logon, user and password are cleared. The dialog now has changes, so Apply is enabled.
  QTest::mouseClick(Child<gui::TLinkLabel>(dialog, "LWinNetSet"), Qt::LeftButton);
  EXPECT_TRUE(Child<QCheckBox>(dialog, "CBProxy")->isChecked());
  EXPECT_EQ(Child<QLineEdit>(dialog, "EdtPHost")->text(), QStringLiteral("proxy.example.nl"));
  EXPECT_EQ(Child<QLineEdit>(dialog, "EdtPPort")->text(), QStringLiteral("3128"));
  EXPECT_EQ(Child<QComboBox>(dialog, "EdtPVersion")->currentText(), QStringLiteral("HTTP Proxy"));
  EXPECT_FALSE(Child<QCheckBox>(dialog, "CBPLogon")->isChecked());
  EXPECT_EQ(Child<QLineEdit>(dialog, "EdtPUser")->text(), QString());
  EXPECT_EQ(Child<QLineEdit>(dialog, "EdtPPass")->text(), QString());
  EXPECT_TRUE(Child<QPushButton>(dialog, "BtnApply")->isEnabled());
  // A setting that cannot be read changes nothing.
  Type(Child<QLineEdit>(dialog, "EdtPHost"), "eigen");
  // When the system setting cannot be read, the click leaves the typed host and the proxy checkbox
  // alone.
  systemProxy_.succeeds = false;
  QTest::mouseClick(Child<gui::TLinkLabel>(dialog, "LWinNetSet"), Qt::LeftButton);
  EXPECT_EQ(Child<QLineEdit>(dialog, "EdtPHost")->text(), QStringLiteral("eigen"));
  EXPECT_TRUE(Child<QCheckBox>(dialog, "CBProxy")->isChecked());
  // Rejecting the dialog leaves the stored proxy host as it was.
  dialog->reject();
  EXPECT_EQ(window_->Settings().Proxy.Host, "oud");
}

}  // namespace
}  // namespace pc::guitest
