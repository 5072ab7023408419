// The rule every step of an image's load keeps: a count, size, length or offset
// that the file declares is held to the format's limits and to the bytes present
// before it sizes a buffer or bounds a loop or a copy, and records that several
// users share are counted once for every use, so that what a load builds and
// does grows with the file, never with what the file claims. A file that breaks
// the rule is refused whole: CProjException 5102 with ERROR_INVALID_DATA, which
// unloads everything loaded so far. A record that is simply not there (its
// offset is -1 or lies outside the data) is left to the step that reads it.
#pragma once

#include <cstdint>
#include <span>

#include "modelcore/format/prjbinreader.h"

// Refuses the image being loaded.
[[noreturn]] void RefuseImage();
inline void RequireImage(bool kept) {
  if (!kept) RefuseImage();
}

// An area that several records may each claim: every claim is charged, and the
// claims together may not exceed the area's size. Claims whose records the
// compiler stores once for each user (control records, string values, pixel
// data) never exceed it in an image the compiler wrote.
class CUseBudget {
 public:
  explicit CUseBudget(uint64_t bytes) : m_left(bytes) {}
  // Charges count x unit bytes; refuses the image when they exceed what is left.
  void Charge(uint64_t count, uint64_t unit);

 private:
  uint64_t m_left;
};

// Blocks of the main data that records point at. Each answers false when the
// block is missing (offset -1, or its head outside the data) and refuses the
// image for a block that breaks its limits: a text longer than 1023 bytes or
// without its NUL, a string value beyond 1024 bytes, send data of 0 or more than
// 32 bytes, byte data beyond 16384 bytes or with differing lengths, or any block
// that runs past the data.
bool LoadTextBlock(const CPrjBytes& main, uint32_t offset, std::span<const uint8_t>& text);
// A capacity of 0 counts as missing: such a register cannot be made.
bool LoadStrValueBlock(const CPrjBytes& main, uint32_t offset, std::span<const uint8_t>& cells);
bool LoadSendDataBlock(const CPrjBytes& main, uint32_t offset);
bool LoadBytesBlock(const CPrjBytes& main, uint32_t offset, std::span<const uint8_t>& bytes);
