// The lock file beside an open project, `.~lock.<file name>#`, as office
// programs place it on shared folders: one line "user,host,pid,time". It
// tells another program instance (on this machine or another) that the
// project is open.
#pragma once

#include <optional>
#include <string>

namespace pc::project {

inline constexpr const char* kProjectLockedText = "Dit project is geopend door %s op %s sinds %s.";

struct TProjectLockInfo {
  std::string User;
  std::string Host;
  long Pid = 0;
  std::string Time;  // "dd-mm-jjjj uu:mm"
};

// The lock file of `projectPath`.
std::string ProjectLockPath(const std::string& projectPath);
// The lock of `projectPath`, when there is a readable one.
std::optional<TProjectLockInfo> ReadProjectLock(const std::string& projectPath);
// Whether `lock` still holds: a lock of another machine always does; one of
// this machine only while its process runs and is not this process.
bool LockHolds(const TProjectLockInfo& lock);
// The sentence naming who holds the lock.
std::string ProjectLockedText(const TProjectLockInfo& lock);
// The lock of `projectPath` that holds, when one does.
std::optional<TProjectLockInfo> HoldingLock(const std::string& projectPath);
// This process's lock for `projectPath`; false when it cannot be written.
bool WriteProjectLock(const std::string& projectPath);
// Removes the lock of `projectPath` when it is this process's own.
void RemoveOwnProjectLock(const std::string& projectPath);

}  // namespace pc::project
