#include "checking/password_check.h"

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/files/temporary_names.h"
#include "platform/text/tcvn3.h"
#include "platform/text/utf8.h"
#include "platform/text/xbase_text.h"
#include "session/change_history.h"
#include "tables/open_table.h"
#include "tables/password_hash.h"
#include "tables/reference_fields.h"

namespace th::checking {

namespace {

constexpr const char* kField = "MatKhau";

// Wipes a secret when the scope ends, however it ends.
struct Wiped {
  std::string& secret;
  ~Wiped() { tables::wipe(secret); }
};

// The typed text (UTF-8) as the bytes the tables hold (TCVN3); nothing when
// it holds a character TCVN3 lacks, which no stored password can hold either.
std::optional<std::string> as_table_bytes(const std::string& utf8) {
  auto bytes = text::utf8_to_tcvn3(utf8);
  if (!bytes) return std::nullopt;
  return std::move(bytes).value();
}

// The characters of a UTF-8 text, a malformed byte counting as one.
std::size_t characters(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++n)
    if (!text::next_code_point(utf8, pos)) ++pos;
  return n;
}

// The failure of a fault that ended the write: a table fault keeps its kind
// (a full disk, a read-only folder) for the message.
Status failure_of(const std::exception& e) {
  const auto* table_fault = dynamic_cast<const dbf::Error*>(&e);
  return Status::failure(e.what(), table_fault ? table_fault->kind() : ErrorKind::Other);
}

// A password table whose MatKhau is no text field holds no password we
// can read or write: the table is damaged.
Status damaged_unless_text_field(const dbf::Table& table) {
  const int i = table.field_index(kField);
  if (i >= 0 && table.fields()[static_cast<std::size_t>(i)].type == 'C') return Status::success();
  return Status::failure(table.path().string() + ": no character field " + kField,
                         ErrorKind::Damaged);
}

// Writes the password table anew: fill puts the records into a table of the
// old structure (MatKhau widened to hold width bytes when it is narrower),
// built beside the old table under a temporary name (which the start-up
// tidy removes when a kill leaves it) and then copied over the old table
// through a new file renamed into place, so that a crash at any moment
// leaves the old table or the new one.
Status write_anew(const std::filesystem::path& host, const dbf::Table* old, std::size_t width,
                  const std::function<void(dbf::Table&)>& fill,
                  const files::LogicalPath* recorded = nullptr) {
  const auto scratch = files::temporary_beside(host);
  try {
    Result<dbf::Table> fresh = Result<dbf::Table>::failure("");
    if (!old) {
      fresh = dbf::Table::create(scratch, tables::password_fields());
    } else if (const auto matkhau = static_cast<std::size_t>(old->field(kField));
               old->fields()[matkhau].length >= width) {
      fresh = old->copy_structure(scratch);
    } else {
      std::vector<dbf::FieldSpec> widened;
      for (std::size_t i = 0; i < old->fields().size(); ++i) {
        const auto& f = old->fields()[i];
        if (f.hidden()) continue;
        const std::size_t length = i == matkhau ? std::max<std::size_t>(width, 128) : f.length;
        widened.push_back({f.name, f.type, static_cast<std::uint16_t>(length), f.decimals});
      }
      fresh = dbf::Table::create(scratch, widened, old->variant(), old->code_page());
    }
    if (!fresh) return Status::failure(fresh.error(), fresh.kind());
    fill(*fresh);
    fresh->close();
    const auto copy = [&] { return dbf::copy_table_file(scratch, host); };
    // Setting the password is an event of the history, never its hash.
    const Status copied =
        recorded ? session::ChangeHistory::replace_file(*recorded, scratch, copy) : copy();
    std::error_code ec;
    std::filesystem::remove(scratch, ec);
    return copied;
  } catch (const std::exception& e) {
    std::error_code ec;
    std::filesystem::remove(scratch, ec);
    return failure_of(e);
  }
}

}  // namespace

Result<bool> check_system_password(const files::Workspace& fs, const files::LogicalPath& path,
                                   std::string& typed) {
  const Wiped typed_wiped{typed};
  if (!fs.exists(path)) return Result<bool>::failure("Không có tệp " + path.str() + "!");
  auto table = tables::open_table(fs, path, dbf::Mode::ReadOnly);
  if (!table) return Result<bool>::failure(table.error());
  if (Status text = damaged_unless_text_field(*table); !text)
    return Result<bool>::failure(text.error, text.kind);
  auto bytes = as_table_bytes(typed);
  if (!bytes) return false;
  const Wiped bytes_wiped{*bytes};
  try {
    const int field = table->field(kField);
    for (std::uint32_t r = 1; r <= table->record_count(); ++r) {
      const std::string_view stored = table->raw(r, field);
      if (text::trim(stored).empty()) continue;
      if (tables::is_password_hash(stored)) {
        if (tables::password_matches(stored, *bytes)) return true;
        continue;
      }
      if (!tables::clear_password_matches(stored, *bytes)) continue;
      auto hash = tables::hash_password(*bytes);
      if (!hash) return Result<bool>::failure(hash.error());
      const Status rewritten =
          write_anew(fs.host_or_throw(path), &*table, hash->size(), [&](dbf::Table& fresh) {
            fresh.append_from(*table);
            fresh.set_text(r, fresh.field(kField), *hash);
          });
      if (!rewritten) return Result<bool>::failure(rewritten.error, rewritten.kind);
      return true;
    }
  } catch (const std::exception& e) {
    return Result<bool>::failure(e.what());
  }
  return false;
}

Status set_system_password(const files::Workspace& fs, const files::LogicalPath& path,
                           std::string& password) {
  const Wiped password_wiped{password};
  if (text::trim(password).empty()) return Status::failure("Mật khẩu không được để trống.");
  // What the password box cannot type could never be typed to open the rules.
  for (const unsigned char c : password)
    if (c < 0x20 || c == 0x7F)
      return Status::failure(
          "Mật khẩu không được chứa ký tự điều khiển (Tab, xuống dòng, NUL...).");
  if (characters(password) > kMaxPasswordLength)
    return Status::failure("Mật khẩu dài quá " + std::to_string(kMaxPasswordLength) + " ký tự.");
  if (!fs.exists(path.parent()))
    return Status::failure("Không có thư mục " + path.parent().str() + "!");
  auto bytes = as_table_bytes(password);
  if (!bytes) return Status::failure("Mật khẩu có ký tự không có trong bảng mã TCVN3.");
  const Wiped bytes_wiped{*bytes};
  auto hash = tables::hash_password(*bytes);
  if (!hash) return Status::failure(hash.error());
  try {
    std::optional<dbf::Table> old;
    if (fs.exists(path)) {
      auto opened = tables::open_table(fs, path, dbf::Mode::ReadOnly);
      if (!opened) return Status::failure(opened.error());
      if (Status text = damaged_unless_text_field(*opened); !text) return text;
      old.emplace(std::move(opened).value());
    }
    return write_anew(
        fs.host_or_throw(path), old ? &*old : nullptr, hash->size(),
        [&](dbf::Table& fresh) {
          fresh.set_text(fresh.append_blank(), fresh.field(kField), *hash);
        },
        &path);
  } catch (const std::exception& e) {
    return failure_of(e);
  }
}

}  // namespace th::checking
