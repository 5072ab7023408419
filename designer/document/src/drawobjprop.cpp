/*
 * Edits the name, id, position and size of one object through six entry fields. UpdateFromObject
 * copies the values named by a mask from the object into the fields. In the other direction, a
 * finished entry goes through its handler to Commit, which applies it, records the change for
 * undo, or puts the old text back with a status message. The handlers differ just in how they
 * parse and apply their value.
 */
#include "document/drawobjprop.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "document/drawobj.h"
#include "document/propctrledit.h"
#include "document/sudodrawobjrd.h"
#include "document/sudopagerd.h"
#include "document/sudoscope.h"
#include "platform/numparse.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"

namespace {

constexpr int kNameId = 2005;
constexpr int kMaxSize = 1024;

struct Field {
  int id;
  const char* label;  // UTF-8
};
constexpr Field kFields[] = {{kNameId, "名称："}, {2000, "ID："},     {2001, "X："},
                             {2002, "Y："},      {2003, "宽度："}, {2004, "高度："}};

// The mask is compared as a whole, so it must be a single flag. Position and size both take the
// default branch, which compares the full rectangle.
bool SameValue(const CDrawObj& obj, UINT mask, const QString& name, int id, const RECT& rect) {
  switch (mask) {
    case DRAWOBJ_CHANGED_NAME: return obj.GetName() == name;
    case DRAWOBJ_CHANGED_ID: return obj.GetId() == id;
    default: {
      const RECT& r = obj.GetRect();
      return r.left == rect.left && r.top == rect.top && r.right == rect.right && r.bottom == rect.bottom;
    }
  }
}

}  // namespace

CDrawObjProp::CDrawObjProp() : m_grid(new QGridLayout) {
  setWindowTitle(QStringLiteral("属性"));
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(m_grid);
  outer->addStretch();  // the rows stay at the top of a tall window
  m_grid->setColumnStretch(1, 1);
  for (const Field& field : kFields) {
    auto* edit = new CPropCtrlEdit;
    edit->setObjectName(QString::number(field.id));
    AddRow(QString::fromUtf8(field.label), edit);
  }
  Edit(kNameId)->setMaxLength(kMaxNameLength);
  connect(Edit(kNameId), &CMyNotifyEdit::EntryFinished, this, [this] { OnName(); });
  connect(Edit(2000), &CMyNotifyEdit::EntryFinished, this, [this] { OnId(); });
  connect(Edit(2001), &CMyNotifyEdit::EntryFinished, this, [this] { OnPos(true); });
  connect(Edit(2002), &CMyNotifyEdit::EntryFinished, this, [this] { OnPos(false); });
  connect(Edit(2003), &CMyNotifyEdit::EntryFinished, this, [this] { OnSize(true); });
  connect(Edit(2004), &CMyNotifyEdit::EntryFinished, this, [this] { OnSize(false); });
}

QLabel* CDrawObjProp::AddRow(const QString& label, QWidget* control) {
  // An empty QGridLayout already reports one row, so the first field lands in row 1 and later rows
  // follow the last one used.
  const int row = m_grid->rowCount();
  auto* caption = new QLabel(label);
  m_grid->addWidget(caption, row, 0);
  m_grid->addWidget(control, row, 1);
  return caption;
}

// Finds the field by its number, stored as the object name. Callers use the result without a null
// test, so the id must be one of those in kFields.
CPropCtrlEdit* CDrawObjProp::Edit(int id) const { return findChild<CPropCtrlEdit*>(QString::number(id)); }

void CDrawObjProp::UpdateFromObject(void* object, UINT mask) {
  auto* obj = static_cast<CDrawObj*>(object);
  if (!obj) return;
  const RECT& r = obj->GetRect();
  if (mask & DRAWOBJ_CHANGED_NAME) Edit(kNameId)->setText(obj->GetName());
  if (mask & DRAWOBJ_CHANGED_ID) Edit(2000)->setText(QString::number(obj->GetId()));
  if (mask & DRAWOBJ_CHANGED_POS) {
    Edit(2001)->setText(QString::number(r.left));
    Edit(2002)->setText(QString::number(r.top));
  }
  if (mask & DRAWOBJ_CHANGED_SIZE) {
    Edit(2003)->setText(QString::number(static_cast<UINT>(r.right - r.left)));
    Edit(2004)->setText(QString::number(static_cast<UINT>(r.bottom - r.top)));
  }
}

void CDrawObjProp::Commit(UINT recordMask, UINT showMask, UINT messageId,
                          const std::function<BOOL(CDrawObj&)>& apply) {
  CDrawObj* obj = Obj();
  if (!obj) return;
  sudo::SudoScope scope;
  // Taken before apply, as it has to capture the old state. The unique_ptr frees it when the entry
  // is refused or changes nothing.
  auto before = std::make_unique<sudo::DrawObjRd>(obj, recordMask);
  const QString name = obj->GetName();
  const int id = obj->GetId();
  const RECT rect = obj->GetRect();
  if (!apply(*obj)) {
    // Replaces the refused text with the value the object really has.
    UpdateFromObject(obj, showMask);
    ShowStatusMessageId(3, messageId);
    return;
  }
  // Leaving a field without changing its value ends an entry too; this test keeps it from adding
  // an empty undo step.
  if (!SameValue(*obj, recordMask, name, id, rect))
    sudo::PushPair(before.release(), new sudo::DrawObjRd(obj, recordMask));
}

void CDrawObjProp::OnName() {
  const QString text = Edit(kNameId)->text().left(kMaxNameLength);
  Commit(DRAWOBJ_CHANGED_NAME, DRAWOBJ_CHANGED_NAME, 0, [&](CDrawObj& obj) {
    obj.SetName(text);
    // A name is always accepted, so the message id of 0 passed above is not used.
    return TRUE;
  });
}

void CDrawObjProp::OnId() {
  Commit(DRAWOBJ_CHANGED_ID, DRAWOBJ_CHANGED_ID, kStrBadObjId, [this](CDrawObj& obj) {
    int32_t id = 0;
    // Negative numbers are refused before the cast, which would turn -1 into 4294967295. A refusal
    // by SetId gives the same message as bad text.
    return NumParse::ParseInt32(Edit(2000)->text(), id) && id >= 0 && obj.SetId(static_cast<UINT>(id));
  });
}

void CDrawObjProp::OnPos(bool x) {
  const int id = x ? 2001 : 2002;
  Commit(DRAWOBJ_CHANGED_POS, DRAWOBJ_CHANGED_POS, x ? kStrBadX : kStrBadY, [this, id, x](CDrawObj& obj) {
    int32_t v = 0;
    if (!NumParse::ParseInt32(Edit(id)->text(), v)) return FALSE;
    const RECT& r = obj.GetRect();
    // Both targets are copied before the move. The comparison after MoveTo depends on r referring
    // to the object's own rectangle, so that it shows the new position.
    const LONG left = x ? v : r.left, top = x ? r.top : v;
    obj.MoveTo(left, top);
    return r.left == left && r.top == top ? TRUE : FALSE;  // a locked widget stays where it is
  });
}

void CDrawObjProp::OnSize(bool width) {
  const int id = width ? 2003 : 2004;
  Commit(DRAWOBJ_CHANGED_SIZE, DRAWOBJ_CHANGED_SIZE, width ? kStrBadWidth : kStrBadHeight,
         [this, id, width](CDrawObj& obj) {
           uint32_t v = 0;
           // Sizes from 0 to kMaxSize pass: 1024 is accepted, 1025 is refused. The other dimension
           // is taken unchanged from the object.
           if (!NumParse::ParseUInt32(Edit(id)->text(), v) || v > kMaxSize) return FALSE;
           const RECT& r = obj.GetRect();
           const int w = width ? static_cast<int>(v) : r.right - r.left;
           const int h = width ? r.bottom - r.top : static_cast<int>(v);
           obj.SetSize(w, h);
           return r.right - r.left == w && r.bottom - r.top == h ? TRUE : FALSE;  // a locked widget keeps its size
         });
}
