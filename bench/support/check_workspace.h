#pragma once
// A workspace for the check of form 01A of June 2009, office 05, over the
// generated 1 000 000-record data file: the file as H01A0609.F05, the 25
// rules of bench/rules01a.txt in QT1A.dbf, every unit of the file in
// MotDV.dbf, every article but each 40th in DL.dbf (one outside district
// competence), so that the look-ups find errors too. Made once under root,
// kept for the next run.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "session/context.h"

namespace th::bench {

struct CheckWorkspace {
  static constexpr std::uint32_t kRecords = 1'000'000;

  explicit CheckWorkspace(std::filesystem::path root);

  /// The host path of a logical one, its folder made.
  std::filesystem::path host(const std::string& logical);
  /// The data file as keyed in, never checked.
  void fresh();
  /// The check command up to its dialog; gives sobglap; its stop boxes throw.
  std::uint32_t check();

  std::filesystem::path root;
  std::filesystem::path pristine;  ///< the generated file, never written
  std::filesystem::path data;      ///< the data file the check works on
  session::Context ctx;

 private:
  void table(const std::string& logical, const std::vector<dbf::FieldSpec>& fields,
             const std::vector<std::vector<std::string>>& rows);
};

}  // namespace th::bench
