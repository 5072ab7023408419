/*
 * Keeps one process-wide set of frame callbacks, which SetFrameHooks replaces as a whole.
 */
#include "shellbase/framehooks.h"

namespace {

CFrameHooks& Hooks() {
  static CFrameHooks hooks;
  return hooks;
}

}  // namespace

void SetFrameHooks(CFrameHooks hooks) { Hooks() = std::move(hooks); }

const CFrameHooks& FrameHooks() { return Hooks(); }
