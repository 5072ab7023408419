// The property page of the clock: the text page without the active state and
// the format link 2015, whose "Link" offers the page language's ready-made
// date pictures (commands 1000 + i) and time pictures (2000 + j) in a pop-up
// menu, appending the chosen one to the clock's picture, and whose "Clear"
// empties the picture. A changed picture is one undo step.
#pragma once

#include "widgets/drawtextbaseprop.h"
#include "widgets/mytimeformats.h"

class CDrawClock;
class CPropCtrlLink;
class QMenu;

class CDrawClockProp : public CDrawTextBaseProp {
  Q_OBJECT

 public:
  static constexpr int kFirstDateCommand = 1000;
  static constexpr int kFirstTimeCommand = 2000;
  // The longest menu item text.
  static constexpr int kMaxItemChars = 254;

  CDrawClockProp();

  // The menu of the clock's language, items carrying their command in data();
  // empty when no formatter can be made.
  void BuildFormatMenu(CDrawClock& clock, QMenu& menu);

 private:
  void OnFormat(const QString& linkId);
  // Appends the picture that the command names; nothing for another command.
  void PickFormat(CDrawClock& clock, int command);

  CPropCtrlLink* m_format;
  CMyTimeFormats m_formats;
};
