#pragma once
// The reasons given for errors left as they are ("Tạm bỏ qua lỗi"), kept in
// the history database with the record's key, the texts of the rules it broke
// and its figures at that moment, so that a reason given for other figures
// or other rules is seen to be stale.
#include <map>
#include <string>
#include <utility>

#include "platform/history/history_store.h"
#include "session/context.h"

namespace th::session {

/// What the record is now, to tell a reason given for it then.
struct RecordState {
  std::string rules;    ///< the texts of the rules it breaks, one a line
  std::string figures;  ///< its figures, as written
};

/// Keeps the reason of the record of key (unit, article or line) in the table
/// at path; the error is the message, and then nothing is kept.
Status keep_skip_reason(const Context& ctx, const LogicalPath& path, const std::string& unit,
                        const std::string& key, const std::string& reason,
                        const RecordState& state);
/// Forgets the reason of a record's key; the error is the message.
Status forget_skip_reason(const Context& ctx, const LogicalPath& path, const std::string& unit,
                          const std::string& key);

/// The reasons kept for the records of the table at path, by (unit, key);
/// none when the database is not there or cannot be read.
std::map<std::pair<std::string, std::string>, history::SkipReason> skip_reasons(
    const Context& ctx, const LogicalPath& path);

/// The note that says a reason was given for other figures or other rules.
inline constexpr const char* kStaleReason = "số liệu đã thay đổi sau khi bỏ qua lỗi";

/// True when the record is no longer what it was when the reason was given.
bool is_stale(const history::SkipReason& reason, const RecordState& now);

/// The reason as the listing prints it: "Lý do bỏ qua lỗi: ...".
std::string reason_line(const history::SkipReason& reason);

/// The reason as the dialog shows it: reason_line and, when stale, the note
/// in parentheses.
std::string shown_reason(const history::SkipReason& reason, const RecordState& now);

}  // namespace th::session
