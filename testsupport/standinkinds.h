// Stand-ins for the designer's widget kinds: one class that takes any type code
// and keeps its fields in the kind's modelcore persistence class (so loading
// and saving go through the real project-file code), draws the placeholder with
// the kind's name, and shows the addresses it is given as its register label.
// RegisterStandInKinds makes them the creators of every kind.
#pragma once

#include <memory>
#include <vector>

#include "document/drawobj.h"
#include "document/drawobjkinds.h"
#include "modelcore/project/drawobjpersist.h"
#include "modelcore/project/shapepersist.h"
#include "shellbase/designerstrings.h"

class CStandInObj : public CDrawObj {
 public:
  // A widget of `type` at (x, y); shapes may be filled.
  explicit CStandInObj(int type = 10, int x = 0, int y = 0, bool filled = false,
                       const QMetaObject* pageClass = nullptr) {
    m_nType = type;
    m_pPageClass = pageClass ? pageClass : s_pageClass;
    if (const DrawObjKind* kind = FindDrawObjKind(type)) m_persist = CDrawObjPersist::CreateByTag(kind->tag());
    if (auto* shape = dynamic_cast<CDrawFillShapePersist*>(m_persist.get())) shape->m_bFilled = filled;
    InitRectAt(x, y);
  }

  void Load(const CVelXmlNode& item) override {
    if (!m_persist) return;
    m_persist->Load(item);
    LoadCommon(*m_persist);
  }
  void Save(CVelXmlNode& item) override {
    if (!m_persist) return;
    SaveCommon(*m_persist);
    m_persist->Save(item);
  }
  void Draw(CDrawCtx& ctx) override {
    DrawPlaceholder(ctx, GetRect(), kStrDrawObjTypeFirst + static_cast<UINT>(GetType() - 2));
  }
  int GetRegisterText(QString& text) override {
    return FormatRegAddrs(text, m_addresses.data(), static_cast<int>(m_addresses.size()));
  }

  CDrawObjPersist* Persist() const { return m_persist.get(); }
  bool IsFilled() const {
    const auto* shape = dynamic_cast<const CDrawFillShapePersist*>(m_persist.get());
    return shape && shape->m_bFilled;
  }

  // The register addresses of the label (-1 unbound).
  std::vector<int> m_addresses;
  // The page class of stand-ins made by the registered creators.
  static inline const QMetaObject* s_pageClass = nullptr;

 private:
  std::unique_ptr<CDrawObjPersist> m_persist;
};

namespace standin {

template <int Type, bool Filled>
CDrawObj* Create(int x, int y) {
  return new CStandInObj(Type, x, y, Filled);
}

template <int... Types>
void RegisterAll(std::integer_sequence<int, Types...>) {
  (RegisterDrawObjCreator(Types + 2, &Create<Types + 2, false>, &Create<Types + 2, true>), ...);
}

}  // namespace standin

// Stand-ins become the creators of all 31 kinds (every kind gets a filled
// creator too; only the shapes' tools reach it). `pageClass` is the page of them all.
inline void RegisterStandInKinds(const QMetaObject* pageClass = nullptr) {
  CStandInObj::s_pageClass = pageClass;
  standin::RegisterAll(std::make_integer_sequence<int, 31>());
}
