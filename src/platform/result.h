#pragma once
// A value or the reason there is none: how expected failures (a missing file,
// a damaged table, a faulty rule) come back to the command that turns them
// into its message. The reason keeps its kind apart from its text, so that a
// caller that answers a full disk otherwise than a damaged table asks the
// kind instead of reading the words.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace th {

/// What went wrong, for the callers that answer one failure otherwise than another.
enum class ErrorKind {
  Other,     ///< anything the kinds below do not name
  Missing,   ///< the file or folder is not there
  Damaged,   ///< the file is there but is no readable table
  DiskFull,  ///< no room left to write (a full disk, a quota, a file-size limit)
  ReadOnly,  ///< the file or its folder may not be written
  Rule,      ///< a rule text that does not parse or bind; position says where
};

/// A failure: its kind, its text and, for a rule, where in the rule it lies.
struct ErrorData {
  ErrorKind kind = ErrorKind::Other;
  std::string text;
  std::optional<std::size_t> position;  ///< in the rule text, from 1 as its message says (Rule)
};

/// Either a value of T or the reason there is none.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  static Result failure(std::string error, ErrorKind kind = ErrorKind::Other) {
    return Result(ErrorData{kind, std::move(error), std::nullopt});
  }
  static Result failure(ErrorData error) { return Result(std::move(error)); }

  /// True when a value is held.
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  /// The value; asking for it on a failure is a programmer error.
  T& value() & {
    if (!value_) throw std::logic_error("Result::value on failure: " + error_.text);
    return *value_;
  }
  T&& value() && {
    if (!value_) throw std::logic_error("Result::value on failure: " + error_.text);
    return std::move(*value_);
  }
  const T& value() const& {
    if (!value_) throw std::logic_error("Result::value on failure: " + error_.text);
    return *value_;
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  /// The error text; empty when a value is held.
  const std::string& error() const { return error_.text; }
  /// The kind of the failure (Other when a value is held).
  ErrorKind kind() const { return error_.kind; }
  /// The whole reason: kind, text and position.
  const ErrorData& error_data() const { return error_; }

 private:
  explicit Result(ErrorData error) : error_(std::move(error)) {}
  std::optional<T> value_;
  ErrorData error_;
};

/// A success without value, or the reason for a failure.
struct Status {
  std::string error;
  ErrorKind kind = ErrorKind::Other;
  static Status success() { return {}; }
  static Status failure(std::string e, ErrorKind k = ErrorKind::Other) { return {std::move(e), k}; }
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

}  // namespace th
