// One page, keyboard or menu of the project: its properties (id, name, locale,
// default control, background colour or image, the bytes sent with its show and
// hide) and its widgets, whose array order is the z-order (index 0 on top).
//
// Each is live in the open project's undo history from its construction to its
// destruction, so that one taken out of its list for undo dies only when the
// history is cleared. Property setters push a PagePropRd pair while the history
// records; insertions and removals a PageObjRd pair. User-interface thread only.
#pragma once

#include <QString>
#include <vector>

#include "document/imageref.h"
#include "modelcore/core/objbase.h"
#include "modelcore/interfaces/imagelib.h"
#include "modelcore/project/bindata.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

class CDrawCtx;
class CDrawObj;
class CDrawObjView;
class CPropPage;
class CProject;
struct QMetaObject;

// Kinds of CPageObj, also the container kinds of their widgets.
enum : int { PAGE_KIND_PAGE = 0, PAGE_KIND_KEYBOARD = 1, PAGE_KIND_MENU = 2 };

// Change masks handed to OnChanged.
enum : UINT {
  PAGE_CHANGED_ID = 1,
  PAGE_CHANGED_NAME = 2,
  PAGE_CHANGED_LANGUAGE = 4,
  PAGE_CHANGED_BACKGROUND = 0x10,
  PAGE_CHANGED_BACKGROUND_SET = 24,  // from the two background setters
  PAGE_CHANGED_ONSHOW = 32,
  PAGE_CHANGED_ONHIDE = 64,
  PAGE_CHANGED_DEFAULT_CTRL = 128,  // keyboards: input box added or removed
  PAGE_CHANGED_LIMITS = 256,        // keyboards: range hint added or removed
};

// Every property of a page at once: what a PagePropRd stores and SetProps takes.
struct PageProps {
  int id = -1;
  QString name;
  LCID lcid = 0;
  int defaultCtrl = -1;
  DWORD bkColor = 0;
  QString bkImageFile;  // empty: no image
  CBinData onShow;
  CBinData onHide;
};

class CPageObj {
 public:
  static constexpr int kMaxObjs = 255;

  // `project` null: the application's project.
  explicit CPageObj(CProject* project = nullptr, int id = -1, const QString& name = QString(),
                    int kind = PAGE_KIND_PAGE);
  CPageObj(const CPageObj&) = delete;
  CPageObj& operator=(const CPageObj&) = delete;
  // Deletes the widgets still on the page and leaves the history's live set.
  virtual ~CPageObj();

  // A keyboard refuses a second input box or range hint.
  virtual BOOL CanAcceptObj(CDrawObj* obj);
  // Marks the project modified and refreshes the kind's property page when it
  // shows this page.
  virtual void OnChanged(UINT mask);

  // Widgets. AddObj puts the widget on top: a refused one is deleted (FALSE);
  // an insertion error is reported (FALSE, widget deleted); else event 18.
  BOOL AddObj(CDrawObj* obj);
  // Registers the widget in the id table and inserts it on top (front) or at the
  // bottom; throws 4091 (full), 4080 / 4082 (id table) after deleting it.
  void InsertObj(CDrawObj* obj, BOOL front);
  // Takes a widget out (not deleted: undo may bring it back); a widget without
  // its removable flag only when forced. Events 19 and 20.
  BOOL RemoveObjAt(int index, BOOL force);
  BOOL RemoveObj(CDrawObj* obj, BOOL force);
  // Z-order move to position `to` (0..count, before the move); the new index,
  // or -1 for a bad index or a locked widget. Records no history.
  int MoveObj(int from, int to);
  int MoveObjToTop(CDrawObj* obj);
  int MoveObjUp(CDrawObj* obj);
  int MoveObjDown(CDrawObj* obj);
  int MoveObjToBottom(CDrawObj* obj);
  int IndexOfObj(CDrawObj* obj) const;
  CDrawObj* GetObjAt(int index) const;
  int GetObjCount() const { return static_cast<int>(m_objs.size()); }
  // The first index above `after` whose widget has the type code; -1 when none.
  int FindObjByType(int after, int type) const;
  // The topmost widget (lowest index) whose hit test takes the point.
  CDrawObj* HitTestObj(POINT point) const;
  // Tells every widget that a page id (1), name (2) or the language (4) changed.
  void NotifyObjs(int what, int newValue, int oldValue);
  const std::vector<CDrawObj*>& GetObjs() const { return m_objs; }
  // The whole array at once (undo records); owners, views and ids stay.
  void SetObjs(const std::vector<CDrawObj*>& objs) { m_objs = objs; }

  // Drawing.
  void DrawBackground(CDrawCtx& ctx);
  // Last index first, so index 0 lands on top.
  void DrawObjs(CDrawCtx& ctx);
  // The background and the widgets under `obj`.
  void DrawBelow(CDrawCtx& ctx, CDrawObj* obj);
  void InvalidateView();
  SIZE GetScreenSize() const;

  // View and property window.
  void AttachView(CDrawObjView* view);
  void DetachView();
  void ShowProperties(BOOL show);
  // The kind's property page from the property window; null without one.
  CPropPage* GetPropPage();
  // The class of the kind's property page, which the page kinds register.
  static void SetPropPageClass(int kind, const QMetaObject* pageClass);
  // Events 3, 8 or 13: the views and panes show the page.
  void Open();

  // Properties. Each setter that records pushes a PagePropRd pair.
  BOOL SetId(int id);
  BOOL SetName(const QString& name);
  void SetLanguage(LCID lcid);
  BOOL SetDefaultCtrl(int id);
  void SetBackgroundColor(DWORD color);
  // An empty file drops the image (FALSE when there is none).
  BOOL SetBackgroundImage(const QString& file);
  void SetOnShowData(const BYTE* data, UINT length);
  void SetOnHideData(const BYTE* data, UINT length);
  // Writes back a stored state (undo and redo); records nothing.
  void SetProps(const PageProps& props);
  PageProps GetProps() const;
  // The colour plug-in's chooser, the file chooser and the byte dialog.
  void ChooseBackgroundColor();
  void ChooseBackgroundImage();
  void EditOnShowData();
  void EditOnHideData();

  // Project file: "Prop" and "Items"; the name is cut to what the property
  // page takes.
  void LoadXml(const CVelXmlNode& item);
  void LoadProps(const CVelXmlNode& item);
  // Null for a node that is not an "Item" element or a tag the kind refuses.
  CDrawObj* CreateObjFromXml(const CVelXmlNode& node);
  // Adds the widget items under `root` on top, unlocked and selected in the
  // view; items the page refuses are skipped, a full page ends it. A widget
  // whose fields fail to load throws (those pasted before stay).
  void PasteItems(const CVelXmlNode& root);
  void SaveXml(CVelXmlNode& item) const;

  // The owning project (the application's when made without one).
  CProject* GetProject() const;
  int GetId() const { return m_nId; }
  int GetKind() const { return m_nKind; }
  const QString& GetName() const { return m_strName; }
  LCID GetLanguage() const { return m_lcid; }
  int GetDefaultCtrl() const { return m_nDefaultCtrl; }
  DWORD GetBackgroundColor() const { return m_crBk; }
  IProjImage* GetBackgroundImage() const { return m_pBkImage.get(); }
  const CBinData& GetOnShowData() const { return m_onShow; }
  const CBinData& GetOnHideData() const { return m_onHide; }
  CDrawObjView* GetView() const { return m_pView; }

 protected:
  // Pushes the pair when the history records.
  void PushProps(const PageProps& before);

  CProject* m_pProject;
  CDrawObjView* m_pView = nullptr;
  int m_nId;
  int m_nKind;
  LCID m_lcid;
  int m_nDefaultCtrl = -1;
  DWORD m_crBk;
  CImageRef m_pBkImage;
  QString m_strName;
  std::vector<CDrawObj*> m_objs;
  CBinData m_onShow;
  CBinData m_onHide;
};
