/*
 * Reads a project resource into owned memory and, for the main data section, validates the header
 * and initial parameters before use. CProjRes keeps the raw bytes, and CMainDataRes reads its
 * records through a view of them. m_valid is set last, so a section that fails a check offers no
 * pages.
 */
#include "simcore/projres.h"

#include <new>

HRESULT CProjRes::Load(IProjBinFileLoader* reader, UINT id) {
  Free();
  if (!reader) return E_INVALIDARG;
  CVelObjPtr<IProjBinFileRes> res;
  const HRESULT hr = reader->OpenResource(id, &res);
  if (FAILED(hr)) return hr;
  const UINT size = res->GetSize();
  // An empty resource loads successfully with no data; CMainDataRes still refuses it by its header
  // size check.
  if (size == 0) return S_OK;
  std::unique_ptr<BYTE[]> data(new (std::nothrow) BYTE[size]);
  if (!data) return E_OUTOFMEMORY;
  UINT done = 0;
  const HRESULT read = res->Read(data.get(), size, &done);
  if (FAILED(read)) return read;
  // A short read counts as failure, and the members are filled only after this test.
  if (done < size) return E_FAIL;
  m_data = std::move(data);
  m_size = size;
  return S_OK;
}

void CProjRes::Free() {
  m_data.reset();
  m_size = 0;
}

bool CMainDataRes::Load(IProjBinFileLoader* reader) {
  Free();
  if (FAILED(m_res.Load(reader, PRJ_RES_MAIN)) || m_res.GetSize() < kPrjMainHeaderSize) return false;
  const CPrjBytes view = m_res.View();
  PRJ_MAIN_HEADER h;
  // The reader also requires every table and the record to lie inside the section.
  if (!PrjReadMainHeader(view, h) || h.pageCount == 0 || h.pageTable == kPrjNone32 || h.regCount == 0 ||
      h.regTable == kPrjNone32 || h.initParam == kPrjNone32 || !view.Read(h.initParam, m_init))
    return false;
  m_header = h;
  m_valid = true;
  return true;
}

void CMainDataRes::Free() {
  m_res.Free();
  m_header = {};
  m_init = {};
  m_valid = false;
}

bool CMainDataRes::GetPage(uint32_t index, PRJ_PAGE& page) const {
  return m_valid && m_res.View().ReadAt(m_header.pageTable, m_header.pageCount, index, page);
}
