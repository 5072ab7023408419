/*
 * Asks for a set of bits through 32 check boxes. The constructor's mask presets the boxes and
 * accept reads them back, so a cancelled dialog keeps the mask it was given.
 */
#include "shelleditors/dlgbitbutton.h"

#include <QLabel>
#include <QVBoxLayout>

#include "bitboxes.h"
#include "platform/dlgbuttons.h"

CDlgBitButton::CDlgBitButton(UINT mask, QWidget* parent)
    : CWuxDlgBase(parent), m_mask(mask), m_boxes(std::make_unique<CBitBoxes>(kFirstBox, mask)) {
  setWindowTitle(QStringLiteral("位按钮"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("可多选")));
  layout->addLayout(m_boxes->Layout());
  layout->addLayout(CreateOkCancelRow(this));
}

CDlgBitButton::~CDlgBitButton() = default;

void CDlgBitButton::accept() {
  m_mask = m_boxes->GetMask();
  CWuxDlgBase::accept();
}
