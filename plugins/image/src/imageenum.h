// Walks the library's filled slots in ascending id order.
#pragma once

#include "modelcore/interfaces/imagelib.h"

class CImageLib;

class CImageEnum : public CObjBaseImpl<IProjImageEnum> {
 public:
  explicit CImageEnum(CImageLib* lib) : m_lib(lib) {}
  ~CImageEnum() override;

  int GetCount() override;
  HRESULT Reset() override;
  HRESULT Next(IProjImage** out) override;

  void Detach() { m_lib = nullptr; }

 private:
  CImageLib* m_lib;
  UINT m_pos = 0;  // 0 .. 65536
};
