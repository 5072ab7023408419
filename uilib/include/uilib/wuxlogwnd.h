// A log window: lines of text, each with a kind that derived windows may show in
// a column of their own in front of the text (the user area). Texts carry their
// own line ends; a text without one leaves its line open for the next text.
// The window keeps the newest lines only, as a terminal does, so that a peer
// that sends for hours cannot grow it without end: past kMaxLines lines, or
// kMaxChars characters in all, the oldest lines go, and line indices (the
// current line, the first line shown) move with the lines they name.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QStringView>
#include <deque>

#include "platform/wintypes.h"

class CWuxLogWnd : public QAbstractScrollArea {
 public:
  explicit CWuxLogWnd(QWidget* parent = nullptr);

  static constexpr int kMaxLines = 50000;
  // Enough for the longest lines of bytes that the serial links log (frames and
  // discarded runs of a few kilobytes) many hundred times over.
  static constexpr qsizetype kMaxChars = qsizetype{16} << 20;
  // A line of text that reaches this length goes on in a new line, so that texts
  // without line ends cannot make one line without end. A line of bytes is
  // always whole: it is as long as its bytes, which its sender bounds.
  static constexpr qsizetype kMaxLineLength = 4096;

  void ClearAll();
  // Appends the text; every "\r\n" (also split over two texts), "\n" or "\r" ends
  // a line. New lines take `kind`.
  void AppendText(const QString& text, int kind = 0);
  // Appends the bytes as one line of hexadecimal bytes ("01 1A FF").
  void AppendBytes(int kind, const BYTE* bytes, int count);

  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  bool IsValidLine(int line) const { return line >= 0 && line < GetLineCount(); }
  QString GetLineText(int line) const;
  // The kind of the line, -1 for an invalid one.
  int GetLineKind(int line) const;
  // The line the user clicked or moved to last; -1 when none.
  int GetCurLine() const { return m_curLine; }
  void SetCurLine(int line);

  // Width in pixels of the column in front of the text.
  void SetUserAreaWidth(int width);
  int GetUserAreaWidth() const { return m_userWidth; }
  // The unit the window measures its text in (an average character's width).
  int GetSizeUnit() const;
  // Space between the user area and a line's text, and inside the user area.
  static constexpr int kLeftMargin = 4;
  int GetLineHeight() const;

 protected:
  // Draws the user area of a line; nothing here.
  virtual void DrawUserArea(QPainter& painter, const QRect& area, int line);
  // A left double-click on a line, after the window made it the current line.
  virtual void OnDblClkLine(int line);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct Line {
    int kind;
    QString text;
    bool open;  // no line end yet: the next text continues it
  };
  void AddPiece(QStringView piece, int kind, bool ends);
  // The line grew by `added` characters.
  void Grown(const Line& line, qsizetype added);
  // Drops the oldest lines past the bounds; the number dropped.
  int DropOldest();
  void Changed(bool followTail, int dropped = 0);
  bool AtTail() const;
  int LineAt(int y) const;
  void UpdateBars();

  std::deque<Line> m_lines;
  qsizetype m_chars = 0;  // in all lines
  int m_curLine = -1;
  int m_userWidth = 0;
  int m_textWidth = 0;
  bool m_endedWithCR = false;
};
