// A libjpeg error manager that returns control to the caller instead of ending
// the process, and that counts warnings (a truncated or damaged stream only warns).
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace pixconv {

struct JpegErrorMgr {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  int warnings;
};

// Installs the manager; the caller must setjmp(mgr->jump) before any libjpeg call
// that can fail. Nothing is printed.
jpeg_error_mgr* InitJpegError(JpegErrorMgr* mgr);

}  // namespace pixconv
