/*
 * Builds and compares file stamps. StatOf takes size and modification time of regular files only,
 * ReadChecksum runs KlCrc32 over the whole contents, and StampOfFile joins the two.
 * FileChangedSince checks the cheap metadata first and reads the file only when its time has no
 * sub-second part. TFileStamps keeps stamps per path under one mutex but does all disk work
 * outside it.
 */
#include "storage/file_stamp.h"

#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "storage/kl_crc.h"

namespace pc::storage {
namespace {

bool ReadChecksum(const std::string& path, std::uint32_t& checksum) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Reads in 64 KiB chunks and chains each into the running CRC, so large files need no whole-file
  // buffer.
  std::vector<char> buffer(1 << 16);
  std::uint32_t crc = 0;
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::streamsize got = in.gcount();
    if (got > 0) crc = KlCrc32(crc, buffer.data(), static_cast<std::size_t>(got));
  }
  // End of file also ends the loop through failbit; only badbit marks a real read error.
  if (in.bad()) return false;
  checksum = crc;
  return true;
}

bool StatOf(const std::string& path, TFileStamp& stamp) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  stamp.Exists = true;
  stamp.Size = static_cast<std::uint64_t>(info.st_size);
  stamp.ModifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
  stamp.ModifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  return true;
}

}  // namespace

TFileStamp StampOfFile(const std::string& path) {
  TFileStamp stamp;
  // Either failure yields an all-default stamp with Exists false, never a half-filled one.
  if (!StatOf(path, stamp)) return {};
  if (!ReadChecksum(path, stamp.Checksum)) return {};
  return stamp;
}

bool FileChangedSince(const TFileStamp& known, const std::string& path) {
  TFileStamp now;
  if (!StatOf(path, now)) return false;
  if (!known.Exists) return true;
  if (now.Size != known.Size || now.ModifiedSeconds != known.ModifiedSeconds ||
      now.ModifiedNanoseconds != known.ModifiedNanoseconds)
    return true;
  // Times kept in whole seconds (network and FAT shares) cannot tell two
  // writes within one second apart: the contents decide.
  if (now.ModifiedNanoseconds != 0) return false;
  std::uint32_t checksum = 0;
  // A file that can no longer be read is treated as changed.
  if (!ReadChecksum(path, checksum)) return true;
  return checksum != known.Checksum;
}

void TFileStamps::Remember(const std::string& path) {
  // The stamp is taken before locking, so reading the file never holds the mutex.
  TFileStamp stamp = StampOfFile(path);
  std::lock_guard lock(mutex_);
  stamps_[path] = stamp;
}

void TFileStamps::Forget(const std::string& path) {
  std::lock_guard lock(mutex_);
  stamps_.erase(path);
}

bool TFileStamps::Knows(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return stamps_.count(path) != 0;
}

bool TFileStamps::Changed(const std::string& path) const {
  TFileStamp known;
  {
    std::lock_guard lock(mutex_);
    auto it = stamps_.find(path);
    if (it == stamps_.end()) return false;
    // Copied so the lock is released before FileChangedSince touches the disk.
    known = it->second;
  }
  return FileChangedSince(known, path);
}

}  // namespace pc::storage
