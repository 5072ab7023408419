#include "document/drawobjkinds.h"

#include <array>
#include <new>

#include "document/drawobj.h"
#include "modelcore/project/drawobjpersist.h"
#include "shellbase/designerstrings.h"

namespace {

using P = CDrawObjPersist;
constexpr UINT kPage = 1u << DRAWOBJ_IN_PAGE;
constexpr UINT kKeyboard = 1u << DRAWOBJ_IN_KEYBOARD;
constexpr UINT kMenu = 1u << DRAWOBJ_IN_MENU;
constexpr int kFirstType = 2;
constexpr int kLineType = 4;  // dragged out by its second end

constexpr DrawObjKind kKinds[] = {
    {2, 0, 0, &P::TagTypeKeyboardInput, kKeyboard},
    {3, 0, 0, &P::TagTypeKeyboardLimits, kKeyboard},
    {4, 2, 0, &P::TagTypeLine, kPage | kKeyboard | kMenu},
    {5, 3, 4, &P::TagTypeRect, kPage | kKeyboard | kMenu},
    {6, 5, 6, &P::TagTypeRoundRect, kPage | kKeyboard | kMenu},
    {7, 7, 8, &P::TagTypeEllipse, kPage | kKeyboard | kMenu},
    {8, 9, 0, &P::TagTypeImageStc, kPage | kKeyboard | kMenu},
    {9, 10, 0, &P::TagTypeImageDyn, kPage | kKeyboard | kMenu},
    {10, 11, 0, &P::TagTypeTextStc, kPage | kKeyboard | kMenu},
    {11, 12, 0, &P::TagTypeTextDyn, kPage | kMenu},
    {12, 13, 0, &P::TagTypeKeyButton, kPage | kKeyboard},
    {13, 14, 0, &P::TagTypeLinkButton, kPage},
    {14, 15, 0, &P::TagTypeCheckButton, kPage},
    {15, 16, 0, &P::TagTypeSpinButton, kPage},
    {16, 17, 0, &P::TagTypeAssignButton, kPage},
    {17, 18, 0, &P::TagTypeInchingButton, kPage},
    {18, 21, 0, &P::TagTypeClock, kPage | kMenu},
    {19, 22, 0, &P::TagTypePointer, kPage},
    {20, 23, 0, &P::TagTypeProgress, kPage},
    {21, 24, 0, &P::TagTypeTrendChart, kPage},
    {22, 25, 0, &P::TagTypeBitLamp, kPage},
    {23, 19, 0, &P::TagTypeMenuButton, kPage},
    {24, 20, 0, &P::TagTypeMenuItem, kMenu},
    {25, 26, 0, &P::TagTypeBar, kPage},
    {26, 27, 0, &P::TagTypeImageSwipe, kPage},
    {27, 28, 0, &P::TagTypeCanvas, kPage},
    {28, 29, 0, &P::TagTypeTimer1, kPage},
    {29, 30, 0, &P::TagTypeTextScrolling, kPage | kMenu},
    {30, 31, 0, &P::TagTypeSlider, kPage},
    {31, 32, 0, &P::TagTypeQRCode, kPage | kMenu},
    {32, 33, 0, &P::TagTypeBitButton, kPage},
};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

// The type codes each container tries, in order.
constexpr int kPageTypes[] = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                              18, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32};
constexpr int kKeyboardTypes[] = {4, 5, 6, 7, 12, 8, 9, 10, 2, 3};
constexpr int kMenuTypes[] = {24, 4, 5, 6, 7, 8, 9, 10, 11, 18, 29, 31};

struct Creators {
  DrawObjCreator outline = nullptr;
  DrawObjCreator filled = nullptr;
};

std::array<Creators, kKindCount>& Registry() {
  static std::array<Creators, kKindCount> registry;
  return registry;
}

}  // namespace

std::span<const DrawObjKind> DrawObjKinds() { return kKinds; }

const DrawObjKind* FindDrawObjKind(int type) {
  const int index = type - kFirstType;
  return index >= 0 && index < kKindCount ? &kKinds[index] : nullptr;
}

std::span<const int> DrawObjTypesOf(int containerKind) {
  switch (containerKind) {
    case DRAWOBJ_IN_PAGE: return kPageTypes;
    case DRAWOBJ_IN_KEYBOARD: return kKeyboardTypes;
    case DRAWOBJ_IN_MENU: return kMenuTypes;
    default: return {};
  }
}

BOOL RegisterDrawObjCreator(int type, DrawObjCreator create, DrawObjCreator createFilled) {
  if (!FindDrawObjKind(type) || !create) return FALSE;
  Registry()[type - kFirstType] = {create, createFilled};
  return TRUE;
}

CDrawObj* CreateDrawObj(int type, BOOL filled, int x, int y) {
  if (!FindDrawObjKind(type)) return nullptr;
  const Creators& c = Registry()[type - kFirstType];
  const DrawObjCreator create = filled ? c.filled : c.outline;
  if (!create) return nullptr;
  try {
    return create(x, y);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CDrawObj* CreateDrawObjForTool(int toolType, int x, int y, int* dragHandle) {
  if (toolType <= 0) return nullptr;
  for (const DrawObjKind& kind : kKinds) {
    if (kind.tool != toolType && kind.toolFilled != toolType) continue;
    CDrawObj* obj = CreateDrawObj(kind.type, kind.toolFilled == toolType, x, y);
    if (obj && dragHandle) *dragHandle = kind.type == kLineType ? 1 : 4;
    return obj;
  }
  return nullptr;
}

int GetDrawObjTypeName(int type, QString& name) {
  name.clear();
  if (!FindDrawObjKind(type)) return 0;
  name = LoadStr(kStrDrawObjTypeFirst + static_cast<UINT>(type - kFirstType));
  return static_cast<int>(name.size());
}

CDrawObj* CDrawObj::CreateByTag(int containerKind, const QString& tag) {
  if (tag.isEmpty()) return nullptr;
  for (const int type : DrawObjTypesOf(containerKind)) {
    if (FindDrawObjKind(type)->tag() == tag) return CreateDrawObj(type, FALSE, 0, 0);
  }
  return nullptr;
}
