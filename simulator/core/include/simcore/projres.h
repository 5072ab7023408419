// The bytes of one section of a compiled image, copied into memory so that the
// image reader can be released once an image has loaded; and the main data
// (section 1) with its checked header and start-up record.
#pragma once

#include <cstddef>
#include <memory>

#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbinreader.h"

class CProjRes {
 public:
  CProjRes() = default;
  CProjRes(const CProjRes&) = delete;
  CProjRes& operator=(const CProjRes&) = delete;

  // Replaces the bytes with section `id` of the image: E_INVALIDARG for a null
  // reader, the reader's error, E_OUTOFMEMORY when the bytes cannot be held,
  // E_FAIL when fewer bytes are read than the section holds. A section of size 0
  // loads empty with S_OK. After a failure the holder is empty.
  HRESULT Load(IProjBinFileLoader* reader, UINT id);
  void Free();

  size_t GetSize() const { return m_size; }
  const BYTE* GetData() const { return m_data.get(); }
  BYTE* GetData() { return m_data.get(); }
  CPrjBytes View() const { return CPrjBytes(m_data.get(), m_size); }

 private:
  size_t m_size = 0;
  std::unique_ptr<BYTE[]> m_data;
};

// Section 1. Valid only when it loaded and its header passed the check: fixed
// fields as the compiler writes them, pages, registers and the start-up record
// present, and every table and the record inside the section.
class CMainDataRes {
 public:
  // False, and invalid, when the section cannot be read or fails the check.
  bool Load(IProjBinFileLoader* reader);
  void Free();

  bool IsValid() const { return m_valid; }
  CPrjBytes View() const { return m_valid ? m_res.View() : CPrjBytes(); }
  // Null while invalid.
  const PRJ_MAIN_HEADER* GetHeader() const { return m_valid ? &m_header : nullptr; }
  const PRJ_INIT_PARAM* GetInitParam() const { return m_valid ? &m_init : nullptr; }
  // Page `index` of the page table; false outside it or while invalid.
  bool GetPage(uint32_t index, PRJ_PAGE& page) const;

 private:
  CProjRes m_res;
  PRJ_MAIN_HEADER m_header{};
  PRJ_INIT_PARAM m_init{};
  bool m_valid = false;
};
