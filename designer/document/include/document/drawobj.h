// Base of every widget the designer places on a page, keyboard or menu: the
// common fields (id, type code, rectangle, name, lock), the eight tracker
// handles and their hit tests, the overlay over every widget (lock icon and
// register-address label), the placeholder of a widget with nothing to show,
// the change notification that marks the project modified and refreshes the
// property page, and the binding to the property page of its kind.
//
// A widget is live in the open project's undo history from its construction to
// its destruction, so one taken off its page for undo dies only when the history
// is cleared; its destructor reaches the id table and the history through the
// one project object, never through its owner, which may be gone by then.
//
// Rectangles have exclusive right and bottom edges and are kept normalised.
// Every setter of every kind returns at once for an unchanged or refused value,
// else repaints the widget (Invalidate) and ends with MarkChanged(its bit).
#pragma once

#include <qnamespace.h>
#include <QString>
#include <optional>

#include "document/valuerange.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

class CDrawCtx;
class CDrawObjPersist;
class CDrawObjView;
class CObjIdTable;
class CPageObj;
class CProject;
class QImage;
class QWidget;
struct QMetaObject;

// Change masks of the common fields; each kind numbers its own from 64 upwards.
enum : UINT {
  DRAWOBJ_CHANGED_NAME = 1,
  DRAWOBJ_CHANGED_ID = 2,
  DRAWOBJ_CHANGED_POS = 4,
  DRAWOBJ_CHANGED_SIZE = 8,
  DRAWOBJ_CHANGED_LOCK = 16,
  DRAWOBJ_CHANGED_ALL = 0xFFFFFFFF,
};

// The containers that load widgets by their tags.
enum : int { DRAWOBJ_IN_PAGE = 0, DRAWOBJ_IN_KEYBOARD = 1, DRAWOBJ_IN_MENU = 2 };

class CDrawObj {
 public:
  // Flag bits.
  static constexpr DWORD kRemovable = 0x1;  // a page removes it without force
  static constexpr DWORD kLocked = 0x4;
  static constexpr DWORD kPrimary = 0x8;  // its property page is the shown one
  static constexpr int kHandleSize = 8;
  static constexpr int kMaxExtent = 1024;
  // No edge of a widget lies further than this from the page's origin: far
  // beyond any screen, and every sum the drawing forms of edges, sizes and
  // offsets stays inside 32 bits.
  static constexpr LONG kMaxCoord = 1 << 24;
  static constexpr ValueRange<LONG> kCoordRange{-kMaxCoord, kMaxCoord};
  static constexpr int kLockIconSize = 16;

  // The rectangle every handle drag edits: set by InitRectAt for a new widget
  // and by the select tool when a drag starts.
  static RECT s_dragRect;

  CDrawObj(const CDrawObj&) = delete;
  CDrawObj& operator=(const CDrawObj&) = delete;

  // The virtual operations, in the order every kind knows them.
  // Leaves its property page, the id table and the history.
  virtual ~CDrawObj();
  // TRUE while an in-place editor of the widget is open.
  virtual BOOL IsEditing() { return FALSE; }
  // SetRect with the same size at (x, y); nothing when an edge would leave
  // kCoordRange.
  virtual void MoveTo(int x, int y);
  // SetRect with the same top-left; likewise.
  virtual void SetSize(int cx, int cy);
  // Ignored while locked, for an unchanged rectangle, for a width or height
  // above 1024 and for an edge outside kCoordRange; the mask is 4 when the
  // top-left moves plus 8 when the size changes, and OnRectChanging may veto.
  // Repaints old and new place.
  virtual void SetRect(const RECT& rect);
  // The point inside the rectangle.
  virtual BOOL HitTest(POINT point);
  // The net-selection test: an empty rectangle is hit by its top-left; a line
  // (zero width or height) counts 4 pixels to either side.
  virtual BOOL IntersectsRect(const RECT& net);
  // Inverts each handle square on the drawing surface.
  virtual void DrawHandles(CDrawCtx& ctx);
  // The lock icon and, while addresses are shown, the register label.
  virtual void DrawOverlay(CDrawCtx& ctx);
  // A grey frame with the string `stringId` centred in it (the frame alone for 0); nothing for a
  // rectangle under 2 pixels wide or high.
  virtual void DrawPlaceholder(CDrawCtx& ctx, const RECT& rect, UINT stringId);
  // The label text of the widget's register addresses and its length; 0 (no
  // label) in the base.
  virtual int GetRegisterText(QString& text);
  virtual int GetHandleCount() { return 8; }
  // The first handle whose square holds the point; -1 when none, and always
  // outside the rectangle grown by 8.
  virtual int HitTestHandle(int x, int y);
  // The sizing cursor of a handle; none for an index outside 0..7.
  virtual std::optional<Qt::CursorShape> GetHandleCursor(int handle);
  // The 8 x 8 square outside the rectangle; FALSE for an index outside 0..7.
  virtual BOOL GetHandleRect(int handle, RECT* out);
  // Moves the edges of the drag rectangle that the handle names and passes the
  // result to SetRect (which turns it over when it crossed).
  virtual void MoveHandleTo(int handle, int x, int y);
  // The kind's whole element, common fields through LoadCommon / SaveCommon.
  virtual void Load(const CVelXmlNode& item) = 0;
  virtual void Save(CVelXmlNode& item) = 0;
  virtual void Draw(CDrawCtx& ctx) = 0;
  // Binds the widget to its kind's property page (or unbinds it); 1.
  virtual BOOL ShowProperties(BOOL show);
  // The kind's double-click action; Activate(FALSE) ends an in-place edit.
  virtual BOOL Activate(BOOL start);
  virtual void SetOwner(CPageObj* owner) { m_pOwner = owner; }
  virtual void ClearOwner() { m_pOwner = nullptr; }
  virtual void AttachView(CDrawObjView* view) { m_pView = view; }
  // Kinds that keep drawing resources free them here.
  virtual void DetachView() { m_pView = nullptr; }
  // 0 vetoes a change of the rectangle (mask 4 and/or 8).
  virtual BOOL OnRectChanging(UINT mask, const RECT& newRect);
  // The owner tells of 1 a page id, 2 a page name, 4 the page language changing.
  virtual void OnProjectChange(int kind, int newValue, int oldValue);
  // The widget's own context menu at a screen point; TRUE when handled.
  virtual BOOL OnContextMenu(int x, int y);
  // Refreshes the controls of `mask` while the widget's page is the shown one.
  virtual void UpdateProperties(UINT mask);

  // The sizing cursor of handle 0..7 (clockwise from the top-left corner), for
  // every tracker of the designer; none for another index.
  static std::optional<Qt::CursorShape> HandleCursor(int handle);
  // The size x size square of handle 0..7 outside `rect`; FALSE for another index.
  static BOOL HandleRectOf(const RECT& rect, int handle, int size, RECT* out);
  // A new widget of the kind tagged `tag` that the container (DRAWOBJ_IN_...)
  // accepts, at (0, 0) (shapes outlined; loading sets the rest); null for
  // another container, a tag it does not accept or a kind without a creator.
  static CDrawObj* CreateByTag(int containerKind, const QString& tag);
  // One line "%04XH" per address, "(?)" for -1 (unbound), each ended by "\n";
  // returns the length.
  static int FormatRegAddrs(QString& text, const int* addresses, int count);

  // The project of the owner; null without one.
  CProject* GetProject() const;
  // The rectangle grown by 8 on every side (the handles), with the lock icon
  // when locked: what a repaint of the widget covers.
  void GetTrackerRect(RECT* out) const;
  // An empty rectangle at (x, y), copied into the drag rectangle.
  void InitRectAt(int x, int y);
  // Asks the view to repaint the tracker area; nothing without a view.
  void Invalidate();
  // With an owner: the project becomes modified and the property page refreshed.
  void MarkChanged(UINT mask);
  // FALSE for an unchanged name (case-sensitive); mask 1.
  BOOL SetName(const QString& name);
  // FALSE for an id above 0xFFFE, one another widget holds, or without an
  // owner; TRUE at once for the own id; mask 2.
  BOOL SetId(UINT id);
  // FALSE when unchanged; mask 16.
  BOOL SetLocked(BOOL locked);
  // Shows (or hides) the widget's property page and keeps the state when that
  // worked; the view calls it for the only selected widget.
  void SetPrimary(BOOL primary);
  // Name, id, rectangle and lock from the persisted fields, and back. The name
  // is cut to what the property page takes; the rectangle is normalised and
  // held to what SetRect accepts: each size to 0..1024, then each position so
  // that both edges lie in kCoordRange.
  void LoadCommon(const CDrawObjPersist& persist);
  void SaveCommon(CDrawObjPersist& persist) const;
  // Moves an in-place editor over a page rectangle of the view and repaints it;
  // nothing without a window or a view.
  void PlaceChildWindow(QWidget* child, const RECT& pageRect);
  // The 16 x 16 lock at the rectangle's top-right corner.
  void DrawLockIcon(CDrawCtx& ctx);
  // The lock picture (made once).
  static const QImage& LockIcon();

  int GetId() const { return m_nId; }
  int GetType() const { return m_nType; }
  const RECT& GetRect() const { return m_rect; }
  const QString& GetName() const { return m_strName; }
  DWORD GetFlags() const { return m_dwFlags; }
  BOOL IsLocked() const { return (m_dwFlags & kLocked) ? TRUE : FALSE; }
  BOOL IsPrimary() const { return (m_dwFlags & kPrimary) ? TRUE : FALSE; }
  CPageObj* GetOwner() const { return m_pOwner; }
  CDrawObjView* GetView() const { return m_pView; }
  const QMetaObject* GetPageClass() const { return m_pPageClass; }

 protected:
  // Registers the widget as live in the history; each kind then sets its type
  // code and page class and places its rectangle with InitRectAt.
  CDrawObj();
  // Takes the rectangle (normalised) without any test or change mark and
  // repaints the old and new tracker areas: for kinds whose rectangle follows
  // from other fields (the line's end points).
  void AssignRect(const RECT& rect);

  DWORD m_dwFlags = kRemovable;
  CDrawObjView* m_pView = nullptr;
  CPageObj* m_pOwner = nullptr;
  const QMetaObject* m_pPageClass = nullptr;  // the kind's property page
  int m_nType = -1;                           // designer type code 2..32

 private:
  friend class CObjIdTable;

  int m_nId = -1;  // 0..0xFFFE, -1 while unregistered
  RECT m_rect;
  QString m_strName;
};
