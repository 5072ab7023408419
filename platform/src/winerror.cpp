/*
 * Translates errno values into Win32 error codes and keeps one last-error value per thread.
 * SetLastErrorFromErrno maps the current errno through Win32FromErrno and stores the result, which
 * GetLastError then returns on the same thread.
 */
#include "platform/winerror.h"

#include <cerrno>

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD Win32FromErrno(int err) {
  switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EIO: return ERROR_CRC;
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EBUSY: return ERROR_BUSY;
    case EISDIR: return ERROR_DIRECTORY;
    case EILSEQ: return ERROR_NO_UNICODE_TRANSLATION;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    case ELOOP: return ERROR_BAD_PATHNAME;
    // An errno without a case above still yields an error, so it can't be mistaken for
    // ERROR_SUCCESS.
    default: return ERROR_OPEN_FAILED;
  }
}

// errno 0 ends up as E_FAIL, not S_OK, because HResultFromFailure turns a zero code into a
// failure.
HRESULT HResultFromErrno(int err) { return HResultFromFailure(static_cast<LONG>(Win32FromErrno(err))); }

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD code) { t_lastError = code; }

DWORD SetLastErrorFromErrno() {
  // Call this right after the failing call, since another library call may overwrite errno.
  t_lastError = Win32FromErrno(errno);
  return t_lastError;
}
