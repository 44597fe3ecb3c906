// kill_test [--records N] [--kills K] [--seed S] [--dir DIR] [--cli PATH]
// [--merged N] [--ops a,b,...]: kills the writing commands of tonghop-cli at
// random moments and checks what they leave. Each round runs one of check,
// normalise, totals --xls, listing, an append of another office's file of N
// records (append --yes; every seventh unit code one character long, which
// the normalisation that follows pads), a backup copy, an append of records
// as the entry dialog makes them (write-through, field by field) and a save
// of corrected figures as the check-and-correct grid makes it (buffered), the
// last two with the history of changes as the window keeps it, over the 01A
// data file of a demo workspace (given some codes to change first, so that
// every run has something to write), kills it with
// SIGKILL after a random part of its usual time, starts the program again
// (select) and then checks that
//  - the data file holds every old record or every new one: the bytes it had
//    before, or those a whole run of the same command makes from them (an
//    append: the old records, then whole records but the last, which holds
//    a first part of its fields; after an append of another file, the new
//    records are the old and the new ones all normalised);
//  - the backup folder holds the older copy or a whole new one, and after
//    the next backup to it nothing but the new copy and its history;
//  - every table of the workspace opens in the engine, python3-dbf and
//    dbfread, and every spreadsheet in xlrd (every 20th round: read whole);
//  - no temporary file or journal of ours is left;
//  - the history of changes agrees with the data file: no entry of the
//    round when the file is old, when new as many as a whole run leaves
//    (an append keyed field by field: one per record and per field the
//    file holds of it).
// --ops runs only the commands named (say merge,backup).
// It takes minutes: ctest does not run it. Results go to standard output.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"
#include "platform/files/temporary_names.h"
#include "platform/history/history_store.h"
#include "session/change_history.h"
#include "session/history_table.h"
#include "support/data01a.h"
#include "tables/open_table.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kPython = "/usr/bin/python3";
const std::vector<std::string> kAllOps = {"check",  "normalise", "totals",  "listing",
                                          "append", "merge",     "correct", "backup"};
constexpr std::uint32_t kAppended = 30;  // records one append round keys, field by field
constexpr const char* kDataFile = "C:\\huyen\\B01A_09\\Data\\H01A0609.F05";

// The other office's file that merge appends, beside the workspace, and the
// folder a backup copies into.
fs::path g_merged, g_backup;

// The program under test: --cli PATH, else the one built beside this one.
std::string g_cli = std::string(TH_BINARY_DIR) + "/tonghop-cli";

const std::string& cli() {
  return g_cli;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::uint64_t hash_of(const fs::path& p) {
  const std::string bytes = read_file(p);
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h ^ bytes.size();
}

[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "FAILED: %s\n", why.c_str());
  std::exit(1);
}

// The words of a command of tonghop-cli over the workspace.
std::vector<std::string> words_of(const fs::path& root, const std::string& op) {
  std::vector<std::string> w{cli(), "--root", root.string()};
  if (op == "totals") {
    for (const char* s : {"totals", "--form", "01A", "--by", "article", "--xls"}) w.push_back(s);
  } else if (op == "merge") {
    for (const char* s : {"append", "--form", "01A", "--yes", "--from"}) w.push_back(s);
    w.push_back(g_merged.string());
  } else if (op == "backup") {
    for (const char* s : {"backup", "--form", "01A", "--to"}) w.push_back(s);
    w.push_back(g_backup.string());
  } else if (op == "select") {
    for (const char* s : {"select", "--form", "01A", "--month", "6", "--year", "2009"})
      w.push_back(s);
  } else {
    for (const char* s : {op.c_str(), "--form", "01A"}) w.push_back(s);
  }
  return w;
}

// The record the entry keys as its j-th: the value of each field in order.
std::vector<std::string> keyed_record(std::uint32_t j) {
  std::vector<std::string> v{"05", std::to_string(90 + j % 50)};
  for (int c = 1; c <= th::bench::kFigureColumns; ++c) v.push_back(std::to_string((j * c) % 97));
  return v;
}

// What the entry dialog writes for each record: a blank record with the
// office's unit, then each field as it is left, every change in the file at once.
[[noreturn]] void key_records(const fs::path& root) {
  try {
    const th::session::Context ctx{th::files::Workspace(root)};
    th::session::ChangeHistory history(ctx, "Cập nhật dữ liệu");
    auto t = th::tables::open_table(ctx.fs, th::files::LogicalPath(kDataFile));
    if (!t) _exit(3);
    for (std::uint32_t j = 1; j <= kAppended; ++j) {
      const auto v = keyed_record(j);
      const auto r = t->append_blank();
      t->set_text(r, 0, v[0]);
      t->set_text(r, 1, v[1]);
      for (int c = 1; c <= th::bench::kFigureColumns; ++c)
        t->set_number(r, 1 + c, std::stod(v[1 + static_cast<std::size_t>(c)]));
    }
    _exit(0);
  } catch (...) {
    _exit(4);
  }
}

// The figures the check-and-correct grid corrects in round k: every
// 1000th record's c1 and c2, saved at once.
[[noreturn]] void correct_records(const fs::path& root, int k) {
  try {
    const th::session::Context ctx{th::files::Workspace(root)};
    th::session::ChangeHistory history(ctx, "Kiểm tra, Hiệu chỉnh bản ghi có lỗi");
    auto t =
        th::tables::open_table(ctx.fs, th::files::LogicalPath(kDataFile), th::dbf::Mode::Buffered);
    if (!t) _exit(3);
    for (std::uint32_t r = 1 + static_cast<std::uint32_t>(k) % 1000; r <= t->record_count();
         r += 1000)
      for (const char* name : {"c1", "c2"}) {
        const int f = t->field(name);
        const double v = t->number(r, f);
        t->set_number(r, f, v >= 99 ? 0 : v + 1);
      }
    t->save_all();
    _exit(0);
  } catch (...) {
    _exit(4);
  }
}

// The entries of the history of changes.
std::size_t history_entries(const fs::path& root) {
  const auto db = root / "K362_09" / "data" / "LichSu.db";
  if (!fs::exists(db)) return 0;
  auto store = th::history::Store::open(db, false);
  if (!store) die(store.error());
  return store->query({}).size();
}

pid_t start(const fs::path& root, const std::string& op, int k = 0) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (op == "append") key_records(root);
  if (op == "correct") correct_records(root, k);
  const auto w = words_of(root, op);
  std::vector<char*> argv;
  for (const auto& s : w) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  ::dup2(null, 2);
  ::execv(argv[0], argv.data());
  _exit(127);
}

// Runs op to its end; gives its time in seconds.
double run_whole(const fs::path& root, const std::string& op, int k = 0) {
  const auto t0 = Clock::now();
  const pid_t child = start(root, op, k);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || (op != "check" && op != "listing" && WEXITSTATUS(status) != 0))
    die(op + " did not run to its end (status " + std::to_string(status) + ")");
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Gives the command of round k work to do, were its last run whole: unit
// codes of one character that normalise pads, codes that the check sets
// again. Written before the round, and not killed.
void give_work(const fs::path& data, const std::string& op, int k) {
  if (op != "normalise" && op != "check" && op != "listing") return;
  auto t = th::dbf::Table::open(data, th::dbf::Mode::Buffered);
  if (!t) die(t.error());
  const bool units = op == "normalise";
  const int field = units ? t->field("dv") : t->field("loi");
  const std::uint32_t step = units ? 500 : 200;
  for (std::uint32_t r = 1 + static_cast<std::uint32_t>(k) % step; r <= t->record_count();
       r += step) {
    if (units)
      t->set_text(r, field, std::string(1, "123456789"[r % 9]));
    else
      t->set_number(r, field, 0);
  }
  t->save_all();
}

// Tables and spreadsheets of the workspace, and what is left that must not be.
struct Scan {
  std::vector<fs::path> tables, sheets, leftovers;
};

Scan scan(const fs::path& root) {
  Scan s;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().filename().string();
    std::string ext = e.path().extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(c));
    if (th::files::temporary_name(name) || th::dbf::journal::is_journal_name(name))
      s.leftovers.push_back(e.path());
    else if (ext == ".dbf" || ext.rfind(".f", 0) == 0)
      s.tables.push_back(e.path());
    else if (ext == ".xls")
      s.sheets.push_back(e.path());
  }
  return s;
}

// Every table opens in python3-dbf and dbfread with the count its header
// states (read whole when full), every spreadsheet in xlrd.
constexpr const char* kReaders = R"(import os, sys, dbf, dbfread, xlrd
full = sys.argv[1] == 'full'
for i, path in enumerate(sys.argv[2:]):
    if path.lower().endswith('.xls'):
        book = xlrd.open_workbook(path)
        for sheet in book.sheets():
            if full:
                for r in range(sheet.nrows): sheet.row_values(r)
        continue
    t = dbfread.DBF(path, encoding='latin-1', ignore_missing_memofile=True)
    n = t.header.numrecords
    if full:
        live = sum(1 for _ in t)
        dead = sum(1 for _ in t.deleted)
        assert live + dead == n, (path, live, dead, n)
    # python3-dbf takes a name without .dbf for a stem: it reads a link so named.
    link = path
    if not path.lower().endswith('.dbf'):
        link = sys.argv[0] + '.%d.dbf' % i
        if os.path.lexists(link): os.remove(link)
        os.symlink(path, link)
    d = dbf.Table(link, codepage='cp437')
    d.open(dbf.READ_ONLY)
    assert len(d) == n, (path, len(d), n)
    if n:
        list(d[n - 1])
        list(d[0])
    d.close()
)";

void check_readers(const Scan& s, bool full, const fs::path& work) {
  std::ofstream(work / "readers.py") << kReaders;
  std::string cmd =
      std::string(kPython) + " " + (work / "readers.py").string() + (full ? " full" : " header");
  for (const auto* list : {&s.tables, &s.sheets})
    for (const auto& p : *list) cmd += " '" + p.string() + "'";
  if (std::system(cmd.c_str()) != 0) die("an independent reader refused a file");
  for (const auto& p : s.tables) {
    auto t = th::dbf::Table::open(p, th::dbf::Mode::ReadOnly);
    if (!t) die(t.error());
  }
}

// The data file after an append round: the old records, then whole keyed
// records but the last, which holds its first fields.
std::size_t check_appended(const fs::path& data, const std::string& old_bytes,
                           std::uint32_t old_count) {
  auto t = th::dbf::Table::open(data, th::dbf::Mode::ReadOnly);
  if (!t) die(t.error());
  const std::size_t length = t->record_length();
  const std::size_t header = static_cast<std::size_t>(
      static_cast<unsigned char>(old_bytes[8]) | static_cast<unsigned char>(old_bytes[9]) << 8);
  const std::string now = read_file(data);
  if (now.compare(header, old_count * length, old_bytes, header, old_count * length) != 0)
    die("an append changed the old records");
  std::size_t entries = 0;  // one for each record appended and each field it holds
  for (std::uint32_t r = old_count + 1; r <= t->record_count(); ++r) {
    ++entries;
    const auto v = keyed_record(r - old_count);
    const bool last = r == t->record_count();
    bool blank_seen = false;
    for (std::size_t f = 0; f < v.size(); ++f) {
      std::string got(t->raw(r, static_cast<int>(f)));
      got.erase(0, got.find_first_not_of(' '));
      got.erase(got.find_last_not_of(' ') + 1);
      // The last record may stop short of any of its fields, the unit too.
      const bool blank = got.empty();
      if (blank && last) {
        blank_seen = true;
        continue;
      }
      if (blank_seen || got != v[f])
        die("appended record " + std::to_string(r) + " is torn at field " + std::to_string(f));
      ++entries;
    }
  }
  return entries;
}

// The other office's file: records of the generator, every seventh with a
// unit code of one character, which the normalisation after the append pads
// in the same write.
void write_merged(const fs::path& path, std::uint32_t records, std::uint64_t seed) {
  th::bench::write_data01a(path, records, seed);
  auto t = th::dbf::Table::open(path, th::dbf::Mode::Buffered);
  if (!t) die(t.error());
  const int dv = t->field("dv");
  for (std::uint32_t r = 1; r <= t->record_count(); r += 7)
    t->set_text(r, dv, std::string(1, "123456789"[r % 9]));
  t->save_all();
}

// No record of the file keeps a unit code of one character.
void check_normalised(const fs::path& data) {
  auto t = th::dbf::Table::open(data, th::dbf::Mode::ReadOnly);
  if (!t) die(t.error());
  const int dv = t->field("dv");
  for (std::uint32_t r = 1; r <= t->record_count(); ++r) {
    const auto v = t->raw(r, dv);
    if (v.find_first_not_of(' ') == v.find_last_not_of(' ') && v.find_first_not_of(' ') != v.npos)
      die("record " + std::to_string(r) + " of the appended file is not normalised");
  }
}

// Files of the backup folder other than the copy and its history.
std::vector<fs::path> backup_leftovers(const fs::path& copy) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(copy.parent_path()))
    if (e.path() != copy && e.path() != th::session::history_table_beside(copy))
      out.push_back(e.path());
  return out;
}

std::vector<std::string> ops_of(const std::string& list) {
  std::vector<std::string> ops;
  std::stringstream in(list);
  for (std::string op; std::getline(in, op, ',');) {
    if (std::find(kAllOps.begin(), kAllOps.end(), op) == kAllOps.end()) die("no command " + op);
    ops.push_back(op);
  }
  return ops;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint32_t records = 500000;
  int kills = 200;
  std::uint64_t seed = 1;
  std::uint32_t merged = 200;
  fs::path dir = fs::temp_directory_path() / "th_kill_test";
  std::vector<std::string> ops = kAllOps;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--records") records = static_cast<std::uint32_t>(std::stoul(v));
    if (a == "--kills") kills = std::stoi(v);
    if (a == "--seed") seed = std::stoull(v);
    if (a == "--dir") dir = v;
    if (a == "--cli") g_cli = v;
    if (a == "--merged") merged = static_cast<std::uint32_t>(std::stoul(v));
    if (a == "--ops") ops = ops_of(v);
  }
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path root = dir / "huyen", work = dir / "work";
  fs::create_directories(work);
  if (std::system((cli() + " --root '" + root.string() + "' init-demo >/dev/null").c_str()) != 0)
    die("init-demo");
  run_whole(root, "select");
  const fs::path data = root / "B01A_09" / "Data" / "H01A0609.F05";
  g_merged = work / "H01A0609.F07";
  write_merged(g_merged, merged, seed + 1);
  g_backup = work / "backup";
  fs::create_directories(g_backup);
  const fs::path copy = g_backup / data.filename();
  th::bench::write_data01a(data, records, seed);
  std::printf("data file: %u records, %ju bytes; other office's file: %u records\n", records,
              static_cast<std::uintmax_t>(fs::file_size(data)), merged);

  // How long each command takes when it runs to its end, from a copy.
  const fs::path snapshot = work / "snapshot";
  fs::copy_file(data, snapshot);
  std::map<std::string, double> usual;
  for (const auto& op : ops) {
    give_work(data, op, 0);
    usual[op] = run_whole(root, op);
    if (op == "merge") check_normalised(data);
    fs::copy_file(snapshot, data, fs::copy_options::overwrite_existing);
    std::printf("%-10s %.2f s when whole\n", op.c_str(), usual[op]);
  }

  // The bytes a whole run makes from given bytes, for each command.
  std::map<std::pair<std::string, std::uint64_t>, std::uint64_t> whole_result;
  std::map<std::pair<std::string, std::uint64_t>, std::size_t> whole_entries;
  std::mt19937_64 rng(seed);
  std::map<std::string, int> rounds, old_state, new_state, between;
  int leftovers_cleared = 0, journals_seen = 0, backup_leftovers_cleared = 0;
  const std::string older_copy = "an older copy of the data file";
  const auto t0 = Clock::now();
  for (int k = 0; k < kills; ++k) {
    const std::string op = ops[rng() % ops.size()];
    // Every merge starts from the same file, which it would double each time.
    if (op == "merge") fs::copy_file(snapshot, data, fs::copy_options::overwrite_existing);
    if (op == "backup") std::ofstream(copy, std::ios::binary | std::ios::trunc) << older_copy;
    give_work(data, op, k);
    const std::string old_bytes = read_file(data);
    const std::uint64_t before = hash_of(data);
    std::uint32_t old_count = 0;
    {
      auto t = th::dbf::Table::open(data, th::dbf::Mode::ReadOnly);
      if (!t) die(t.error());
      old_count = t->record_count();
    }
    const auto delay = std::chrono::duration<double>(
        std::uniform_real_distribution<double>(0.0, 1.1)(rng) * usual[op]);
    const std::size_t entries_before = history_entries(root);
    const pid_t child = start(root, op, k);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ++rounds[op];
    const Scan killed = scan(root);
    for (const auto& p : killed.leftovers) journals_seen += p.string().ends_with(".~journal");
    leftovers_cleared += static_cast<int>(killed.leftovers.size());

    // The next start of the program clears what the kill left.
    run_whole(root, "select");
    const Scan after = scan(root);
    if (!after.leftovers.empty()) die("left after the next start: " + after.leftovers[0].string());
    check_readers(after, k % 20 == 0 || k + 1 == kills, work);

    const std::uint64_t now = hash_of(data);
    const std::size_t entries = history_entries(root) - entries_before;
    const auto disagree = [&](const std::string& why) {
      // Built once, on the way out.
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
      die("after " + op + " killed in round " + std::to_string(k) + ": " + why + " (" +
          std::to_string(entries) + " entries)");
    };
    if (op == "backup") {
      if (now != before || entries != 0) disagree("a backup changed the data file or its history");
      const std::string copied = read_file(copy);
      if (copied != older_copy && copied != old_bytes)
        disagree("the copy is neither the older one nor a whole new one");
      (copied == older_copy ? old_state : new_state)[op]++;
      backup_leftovers_cleared += static_cast<int>(backup_leftovers(copy).size());
      // The next backup to the folder clears what the killed one left there.
      run_whole(root, "backup");
      if (const auto left = backup_leftovers(copy); !left.empty())
        die("left in the backup folder after the next backup: " + left[0].string());
      if (read_file(copy) != old_bytes) die("the next backup did not copy the data file");
      continue;
    }
    if (op == "append") {
      if (check_appended(data, old_bytes, old_count) != entries)
        disagree("the history does not hold each keyed field");
      (now == before ? old_state : between)[op]++;
      continue;
    }
    if (now == before) {
      if (entries != 0) disagree("the file is old, the history new");
      ++old_state[op];
      continue;
    }
    if (op == "totals") die("totals changed the data file");
    // listing saves the check's codes first, then its own: two writes, each
    // whole, so the check's result is a state it may leave too.
    std::vector<std::string> writes{op};
    if (op == "listing") writes.insert(writes.begin(), "check");
    bool whole = false;
    std::size_t expected = 0;
    for (const auto& w : writes) {
      // A correction's records depend on the round.
      const auto key = std::make_pair(w == "correct" ? w + std::to_string(k) : w, before);
      if (!whole_result.count(key)) {
        // A whole run from the old bytes, the killed state kept aside.
        const fs::path killed_copy = work / "killed";
        fs::copy_file(data, killed_copy, fs::copy_options::overwrite_existing);
        std::ofstream(data, std::ios::binary | std::ios::trunc) << old_bytes;
        const std::size_t entries_then = history_entries(root);
        run_whole(root, w, k);
        whole_result[key] = hash_of(data);
        whole_entries[key] = history_entries(root) - entries_then;
        fs::copy_file(killed_copy, data, fs::copy_options::overwrite_existing);
        run_whole(root, "select");
      }
      if (!whole && now == whole_result[key]) {
        whole = true;
        expected = whole_entries[key];
      }
    }
    if (!whole) disagree("the data file is neither the old one nor the new one");
    if (op == "merge") check_normalised(data);
    if (entries != expected)
      disagree("the file is new, the history holds not its " + std::to_string(expected) +
               " entries");
    ++new_state[op];
  }
  const double minutes = std::chrono::duration<double>(Clock::now() - t0).count() / 60;
  std::printf(
      "\n%d kills in %.1f min; %d leftovers (%d journals) found after kills, all cleared "
      "by the next start; %d in the backup folder, all cleared by the next backup\n",
      kills, minutes, leftovers_cleared, journals_seen, backup_leftovers_cleared);
  std::printf("%-10s %7s %7s %7s %9s\n", "command", "kills", "old", "new", "appended");
  for (const auto& op : ops)
    std::printf("%-10s %7d %7d %7d %9d\n", op.c_str(), rounds[op], old_state[op], new_state[op],
                between[op]);
  std::printf(
      "every data file was all old or all new, its history agreeing with it; every file "
      "read by python3-dbf, dbfread and xlrd\n");
  return 0;
}
