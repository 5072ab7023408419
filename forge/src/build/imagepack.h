// The image table (resource 6, one PRJ_IMAGE per picture) and the pixel data
// (resource 7): raw RGB565 pictures, JPEG streams of large ones, 32-bit ARGB
// pictures and point-list frames, each aligned to 4 and identical data stored once.
#pragma once

#include <bitset>
#include <optional>

#include "build/tablepack.h"

struct CRenderOutput;
class CFrameSet;

class CImagePack : public CTablePack {
 public:
  // What became of a picture.
  enum class EStored {
    kStored,
    kNoData,  // the JPEG encoding gave nothing
    kNoRoom,  // the data would pass what the compiled image can address
  };

  CImagePack() : CTablePack(sizeof(PRJ_IMAGE)) {}

  // How RGB565 pictures are stored: raw below `jpegMinLength` pixels, else as
  // JPEG of `jpegQuality`; `rotation` (degrees) says how the pixels are turned.
  void SetOptions(int jpegMinLength, int jpegQuality, int rotation);

  // Appends one entry; an id already in the table ends the build (3007).
  void AddEntry(const PRJ_IMAGE& entry);
  // One RGB565 picture, raw or JPEG.
  EStored AddRgb565(UINT id, const CRenderOutput& out);
  EStored AddArgb(UINT id, const CRenderOutput& out);
  // One picture of point-list frames of `format` (3 or 4), copied from the
  // frame set at the stride of its largest frame; more frames than the entry
  // can count is the internal error.
  EStored AddFrames(UINT id, UINT format, const CFrameSet& frames);
  // Whether `count` frames of which the largest has `largest` bytes still fit.
  bool FramesFit(UINT count, UINT largest) const;

  bool HasId(UINT id) const { return id < m_ids.size() && m_ids.test(id); }
  // Entries by image id.
  void Sort();
  // The trace line, then resources 8, 6 and 7 when there is any picture.
  void Write(IProjBinFileCreator* creator);

 private:
  // The data's offset: none (0xFFFFFFFF) for no bytes, nothing without room.
  std::optional<UINT> AddData(const void* bytes, UINT size);

  int m_jpegMinLength = 614401;
  int m_jpegQuality = 100;
  int m_rotation = 0;
  std::bitset<65536> m_ids;
};
