/*
 * Holds fonts in a vector indexed by id minus the first id, with one counted reference per filled
 * slot. CreateFont makes an object tied to this library but leaves it out of the slots; AddFont or
 * ReplaceFont then files it under the id it carries at that moment and refuses fonts of other
 * libraries. Load and LoadXml locate an element and pass it to ReadRecords, while Save and SaveXml
 * create one and pass it to WriteRecords.
 */
#include "fontlib.h"

#include <QDir>
#include <QFileInfo>

#include "fontobj.h"

namespace {

constexpr HRESULT kAlreadyExists = HResultFromWin32(183);
constexpr HRESULT kPathNotFound = HResultFromWin32(3);

}  // namespace

// The range is inclusive: ids 5 to 9 give 9 - 5 + 1 = 5 slots. It needs 0 <= first <= last, which
// CreateFontLibObject checks before construction.
CFontLib::CFontLib(const QString& folder, int first, int last)
    : m_first(first),
      m_last(last),
      m_slots(size_t(last) - size_t(first) + 1, nullptr),
      m_folder(folder),
      m_listPath(QDir(folder).filePath("fonts.xml")) {}

CFontLib::~CFontLib() { RemoveAll(); }

int CFontLib::GetIdRange(int* first, int* last) {
  if (first) *first = m_first;
  if (last) *last = m_last;
  return static_cast<int>(m_slots.size());
}

CFontObj* CFontLib::Slot(int id) const { return InRange(id) ? m_slots[size_t(id - m_first)] : nullptr; }

// The cast relies on GetLib naming this library, whose fonts are CFontObj objects. The returned
// pointer carries no reference of its own, so a caller that keeps it must call AddRef.
CFontObj* CFontLib::Own(IProjFont* font) {
  CVelObjPtr<IProjFontLib> lib;
  if (FAILED(font->GetLib(&lib)) || lib.get() != this) return nullptr;
  return static_cast<CFontObj*>(font);
}

HRESULT CFontLib::GetFont(int id, IProjFont** out, BOOL checkedOnly) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  CFontObj* font = Slot(id);
  if (!font || (checkedOnly && !font->Info().checked)) return kProjFontNotFound;
  font->AddRef();
  *out = font;
  return S_OK;
}

HRESULT CFontLib::AddFont(IProjFont* font) {
  if (!font || !InRange(font->GetId())) return E_INVALIDARG;
  CFontObj* own = Own(font);
  if (!own) return E_ACCESSDENIED;
  CFontObj*& slot = m_slots[size_t(own->GetId() - m_first)];
  if (slot) return kAlreadyExists;
  own->AddRef();
  slot = own;
  return S_OK;
}

HRESULT CFontLib::ReplaceFont(IProjFont* font) {
  if (!font || !InRange(font->GetId())) return E_INVALIDARG;
  CFontObj* own = Own(font);
  if (!own) return E_ACCESSDENIED;
  CFontObj*& slot = m_slots[size_t(own->GetId() - m_first)];
  if (slot == own) return S_OK;
  // The mark stays with the slot: a replacement takes over the old font's mark, and a font put
  // into an empty slot starts unchecked.
  own->Info().checked = slot ? slot->Info().checked : FALSE;
  own->AddRef();
  if (slot) slot->Release();
  slot = own;
  return S_OK;
}

HRESULT CFontLib::RemoveFont(int id) {
  if (!InRange(id)) return E_INVALIDARG;
  ProjRelease(m_slots[size_t(id - m_first)]);
  return S_OK;
}

HRESULT CFontLib::RemoveAll() {
  for (CFontObj*& slot : m_slots) ProjRelease(slot);
  return S_OK;
}

HRESULT CFontLib::CreateFont(int id, IProjFont** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CFontObj>(out, this, id);
}

BOOL CFontLib::IsChecked(int id) {
  const CFontObj* font = Slot(id);
  return font && font->Info().checked;
}

HRESULT CFontLib::SetChecked(int id, BOOL checked) {
  CFontObj* font = Slot(id);
  if (!font) return E_INVALIDARG;
  font->Info().checked = checked ? TRUE : FALSE;
  return S_OK;
}

std::vector<int> CFontLib::FreeIds() const {
  std::vector<int> ids;
  for (size_t i = 0; i < m_slots.size(); ++i) {
    // Index 0 stands for m_first: in a range that starts at 10, an empty slot at index 3 yields id
    // 13.
    if (!m_slots[i]) ids.push_back(m_first + int(i));
  }
  return ids;
}

bool CFontLib::NameTaken(const QString& name, int exceptId) const {
  for (const CFontObj* font : m_slots) {
    // The font under exceptId is skipped, so its own unchanged name does not count as a clash.
    if (font && font->Info().id != exceptId && font->Info().name.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

HRESULT CFontLib::LoadXml(CVelXmlNode& parent, const QString& childName) {
  if (parent.IsNull() || childName.isEmpty()) return E_INVALIDARG;
  CVelXmlNode element;
  const HRESULT hr = parent.FindChild(childName, element);
  if (FAILED(hr)) return hr;
  if (element.Kind() != XML_NODE_ELEMENT) return E_FAIL;
  return ReadRecords(element);
}

HRESULT CFontLib::SaveXml(CVelXmlNode& parent, const QString& childName) {
  if (parent.IsNull() || childName.isEmpty()) return E_INVALIDARG;
  CVelXmlNode element;
  HRESULT hr = parent.CreateElement(childName, element);
  if (SUCCEEDED(hr)) hr = parent.AppendChild(element);
  if (SUCCEEDED(hr)) hr = WriteRecords(element);
  return hr;
}

HRESULT CFontLib::Load() {
  // A folder without a list file is no error; the library just gains no fonts.
  if (!QFileInfo::exists(m_listPath)) return S_OK;
  CVelXmlDoc doc;
  HRESULT hr = doc.Load(m_listPath);
  if (FAILED(hr)) return hr;
  CVelXmlNode fonts;
  hr = doc.AsNode().FindChild("Fonts", fonts);
  if (FAILED(hr)) return hr;
  // Records join the fonts already held; where a slot is filled, AddFont refuses the record and
  // the held font stays.
  return ReadRecords(fonts);
}

HRESULT CFontLib::Save() {
  CVelXmlDoc doc;
  CVelXmlNode root = CVelXmlNode::NewElement("Fonts");
  HRESULT hr = doc.SetRoot(root);
  if (SUCCEEDED(hr)) hr = WriteRecords(root);
  // The file is written only after the records went in, so an earlier failure leaves the existing
  // list untouched.
  if (SUCCEEDED(hr)) hr = doc.Save(m_listPath);
  return hr;
}

extern "C" HRESULT CreateFontLibObject(const QString& folder, int first, int last, IProjFontLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return kPathNotFound;
  if (first < 0 || last < first) return E_INVALIDARG;
  return ProjNewObject<CFontLib>(out, folder, first, last);
}
