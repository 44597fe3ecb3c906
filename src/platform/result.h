#pragma once
// A value or the reason there is none: how expected failures (a missing file,
// a damaged table, a faulty rule) come back to the command that turns them
// into its message.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace th {

/// Either a value of T or an error text meant for the person.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  static Result failure(std::string error) { return Result(std::move(error), 0); }

  /// True when a value is held.
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  /// The value; asking for it on a failure is a programmer error.
  T& value() & {
    if (!value_) throw std::logic_error("Result::value on failure: " + error_);
    return *value_;
  }
  T&& value() && {
    if (!value_) throw std::logic_error("Result::value on failure: " + error_);
    return std::move(*value_);
  }
  const T& value() const& {
    if (!value_) throw std::logic_error("Result::value on failure: " + error_);
    return *value_;
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  /// The error text; empty when a value is held.
  const std::string& error() const { return error_; }

 private:
  Result(std::string error, int) : error_(std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

/// A success without value, or the reason for a failure.
struct Status {
  std::string error;
  static Status success() { return {}; }
  static Status failure(std::string e) { return {std::move(e)}; }
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

}  // namespace th
