/*
 * Steps and checks a number whose only store is the edit's text, so typing and the arrows cannot
 * disagree. Step() reads through GetPos() and writes through SetPos(), which keeps the arrows
 * within the range.
 */
#include "myupdown.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/numparse.h"

CMyUpDown::CMyUpDown(QLineEdit* buddy, QWidget* parent) : QWidget(parent), m_buddy(buddy) {
  // The validator limits the characters only; the range is checked in GetPos().
  buddy->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), buddy));
  auto* up = new QToolButton;
  auto* down = new QToolButton;
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up, down}) {
    b->setAutoRepeat(true);
    b->setFixedSize(16, 11);
    // Clicking an arrow leaves the keyboard focus in the edit.
    b->setFocusPolicy(Qt::NoFocus);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up);
  layout->addWidget(down);
  connect(up, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CMyUpDown::SetRange(int low, int high) {
  m_low = std::min(low, high);
  m_high = std::max(low, high);
}

void CMyUpDown::SetPos(int value) { m_buddy->setText(QString::number(std::clamp(value, m_low, m_high))); }

int CMyUpDown::GetPos(bool* error) const {
  int32_t value = 0;
  const bool ok = NumParse::ParseInt32(m_buddy->text(), value) && value >= m_low && value <= m_high;
  if (error) *error = !ok;
  return std::clamp(static_cast<int>(value), m_low, m_high);
}

// A number out of range is first brought into it without a step: with 1 to 50, 99 becomes 50 on
// either arrow.
void CMyUpDown::Step(int delta) {
  bool error = false;
  const int pos = GetPos(&error);
  SetPos(error ? pos : pos + delta);
}
