// Recovery files: written in the background from a copy, removed on
// request, offered only when their process is gone, and a failing write
// that leaves the document alone.
#include "project/recovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "project_test_support.h"

namespace pc::project {
namespace {

TRecoveryNote NoteOf(const TProjectData& d, long pid) {
  TRecoveryNote note;
  note.OriginalPath = d.ProjectPath;
  note.IndexPath = d.IndexPath;
  note.ProjectName = d.ProjectName;
  note.Time = "12-12-2026 10:00:00";
  note.Pid = pid;
  return note;
}

// A process id that certainly ran and is gone.
long GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

TEST(RecoveryNoteTest, TextRoundTripAndRefusals) {
  TRecoveryNote note;
  note.OriginalPath = "/werk/Brug\nmet regel.kvp";
  note.IndexPath = "/werk/Brug.kvi";
  note.ProjectName = "Br\xFCg";
  note.Time = "01-02-2008 13:14:15";
  note.Pid = 4242;
  note.Host = "werkplek";
  TRecoveryNote back;
  ASSERT_TRUE(NoteFromText(NoteToText(note), back));
  EXPECT_EQ(back.OriginalPath, "/werk/Brug met regel.kvp");
  EXPECT_EQ(back.ProjectName, note.ProjectName);
  EXPECT_EQ(back.Time, note.Time);
  EXPECT_EQ(back.Pid, 4242);
  EXPECT_EQ(back.Host, "werkplek");
  for (const char* bad : {"", "zomaar tekst", "\x01\x02\x03"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(NoteFromText(bad, back));
  }
  ASSERT_TRUE(NoteFromText("Proces=abc\nNaam=X\n", back));
  EXPECT_EQ(back.Pid, 0);
}

class RecoveryTest : public testing::ProjectFixture {};

TEST_F(RecoveryTest, WrittenCopyReadsBackAndOnlyAbandonedFilesAreOffered) {
  const std::string folder = temp_.Folder() + "state/PrijsCorrectum/Herstel/";
  auto d = NewDocument();
  d->ProjectName = "Brug";
  d->ProjectPath = temp_.Path("Brug.kvp");
  {
    TRecoveryWriter writer(folder, 1);
    writer.Submit(writer.TakeCopy(*d), NoteOf(*d, GonePid()));
    d->ProjectName = "Later gewijzigd";  // the copy is independent
    writer.Flush();
    EXPECT_FALSE(writer.TakeFailure());
    TProjectData back(&services_);
    ASSERT_TRUE(back.OpenProjectFile(writer.ProjectFile()));
    EXPECT_EQ(back.ProjectName, "Brug");

    const auto found = FindAbandonedRecoveries(folder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Note.OriginalPath, temp_.Path("Brug.kvp"));
    EXPECT_EQ(found[0].ProjectFile, writer.ProjectFile());

    // A running process keeps its file to itself.
    writer.Submit(writer.TakeCopy(*d), NoteOf(*d, static_cast<long>(getpid())));
    writer.Flush();
    EXPECT_TRUE(FindAbandonedRecoveries(folder).empty());
    writer.Remove();
    EXPECT_FALSE(std::filesystem::exists(writer.ProjectFile()));
    EXPECT_FALSE(std::filesystem::exists(writer.NoteFile()));
  }
  EXPECT_TRUE(FindAbandonedRecoveries(temp_.Folder() + "nergens/").empty());
}

// The disk, except that writing a project file waits at its start until
// the test opens the gate (or, so that a fault cannot hang the test, until
// a minute has passed, which the test then reports).
class GatedFileSystem final : public storage::FileSystem {
 public:
  bool DirectoryExists(const std::string& p) override { return disk().DirectoryExists(p); }
  bool FileExists(const std::string& p) override { return disk().FileExists(p); }
  bool CreateDirectories(const std::string& p) override { return disk().CreateDirectories(p); }
  std::unique_ptr<storage::ReadableFile> OpenForRead(const std::string& p) override {
    return disk().OpenForRead(p);
  }
  std::unique_ptr<storage::WritableFile> CreateReplacement(const std::string& p) override {
    std::unique_lock lock(mutex_);
    entered_ = true;
    changed_.notify_all();
    if (!changed_.wait_for(lock, std::chrono::minutes(1), [this] { return open_; })) timedOut_ = true;
    return disk().CreateReplacement(p);
  }
  void WaitUntilWriting() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return entered_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool TimedOut() {
    std::lock_guard lock(mutex_);
    return timedOut_;
  }

 private:
  static storage::FileSystem& disk() { return storage::DiskFileSystem(); }
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false, open_ = false, timedOut_ = false;
};

// Remove does not wait for a write in progress (the worker runs at the
// lowest priority): the files go when the write ends. A copy handed over
// after the removal is written.
TEST_F(RecoveryTest, RemovingDuringAWriteDoesNotWaitAndTheFilesGoWhenItEnds) {
  const std::string folder = temp_.Folder() + "Herstel/";
  auto d = NewDocument();
  d->ProjectName = "Brug";
  GatedFileSystem gate;
  TRecoveryWriter writer(folder, 1, &gate);
  writer.Submit(writer.TakeCopy(*d), NoteOf(*d, 1));
  gate.WaitUntilWriting();
  writer.Remove();
  EXPECT_FALSE(gate.TimedOut()) << "Remove waited for the write";
  gate.Open();
  writer.Flush();
  EXPECT_FALSE(std::filesystem::exists(writer.ProjectFile()));
  EXPECT_FALSE(std::filesystem::exists(writer.NoteFile()));

  writer.Submit(writer.TakeCopy(*d), NoteOf(*d, 1));
  writer.Flush();
  EXPECT_TRUE(std::filesystem::exists(writer.ProjectFile()));
  EXPECT_TRUE(std::filesystem::exists(writer.NoteFile()));
  EXPECT_FALSE(writer.TakeFailure());
}

TEST_F(RecoveryTest, AFailingWriteIsReportedOnceAndLeavesTheDocumentAlone) {
  // A file where the folder should be: no folder can be made there, also
  // not by root (whom a read-only folder would not stop).
  const std::string parent = temp_.Folder() + "geen-map";
  std::ofstream(parent) << "x";
  auto d = NewDocument();
  d->ProjectName = "Brug";
  d->Modified = true;
  {
    TRecoveryWriter writer(parent + "/Herstel/", 1);
    writer.Submit(writer.TakeCopy(*d), NoteOf(*d, 1));
    writer.Flush();
    EXPECT_TRUE(writer.TakeFailure());
    EXPECT_FALSE(writer.TakeFailure()) << "told once";
  }
  EXPECT_EQ(d->ProjectName, "Brug");
  EXPECT_TRUE(d->Modified);
}

}  // namespace
}  // namespace pc::project
