// Special files (a FIFO, a folder, a device) as every kind of input and
// output of the platform layer: refused at once, never waited on, never
// replaced. A FIFO without a writer would hang a blocking open, so each
// test runs under an alarm that ends the run instead.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/file_read.h"
#include "platform/file_registry.h"
#include "platform/file_write.h"
#include "platform/folders.h"
#include "temp_dir.h"

namespace pc::platform {
namespace {

using pc::testing::TempDir;

class SpecialFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alarm(60);
    fifo_ = dir_.File("wacht");
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0644), 0);
    folder_ = dir_.File("map");
    CreateFolderWithParents(folder_);
  }
  void TearDown() override {
    alarm(0);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo_)) << "the FIFO was replaced";
    EXPECT_TRUE(std::filesystem::is_directory(folder_)) << "the folder was replaced";
  }
  TempDir dir_;
  std::string fifo_;
  std::string folder_;
};

TEST_F(SpecialFilesTest, ReadingRefusesAllButRegularFiles) {
  for (const std::string& path : {fifo_, folder_, std::string("/dev/null"), std::string("/dev/zero")}) {
    std::string out = "x";
    EXPECT_EQ(ReadFileLimited(path, 1000, out), FileReadResult::OpenFailed) << path;
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(IsSpecialFile(path)) << path;
  }
  std::string out;
  EXPECT_EQ(ReadFileLimited(dir_.File("weg"), 1000, out), FileReadResult::Missing);
  EXPECT_FALSE(IsSpecialFile(dir_.File("weg")));
  // A symbolic link to a regular file is read through.
  pc::testing::WriteFile(dir_.File("echt"), "inhoud");
  ASSERT_EQ(symlink(dir_.File("echt").c_str(), dir_.File("link").c_str()), 0);
  EXPECT_EQ(ReadFileLimited(dir_.File("link"), 1000, out), FileReadResult::Ok);
  EXPECT_EQ(out, "inhoud");
  EXPECT_FALSE(IsSpecialFile(dir_.File("link")));
}

TEST_F(SpecialFilesTest, WritingNeverReplacesNorWaits) {
  for (const std::string& path : {fifo_, folder_}) {
    EXPECT_EQ(WriteFileReplacing(path, "bytes", 0644), FileWriteResult::ReplaceFailed) << path;
    EXPECT_EQ(ExclusiveFile::CreateLocked(path), nullptr) << path;
  }
  // A log that names a device (through a link) is refused, not written into.
  const std::string link = dir_.File("full.txt");
  ASSERT_EQ(::symlink("/dev/full", link.c_str()), 0);
  EXPECT_EQ(ExclusiveFile::CreateLocked(link), nullptr);
  EXPECT_EQ(WriteFileReplacing(link, "bytes", 0644), FileWriteResult::ReplaceFailed);
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST_F(SpecialFilesTest, ASettingsFileThatIsAFifoIsUnreadableAndKept) {
  FileRegistry registry(fifo_, {});
  EXPECT_EQ(registry.LoadState(), SettingsFileState::Unreadable);
  EXPECT_NE(registry.Flush(), RegistryResult::Ok);
}

}  // namespace
}  // namespace pc::platform
