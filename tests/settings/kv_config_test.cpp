/*
 * Tests TKVConfig, which loads settings from an in-memory registry and saves them back to it. Load
 * first resets every field and then reads each value from its section key in the current-user
 * hive. Save writes the SettingsLayout and flushes once. The default index folder is taken from
 * shell-folder values in the local-machine hive. Other tests seed the registry by hand and check
 * the recent-project list, the online and downloaded index lists and the pending set-up file
 * logic. PasswordScramble is checked on its own at the end.
 */
#include <gtest/gtest.h>

#include "platform/memory_registry.h"
#include "settings/kv_config.h"
#include "settings/password_scramble.h"
#include "settings/settings_layout.h"
#include "temp_dir.h"

namespace pc::settings {
namespace {

using platform::RegistryRoot;
using platform::RegistryValue;
using platform::RegistryValueType;

class KVConfigTest : public ::testing::Test {
 protected:
  // TKVConfig keeps its own values in the current-user hive, so Stored and the seeding in most
  // tests use this hive.
  platform::RegistryTree& user() { return registry_.Hive(RegistryRoot::CurrentUser); }
  // The local-machine hive holds only the shell-folder values that SetDefaultIndexFolder reads.
  platform::RegistryTree& machine() { return registry_.Hive(RegistryRoot::LocalMachine); }

  // Any result other than Ok gives nullopt, so a missing key and a missing value look the same
  // here. A present value is returned whatever its type, so tests can check the type themselves.
  std::optional<RegistryValue> Stored(std::string_view key, std::string_view name) {
    RegistryValue v;
    if (user().GetValue(key, name, v) != platform::RegistryResult::Ok) return std::nullopt;
    return v;
  }

  // registry_ and proxy_ are declared before config_, so they are constructed before config_ is
  // built with them.
  platform::MemoryRegistry registry_;
  platform::MemorySystemProxy proxy_;
  // The third argument is the program folder, which shows up as the last fallback
  // "/opt/pc/Indices/". The fourth is the updates folder where PendingCoreFile looks for set-up
  // files.
  TKVConfig config_{{registry_, proxy_, "/opt/pc", "/var/pc/Updates"}};
};

// Every field is first set away from its default. A Load that skipped fields it found nothing for
// would then fail here.
TEST_F(KVConfigTest, AnEmptyRegistryGivesEveryDefault) {
  // fill every field with something else first: Load must reset them
  config_.WinState = 2;
  config_.Top = config_.Left = config_.Height = config_.Width = 5;
  config_.centralPath = "/x/";
  config_.Enabled = false;
  config_.EnabledAsked = config_.SkipCoreFile = true;
  config_.sysEmail = config_.LoginName = config_.LastDownloadedCoreFile = "x";
  config_.LastCoreFileInstalled = config_.ignoreDownloadedCoreFile = "x";
  config_.Proxy = {true, "h", 1, TProxyKind::Socks5, true, "u", "p"};
  config_.RecentProjects = {"a"};
  config_.Load();

  EXPECT_EQ(config_.WinState, 0);
  EXPECT_EQ(config_.Top, 0);
  EXPECT_EQ(config_.Left, 0);
  EXPECT_EQ(config_.Height, 0);
  EXPECT_EQ(config_.Width, 0);
  EXPECT_EQ(config_.centralPath, "");
  EXPECT_TRUE(config_.Enabled);
  EXPECT_FALSE(config_.EnabledAsked);
  EXPECT_FALSE(config_.SkipCoreFile);
  for (const std::string* s : {&config_.sysEmail, &config_.LoginName, &config_.LastDownloadedCoreFile,
                               &config_.LastCoreFileInstalled, &config_.ignoreDownloadedCoreFile}) {
    EXPECT_EQ(*s, "");
  }
  // An empty registry must give a value-initialised proxyInfoRec. Port is checked on its own to
  // pin that default to 8080.
  EXPECT_EQ(config_.Proxy, proxyInfoRec{});
  EXPECT_EQ(config_.Proxy.Port, 8080);
  EXPECT_TRUE(config_.RecentProjects.empty());
}

TEST_F(KVConfigTest, FirstStartPutsTheIndexFolderUnderCommonDocuments) {
  // Only the local-machine Common Documents value is set; the current-user hive stays empty.
  machine().SetString(platform::kShellFoldersKey, platform::kCommonDocumentsValue, "/home/an/.local/share");
  config_.Load();
  // Load never fills centralPath by itself; only SetDefaultIndexFolder does.
  ASSERT_TRUE(config_.centralPath.empty());
  config_.SetDefaultIndexFolder();
  EXPECT_EQ(config_.centralPath, "/home/an/.local/share/PrijsCorrectum/");
  // DefaultIndexFile is centralPath followed by the index file name, with no separator added.
  EXPECT_EQ(config_.DefaultIndexFile(), "/home/an/.local/share/PrijsCorrectum/Indices.kvi");
}

// SetDefaultIndexFolder tries Common Documents, then Common AppData, then the program folder's
// Indices subfolder. A source is used only if it is present, non-empty and stored as text. Its
// text is taken literally: no environment expansion and no doubled separator ("/docs/" stays
// "/docs/" before the subfolder).
TEST_F(KVConfigTest, TheDefaultIndexFolderFallsBackStepByStep) {
  struct Case {
    std::optional<std::string> documents;
    bool documentsAsNumber;
    std::optional<std::string> appData;
    const char* want;
  } cases[] = {
      {"/docs", false, "/data", "/docs/PrijsCorrectum/"},
      {"/docs/", false, std::nullopt, "/docs/PrijsCorrectum/"},
      {std::nullopt, false, "/data", "/data/PrijsCorrectum/"},
      {"", false, "/data", "/data/PrijsCorrectum/"},     // an empty folder is no folder
      {"x", true, "/data", "/data/PrijsCorrectum/"},     // not stored as text
      {"%PUBLIC%\\Documents", false, "/data", "%PUBLIC%\\Documents/PrijsCorrectum/"},  // taken as stored
      {std::nullopt, false, std::nullopt, "/opt/pc/Indices/"},
      {"", false, "", "/opt/pc/Indices/"},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty local-machine hive, so no value left by an earlier case can
    // decide the fallback.
    machine().Clear();
    if (c.documents) {
      if (c.documentsAsNumber) {
        // The value stored is the number 1, so this case checks rejection by type, not by content.
        machine().SetDWord(platform::kShellFoldersKey, platform::kCommonDocumentsValue, 1);
      } else {
        machine().SetString(platform::kShellFoldersKey, platform::kCommonDocumentsValue, *c.documents);
      }
    }
    if (c.appData) machine().SetString(platform::kShellFoldersKey, platform::kCommonAppDataValue, *c.appData);
    config_.SetDefaultIndexFolder();
    EXPECT_EQ(config_.centralPath, c.want);
  }
}

TEST_F(KVConfigTest, SaveWritesTheLayoutWithTypesAndAScrambledPassword) {
  config_.Load();
  config_.Top = -8;
  config_.WinState = 2;
  config_.Proxy.Pass = "Wacht woord!";
  config_.Proxy.ProxyKind = TProxyKind::Socks4A;
  config_.EnabledAsked = true;
  // Save returns the registry's flush result; SaveReportsAFailureOfTheRegistry covers the failing
  // side.
  ASSERT_EQ(config_.Save(), platform::RegistryResult::Ok);
  // All values are written before a single flush, not one flush per value.
  EXPECT_EQ(registry_.FlushCount(), 1);

  auto top = Stored(kMainWindowKey, "Top");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->type, RegistryValueType::DWord);
  // A negative int is stored as a DWORD in two's complement: -8 becomes 0xFFFFFFF8, and it reads
  // back as -8 below.
  EXPECT_EQ(top->number, 0xFFFFFFF8u);
  EXPECT_EQ(Stored(kMainWindowKey, "WinState")->number, 2u);
  EXPECT_EQ(Stored(kUpdateKey, "EnabledAsked")->number, 1u);
  EXPECT_EQ(Stored(kUpdateKey, "Enabled")->number, 1u);
  // The proxy kind is stored as a number; Socks4A gives 2.
  EXPECT_EQ(Stored(kProxyKey, "ProxyKind")->number, 2u);
  EXPECT_EQ(Stored(kProxyKey, "Port")->number, 8080u);
  EXPECT_EQ(Stored(kAppKey, "centralPath")->type, RegistryValueType::String);

  const auto pass = Stored(kProxyKey, "Pass");
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->type, RegistryValueType::String);
  // Scrambling keeps the length, and each stored byte is the plain byte xor 0x3C, compared as
  // unsigned so high bytes match.
  ASSERT_EQ(pass->text.size(), config_.Proxy.Pass.size());
  for (std::size_t i = 0; i < pass->text.size(); ++i) {
    EXPECT_EQ(static_cast<unsigned char>(pass->text[i]),
              static_cast<unsigned char>(config_.Proxy.Pass[i]) ^ 0x3Cu);
  }
  // every value of every section is there, under its own name
  for (const SettingSpec& spec : SettingsLayout()) {
    // A spec is present after Save exactly when its saved flag is set, so unsaved specs must not
    // be written even with a default value.
    EXPECT_EQ(Stored(SectionKey(spec.section), spec.valueName).has_value(), spec.saved) << spec.valueName;
  }

  // A second config over the same registry proves the scramble is undone on Load and the DWORD
  // sign is restored.
  TKVConfig loaded({registry_, proxy_, "/opt/pc", "/var/pc/Updates"});
  loaded.Load();
  EXPECT_EQ(loaded.Proxy.Pass, "Wacht woord!");
  EXPECT_EQ(loaded.Top, -8);
}

TEST_F(KVConfigTest, SkipCoreFileIsNeverWrittenAndSurvivesSaves) {
  // SkipCoreFile is set by hand in the registry, since Save never writes it.
  user().SetDWord(kUpdateKey, "SkipCoreFile", 1);
  user().SetString(kUpdateKey, "LastDownloadedCoreFile", "setup2007.exe");
  for (int round = 0; round < 3; ++round) {
    config_.Load();
    EXPECT_TRUE(config_.SkipCoreFile) << round;
    config_.SkipCoreFile = false;  // even a change in memory is not stored
    ASSERT_EQ(config_.Save(), platform::RegistryResult::Ok);
  }
  // After three Load/Save rounds with false in memory, the stored 1 is still there, so Save leaves
  // this value untouched.
  EXPECT_EQ(Stored(kUpdateKey, "SkipCoreFile")->number, 1u);
  config_.Load();
  std::string path = "x";
  // With SkipCoreFile read as true, PendingCoreFile returns false and empties its out parameter.
  EXPECT_FALSE(config_.PendingCoreFile(path));
  EXPECT_EQ(path, "");
}

// A value of the wrong type, or a number the field cannot hold, leaves only
// that field at its default.
TEST_F(KVConfigTest, AnUnreadableValueCostsOnlyItsOwnField) {
  struct Bad {
    std::string_view key;
    std::string_view name;
    // Text in a number slot, or a number in a text slot, is the type clash. number also carries
    // out-of-range values such as 256 for WinState or 4 for ProxyKind.
    bool asText;  // store text where a number belongs, else a number where text belongs
    std::uint32_t number;
  } cases[] = {
      {kMainWindowKey, "WinState", true, 0},  {kMainWindowKey, "WinState", false, 256},
      {kMainWindowKey, "Top", true, 0},       {kAppKey, "centralPath", false, 1},
      {kAppKey, "filePath", false, 1},        {kUpdateKey, "Enabled", true, 0},
      {kUpdateKey, "LoginName", false, 1},    {kProxyKey, "Port", true, 0},
      {kProxyKey, "ProxyKind", false, 4},     {kProxyKey, "ProxyKind", true, 0},
      {kProxyKey, "Pass", false, 7},          {kRecentProjectsKey, "item1", false, 3},
  };
  for (const Bad& bad : cases) {
    // a full, sound set of settings
    platform::MemoryRegistry registry;
    // A fresh registry per case, so exactly one value is damaged in each load.
    TKVConfig writer({registry, proxy_, "/opt", "/u"});
    writer.Load();
    writer.WinState = 1;
    writer.Top = 11;
    writer.centralPath = "/idx/";
    writer.filePath = "/prj/";
    writer.Enabled = false;
    writer.LoginName = "an";
    writer.Proxy = {true, "h", 3128, TProxyKind::Socks5, true, "u", "p"};
    writer.RecentProjects = {"/a.kvp", "/b.kvp", "/c.kvp"};
    // Every field below holds a non-default value before the damage, so a field falling back to
    // its default is visible.
    ASSERT_EQ(writer.Save(), platform::RegistryResult::Ok);

    auto& hive = registry.Hive(RegistryRoot::CurrentUser);
    if (bad.asText) {
      hive.SetString(bad.key, bad.name, "garbage");
    } else {
      // For Pass the stored number 7 is a DWORD where scrambled text belongs.
      hive.SetDWord(bad.key, bad.name, bad.number);
    }
    TKVConfig c({registry, proxy_, "/opt", "/u"});
    c.Load();
    const std::string which = std::string(bad.name);
    EXPECT_EQ(c.WinState, which == "WinState" ? 0 : 1) << which;
    EXPECT_EQ(c.Top, which == "Top" ? 0 : 11) << which;
    EXPECT_EQ(c.centralPath, which == "centralPath" ? "" : "/idx/") << which;
    EXPECT_EQ(c.filePath, which == "filePath" ? "" : "/prj/") << which;
    // Enabled was saved as false and defaults to true, so it reads true only when its own value is
    // damaged.
    EXPECT_EQ(c.Enabled, which == "Enabled") << which;
    EXPECT_EQ(c.LoginName, which == "LoginName" ? "" : "an") << which;
    EXPECT_EQ(c.Proxy.Port, which == "Port" ? 8080 : 3128) << which;
    // A rejected ProxyKind falls back to HttpProxy, whether it came as text or as the out-of-range
    // number 4.
    EXPECT_EQ(c.Proxy.ProxyKind, which == "ProxyKind" ? TProxyKind::HttpProxy : TProxyKind::Socks5) << which;
    EXPECT_EQ(c.Proxy.Pass, which == "Pass" ? "" : "p") << which;
    EXPECT_EQ(c.Proxy.Host, "h") << which;
    // A damaged item1 drops only that entry; the neighbours keep their order and the list closes
    // the gap.
    const std::vector<std::string> recent =
        which == "item1" ? std::vector<std::string>{"/a.kvp", "/c.kvp"}
                         : std::vector<std::string>{"/a.kvp", "/b.kvp", "/c.kvp"};
    EXPECT_EQ(c.RecentProjects, recent) << which;
  }
}

TEST_F(KVConfigTest, FoldersReadWithoutTheirSeparatorGetIt) {
  // Stored without a trailing separator; Load appends '/'. DefaultIndexFile then gives
  // "/idx/Indices.kvi".
  user().SetString(kAppKey, "centralPath", "/idx");
  user().SetString(kAppKey, "filePath", "/prj");
  config_.Load();
  EXPECT_EQ(config_.centralPath, "/idx/");
  EXPECT_EQ(config_.filePath, "/prj/");
  EXPECT_EQ(config_.DefaultIndexFile(), "/idx/Indices.kvi");
}

// A relative index folder lies in the home folder, not in whatever folder
// the program was started from.
TEST_F(KVConfigTest, RelativeIndexFolderIsInTheHomeFolder) {
  // homeFolder must be set before Load, because Load resolves a relative centralPath against it:
  // "Indices" becomes "/home/an/Indices/".
  config_.homeFolder = "/home/an";
  user().SetString(kAppKey, "centralPath", "Indices");
  config_.Load();
  EXPECT_EQ(config_.centralPath, "/home/an/Indices/");
  // An absolute path is kept as stored, and its existing trailing '/' is not doubled.
  user().SetString(kAppKey, "centralPath", "/srv/idx/");
  config_.Load();
  EXPECT_EQ(config_.centralPath, "/srv/idx/");
}

TEST_F(KVConfigTest, TheRecentListHoldsTenDistinctPathsOldestFirst) {
  // Eleven distinct paths go into a list capped at ten, so the oldest, project1, falls out.
  for (int i = 1; i <= 11; ++i) config_.AddRecentProject("/p/project" + std::to_string(i) + ".kvp");
  ASSERT_EQ(config_.RecentProjects.size(), 10u);
  EXPECT_EQ(config_.RecentProjects.front(), "/p/project2.kvp");
  EXPECT_EQ(config_.RecentProjects.back(), "/p/project11.kvp");

  const auto before = config_.RecentProjects;
  // Paths are compared without regard to case. A duplicate is neither added nor moved to the
  // newest end.
  config_.AddRecentProject("/P/PROJECT5.KVP");
  EXPECT_EQ(config_.RecentProjects, before) << "a path differing only in case changes nothing";
  config_.AddRecentProject("/p/project2.kvp");
  EXPECT_EQ(config_.RecentProjects, before) << "an existing item keeps its place";
}

TEST_F(KVConfigTest, FifteenStoredItemsLoadTheNewestTenAndSaveThem) {
  // A count above the cap of ten: items 0 to 14 exist, and Load keeps only the last ten by number.
  user().SetDWord(kRecentProjectsKey, "Count", 15);
  for (int i = 0; i < 15; ++i) user().SetString(kRecentProjectsKey, "item" + std::to_string(i), "/p" + std::to_string(i));
  config_.Load();
  // The list runs oldest first: the five oldest are not read, so the newest
  // projects are the ones shown and saved.
  ASSERT_EQ(config_.RecentProjects.size(), 10u);
  EXPECT_EQ(config_.RecentProjects.front(), "/p5");
  EXPECT_EQ(config_.RecentProjects.back(), "/p14");
  ASSERT_EQ(config_.Save(), platform::RegistryResult::Ok);
  // Save renumbers from item0 and writes the capped count. item0 is now the old item5.
  EXPECT_EQ(Stored(kRecentProjectsKey, "Count")->number, 10u);
  EXPECT_EQ(Stored(kRecentProjectsKey, "item0")->text, "/p5");
  EXPECT_EQ(Stored(kRecentProjectsKey, "item9")->text, "/p14");
  // Stale item10 to item14 from the seeded key must be gone after Save.
  EXPECT_FALSE(Stored(kRecentProjectsKey, "item10")) << "the key is written afresh";
}

// Load reads items by the names "item0" to "item<Count-1>" in number order. Absent items are
// skipped without shortening the walk. A huge Count still ends, and name matching ignores case
// ("ITEM1"). Names that are not exactly "item" plus a plain decimal index, such as "item00",
// "item+1" or "item", are never read.
TEST_F(KVConfigTest, RecentItemsAreReadByNumberUpToTheCount) {
  struct Case {
    std::uint32_t count;
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> want;
  } cases[] = {
      {3, {{"item2", "c"}, {"item0", "a"}, {"item1", "b"}}, {"a", "b", "c"}},  // number order, not file order
      {2, {{"item0", "a"}, {"item1", "b"}, {"item2", "c"}}, {"a", "b"}},
      {4, {{"item0", "a"}, {"item3", "d"}}, {"a", "d"}},                    // missing items are skipped
      {0xFFFFFFFFu, {{"item0", "a"}, {"ITEM1", "b"}}, {"a", "b"}},            // a wild count cannot hang the start
      {3, {{"item00", "x"}, {"item+1", "y"}, {"item", "z"}, {"item2", "c"}, {"other", "w"}}, {"c"}},
  };
  for (const auto& c : cases) {
    // The whole key is removed each round, so items from the previous case cannot be counted.
    user().DeleteKey(kRecentProjectsKey);
    user().SetDWord(kRecentProjectsKey, "Count", c.count);
    for (const auto& [name, text] : c.values) user().SetString(kRecentProjectsKey, name, text);
    config_.Load();
    EXPECT_EQ(config_.RecentProjects, c.want) << c.count;
  }
  user().DeleteKey(kRecentProjectsKey);
  // The key exists but has no Count value, and Load then yields an empty list.
  user().OpenKey(kRecentProjectsKey, true);  // a key without Count clears the list
  config_.Load();
  EXPECT_TRUE(config_.RecentProjects.empty());
}

TEST_F(KVConfigTest, AShorterListLeavesOldSubkeysThatLoadIgnores) {
  std::vector<KVDownloadedIndexInfoRec> eight;
  // Each entry is file name, memo and URL; the file names f0 to f7 keep the entries apart.
  for (int i = 0; i < 8; ++i) eight.push_back({"f" + std::to_string(i) + ".kvi", "memo", "url"});
  config_.ReplaceDownloadedIndexInfo(eight);
  ASSERT_EQ(config_.Save(), platform::RegistryResult::Ok);
  eight.resize(5);
  config_.ReplaceDownloadedIndexInfo(eight);
  ASSERT_EQ(config_.Save(), platform::RegistryResult::Ok);

  std::vector<std::string> subkeys;
  // Save writes numbered subkeys but never removes surplus ones, so eight subkeys remain after
  // saving five.
  ASSERT_EQ(user().ListSubKeys(kDownloadedIndexInfoKey, subkeys), platform::RegistryResult::Ok);
  EXPECT_EQ(subkeys.size(), 8u);
  // Count is rewritten to 5, and Load walks only that many subkeys, ignoring subkeys 5 to 7.
  EXPECT_EQ(Stored(kDownloadedIndexInfoKey, "Count")->number, 5u);

  TKVConfig loaded({registry_, proxy_, "/opt", "/u"});
  loaded.Load();
  const auto list = loaded.DownloadedIndexInfo();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(*list[4], (KVDownloadedIndexInfoRec{"f4.kvi", "memo", "url"}));
}

TEST_F(KVConfigTest, BothListsSurviveSaveAndLoad) {
  // The memo contains a newline and a carriage return, and the downloaded memo a byte above 0x7F.
  // Both must survive the registry unchanged.
  config_.ReplaceAvailOnlineIndices({{"Online1.kvi", "eerste\n\rregel"}, {"Online2.kvi", ""}});
  config_.ReplaceDownloadedIndexInfo({{"Bouw.kvi", "Bouwkosten \x80", ""}});
  ASSERT_EQ(config_.Save(), platform::RegistryResult::Ok);
  TKVConfig loaded({registry_, proxy_, "/opt", "/u"});
  // The stale entry added before Load must be replaced, not merged, when the key exists.
  loaded.AddAvailOnlineIndex({"stale", ""});
  loaded.Load();
  EXPECT_EQ(loaded.AvailOnlineIndices(), config_.AvailOnlineIndices());
  ASSERT_EQ(loaded.DownloadedIndexInfo().size(), 1u);
  EXPECT_EQ(*loaded.DownloadedIndexInfo()[0], *config_.DownloadedIndexInfo()[0]);
}

TEST_F(KVConfigTest, AListCountingMissingEntriesStaysConsistent) {
  // Count says four, but only subkeys 0 and 3 exist, and subkey 4 lies beyond the count.
  user().SetDWord(kAvailOnlineIndicesKey, "Count", 4);
  user().SetString(std::string(kAvailOnlineIndicesKey) + "\\0", "FileName", "a.kvi");
  user().SetString(std::string(kAvailOnlineIndicesKey) + "\\3", "FileName", "d.kvi");
  user().SetString(std::string(kAvailOnlineIndicesKey) + "\\4", "FileName", "beyond.kvi");
  // The old entry must be dropped, since Load rebuilds the list from the key.
  config_.AddAvailOnlineIndex({"old", ""});
  config_.Load();
  const auto list = config_.AvailOnlineIndices();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].FileName, "a.kvi");
  // Missing subkeys are skipped, so the list holds only the two entries actually found, in subkey
  // order.
  EXPECT_EQ(list[1].FileName, "d.kvi");

  // without the key the lists are left as they are
  platform::MemoryRegistry empty;
  // With no key at all, Load keeps the entry added before it.
  TKVConfig c({empty, proxy_, "/opt", "/u"});
  c.AddAvailOnlineIndex({"kept", ""});
  c.Load();
  EXPECT_EQ(c.AvailOnlineIndices().size(), 1u);
}

TEST_F(KVConfigTest, SaveReportsAFailureOfTheRegistry) {
  // The in-memory registry is told to fail its flush with WriteFailed, and Save must pass that
  // code through unchanged.
  registry_.FailFlush(platform::RegistryResult::WriteFailed);
  EXPECT_EQ(config_.Save(), platform::RegistryResult::WriteFailed);
}

TEST_F(KVConfigTest, DownloadedEntriesAreFoundIgnoringCaseAndOldOnesStayValid) {
  // Entries are handed out as shared pointers, so a caller can hold one past changes to the list.
  config_.ReplaceDownloadedIndexInfo({{"Bouw.kvi", "eerst", ""}, {"GWW.kvi", "gww", ""}});
  // Lookup by file name ignores case: "bouw.KVI" finds "Bouw.kvi".
  const DownloadedIndexInfoPtr held = config_.FindDownloadedIndexInfo("bouw.KVI");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->Memo, "eerst");
  EXPECT_EQ(config_.FindDownloadedIndexInfo("none.kvi"), nullptr);
  // IsDownloadedIndexInfo maps a raw pointer back to the owning shared pointer while the entry is
  // still in the list.
  EXPECT_EQ(config_.IsDownloadedIndexInfo(held.get()), held);

  DownloadedIndexSnapshot snapshot;
  // The snapshot records each entry's file name and pointer in list order, for
  // RelinkDownloadedIndexInfo to use later.
  config_.SnapshotDownloadedIndexInfo(snapshot);
  ASSERT_EQ(snapshot.size(), 2u);
  EXPECT_EQ(snapshot[1].FileName, "GWW.kvi");

  config_.ClearDownloadedIndexInfo();
  // The new entry differs from the old name only in case, and that must be enough for relinking to
  // pair them.
  const DownloadedIndexInfoPtr fresh = config_.AddDownloadedIndexInfo({"BOUW.kvi", "nieuw", ""});
  // The cleared entry is no longer in the list, so its raw pointer is not recognised; a null
  // pointer is not recognised either.
  EXPECT_EQ(config_.IsDownloadedIndexInfo(held.get()), nullptr);
  EXPECT_EQ(config_.IsDownloadedIndexInfo(nullptr), nullptr);
  EXPECT_EQ(held->Memo, "eerst") << "a held entry outlives the list it was in";

  std::vector<std::pair<DownloadedIndexInfoPtr, DownloadedIndexInfoPtr>> calls;
  // The callback gets one call per snapshot entry, in snapshot order. It receives the old pointer
  // and the current entry with the same name (ignoring case), or null when no such entry exists.
  config_.RelinkDownloadedIndexInfo(snapshot, [&](const DownloadedIndexInfoPtr& o, const DownloadedIndexInfoPtr& n) {
    calls.emplace_back(o, n);
    EXPECT_EQ(config_.IsDownloadedIndexInfo(n.get()), n);  // no lock is held during the call
  });
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, held);
  EXPECT_EQ(calls[0].second, fresh);
  // GWW.kvi was not re-added after the clear, so its old entry is paired with nullptr.
  EXPECT_EQ(calls[1].first, snapshot[1].entry);
  EXPECT_EQ(calls[1].second, nullptr);
}

TEST_F(KVConfigTest, PendingAndIgnoredSetUpFiles) {
  pc::testing::TempDir updates;
  // Only setup2.exe exists in the updates folder; "gone.exe" is absent on purpose.
  pc::testing::WriteFile(updates.File("setup2.exe"), "MZ");
  struct Case {
    bool skip;
    const char* last;
    const char* installed;
    const char* ignored;
    bool pending;
    bool pendingPath;
    bool ignoredPath;
    const char* lastAfter;
  } cases[] = {
      {false, "setup2.exe", "setup1.exe", "", true, true, false, "setup2.exe"},
      {false, "setup2.exe", "setup1.exe", "setup2.exe", false, true, true, "setup2.exe"},
      {false, "setup2.exe", "setup1.exe", "setup1.exe", true, true, false, "setup2.exe"},
      {true, "setup2.exe", "setup1.exe", "setup2.exe", false, false, true, "setup2.exe"},
      {false, "setup2.exe", "setup2.exe", "setup2.exe", false, false, false, "setup2.exe"},
      {false, "", "", "", false, false, false, ""},
      {false, "gone.exe", "setup1.exe", "", false, false, false, ""},  // the name is forgotten
      {false, "gone.exe", "setup1.exe", "gone.exe", false, false, false, ""},
  };
  for (const auto& c : cases) {
    // Each case builds a new config without Load and sets the four fields directly, so only these
    // fields decide the outcome.
    TKVConfig config({registry_, proxy_, "/opt", updates.path()});
    config.SkipCoreFile = c.skip;
    config.LastDownloadedCoreFile = c.last;
    config.LastCoreFileInstalled = c.installed;
    config.ignoreDownloadedCoreFile = c.ignored;
    std::string ignoredPath = "x";
    // IgnoredCoreFile fills its path only when the last download exists, is not the installed file
    // and equals the ignored name. It empties the path otherwise; the skip flag does not change
    // this.
    config.IgnoredCoreFile(ignoredPath);
    std::string path = "x";
    // Pending requires an existing last download that is neither installed, nor ignored, nor
    // skipped. In the ignored case the pending path is still filled, though the result is false.
    EXPECT_EQ(config.PendingCoreFile(path), c.pending) << c.last << "/" << c.ignored;
    EXPECT_EQ(path, c.pendingPath ? updates.File(c.last) : "") << c.last << "/" << c.ignored;
    EXPECT_EQ(ignoredPath, c.ignoredPath ? updates.File(c.last) : "") << c.last << "/" << c.ignored;
    // When the last downloaded file is missing from the updates folder, LastDownloadedCoreFile is
    // reset to empty.
    EXPECT_EQ(config.LastDownloadedCoreFile, c.lastAfter);
  }
}

TEST(PasswordScramble, IsItsOwnInverseOnEveryByte) {
  std::string all;
  // All 256 byte values, so every possible input byte is covered.
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  const std::string scrambled = ScramblePassword(all);
  // Each byte is xor-ed with 0x3C independently of its position. Applying the scramble twice
  // therefore gives back the input.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(static_cast<unsigned char>(scrambled[i]), i ^ 0x3C);
  EXPECT_EQ(ScramblePassword(scrambled), all);
}

}  // namespace
}  // namespace pc::settings
