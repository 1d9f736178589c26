/*
 * Exercises the file functions against real files in a test folder: atomic replacement, removal of
 * leftover temporary files, bounded and mapped reads, setting damaged files aside, and writes left
 * to a background thread. The recurring check is that a failed write reports a reason, keeps the
 * old content and leaves no extra file, which is why many tests compare the whole folder listing.
 * Later tests steer the writer thread with Gate, which stops a write after it has started so that
 * the order of the others is known. The last one forks a child to see that a queued write survives
 * the end of the program.
 */
#include "PlatformTest.hpp"

#include "engine/platform/Files.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <future>
#include <mutex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>

namespace {

using engine::LogLevel;
using marrowby_test::PlatformTest;
namespace Files = engine::Files;

using FilesTest = PlatformTest;

TEST_F(FilesTest, WriteAtomicReplacesContentAndLeavesNoTemporaryFiles) {
  const std::string path = Path("saves/deeper/game_progress.dat");  // parents are made
  engine::Status written = Files::WriteAtomic(path, "old progress");
  ASSERT_TRUE(written) << written.error();
  // The length is given because the text holds zero bytes; without it the string would end before
  // its first character.
  const std::string binary("\0\x01\xff rope\0end", 12);
  written = Files::WriteAtomic(path, binary);
  ASSERT_TRUE(written) << written.error();

  EXPECT_EQ(Files::ReadAll(path), binary);
  EXPECT_EQ(Listing(Path("saves/deeper")), std::vector<std::string>{"game_progress.dat"});
}

TEST_F(FilesTest, WriteAtomicOfNothingMakesAnEmptyFile) {
  ASSERT_TRUE(Files::WriteAtomic(Path("empty"), ""));
  // An empty file gives an empty string, which is not the same as the nullopt of a missing file.
  EXPECT_EQ(Files::ReadAll(Path("empty")), std::string());
}

// The tests run as root, where a read-only folder does not stop a write, so the
// failures are forced in ways root cannot get past.
TEST_F(FilesTest, WriteUnderARegularFileFailsWithAReason) {
  WriteFile(Path("plain"), "not a folder");
  // A folder cannot be made below a regular file, whatever rights the process has.
  engine::Status written = Files::WriteAtomic(Path("plain/sub/file.dat"), "bytes");
  EXPECT_FALSE(written);
  EXPECT_FALSE(written.error().empty());
  EXPECT_EQ(ReadFile(Path("plain")), "not a folder");
  EXPECT_EQ(Listing(dir_), std::vector<std::string>{"plain"});
}

TEST_F(FilesTest, FailedRenameKeepsTheTargetAndRemovesTheTemporaryFile) {
  // A file cannot be renamed over a folder, so the write gets as far as its last step and fails
  // there, with its temporary file already made.
  std::filesystem::create_directory(Path("target"));
  WriteFile(Path("target/inside"), "kept");
  engine::Status written = Files::WriteAtomic(Path("target"), "bytes");
  EXPECT_FALSE(written);
  EXPECT_NE(written.error().find("target"), std::string::npos) << written.error();
  EXPECT_EQ(ReadFile(Path("target/inside")), "kept");
  EXPECT_EQ(Listing(dir_), std::vector<std::string>{"target"});
}

// A write that fails halfway (disk full, in effect) must not touch the old file.
TEST_F(FilesTest, FailedWriteKeepsTheOldFile) {
  const std::string path = Path("userPreferences.dat");
  ASSERT_TRUE(Files::WriteAtomic(path, "old record"));

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the write call fail with an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
  // again afterwards. The first 64 of the 4096 bytes still fit, which makes the write fail
  // partway.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  engine::Status written = Files::WriteAtomic(path, std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Limit and handler apply to the whole process, so both are put back before the results are
  // checked.
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_FALSE(written.error().empty());
  EXPECT_EQ(Files::ReadAll(path), "old record");
  EXPECT_EQ(Listing(dir_), std::vector<std::string>{"userPreferences.dat"});
}

TEST_F(FilesTest, TemporaryFilesOfKilledWritesAreRemovedAndNothingElse) {
  // No process has this number: it is beyond the largest the kernel hands out.
  const std::string dead = "2147483646";
  const std::string ours = std::to_string(::getpid());
  // The form is the target's name, ".tmp-", the number of the writing process and a counter. Such
  // a file is removed only when that process no longer runs.
  const std::vector<std::string> stale = {"game_progress.dat.tmp-" + dead + "-0",
                                          "userPreferences.dat.tmp-" + dead + "-17"};
  const std::vector<std::string> kept = {
      "userPreferences.dat.tmp-" + ours + "-3",  // a write of this process, under way
      "preferences.json.tmp-1-0",                // process 1 is running
      "notes.tmp-" + dead + "-0a",               // not exactly our form
      "notes.tmp-" + dead,
      "notes.tmp--0",
      "notes.tmp-x" + dead + "-0",
      ".tmp-" + dead + "-0",
      "game_progress.dat",
      "game_progress.dat.damaged-20240305-060708",
  };
  for (const auto& name : stale) WriteFile(Path(name), "half a save");
  for (const auto& name : kept) WriteFile(Path(name), "keep");
  // Never a link (nor what it points to), a folder, or anything inside a folder.
  WriteFile(Path("target"), "keep");
  // The link has a name that would qualify, so what saves it is its kind and not its name. The
  // same goes for the folder below.
  std::filesystem::create_symlink(Path("target"), Path("link.tmp-" + dead + "-0"));
  std::filesystem::create_directory(Path("folder.tmp-" + dead + "-0"));
  std::filesystem::create_directory(Path("sub"));
  WriteFile(Path("sub/game_progress.dat.tmp-" + dead + "-0"), "keep");

  EXPECT_EQ(Files::RemoveUnfinishedWrites(dir_), 2);
  for (const auto& name : stale) {
    EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
    EXPECT_TRUE(Logged(LogLevel::Info, {"Removed " + Path(name), "did not finish", "process " + dead})) << LogText();
  }
  for (const auto& name : kept) EXPECT_EQ(ReadFile(Path(name)), "keep") << name;
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.tmp-" + dead + "-0")));
  EXPECT_EQ(ReadFile(Path("target")), "keep");
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder.tmp-" + dead + "-0")));
  EXPECT_EQ(ReadFile(Path("sub/game_progress.dat.tmp-" + dead + "-0")), "keep");
  // One line per removed file, and nothing is logged for the ones left alone.
  EXPECT_EQ(CountLogged(LogLevel::Info), 2) << LogText();

  EXPECT_EQ(Files::RemoveUnfinishedWrites(dir_), 0) << "nothing is left to remove";
  EXPECT_EQ(Files::RemoveUnfinishedWrites(Path("missing")), 0);
}

TEST_F(FilesTest, ReadAtMostStopsAtItsBound) {
  WriteFile(Path("ten"), "0123456789");
  // The bound is inclusive: ten bytes pass at 10. At 9 the result is an error, not the first nine
  // bytes.
  EXPECT_EQ(Files::ReadAtMost(Path("ten"), 10).value_or("?"), "0123456789");
  EXPECT_EQ(Files::ReadAtMost(Path("ten"), 9).error(), "it is larger than 9 bytes");
  EXPECT_EQ(Files::ReadAtMost(Path("missing"), 10).error(), "No such file or directory");
  EXPECT_EQ(Files::ReadAtMost(dir_, 10).error(), "Is a directory");
  // A device that never ends is read only as far as the bound.
  EXPECT_EQ(Files::ReadAtMost("/dev/zero", 100000).error(), "it is larger than 100000 bytes");
}

// A regular file is read at its size in one go: the bound still holds exactly, and a file whose
// size says nothing (the system's /proc files say 0) is read to its end all the same.
TEST_F(FilesTest, ReadAtMostReadsLargeAndSizelessFilesWhole) {
  std::string big(200001, 'x');
  // Every 997th byte gets a letter that varies with its place, so a block that is lost, repeated
  // or out of order does not go unnoticed among equal bytes.
  for (std::size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>('a' + i % 26);
  WriteFile(Path("big"), big);
  EXPECT_EQ(Files::ReadAtMost(Path("big"), big.size()).value_or("?"), big);
  EXPECT_EQ(Files::ReadAtMost(Path("big"), big.size() - 1).error(), "it is larger than 200000 bytes");
  EXPECT_EQ(Files::ReadAll(Path("big")).value_or("?"), big);
  std::optional<std::string> status = Files::ReadAll("/proc/self/status");
  ASSERT_TRUE(status.has_value());
  // Pid is not on the first line of this file, so finding it after a line break shows that reading
  // went on past the start.
  EXPECT_NE(status->find("\nPid:"), std::string::npos) << *status;
}

TEST_F(FilesTest, AMappedFileHoldsTheFileOrNothing) {
  WriteFile(Path("ten"), "0123456789");
  WriteFile(Path("empty"), "");
  EXPECT_EQ(Files::MappedFile(Path("ten")).bytes(), "0123456789");
  // An empty file, a missing one, a folder and a device all look the same to the caller: no bytes,
  // and no error raised.
  for (const std::string& path : {Path("empty"), Path("missing"), dir_, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    Files::MappedFile mapped(path);
    EXPECT_TRUE(mapped.empty());
    EXPECT_EQ(mapped.bytes(), "");
  }
}

TEST_F(FilesTest, ReadAllOfMissingFileOrFolderIsEmpty) {
  EXPECT_EQ(Files::ReadAll(Path("missing")), std::nullopt);
  EXPECT_EQ(Files::ReadAll(dir_), std::nullopt);
  EXPECT_FALSE(Files::Exists(Path("missing")));
  EXPECT_TRUE(Files::Exists(dir_));
}

TEST_F(FilesTest, KeepAsideNamesCopiesByUtcTimeAndCounter) {
  const std::string path = Path("preferences.json");
  // 2024-03-05 06:07:08 UTC
  const auto when = std::chrono::system_clock::from_time_t(1709618828);
  std::vector<std::string> aside;
  for (int i = 0; i < 3; ++i) {
    WriteFile(path, "broken " + std::to_string(i));
    // The time is the same in each round, so the name is already taken from the second round on
    // and a counter is added. The file is written anew each time because KeepAside moves it away.
    aside.push_back(Files::KeepAside(path, when).value_or(""));
  }
  const std::string base = path + ".damaged-20240305-060708";
  EXPECT_EQ(aside, (std::vector<std::string>{base, base + "-1", base + "-2"}));
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_EQ(ReadFile(base), "broken 0");
  EXPECT_EQ(ReadFile(base + "-2"), "broken 2");
}

TEST_F(FilesTest, KeepAsideUsesTheCurrentTime) {
  const std::string path = Path("settings.ini");
  WriteFile(path, "x");
  std::string aside = Files::KeepAside(path).value_or("");
  EXPECT_EQ(aside.rfind(path + ".damaged-20", 0), 0u) << aside;
  // The letters of the pattern only stand for its length; the digits depend on the clock.
  EXPECT_EQ(aside.size(), path.size() + std::string(".damaged-YYYYMMDD-HHMMSS").size());
  EXPECT_TRUE(Files::Exists(aside));
}

TEST_F(FilesTest, KeepAsideOfMissingFileFailsAndSaysSo) {
  EXPECT_FALSE(Files::KeepAside(Path("missing")));
  EXPECT_TRUE(Logged(LogLevel::Warning, {"missing"})) << LogText();
}

}  // namespace

// --- Writes left to the background writer ---

// Holds the writer thread inside a write until released, so that the next writes queue up.
class Gate {
 public:
  // Called on the writer thread from inside a content function. It announces that the write has
  // begun, then blocks. As open_ is checked under the lock, an Open that came earlier is not
  // missed.
  void Wait() {
    std::unique_lock<std::mutex> lock(m_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
  }
  // Called on the test's thread. Once it returns, the write has started and can no longer be
  // replaced by a later one.
  void WaitUntilEntered() {
    std::unique_lock<std::mutex> lock(m_);
    changed_.wait(lock, [&] { return entered_; });
  }
  void Open() {
    std::lock_guard<std::mutex> guard(m_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  // Guards both flags. The two sides wait on the same condition variable, each for its own flag,
  // hence notify_all.
  std::mutex m_;
  std::condition_variable changed_;
  bool entered_ = false, open_ = false;
};

TEST_F(FilesTest, ALaterWriteReplacesOneNotStartedAndReadsSeeTheNewest) {
  const std::string path = Path("game_progress.dat"), other = Path("other.dat");
  Gate gate;
  // Atomic because the writer thread counts while the test's thread reads.
  std::atomic<int> made{0};
  // Returns a function that makes the text when the write runs, not when it is queued, so `made`
  // counts the writes really carried out.
  auto content = [&made](std::string text) {
    return [&made, text] {
      ++made;
      return text;
    };
  };
  Files::WriteAtomicLater(path,
                          [&] {
                            gate.Wait();
                            ++made;
                            return std::string("first");
                          },
                          {});
  // Without this wait "second" could replace "first" before it began, and the count below would be
  // too low.
  gate.WaitUntilEntered();
  Files::WriteAtomicLater(path, content("second"), {});
  Files::WriteAtomicLater(other, content("another file"), {});
  Files::WriteAtomicLater(path, content("third"), {});  // replaces "second", never made
  gate.Open();
  EXPECT_EQ(Files::ReadAll(path), "third");  // waits for the writes of that file
  EXPECT_EQ(Files::ReadAll(other), "another file");
  Files::FinishWrites();
  // "first", "another file" and "third".
  EXPECT_EQ(made, 3);
  EXPECT_EQ(Listing(dir_), (std::vector<std::string>{"game_progress.dat", "other.dat"}));
}

TEST_F(FilesTest, AWriteOfTheGameWaitsForAnOlderOneLeftToTheBackground) {
  const std::string path = Path("game_progress.dat");
  Gate gate;
  Files::WriteAtomicLater(path,
                          [&] {
                            gate.Wait();
                            return std::string("older");
                          },
                          {});
  gate.WaitUntilEntered();
  // The gate has to be opened from another thread, as WriteAtomic blocks this one until the older
  // write is done. The short sleep gives it time to start waiting.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.Open();
  });
  ASSERT_TRUE(Files::WriteAtomic(path, "newer"));
  release.join();
  // Had WriteAtomic not waited, the older write could have landed on top of the newer one.
  EXPECT_EQ(Files::ReadAll(path), "newer");
}

TEST_F(FilesTest, AFailedBackgroundWriteSaysWhyAndKeepsTheOldFile) {
  WriteFile(Path("plain"), "not a folder");
  std::promise<std::string> reason;
  Files::WriteAtomicLater(
      Path("plain/sub/file.dat"), [] { return std::string("bytes"); },
      [&reason](const std::string& why) { reason.set_value(why); });
  Files::FinishWrites();
  auto said = reason.get_future();
  // FinishWrites returns only after the failure callback has run, so the reason must be there
  // without waiting. Checking this first also keeps get() from blocking forever.
  ASSERT_EQ(said.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_FALSE(said.get().empty());
  EXPECT_EQ(ReadFile(Path("plain")), "not a folder");
}

// A program that ends (exit, a return from main) right after a save still writes it.
TEST_F(FilesTest, AWriteLeftToTheBackgroundIsFinishedAtExit) {
  const std::string path = Path("userPreferences.dat");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Files::WriteAtomicLater(path,
                            [] {
                              // Keeps the write unfinished while the child's main thread reaches
                              // exit.
                              std::this_thread::sleep_for(std::chrono::milliseconds(50));
                              return std::string("saved before the end");
                            },
                            {});
    // std::exit runs the exit handlers and the destructors of static objects, where the pending
    // write can still be completed; _exit would skip them.
    std::exit(0);
  }
  int status = 0;
  // Waits for the child to end, so the file is read only after its last chance to write.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(path), "saved before the end");
}
