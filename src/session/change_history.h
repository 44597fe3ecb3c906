#pragma once
// The history of every change the program makes to the office's tables: the
// data files, the rule tables, the period table and the password (the event
// only). A command that writes opens it (the menu dispatch, a CLI verb) with
// the workspace lock held; while it is open, every such table opened to
// write tells it its writes, and each write's entries go into the database
// as a pending batch before the table's file changes and are settled once it
// has. A database that cannot be written stops the write with a message.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/history/history_store.h"
#include "session/context.h"

namespace th::session {

/// The history database of the workspace, in the program data directory.
LogicalPath history_file(const Context& ctx);

/// While alive, the writes of recorded tables are recorded under command.
class ChangeHistory {
 public:
  /// Opens the database for command (a menu item's caption or a CLI verb)
  /// and settles or drops the batches a killed run left pending.
  ChangeHistory(const Context& ctx, std::string command);
  ~ChangeHistory();
  ChangeHistory(const ChangeHistory&) = delete;
  ChangeHistory& operator=(const ChangeHistory&) = delete;

  /// What an append from another office's file and the 4A import are called.
  static constexpr const char* kAppendEvent = "Bổ sung từ tệp khác";
  static constexpr const char* kImport4AEvent = "Nhập tệp biểu 4A";
  /// The consolidation of a folder's files: one details line per file.
  static constexpr const char* kConsolidateEvent = "Bổ sung nhiều tệp";

  /// While an Event is alive, each write of a recorded table is one entry,
  /// what happened and its details, instead of one entry per field: an
  /// append from another office's file, the 4A import.
  class Event {
   public:
    /// imported: entries that come with the records (the history of a
    /// copied data file), kept in the same step as the event.
    Event(std::string what, std::string details, std::vector<history::Entry> imported = {});
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
  };

  /// Records a whole-file replacement of the table at path that holds
  /// the records of replacement once done, as the Event alive names it: the
  /// entry goes in pending, write runs, and the entry is settled when it
  /// succeeded; an error of the database throws before write runs. Without
  /// a history open, write just runs.
  static Status replace_file(const LogicalPath& path, const std::filesystem::path& replacement,
                             const std::function<Status()>& write);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

/// The SHA-256 of a file's bytes in hex; "?" when it cannot be read.
std::string sha256_of(const std::filesystem::path& file);

/// The details of an event that brings another file's records: its name,
/// size, SHA-256 and the records taken, as the entry shows them.
std::string source_details(const std::filesystem::path& file, std::uint32_t records);

/// The command of an entry as shown: marked "(nhập)" when it came with a copied file.
std::string shown_command(const history::Entry& e);

/// What the tables of a form start with: its folder, "C:\huyen\B01A_09\";
/// nothing for a text that names no form.
std::optional<std::string> form_tables(std::string_view form);

/// The settled entries filter selects, newest first; the error names the
/// database when it cannot be read.
Result<std::vector<history::Entry>> read_history(const Context& ctx, const history::Filter& filter);

}  // namespace th::session
