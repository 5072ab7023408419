// Sends the checked favourites in list order, each followed by its delay, round
// after round until the user presses "结束" or Escape, which ends it at once,
// also in the middle of a delay. Runs on timers of the dialog's own event loop.
#pragma once

#include <QDialog>
#include <QTimer>

class CCommLink;
class CFavoriteList;

class CDlgCmdSend : public QDialog {
 public:
  CDlgCmdSend(QWidget* parent, const CFavoriteList& list, CCommLink& link);

  // "结束", Escape and the close box: the cycle stops and the dialog ends with OK.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Sends the next checked favourite and waits its delay; a round ends when the
  // list (its count read at the round's start) is through.
  void Step();

  const CFavoriteList& m_list;
  CCommLink& m_link;
  QTimer m_timer{this};  // a child: the dialog's state can be seen from outside
  int m_next = 0;
  int m_roundCount = 0;
  bool m_sentInRound = false;
  bool m_started = false;
};
