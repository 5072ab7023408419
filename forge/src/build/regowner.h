// How a compile object becomes a user of a register: it embeds a CRegOwner that
// the register holds among its owners, and answers where it sits in the image.
#pragma once

#include "modelcore/interfaces/reglib.h"

namespace ProjBuild {

// A compile object that uses registers (every widget does through this base).
class CRegUser {
 public:
  // The page id of the object's page, and its index among the page's controls
  // (-1 until emitted).
  virtual int GetRegUserPageId() const = 0;
  virtual int GetRegUserCtrlIndex() const = 0;

 protected:
  ~CRegUser() = default;
};

// The owner a register keeps for one compile object. It lives inside the object,
// so AddRef and Release do nothing, and it has nothing to say back.
class CRegOwner final : public CObjStaticImpl<IProjRegOwner> {
 public:
  explicit CRegOwner(CRegUser* user) : m_user(user) {}
  void OnRegChanged(UINT) override {}
  BOOL GetObjectId(int*) override { return FALSE; }
  CRegUser* GetUser() const { return m_user; }

 private:
  CRegUser* m_user;
};

}  // namespace ProjBuild
