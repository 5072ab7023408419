// One page, keyboard or menu of the build: its own fields, its widgets as compile
// objects (index 0 the top-most) and its background, checked, emitted as a
// PRJ_PAGE record with a run of PRJ_CTRL records, and linked after the merge.
#pragma once

#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "build/mainpack.h"
#include "modelcore/project/bindata.h"
#include "pages/ctrlidtable.h"
#include "pages/drawobj.h"
#include "platform/strformat.h"
#include "platform/velxml.h"

namespace ProjBuild {

class CDrawPageBk;

class CPageObj {
 public:
  static constexpr UINT kMaxObjects = 255;

  // A page of `kind` (0 page, 1 keyboard, 2 menu) of the given size, whose
  // widgets take their ids in `ids`.
  CPageObj(int kind, int width, int height, CCtrlIdTable& ids);
  CPageObj(const CPageObj&) = delete;
  CPageObj& operator=(const CPageObj&) = delete;
  ~CPageObj();

  // The page's fields, its background and its widgets; fatal 2030 for an element
  // without a readable "Prop".
  void Load(const CVelXmlNode& page);
  // Errors 4005 to 4011; widgets whose own check fails are removed.
  void Check();
  // The page's records, pass 1.
  void Emit(CMainPack& pack);
  // Pass 2, after the merge.
  void Link(CMainPack& pack);
  // One control-index row per object.
  void AddIndexRows(CMainPack& pack) const;

  // Makes `obj` the page's bottom-most object so far; the page owns it.
  CDrawObj* AddObject(std::unique_ptr<CDrawObj> obj);
  // A new compile object of a kind this page's kind accepts, or null.
  std::unique_ptr<CDrawObj> CreateObj(const QString& type) const;

  // Messages naming the page: "(PID=<page id>)" and the string.
  void ReportId(UINT id) const;  // an error
  void ReportFormatA(UINT level, UINT id, std::span<const CFmtArg> args) const;
  template <class... A>
  void ReportFormat(UINT level, UINT id, A&&... a) const {
    const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
    ReportFormatA(level, id, args);
  }

  int GetPageId() const { return m_nPageId; }
  int GetKind() const { return m_nKind; }
  int GetDefaultCtrlId() const { return m_nDefaultCtrlId; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  LCID GetLocale() const { return m_lcid; }
  UINT GetCodePage() const { return m_codePage; }
  const QString& GetName() const { return m_strName; }
  CCtrlIdTable& GetIdTable() const { return m_ids; }
  const std::vector<std::unique_ptr<CDrawObj>>& GetObjects() const { return m_objects; }
  // The background while it is held apart from the objects (before the check).
  CDrawPageBk* GetBackground() const { return m_background.get(); }
  // The page rectangle (0, 0, width, height).
  RECT GetPageRect() const { return RECT{0, 0, m_nWidth, m_nHeight}; }

  // Send data, as read from the file (tests set them directly).
  CBinData& ShowBytes() { return m_show; }
  CBinData& HideBytes() { return m_hide; }

  // The main-data offset of control `index`'s record; the internal error before
  // the page was linked or for an index outside its controls.
  UINT CtrlRecordOffset(int index) const;

 private:
  UINT EmitSendData(CMainPack& pack, const CBinData& bytes) const;
  // The main-data offset of this page's record.
  UINT FindRecord(const CMainPack& pack) const;
  QString Prefix() const;

  int m_nPageId = -1;
  int m_nKind;
  int m_nDefaultCtrlId = -1;
  int m_nWidth;
  int m_nHeight;
  LCID m_lcid = 0;
  UINT m_codePage = 0;
  QString m_strName;
  CCtrlIdTable& m_ids;
  std::vector<std::unique_ptr<CDrawObj>> m_objects;
  std::unique_ptr<CDrawPageBk> m_background;
  CBinData m_show;
  CBinData m_hide;
  // Area offsets while emitting, main-data offsets once linked.
  UINT m_firstCtrl = kPrjNone32;
  UINT m_ctrlCount = 0;
  bool m_linked = false;
};

}  // namespace ProjBuild
