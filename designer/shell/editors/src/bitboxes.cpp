/*
 * Turns a 32-bit mask into a grid of check boxes and reads the boxes back into a mask.
 */
#include "bitboxes.h"

#include <QCheckBox>
#include <QGridLayout>

CBitBoxes::CBitBoxes(int firstId, UINT mask) : m_layout(new QGridLayout) {
  for (int i = 0; i < 32; ++i) {
    auto* box = new QCheckBox(QString::number(i));
    box->setObjectName(QString::number(firstId + i));
    box->setChecked((mask >> i) & 1U);
    // Bit 13 lands in row 1, column 5.
    m_layout->addWidget(box, i / 8, i % 8);
    m_boxes[i] = box;
  }
}

UINT CBitBoxes::GetMask() const {
  UINT mask = 0;
  for (int i = 0; i < 32; ++i) {
    if (m_boxes[i]->checkState() == Qt::Checked) mask |= 1U << i;
  }
  return mask;
}
