// The base of the nine button kinds: a look (CProjButton, released and pressed
// state) drawn in its released state, or the kind's placeholder in a grey frame
// while that state shows nothing; a double-click edits the look in the button
// look manager. The look is changed only through SetLookAndFeel, which records
// itself (sudo::DrawButtonBaseRd).
#pragma once

#include <QString>
#include <memory>

#include "document/drawobj.h"
#include "document/regowner.h"
#include "document/regref.h"
#include "document/sudord.h"
#include "modelcore/project/bindata.h"
#include "modelcore/project/projbutton.h"
#include "platform/wintypes.h"

// Change mask of the look; the kinds' own fields use 128 and up.
enum : UINT { BUTTON_CHANGED_LOOK = 64 };

// The integer registers a bit button or lamp may bind (S8 .. U32), the numeric
// ones a check or spin button may bind (R32 too).
inline constexpr UINT kRegTypesInteger = 0x3F;
inline constexpr UINT kRegTypesNumeric = 0x7F;

class CDrawButtonBase : public CDrawObj {
 public:
  // The longest label the look manager's label edit takes.
  static constexpr int kMaxLabelLength = 32767;

  ~CDrawButtonBase() override;

  // The released state, or the placeholder when it draws nothing.
  void Draw(CDrawCtx& ctx) override;
  // TRUE edits the look. 1.
  BOOL Activate(BOOL start) override;
  // Forgets the view and frees the look's decoded pictures and drawing caches.
  void DetachView() override;

  // The look manager on the look; a confirmed change becomes the look (one
  // history entry) and the widget takes the new size as far as it may.
  void EditLook();
  // While recording one entry (clones of the old and the new look); then the
  // widget's look becomes a clone of `look`, repainted, mask 64.
  void SetLookAndFeel(const CProjButton& look);

  const CProjButton& GetLook() const { return m_look; }
  CProjButton& GetLook() { return m_look; }
  UINT GetPlaceholderId() const { return m_nPlaceholder; }

 protected:
  CDrawButtonBase();

  // Every button kind's common fields from its loaded persist object (which
  // loaded the look in place), with each state's label cut to kMaxLabelLength.
  void LoadButton(const CDrawObjPersist& persist);
  // The rebinding every register setter shares: an unchanged address does
  // nothing; else the reference is cleared and bound at `address`, repainted and
  // marked `mask`. Not recorded (the page's link records).
  void RebindReg(CRegRef& ref, int address, UINT mask);
  // A container's id changed (PAGE_CHANGED_ID) from `oldId` to `newId`: a field
  // naming the old id takes the new one, unrecorded and unmarked.
  static void FollowContainerId(int& field, int what, int newId, int oldId);
  // The overlay label of a kind with one target register.
  int RegisterTextOf(const CRegRef& ref, QString& text);

  UINT m_nPlaceholder = 0;
  CProjButton m_look;
  CRegOwner m_regOwner{this};
};

namespace sudo {

// A look of a button (mask 64 of every button kind), held as a clone.
class DrawButtonBaseRd : public SudoRd {
 public:
  DrawButtonBaseRd(CDrawButtonBase* obj, const CProjButton& look);
  void apply() override;

 private:
  CDrawButtonBase* m_obj;
  CProjButton m_look;
};

// The value of one field of a widget (by its change mask): the kinds' records
// hold one of these; a kind reads it with TakeField and writes it back through
// its setters with ApplyField.
struct FieldValue {
  LONG n[4] = {0, 0, 0, 0};
  QString text;
  CBinData bytes;
  bool operator==(const FieldValue& o) const {
    return n[0] == o.n[0] && n[1] == o.n[1] && n[2] == o.n[2] && n[3] == o.n[3] && text == o.text &&
           bytes.IsEqual(o.bytes.GetData(), o.bytes.GetLength());
  }
};

// The record of one field of a `Kind` (which has TakeField(mask) and
// ApplyField(mask, value)); a mask the kind does not list applies nothing.
template <class Kind>
class FieldRd : public SudoRd {
 public:
  FieldRd(Kind* obj, UINT mask) : m_obj(obj), m_mask(mask), m_value(obj->TakeField(mask)) {}
  FieldRd(Kind* obj, UINT mask, FieldValue value) : m_obj(obj), m_mask(mask), m_value(std::move(value)) {}
  void apply() override { m_obj->ApplyField(m_mask, m_value); }
  bool SameAs(const FieldRd& other) const {
    return m_obj == other.m_obj && m_mask == other.m_mask && m_value == other.m_value;
  }
  const FieldValue& Value() const { return m_value; }

 private:
  Kind* m_obj;
  UINT m_mask;
  FieldValue m_value;
};

}  // namespace sudo
