#include "engine/platform/Files.hpp"

#include "engine/platform/Log.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

struct Job {
  std::string path;
  std::function<std::string()> bytes;
  std::function<void(const std::string&)> failed;
};

std::string Reason(int error) { return std::strerror(error); }

// Writes everything, retrying short writes and interrupted calls.
bool WriteFully(int fd, std::string_view bytes, int* errorOut) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      *errorOut = errno;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string ParentOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Makes the rename itself durable. Some file systems cannot sync a directory
// (EINVAL); the data is already safe there, so that is not worth a warning.
void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    Log::Warning("Could not flush the folder " + dir + " to disk: " + Reason(errno));
  }
  ::close(fd);
}

std::atomic<unsigned> tempCounter{0};

// The temporary file of a write to `path` by this process.
std::string TemporaryName(const std::string& path) {
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter.fetch_add(1));
}

// A whole number of decimal digits only, below `limit`.
std::optional<long long> Digits(std::string_view text, long long limit) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n >= limit) return std::nullopt;
  return n;
}

// The process whose write left `name`, when it has exactly the form "<name>.tmp-PID-N".
std::optional<pid_t> WriterOf(std::string_view name) {
  const std::size_t tag = name.rfind(".tmp-");
  if (tag == std::string_view::npos || tag == 0) return std::nullopt;
  const std::string_view rest = name.substr(tag + 5);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  auto pid = Digits(rest.substr(0, dash), std::numeric_limits<pid_t>::max());
  if (!pid || *pid == 0 || !Digits(rest.substr(dash + 1), std::numeric_limits<unsigned>::max())) return std::nullopt;
  return static_cast<pid_t>(*pid);
}

// Whether a process with this number runs (one of another user counts as running).
bool Running(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

Status WriteNow(const std::string& path, std::string_view bytes);

// Writes queued or under way in the background.
std::atomic<int> g_pending{0};

// The background writer: one thread, started by the first write left to it, taking the
// writes in the order they came; a write of a file not started yet is replaced by a newer
// one of the same file. Destroyed at exit, when it finishes every write first.
class Writer {
 public:
  static Writer& Get() {
    static Writer writer;
    return writer;
  }

  void Queue(Job job) {
    State& s = *state_;
    std::lock_guard<std::mutex> guard(s.lock);
    for (Job& queued : s.queue)
      if (queued.path == job.path) {
        queued = std::move(job);
        return;
      }
    s.queue.push_back(std::move(job));
    ++g_pending;
    if (!s.thread) s.thread = std::make_unique<std::thread>([&s] { Run(s); });
    s.wake.notify_one();
  }

  // Waits until nothing of `path` (anything, when empty) is queued or being written.
  void Finish(const std::string& path) {
    State& s = *state_;
    std::unique_lock<std::mutex> lock(s.lock);
    s.done.wait(lock, [&] { return !Busy(s, path); });
  }

  ~Writer() {
    State& s = *state_;
    {
      std::lock_guard<std::mutex> guard(s.lock);
      s.stop = true;
    }
    s.wake.notify_all();
    if (s.thread) s.thread->join();
    // The state stays: in a child made by fork() it holds its parent's, which must not go.
  }

 private:
  struct State {
    std::mutex lock;
    std::condition_variable wake, done;
    std::deque<Job> queue;
    std::optional<std::string> current;  // the file being written
    bool stop = false;
    std::unique_ptr<std::thread> thread;
    State* before = nullptr;  // in a child made by fork(), the parent's state, kept as it was
  };

  Writer() {
    // A child made by fork() has no writer thread, and the writes belong to the parent. Its
    // copy of the state (a lock taken for the fork, a waiting thread that is not there) is
    // left alone; the child starts afresh.
    pthread_atfork([] { Get().state_->lock.lock(); }, [] { Get().state_->lock.unlock(); },
                   [] {
                     Writer& w = Get();
                     State* parents = w.state_;
                     w.state_ = new State;
                     w.state_->before = parents;  // never destroyed: its thread is the parent's
                     g_pending = 0;
                   });
  }

  static bool Busy(const State& s, const std::string& path) {
    if (path.empty()) return !s.queue.empty() || s.current.has_value();
    if (s.current == path) return true;
    for (const Job& job : s.queue)
      if (job.path == path) return true;
    return false;
  }

  static void Run(State& s) {
    std::unique_lock<std::mutex> lock(s.lock);
    for (;;) {
      s.wake.wait(lock, [&] { return s.stop || !s.queue.empty(); });
      if (s.queue.empty()) return;
      Job job = std::move(s.queue.front());
      s.queue.pop_front();
      s.current = job.path;
      lock.unlock();
      std::string reason;
      try {
        if (Status written = WriteNow(job.path, job.bytes()); !written) reason = written.error();
      } catch (const std::exception& e) {
        reason = e.what();
      }
      if (!reason.empty() && job.failed) job.failed(reason);
      lock.lock();
      s.current.reset();
      --g_pending;
      s.done.notify_all();
    }
  }

  State* state_ = new State;
};

// Waits for the background writes of `path` (all, when empty), if there are any.
void Settle(const std::string& path) {
  if (g_pending > 0) Writer::Get().Finish(path);
}

Error CannotKeepAside(const std::string& path, const std::string& reason) {
  std::string message = "Could not move the damaged file " + path + " aside: " + reason + ".";
  Log::Warning(message);
  return Fail(std::move(message));
}

}  // namespace

Result<std::string> ReadAtMost(const std::string& path, std::size_t maxBytes) {
  Settle(path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(Reason(errno));
  // A regular file is read straight into a string of its size (and one byte more, to see its
  // end); anything else, or a file that grows meanwhile, in parts of growing size. One byte past
  // the bound tells that it is larger.
  const std::size_t limit = maxBytes < std::string().max_size() ? maxBytes + 1 : maxBytes;
  struct stat info {};
  std::size_t room = 64 * 1024;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0)
    room = static_cast<std::size_t>(info.st_size) + 1;
  std::string bytes;
  bytes.resize(std::min(room, limit));
  std::size_t got = 0;
  int error = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got >= limit) break;
      bytes.resize(std::min(limit, std::max(got * 2, got + 64 * 1024)));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;  // a directory opens fine on Linux but fails on the first read
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (error != 0) return Fail(Reason(error));
  if (got > maxBytes) return Fail("it is larger than " + std::to_string(maxBytes) + " bytes");
  bytes.resize(got);
  return bytes;
}

MappedFile::MappedFile(const std::string& path) {
  Settle(path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    const auto size = static_cast<std::size_t>(info.st_size);
    // MAP_POPULATE: the pages are mapped in one go rather than one fault at a time.
    void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (at != MAP_FAILED) {
      data_ = static_cast<const char*>(at);
      size_ = size;
    }
  }
  ::close(fd);
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(const_cast<char*>(data_), size_);
}

std::optional<std::string> ReadAll(const std::string& path) {
  Result<std::string> bytes = ReadAtMost(path, std::string().max_size());
  if (!bytes) return std::nullopt;
  return std::move(bytes).value();
}

Status WriteAtomic(const std::string& path, std::string_view bytes) {
  if (path.empty()) return Fail("no file name given");
  Settle(path);  // an older write left to the background must not land after this one
  return WriteNow(path, bytes);
}

void WriteAtomicLater(const std::string& path, std::function<std::string()> bytes,
                      std::function<void(const std::string& reason)> failed) {
  Writer::Get().Queue({path, std::move(bytes), std::move(failed)});
}

void FinishWrites(const std::string& path) { Settle(path); }

namespace {
Status WriteNow(const std::string& path, std::string_view bytes) {
  if (path.empty()) return Fail("no file name given");
  const std::string dir = ParentOf(path);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return Fail("cannot create the folder " + dir + ": " + ec.message());

  const std::string temp = TemporaryName(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Fail("cannot create " + temp + ": " + Reason(errno));

  auto fail = [&](const std::string& what, int code) -> Status {
    ::unlink(temp.c_str());
    return Fail(what + ": " + Reason(code));
  };

  int code = 0;
  if (!WriteFully(fd, bytes, &code)) {
    ::close(fd);
    return fail("cannot write " + temp, code);
  }
  if (::fsync(fd) != 0) {
    code = errno;
    ::close(fd);
    return fail("cannot flush " + temp + " to disk", code);
  }
  // close() can report a delayed write error (network file systems).
  if (::close(fd) != 0) return fail("cannot finish writing " + temp, errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    return fail("cannot replace " + path, errno);
  }
  SyncDirectory(dir);
  return Status::Ok();
}
}  // namespace

int RemoveUnfinishedWrites(const std::string& dir) {
  DIR* folder = ::opendir(dir.c_str());
  if (folder == nullptr) return 0;  // no data folder yet: nothing was written
  const int fd = ::dirfd(folder);
  int removed = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    const std::optional<pid_t> writer = WriterOf(name);
    if (!writer || *writer == ::getpid() || Running(*writer)) continue;
    // Looked at where it is, without following a link; then removed from that same folder.
    struct stat info {};
    if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
    const std::string path = dir + "/" + std::string(name);
    if (::unlinkat(fd, entry->d_name, 0) != 0) {
      Log::Warning("Could not remove " + path + ", left by a save that did not finish: " + Reason(errno));
      continue;
    }
    Log::Info("Removed " + path + ", left by a save that did not finish (process " + std::to_string(*writer) + ").");
    ++removed;
  }
  ::closedir(folder);
  return removed;
}

bool Exists(const std::string& path) {
  Settle(path);
  std::error_code ec;
  return fs::exists(path, ec);
}

Result<std::string> KeepAside(const std::string& path) { return KeepAside(path, std::chrono::system_clock::now()); }

Result<std::string> KeepAside(const std::string& path, std::chrono::system_clock::time_point when) {
  Settle(path);
  std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char stamp[32];
  std::size_t length = std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  const std::string base = path + ".damaged-" + std::string(stamp, length);

  // The data folder is ours alone, so checking for a free name and then renaming
  // is safe enough; the counter only matters when one file breaks twice a second.
  constexpr int kMaxTries = 1000;
  for (int n = 0; n < kMaxTries; ++n) {
    std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
    struct stat info {};
    if (::lstat(candidate.c_str(), &info) == 0) continue;
    if (::rename(path.c_str(), candidate.c_str()) != 0) return CannotKeepAside(path, Reason(errno));
    return candidate;
  }
  return CannotKeepAside(path, "too many damaged copies already exist");
}

}  // namespace engine::Files
