// One ARGB colour of the project XML; 0 means "no colour" and is never written.
#pragma once

#include <QString>

#include "platform/velxml.h"
#include "platform/wintypes.h"

class CColorPersist {
 public:
  CColorPersist(DWORD color = 0) : m_color(color) {}
  CColorPersist(const CColorPersist&) = default;
  CColorPersist& operator=(const CColorPersist&) = default;
  CColorPersist& operator=(DWORD color) {
    m_color = color;
    return *this;
  }
  operator DWORD() const { return m_color; }

  BOOL IsOk() const { return m_color != 0; }

  // A ULongH node `tag`; nothing for a colour of 0.
  void Save(CVelXmlNode& parent, const QString& tag) const;
  // FALSE and no change when `tag` is missing or holds no hexadecimal value.
  BOOL Load(const CVelXmlNode& parent, const QString& tag);
  // The element's own text as ULongH.
  BOOL Load(const CVelXmlNode& element);

 private:
  DWORD m_color;
};
