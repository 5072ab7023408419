/*
 * Adds a frame to the scroll window: an index other than 0 is ignored, and null removes the frame.
 */
#include "uilib/wuxviewbase.h"

CWuxViewBase::CWuxViewBase(QWidget* parent) : CWuxScrollWnd(parent) { SetBorder(0, nullptr); }

void CWuxViewBase::SetBorder(int index, const CWuxBorder* border) {
  if (index != 0) return;
  if (!border) {
    setFrameStyle(QFrame::NoFrame);
    return;
  }
  setFrameStyle(border->shape | border->shadow);
  setLineWidth(border->width);
}
