// One decision of the receive framer of the serial register protocol, shared by
// the module's side (simulator) and the host's side (portwatch). The caller
// keeps the received bytes, acts on the decision (drop bytes from the front,
// take one frame off the front, or wait for more) and asks again.
#pragma once

#include <span>

#include "modelcore/device/comm.h"

// A received frame is at most this long (LEN at most 2044).
inline constexpr int kProjMaxRxFrame = 2048;

struct ProjFrameStep {
  enum Action {
    Wait,     // nothing to do until more bytes arrive
    Discard,  // the first `count` bytes start no frame: drop and report them
    Drop,     // the first `count` bytes precede a lone h1 at the end: drop them unreported
    Frame,    // the first `count` bytes are one whole frame (LEN + 4)
  };
  Action action = Wait;
  int count = 0;
};

// Looks at the front of `rx` for a frame opened by h1 h2 with LEN in the byte
// order of `order`. A lone h1 at the very end is kept for the next bytes (the
// bytes before it are dropped first, unreported); a header whose frame would
// exceed kProjMaxRxFrame loses its two header bytes.
ProjFrameStep ProjNextFrameStep(std::span<const BYTE> rx, BYTE h1, BYTE h2, const CProjComm& order);
