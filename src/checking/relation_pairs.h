#pragma once
// The 01A and 01B files side by side as the relation check compares them:
// working copies in memory in which every unit-article key of either file is
// present in both (a key missing on one side gets a record there with that
// unit and article and zero figures), each 01A record paired with the first
// 01B record of its key. The data files themselves are only read.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/files/workspace.h"
#include "platform/result.h"

namespace th::checking {

/// The working copies of one pair of files, held buffered and never saved.
class RelationPairs {
 public:
  /// One 01A record of the copy and the 01B record of its key.
  struct Pair {
    std::uint32_t a2 = 0, b = 0;
  };

  /// Reads and completes the two files; an error names a file that cannot
  /// be read.
  static Result<RelationPairs> make(const files::Workspace& fs, const files::LogicalPath& file_01a,
                                    const files::LogicalPath& file_01b);
  RelationPairs(RelationPairs&&) noexcept;
  RelationPairs& operator=(RelationPairs&&) noexcept;
  ~RelationPairs();

  /// The copy of the 01A file (alias a2 in the rules).
  const dbf::Table& a2() const;
  /// The copy of the 01B file (alias b).
  const dbf::Table& b() const;
  /// Every record of the 01A copy in the order of its key (dv and dl, each
  /// trimmed), equal keys in stored order, with its partner.
  const std::vector<Pair>& pairs() const;

 private:
  struct Impl;
  explicit RelationPairs(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace th::checking
