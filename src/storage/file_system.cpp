/*
 * Implements FileSystem on the local disk with POSIX calls. Existence checks go through stat,
 * directory creation through std::filesystem, reads through a descriptor wrapper, and replacement
 * writes through AtomicFileWriter. DiskFileSystem hands out one shared instance.
 */
#include "storage/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <filesystem>

#include "platform/file_read.h"
#include "storage/atomic_file.h"

namespace pc::storage {
namespace {

class DiskReadableFile final : public ReadableFile {
 public:
  explicit DiskReadableFile(int fd) : fd_(fd) {}
  // Owns the descriptor and closes it when the reader is destroyed.
  ~DiskReadableFile() override { ::close(fd_); }
  long Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      // A read cut short by a signal is retried; other errors give -1 and end of file gives 0.
      if (n < 0 && errno == EINTR) continue;
      return n < 0 ? -1 : static_cast<long>(n);
    }
  }

 private:
  int fd_;
};

class Disk final : public FileSystem {
 public:
  bool DirectoryExists(const std::string& path) override {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  bool FileExists(const std::string& path) override {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
  }
  bool CreateDirectories(const std::string& path) override {
    std::error_code ec;
    // The error code is ignored: success is judged by the folder existing afterwards, so an
    // existing folder also gives true.
    std::filesystem::create_directories(path, ec);
    return DirectoryExists(path);
  }
  std::unique_ptr<ReadableFile> OpenForRead(const std::string& path) override {
    // Never waits on a FIFO or a device: those are refused unopened.
    platform::FileReadResult result;
    const int fd = platform::OpenRegularFileForRead(path, result);
    if (fd < 0) return nullptr;
    return std::make_unique<DiskReadableFile>(fd);
  }
  std::unique_ptr<WritableFile> CreateReplacement(const std::string& path) override {
    return AtomicFileWriter::Create(path);
  }
};

}  // namespace

FileSystem& DiskFileSystem() {
  // Function-local static, created once on first use; its initialisation is thread-safe.
  static Disk disk;
  return disk;
}

}  // namespace pc::storage
