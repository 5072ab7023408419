#include "shelllogs/mylogwnd.h"

#include <QAction>
#include <QContextMenuEvent>

#include "document/project.h"
#include "modelcore/project/valueparser.h"
#include "platform/numparse.h"
#include "shellbase/shellutil.h"

namespace designer {

namespace {

// Room for the link's number, with a terminator: at most 15 digits are taken.
constexpr int kLinkNumberSize = 16;

// The number of the first match of `pattern`; FALSE without a match. A match
// whose number is not an int gives FALSE with `matched` set.
BOOL ReadLink(CValueParser& parser, const QString& pattern, const QString& text, int& id, bool& matched) {
  QString digits;
  matched = parser.MatchGroup(pattern, text, digits, kLinkNumberSize, 0) != FALSE;
  int32_t value = 0;
  if (!matched || !NumParse::ParseInt32(digits, value)) return FALSE;
  id = value;
  return TRUE;
}

}  // namespace

BOOL CMyLogWnd::ParseLinkText(const QString& text, int out[2]) {
  out[0] = out[1] = -1;
  if (text.isEmpty()) return FALSE;
  CValueParser parser;
  bool matched = false;
  if (ReadLink(parser, QStringLiteral("\\(IID={\\d+}\\)"), text, out[1], matched)) return TRUE;
  if (matched) return FALSE;  // a widget link whose number is out of range
  return ReadLink(parser, QStringLiteral("\\(PID={\\d+}\\)"), text, out[0], matched);
}

CMyLogWnd::CMyLogWnd(UINT menuId, const QString& menuName, QWidget* parent)
    : ::CMyLogWnd(parent), m_menuId(menuId), m_menuName(menuName) {
  AddCommand(kCmdClear, [this] { ClearAll(); });
}

void CMyLogWnd::CancelTask() {}

void CMyLogWnd::UpdateCommands() {
  if (QAction* clear = FindCommand(kCmdClear)) clear->setEnabled(GetLineCount() > 0);
}

QAction* CMyLogWnd::FindCommand(UINT id) const {
  for (QAction* action : actions()) {
    if (action->data().toUInt() == id) return action;
  }
  return nullptr;
}

QAction* CMyLogWnd::AddCommand(UINT id, std::function<void()> handler) {
  auto* action = new QAction(this);
  action->setData(id);
  action->setObjectName(QString::number(id));
  connect(action, &QAction::triggered, this, std::move(handler));
  addAction(action);
  return action;
}

// The base has made the clicked line the current one.
void CMyLogWnd::OnDblClkLine(int line) {
  int ids[2];
  if (!IsValidLine(line) || !ParseLinkText(GetLineText(line), ids)) return;
  CProject* project = TheProject();
  if (!project || !project->IsOpen()) return;
  if (ids[1] >= 0)
    project->ShowObjById(ids[1]);
  else
    project->OpenPageById(ids[0]);
}

void CMyLogWnd::contextMenuEvent(QContextMenuEvent* event) {
  UpdateCommands();
  // From the keyboard the menu opens at the window's top-left corner.
  const bool mouse = event->reason() == QContextMenuEvent::Mouse;
  ShowPopupMenu(m_menuId, m_menuName, mouse ? event->globalPos().x() : -1, mouse ? event->globalPos().y() : -1, this);
}

}  // namespace designer
