// Helpers of the widget-kind persistence tests: a kind saved into a fresh
// "Item", its own nodes after the common part, and a kind loaded from text.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "modelcore/project/drawobjpersist.h"
#include "persist_fakes.h"

namespace widget_test {

// The number of common nodes that SaveObj writes.
inline constexpr int kCommonNodes = 7;

inline CVelXmlNode Saved(CDrawObjPersist& w) {
  CVelXmlNode item = CVelXmlNode::NewElement(QStringLiteral("Item"));
  w.Save(item);
  return item;
}

// Dump of the element's children after the first `skip` elements.
inline QString Own(const CVelXmlNode& item, int skip = kCommonNodes) {
  CVelXmlNode rest = CVelXmlNode::NewElement(QStringLiteral("Rest"));
  int index = 0;
  for (CVelXmlNode c = item.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.Kind() != XML_NODE_ELEMENT || index++ < skip) continue;
    CVelXmlNode copy = c;
    rest.AppendChild(copy);
  }
  return persist_test::Dump(rest);
}

// `xml` is the body of an "Item" element.
inline void LoadFrom(CDrawObjPersist& w, const QString& body) {
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString((QStringLiteral("<Item>") + body + QStringLiteral("</Item>")).toUtf8()), S_OK);
  w.Load(doc.Root());
}

// A kind made by its type tag, as the readers of a page make it.
template <class T>
std::unique_ptr<T> Create(const QString& type) {
  std::unique_ptr<CDrawObjPersist> w = CDrawObjPersist::CreateByTag(type);
  T* kind = dynamic_cast<T*>(w.get());
  EXPECT_NE(kind, nullptr) << type.toStdString();
  if (kind) w.release();
  return std::unique_ptr<T>(kind);
}

}  // namespace widget_test
