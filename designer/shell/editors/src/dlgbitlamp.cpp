/*
 * Asks which bits light a lamp, and whether one set bit is enough or all are needed. Both answers
 * start from the constructor's arguments and are written back in accept, so cancelling leaves them
 * unchanged.
 */
#include "shelleditors/dlgbitlamp.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bitboxes.h"
#include "platform/dlgbuttons.h"

CDlgBitLamp::CDlgBitLamp(UINT mask, BOOL allBits, QWidget* parent)
    : CWuxDlgBase(parent),
      m_mask(mask),
      m_allBits(allBits),
      m_boxes(std::make_unique<CBitBoxes>(kFirstBox, mask)),
      m_all(new QRadioButton(QStringLiteral("所选择的位全部被置位才亮灯(&A)"))) {
  setWindowTitle(QStringLiteral("位状态灯"));
  auto* any = new QRadioButton(QStringLiteral("所选择的位只要有一位被置位就亮灯(&S)"));
  m_all->setObjectName(QStringLiteral("5232"));
  any->setObjectName(QStringLiteral("5233"));
  (allBits ? m_all : any)->setChecked(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("请选择会导致亮灯的位，可多选")));
  layout->addLayout(m_boxes->Layout());
  layout->addWidget(m_all);
  layout->addWidget(any);
  layout->addLayout(CreateOkCancelRow(this));
}

CDlgBitLamp::~CDlgBitLamp() = default;

void CDlgBitLamp::accept() {
  m_mask = m_boxes->GetMask();
  // The two radio buttons share a parent and exclude each other, so reading m_all is enough.
  m_allBits = m_all->isChecked() ? TRUE : FALSE;
  CWuxDlgBase::accept();
}
