// The nine alignments: flags, XML names and display strings; the rules that keep
// one horizontal and one vertical bit; the drawing box of an aligned text.
#pragma once

#include <QRectF>
#include <QString>
#include <span>

#include "platform/wintypes.h"

struct TextAlignRow {
  UINT flags;
  const char* xmlName;
  UINT displayId;
};

std::span<const TextAlignRow> TextAlignRows();

inline constexpr UINT kDefaultTextAlign = 18;  // centre, middle

// The XML name of `flags`; "Center" for a value that has no row.
QString TextAlignName(UINT flags);
// The flags of an XML name; kDefaultTextAlign for an unknown name.
UINT TextAlignFromName(const QString& name);
// One horizontal bit (left, else right, else centre) and one vertical bit
// (top, else bottom, else middle).
UINT NormalizeTextAlign(UINT flags);

// Where a text of size w x h is drawn inside `rect` by `flags`: aligned, kept from
// starting before the rectangle's left or top, and cut to its right and bottom.
QRectF TextDrawBox(const RECT& rect, float w, float h, UINT flags);
