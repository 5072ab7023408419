// The module's bitmap fonts: a font of one height with up to two parts, a
// single-byte part (SBC: one glyph per byte value) and a double-byte part (MBC:
// one glyph per character of the font's charset), each a glyph file of
// fixed-size 1-bit glyphs. The font plug-in serves them from a project's fonts
// folder, the simulator from a compiled image; the graph plug-in draws with them.
//
// Glyph layout (glyph files, 1-bit bitmaps and the compiled image alike): rows
// top to bottom of ceil(width / 8) bytes, most significant bit leftmost, a set
// bit is ink; glyph i at i x height x ceil(width / 8). A file has no header.
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"
#include "platform/winerror.h"
#include "platform/wintypes.h"

class QWidget;
struct IProjFontLib;
struct IProjReporter;

// Results of the font interfaces besides the common ones.
inline constexpr HRESULT kProjFontNotFound = HResultFromWin32(1168);   // 0x80070490
inline constexpr HRESULT kProjFontCancelled = HResultFromWin32(1223);  // 0x800704C7

// Heights and glyph widths a font part may have; the compiled font table keeps
// each in one byte.
inline constexpr int kProjFontMinSize = 6;
inline constexpr int kProjFontMaxSize = 255;

// The bytes of one glyph file, whole.
struct IProjFontData : IObjBase {
  virtual UINT GetSize() = 0;
  // Pointer to `offset`, or null when offset + size overflows 32 bits or passes
  // the end of the data.
  virtual const BYTE* GetData(UINT offset, UINT size) = 0;
};

struct IProjFont : IObjBase {
  // -1 when unset.
  virtual int GetId() = 0;
  virtual QString GetName() = 0;
  // Charset type for CreateCharsetObject; -1 when unset.
  virtual int GetCharset() = 0;
  virtual QString GetCharsetName() = 0;
  virtual int GetCodePage() = 0;
  virtual int GetHeight() = 0;

  // The part is complete: a file is named, its glyph size is above 0 and its
  // width within kProjFontMinSize ... kProjFontMaxSize.
  virtual BOOL HasSbc() = 0;
  virtual int GetSbcWidth() = 0;
  // height x ceil(width / 8) bytes.
  virtual int GetSbcGlyphSize() = 0;
  // 0 until the part is loaded.
  virtual int GetSbcGlyphCount() = 0;
  // The glyph file's name relative to the fonts folder.
  virtual QString GetSbcFile() = 0;
  // The fonts folder joined with the file name: S_OK; kProjFontNotFound when the
  // part is not complete; E_FAIL when the name is not a plain file name (it
  // would lead out of the fonts folder). The path is empty on failure.
  virtual HRESULT GetSbcFilePath(QString& path) = 0;
  // Loads on first use. S_OK with a reference; S_FALSE and null when the part is
  // absent (no file named, or one that is not a regular file of the fonts
  // folder); the load's error once, and E_FAIL without reading afterwards.
  virtual HRESULT GetSbcData(IProjFontData** out) = 0;

  virtual BOOL HasMbc() = 0;
  virtual int GetMbcWidth() = 0;
  virtual int GetMbcGlyphSize() = 0;
  virtual int GetMbcGlyphCount() = 0;
  virtual QString GetMbcFile() = 0;
  virtual HRESULT GetMbcFilePath(QString& path) = 0;
  virtual HRESULT GetMbcData(IProjFontData** out) = 0;

  // S_OK with a reference to the font's library; E_INVALIDARG for null; E_FAIL
  // where fonts have no library.
  virtual HRESULT GetLib(IProjFontLib** out) = 0;
  // The font-properties dialog on a copy of the font: S_OK when confirmed (the
  // font takes the copy and drops its glyph data), kProjFontCancelled when
  // cancelled, E_INVALIDARG for a null reporter.
  virtual HRESULT EditProperties(QWidget* parent, IProjReporter* reporter) = 0;
  // Loads both parts; E_FAIL at once after a failed load.
  virtual HRESULT LoadData() = 0;
  // Drops both parts' glyph data; both glyph counts become 0.
  virtual HRESULT UnloadData() = 0;
};

// Exports of the font plug-in. FromFile reads the whole file: E_INVALIDARG for a
// null out-pointer or an empty path, the system error when the file cannot be
// opened or read (a file that is not a regular file cannot be opened), E_FAIL
// when it is empty or 2 GiB or larger. FromMemory neither copies nor owns the
// bytes: the caller keeps them alive while the object lives.
extern "C" HRESULT CreateFontDataObjectFromFile(const QString& path, IProjFontData** out);
extern "C" HRESULT CreateFontDataObjectFromMemory(const void* data, UINT size, IProjFontData** out);
using PFN_CreateFontDataObjectFromFile = HRESULT (*)(const QString& path, IProjFontData** out);
using PFN_CreateFontDataObjectFromMemory = HRESULT (*)(const void* data, UINT size, IProjFontData** out);
