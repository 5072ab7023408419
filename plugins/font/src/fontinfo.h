// FontInfo: the fields of one bitmap font and the rules that tie them together
// (glyph sizes follow height and widths; a new file drops that part's data).
#pragma once

#include <QString>

#include "modelcore/interfaces/font.h"

struct FontPart {
  int width = 0;
  int glyphSize = 0;   // height x ceil(width / 8)
  int glyphCount = 0;  // once loaded, else 0
  QString file;        // plain name inside the fonts folder; empty when absent
  CVelObjPtr<IProjFontData> data;
};

struct FontInfo {
  int id = -1;
  int charset = -1;
  int codePage = 0;
  int height = 0;
  FontPart sbc;
  FontPart mbc;
  QString name;
  QString charsetName;
  BOOL checked = FALSE;
  BOOL loadFailed = FALSE;

  void SetHeight(int h);
  void SetSbcWidth(int w);
  void SetMbcWidth(int w);
  // A new file drops the part's glyph data and clears the load-failure mark.
  void SetSbcFile(const QString& file);
  void SetMbcFile(const QString& file);
  // Empties a part: no file, width and glyph size 0, no data.
  void ClearSbc();
  void ClearMbc();
  // Takes type, code page and name of a charset that CreateCharsetObject makes;
  // false (nothing changed) for any other type.
  bool SetCharset(int type);

  bool IsSbcComplete() const { return IsComplete(sbc); }
  bool IsMbcComplete() const { return IsComplete(mbc); }
  // id >= 0, height and charset in range, at least one complete part.
  bool IsValid() const;

  static bool InSizeRange(int v) { return v >= kProjFontMinSize && v <= kProjFontMaxSize; }
  static bool IsComplete(const FontPart& part);

 private:
  void UpdateGlyphSizes();
  void SetFile(FontPart& part, const QString& file);
};

// A glyph file name as fonts.xml and the dialog may give it: a plain name, no
// folder part, not "." or "..".
bool IsPlainFontFileName(const QString& name);
