#include "session/skip_reasons.h"

#include "platform/history/who.h"
#include "session/change_history.h"

namespace th::session {

namespace {

Result<history::Store> writable_store(const Context& ctx) {
  const auto message = [&](const std::string& why) {
    return "Không ghi được lý do bỏ qua lỗi vào tệp " + history_file(ctx).str() + " (" + why +
           "): bản ghi không được đánh dấu!";
  };
  auto host = ctx.fs.host(history_file(ctx));
  if (!host) return Result<history::Store>::failure(message(host.error()));
  if (auto made = ctx.fs.make_dirs(ctx.paths.pdata_program); !made)
    return Result<history::Store>::failure(message(made.error));
  auto store = history::Store::open(*host);
  if (!store) return Result<history::Store>::failure(message(store.error()));
  return store;
}

}  // namespace

Status keep_skip_reason(const Context& ctx, const LogicalPath& path, const std::string& unit,
                        const std::string& key, const std::string& reason,
                        const RecordState& state) {
  auto store = writable_store(ctx);
  if (!store) return Status::failure(store.error());
  const Status kept = store->put_reason({path.str(), unit, key, reason, state.rules, state.figures,
                                         history::local_time_now(), history::os_account()});
  if (!kept) return Status::failure("Không ghi được lý do bỏ qua lỗi (" + kept.error + ")!");
  return kept;
}

Status forget_skip_reason(const Context& ctx, const LogicalPath& path, const std::string& unit,
                          const std::string& key) {
  auto store = writable_store(ctx);
  if (!store) return Status::failure(store.error());
  return store->drop_reason(path.str(), unit, key);
}

std::map<std::pair<std::string, std::string>, history::SkipReason> skip_reasons(
    const Context& ctx, const LogicalPath& path) {
  std::map<std::pair<std::string, std::string>, history::SkipReason> out;
  auto host = ctx.fs.host(history_file(ctx));
  std::error_code ec;
  if (!host || !std::filesystem::exists(*host, ec)) return out;
  auto store = history::Store::open(*host, false);
  if (!store) return out;
  for (auto& r : store->reasons(path.str())) out.emplace(std::pair(r.unit, r.key), std::move(r));
  return out;
}

bool is_stale(const history::SkipReason& reason, const RecordState& now) {
  return reason.rules != now.rules || reason.figures != now.figures;
}

std::string reason_line(const history::SkipReason& reason) {
  return "Lý do bỏ qua lỗi: " + (reason.reason.empty() ? "(không ghi)" : reason.reason);
}

std::string shown_reason(const history::SkipReason& reason, const RecordState& now) {
  std::string out = reason_line(reason);
  if (is_stale(reason, now)) out += " (" + std::string(kStaleReason) + ")";
  return out;
}

}  // namespace th::session
