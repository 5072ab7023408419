// CApp: chipquery's application object; it runs the window until it is closed.
// Nothing is stored.
#pragma once

class CApp {
 public:
  int Run();
};
