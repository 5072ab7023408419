/*
 * Builds a status bar whose message area falls back to an idle text and whose right side holds
 * three indicator labels, hidden at first. The labels are kept by id: SetIndicators picks which
 * are shown, and the pane text calls read or change one whether or not it is visible. Unknown ids
 * are ignored.
 */
#include "shellframe/barstatus.h"

#include <QLabel>
#include <algorithm>

#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "shellframe/cmdids.h"

CBarStatus::CBarStatus(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QString::number(ID_BAR_STATUS));
  for (UINT id : {ID_INDICATOR_RESOLUTION, ID_INDICATOR_COLOR_DEPTH, ID_INDICATOR_DEVICE}) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::number(id));
    label->hide();
    addPermanentWidget(label);
    m_indicators[id] = label;
  }
  // The message pane shows the idle text whenever nothing else.
  connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) {
    // showMessage emits messageChanged again, but with the idle text, so the empty test ends the
    // recursion.
    if (text.isEmpty()) showMessage(LoadStr(kStrIdle));
  });
  showMessage(LoadStr(kStrIdle));
}

void CBarStatus::SetIndicators(std::span<const UINT> ids) {
  for (const auto& [id, label] : m_indicators) {
    const bool shown = std::find(ids.begin(), ids.end(), id) != ids.end();
    label->setVisible(shown);
  }
}

bool CBarStatus::HasIndicator(UINT id) const {
  const auto it = m_indicators.find(id);
  // isHidden tells whether the label itself was hidden; isVisible would also be false while the
  // window is not yet on screen.
  return it != m_indicators.end() && !it->second->isHidden();
}

void CBarStatus::SetPaneText(UINT id, const QString& text) {
  const auto it = m_indicators.find(id);
  // Equal text is skipped, which spares the label needless updates when the same value is set
  // repeatedly.
  if (it != m_indicators.end() && it->second->text() != text) it->second->setText(text);
}

QString CBarStatus::GetPaneText(UINT id) const {
  const auto it = m_indicators.find(id);
  return it == m_indicators.end() ? QString() : it->second->text();
}
