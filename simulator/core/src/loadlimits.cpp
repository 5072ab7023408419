/*
 * Guards the loading of project images: a budget caps how much data the image's records may claim,
 * and helpers fetch single blocks from the main data. A block whose 16-bit head cannot be read
 * counts as absent and gives false. Once the head is readable, a body that does not fit refuses
 * the whole image.
 */
#include "simcore/loadlimits.h"

#include "modelcore/core/projexception.h"
#include "platform/winerror.h"
#include "simcore/simstrings.h"

void RefuseImage() { CProjException::ThrowIR(IDS_READ_IMAGE_FAILED, HResultFromWin32(13)); }  // ERROR_INVALID_DATA

void CUseBudget::Charge(uint64_t count, uint64_t unit) {
  // Dividing avoids overflow in count * unit. With 100 left and a unit of 24, a count of 4 passes
  // and leaves 4, but 5 is refused.
  RequireImage(unit == 0 || count <= m_left / unit);
  m_left -= count * unit;
}

namespace {

// The block's 16-bit head, when it lies inside the data.
bool Head(const CPrjBytes& main, uint32_t offset, uint16_t& head) {
  return offset != kPrjNone32 && main.ReadU16(offset, head);
}

}  // namespace

bool LoadTextBlock(const CPrjBytes& main, uint32_t offset, std::span<const uint8_t>& text) {
  uint16_t n;
  if (!Head(main, offset, n)) return false;
  RequireImage(PrjReadString(main, offset, text));
  return true;
}

bool LoadStrValueBlock(const CPrjBytes& main, uint32_t offset, std::span<const uint8_t>& cells) {
  uint16_t capacity;
  // A zero capacity counts as no block.
  if (!Head(main, offset, capacity) || capacity == 0) return false;
  RequireImage(PrjReadStrValue(main, offset, cells));
  return true;
}

bool LoadSendDataBlock(const CPrjBytes& main, uint32_t offset) {
  uint16_t n;
  std::span<const uint8_t> bytes;
  if (!Head(main, offset, n)) return false;
  RequireImage(PrjReadSendData(main, offset, bytes));
  return true;
}

bool LoadBytesBlock(const CPrjBytes& main, uint32_t offset, std::span<const uint8_t>& bytes) {
  uint16_t n;
  if (!Head(main, offset, n)) return false;
  RequireImage(PrjReadBytes(main, offset, bytes));
  return true;
}
