/*
 * Keeps the favourites in order and converts them to and from an XML file. The list owns its items
 * through pointers, so an item keeps its address when others are moved or removed. An item's
 * setters mark the list modified but call no view hook; the list's own operations call one once
 * they are through. Code that uses a setter directly must therefore redraw the view itself.
 */
#include "favoritelist.h"

#include <algorithm>
#include <cstring>

#include "platform/velxml.h"
#include "platform/winerror.h"
#include "uilib/wuxutil.h"

namespace {

const QString kDoc = QStringLiteral("Doc");
const QString kDefCmdDelay = QStringLiteral("DefCmdDelay");
const QString kItems = QStringLiteral("Items");
const QString kItem = QStringLiteral("Item");
const QString kChecked = QStringLiteral("Checked");
const QString kDelay = QStringLiteral("Delay");
const QString kData = QStringLiteral("Data");

bool InRange(DWORD delay) { return delay >= CFavoriteList::kMinDelay && delay <= CFavoriteList::kMaxDelay; }

}  // namespace

BOOL CFavoriteItem::SetData(const BYTE* bytes, int count) {
  if (!bytes || count <= 0) return FALSE;
  // The sizes are compared first, so memcmp reads no more than the caller's count. Equal bytes
  // count as success but leave the list unmodified.
  if (static_cast<size_t>(count) == m_data.size() && std::memcmp(bytes, m_data.data(), m_data.size()) == 0) return TRUE;
  m_data.assign(bytes, bytes + count);
  // The preview is derived from the data and must be rebuilt whenever they change, or the view
  // shows old bytes.
  m_preview = CWuxUtil::ConvertByteToHexString(m_data.data(), count, kPreviewChars);
  m_owner->SetModified();
  return TRUE;
}

void CFavoriteItem::SetDelay(DWORD delay) {
  if (delay == m_delay) return;
  m_delay = delay;
  m_owner->SetModified();
}

void CFavoriteItem::SetChecked(bool checked) {
  if (checked == m_checked) return;
  m_checked = checked;
  m_owner->SetModified();
}

void CFavoriteList::SetViewHooks(std::function<void()> countChanged, std::function<void()> itemsChanged) {
  m_countChanged = std::move(countChanged);
  m_itemsChanged = std::move(itemsChanged);
}

void CFavoriteList::CountChanged() {
  if (m_countChanged) m_countChanged();
}

void CFavoriteList::ItemsChanged() {
  if (m_itemsChanged) m_itemsChanged();
}

int CFavoriteList::CountChecked() const {
  return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const auto& i) { return i->m_checked; }));
}

// An invalid value is replaced, not clamped: 5 becomes 100, not 10. The modified flag is left to
// the caller.
void CFavoriteList::SetDefaultDelay(DWORD delay) { m_defDelay = InRange(delay) ? delay : kDefaultDelay; }

BOOL CFavoriteList::Add(const BYTE* bytes, int count, DWORD delay) {
  if (!bytes || count <= 0) return FALSE;
  // A new item starts without data, so SetData() sees a difference and fills both the bytes and
  // the preview.
  auto item = std::make_unique<CFavoriteItem>(*this, delay);
  item->SetData(bytes, count);
  m_items.push_back(std::move(item));
  m_modified = true;
  CountChanged();
  return TRUE;
}

// The target is a gap between items, not a final index, which is why `to` may equal the count:
// that gap lies behind the last item.
int CFavoriteList::Move(int from, int to) {
  const int count = GetCount();
  if (from < 0 || from >= count || to < 0 || to > count) return -1;
  // Both gaps touch the item itself, so nothing moves and neither the flag nor the view is
  // touched; the valid index still tells the caller where the item is.
  if (to == from || to == from + 1) return from;
  auto item = std::move(m_items[static_cast<size_t>(from)]);
  m_items.erase(m_items.begin() + from);
  // Erasing shifts the items behind `from` down by one. With five items, Move(1, 4) erases index 1
  // and inserts at 3, whereas Move(3, 1) inserts at 1 without correction.
  const int at = from < to ? to - 1 : to;
  m_items.insert(m_items.begin() + at, std::move(item));
  m_modified = true;
  ItemsChanged();
  return at;
}

int CFavoriteList::MoveToTop(int i) {
  if (i < 0 || i >= GetCount()) return -1;
  return i == 0 ? 0 : Move(i, 0);
}

void CFavoriteList::Remove(int i) {
  if (i < 0 || i >= GetCount()) return;
  m_items.erase(m_items.begin() + i);
  m_modified = true;
  CountChanged();
}

void CFavoriteList::RemoveIf(const std::function<bool(const CFavoriteItem&)>& pred) {
  const auto gone = std::remove_if(m_items.begin(), m_items.end(), [&](const auto& i) { return pred(*i); });
  // No match leaves the flag alone and spares the view a reset.
  if (gone == m_items.end()) return;
  m_items.erase(gone, m_items.end());
  m_modified = true;
  CountChanged();
}

void CFavoriteList::RemoveChecked() {
  RemoveIf([](const CFavoriteItem& i) { return i.IsChecked(); });
}

void CFavoriteList::RemoveUnchecked() {
  RemoveIf([](const CFavoriteItem& i) { return !i.IsChecked(); });
}

void CFavoriteList::RemoveAll() {
  RemoveIf([](const CFavoriteItem&) { return true; });
}

void CFavoriteList::CheckAll(bool checked) {
  // SetChecked() marks the list only for items that really change, so checking a fully checked
  // list does not make it modified.
  for (auto& i : m_items) i->SetChecked(checked);
  ItemsChanged();
}

void CFavoriteList::InvertChecks() {
  for (auto& i : m_items) i->SetChecked(!i->IsChecked());
  ItemsChanged();
}

HRESULT CFavoriteList::Load(const QString& path) {
  CVelXmlDoc doc;
  HRESULT hr = doc.LoadForReading(path);
  if (FAILED(hr)) return hr;
  // Found by name rather than by reading the root's name, which may be of any length.
  const CVelXmlNode root = doc.AsNode().FindChild(kDoc);
  if (!root) return E_FAIL;
  const CVelXmlNode items = root.FindChild(kItems);
  if (!items) return E_FAIL;
  uint32_t defDelay = kDefaultDelay;
  root.ReadAttrUInt(kDefCmdDelay, defDelay);

  std::vector<std::unique_ptr<CFavoriteItem>> read;
  for (CVelXmlNode n = items.FirstChild(); n; n = n.NextSibling()) {
    // Text and comments between the entries are siblings as well and must not become favourites.
    if (n.Kind() != XML_NODE_ELEMENT) continue;
    BOOL checked = FALSE;
    // An item's delay starts from the file's own default, not from the one the list has at the
    // moment.
    uint32_t delay = defDelay;
    QByteArray data;
    n.ReadBool(kChecked, checked);
    n.ReadUInt(kDelay, delay);
    n.ReadBinary(kData, data, kMaxFileData);
    auto item = std::make_unique<CFavoriteItem>(*this, delay);
    // The fields are set directly because the setters would mark the list modified during a load,
    // and SetData() would refuse an entry without bytes.
    item->m_checked = checked != FALSE;
    item->m_data.assign(data.begin(), data.end());
    item->m_preview = CWuxUtil::ConvertByteToHexString(item->m_data.data(), static_cast<int>(data.size()),
                                                       CFavoriteItem::kPreviewChars);
    read.push_back(std::move(item));
  }
  // The old items are destroyed here, so references got from Item() before the load must not be
  // used afterwards. Replacing them only now is what keeps the list intact on the earlier returns.
  m_items = std::move(read);
  SetDefaultDelay(defDelay);
  CountChanged();
  return S_OK;
}

HRESULT CFavoriteList::Save(const QString& path) const {
  CVelXmlDoc doc;
  CVelXmlNode root = CVelXmlNode::NewElement(kDoc);
  HRESULT hr = doc.SetRoot(root);
  if (FAILED(hr)) return hr;
  root.WriteAttrUInt(kDefCmdDelay, m_defDelay);
  CVelXmlNode items = root.AppendElement(kItems);
  for (const auto& i : m_items) {
    CVelXmlNode item = items.AppendElement(kItem);
    item.WriteBool(kChecked, i->m_checked);
    // The delay is written for every item, even when it equals the default, so a later change of
    // the default does not alter it.
    item.WriteUInt(kDelay, i->m_delay);
    item.WriteBinary(
        kData, QByteArray(reinterpret_cast<const char*>(i->m_data.data()), static_cast<qsizetype>(i->m_data.size())));
  }
  return doc.Save(path);
}
