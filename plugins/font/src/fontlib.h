// CFontLib: the fonts of one fonts folder, one slot per id of its range.
#pragma once

#include <vector>

#include "modelcore/interfaces/fontlib.h"

class CFontObj;

class CFontLib : public CObjBaseImpl<IProjFontLib> {
 public:
  CFontLib(const QString& folder, int first, int last);
  ~CFontLib() override;

  int GetIdRange(int* first, int* last) override;
  HRESULT GetFont(int id, IProjFont** out, BOOL checkedOnly) override;
  HRESULT AddFont(IProjFont* font) override;
  HRESULT ReplaceFont(IProjFont* font) override;
  HRESULT RemoveFont(int id) override;
  HRESULT RemoveAll() override;
  HRESULT CreateFont(int id, IProjFont** out) override;
  BOOL IsChecked(int id) override;
  HRESULT SetChecked(int id, BOOL checked) override;
  HRESULT LoadXml(CVelXmlNode& parent, const QString& childName) override;
  HRESULT SaveXml(CVelXmlNode& parent, const QString& childName) override;
  HRESULT Load() override;
  HRESULT Save() override;

  const QString& Folder() const { return m_folder; }
  bool InRange(int id) const { return id >= m_first && id <= m_last; }
  // The font in the slot of `id`; null outside the range or for an empty slot.
  CFontObj* Slot(int id) const;
  // The ids of the empty slots, ascending.
  std::vector<int> FreeIds() const;
  // True when a font held under an id other than `exceptId` has `name`
  // (compared without regard to case).
  bool NameTaken(const QString& name, int exceptId) const;

  // Reads the "Font" records under `element` / writes every held font into it.
  HRESULT ReadRecords(const CVelXmlNode& element);
  HRESULT WriteRecords(CVelXmlNode& element) const;

 private:
  // The font as one of this library's own, or null for a font of another library.
  CFontObj* Own(IProjFont* font);

  int m_first;
  int m_last;
  std::vector<CFontObj*> m_slots;  // one reference per filled slot
  QString m_folder;
  QString m_listPath;
};
