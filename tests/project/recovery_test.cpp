// Recovery files: written in the background from a copy, removed on
// request, offered only when their process is gone, and a failing write
// that leaves the document alone.
#include "project/recovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
