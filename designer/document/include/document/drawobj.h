// Base of every widget the designer places on a page, keyboard or menu. Each
// widget is live in the open project's undo history from its construction to
// its destruction, so that one taken off its page for undo dies only when the
// history is cleared.
#pragma once

class CDrawObj {
 public:
  CDrawObj(const CDrawObj&) = delete;
  CDrawObj& operator=(const CDrawObj&) = delete;
  virtual ~CDrawObj();

  // -1 none, else 0..0xFFFE.
  int GetId() const { return m_nId; }
  // Asks the view showing the widget to repaint it; nothing while no view shows it.
  void Invalidate();

 protected:
  CDrawObj();

 private:
  int m_nId = -1;
};
