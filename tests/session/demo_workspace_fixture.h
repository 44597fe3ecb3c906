#pragma once
// A fresh copy of the demo workspace in a temporary directory for each test:
// the demo is laid out once per test program, by tonghop-cli init-demo as a
// user lays it out, and copied, since hashing its password is slow by design.
// Running the program keeps the demo builder out of the tests of the layers
// below it. Header-only, for the test programs that need it.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/dbf/table.h"
#include "platform/text/xbase_text.h"
#include "session/context.h"
#include "support/cli_run.h"
#include "tables/open_table.h"

namespace th::testing {

class DemoWorkspace {
 public:
  DemoWorkspace();
  ~DemoWorkspace();
  DemoWorkspace(const DemoWorkspace&) = delete;
  DemoWorkspace& operator=(const DemoWorkspace&) = delete;

  /// The host directory standing for C:\huyen.
  const std::filesystem::path& root() const { return root_; }
  /// The system password init-demo gave.
  static const std::string& password();
  /// A working context over this workspace.
  session::Context context() const { return session::Context(files::Workspace(root_)); }
  /// The host path of a logical path of the workspace.
  std::filesystem::path host(const files::LogicalPath& p) const;
  /// Opens a table of the workspace read-only; a failure fails the test by throwing.
  dbf::Table open(const files::LogicalPath& p) const;
  /// Stores the period of DotTKnay.dbf (one record), or empties it when thang is nothing.
  void set_period(const char* thang, const char* nam) const;
  /// Replaces madv of the office record.
  void set_office_code(const char* madv) const;

 private:
  std::filesystem::path root_;
};

namespace fixture_detail {

struct Master {
  std::filesystem::path root;
  std::string password;
};

inline const Master& master() {
  static const Master m = [] {
    Master out{
        std::filesystem::temp_directory_path() / ("th_demo_master_" + std::to_string(::getpid())),
        {}};
    std::filesystem::remove_all(out.root);
    const auto run = test::run_cli(out.root, {"init-demo"});
    const std::string said = "System password (stored only as a hash): ";
    const auto at = run.out.find(said);
    if (run.status != 0 || at == std::string::npos)
      throw std::runtime_error("tonghop-cli init-demo: " + run.err);
    const auto end = run.out.find('\n', at);
    out.password = run.out.substr(at + said.size(), end - at - said.size());
    // The lock the program held is no part of the workspace it laid out.
    std::filesystem::remove(out.root / "tonghop.lock");
    return out;
  }();
  return m;
}

struct MasterCleanup {
  ~MasterCleanup() {
    std::error_code ec;
    std::filesystem::remove_all(
        std::filesystem::temp_directory_path() / ("th_demo_master_" + std::to_string(::getpid())),
        ec);
  }
};
inline MasterCleanup cleanup;

}  // namespace fixture_detail

inline DemoWorkspace::DemoWorkspace() {
  static std::atomic<int> counter{0};
  root_ = std::filesystem::temp_directory_path() /
          ("th_demo_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(root_);
  std::filesystem::copy(fixture_detail::master().root, root_,
                        std::filesystem::copy_options::recursive);
}

inline DemoWorkspace::~DemoWorkspace() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

inline const std::string& DemoWorkspace::password() {
  return fixture_detail::master().password;
}

inline std::filesystem::path DemoWorkspace::host(const files::LogicalPath& p) const {
  return files::Workspace(root_).host_or_throw(p);
}

inline dbf::Table DemoWorkspace::open(const files::LogicalPath& p) const {
  return tables::open_table_or_throw(files::Workspace(root_), p, dbf::Mode::ReadOnly);
}

inline void DemoWorkspace::set_period(const char* thang, const char* nam) const {
  auto t = tables::open_table_or_throw(files::Workspace(root_), session::Paths{}.tepdottknay);
  t.zap();
  if (!thang) return;
  const auto r = t.append_blank();
  t.set_text(r, t.field("Thang_Nay"), thang);
  t.set_text(r, t.field("Nam_Nay"), nam);
}

inline void DemoWorkspace::set_office_code(const char* madv) const {
  auto t = tables::open_table_or_throw(files::Workspace(root_), session::Paths{}.tephethongduc);
  t.set_text(1, t.field("madv"), madv);
}

}  // namespace th::testing
