/*
 * Walks the workspace from its root, settles the write journals it finds and deletes abandoned
 * temporary files. Errors are passed over, so one bad file or folder does not stop the rest.
 */
#include "tables/workspace_tidy.h"

#include <system_error>
#include <vector>

#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"
#include "platform/files/file_lock.h"
#include "platform/files/temporary_names.h"

namespace th::tables {
namespace fs = std::filesystem;

namespace {

// C:\huyen\B01A_09\Data\file lies three levels below the root.
constexpr int kDepth = 3;

void tidy_directory(const fs::path& dir, int depth, bool holds_lock) {
  std::error_code ec;
  std::vector<fs::path> subdirs;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind_ec;
    // Links are not followed, which keeps the walk inside the workspace.
    if (it->is_symlink(kind_ec)) continue;
    if (it->is_directory(kind_ec)) {
      // The root is depth 1 and Data is depth 3, so folders inside Data are not entered.
      if (depth < kDepth) subdirs.push_back(it->path());
      continue;
    }
    const std::string name = it->path().filename().string();
    std::string table;
    if (dbf::journal::is_journal_name(name, &table)) {
      try {
        dbf::journal::settle(dir / table);
      } catch (const dbf::Error&) {
        // Left for the next open of the table, which reports it.
      }
      continue;
    }
    const auto temp = files::temporary_name(name);
    if (!temp || !it->is_regular_file(kind_ec)) continue;
    // A name with a process id is kept while that process runs; one without is kept unless the
    // lock is held.
    if (temp->pid ? files::process_running(*temp->pid) : !holds_lock) continue;
    std::error_code remove_ec;
    fs::remove(it->path(), remove_ec);
  }
  for (const auto& sub : subdirs) tidy_directory(sub, depth + 1, holds_lock);
}

}  // namespace

void tidy_workspace(const files::Workspace& fs, bool holds_lock) {
  tidy_directory(fs.root(), 1, holds_lock);
}

}  // namespace th::tables
