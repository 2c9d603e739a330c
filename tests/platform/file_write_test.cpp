/*
 * Tests that WriteFileReplacing replaces a file whole or not at all, each test working in its own
 * temporary folder. A success keeps every byte, sets the given permission bits and leaves no
 * temporary file, while a failure is reported as CreateFailed or ReplaceFailed and leaves what was
 * in the way untouched. ExclusiveFile::CreateLocked empties the file, writes through at once and
 * refuses a second opener until the first is closed. A write that runs past the file-size limit is
 * reported as failed.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/file_write.h"
#include "platform/folders.h"
#include "temp_dir.h"

namespace pc::platform {
namespace {

using pc::testing::ReadFile;
using pc::testing::TempDir;
using pc::testing::WriteFile;

// Counts the folder's direct entries without descending, so a leftover temporary file raises the
// count.
std::size_t EntriesIn(const std::string& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(WriteFileReplacing, ReplacesTheFileWithTheGivenPermissions) {
  TempDir dir;
  const std::string path = dir.File("f.txt");
  WriteFile(path, "old");
  // The explicit length of 9 keeps the bytes after the embedded NUL; built without it, the string
  // would end at "new".
  ASSERT_EQ(WriteFileReplacing(path, std::string("new\0bytes", 9), 0600), FileWriteResult::Ok);
  EXPECT_EQ(ReadFile(path), std::string("new\0bytes", 9));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The 0777 mask leaves only the permission bits for comparing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(EntriesIn(dir.path()), 1u) << "no temporary file left";
}

TEST(WriteFileReplacing, AFailureLeavesTheOldFileAndNoTemporaryFile) {
  TempDir dir;
  // The parent folder does not exist, so the file cannot even be created.
  EXPECT_EQ(WriteFileReplacing(dir.File("missing/f.txt"), "x", 0644), FileWriteResult::CreateFailed);
  // a folder in the way cannot be replaced by a file
  CreateFolderWithParents(dir.File("taken"));
  WriteFile(dir.File("taken/inner"), "keep");
  EXPECT_EQ(WriteFileReplacing(dir.File("taken"), "x", 0644), FileWriteResult::ReplaceFailed);
  EXPECT_EQ(ReadFile(dir.File("taken/inner")), "keep");
  // Only "taken" remains in the folder, so no temporary file was left behind.
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(ExclusiveFile, EmptiesTheFileAndKeepsOtherOpenersOut) {
  TempDir dir;
  const std::string path = dir.File("log.txt");
  WriteFile(path, "previous run");
  auto first = ExclusiveFile::CreateLocked(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ReadFile(path), "");
  ASSERT_TRUE(first->Write("line\r\n"));
  EXPECT_EQ(ReadFile(path), "line\r\n") << "written through at once";

  // The first holder's lock makes the second open fail, and the file's contents stay.
  EXPECT_EQ(ExclusiveFile::CreateLocked(path), nullptr);
  EXPECT_EQ(ReadFile(path), "line\r\n") << "a refused opener does not empty the file";
  first.reset();
  EXPECT_NE(ExclusiveFile::CreateLocked(path), nullptr) << "closing releases the lock";
}

TEST(ExclusiveFile, CannotBeMadeWhereNoFileCanBe) {
  TempDir dir;
  CreateFolderWithParents(dir.File("folder"));
  WriteFile(dir.File("plain"), "x");
  // An empty path is among the cases as well.
  for (const std::string& path : {dir.File("folder"), dir.File("missing/log.txt"), dir.File("plain/log.txt"),
                                 std::string()}) {
    EXPECT_EQ(ExclusiveFile::CreateLocked(path), nullptr) << path;
  }
}

TEST(ExclusiveFile, AFailingWriteIsReported) {
  TempDir dir;
  auto file = ExclusiveFile::CreateLocked(dir.File("full.txt"));
  ASSERT_NE(file, nullptr);
  // No room past four bytes: the process's file-size limit stands in for a
  // full disk (a device is no log file, see special_files_test.cpp).
  rlimit saved {};
  // The old limit is saved, then restored right after the write and before any expectation, so a
  // lowered limit cannot reach other tests.
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = file->Write("no room");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);
}

}  // namespace
}  // namespace pc::platform
