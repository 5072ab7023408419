// The application object: names the program (its settings key and the title of
// its message boxes) and runs the main dialog until it closes.
#pragma once

class CApp {
 public:
  // Needs the QApplication; returns the dialog's result.
  int Run();
};
