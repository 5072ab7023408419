// The font plug-in's library: the bitmap fonts of one project's fonts folder, by
// id, read from and written to the folder's "fonts.xml". Hosts load the plug-in
// by file name and call CreateFontLibObject.
#pragma once

#include <QString>

#include "modelcore/interfaces/font.h"
#include "platform/velxml.h"

struct IProjFontLib : IObjBase {
  // The number of slots; `first` and `last` (either may be null) get the id range.
  virtual int GetIdRange(int* first, int* last) = 0;
  // S_OK with a new reference; kProjFontNotFound for an id outside the range, an
  // empty slot, or (with checkedOnly) a font that is not checked.
  virtual HRESULT GetFont(int id, IProjFont** out, BOOL checkedOnly) = 0;
  // Takes a reference. E_INVALIDARG for null or an id outside the range;
  // E_ACCESSDENIED for a font of another library; HResultFromWin32(183) when the
  // id's slot is filled.
  virtual HRESULT AddFont(IProjFont* font) = 0;
  // Puts the font into its id's slot; it takes the Checked mark of the font it
  // replaces (unchecked for an empty slot).
  virtual HRESULT ReplaceFont(IProjFont* font) = 0;
  virtual HRESULT RemoveFont(int id) = 0;
  virtual HRESULT RemoveAll() = 0;
  // A new font of this library in no slot, with `id` (-1 leaves it unset).
  virtual HRESULT CreateFont(int id, IProjFont** out) = 0;
  // FALSE outside the range or for an empty slot.
  virtual BOOL IsChecked(int id) = 0;
  virtual HRESULT SetChecked(int id, BOOL checked) = 0;
  // The "Font" records under the child `childName` of `parent`, added to the
  // fonts held (the first record of an id wins; bad records are dropped).
  virtual HRESULT LoadXml(CVelXmlNode& parent, const QString& childName) = 0;
  // Appends a child `childName` to `parent` holding every font.
  virtual HRESULT SaveXml(CVelXmlNode& parent, const QString& childName) = 0;
  // Reads the folder's "fonts.xml"; S_OK with nothing read when it does not exist.
  virtual HRESULT Load() = 0;
  // Writes "fonts.xml" anew (root "Fonts").
  virtual HRESULT Save() = 0;

 protected:
  ~IProjFontLib() = default;
};

// The factory export ("CreateFontLibObject"): E_INVALIDARG for a null out;
// HResultFromWin32(3) when `folder` is not an existing directory; E_INVALIDARG
// for first < 0 or last < first; an empty library otherwise.
extern "C" HRESULT CreateFontLibObject(const QString& folder, int first, int last, IProjFontLib** out);
using PFN_CreateFontLibObject = HRESULT (*)(const QString& folder, int first, int last, IProjFontLib** out);
