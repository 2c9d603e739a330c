// The data of the start panels' tiles: a recent project's summary with the
// texts shown when it cannot be read, and a new tile's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "common/date_text.h"
#include "project/start_tiles.h"
#include "project_test_support.h"

namespace pc::project {
namespace {

using testing::Day;
using testing::ProjectFixture;
using testing::WriteBytes;

// A 16 x 16 bitmap of 24 bits per pixel.
TPicture SmallBitmap() {
  // The 54 header bytes are the standard 14-byte BMP file header followed by the 40-byte info
  // header. The 16 x 16 x 3 = 768 pixel bytes come after them, so the whole buffer is 822 bytes. A
  // 48-byte row is already a multiple of four, so the rows need no padding.
  std::string bmp(54 + 16 * 16 * 3, '\x80');
  // Writes v in little-endian order, lowest byte first, into the four bytes from `at`. BMP header
  // fields are stored that way.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // Clears only the header. The pixel area keeps its 0x80 fill.
  std::fill(bmp.begin(), bmp.begin() + 54, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  // The total file size (822), and at offset 10 the offset where the pixel data starts (54).
  put32(2, static_cast<std::uint32_t>(bmp.size()));
  put32(10, 54);
  // The info header: its own size of 40, then width and height of 16 each. At 26 there is one
  // plane and at 28 24 bits per pixel; each value fits in the low byte of its field, and the
  // cleared header supplies the zero high bytes.
  put32(14, 40);
  put32(18, 16);
  put32(22, 16);
  bmp[26] = 1;
  bmp[28] = 24;
  // The pixel data size, 768. The compression field at 30 stays zero from the cleared header.
  put32(34, 16 * 16 * 3);
  TPicture picture;
  // EXPECT is used rather than ASSERT because a fatal gtest assertion cannot be used in a function
  // that returns a value. A failure still marks the test failed, and the picture is returned as it
  // is.
  EXPECT_TRUE(PictureFromFileBytes(PictureKind::Bitmap, bmp, picture));
  return picture;
}

class StartTilesTest : public ProjectFixture {
 protected:
  // Saves a fresh document with fixed properties, all three project dates on one day and
  // optionally the bitmap as its logo, in the fixture's temporary folder. A failed save is
  // reported, but the path is returned anyway.
  std::string SaveProject(const std::string& name, bool withLogo) {
    auto d = NewDocument();
    d->ProjectName = "Brug A12";
    d->Client = "Gemeente Ede";
    d->Contractor = "Bouw B.V.";
    d->PriceReferenceDate = d->TenderDate = d->StartOfWorks = Day(2008, 1, 1);
    if (withLogo) {
      d->Logo = std::make_shared<const TPicture>(SmallBitmap());
      d->HasLogo = true;
    }
    const std::string path = temp_.Path(name);
    EXPECT_TRUE(d->SaveProjectFile(path));
    return path;
  }
};

TEST_F(StartTilesTest, AReadableProjectShowsItsPropertiesAndFileDates) {
  const std::string path = SaveProject("brug.kvp", false);
  const TProjectSummary s = ReadProjectSummary(path, &services_);
  EXPECT_TRUE(s.FileFound);
  EXPECT_TRUE(s.Readable);
  EXPECT_EQ(s.Name, "Brug A12");
  EXPECT_EQ(s.Client, "Gemeente Ede");
  EXPECT_EQ(s.Contractor, "Bouw B.V.");
  // The file was written moments ago, so both its changed and its created date are expected to
  // read as today.
  EXPECT_EQ(s.Changed, LongDateText(TodayLocal()));
  EXPECT_EQ(s.Created, LongDateText(TodayLocal()));
  EXPECT_EQ(s.Logo, nullptr);  // the tile shows the default logo
  EXPECT_EQ(s.Problem, "");
  // Reading a readable project must not put any message in front of the user.
  EXPECT_TRUE(messages_.Calls().empty());
}

TEST_F(StartTilesTest, UnreadableOrMissingFilesShowTheUnknownTexts) {
  const std::string damaged = temp_.Path("kapot.kvp");
  WriteBytes(damaged, "dit is geen projectbestand");
  const std::string folder = temp_.Path("map.kvp");
  std::filesystem::create_directories(folder);
  // Only the damaged file counts as found. A missing path, a folder with a project extension and
  // an empty path are all reported as not found.
  const struct {
    const char* what;
    std::string path;
    bool found;
  } cases[] = {
      {"damaged", damaged, true},
      {"missing", temp_.Path("weg.kvp"), false},
      {"a folder", folder, false},
      {"empty path", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TProjectSummary s = ReadProjectSummary(c.path, &services_);
    EXPECT_EQ(s.FileFound, c.found);
    EXPECT_FALSE(s.Readable);
    EXPECT_EQ(s.Name, "Onbekend");
    EXPECT_EQ(s.Client, "Onbekende opdrachtgever");
    EXPECT_EQ(s.Contractor, "Onbekende opdrachtnemenr");
    // A file that is found but unreadable still has its file date. Its problem text names the
    // file, so the tile can tell which file failed.
    if (c.found) {
      EXPECT_EQ(s.Changed, LongDateText(TodayLocal()));
      EXPECT_NE(s.Problem.find("kapot.kvp"), std::string::npos) << s.Problem;
    } else {
      EXPECT_EQ(s.Changed, "Onbekend");
      EXPECT_EQ(s.Created, "Onbekend");
    }
  }
  // Reading a tile never puts a message in front of the user.
  EXPECT_TRUE(messages_.Calls().empty());
}

TEST_F(StartTilesTest, AFifoInTheRecentListNeitherHangsNorShows) {
  alarm(60);  // a read that waited on the FIFO ends the test run instead of hanging it
  const std::string fifo = temp_.Path("wacht.kvp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // Reading it as a project is refused at once (a FIFO has no writer here,
  // so an open that waited would hang this test).
  TProjectData document(&services_);
  EXPECT_FALSE(document.OpenProjectFile(fifo));
  // The recent list leaves the FIFO out, as it does with missing files.
  EXPECT_TRUE(ShownRecentProjects({fifo}).empty());
  const TProjectSummary s = ReadProjectSummary(fifo, &services_);
  EXPECT_FALSE(s.Readable);
  // Cancels the pending alarm so that it cannot fire during a later test.
  alarm(0);
}

TEST_F(StartTilesTest, TheStartShowsOnlyTheNewestTenThatExist) {
  const std::string a = SaveProject("a.kvp", false);
  const std::string b = SaveProject("b.kvp", false);
  const std::string gone = temp_.Path("weg.kvp");
  // The last ten entries are b, eight missing paths and a. Keeping those that exist, newest first,
  // gives a then b, and none of the ten thousand earlier copies of a may show up again.
  std::vector<std::string> recent(10000, a);  // a long list made by hand, oldest first
  recent.push_back(b);
  for (int i = 0; i < 8; ++i) recent.push_back(gone);
  recent.push_back(a);
  EXPECT_EQ(ShownRecentProjects(recent), (std::vector<std::string>{a, b}));
  EXPECT_EQ(ShownRecentProjects({}), std::vector<std::string>{});
  // A list given oldest first comes back newest first.
  EXPECT_EQ(ShownRecentProjects({b, a}), (std::vector<std::string>{a, b}));
}

TEST_F(StartTilesTest, AProjectLogoIsTakenOver) {
  const std::string path = SaveProject("logo.kvp", true);
  const TProjectSummary s = ReadProjectSummary(path, &services_);
  ASSERT_TRUE(s.Readable);
  ASSERT_NE(s.Logo, nullptr);
  // The logo survives the save and the read. Its width shows that it is the 16 x 16 bitmap.
  EXPECT_EQ(s.Logo->Width, 16);
}

// With the free caption only the first line is filled. With any other caption each line either
// names its value or, when the text is empty or the date is -1, says that the value is free to
// choose.
TEST(NewTileLines, FreeTemplateAndFilledTemplate) {
  const struct {
    const char* what;
    TNewProjectTemplate data;
    TNewTileLines lines;
  } cases[] = {
      {"free", {"", kFreeProjectCaption, "", "", -1}, {"U kunt alle projectgegevens vrij kiezen", "", ""}},
      {"client only",
       {"", "c", "Rijkswaterstaat", "", -1},
       {"Opdrachtgever: Rijkswaterstaat", "Opdrachtnemer is vrij te kiezen", "Prijspeil datum is vrij te kiezen"}},
      {"all",
       {"", "c", "", "Bouw B.V.", EncodeDate(2007, 7, 5)},
       {"Opdrachtgever is vrij te kiezen", "Opdrachtnemer: Bouw B.V.", "Prijspeil datum: 5 juli 2007"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TNewTileLines lines = NewTileLines(c.data);
    EXPECT_EQ(lines.Client, c.lines.Client);
    EXPECT_EQ(lines.Contractor, c.lines.Contractor);
    EXPECT_EQ(lines.Date, c.lines.Date);
  }
}

}  // namespace
}  // namespace pc::project
