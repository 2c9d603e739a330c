/*
 * Manages a one-line lock file beside a project. WriteProjectLock records this user, host, process
 * and minute, and ReadProjectLock splits the first line at commas. LockHolds decides whether such
 * a lock still counts, and RemoveOwnProjectLock deletes the file only when this host and process
 * wrote it.
 */
#include "project/project_lock.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/file_write.h"

namespace pc::project {
namespace {

std::string ThisHost() {
  char name[256] = {};
  // One byte less than the buffer is passed so the zeroed last byte keeps the name terminated; on
  // failure the host is empty.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string ThisUser() {
  // USER is tried first, then the password database, then a fixed fallback name.
  if (const char* user = std::getenv("USER"); user && *user) return user;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
  return "onbekend";
}

// Commas and line breaks would split or end the lock line, so they become blanks.
std::string Clean(std::string text) {
  for (char& c : text)
    if (c == ',' || c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

std::string ProjectLockPath(const std::string& projectPath) {
  const std::filesystem::path path(projectPath);
  return (path.parent_path() / (".~lock." + path.filename().string() + "#")).string();
}

std::optional<TProjectLockInfo> ReadProjectLock(const std::string& projectPath) {
  std::ifstream in(ProjectLockPath(projectPath), std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  // Starts with one empty field, so a line with n commas gives n + 1 fields; fields beyond the
  // fourth are ignored.
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ',')
      fields.emplace_back();
    else if (c != '\r')
      fields.back() += c;
  }
  if (fields.size() < 4) return std::nullopt;
  TProjectLockInfo lock;
  lock.User = fields[0];
  lock.Host = fields[1];
  char* end = nullptr;
  lock.Pid = std::strtol(fields[2].c_str(), &end, 10);
  // A field with no leading digits gives pid 0, which LockHolds treats as not holding.
  if (end == fields[2].c_str()) lock.Pid = 0;
  lock.Time = fields[3];
  return lock;
}

bool LockHolds(const TProjectLockInfo& lock) {
  if (lock.Host != ThisHost()) return true;
  if (lock.Pid <= 0 || lock.Pid == static_cast<long>(::getpid())) return false;
  // Signal 0 only probes. EPERM means the process exists but belongs to another user, so the lock
  // still holds.
  return ::kill(static_cast<pid_t>(lock.Pid), 0) == 0 || errno == EPERM;
}

std::string ProjectLockedText(const TProjectLockInfo& lock) {
  std::string text = kProjectLockedText;
  for (const std::string* value : {&lock.User, &lock.Host, &lock.Time})
    text.replace(text.find("%s"), 2, *value);
  return text;
}

std::optional<TProjectLockInfo> HoldingLock(const std::string& projectPath) {
  auto lock = ReadProjectLock(projectPath);
  if (lock && LockHolds(*lock)) return lock;
  return std::nullopt;
}

bool WriteProjectLock(const std::string& projectPath) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char time[32] = {};
  // Writes the day, month, four-digit year, hours and minutes, the form the Time field of a read
  // lock carries.
  std::strftime(time, sizeof time, "%d-%m-%Y %H:%M", &local);
  const std::string line = Clean(ThisUser()) + "," + Clean(ThisHost()) + "," +
                           std::to_string(::getpid()) + "," + time + "\n";
  return platform::WriteFileReplacing(ProjectLockPath(projectPath), line, 0644) ==
         platform::FileWriteResult::Ok;
}

void RemoveOwnProjectLock(const std::string& projectPath) {
  auto lock = ReadProjectLock(projectPath);
  if (!lock || lock->Host != ThisHost() || lock->Pid != static_cast<long>(::getpid())) return;
  std::error_code ec;
  // Errors are ignored, so an already missing file is no failure here.
  std::filesystem::remove(ProjectLockPath(projectPath), ec);
}

}  // namespace pc::project
