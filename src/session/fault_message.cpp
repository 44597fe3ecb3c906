/*
 * Passes a fault's text through unchanged, or logs it and returns a message naming the logical
 * path.
 */
#include "session/fault_message.h"

#include "platform/files/fault_log.h"

namespace th::session {

std::string fault_message(const Context& ctx, std::string_view what) {
  const auto file = ctx.fs.logical_in(what);
  if (!file) return std::string(what);
  // The message returned below drops these words, so they are logged first.
  files::FaultLog::write(what);
  return "Không đọc hoặc ghi được tệp " + file->str() + " (chi tiết ghi trong tệp " +
         ctx.paths.fault_log.str() + ")";
}

std::string fault_message(const Context& ctx, const std::exception& e) {
  return fault_message(ctx, std::string_view(e.what()));
}

}  // namespace th::session
