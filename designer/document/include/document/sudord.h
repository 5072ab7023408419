// Base of every undo record: the stored state of one target (a widget, a page, a
// page list, the user-image list) and how to write it back. A record points at
// its target and never owns it.
#pragma once

namespace sudo {

class SudoRd {
 public:
  virtual ~SudoRd() = default;
  // Writes the stored state back through the target's ordinary setters.
  virtual void apply() = 0;
};

}  // namespace sudo
