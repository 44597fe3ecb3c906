// The kinds of failure that the C library's error numbers tell, the same on
// every host: the POSIX calls and the C runtime of Windows set them alike.
#include <cerrno>

#include "platform/files/native_file.h"

namespace th::files {

ErrorKind kind_of_errno(int error_number) {
  switch (error_number) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:  // a file-size limit: as full as a disk for the file being written
      return ErrorKind::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return ErrorKind::ReadOnly;
    case ENOENT:
    case ENOTDIR:
      return ErrorKind::Missing;
    default:
      return ErrorKind::Other;
  }
}

}  // namespace th::files
