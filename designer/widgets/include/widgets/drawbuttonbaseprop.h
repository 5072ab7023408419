// The property page base of the button kinds and the bit lamp: the look link
// beside "外观式样：" (editing the bound button's look inside a recording scope),
// and the rows and handlers every such page shares: register links with "Link"
// and "Clear", byte links, numeric edits that refuse a bad entry with "数值错误。".
// Every handler does nothing while no widget is bound.
#pragma once

#include <memory>

#include "document/drawobjprop.h"
#include "document/propctrllink.h"
#include "document/regref.h"
#include "document/sudopagerd.h"
#include "document/sudoscope.h"
#include "platform/wintypes.h"

class CDrawButtonBase;
class CPropCtrlEdit;
class CPropCtrlPage;
class CBinData;

class CDrawButtonBaseProp : public CDrawObjProp {
  Q_OBJECT

 public:
  // `type`: the kind whose title the page takes; `lookId`: the look link's id
  // (0: no look link, the bit lamp's page).
  CDrawButtonBaseProp(int type, int lookId);
  ~CDrawButtonBaseProp() override;

 protected:
  CDrawButtonBase* ButtonObj() const;
  // A labelled link showing the link caption.
  CPropCtrlLink* AddLinkRow(int id, const QString& label);
  // A labelled edit whose finished entries go to `handler`.
  CPropCtrlEdit* AddEditRow(int id, const QString& label, std::function<void()> handler);
  CPropCtrlLink* Link(int id) const;
  // Keeps `combo` in step with its page list: refilled when a project opens or
  // closes, an added container appended, one about to be removed deleted; after
  // a refill the bound widget refreshes `refreshMask`. One list per page.
  void FollowPageList(CPropCtrlPage* combo, UINT refreshMask);

  // The register link's actions: "Link" chooses a register for `ref`, "Clear"
  // (only while one is bound, and only when `clearable`) unbinds it; either
  // then pushes one pair of `Rd` with `mask` (the old and the new address),
  // repaints, marks and refreshes the page.
  template <class Rd, class Obj>
  void RegLinkAction(Obj* obj, CRegRef& ref, UINT mask, const QString& linkId, bool clearable = true) {
    if (!obj) return;
    sudo::SudoScope scope;
    auto before = std::make_unique<Rd>(obj, mask);
    if (CPropCtrlLink::GetAction(linkId) == CPropCtrlLink::kActionClear) {
      if (!clearable || !ref.GetReg()) return;
      ref.Clear();
    } else if (!ref.Choose()) {
      return;
    }
    sudo::PushPair(before.release(), new Rd(obj, mask));
    obj->Invalidate();
    obj->MarkChanged(mask);
    Refresh(mask);
  }

  // The byte link's actions: "Link" edits a copy of `current` in the byte
  // dialog and gives a confirmed result to `set`; "Clear" gives it no bytes.
  // The page then shows `mask` again.
  void BytesLinkAction(const CBinData& current, const QString& linkId, UINT mask,
                       const std::function<void(const BYTE*, UINT)>& set);
  // The bound widget's `mask` shown again (a handler's change is shown even
  // while the page is not the property window's current one).
  void Refresh(UINT mask);

 private:
  void OnLook();
  static long OnListEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR p2);

  CPropCtrlPage* m_followed = nullptr;
  UINT m_nRefreshMask = 0;
};
