/*
 * Implements an object that shows one of the project's user images, picked by a register's value
 * plus a base id. Draw and DetachView both find that image through FindShownImage, so they follow
 * the register's value at the time of the call. ChooseReg changes the register interactively and
 * records the step through the derived class's RecordReg; SetReg only binds and notifies.
 */
#include "widgets/drawimagesel.h"

#include <algorithm>
#include <cstdint>

#include "document/drawctx.h"
#include "document/project.h"
#include "document/userimagelist.h"
#include "modelcore/interfaces/imagelib.h"
#include "widgets/widgetkinds.h"

CDrawImageSel::CDrawImageSel(int type, int x, int y) {
  m_nType = type;
  m_reg.Set(kRegTypes, nullptr, &m_owner);
  InitRectAt(x, y);
}

CDrawImageSel::~CDrawImageSel() { m_reg.Clear(); }

int CDrawImageSel::GetRegAddress() const { return RegAddressOf(m_reg); }

void CDrawImageSel::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

void CDrawImageSel::LoadSel(int address, int idBase) {
  BindRegAddress(m_reg, address);
  // A negative base is stored as 0.
  m_nIDBase = idBase < 0 ? 0 : idBase;
}

// With a base of 100 and a register value of 5 this looks up id 105. The result is null without a
// register, a project, a readable value or a matching image; otherwise the caller owns a reference
// and must release it.
IProjImage* CDrawImageSel::FindShownImage() const {
  IProjReg* reg = m_reg.GetReg();
  CProject* project = TheProject();
  int value = 0;
  if (!reg || !project || !reg->GetValueInt(&value)) return nullptr;
  // In 64 bits: a base and a value near the limits cannot wrap into a valid id.
  const int64_t id = int64_t{m_nIDBase} + value;
  if (id < 0 || id > kMaxUserImageId) return nullptr;
  IProjImage* image = nullptr;
  return project->GetUserImages().FindById(static_cast<int>(id), &image) ? image : nullptr;
}

void CDrawImageSel::Draw(CDrawCtx& ctx) {
  const RECT& rect = GetRect();
  if (!m_reg.GetReg()) {
    DrawPlaceholder(ctx, rect, NoRegHint());
    return;
  }
  CVelObjPtr<IProjImage> image = CVelObjPtr<IProjImage>::Adopt(FindShownImage());
  if (!image) {
    DrawPlaceholder(ctx, rect, NoImageHint());
    return;
  }
  // The output size is any number the image's record holds: summed in 64 bits.
  const SIZE size = image->GetSize();
  const auto edge = [](LONG from, LONG extent) {
    // A left edge of 10 with an extent of 2147483647 stops at 2147483647 instead of wrapping to a
    // negative edge.
    return static_cast<LONG>(std::clamp<int64_t>(int64_t{from} + extent, INT32_MIN, INT32_MAX));
  };
  const RECT target{rect.left, rect.top, edge(rect.left, size.cx), edge(rect.top, size.cy)};
  // The target has the image's own size and may reach past the object, so drawing is clipped to
  // the object's rectangle.
  ctx.SetClip(&rect);
  // The module blends the selected image into what lies below when it shows it.
  ctx.DrawBlended(target, [&image](CProjGraphics& g, const RECT& r) { return image->Draw(g, &r); });
  ctx.SetClip(nullptr);
}

BOOL CDrawImageSel::Activate(BOOL start) {
  if (start) ChooseReg();
  return TRUE;
}

void CDrawImageSel::DetachView() {
  CDrawObj::DetachView();
  if (IProjImage* image = FindShownImage()) {
    image->Unload();
    image->Release();
  }
}

int CDrawImageSel::GetRegisterText(QString& text) {
  const int address = GetRegAddress();
  return FormatRegAddrs(text, &address, 1);
}

BOOL CDrawImageSel::ChooseReg() {
  // Read before Choose replaces the binding, or the old address would be lost to the record.
  const int old = GetRegAddress();
  if (!m_reg.Choose()) return FALSE;
  if (IsRecording()) RecordReg(old, GetRegAddress());
  Changed(IMAGESEL_CHANGED_REG);
  return TRUE;
}

BOOL CDrawImageSel::SetReg(int address) {
  if (address == GetRegAddress()) return TRUE;
  const BOOL bound = BindRegAddress(m_reg, address);
  Changed(IMAGESEL_CHANGED_REG);
  // A negative address means no register, so a bind that fails for it still counts as success.
  return bound || address < 0;
}
