// The list port on Windows: WinInet against the loopback HTTP and FTP servers that the test
// run starts (list_servers.py, beside this file), files and list copies in a temporary folder
// of each test's own. Runs with the ANSI code page 1252 of a Dutch Windows (LC_ALL set by
// the build); the double-byte case and the download under the shipped time-outs run on their
// own. Downloads run under short time-outs, so that servers that hold them are quick to try.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/lists.h"
#include "core/win32/download_handles.h"
#include "core/win32/list_download.h"
#include "core/win32/list_platform_win32.h"
#include "core/win32/unique_any.h"
#include "core/win32/wide.h"
#include "tests/core/list_platform_contract.h"
#include "tests/core/win32/loopback_servers.h"
#include "tests/core/win32/wine_path.h"
#include "tests/fakes/fake_registry.h"

namespace brevado::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

// Short enough to try every server that holds a download in a few seconds.
constexpr DownloadTimeouts QuickTimeouts{std::chrono::seconds(1), std::chrono::seconds(3)};
// What follows the deadline before a download returns: closing its handles and writing the
// list copy.
constexpr auto AfterTheDeadline = std::chrono::milliseconds(250);

constexpr std::int64_t Minutes = 60'000;
constexpr std::int64_t Seconds = 1'000;

// The body of /domains.txt on both servers, sent in code page 1252, as the list text.
constexpr char DecodedList[] =
    "\r\nzorg.example\r\nhuisarts-\u00e9\u00eb.example\r\nprijs-\u20ac.example\r\n";

// Points TMP, where GetTempPathW looks first, at a new folder for the life of the object;
// then puts the earlier TMP back and removes the folder.
class TemporaryFolder {
 public:
  TemporaryFolder() : earlier_(fs::temp_directory_path()) {
    static int count = 0;
    own_ = earlier_ / ("brevado-lists-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++count));
    fs::create_directories(own_);
    PointAt(own_);
  }
  ~TemporaryFolder() {
    SetEnvironmentVariableW(L"TMP", earlier_.c_str());
    std::error_code ignored;
    fs::remove_all(own_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Points TMP at another folder, in which Path() then names files.
  void PointAt(const fs::path& folder) {
    folder_ = folder;
    ASSERT_TRUE(SetEnvironmentVariableW(L"TMP", folder.c_str()));
  }
  // A folder name too long for a buffer of 260 characters.
  void MakeTooLong() { PointAt(own_ / std::wstring(300, L'd')); }
  fs::path Path(std::string_view name) const { return folder_ / Wide(name); }

 private:
  fs::path earlier_;
  fs::path own_;
  fs::path folder_;
};

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void PutFileBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

class WindowsListPlatformEnvironment final : public ListPlatformEnvironment {
 public:
  ListPlatform& Port() override { return platform_; }

 private:
  TemporaryFolder folder_;
  WindowsListPlatform platform_;
};

INSTANTIATE_TEST_SUITE_P(Windows, ListPlatformContract,
                         ::testing::Values(ListPlatformFactory{
                             "Windows",
                             [] { return std::make_unique<WindowsListPlatformEnvironment>(); }}),
                         [](const auto& param) { return std::string(param.param.name); });

// Fails a test in which a download made a WinInet call on a handle that it, or its parent, had
// closed: the adapter refuses such a call and counts it.
class NoCallOnClosedHandles : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(RefusedInternetCalls(), refused_before_) << "calls on closed WinInet handles";
  }

 private:
  std::uint64_t refused_before_ = RefusedInternetCalls();
};

class WindowsLists : public NoCallOnClosedHandles {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 1252u) << "run with LC_ALL=nl_NL.UTF-8, as the build's test does";
  }

  TemporaryFolder temp_;
  WindowsListPlatform platform_{QuickTimeouts};
};

TEST_F(WindowsLists, DownloadIsTheBodyDecodedInTheAnsiCodePage) {
  EXPECT_EQ(platform_.DownloadList(Http("/domains.txt")), DecodedList);
  EXPECT_EQ(platform_.DownloadList(TheLoopbackServers().ftp + "/domains.txt"), DecodedList);
}

TEST_F(WindowsLists, RequestNamesTheAgent) {
  EXPECT_EQ(platform_.DownloadList(Http("/agent")),
            "Welna Messenger Outlook validatie versie 1.0.0");
}

TEST_F(WindowsLists, OnlyTheWholeResourceIsAList) {
  const std::pair<const char*, std::string> cases[] = {
      {"/empty.txt", ""},
      {"/size/1024", std::string(1024, 'x')},
      {"/no-length.txt", DecodedList},          // no length declared: the server's hang-up ends it
      {"/chunked.txt", DecodedList},            // two chunks and the last, empty one
      {"/redirect.txt", DecodedList},           // 302 to /domains.txt
      {"/non-authoritative.txt", DecodedList},  // 203
      {"/same-length-twice.txt", DecodedList},  // Content-Length twice, the same
      {"/identity.txt", DecodedList},           // Content-Encoding: identity
      {"/missing.txt", ""},                     // 404 with a page
      {"/error.txt", ""},                       // 500 with a page
      {"/created.txt", ""},                     // 201 with the list
      {"/partial.txt", ""},                     // 206 with the first 14 bytes and a Content-Range
      {"/ranged.txt", ""},                      // 200 with the whole list and a Content-Range
      {"/two-lengths.txt", ""},                 // Content-Length 7 and 4000
      {"/gzip.txt", ""},                        // Content-Encoding: gzip
      {"/gzip-transfer.txt", ""},               // Transfer-Encoding: gzip, chunked
      {"/broken.txt", ""},                      // hung up after 1500 of the 3000 bytes declared
      {"/reset.txt", ""},                       // reset after 20 of the 4000 bytes declared
      {"/wrapping-length.txt", ""},             // 14 bytes of 2^32 + 14 declared
      {"/wordy-length.txt", ""},                // a length that is no number
      {"/no-status-line.txt", ""},              // lines of a service on the wrong port
      {"/headerless.txt", ""},                  // a status line and no header at all
  };
  for (const auto& [path, text] : cases) {
    EXPECT_EQ(platform_.DownloadList(Http(path)), text) << path;
  }
}

// An ftp:// address that the system's proxy settings send to a CERN-type proxy is fetched over
// HTTP, and InternetOpenUrlW opens an HTTP request for it: the proxy's answer then has to pass
// the checks of any HTTP answer. An http:// address takes that way here.
TEST_F(WindowsLists, AddressOpenedWholeAsAnHttpRequestGetsTheHttpChecks) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"/domains.txt", "\r\nzorg.example\r\nhuisarts-\xe9\xeb.example\r\nprijs-\x80.example\r\n"},
      {"/partial.txt", std::nullopt},         // 206 with a part
      {"/missing.txt", std::nullopt},         // 404 with a page
      {"/no-status-line.txt", std::nullopt},  // no answer of a web server
      {"/two-lengths.txt", std::nullopt},
  };
  for (const auto& [path, body] : cases) {
    EXPECT_EQ(DownloadOpenedWhole(Http(path), QuickTimeouts), body) << path;
  }
}

// A server that ends the data connection early and then reports the transfer aborted (426)
// gives no list, where one that completes it (226) does.
TEST_F(WindowsLists, FtpTransferThatTheServerReportsAbortedIsNoList) {
  EXPECT_EQ(platform_.DownloadList(TheLoopbackServers().ftp + "/domains.txt"), DecodedList);
  EXPECT_EQ(platform_.DownloadList(TheLoopbackServers().hostile_ftp + "/cut.txt"), "");
}

// A server that ends the data connection early and then hangs up without a final reply leaves
// WinInet nothing to tell the part from the whole (Wine's FtpGetFileSize reports no size): its
// first seven bytes count as the list, as the README says. Should WinInet begin to tell, this
// fails, and the README's limit goes.
TEST_F(WindowsLists, FtpTransferCutWithoutAFinalReplyCannotBeToldUnderWine) {
  EXPECT_EQ(platform_.DownloadList(TheLoopbackServers().hostile_ftp + "/hang-up.txt"), "\r\nzorg.");
}

// Wine's WinInet ends a chunked body at a clean hang-up wherever it comes, as it ends a whole
// one: no read fails and no error is set, so the download cannot tell (the README says so).
// Should WinInet begin to tell, this fails, and the README's limit goes.
TEST_F(WindowsLists, ChunkedAnswerCutOffCleanlyCannotBeToldUnderWine) {
  EXPECT_EQ(platform_.DownloadList(Http("/chunked-cut.txt")), DecodedList);  // before "0\r\n\r\n"
  EXPECT_EQ(platform_.DownloadList(Http("/chunked-cut-mid.txt")),
            std::string(DecodedList).substr(0, 20));  // inside its only chunk
}

TEST_F(WindowsLists, DownloadFailuresGiveTheEmptyText) {
  // A label longer than 63 characters fails in the resolver itself, so no name query leaves
  // the machine.
  const std::string unresolvable = "http://" + std::string(64, 'a') + ".invalid/domains.txt";
  for (const std::string& url : {unresolvable, std::string("http://"), std::string("geen adres"),
                                 TheLoopbackServers().ftp + "/ontbreekt.txt"}) {
    EXPECT_EQ(platform_.DownloadList(url), "") << url;
  }
}

TEST_F(WindowsLists, BodyOverTheBoundGivesTheEmptyTextWithoutBeingReadToTheEnd) {
  EXPECT_EQ(platform_.DownloadList(Http("/size/" + std::to_string(MaxListBytes))).size(),
            MaxListBytes);
  EXPECT_EQ(platform_.DownloadList(Http("/size/" + std::to_string(MaxListBytes + 1))), "");

  EXPECT_EQ(platform_.DownloadList(Http("/endless.txt")), "");
  // What the server got out before the hang-up: the bound and what the sockets buffer, far
  // from the 256 MiB it would send to a reader that kept on.
  const std::string sent = platform_.DownloadList(Http("/endless-sent"));
  EXPECT_LT(std::stoull(sent), MaxListBytes + 64 * 1024 * 1024) << sent;
}

TEST_F(WindowsLists, ListFileIsReadWholeInTheAnsiCodePageWithoutLookingForAMark) {
  const fs::path file = temp_.Path("domeinen.txt");
  PutFileBytes(file, "\xef\xbb\xbfzorg.example\r\nhuisarts-\xe9.example\r\n");
  const std::string path = Narrow(file.wstring());
  EXPECT_EQ(platform_.ReadListFile(path),
            "\u00ef\u00bb\u00bfzorg.example\r\nhuisarts-\u00e9.example\r\n");

  // Held open for writing by another program: refused.
  const UniqueFile writer(CreateFileW(file.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(writer);
  EXPECT_EQ(platform_.ReadListFile(path), "");
}

TEST_F(WindowsLists, ListFilesThatCannotBeHadGiveTheEmptyText) {
  PutFileBytes(temp_.Path("te-groot.txt"), std::string(MaxListBytes + 1, 'x'));
  fs::create_directory(temp_.Path("map.txt"));
  for (const char* name : {"ontbreekt.txt", "te-groot.txt", "map.txt"}) {
    EXPECT_EQ(platform_.ReadListFile(Narrow(temp_.Path(name).wstring())), "") << name;
  }
}

TEST_F(WindowsLists, TemporaryFolderTooLongForTheBufferIsNone) {
  EXPECT_EQ(platform_.GetTempDirectory(), Narrow(temp_.Path("").wstring()));
  temp_.MakeTooLong();
  EXPECT_EQ(platform_.GetTempDirectory(), "");
}

// The list copy on disk, through the list routines.
class WindowsListCopy : public WindowsLists {
 protected:
  std::string SafeDomains(std::string_view location, bool use_cache = true) {
    return lists_.GetSafeDomainList(location, use_cache);
  }
  fs::path CopyPath() const { return temp_.Path("securedomains.dat"); }
  // Dates the list copy offset milliseconds from now (a positive offset lies in the past).
  void AgeCopy(std::int64_t offset) {
    const auto ticks = static_cast<std::uint64_t>(platform_.Now() - offset) * 10'000;
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const UniqueFile copy(CreateFileW(CopyPath().c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(SetFileTime(copy.get(), nullptr, nullptr, &time));
  }

  // With an earlier copy in place, a download whose copy cannot be written still gives the
  // list, and leaves no copy to stand in for it at the next call.
  void ExpectNoCopyStandsInAfterTheDownload() {
    PutFileBytes(CopyPath(), "\nvorige.example\n");
    EXPECT_EQ(SafeDomains(Http("/domains.txt"), false), DecodedList);
    EXPECT_FALSE(fs::exists(CopyPath()));
    const std::string next = SafeDomains(Http("/changing.txt"));
    EXPECT_NE(next, "\nvorige.example\n");
    EXPECT_NE(next, "");
  }

  FakeRegistry registry_;
  SettingsStore settings_{registry_};
  ListSource lists_{settings_, platform_};
};

TEST_F(WindowsListCopy, TextOutsideAsciiComesBackFromTheCopyUnchanged) {
  EXPECT_EQ(SafeDomains(Http("/domains.txt")), DecodedList);
  EXPECT_EQ(FileBytes(CopyPath()), DecodedList);  // UTF-8 without a byte-order mark
  // The copy belongs to the list, not to the address: another address gets it while young.
  EXPECT_EQ(SafeDomains(Http("/empty.txt")), DecodedList);
}

TEST_F(WindowsListCopy, CopyIsUsedWhileUnder360MinutesAway) {
  const std::string first = SafeDomains(Http("/changing.txt"));
  ASSERT_NE(first, "");
  AgeCopy(359 * Minutes + 59 * Seconds);
  EXPECT_EQ(SafeDomains(Http("/changing.txt")), first);
  AgeCopy(360 * Minutes);
  const std::string second = SafeDomains(Http("/changing.txt"));
  EXPECT_NE(second, first);
  EXPECT_EQ(SafeDomains(Http("/changing.txt")), second);  // rewritten, so young again

  AgeCopy(-(359 * Minutes + 59 * Seconds));
  EXPECT_EQ(SafeDomains(Http("/changing.txt")), second);
  AgeCopy(-(360 * Minutes + 1 * Seconds));
  EXPECT_NE(SafeDomains(Http("/changing.txt")), second);
}

TEST_F(WindowsListCopy, WithoutTheCacheTheCopyIsRewrittenAlsoWithNothing) {
  EXPECT_EQ(SafeDomains(Http("/domains.txt")), DecodedList);
  EXPECT_EQ(SafeDomains(Http("/empty.txt"), false), "");
  EXPECT_TRUE(fs::exists(CopyPath()));
  EXPECT_EQ(fs::file_size(CopyPath()), 0u);
  // An empty copy is no copy.
  EXPECT_EQ(SafeDomains(Http("/domains.txt")), DecodedList);
}

TEST_F(WindowsListCopy, WithoutATemporaryFolderEveryCallDownloads) {
  temp_.MakeTooLong();
  const std::string first = SafeDomains(Http("/changing.txt"));
  ASSERT_NE(first, "");
  EXPECT_NE(SafeDomains(Http("/changing.txt")), first);
  EXPECT_FALSE(fs::exists(CopyPath()));
}

TEST_F(WindowsListCopy, CopyThatCannotBeWrittenStillGivesTheList) {
  fs::create_directory(CopyPath());  // a folder where the copy belongs
  const std::string first = SafeDomains(Http("/changing.txt"));
  ASSERT_NE(first, "");
  EXPECT_NE(SafeDomains(Http("/changing.txt")), first);
  EXPECT_TRUE(fs::is_directory(CopyPath()));
}

TEST_F(WindowsListCopy, CopyThatCannotBeCreatedLeavesNoCopyToStandIn) {
  // A folder where the new copy's file belongs, as in a folder that takes no new file.
  fs::create_directory(temp_.Path("securedomains.dat.new"));
  ExpectNoCopyStandsInAfterTheDownload();
}

TEST_F(WindowsListCopy, CopyThatDoesNotReachTheDiskIsNeverReadBack) {
  // Folders of the servers' making, in which the new copy's file is a device: /dev/full, which
  // fails every write (Wine shows it as no file at all, but writes to it), and /dev/null, which
  // takes every write but cannot flush it to a disk.
  for (const char* device : {"full", "null"}) {
    SCOPED_TRACE(device);
    temp_.PointAt(WinePath(platform_.DownloadList(Http(std::string("/device-temp/") + device))));
    ExpectNoCopyStandsInAfterTheDownload();
  }
}

// Servers that accept a download and then hold it: silent after the request, stalled after
// part of the body, sending a byte of the body every quarter second, or the status line and
// headers a byte every half second, all well within the receive time-out; and an FTP server
// that stalls after part of the file, which Wine's WinInet reads with no time-out at all. Each
// download ends by its deadline like one from a server that cannot be reached (no list, the
// copy rewritten empty), and makes no call on a handle it has closed, though WinInet may still
// be working on it.
class HeldDownloads : public NoCallOnClosedHandles {
 protected:
  static std::size_t ThreadCount() {
    const UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    EXPECT_TRUE(snapshot);
    std::size_t count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more;
         more = Thread32Next(snapshot.get(), &entry)) {
      if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    }
    return count;
  }

  void ExpectEndedInTime(const std::string& url, const DownloadTimeouts& timeouts) {
    WindowsListPlatform platform(timeouts);
    FakeRegistry registry;
    SettingsStore settings(registry);
    ListSource lists(settings, platform);
    const fs::path copy = temp_.Path("securedomains.dat");
    PutFileBytes(copy, "\nvorige.example\n");

    const auto start = steady_clock::now();
    EXPECT_EQ(lists.GetSafeDomainList(url, false), "") << url;
    EXPECT_LE(steady_clock::now() - start, timeouts.whole + AfterTheDeadline) << url;
    EXPECT_TRUE(fs::exists(copy)) << url;
    EXPECT_EQ(FileBytes(copy), "") << url;
  }

  // Whether the server saw the connection of the download of path closed.
  static bool ServerSawHangUp(const std::string& path) {
    WindowsListPlatform asker(QuickTimeouts);
    return asker.DownloadList(Http("/hung-up" + path)) == "ja";
  }

  TemporaryFolder temp_;
};

TEST_F(HeldDownloads, EachEndsByTheDeadline) {
  for (const char* path : {"/silent/stil", "/stall/stokt", "/drip/druppel", "/header-drip/kop"}) {
    ExpectEndedInTime(Http(path), QuickTimeouts);
  }
  ExpectEndedInTime(TheLoopbackServers().hostile_ftp + "/domains.txt", QuickTimeouts);
  // Behind the download, WinInet ends each call it was still making within a receive time-out
  // and closes the connection; only a head that keeps coming holds Wine's WinInet until the
  // server stops.
  for (const char* path : {"/silent/stil", "/stall/stokt", "/drip/druppel"}) {
    EXPECT_TRUE(ServerSawHangUp(path)) << path;
  }
}

// A stalling FTP server holds the thread of one download until it gives up. While it does, a
// download from the same address fails at once, with the outcome of the one that ran out of
// time, and starts no thread: however many mails are sent meanwhile, the server holds one.
TEST_F(HeldDownloads, StalledFtpServerHoldsOneThreadNotOnePerDownload) {
  WindowsListPlatform platform(QuickTimeouts);
  for (int download = 0; download < 6; ++download) {
    ASSERT_EQ(platform.DownloadList(TheLoopbackServers().ftp + "/domains.txt"), DecodedList);
  }
  const std::size_t after_whole_downloads = ThreadCount();

  const std::string stalling = TheLoopbackServers().hostile_ftp + "/zes-keer.txt";
  ExpectEndedInTime(stalling, QuickTimeouts);
  for (int download = 1; download < 6; ++download) {
    const auto start = steady_clock::now();
    ExpectEndedInTime(stalling, QuickTimeouts);
    EXPECT_LE(steady_clock::now() - start, AfterTheDeadline) << download;
  }
  EXPECT_LE(ThreadCount(), after_whole_downloads + 1);
}

// A server that sends a whole, good answer, status line and headers included, a byte every
// 50 ms: two seconds, past the deadline here. The download ends at the deadline with no list;
// WinInet finishes receiving the answer after it and reports to a download that is gone, and
// the next download goes on as ever.
TEST_F(HeldDownloads, AnswerCompletedAfterTheDeadlineIsNoList) {
  constexpr DownloadTimeouts timeouts{std::chrono::milliseconds(500), std::chrono::seconds(1)};
  WindowsListPlatform platform(timeouts);
  const auto start = steady_clock::now();
  EXPECT_EQ(platform.DownloadList(Http("/slow-answer.txt")), "");
  EXPECT_LE(steady_clock::now() - start, timeouts.whole + AfterTheDeadline);
  EXPECT_EQ(platform.DownloadList(Http("/domains.txt")), DecodedList);
}

// The time-outs the add-in ships with, end to end, against the server that only the deadline
// stops: its head keeps coming. Run beside the other tests by a test of its own, as it takes
// fifteen seconds.
TEST_F(HeldDownloads, ShippedTimeoutsEndAHeaderDripWithinFifteenSeconds) {
  ASSERT_LE(ListDownloadTimeouts.whole, std::chrono::seconds(15));
  ExpectEndedInTime(Http("/header-drip/geleverd"), ListDownloadTimeouts);
}

// The one place every WinInet call of a download goes through: a call on a handle that is
// closed never reaches WinInet, and is counted.
TEST(DownloadHandles, CallOnAClosedHandleIsRefusedAndCounted) {
  DownloadHandles handles;
  ASSERT_TRUE(handles.Open(
      HandlePlace::Root, InternetOpenW(L"proef", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)));
  ASSERT_TRUE(
      handles.Open(HandlePlace::Connection, handles.On(HandlePlace::Root, [](HINTERNET root) {
        return InternetConnectW(root, L"127.0.0.1", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0,
                                0);
      })));
  const auto handle_type = [](HINTERNET handle) {
    DWORD type = 0;
    DWORD size = sizeof type;
    return InternetQueryOptionW(handle, INTERNET_OPTION_HANDLE_TYPE, &type, &size);
  };
  const std::uint64_t refused_before = RefusedInternetCalls();
  EXPECT_TRUE(handles.On(HandlePlace::Connection, handle_type));
  EXPECT_EQ(RefusedInternetCalls(), refused_before);

  handles.Close();
  bool called = false;
  EXPECT_FALSE(handles.On(HandlePlace::Connection, [&](HINTERNET handle) {
    called = true;
    return handle_type(handle);
  }));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(called);
  EXPECT_EQ(RefusedInternetCalls(), refused_before + 1);
}

// Run under code page 932 (LC_ALL=ja_JP.UTF-8) by a test of its own.
TEST(DoubleByteCodePage, CharacterAcrossTwoReadsDecodesWhole) {
  ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8, as the build's test does";
  WindowsListPlatform platform(QuickTimeouts);
  EXPECT_EQ(platform.DownloadList(Http("/double-byte.txt")),
            std::string(1023, 'a') + "\u65e5\u672c\r\n");
}

}  // namespace
}  // namespace brevado::testing
