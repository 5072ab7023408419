// The compile object of one widget: loaded from its project-file element, checked,
// emitted as a PRJ_CTRL record with its detail record, linked after the merge,
// and able to draw its static look into the pictures of widgets above it. One
// class per widget kind derives from CDrawObj; the common checks, the messages
// that name the widget and the walks over the widgets beneath live here.
#pragma once

#include <QString>
#include <memory>
#include <span>

#include "build/mainpack.h"
#include "build/regowner.h"
#include "platform/strformat.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"
#include "render/rendergraphics.h"

class CDrawObjPersist;

namespace ProjBuild {

class CPageObj;

class CDrawObj : public CRegUser {
 public:
  // Makes the compile object of a kind, with the kind's defaults.
  using Creator = std::unique_ptr<CDrawObj> (*)();

  explicit CDrawObj(int typeCode);
  CDrawObj(const CDrawObj&) = delete;
  CDrawObj& operator=(const CDrawObj&) = delete;
  // Leaves the build's control-id table.
  virtual ~CDrawObj();

  // Reads the widget through its kind's persistence class.
  virtual void Load(const CVelXmlNode& item) = 0;
  // FALSE removes the widget from its page.
  virtual BOOL Check() = 0;
  // The detail record and the PRJ_CTRL record.
  virtual void Emit(CMainPack& pack) = 0;
  // Relinks them in the merged main data.
  virtual void Link(CMainPack& pack) = 0;
  // Pictures the widget renders.
  virtual int GetFrameCount() { return 1; }
  // The widget's static look; `isSubject` is set for the widget whose picture is
  // being made, clear for a widget drawn beneath it.
  virtual void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) = 0;
  // Releases what DrawLook loaded.
  virtual void FreeLook() = 0;
  // The look can change on the module at run time.
  virtual BOOL IsDynamic() = 0;
  // Exemptions from the common checks (messages 5003, 5002, 5004).
  virtual BOOL MayLieOutside() { return FALSE; }
  virtual BOOL MayBeEmpty() { return FALSE; }
  virtual BOOL MayExceedSize() { return FALSE; }

  // The compile object of the kind tagged `type`, or null when no compiler of
  // that kind exists.
  static std::unique_ptr<CDrawObj> CreateKind(const QString& type);
  // Makes `create` the compiler of the kind tagged `type`; each kind registers
  // itself from a static initializer of its own file. False for an empty tag, a
  // null creator or a tag that already has one.
  static bool RegisterKind(const QString& type, Creator create);

  // Messages naming the widget: "(IID=<control id>)" and the string.
  void ReportId(UINT level, UINT id) const;
  void ReportText(const QString& text) const;  // an error
  // The packer's reason for refusing a text or byte string, left in the build's
  // formatter, as an error; then the build ends.
  [[noreturn]] void FailWithPackerText() const;
  void ReportFormatA(UINT level, UINT id, std::span<const CFmtArg> args) const;
  template <class... A>
  void ReportFormat(UINT level, UINT id, A&&... a) const {
    const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
    ReportFormatA(level, id, args);
  }

  // Rectangle against the page, then the control id; every failed rule reports.
  BOOL CheckCommon();
  // Whether the value of the property `name` (as the project file names it)
  // lies in lo..hi; otherwise error 5008 names the page, the property, the
  // value and the range.
  BOOL CheckRange(const QString& name, LONGLONG value, LONGLONG lo, LONGLONG hi) const;
  // Whether the rectangle's edges fit the control record's 16-bit fields;
  // otherwise 5008 for "X", "Y", "Width" or "Height".
  BOOL CheckRectFits() const;
  // Nothing dynamic lies beneath the widget.
  BOOL IsStaticBelow();
  // The widgets beneath, bottom-most first, then the widget itself.
  void DrawWithBelow(CRenderGraphics& g);
  // The widgets beneath only.
  void DrawBelow(CRenderGraphics& g);

  CPageObj* GetOwner() const { return m_pOwner; }
  // The id of the widget's page; -1 without one.
  int GetPageId() const;
  void SetOwner(CPageObj* owner) { m_pOwner = owner; }
  int GetCtrlId() const { return m_nCtrlId; }
  int GetCtrlIndex() const { return m_nCtrlIndex; }
  int GetTypeCode() const { return m_nType; }
  const RECT& GetRect() const { return m_rect; }
  const QString& GetName() const { return m_strName; }
  IProjRegOwner* GetRegOwner() { return &m_regOwner; }

  // Where a register finds this widget in the image.
  int GetRegUserPageId() const override { return GetPageId(); }
  int GetRegUserCtrlIndex() const override { return m_nCtrlIndex; }

 protected:
  // Id, name and the normalised rectangle of the persisted widget.
  void LoadCommon(const CDrawObjPersist& persist);
  // Appends a detail record to the detail area; its area offset.
  template <class T>
  static UINT EmitDetail(CMainPack& pack, const T& record) {
    return pack.Plain(CMainPack::kDetailArea).AddAligned(&record, sizeof record);
  }
  // Takes the next control index of the page and appends the control record.
  void EmitCtrl(CMainPack& pack, uint8_t type, const VRK_RECT& rect, UINT detail);
  void EmitCtrl(CMainPack& pack, uint8_t type, UINT detail);
  // The control record in the merged main data.
  UINT CtrlRecordOffset() const;
  // Moves the control record's detail offset into the main data.
  void LinkDetail(CMainPack& pack);

  CPageObj* m_pOwner = nullptr;
  int m_nCtrlId = -1;
  int m_nCtrlIndex = -1;
  int m_nType;
  RECT m_rect{};
  QString m_strName;

 private:
  QString Prefix() const;
  // The objects of the page from the bottom-most up to (not including) this
  // widget whose rectangle, widened to at least one pixel, meets this one's.
  template <class Visit>
  void WalkBelow(Visit visit);

  CRegOwner m_regOwner{this};
};

// Registers the compiler class T of the kind tagged `type`.
template <class T>
bool RegisterCompileKind(const QString& type) {
  return CDrawObj::RegisterKind(type, [] { return std::unique_ptr<CDrawObj>(new T); });
}

// Left not greater than right, top not greater than bottom.
RECT NormalizeRect(const RECT& r);
// The record's rectangle; every side already checked to fit 16 bits.
VRK_RECT ToPrjRect(const RECT& r);

}  // namespace ProjBuild
