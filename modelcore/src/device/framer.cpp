/*
 * Looks at the received bytes and tells what to do next: take a whole frame, remove bytes that
 * cannot start one, or, with an empty step, wait for more.
 */
#include "modelcore/device/framer.h"

ProjFrameStep ProjNextFrameStep(std::span<const BYTE> rx, BYTE h1, BYTE h2, const CProjComm& order) {
  const size_t n = rx.size();
  if (n == 0) return {};
  // The first h1 that has a byte after it.
  size_t p = 0;
  while (p + 1 < n && rx[p] != h1) ++p;
  if (p + 1 >= n) {
    // A final h1 is kept because its h2 may still arrive.
    if (rx[n - 1] != h1) return {ProjFrameStep::Discard, static_cast<int>(n)};
    if (n == 1) return {};
    return {ProjFrameStep::Drop, static_cast<int>(n - 1)};
  }
  if (rx[p + 1] != h2) return {ProjFrameStep::Discard, static_cast<int>(p + 1)};
  if (p > 0) return {ProjFrameStep::Discard, static_cast<int>(p)};
  if (n < 4) return {};
  // The length field leaves out the four header bytes: 10 means a frame of 14.
  const int total = order.Peer2CPU16U(rx.data() + 2) + 4;
  if (total > kProjMaxRxFrame) return {ProjFrameStep::Discard, 2};
  if (n < static_cast<size_t>(total)) return {};
  return {ProjFrameStep::Frame, total};
}
