#include "jpegerror.h"

namespace pixconv {
namespace {

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  auto* mgr = reinterpret_cast<JpegErrorMgr*>(cinfo->err);
  std::longjmp(mgr->jump, 1);
}

// Level -1 is a warning; higher levels are trace messages, which are dropped.
void EmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0) ErrorExit(cinfo);
}

void OutputMessage(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* InitJpegError(JpegErrorMgr* mgr) {
  jpeg_std_error(&mgr->pub);
  mgr->pub.error_exit = ErrorExit;
  mgr->pub.emit_message = EmitMessage;
  mgr->pub.output_message = OutputMessage;
  return &mgr->pub;
}

}  // namespace pixconv
