/*
 * Lists fixed entries followed by pages in a combo box. The pages come from one list source shared
 * by all these controls, which is asked by kind. Items hold raw page pointers that are
 * dereferenced to show a name, so a page has to be removed here before it is deleted.
 */
#include "document/propctrlpage.h"

#include "document/pageobj.h"
#include "platform/strtable.h"

namespace {

CPropCtrlPage::ListSource& Source() {
  static CPropCtrlPage::ListSource source;
  return source;
}

}  // namespace

void CPropCtrlPage::SetListSource(ListSource source) { Source() = std::move(source); }

CPropCtrlPage::CPropCtrlPage(int kind, QWidget* parent) : CPropCtrlCbx(parent), m_nKind(kind) { SetOwnerDraw(); }

void CPropCtrlPage::AddFixedItem(UINT stringId, LONG_PTR value) {
  if (static_cast<int>(m_fixed.size()) < kMaxFixedItems) m_fixed.push_back({stringId, value});
}

void CPropCtrlPage::FillPages() {
  clear();
  for (const Fixed& f : m_fixed) AddItem(QString(), f.value);
  if (!Source()) return;
  for (CPageObj* page : Source()(m_nKind)) {
    if (page) AddItem(QString(), reinterpret_cast<LONG_PTR>(page));
  }
}

void CPropCtrlPage::AddPage(CPageObj* page) {
  if (page && FindItem(reinterpret_cast<LONG_PTR>(page)) < 0) AddItem(QString(), reinterpret_cast<LONG_PTR>(page));
}

void CPropCtrlPage::RemovePage(CPageObj* page) {
  const int index = page ? FindItem(reinterpret_cast<LONG_PTR>(page)) : -1;
  if (index >= 0) removeItem(index);
}

int CPropCtrlPage::FindItem(LONG_PTR data) const { return data ? findData(static_cast<qlonglong>(data)) : -1; }

QString CPropCtrlPage::GetItemText(int index, LONG_PTR data) const {
  // Fixed entries are recognised by position alone, so they must be registered before FillPages
  // puts them at the head of the list. With two of them, index 2 is the first page.
  if (index >= 0 && index < static_cast<int>(m_fixed.size())) return LoadStr(m_fixed[index].stringId);
  const auto* page = reinterpret_cast<const CPageObj*>(data);
  return page ? page->GetName() : QString();
}
