/*
 * Keeps a change history in an SQLite database, with a two-step protocol for changes not yet
 * confirmed. add_pending stores the entries together with a proof under a new batch number; settle
 * then makes them part of the history, and drop takes them out again. query leaves out entries
 * whose batch still has a pending row, so deleting that row is what publishes them. Each method
 * that changes rows runs in one transaction, and failures come back as a Status or Result with a
 * text from reason.
 */
#include "platform/history/history_store.h"

#include <sqlite3.h>

#include <charconv>
#include <functional>

namespace th::history {
namespace {

// The entries of a pending batch are those of a row in pending; a settled
// batch has no row there. Batch ids are never reused (AUTOINCREMENT), so
// that settled entries never meet a new pending row of the same number.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS entry(
  id INTEGER PRIMARY KEY, batch INTEGER NOT NULL DEFAULT 0, time TEXT NOT NULL,
  account TEXT, machine TEXT, office TEXT, command TEXT, tbl TEXT, recno INTEGER,
  unit TEXT, key TEXT, field TEXT, old TEXT, new TEXT, imported INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS entry_batch ON entry(batch);
CREATE TABLE IF NOT EXISTS skip_reason(
  tbl TEXT NOT NULL, unit TEXT NOT NULL, key TEXT NOT NULL, reason TEXT, rules TEXT,
  figures TEXT, time TEXT, account TEXT, PRIMARY KEY(tbl, unit, key));
CREATE TABLE IF NOT EXISTS pending(
  id INTEGER PRIMARY KEY AUTOINCREMENT, file TEXT NOT NULL, count INTEGER NOT NULL,
  recnos TEXT NOT NULL, digest INTEGER NOT NULL);
)";

// Why the database cannot be used, as the person reads it.
std::string reason(sqlite3* db, int code) {
  // The low byte is the primary code and higher bits only refine it: 517 (SQLITE_BUSY_SNAPSHOT) &
  // 0xFF is 5, SQLITE_BUSY.
  switch (code & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "tệp bị hỏng";
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return "tệp chỉ đọc, không ghi được";
    case SQLITE_FULL:
      return "đĩa đã đầy";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "chương trình khác đang dùng tệp";
    default:
      // Without a connection there is no message to ask for, so the general text of the code is
      // used.
      return std::string("không mở được (") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) +
             ")";
  }
}

// A prepared statement, finalised on every path.
class Statement {
 public:
  // The first error sticks in code_: later binds and steps then do nothing, so a whole chain can
  // be written out and checked once, at run() or ok().
  Statement(sqlite3* db, const char* sql) {
    code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, which lets callers bind
  // temporaries, such as the result of recno_list, that are gone before the statement is stepped.
  Statement& text(int i, std::string_view s) {
    if (ok())
      code_ = sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    return *this;
  }
  /// Readies the statement for another run.
  Statement& reset() {
    // Resetting keeps the old bindings, so a caller that reuses the statement has to bind every
    // value that changes.
    if (ok()) code_ = sqlite3_reset(stmt_);
    return *this;
  }
  Statement& integer(int i, std::int64_t v) {
    if (ok()) code_ = sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  /// Steps once: true while a row is there.
  bool step() {
    if (!ok()) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // SQLITE_DONE leaves code_ at SQLITE_OK; after a false result, ok() thus tells the end of the
    // rows from an error.
    if (rc != SQLITE_DONE) code_ = rc;
    return false;
  }
  /// Runs a statement that gives no rows; true when it did.
  bool run() {
    step();
    return ok();
  }
  std::string column_text(int i) const {
    // The text is fetched before its length, so that the byte count is that of the UTF-8 form. A
    // NULL column reads as an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))) : "";
  }
  std::int64_t column_integer(int i) const { return sqlite3_column_int64(stmt_, i); }
  bool ok() const { return code_ == SQLITE_OK; }
  int code() const { return code_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs body in one transaction: all of it is in the database, or none.
Status transaction(sqlite3* db, const std::function<int()>& body) {
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
  // not halfway through body.
  int rc = exec(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) rc = body();
  if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
  if (rc == SQLITE_OK) return Status::success();
  // Read before the ROLLBACK, which would replace the connection's error message with its own
  // outcome.
  const std::string why = reason(db, rc);
  exec(db, "ROLLBACK");
  return Status::failure(why);
}

// Writes the numbers in decimal with one space between them, the form parse_recnos reads: 3, 17
// and 204 become "3 17 204", and an empty list becomes an empty text.
std::string recno_list(const std::vector<std::uint32_t>& recnos) {
  std::string out;
  for (const auto r : recnos) {
    if (!out.empty()) out += ' ';
    out += std::to_string(r);
  }
  return out;
}

std::vector<std::uint32_t> parse_recnos(std::string_view text) {
  std::vector<std::uint32_t> out;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    std::uint32_t r = 0;
    const auto [next, ec] = std::from_chars(p, end, r);
    // Stops at the first thing that is not a number fitting 32 bits and keeps what came before.
    if (ec != std::errc()) break;
    out.push_back(r);
    // Steps over the single separator, except after the last number, where p would run past the
    // end.
    p = next + (next < end ? 1 : 0);
  }
  return out;
}

// Opens no transaction of its own: callers run it inside transaction(), so a failure at a later
// entry also undoes the earlier ones. Returns an SQLite code.
int insert(sqlite3* db, const std::vector<Entry>& entries, std::int64_t batch) {
  Statement row(db,
                "INSERT INTO entry(batch,time,account,machine,office,command,tbl,recno,unit,key,"
                "field,old,new,imported) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  for (const Entry& e : entries) {
    // A statement that has been stepped refuses new bindings until it is reset; on the first round
    // the reset changes nothing.
    row.reset()
        .integer(1, batch)
        .text(2, e.time)
        .text(3, e.account)
        .text(4, e.machine)
        .text(5, e.office)
        .text(6, e.command)
        .text(7, e.table)
        .integer(8, e.recno)
        .text(9, e.unit)
        .text(10, e.key)
        .text(11, e.field)
        .text(12, e.old_value)
        .text(13, e.new_value)
        .integer(14, e.imported ? 1 : 0);
    if (!row.run()) return row.code();
  }
  // Reached with an empty list too, where it still reports a failed prepare.
  return row.code();
}

}  // namespace

void Store::Closer::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

Store::Store(sqlite3* db) : db_(db) {}
Store::Store(Store&&) noexcept = default;
Store& Store::operator=(Store&&) noexcept = default;
Store::~Store() = default;

Result<Store> Store::open(const std::filesystem::path& file, bool writable) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(
      file.string().c_str(), &raw,
      writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY, nullptr);
  // Takes ownership before rc is looked at, because SQLite usually hands out a connection even
  // when opening fails, and that one must be closed as well.
  Store store(raw);
  if (rc != SQLITE_OK) return Result<Store>::failure(reason(raw, rc));
  // Waits up to 5000 ms for another program's lock before a call gives up with SQLITE_BUSY.
  sqlite3_busy_timeout(raw, 5000);
  if (!writable) {
    // A damaged file is found out at its first read.
    const int read = exec(raw, "SELECT count(*) FROM entry");
    if (read != SQLITE_OK) return Result<Store>::failure(reason(raw, read));
    return store;
  }
  // Each commit is on the disk before the table's write starts.
  int done = exec(raw, "PRAGMA synchronous=FULL");
  // Every statement of the schema says IF NOT EXISTS, so running it on an existing database leaves
  // its tables as they are.
  if (done == SQLITE_OK) done = exec(raw, kSchema);
  if (done == SQLITE_OK) {
    // A database that opens but cannot be written would fail only at the
    // first change: it is found out now.
    done = exec(raw, "BEGIN IMMEDIATE");
    if (done == SQLITE_OK) done = exec(raw, "COMMIT");
  }
  if (done != SQLITE_OK) return Result<Store>::failure(reason(raw, done));
  return store;
}

// The pending row and its entries go in together. The row comes first because its id is the batch
// number the entries carry; the caller needs that number for settle or drop.
Result<std::int64_t> Store::add_pending(const std::vector<Entry>& entries, const Proof& proof) {
  std::int64_t batch = 0;
  const Status done = transaction(db_.get(), [&] {
    Statement st(db_.get(), "INSERT INTO pending(file,count,recnos,digest) VALUES(?,?,?,?)");
    st.text(1, proof.file.string())
        .integer(2, proof.count)
        .text(3, recno_list(proof.recnos))
        .integer(4, static_cast<std::int64_t>(proof.digest));
    // Returning a code other than SQLITE_OK makes transaction() roll back.
    if (!st.run()) return st.code();
    // Must be read before insert(), whose own rows would change the last rowid.
    batch = sqlite3_last_insert_rowid(db_.get());
    return insert(db_.get(), entries, batch);
  });
  if (!done) return Result<std::int64_t>::failure(done.error);
  return batch;
}

// Touches no entry: once the pending row is gone, query no longer filters the batch out. A batch
// that has no row is a success that changes nothing.
Status Store::settle(std::int64_t batch) {
  return transaction(db_.get(), [&] {
    Statement st(db_.get(), "DELETE FROM pending WHERE id=?");
    st.integer(1, batch);
    return st.run() ? SQLITE_OK : st.code();
  });
}

// Entries and pending row must go in one transaction. Were the row deleted alone, the entries left
// behind would count as settled and show up in query.
Status Store::drop(std::int64_t batch) {
  return transaction(db_.get(), [&] {
    Statement entries(db_.get(), "DELETE FROM entry WHERE batch=?");
    entries.integer(1, batch);
    if (!entries.run()) return entries.code();
    Statement st(db_.get(), "DELETE FROM pending WHERE id=?");
    st.integer(1, batch);
    return st.run() ? SQLITE_OK : st.code();
  });
}

// Gives the batches neither settled nor dropped, oldest first, each with its id and the proof
// stored for it.
std::vector<PendingBatch> Store::pending() const {
  std::vector<PendingBatch> out;
  Statement st(db_.get(), "SELECT id,file,count,recnos,digest FROM pending ORDER BY id");
  while (st.step())
    out.push_back(
        {st.column_integer(0),
         {std::filesystem::path(st.column_text(1)),
          static_cast<std::uint32_t>(st.column_integer(2)), parse_recnos(st.column_text(3)),
          static_cast<std::uint64_t>(st.column_integer(4))}});
  return out;
}

Status Store::add_settled(const std::vector<Entry>& entries) {
  // Batch 0 never equals a pending id, since AUTOINCREMENT starts at 1, so these entries are
  // visible to query at once.
  return transaction(db_.get(), [&] { return insert(db_.get(), entries, 0); });
}

// Gives the settled entries that meet every condition of the filter, newest first; for equal times
// the higher id leads. An empty filter value switches its condition off. Prefix and part are
// compared with substr and instr rather than LIKE, so "_" or "%" in a table name stands for
// itself. The time bounds look at the first ten characters only: until "2024-06-09" keeps an entry
// of "2024-06-09 17:30".
std::vector<Entry> Store::query(const Filter& f) const {
  Statement st(db_.get(),
               "SELECT time,account,machine,office,command,tbl,recno,unit,key,field,old,new,"
               "imported FROM entry WHERE batch NOT IN (SELECT id FROM pending)"
               " AND (?8='' OR lower(tbl)=lower(?8))"
               " AND (?1='' OR substr(lower(tbl),1,length(?1))=lower(?1))"
               " AND (?2='' OR instr(lower(tbl),lower(?2))>0)"
               " AND (?3='' OR unit=?3) AND (?4='' OR key=?4) AND (?5='' OR command=?5)"
               " AND (?6='' OR substr(time,1,10)>=?6) AND (?7='' OR substr(time,1,10)<=?7)"
               " ORDER BY time DESC, id DESC");
  // The numbers match ?1 to ?8 in the SQL, not the order in which they appear there; ?8 comes
  // first in the text.
  st.text(1, f.table_prefix)
      .text(2, f.table_part)
      .text(3, f.unit)
      .text(4, f.key)
      .text(5, f.command)
      .text(6, f.since)
      .text(7, f.until)
      .text(8, f.table);
  std::vector<Entry> out;
  while (st.step()) {
    Entry e;
    e.time = st.column_text(0);
    e.account = st.column_text(1);
    e.machine = st.column_text(2);
    e.office = st.column_text(3);
    e.command = st.column_text(4);
    e.table = st.column_text(5);
    e.recno = static_cast<std::uint32_t>(st.column_integer(6));
    e.unit = st.column_text(7);
    e.key = st.column_text(8);
    e.field = st.column_text(9);
    e.old_value = st.column_text(10);
    e.new_value = st.column_text(11);
    e.imported = st.column_integer(12) != 0;
    out.push_back(std::move(e));
  }
  return out;
}

// Table, unit and key form the primary key, so a second reason for the same three replaces the
// first. The table name is stored in lower case, which makes "QT1A" and "qt1a" one table; unit and
// key keep their case.
Status Store::put_reason(const SkipReason& r) {
  return transaction(db_.get(), [&] {
    Statement st(db_.get(),
                 "INSERT OR REPLACE INTO skip_reason(tbl,unit,key,reason,rules,figures,time,"
                 "account) VALUES(lower(?),?,?,?,?,?,?,?)");
    st.text(1, r.table)
        .text(2, r.unit)
        .text(3, r.key)
        .text(4, r.reason)
        .text(5, r.rules)
        .text(6, r.figures)
        .text(7, r.time)
        .text(8, r.account);
    return st.run() ? SQLITE_OK : st.code();
  });
}

Status Store::drop_reason(const std::string& table, const std::string& unit,
                          const std::string& key) {
  return transaction(db_.get(), [&] {
    // Lowers the table name as put_reason does, or the stored row would not be found.
    Statement st(db_.get(), "DELETE FROM skip_reason WHERE tbl=lower(?) AND unit=? AND key=?");
    st.text(1, table).text(2, unit).text(3, key);
    return st.run() ? SQLITE_OK : st.code();
  });
}

std::vector<SkipReason> Store::reasons(const std::string& table) const {
  std::vector<SkipReason> out;
  Statement st(db_.get(),
               "SELECT tbl,unit,key,reason,rules,figures,time,account FROM skip_reason"
               " WHERE tbl=lower(?) ORDER BY unit,key");
  st.text(1, table);
  while (st.step())
    out.push_back({st.column_text(0), st.column_text(1), st.column_text(2), st.column_text(3),
                   st.column_text(4), st.column_text(5), st.column_text(6), st.column_text(7)});
  return out;
}

// Folds the bytes into the digest passed in, one after the other, so long data can be digested in
// pieces: digest_of(b, digest_of(a, d)) equals the digest of a followed by b. Order matters, and
// empty input returns the digest unchanged. The product wraps modulo 2^64, as unsigned arithmetic
// does.
std::uint64_t digest_of(std::string_view bytes, std::uint64_t digest) {
  for (const unsigned char c : bytes) {
    digest ^= c;
    digest *= 1099511628211ull;
  }
  return digest;
}

}  // namespace th::history
