// The listener a widget attaches to the registers its fields reference: a
// register calls it after every change. It lives inside its widget, so its
// reference count is fixed at 1.
#pragma once

#include "modelcore/core/objbase.h"
#include "modelcore/interfaces/reglib.h"

class CDrawObj;

class CRegOwner : public CObjStaticImpl<IProjRegOwner> {
 public:
  explicit CRegOwner(CDrawObj* owner) : m_pOwner(owner) {}

  // Repaints the widget.
  void OnRegChanged(UINT addr) override;
  // TRUE with the widget's id; FALSE for a null `out`.
  BOOL GetObjectId(int* out) override;

 private:
  CDrawObj* m_pOwner;
};
