// The images of the loaded image (sections 6 and 7): their frames, drawn into
// RGB565 surfaces from the stored pixel formats. Pixels stored for a turned
// screen are turned back once at load (RGB565 and ARGB frames) or on every draw
// (JPEG frames), so that a frame is always drawn in page orientation.
#pragma once

#include <memory>
#include <vector>

#include "modelcore/graphics/blend565.h"
#include "platform/wintypes.h"
#include "simcore/projres.h"

class CImageMgr;
class CJpegRows;
class CProjDIB;
struct IProjGraph;

class CImageObj {
 public:
  CImageObj(const PRJ_IMAGE& entry, const CImageMgr& owner) : m_entry(entry), m_owner(owner) {}

  int GetId() const { return m_entry.id; }
  int GetFormat() const { return m_entry.format & 0x0F; }
  int GetFrameCount() const { return m_entry.format >> 4; }
  int GetWidth() const { return m_entry.width; }
  int GetHeight() const { return m_entry.height; }
  const PRJ_IMAGE& Entry() const { return m_entry; }

  // The bytes of frame `index` (bytes per frame of them); null when the image
  // has no data, the index is out of range or the frame does not lie wholly
  // inside the pixel section.
  const BYTE* GetFrame(int index) const;
  // Draws the frame with its top-left corner at (x, y) of an RGB565 surface,
  // clipped to the surface.
  void Draw(CProjDIB& dib, int x, int y, int frame) const;
  // Draws the frame into the destination rectangle (device coordinates) of the
  // graph's RGB565 surface, clipped to the graph's clip rectangle; the image
  // point (offsetX, offsetY) lands on the rectangle's top-left corner.
  void Draw(IProjGraph* graph, const RECT& destination, int offsetX, int offsetY, int frame) const;

  struct Target;

 private:
  void Blit(const Target& target, int frame) const;

  PRJ_IMAGE m_entry;
  const CImageMgr& m_owner;
};

// Images in table order (sorted by id), found by id with a binary search.
class CImageObjList {
 public:
  void Add(CImageObj* image) { m_items.push_back(image); }
  void Clear() { m_items.clear(); }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  CImageObj* GetAt(int index) const;
  CImageObj* Find(int id) const;

 private:
  std::vector<CImageObj*> m_items;
};

class CImageMgr {
 public:
  CImageMgr();
  ~CImageMgr();

  // Ids up to this one are the project's own images; higher ones belong to widgets.
  static constexpr int kMaxUserImageId = 8191;

  // Reads the image table and the pixel section; an image without a usable
  // table or pixel section has no images. An entry whose frames reach beyond
  // the pixel section, or a JPEG entry of more than one frame, leaves no images
  // and refuses the image (loadlimits.h).
  void Load(IProjBinFileLoader* reader);
  void Unload();
  // Once per load, for the screen's rotation (0, 90, 180 or 270) and the page's
  // size (the screen in page orientation): a JPEG or point-list entry wider or
  // taller than the page leaves no images and refuses the image (the compiler
  // draws every picture on a page-sized surface), so that no draw of a picture
  // costs more than the screen. Then checks every JPEG stream against its
  // entry's size as the turned screen stores it (a stream whose header declares
  // another size, that cannot code that many pixels from its bytes, or that is
  // cut off refuses the image the same way), then turns the stored RGB565 and
  // ARGB frames: data shared by several entries is turned once.
  void Rotate(int rotation, SIZE page);

  const CImageObjList& GetImages() const { return m_all; }
  const CImageObjList& GetUserImages() const { return m_user; }
  int GetRotation() const { return m_rotation; }
  CPrjBytes PixelData() const { return m_pixels.View(); }
  // The stored rows of the JPEG stream drawn last, which every JPEG draw of the
  // image shares (imagemgr.cpp).
  CJpegRows& JpegRows() const { return *m_jpegRows; }

 private:
  void LoadEntries(const PRJ_TABLE_HEAD& head);
  void CheckSizes(SIZE page) const;
  void CheckJpegFrames() const;
  void TurnFrames();
  // Runs a step of the load; a refusal leaves no images.
  template <class Step>
  void UnloadOnRefusal(Step step);

  CProjRes m_table;
  CProjRes m_pixels;
  std::vector<std::unique_ptr<CImageObj>> m_objects;
  CImageObjList m_all;
  CImageObjList m_user;
  int m_rotation = 0;
  std::unique_ptr<CJpegRows> m_jpegRows;
};

// Pixel index rules of a turned screen, as the load pass applies them (the JPEG
// draw maps each decoded row by the same rules): `turned` gets the W x H
// page-orientation pixels of `stored`, which holds them as the module's turned
// screen stores them. Pixels are `size` bytes.
void TurnPixels(const BYTE* stored, BYTE* turned, int width, int height, int rotation, int size);
