// A libjpeg error manager that returns control to the caller instead of ending
// the process. A warning ends the call like an error: libjpeg only warns about a
// cut-off or damaged stream and would otherwise go on producing rows from data
// that is not there.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace pixconv {

struct JpegErrorMgr {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// Installs the manager; the caller must setjmp(mgr->jump) before any libjpeg call
// that can fail or warn. Nothing is printed.
jpeg_error_mgr* InitJpegError(JpegErrorMgr* mgr);

}  // namespace pixconv
