// The dialog that gives selected user images consecutive new ids from a start
// id the user types. OK checks every move first (the first refusal shows its
// message and keeps the dialog open), then renumbers through the image library
// and marks the project modified. "备份工程" backs the project up meanwhile.
#pragma once

#include <QDialog>
#include <vector>

#include "platform/wintypes.h"

class QLineEdit;

class CUserImageID : public QDialog {
 public:
  // The ids to renumber, in the order they get their new ids.
  explicit CUserImageID(std::vector<UINT> ids, QWidget* parent = nullptr);

  // The start id after OK.
  UINT GetStartId() const { return m_nStart; }
  // 0 when every image may move to start + its position; else the message
  // shown for the first that may not.
  UINT CheckMove(UINT start) const;

  void accept() override;

 private:
  std::vector<UINT> m_ids;
  UINT m_nStart = 0;
  QLineEdit* m_edit;
};
