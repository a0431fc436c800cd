/*
 * Checks, for whichever ListPlatform the suite is instantiated over, the file calls the list copy
 * depends on: the temporary folder path, UTF-8 write and read-back, truncation on rewrite,
 * removal, and a missing file. Each test builds its path by appending a file name straight to
 * GetTempDirectory, which is why the folder must end in a backslash. LastWriteTime and
 * ReadUtf8File both test as false when the file is absent.
 */
#include "tests/core/list_platform_contract.h"

#include <cstdlib>

namespace brevado::testing {
namespace {

// Tolerance in the units that Now and LastWriteTime share.
constexpr std::int64_t OneMinute = 60'000;

TEST_P(ListPlatformContract, TemporaryFolderEndsInABackslash) {
  const std::string folder = Port().GetTempDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
}

TEST_P(ListPlatformContract, FileWrittenReadsBackTheSameTextAndIsDatedNow) {
  const std::string path = Port().GetTempDirectory() + "securedomains.dat";
  // A leading newline, both line-end styles, accented letters, a three-byte euro sign, CJK
  // characters and a four-byte emoji, so any lossy conversion shows in the text read back.
  const std::string text =
      "\nzorg.example\r\nhuisarts-\u00e9\u00eb.example\n\u20ac \u65e5\u672c \U0001F600";
  EXPECT_TRUE(Port().WriteUtf8File(path, text));
  EXPECT_EQ(Port().ReadUtf8File(path), text);
  const auto written = Port().LastWriteTime(path);
  ASSERT_TRUE(written);
  // Absolute distance, so a write time a little after Now also passes.
  EXPECT_LT(std::llabs(Port().Now() - *written), OneMinute);
}

TEST_P(ListPlatformContract, RewritingTruncatesAndTheEmptyTextLeavesAnEmptyFile) {
  const std::string path = Port().GetTempDirectory() + "privacykeywords.dat";
  EXPECT_TRUE(Port().WriteUtf8File(path, "bsn\nburgerservicenummer\npati\u00ebnt\n"));
  EXPECT_TRUE(Port().WriteUtf8File(path, "bsn\n"));
  EXPECT_EQ(Port().ReadUtf8File(path), "bsn\n");
  EXPECT_TRUE(Port().WriteUtf8File(path, ""));
  EXPECT_EQ(Port().ReadUtf8File(path), "");
  // An emptied file still exists and so still has a write time.
  EXPECT_TRUE(Port().LastWriteTime(path));
}

TEST_P(ListPlatformContract, RemovedFileIsGoneAndRemovingNothingIsNoError) {
  const std::string path = Port().GetTempDirectory() + "securedomains.dat";
  ASSERT_TRUE(Port().WriteUtf8File(path, "\nzorg.example\n"));
  Port().RemoveFile(path);
  EXPECT_FALSE(Port().LastWriteTime(path));
  EXPECT_FALSE(Port().ReadUtf8File(path));
  // Removing a file that is already gone must not fail; the test only has to finish.
  Port().RemoveFile(path);
}

TEST_P(ListPlatformContract, MissingFileHasNoTimeAndNoText) {
  const std::string path = Port().GetTempDirectory() + "ontbreekt.dat";
  EXPECT_FALSE(Port().LastWriteTime(path));
  EXPECT_FALSE(Port().ReadUtf8File(path));
}

}  // namespace
}  // namespace brevado::testing
