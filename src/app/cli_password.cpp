// tonghop-cli password: sets the system password. From a terminal it is
// typed twice without echo; otherwise it is the first line of standard input.
// An empty or mismatched password is refused; PassWord.dbf keeps only its hash.
#include <cstdio>
#include <string>

#include "app/cli_verbs.h"
#include "checking/password_check.h"
#include "platform/ui/console_secret.h"
#include "session/context.h"
#include "session/fault_message.h"
#include "tables/password_hash.h"

namespace th::cli {

int verb_password(const Args& args) {
  session::Context ctx{files::Workspace(args.root)};
  auto password = ui::read_secret_line("Mật khẩu hệ thống mới: ");
  if (!password) {
    std::fprintf(stderr, "Không đọc được mật khẩu, mật khẩu chưa đổi.\n");
    return kError;
  }
  if (ui::input_is_terminal()) {
    auto again = ui::read_secret_line("Nhập lại mật khẩu: ");
    const bool same = again && *again == *password;
    if (again) tables::wipe(*again);
    if (!same) {
      tables::wipe(*password);
      std::fprintf(stderr, "Hai lần nhập không giống nhau, mật khẩu chưa đổi.\n");
      return kError;
    }
  }
  const Status stored = checking::set_system_password(ctx.fs, ctx.paths.teppassword, *password);
  if (!stored) {
    const ErrorData error{stored.kind, stored.error, std::nullopt};
    std::fprintf(stderr, "%s\n", session::fault_message(ctx, error, ctx.paths.teppassword).c_str());
    return kError;
  }
  std::printf("Đã lưu mật khẩu hệ thống vào %s (chỉ lưu mã băm).\n",
              ctx.paths.teppassword.str().c_str());
  return kOk;
}

}  // namespace th::cli
