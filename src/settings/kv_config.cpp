/*
 * Loads and saves the program settings through a platform Registry. Scalar settings are driven by
 * the SettingsLayout specs, each naming a section, a value name, a form and a field; two lists of
 * index files live in numbered subkeys, and the recent projects in numbered values. Load resets to
 * defaults, overlays what it finds and reports values of the wrong type to the registry. Save
 * attempts every section and list and returns the first failure. The index-file lists are guarded
 * by lists_mutex_ and handed out as copies, with downloaded entries shared as const pointers so
 * they can be matched by identity.
 */
#include "settings/kv_config.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "common/cp1252.h"
#include "common/text_routines.h"
#include "platform/folders.h"
#include "settings/password_scramble.h"
#include "settings/proxy_list.h"
#include "settings/settings_layout.h"

namespace pc::settings {
namespace {

using platform::KeyAccess;
using platform::RegistryKey;
using platform::RegistryResult;
using platform::RegistryRoot;

// Gives null when the key cannot be opened read-only; the OpenKey result is dropped, so callers
// only test the pointer.
std::unique_ptr<RegistryKey> OpenExisting(platform::Registry& registry, std::string_view path) {
  std::unique_ptr<RegistryKey> key;
  registry.OpenKey(RegistryRoot::CurrentUser, path, KeyAccess::ReadOnly, key);
  return key;
}

// The number n of a name "<prefix>n" written as the registry numbers
// entries: decimal, no sign, no leading zeros. The prefix is matched
// without regard to case, as registry names are.
bool EntryNumber(std::string_view name, std::string_view prefix, std::uint32_t& n) {
  // The name must be longer than the prefix, so "item" alone has no number; with an empty prefix,
  // as the list subkeys use, any name of digits qualifies.
  if (name.size() <= prefix.size() || !SameTextIgnoringCase(name.substr(0, prefix.size()), prefix)) return false;
  const std::string_view digits = name.substr(prefix.size());
  // "0" is accepted but "07" is refused, matching the spelling std::to_string gives in Save.
  if (digits.size() > 1 && digits.front() == '0') return false;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // from_chars accepts no sign and reports values beyond 32 bits as errors, so "item4294967296" is
  // no entry; the end check refuses trailing text such as "3a".
  return ec == std::errc() && end == digits.data() + digits.size();
}

// The entries numbered below `count`, in number order. Entries the count
// names but that are missing are skipped, so a damaged count cannot make
// the loading run through billions of absent names.
std::vector<std::string> NumberedNames(const std::vector<std::string>& names, std::string_view prefix,
                                       std::uint32_t count) {
  std::vector<std::pair<std::uint32_t, std::string>> numbered;
  for (const auto& name : names) {
    std::uint32_t n = 0;
    // With Count 3, item0 to item2 are kept and item3 is ignored; a Count of 0, which is also what
    // a missing Count gives, keeps nothing.
    if (EntryNumber(name, prefix, n) && n < count) numbered.emplace_back(n, name);
  }
  // Pairs sort by number first, so "item10" comes after "item9" rather than after "item1".
  std::sort(numbered.begin(), numbered.end());
  std::vector<std::string> out;
  for (auto& [n, name] : numbered) out.push_back(std::move(name));
  return out;
}

std::uint32_t ReadCount(const RegistryKey& key) {
  std::uint32_t count = 0;
  // A missing or unreadable Count leaves 0.
  key.ReadDWord("Count", count);
  return count;
}

bool HasBytesAbove127(std::string_view text) {
  // The cast is needed because char may be signed, which would make every byte above 127 negative.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

bool SomethingAt(const std::string& path) {
  struct stat st {};
  // Any kind of entry counts, a folder as well as a file.
  return ::stat(path.c_str(), &st) == 0;
}

// A recent project's path is the file system's bytes (UTF-8), while the
// settings hold Windows-1252 texts that the settings file writes as UTF-8.
// The path of an existing file that Windows-1252 can spell is stored in that
// spelling, so that the file shows it once as UTF-8 ("é", not "Ã©"), as a
// person would type it there. Anything else is stored as it is.
std::string StoredRecentPath(const std::string& path) {
  // A pure-ASCII path is spelled the same in both encodings, and a path naming nothing is kept as
  // given.
  if (!HasBytesAbove127(path) || !SomethingAt(path)) return path;
  std::string spelled = Utf8ToCp1252(path);
  // The round trip keeps a path containing a character Windows-1252 lacks in UTF-8. For example,
  // "café" as UTF-8 bytes "caf\xC3\xA9" is stored as "caf\xE9".
  return Cp1252ToUtf8(spelled) == path ? spelled : path;
}

// The inverse of StoredRecentPath: a stored text that names no file but
// whose UTF-8 form does is that file's path (also when typed by hand).
std::string RecentPathFromStored(const std::string& text) {
  // A text that already names something is used as it is; this covers UTF-8 paths that
  // StoredRecentPath left unchanged.
  if (!HasBytesAbove127(text) || SomethingAt(text)) return text;
  std::string path = Cp1252ToUtf8(text);
  return SomethingAt(path) ? path : text;
}

// Reads one setting; false when the value is there but of the wrong type
// (the default stays then).
bool ReadSetting(const RegistryKey& key, const SettingSpec& spec, TKVConfig& config) {
  // spec.field gives a variant of pointers into config; std::get throws when a spec's form and
  // field type disagree, so the layout must pair them.
  const SettingField field = spec.field(config);
  if (spec.form == SettingForm::Text || spec.form == SettingForm::Password) {
    std::string text;
    const RegistryResult read = key.ReadString(spec.valueName, text);
    // Any failure other than WrongType, such as a missing value, counts as fine and leaves the
    // default.
    if (read != RegistryResult::Ok) return read != RegistryResult::WrongType;
    *std::get<std::string*>(field) = spec.form == SettingForm::Password ? ScramblePassword(text) : text;
    return true;
  }
  std::uint32_t number = 0;
  const RegistryResult read = key.ReadDWord(spec.valueName, number);
  if (read != RegistryResult::Ok) return read != RegistryResult::WrongType;
  switch (spec.form) {
    case SettingForm::Flag:
      *std::get<bool*>(field) = number != 0;
      break;
    case SettingForm::Integer:
      *std::get<std::int32_t*>(field) = static_cast<std::int32_t>(number);
      break;
    case SettingForm::Byte:
      // An out-of-range number keeps the default but is not reported as unusable.
      if (number <= 0xFF) *std::get<std::uint8_t*>(field) = static_cast<std::uint8_t>(number);
      break;
    case SettingForm::ProxyKind:
      // Only the numbers 0 to 3 are taken as a proxy kind; others keep the default.
      if (number <= 3) *std::get<TProxyKind*>(field) = static_cast<TProxyKind>(number);
      break;
    // Listed so that the switch names every form; texts were handled above.
    case SettingForm::Text:
    case SettingForm::Password:
      break;
  }
  return true;
}

RegistryResult WriteSetting(RegistryKey& key, const SettingSpec& spec, TKVConfig& config) {
  const SettingField field = spec.field(config);
  switch (spec.form) {
    case SettingForm::Text:
      return key.WriteString(spec.valueName, *std::get<std::string*>(field));
    case SettingForm::Password:
      return key.WriteString(spec.valueName, ScramblePassword(*std::get<std::string*>(field)));
    case SettingForm::Flag:
      return key.WriteDWord(spec.valueName, *std::get<bool*>(field) ? 1u : 0u);
    case SettingForm::Integer:
      return key.WriteDWord(spec.valueName, static_cast<std::uint32_t>(*std::get<std::int32_t*>(field)));
    case SettingForm::Byte:
      return key.WriteDWord(spec.valueName, *std::get<std::uint8_t*>(field));
    case SettingForm::ProxyKind:
      return key.WriteDWord(spec.valueName, static_cast<std::uint32_t>(*std::get<TProxyKind*>(field)));
  }
  // Reached only for a form value outside the listed enumerators.
  return RegistryResult::Ok;
}

void EnsureTrailingSeparator(std::string& folder) {
  // An empty folder stays empty rather than becoming the root.
  if (!folder.empty() && folder.back() != platform::kPathSeparator) folder += platform::kPathSeparator;
}

// Remembers the first failure of a series of calls.
struct FirstFailure {
  RegistryResult result = RegistryResult::Ok;
  void operator()(RegistryResult r) {
    // Later results, including Ok, never replace the first failure.
    if (result == RegistryResult::Ok) result = r;
  }
};

}  // namespace

TKVConfig::TKVConfig(Context context)
    : homeFolder(platform::HomeFolder(platform::ProcessEnvironment())), context_(std::move(context)) {}

// Specs without hasDefault keep their value. Texts are cleared, flags take defaultNumber != 0, and
// other numbers are cast from defaultNumber. The two index lists are not touched here.
void TKVConfig::SetDefaults() {
  for (const SettingSpec& spec : SettingsLayout()) {
    if (!spec.hasDefault) continue;
    std::visit(
        [&](auto* field) {
          using T = std::remove_pointer_t<decltype(field)>;
          if constexpr (std::is_same_v<T, std::string>) {
            field->clear();
          } else if constexpr (std::is_same_v<T, bool>) {
            *field = spec.defaultNumber != 0;
          } else {
            *field = static_cast<T>(spec.defaultNumber);
          }
        },
        spec.field(*this));
  }
  RecentProjects.clear();
}

void TKVConfig::Load() {
  // Defaults come first, so a setting absent from the registry gets its default rather than an
  // earlier loaded value.
  SetDefaults();
  platform::Registry& registry = context_.registry;

  bool updateOpened = false;
  bool unusable = false;  // a value of the wrong type was found
  for (const SettingSection section :
       {SettingSection::MainWindow, SettingSection::App, SettingSection::Update, SettingSection::Proxy}) {
    // Proxy is read only when the Update key opened, which relies on Update coming before Proxy in
    // this list.
    if (section == SettingSection::Proxy && !updateOpened) continue;
    const auto key = OpenExisting(registry, SectionKey(section));
    if (!key) continue;
    if (section == SettingSection::Update) updateOpened = true;
    for (const SettingSpec& spec : SettingsLayout()) {
      // A value of the wrong type marks the load unusable, but reading goes on with the next spec.
      if (spec.section == section && !ReadSetting(*key, spec, *this)) unusable = true;
    }
  }
  // A relative index folder means one in the home folder, wherever the
  // program happens to be started.
  if (!centralPath.empty() && centralPath.front() != '/' && !homeFolder.empty())
    centralPath = platform::JoinPath(homeFolder, centralPath);
  // This runs after the join, so "Indices" with home "/home/u" becomes "/home/u/Indices/".
  EnsureTrailingSeparator(centralPath);
  EnsureTrailingSeparator(filePath);

  LoadList(kAvailOnlineIndicesKey, false);
  LoadList(kDownloadedIndexInfoKey, true);

  if (const auto key = OpenExisting(registry, kRecentProjectsKey)) {
    RecentProjects.clear();
    std::vector<std::string> names;
    key->ListValues(names);
    // Only the newest entries are read (the list runs oldest first): the
    // list never holds more, and a long list made by hand costs nothing.
    std::vector<std::string> numbered = NumberedNames(names, "item", ReadCount(*key));
    if (numbered.size() > kMaxRecentProjects)
      numbered.erase(numbered.begin(), numbered.end() - static_cast<std::ptrdiff_t>(kMaxRecentProjects));
    for (const auto& name : numbered) {
      std::string path;
      const RegistryResult read = key->ReadString(name, path);
      // A wrong-type item is skipped and noted; an item that cannot be read for other reasons is
      // skipped silently.
      if (read == RegistryResult::Ok) RecentProjects.push_back(RecentPathFromStored(path));
      else if (read == RegistryResult::WrongType) unusable = true;
    }
  }
  // The file keeps what could not be used, as a damaged file does.
  if (unusable) registry.NoteUnusableValues();
}

// Reads subkeys "0", "1" and so on below Count, each giving FileName, Memo and, for the downloaded
// list, UrlInfo. When the list key is missing, the list in memory stays as it was.
void TKVConfig::LoadList(std::string_view keyPath, bool downloaded) {
  const auto key = OpenExisting(context_.registry, keyPath);
  if (!key) return;
  std::vector<std::string> names;
  key->ListSubKeys(names);
  std::vector<KVAvailOnlineIndexRec> online;
  std::vector<DownloadedIndexInfoPtr> infos;
  for (const auto& name : NumberedNames(names, "", ReadCount(*key))) {
    // Each entry is opened by its full path from the user root, joined with a backslash.
    const auto entryKey = OpenExisting(context_.registry, std::string(keyPath) + "\\" + name);
    // An entry the count names but that cannot be opened is left out.
    if (!entryKey) continue;
    std::string fileName;
    std::string memo;
    entryKey->ReadString("FileName", fileName);
    entryKey->ReadString("Memo", memo);
    if (downloaded) {
      KVDownloadedIndexInfoRec entry{std::move(fileName), std::move(memo), {}};
      entryKey->ReadString("UrlInfo", entry.UrlInfo);
      infos.push_back(std::make_shared<const KVDownloadedIndexInfoRec>(std::move(entry)));
    } else {
      online.push_back({std::move(fileName), std::move(memo)});
    }
  }
  // The list is built without the lock and moved in under it, so readers see either the old list
  // or the whole new one.
  std::lock_guard lock(lists_mutex_);
  if (downloaded) {
    downloaded_ = std::move(infos);
  } else {
    avail_online_ = std::move(online);
  }
}

// Each section key is created when absent. A section that cannot be opened is recorded and the
// other sections are still written.
platform::RegistryResult TKVConfig::Save() {
  platform::Registry& registry = context_.registry;
  FirstFailure failure;
  for (const SettingSection section :
       {SettingSection::MainWindow, SettingSection::App, SettingSection::Update, SettingSection::Proxy}) {
    std::unique_ptr<RegistryKey> key;
    const RegistryResult opened = registry.OpenKey(RegistryRoot::CurrentUser, SectionKey(section), KeyAccess::Create, key);
    if (opened != RegistryResult::Ok) {
      failure(opened);
      continue;
    }
    for (const SettingSpec& spec : SettingsLayout()) {
      // Specs not marked saved are loaded but never written back.
      if (spec.section == section && spec.saved) failure(WriteSetting(*key, spec, *this));
    }
  }

  failure(SaveLists());

  // The recent list is written afresh, so no item of a longer earlier list
  // is left behind.
  const RegistryResult deleted = registry.DeleteKey(RegistryRoot::CurrentUser, kRecentProjectsKey);
  // NotFound only means there was no earlier list.
  if (deleted != RegistryResult::NotFound) failure(deleted);
  std::unique_ptr<RegistryKey> recent;
  const RegistryResult opened = registry.OpenKey(RegistryRoot::CurrentUser, kRecentProjectsKey, KeyAccess::Create, recent);
  if (opened == RegistryResult::Ok) {
    // At most kMaxRecentProjects entries are written, taken from the front of the list.
    const std::size_t count = std::min(kMaxRecentProjects, RecentProjects.size());
    failure(recent->WriteDWord("Count", static_cast<std::uint32_t>(count)));
    for (std::size_t n = 0; n < count; ++n) {
      // The names item0 to item(count-1) are those NumberedNames reads back under the Count just
      // written.
      failure(recent->WriteString("item" + std::to_string(n), StoredRecentPath(RecentProjects[n])));
    }
  } else {
    failure(opened);
  }

  // Flush comes last; its failure counts only if nothing failed before.
  failure(registry.Flush());
  return failure.result;
}

platform::RegistryResult TKVConfig::SaveLists() {
  std::vector<KVAvailOnlineIndexRec> online;
  std::vector<DownloadedIndexInfoPtr> infos;
  {
    // Copies are taken under the lock, so the registry calls below run without holding it.
    std::lock_guard lock(lists_mutex_);
    online = avail_online_;
    infos = downloaded_;
  }
  platform::Registry& registry = context_.registry;
  FirstFailure failure;
  // Writes Count and then one subkey per entry, named by its index. An entry subkey that fails to
  // open is skipped and later skipped by LoadList too. Subkeys from a longer earlier list stay,
  // but LoadList ignores them because their numbers are at or above Count.
  auto writeList = [&](std::string_view keyPath, std::size_t count, auto&& writeEntry) {
    std::unique_ptr<RegistryKey> key;
    const RegistryResult opened = registry.OpenKey(RegistryRoot::CurrentUser, keyPath, KeyAccess::Create, key);
    if (opened != RegistryResult::Ok) {
      failure(opened);
      return;
    }
    failure(key->WriteDWord("Count", static_cast<std::uint32_t>(count)));
    for (std::size_t n = 0; n < count; ++n) {
      std::unique_ptr<RegistryKey> entryKey;
      const RegistryResult r = registry.OpenKey(RegistryRoot::CurrentUser,
                                                std::string(keyPath) + "\\" + std::to_string(n), KeyAccess::Create,
                                                entryKey);
      if (r != RegistryResult::Ok) {
        failure(r);
        continue;
      }
      writeEntry(*entryKey, n);
    }
  };
  writeList(kAvailOnlineIndicesKey, online.size(), [&](RegistryKey& key, std::size_t n) {
    failure(key.WriteString("FileName", online[n].FileName));
    failure(key.WriteString("Memo", online[n].Memo));
  });
  writeList(kDownloadedIndexInfoKey, infos.size(), [&](RegistryKey& key, std::size_t n) {
    failure(key.WriteString("FileName", infos[n]->FileName));
    failure(key.WriteString("Memo", infos[n]->Memo));
    failure(key.WriteString("UrlInfo", infos[n]->UrlInfo));
  });
  return failure.result;
}

void TKVConfig::SetDefaultIndexFolder() {
  std::unique_ptr<RegistryKey> key;
  // Looks in the machine's shell folders, trying common documents first and then common
  // application data.
  if (context_.registry.OpenKey(RegistryRoot::LocalMachine, platform::kShellFoldersKey, KeyAccess::ReadOnly, key) ==
      RegistryResult::Ok) {
    for (const std::string_view valueName : {platform::kCommonDocumentsValue, platform::kCommonAppDataValue}) {
      std::string folder;
      // An empty folder would put the index files at the root of the disk.
      if (key->ReadString(valueName, folder) == RegistryResult::Ok && !folder.empty()) {
        centralPath = platform::JoinPath(folder, "PrijsCorrectum");
        EnsureTrailingSeparator(centralPath);
        return;
      }
    }
  }
  // Without a usable shell folder, the index folder is "Indices" in the program folder.
  centralPath = platform::JoinPath(context_.programFolder, "Indices");
  EnsureTrailingSeparator(centralPath);
}

// Relies on centralPath ending in a separator, as Load and SetDefaultIndexFolder leave it.
std::string TKVConfig::DefaultIndexFile() const { return centralPath + std::string(kDefaultIndexFileName); }

void TKVConfig::AddRecentProject(const std::string& path) {
  for (const auto& item : RecentProjects) {
    // A path already listed, compared ignoring case, leaves the list and its order unchanged.
    if (SameTextIgnoringCase(item, path)) return;
  }
  while (RecentProjects.size() >= kMaxRecentProjects) RecentProjects.erase(RecentProjects.begin());
  RecentProjects.push_back(path);
}

void TKVConfig::PutRecentProjectOnTop(const std::string& path) {
  // Every entry matching ignoring case is removed, so the path is then appended at the end, the
  // newest place.
  std::erase_if(RecentProjects, [&path](const std::string& item) { return SameTextIgnoringCase(item, path); });
  AddRecentProject(path);
}

// ---- the update lists ------------------------------------------------------

std::vector<KVAvailOnlineIndexRec> TKVConfig::AvailOnlineIndices() const {
  std::lock_guard lock(lists_mutex_);
  // Returns a copy made under the lock.
  return avail_online_;
}

std::vector<DownloadedIndexInfoPtr> TKVConfig::DownloadedIndexInfo() const {
  std::lock_guard lock(lists_mutex_);
  // Copies the pointers only; the entries themselves are shared.
  return downloaded_;
}

void TKVConfig::ClearAvailOnlineIndices() {
  std::lock_guard lock(lists_mutex_);
  avail_online_.clear();
}

void TKVConfig::ClearDownloadedIndexInfo() {
  std::vector<DownloadedIndexInfoPtr> old;
  {
    std::lock_guard lock(lists_mutex_);
    old.swap(downloaded_);
  }
  // `old` lets go of the entries outside the lock.
}

void TKVConfig::AddAvailOnlineIndex(KVAvailOnlineIndexRec entry) {
  std::lock_guard lock(lists_mutex_);
  avail_online_.push_back(std::move(entry));
}

DownloadedIndexInfoPtr TKVConfig::AddDownloadedIndexInfo(KVDownloadedIndexInfoRec entry) {
  // The entry is made before taking the lock; the returned pointer is the one stored, so
  // IsDownloadedIndexInfo can find it by address.
  auto shared = std::make_shared<const KVDownloadedIndexInfoRec>(std::move(entry));
  std::lock_guard lock(lists_mutex_);
  downloaded_.push_back(shared);
  return shared;
}

void TKVConfig::ReplaceAvailOnlineIndices(std::vector<KVAvailOnlineIndexRec> entries) {
  std::lock_guard lock(lists_mutex_);
  avail_online_.swap(entries);
}

void TKVConfig::ReplaceDownloadedIndexInfo(std::vector<KVDownloadedIndexInfoRec> entries) {
  std::vector<DownloadedIndexInfoPtr> fresh;
  fresh.reserve(entries.size());
  // The shared entries are made before taking the lock.
  for (auto& e : entries) fresh.push_back(std::make_shared<const KVDownloadedIndexInfoRec>(std::move(e)));
  std::lock_guard lock(lists_mutex_);
  downloaded_.swap(fresh);
}

DownloadedIndexInfoPtr TKVConfig::FindDownloadedIndexInfo(std::string_view fileName) const {
  std::lock_guard lock(lists_mutex_);
  for (const auto& entry : downloaded_) {
    // The first entry whose FileName matches ignoring case; null when none does.
    if (SameTextIgnoringCase(entry->FileName, fileName)) return entry;
  }
  return nullptr;
}

DownloadedIndexInfoPtr TKVConfig::IsDownloadedIndexInfo(const KVDownloadedIndexInfoRec* entry) const {
  if (entry == nullptr) return nullptr;
  std::lock_guard lock(lists_mutex_);
  for (const auto& e : downloaded_) {
    // Matches by address only, so an equal copy is not found; gives the shared pointer that owns
    // the entry.
    if (e.get() == entry) return e;
  }
  return nullptr;
}

void TKVConfig::SnapshotDownloadedIndexInfo(DownloadedIndexSnapshot& strings) const {
  std::lock_guard lock(lists_mutex_);
  // Appends to `strings` without clearing it first.
  for (const auto& e : downloaded_) strings.push_back({e->FileName, e});
}

// Pairs each snapshotted entry with the entry now holding the same file name, or null when it is
// gone. Every lookup is done before relink is first called, and relink runs without the lock held.
void TKVConfig::RelinkDownloadedIndexInfo(const DownloadedIndexSnapshot& strings,
                                          const RelinkOnlineInfoFn& relink) const {
  if (!relink) return;
  std::vector<std::pair<DownloadedIndexInfoPtr, DownloadedIndexInfoPtr>> pairs;
  pairs.reserve(strings.size());
  for (const auto& line : strings) pairs.emplace_back(line.entry, FindDownloadedIndexInfo(line.FileName));
  for (const auto& [oldEntry, newEntry] : pairs) relink(oldEntry, newEntry);
}

// ---- system proxy and set-up files ----------------------------------------

bool TKVConfig::QuerySystemProxy(bool& enabled, std::string& host, std::string& port) const {
  // The outputs are reset first, so a false return leaves them empty and disabled.
  enabled = false;
  host.clear();
  port.clear();
  platform::SystemProxyInfo info;
  if (!context_.systemProxy.Query(info)) return false;
  // Only a named proxy has a list to take.
  if (info.accessType != platform::ProxyAccessType::Proxy) return true;
  enabled = true;
  if (!info.proxyList.empty()) SplitProxyList(info.proxyList, host, port);
  return true;
}

bool TKVConfig::ImportSystemProxy() {
  bool enabled = false;
  std::string host;
  std::string port;
  // A setting that cannot be read leaves the connection settings as they are.
  if (!QuerySystemProxy(enabled, host, port)) return false;
  Proxy.Enabled = enabled;
  Proxy.Host = std::move(host);
  std::int32_t number = 0;
  // Only a whole number from 1 to 65535 replaces Proxy.Port: "8080" gives 8080, while "", "0" and
  // "80x" keep the old port.
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (ec == std::errc() && end == port.data() + port.size() && number >= 1 && number <= 65535) Proxy.Port = number;
  // When no proxy is enabled, the kind and logon setting stay as they were.
  if (Proxy.Enabled) {
    Proxy.ProxyKind = TProxyKind::HttpProxy;
    Proxy.LogonNeeded = false;
  }
  return true;
}

bool TKVConfig::PendingCoreFile(std::string& path) {
  path.clear();
  // Returns false when skipping is set, nothing was downloaded, or the download is the one already
  // installed.
  if (SkipCoreFile || LastDownloadedCoreFile.empty() || LastDownloadedCoreFile == LastCoreFileInstalled) return false;
  const std::string candidate = platform::JoinPath(context_.updatesFolder, LastDownloadedCoreFile);
  if (!platform::FileExists(candidate)) {
    // A recorded download whose file is gone is forgotten.
    LastDownloadedCoreFile.clear();
    return false;
  }
  path = candidate;
  // The path is filled whenever the file exists; the result is false only when this file is the
  // one chosen to be ignored.
  return ignoreDownloadedCoreFile.empty() || ignoreDownloadedCoreFile != LastDownloadedCoreFile;
}

void TKVConfig::IgnoredCoreFile(std::string& path) const {
  path.clear();
  // Gives a path only for an existing download that is the ignored one and not yet installed;
  // unlike PendingCoreFile it does not look at SkipCoreFile.
  if (LastDownloadedCoreFile.empty() || LastDownloadedCoreFile == LastCoreFileInstalled ||
      LastDownloadedCoreFile != ignoreDownloadedCoreFile) {
    return;
  }
  const std::string candidate = platform::JoinPath(context_.updatesFolder, LastDownloadedCoreFile);
  if (platform::FileExists(candidate)) path = candidate;
}

}  // namespace pc::settings
