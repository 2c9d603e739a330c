// What a file on disk looked like when this program last read or wrote it,
// so that a later write can tell whether another program changed it in
// between. A stamp holds the size and modification time and a checksum of
// the contents; the checksum decides only when size and time match and the
// file system keeps times in whole seconds (a change within the same second
// would otherwise go unseen).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace pc::storage {

struct TFileStamp {
  bool Exists = false;
  std::uint64_t Size = 0;
  std::int64_t ModifiedSeconds = 0;
  std::int64_t ModifiedNanoseconds = 0;
  std::uint32_t Checksum = 0;
  friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

// The stamp of `path` as it is now; Exists false when it cannot be read.
TFileStamp StampOfFile(const std::string& path);

// Whether the file at `path` is no longer the one `known` describes. A file
// that has gone since is not counted as changed (writing it again loses
// nothing); a file that appeared where none was is.
bool FileChangedSince(const TFileStamp& known, const std::string& path);

// The stamps of the files one program instance has read or written, by
// path. Safe to use from several threads.
class TFileStamps {
 public:
  // Takes the stamp of `path` as it is now.
  void Remember(const std::string& path);
  void Forget(const std::string& path);
  // Whether a stamp of `path` is held.
  bool Knows(const std::string& path) const;
  // Whether `path` changed since it was remembered; false for a path never
  // remembered.
  bool Changed(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, TFileStamp> stamps_;
};

}  // namespace pc::storage
