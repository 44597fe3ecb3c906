/*
 * Prints the working-file names held in a session context to standard output, one name=value line
 * each, in a fixed order. Values are printed as they stand, so khoi_tao_bien has to have filled
 * the context before.
 */
#include "app/cli_shell_verbs.h"

#include <cstdio>

#include "session/khoi_tao_bien.h"

namespace th::cli {

namespace {

void print_value(const char* name, const std::string& value) {
  std::printf("%s=%s\n", name, value.c_str());
}

}  // namespace

void print_paths(const session::Context& ctx) {
  print_value("cap", ctx.cap);
  print_value("thang", ctx.thang);
  print_value("nam", ctx.nam);
  print_value("madv", ctx.madv);
  print_value("tendv", ctx.tendv);
  print_value("cdiadanh", ctx.cdiadanh);
  print_value("pdata", ctx.pdata.str());
  print_value("tepdulieu", ctx.tepdulieu.str());
  print_value("teph", ctx.teph.str());
  print_value("ketquaxls", ctx.ketquaxls);
  print_value("teph_xxst", ctx.teph_xxst.str());
}

}  // namespace th::cli
