/*
 * Hooks into tables opened for writing and turns each change into entries whose batch goes from
 * pending to settled or dropped. The constructor opens the store, deals with leftover batches and
 * then installs a watch source; recording_of decides by path whether a table gets a RecordWatch
 * and what its entries look like. The watches, Event and replace_file share one State, the last
 * two through a static pointer, so only one history can be open at a time. A proof of the intended
 * records, stored with each batch, lets the next start tell finished writes from unfinished ones.
 */
#include "session/change_history.h"

#include <sodium.h>

#include <fstream>

#include "platform/dbf/table.h"
#include "platform/files/fault_log.h"
#include "platform/history/who.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "session/reference_reads.h"
#include "tables/forms.h"
#include "tables/open_table.h"
#include "tables/table_watch.h"

namespace th::session {

namespace {

// These texts stand in an entry's field column where a field change has the field's name.
constexpr const char* kAppended = "Thêm bản ghi";
constexpr const char* kRemoved = "Loại bỏ bản ghi";
constexpr const char* kMarked = "Đánh dấu xóa";
constexpr const char* kUnmarked = "Bỏ đánh dấu xóa";
constexpr const char* kPasswordSet = "Đặt mật khẩu";
constexpr const char* kReplaced = "Thay cả tệp";

// Case is ignored, so PassWord.dbf and password.dbf in one folder are the same table.
bool same_path(const LogicalPath& a, const LogicalPath& b) {
  return text::lower(a.str()) == text::lower(b.str());
}

// How the changes of a table are recorded: field by field, with the fields
// that say which record it is; or as one event that shows nothing of the
// table (the password's hash is never written anywhere else).
struct Recording {
  // False by default: an empty Recording means the table is written without history.
  bool recorded = false;
  std::string event;  ///< the one entry of each write, when set
  std::string unit_field, key_field;
  /// The error code the check writes into every record: derived from the
  /// figures and the rules, it is no one's change.
  std::string derived_field;
};

// The first match wins. The password table lies in SysData too, so it must be tested before that
// folder's rule, which would leave it unrecorded.
Recording recording_of(const Context& ctx, const LogicalPath& path) {
  if (same_path(path, ctx.paths.teppassword)) return {true, kPasswordSet, {}, {}, {}};
  if (same_path(path, ctx.paths.tepkythongke)) return {true, {}, {}, "Ky_Thang", {}};
  const std::string name = text::lower(path.filename());
  if (same_path(path.parent(), ctx.paths.psysdata))
    return {name.starts_with("qt") && name.ends_with(".dbf"), {}, {}, "sothutu", {}};
  // A data file: H01A0609.F05 in the Data folder of its form.
  const auto dot = name.rfind('.');
  // For h01a0609.f05 the last dot is at 8 and the two characters from there are ".f"; the DBF
  // tables in the program's own data folder fail this test.
  if (dot == std::string::npos || name.compare(dot, 2, ".f") != 0 ||
      text::lower(path.parent().filename()) != "data")
    return {};
  const std::string folder = text::lower(path.parent().parent().filename());
  for (const auto& form : tables::forms())
    if (text::lower(form.folder) == folder)
      return {true, {}, "dv", std::string(form.key_field()), "loi"};
  // A folder that no form claims is still recorded, only without a key field.
  return {true, {}, "dv", {}, "loi"};
}

// A field as the person reads it: trimmed, text decoded.
std::string shown(const dbf::Field& f, std::string_view bytes) {
  const auto trimmed = text::trim(bytes);
  return f.type == 'C' ? text::tcvn3_to_utf8(trimmed) : std::string(trimmed);
}

// The text promises that the data file is unchanged, so it fits only failures met before the
// table's file is touched.
std::string message_of(const Context& ctx, const std::string& why) {
  return "Không ghi được lịch sử sửa đổi vào tệp " + history_file(ctx).str() + " (" + why +
         "): số liệu không được ghi, tệp dữ liệu giữ nguyên!";
}

struct PendingEvent {
  std::string what, details;
  std::vector<history::Entry> imported;
};

// Chains one digest over the new bytes of the changed records, starting from the digest of
// nothing. If records 2 and 5 change, recnos is {2, 5} and record 5 is hashed on top of the result
// for 2, so holds must start from the same value and go in the same order.
history::Proof proof_of(const std::filesystem::path& file, const dbf::TableChange& change) {
  history::Proof proof{file, change.count_after, {}, history::digest_of({})};
  change.each([&](const dbf::RecordChange& r) {
    // A removed record leaves no bytes to look for; only count_after speaks for it.
    if (r.after.empty()) return;
    proof.recnos.push_back(r.recno_after);
    proof.digest = history::digest_of(r.after, proof.digest);
  });
  return proof;
}

// True when the table on disk has the count and the record bytes the write was to leave. A table
// that cannot be opened counts as not holding them.
bool holds(const history::Proof& proof) {
  auto table = dbf::Table::open(proof.file, dbf::Mode::ReadOnly);
  if (!table || table->record_count() != proof.count) return false;
  std::uint64_t digest = history::digest_of({});
  for (const auto r : proof.recnos) {
    // Records are numbered from 1, and count was matched with the table above, so this keeps
    // record() within the file.
    if (r == 0 || r > proof.count) return false;
    digest = history::digest_of(table->record(r), digest);
  }
  return digest == proof.digest;
}

}  // namespace

// Owned jointly by the ChangeHistory, the watch source and each RecordWatch, so a watch that
// outlives the history can still settle its batch. The Context is only referenced and must outlive
// them all.
struct ChangeHistory::State {
  const Context& ctx;
  std::string command;
  std::string office;
  std::string account = history::os_account(), machine = history::machine_name();
  std::optional<history::Store> store;
  std::string error;  ///< why the store cannot be used
  std::optional<PendingEvent> event;

  State(const Context& c, std::string cmd) : ctx(c), command(std::move(cmd)) {}

  history::Entry entry(const LogicalPath& table) const {
    history::Entry e;
    e.time = history::local_time_now();
    e.account = account;
    e.machine = machine;
    e.office = office;
    e.command = command;
    e.table = table.str();
    return e;
  }

  // A store that failed to open stops the command here, at its first recorded write, not in the
  // constructor; a command that writes no recorded table still runs.
  history::Store& writable() {
    if (!store) throw dbf::Error(message_of(ctx, error));
    return *store;
  }

  void settle(std::int64_t batch) {
    // The table holds the write: an entry left pending is settled at the next start.
    if (const Status done = store->settle(batch); !done)
      files::FaultLog::write(history_file(ctx).str() + ": " + done.error);
  }

  // A failure is only logged: a batch still pending is judged again by recover at the next start.
  void drop(std::int64_t batch) {
    if (const Status done = store->drop(batch); !done)
      files::FaultLog::write(history_file(ctx).str() + ": " + done.error);
  }

  // A run killed after the table was written but before settle left matching records, so the batch
  // is settled; one killed earlier left the old bytes, so it is dropped. Needs an open store, and
  // must run before new writes change the records the proofs point at.
  void recover() {
    for (const auto& batch : store->pending()) {
      if (holds(batch.proof))
        settle(batch.id);
      else
        drop(batch.id);
    }
  }
};

namespace {

// Lets Event and the static replace_file find the open history without being handed it. Null while
// none is open; it owns nothing.
ChangeHistory::State*& current_state() {
  static ChangeHistory::State* state = nullptr;
  return state;
}

// Turns the writes of one table into entries.
class RecordWatch : public dbf::WriteWatch {
 public:
  RecordWatch(std::shared_ptr<ChangeHistory::State> state, LogicalPath path,
              const dbf::Table& table, Recording how)
      : state_(std::move(state)),
        path_(std::move(path)),
        file_(table.path()),
        fields_(table.fields()),
        how_(std::move(how)),
        unit_(table.field_index(how_.unit_field)),
        key_(table.field_index(how_.key_field)) {}

  // Runs before the table's file changes, so an exception from here stops the write.
  void before_write(const dbf::TableChange& change) override {
    auto& store = state_->writable();
    // Cleared first, so that a write with nothing to record cannot settle or drop the batch of the
    // write before it.
    batch_ = 0;
    const auto list = entries(change);
    // Happens when only the derived field changed, for example.
    if (list.empty()) return;
    auto added = store.add_pending(list, proof_of(file_, change));
    if (!added) throw dbf::Error(message_of(state_->ctx, added.error()));
    batch_ = *added;
  }
  void after_write() override {
    if (batch_) state_->settle(batch_);
  }
  void write_failed() override {
    if (batch_) state_->drop(batch_);
  }

 private:
  std::string field_of(std::string_view record, int index) const {
    // No such field, or no such side of the change: an appended record has no before, a removed
    // one no after.
    if (index < 0 || record.empty()) return {};
    const auto& f = fields_[static_cast<std::size_t>(index)];
    return shown(f, record.substr(f.offset, f.length));
  }

  // The fields of a record that hold something, as "name=value; ...".
  std::string contents(std::string_view record) const {
    std::string out;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const auto& f = fields_[i];
      // The name is lowered before comparing, so derived_field must be given in lower case.
      if (f.hidden() || text::lower(f.name) == how_.derived_field) continue;
      const std::string value = field_of(record, static_cast<int>(i));
      if (value.empty()) continue;
      if (!out.empty()) out += "; ";
      out += f.name + "=" + value;
    }
    return out;
  }

  // Gives one of three shapes: the table's fixed event alone, the entry of the Event alive
  // followed by its imported ones, or entries record by record and field by field.
  std::vector<history::Entry> entries(const dbf::TableChange& change) const {
    const auto& event = state_->event;
    if (!how_.event.empty() || event) {
      auto e = state_->entry(path_);
      // The fixed event wins over an Event alive, so a password write carries no details.
      if (!how_.event.empty()) {
        e.field = how_.event;
        return {e};
      }
      e.field = event->what;
      e.new_value = event->details;
      std::vector<history::Entry> out{e};
      out.insert(out.end(), event->imported.begin(), event->imported.end());
      return out;
    }
    std::vector<history::Entry> out;
    change.each([&](const dbf::RecordChange& r) {
      const std::string_view shown_record = r.after.empty() ? r.before : r.after;
      auto base = state_->entry(path_);
      // An appended record has a number only after the write. The proof uses recno_after
      // throughout, since it looks records up in the new file.
      base.recno = r.before.empty() ? r.recno_after : r.recno;
      base.unit = field_of(shown_record, unit_);
      base.key = field_of(shown_record, key_);
      const auto add = [&](std::string field, std::string old_value, std::string new_value) {
        auto e = base;
        e.field = std::move(field);
        e.old_value = std::move(old_value);
        e.new_value = std::move(new_value);
        out.push_back(std::move(e));
      };
      if (r.after.empty()) {
        // What went with the record, for it is nowhere else now.
        add(kRemoved, contents(r.before), {});
        return;
      }
      // Byte 0 of a DBF record is its deletion mark, '*' when set. An append gets this entry and
      // then, from the loop below, one for each field that shows something, with an empty old
      // value.
      if (r.before.empty())
        add(kAppended, {}, {});
      else if (r.before[0] != r.after[0])
        add(r.after[0] == '*' ? kMarked : kUnmarked, {}, {});
      for (std::size_t i = 0; i < fields_.size(); ++i) {
        const auto& f = fields_[i];
        if (f.hidden() || text::lower(f.name) == how_.derived_field) continue;
        const auto at = [&](std::string_view rec) {
          return rec.empty() ? std::string_view() : rec.substr(f.offset, f.length);
        };
        // Equal bytes need no decoding.
        if (at(r.before) == at(r.after)) continue;
        const int index = static_cast<int>(i);
        const std::string before = field_of(r.before, index), after = field_of(r.after, index);
        // Different bytes can still read the same: in an appended record a field of five blanks
        // differs from no bytes at all, yet both show as empty and give no entry.
        if (before != after) add(f.name, before, after);
      }
    });
    return out;
  }

  std::shared_ptr<ChangeHistory::State> state_;
  LogicalPath path_;
  std::filesystem::path file_;
  std::vector<dbf::Field> fields_;
  // Must stay declared before unit_ and key_, whose initializers read it.
  Recording how_;
  int unit_, key_;
  // The batch of the write under way; 0 when it has none.
  std::int64_t batch_ = 0;
};

}  // namespace

LogicalPath history_file(const Context& ctx) {
  return ctx.paths.pdata_program / "LichSu.db";
}

ChangeHistory::ChangeHistory(const Context& ctx, std::string command)
    : state_(std::make_shared<State>(ctx, std::move(command))) {
  try {
    if (auto office = read_office(ctx)) state_->office = std::string(text::trim(office->madv));
  } catch (const std::exception&) {
    // An office record that cannot be read leaves the entries without its code.
  }
  // Each step needs the one before. The first to fail leaves its reason in error and the store
  // empty; host stays in scope down the else branches, where the open uses it.
  if (auto host = ctx.fs.host(history_file(ctx)); !host) {
    state_->error = host.error();
  } else if (auto made = ctx.fs.make_dirs(ctx.paths.pdata_program); !made) {
    state_->error = made.error;
  } else if (auto store = history::Store::open(*host); !store) {
    state_->error = store.error();
  } else {
    state_->store.emplace(std::move(store).value());
    // Done before the watch source is installed, while the tables are still as the last run left
    // them.
    state_->recover();
  }
  if (!state_->error.empty())
    files::FaultLog::write(history_file(ctx).str() + ": " + state_->error);
  current_state() = state_.get();
  tables::set_watch_source(
      [state = state_](const LogicalPath& path,
                       const dbf::Table& table) -> std::shared_ptr<dbf::WriteWatch> {
        // A null watch lets the table be written unrecorded.
        auto how = recording_of(state->ctx, path);
        if (!how.recorded) return nullptr;
        return std::make_shared<RecordWatch>(state, path, table, std::move(how));
      });
}

// Tables opened from now on get no watch. An Event that ends later finds the null pointer and does
// nothing.
ChangeHistory::~ChangeHistory() {
  tables::set_watch_source({});
  current_state() = nullptr;
}

ChangeHistory::Event::Event(std::string what, std::string details,
                            std::vector<history::Entry> imported) {
  // With no history open the event is ignored.
  if (auto* state = current_state())
    state->event = PendingEvent{std::move(what), std::move(details), std::move(imported)};
}

ChangeHistory::Event::~Event() {
  if (auto* state = current_state()) state->event.reset();
}

// Records one entry for the whole file, proved by every record of the replacement. A write that
// fails or throws has its batch dropped, and the exception goes on to the caller.
Status ChangeHistory::replace_file(const LogicalPath& path,
                                   const std::filesystem::path& replacement,
                                   const std::function<Status()>& write) {
  auto* state = current_state();
  const Recording how = state ? recording_of(state->ctx, path) : Recording{};
  if (!how.recorded) return write();
  auto& store = state->writable();
  const auto table = dbf::Table::open(replacement, dbf::Mode::ReadOnly);
  if (!table) throw dbf::Error(table.error());
  std::vector<dbf::TableChange::Numbers> records;
  for (std::uint32_t r = 1; r <= table->record_count(); ++r) records.push_back({r, r});
  // Built only for the proof: no records before, all of them after. A replacement of 3 records
  // gives the pairs {1,1}, {2,2}, {3,3}. The lambda reads from table, which must stay open
  // meanwhile.
  const dbf::TableChange change(0, table->record_count(), std::move(records), {},
                                [&](std::uint32_t r, std::string&) { return table->record(r); });
  auto e = state->entry(path);
  if (!how.event.empty()) {
    e.field = how.event;
  } else if (state->event) {
    e.field = state->event->what;
    e.new_value = state->event->details;
  } else {
    e.field = kReplaced;
  }
  // The proof names the target, not the replacement, because that is where recover will look.
  auto target = state->ctx.fs.host(path);
  if (!target) throw dbf::Error(target.error());
  auto batch = store.add_pending({e}, proof_of(*target, change));
  if (!batch) throw dbf::Error(message_of(state->ctx, batch.error()));
  Status done = Status::failure("");
  try {
    done = write();
  } catch (...) {
    state->drop(*batch);
    throw;
  }
  if (done)
    state->settle(*batch);
  else
    state->drop(*batch);
  return done;
}

std::string sha256_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "?";
  crypto_hash_sha256_state sha;
  crypto_hash_sha256_init(&sha);
  std::vector<char> chunk(1 << 16);
  // The last read usually comes up short and fails the stream, yet its bytes count. A file of
  // 70000 bytes gives 65536, then 4464 with the stream failed, then 0, which ends the loop.
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
    crypto_hash_sha256_update(&sha, reinterpret_cast<const unsigned char*>(chunk.data()),
                              static_cast<unsigned long long>(in.gcount()));
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&sha, out);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digest;
  for (const unsigned char c : out) {
    // High half first: the byte 0xA7 becomes "a7".
    digest += kHex[c >> 4];
    digest += kHex[c & 15];
  }
  return digest;
}

std::string source_details(const std::filesystem::path& file, std::uint32_t records) {
  // The error_code form does not throw; a size that cannot be read shows as "?", as the digest
  // does.
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  return file.filename().string() + "; " + (ec ? std::string("?") : std::to_string(size)) +
         " byte; SHA-256 " + sha256_of(file) + "; " + std::to_string(records) + " bản ghi";
}

std::string shown_command(const history::Entry& e) {
  return e.imported ? e.command + " (nhập)" : e.command;
}

// The closing backslash keeps a prefix match from reaching a folder whose name merely begins the
// same.
std::optional<std::string> form_tables(std::string_view form) {
  const tables::Form* f = tables::find_form(form);
  if (!f) return std::nullopt;
  return std::string(files::kRoot) + "\\" + std::string(f->folder) + "\\";
}

// Opens a store of its own, so no ChangeHistory need be alive.
Result<std::vector<history::Entry>> read_history(const Context& ctx,
                                                 const history::Filter& filter) {
  using R = Result<std::vector<history::Entry>>;
  auto host = ctx.fs.host(history_file(ctx));
  if (!host) return R::failure(host.error());
  std::error_code ec;
  // A workspace with no database file yet has an empty history, not an error.
  if (!std::filesystem::exists(*host, ec)) return std::vector<history::Entry>{};
  auto store = history::Store::open(*host, false);
  if (!store)
    return R::failure("Không đọc được lịch sử sửa đổi trong tệp " + history_file(ctx).str() + " (" +
                      store.error() + ")!");
  return store->query(filter);
}

}  // namespace th::session
