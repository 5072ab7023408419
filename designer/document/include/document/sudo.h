// One entry of the undo history: the state before an edit and the state after
// it. The entry owns both records; either may be null (it is then skipped).
#pragma once

#include <memory>

#include "document/sudord.h"

namespace sudo {

class Sudo {
 public:
  Sudo(SudoRd* before, SudoRd* after) : m_before(before), m_after(after) {}

  SudoRd* before() const { return m_before.get(); }
  SudoRd* after() const { return m_after.get(); }

 private:
  std::unique_ptr<SudoRd> m_before;
  std::unique_ptr<SudoRd> m_after;
};

}  // namespace sudo
