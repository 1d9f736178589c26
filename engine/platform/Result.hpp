#pragma once
// The outcome of something that can fail because of a file or of input: a value, or
// an error message in plain words that names what failed ("settings.ini line 4: ...").
// Programming faults are asserts and content faults are engine::ContentError; see
// docs/errors.md for which is which.
//
//   Result<WorldsList> Load(const std::string& path);
//   auto worlds = Load(path);
//   if (!worlds) { Log::Error(worlds.error()); return; }
//   Use(*worlds);
//
//   Status Save(...);              // Result<void>: Status::Ok() or an Error
//   if (auto saved = Save(...); !saved) Log::Error(saved.error());
#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why something failed, in plain words.
struct Error {
  std::string message;
};

// Shorthand for returning a failure: `return Fail("no such level");`
inline Error Fail(std::string message) { return Error{std::move(message)}; }

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}      // NOLINT: implicit by design
  Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok());
    return std::get<0>(v_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(v_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(v_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T value_or(T fallback) const& { return ok() ? std::get<0>(v_) : std::move(fallback); }

  // The message; empty when ok().
  const std::string& error() const {
    static const std::string kNone;
    return ok() ? kNone : std::get<1>(v_).message;
  }

 private:
  std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}  // NOLINT: implicit by design
  static Result Ok() { return {}; }

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const {
    static const std::string kNone;
    return error_ ? error_->message : kNone;
  }

 private:
  std::optional<Error> error_;
};

using Status = Result<void>;

}  // namespace engine
