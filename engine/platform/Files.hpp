#pragma once
// Whole-file operations. Every write is atomic: the bytes go to a temporary file
// in the same directory, which is flushed to disk and then renamed over the old
// file, so a crash leaves either the old file or the new one, never half of one.
//
// A write can also be left to the background writer thread (WriteAtomicLater), so that the
// frame does not wait for the disk. Its file is always seen as written: reading a file,
// asking whether it exists, writing it or moving it aside here first waits for its writes
// under way. A write of a file whose earlier write has not started yet replaces that one.
// The program waits for every write at its end (FinishWrites, and at exit in any case).
#include "engine/platform/Result.hpp"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

// Reads a whole file; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadAll(const std::string& path);
// Reads a whole file of at most `maxBytes` (stopping there, so a device that never ends is
// no danger); otherwise the error says why: the system's reason, or that it is larger.
Result<std::string> ReadAtMost(const std::string& path, std::size_t maxBytes);
// A whole regular file mapped read-only into memory, for a large file that is read once (a
// sound): its bytes are the system's cached pages, never copied. Empty when the file cannot be
// opened or mapped, or is empty.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();
  std::string_view bytes() const { return {data_, size_}; }
  bool empty() const { return size_ == 0; }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};
// Writes atomically; creates missing parent directories. On failure the error says
// why and the old file is untouched.
Status WriteAtomic(const std::string& path, std::string_view bytes);
bool Exists(const std::string& path);
// Writes `path` as WriteAtomic does, on the background writer thread; `bytes` makes the
// content there. When it fails, `failed` is called on that thread with the reason. Returns
// at once.
void WriteAtomicLater(const std::string& path, std::function<std::string()> bytes,
                      std::function<void(const std::string& reason)> failed);
// Waits until the background writes of `path` are on disk; with no path, all of them.
void FinishWrites(const std::string& path = "");
// Removes the temporary files that writes killed half-way left in `dir` ("<name>.tmp-PID-N",
// as WriteAtomic names them) and returns how many went, each logged. Only regular files of
// `dir` itself whose name has exactly that form, never a link or anything in a subfolder,
// and only those of a process that is no longer running (not this one).
int RemoveUnfinishedWrites(const std::string& dir);
// Renames a damaged file out of the way as "<path>.damaged-<UTC stamp>" (plus a
// counter when that name is taken) and returns the new path. A failure is logged as
// a warning and comes back as the error (callers need not log it again).
Result<std::string> KeepAside(const std::string& path);
// The same with the stamp taken from `when` (tests use it to pin the name).
Result<std::string> KeepAside(const std::string& path, std::chrono::system_clock::time_point when);

}  // namespace engine::Files
