/*
 * Builds glyph file paths for complete parts and runs the properties dialog, which edits a copy
 * that replaces the font's fields only on acceptance.
 */
#include "fontobj.h"

#include <QDir>

#include "fontdlg.h"
#include "fontlib.h"
#include "fontstrings.h"

CFontObj::CFontObj(CFontLib* lib, int id) : m_lib(lib) { m_info.id = id; }

HRESULT CFontObj::PartPath(const FontPart& part, QString& path) const {
  path.clear();
  if (!FontInfo::IsComplete(part)) return kProjFontNotFound;
  if (!m_lib || !IsPlainFontFileName(part.file)) return E_FAIL;
  path = QDir(m_lib->Folder()).filePath(part.file);
  return S_OK;
}

HRESULT CFontObj::GetLib(IProjFontLib** out) {
  if (!out) return E_INVALIDARG;
  *out = m_lib;
  if (!m_lib) return E_FAIL;
  // The font holds its library uncounted, but the caller gets a counted reference and has to
  // release it.
  m_lib->AddRef();
  return S_OK;
}

HRESULT CFontObj::EditProperties(QWidget* parent, IProjReporter* reporter) {
  if (!reporter) return E_INVALIDARG;
  if (!m_lib) return E_FAIL;
  CStringTableScope strings(&FontStrings());
  CFontDlg dlg(parent, m_info, *m_lib, reporter);
  if (dlg.exec() != QDialog::Accepted) return kProjFontCancelled;
  m_info = dlg.Info();
  UnloadData();
  // An accepted edit clears the mark even when no field was changed.
  m_info.checked = FALSE;
  m_info.loadFailed = FALSE;
  return S_OK;
}
