#pragma once
// The system password table PassWord.dbf: one accepted password per record
// (field MatKhau), each stored as a salted slow hash. An entry that an older
// installation delivered in the clear is still accepted, once: the table is
// then rewritten with its hash in its place. The typed texts handed in here
// are wiped before the functions return, whatever the outcome.
#include <cstddef>
#include <string>

#include "platform/files/workspace.h"
#include "platform/result.h"

namespace th::checking {

/// The longest password, in characters, that the password box takes.
inline constexpr std::size_t kMaxPasswordLength = 64;

/// True when typed, trimmed and in capitals, matches an entry of the password
/// table at path (records marked for deletion included; a blank entry never
/// matches). A clear entry that matches is replaced by its hash, the whole
/// table written anew beside the old one and renamed into place. Error when
/// the table is missing or cannot be read or rewritten.
Result<bool> check_system_password(const files::Workspace& fs, const files::LogicalPath& path,
                                   std::string& typed);

/// Makes password the only system password: the table at path is written
/// anew (created when missing) with one record holding its hash. Error for a
/// password that is empty once trimmed, holds a control character (which the
/// password box cannot type) or is longer than kMaxPasswordLength, and when
/// the table cannot be written (with the kind of that failure).
Status set_system_password(const files::Workspace& fs, const files::LogicalPath& path,
                           std::string& password);

}  // namespace th::checking
