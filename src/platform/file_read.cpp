/*
 * Opens and reads files with POSIX calls, refusing anything but a regular file and bounding how
 * much is read. The open is non-blocking, so a FIFO cannot stall it. The type is checked on the
 * same descriptor, and blocking mode is restored afterwards. ReadFileLimited reads in chunks until
 * end of file, an error, or one byte past the limit.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pc::platform {

int OpenRegularFileForRead(const std::string& path, FileReadResult& result) {
  result = FileReadResult::OpenFailed;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) result = FileReadResult::Missing;
    return -1;
  }
  struct stat st {};
  const int flags = ::fcntl(fd, F_GETFL);
  // The type is taken from the opened descriptor, so the file checked is the one read. `result`
  // stays OpenFailed here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  result = FileReadResult::Ok;
  return fd;
}

bool IsSpecialFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

FileReadResult ReadFileLimited(const std::string& path, std::size_t limit, std::string& out) {
  out.clear();
  FileReadResult result = FileReadResult::Ok;
  const int fd = OpenRegularFileForRead(path, result);
  if (fd < 0) return result;
  char buffer[65536];
  for (;;) {
    // One byte beyond `limit` is asked for to detect TooLarge. Example: limit 10 reads up to 11
    // bytes, and 11 arriving means TooLarge.
    const std::size_t want = std::min(sizeof buffer, limit + 1 - out.size());
    const ssize_t n = ::read(fd, buffer, want);
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = FileReadResult::ReadFailed;
      break;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
    if (out.size() > limit) {
      result = FileReadResult::TooLarge;
      break;
    }
  }
  ::close(fd);
  if (result != FileReadResult::Ok) {
    // A partial read is never handed out.
    out.clear();
    out.shrink_to_fit();
  }
  return result;
}

}  // namespace pc::platform
