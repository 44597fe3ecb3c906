#pragma once
// The history of changes of a workspace, in an embedded SQLite database: an
// append-only list of entries, each written first as part of a pending batch
// beside the write of the table it describes, then settled once the table
// holds that write. A batch still pending at the next start is settled or
// dropped by what its table holds (its proof), so that a change and its
// entries are there together or not at all.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

struct sqlite3;

namespace th::history {

/// One change. Texts are UTF-8.
struct Entry {
  std::string time;     ///< local time, YYYY-MM-DD HH:MM:SS
  std::string account;  ///< the operating-system account
  std::string machine;
  std::string office;   ///< the office code
  std::string command;  ///< the menu command's caption or the CLI verb
  std::string table;    ///< the table's logical path
  std::uint32_t recno = 0;
  std::string unit, key;  ///< what the record stands for
  std::string field;      ///< the field changed, or what happened to the record
  std::string old_value, new_value;
  bool imported = false;  ///< brought along with a copied data file
};

/// What the table holds once a batch's write is done: its record count and a
/// digest of the records that write leaves, by number.
struct Proof {
  std::filesystem::path file;  ///< the table on this machine
  std::uint32_t count = 0;
  std::vector<std::uint32_t> recnos;
  std::uint64_t digest = 0;
};

/// A batch written but not yet settled.
struct PendingBatch {
  std::int64_t id = 0;
  Proof proof;
};

/// Which entries a query gives; empty texts select everything.
struct Filter {
  std::string table;         ///< the table's logical path is it (no regard to case)
  std::string table_prefix;  ///< the table's logical path starts with it (no regard to case)
  std::string table_part;    ///< the table's path contains it (no regard to case)
  std::string unit, key, command;
  std::string since, until;  ///< YYYY-MM-DD, both days included
};

/// Why an error of a record was left as it is, kept with the record's key and
/// what the record was when the reason was given.
struct SkipReason {
  std::string table, unit, key;  ///< the table's logical path and the record's key
  std::string reason;            ///< one line, perhaps empty
  std::string rules;             ///< the texts of the rules the record broke, one a line
  std::string figures;           ///< the record's figures, as written
  std::string time, account;
};

/// The database of one workspace.
class Store {
 public:
  Store(Store&&) noexcept;
  Store& operator=(Store&&) noexcept;
  ~Store();

  /// Opens the database at file, making it when missing, to write; or, with
  /// writable false, an existing one to read. The error says, in the
  /// system's language, why it cannot be used (damaged, read-only, full disk).
  static Result<Store> open(const std::filesystem::path& file, bool writable = true);

  /// Writes entries as one pending batch in one transaction; gives its id.
  Result<std::int64_t> add_pending(const std::vector<Entry>& entries, const Proof& proof);
  /// The batch's write is in its table: its entries count from now on.
  Status settle(std::int64_t batch);
  /// The batch's write never reached its table: its entries go.
  Status drop(std::int64_t batch);
  /// The batches neither settled nor dropped, oldest first.
  std::vector<PendingBatch> pending() const;
  /// Adds entries as settled at once (those imported with a copied file).
  Status add_settled(const std::vector<Entry>& entries);
  /// The settled entries that filter selects, newest first.
  std::vector<Entry> query(const Filter& filter) const;

  /// Keeps the reason of a record, replacing the one its key had.
  Status put_reason(const SkipReason& reason);
  /// Forgets the reason of a record's key.
  Status drop_reason(const std::string& table, const std::string& unit, const std::string& key);
  /// The reasons kept for the records of the table at a logical path.
  std::vector<SkipReason> reasons(const std::string& table) const;

 private:
  explicit Store(sqlite3* db);
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Closer> db_;
};

/// FNV-1a over bytes, continuing from digest: the digest of a proof.
std::uint64_t digest_of(std::string_view bytes, std::uint64_t digest = 14695981039346656037ull);

}  // namespace th::history
