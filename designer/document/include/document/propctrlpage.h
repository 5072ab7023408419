// The list of one page list of the project (kind 0 pages, 1 keyboards, 2 menus)
// after at most two fixed items: a fixed item's value is its own, a page's is
// the CPageObj pointer. Items are drawn with the fixed item's string or the
// page's current name.
#pragma once

#include <functional>
#include <vector>

#include "document/propctrlcbx.h"

class CPageObj;

class CPropCtrlPage : public CPropCtrlCbx {
 public:
  static constexpr int kMaxFixedItems = 2;
  // The pages of a kind in list order; the page manager installs it.
  using ListSource = std::function<std::vector<CPageObj*>(int kind)>;
  static void SetListSource(ListSource source);

  explicit CPropCtrlPage(int kind, QWidget* parent = nullptr);

  // Adds a fixed item for the next fill; a third is ignored.
  void AddFixedItem(UINT stringId, LONG_PTR value);
  // The fixed items, then the pages of the list.
  void FillPages();
  // Appends the page unless it is null or listed.
  void AddPage(CPageObj* page);
  // Deletes the page's item when listed.
  void RemovePage(CPageObj* page);
  // The index of the item with that value; -1 when none, and for 0.
  int FindItem(LONG_PTR data) const;
  int GetKind() const { return m_nKind; }

  QString GetItemText(int index, LONG_PTR data) const override;

 private:
  struct Fixed {
    UINT stringId;
    LONG_PTR value;
  };

  int m_nKind;
  std::vector<Fixed> m_fixed;
};
