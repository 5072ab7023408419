// The editor view of one page, keyboard or menu: it keeps the selection,
// paints the page through a back buffer (the graph plug-in and a painter over
// the same pixels), hands the mouse to the project's current drawing tool and
// turns every structural or layout change into undo entries.
//
// Page coordinates are view (viewport) coordinates minus the page origin; every
// widget rectangle, the net rectangle and every tool call use them. Mouse
// capture is an explicit flag: releasing it calls the current tool's
// OnCaptureChanged, on button release, focus loss, hide and Esc.
#pragma once

#include <QPoint>
#include <map>
#include <memory>
#include <unordered_set>

#include "modelcore/graphics/dib.h"
#include "platform/wintypes.h"
#include "uilib/myview.h"

class CDrawObj;
class CDrawTool;
class CPageObj;
class CProject;
namespace sudo {
class DrawObjsPosRd;
}

// Edit and layout command ids the view handles.
enum : UINT {
  ID_EDIT_CLEAR = 57632,
  ID_EDIT_COPY = 57634,
  ID_EDIT_CUT = 57635,
  ID_EDIT_PASTE = 57637,
  ID_EDIT_SELECT_ALL = 57642,
  ID_SAVE_PAGE_PICTURE = 10100,
  ID_SHOW_TEXT_BORDER = 10102,
  ID_SHOW_REG_ADDRESS = 20150,
  ID_OBJ_LOCK = 10201,
  ID_OBJ_UNLOCK = 10202,
  ID_OBJ_MOVE_UP = 10300,
  ID_OBJ_MOVE_DOWN = 10301,
  ID_OBJ_MOVE_TOP = 10302,
  ID_OBJ_MOVE_BOTTOM = 10303,
  ID_ALIGN_LEFT = 10304,
  ID_ALIGN_RIGHT = 10305,
  ID_ALIGN_TOP = 10306,
  ID_ALIGN_BOTTOM = 10307,
  ID_CENTER_HORZ = 10308,
  ID_CENTER_VERT = 10309,
  ID_DISTRIBUTE_HORZ = 10310,
  ID_DISTRIBUTE_VERT = 10311,
  ID_SAME_WIDTH = 10312,
  ID_SAME_HEIGHT = 10313,
  ID_SAME_SIZE = 10314,
  ID_SHOW_GRID = 10315,
  ID_GRID_SETTINGS = 10316,
};

class CDrawObjView : public CMyView {
 public:
  explicit CDrawObjView(QWidget* parent = nullptr);
  ~CDrawObjView() override;

  // Selection. Widgets not owned by the shown page are ignored.
  void Select(CDrawObj* obj, BOOL add);
  BOOL Deselect(CDrawObj* obj);
  void ClearSelection();
  void SelectAll();
  void NetSelect(const RECT& net, BOOL add);
  void SetNetRect(const RECT& rect);
  const RECT& GetNetRect() const { return m_netRect; }
  // The selected widget when exactly one is selected, else null.
  CDrawObj* GetPrimary() const;
  BOOL IsSelected(CDrawObj* obj) const { return m_selection.count(obj) ? TRUE : FALSE; }
  const std::unordered_set<CDrawObj*>& GetSelection() const { return m_selection; }
  // Moves every selected widget by (dx, dy).
  void MoveSelection(int dx, int dy);

  // Hides the view, which then shows no page.
  void HideView() override;
  // Shows a page (null: none); the select tool becomes current.
  void SetPage(CPageObj* page);
  CPageObj* GetPage() const { return m_pPage; }
  CDrawTool* GetCurrentTool() const;
  void SelectTool(int type);

  // The explicit mouse capture of the tools.
  void SetCapture();
  void ReleaseCapture();
  BOOL HasCapture() const { return m_bCapture ? TRUE : FALSE; }

  // The view point where page point (0, 0) is shown, scrolling included.
  QPoint GetPageOrigin() const { return m_pageOrigin; }
  // Repaints a page rectangle (no erase: the back buffer covers it).
  void InvalidatePageRect(const RECT& rect);
  // Repaints the widget's tracker area.
  void InvalidateObj(CDrawObj* obj);

  BOOL IsGridShown() const { return m_bGrid; }
  // Runs an edit command; FALSE for an id it does not handle.
  BOOL OnCmdEdit(UINT id);
  BOOL OnLayoutCmd(UINT id);
  // Whether a command is enabled and checked now.
  BOOL IsCmdEnabled(UINT id) const;
  BOOL IsCmdChecked(UINT id) const;
  // Sets every command action's enabled and checked state.
  void UpdateActions();
  // The action of a command id (its data() holds the id); null for another id.
  QAction* FindAction(UINT id) const;
  // The view's pop-up menu at a screen point, after the tool was cancelled and
  // the widget under it asked; nothing without a page.
  void OnContextMenu(QPoint screenPos);
  // The recomputed scroll sizes and page origin.
  void OnInitialUpdate();

 protected:
  void SetPageOrigin(QPoint origin) { m_pageOrigin = origin; }
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // A change of the screen rotation lays the shown page out again.
  static long OnProjEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR p2);
  CProject* Project() const;
  void CreateActions();
  void RunCommand(UINT id);
  void UpdatePageOrigin();
  void PaintPage(QPainter& screen, const QRect& clip);
  void DrawGrid(class CDrawCtx& ctx, const RECT& clip, SIZE screen);
  void OnCancelMode();
  void DeleteSelection();
  void SavePicture();
  BOOL Copy();
  void PasteFromClipboard();
  BOOL CanPaste() const;
  // Pushes a page record pair when the widget count changed since `before`.
  void PushPageChange(const std::vector<CDrawObj*>& before);
  void Align(UINT id);
  void SameSize(UINT id);
  void CenterOnPage(bool horizontal);
  void Distribute(bool horizontal);
  std::vector<CDrawObj*> SelectedInOrder() const;

  BOOL m_bGrid = FALSE;
  int m_nMargin = 5;
  int m_nPixelFormat = 0;
  std::unique_ptr<CProjDIB> m_backBuffer;
  QPoint m_pageOrigin;
  RECT m_netRect{0, 0, 0, 0};
  CPageObj* m_pPage = nullptr;
  CDrawObj* m_pPrimary = nullptr;
  std::unordered_set<CDrawObj*> m_selection;
  BOOL m_bKeyMove = FALSE;
  std::map<CDrawObj*, POINT> m_keyMoveOrigins;
  std::unique_ptr<sudo::DrawObjsPosRd> m_keyMoveBefore;  // the positions when the key move began
  bool m_bCapture = false;
  bool m_bRegistered = false;  // with the designer's event registry
};
