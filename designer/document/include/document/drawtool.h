// The drawing tools of the page editor. The view hands every mouse event of a
// shown page to the project's current tool, in page coordinates: the select
// tool picks, moves and sizes widgets and draws a net rectangle; a creation
// tool adds a widget of its kind and sizes it while the mouse is dragged.
// CDrawToolMgr, one per project, owns the tools and knows the current one.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/wintypes.h"

class CDrawObj;
class CDrawObjView;
namespace sudo {
class DrawObjRd;
class DrawObjsRectRd;
}  // namespace sudo

// The Ctrl bit of the mouse-key flags a tool receives.
inline constexpr UINT MK_CONTROL = 0x0008;

class CDrawTool {
 public:
  explicit CDrawTool(int type) : m_nType(type) {}
  virtual ~CDrawTool() = default;
  virtual void OnMouseMove(CDrawObjView* view, UINT flags, int x, int y);
  virtual void OnLButtonDown(CDrawObjView* view, UINT flags, int x, int y);
  virtual void OnLButtonUp(CDrawObjView* view, UINT flags, int x, int y);
  virtual void OnLButtonDblClk(CDrawObjView* view, UINT flags, int x, int y);
  virtual void OnCaptureChanged(CDrawObjView* view);
  // Releases the mouse when the view holds it.
  virtual void OnCancel(CDrawObjView* view);

  // 0 for the select tool, 2..33 for the creation tools.
  int GetType() const { return m_nType; }

 protected:
  int m_nType;
  int m_nHandle = -1;
  POINT m_start{0, 0};
  POINT m_last{0, 0};
};

class CDrawToolSelect : public CDrawTool {
 public:
  enum Mode { kIdle = 0, kMove = 1, kResize = 2, kNet = 3 };
  CDrawToolSelect();
  ~CDrawToolSelect() override;
  void OnMouseMove(CDrawObjView* view, UINT flags, int x, int y) override;
  void OnLButtonDown(CDrawObjView* view, UINT flags, int x, int y) override;
  void OnLButtonUp(CDrawObjView* view, UINT flags, int x, int y) override;
  void OnLButtonDblClk(CDrawObjView* view, UINT flags, int x, int y) override;
  void OnCaptureChanged(CDrawObjView* view) override;

 private:
  void SetHoverCursor(CDrawObjView* view, int x, int y);
  void PushMoves(CDrawObjView* view);

  int m_nMode = kIdle;
  CDrawObj* m_pSizing = nullptr;
  RECT m_sizingRect{0, 0, 0, 0};
  std::map<CDrawObj*, RECT> m_moveRects;
  // The undo sides taken when a drag began.
  std::unique_ptr<sudo::DrawObjRd> m_sizeBefore;
  std::unique_ptr<sudo::DrawObjsRectRd> m_moveBefore;
};

class CDrawToolSimple : public CDrawTool {
 public:
  explicit CDrawToolSimple(int type) : CDrawTool(type) {}
  void OnMouseMove(CDrawObjView* view, UINT flags, int x, int y) override;
  void OnLButtonDown(CDrawObjView* view, UINT flags, int x, int y) override;
  void OnLButtonUp(CDrawObjView* view, UINT flags, int x, int y) override;
  // Removes a widget being drawn; the select tool becomes current.
  void OnCancel(CDrawObjView* view) override;
  // The select tool becomes current unless Ctrl was held at the button-up.
  virtual void OnFinished(CDrawObjView* view);

 private:
  UINT m_nUpFlags = 0;  // the mouse-key flags of the button-up that finished
};

class CDrawToolMgr {
 public:
  CDrawToolMgr();
  ~CDrawToolMgr();
  CDrawToolMgr(const CDrawToolMgr&) = delete;
  CDrawToolMgr& operator=(const CDrawToolMgr&) = delete;

  // Takes the tool; ignored for null or a type already present.
  void AddTool(CDrawTool* tool);
  // The first tool of the type becomes current; an unknown type changes nothing.
  void SelectTool(int type);
  // With no tools yet: the select tool and one creation tool per type 2..33,
  // then the select tool is current.
  void CreateTools();
  CDrawTool* GetCurrentTool() const { return m_pCurrent; }

 private:
  CDrawTool* m_pCurrent = nullptr;
  std::vector<std::unique_ptr<CDrawTool>> m_tools;
};
