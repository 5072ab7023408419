// A whole project file held in the persistence classes: settings, pages,
// keyboards and menus with their widgets. Shared by the re-save helper and the
// round-trip tests. Groups are read as the designer reads them: nodes that are
// not elements are skipped and a group ends at its first element of another
// name; widgets whose Type has no kind are skipped. Every skip is noted in
// `warnings`. "Regs" and "Images" belong to their plug-ins and are kept as read.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "modelcore/project/drawobjpersist.h"
#include "modelcore/project/pagepersist.h"
#include "modelcore/project/projpersist.h"
#include "platform/velxml.h"

namespace ProjFile {

struct CPageModel {
  CPageModel() = default;
  CPageModel(CPageModel&&) = default;
  CPageModel& operator=(CPageModel&&) = default;

  CPagePersist prop;
  std::vector<std::unique_ptr<CDrawObjPersist>> items;  // drawing order
};

struct CGroupModel {
  QString group;
  QString item;
  std::vector<CPageModel> pages;
};

class CProjFileModel {
 public:
  CProjFileModel()
      : m_groups{{CProjPersist::TagGroupPages(), CProjPersist::TagItemOfPages(), {}},
                 {CProjPersist::TagGroupKeyboards(), CProjPersist::TagItemOfKeyboards(), {}},
                 {CProjPersist::TagGroupMenus(), CProjPersist::TagItemOfMenus(), {}}} {}

  CProjPersist project;
  CGroupModel& Pages() { return m_groups[0]; }
  CGroupModel& Keyboards() { return m_groups[1]; }
  CGroupModel& Menus() { return m_groups[2]; }
  CVelXmlNode regs;    // null when the file has none
  CVelXmlNode images;  // likewise
  QStringList warnings;

  // False with `error` set for a document that is not a project or holds a page
  // element without a readable "Prop".
  bool Load(const CVelXmlDoc& doc, QString& error) {
    if (project.Load(doc) != CProjPersist::eOK) {
      error = QStringLiteral("not a project file: no \"Project\" element with \"Settings\"");
      return false;
    }
    const CVelXmlNode& root = project.GetRoot();
    for (CGroupModel& g : m_groups) {
      g.pages.clear();
      const CVelXmlNode group = root.FindChild(g.group);
      if (!group.IsNull() && !LoadGroup(group, g, error)) return false;
    }
    regs = Keep(root.FindChild(CProjPersist::TagGroupRegs()));
    images = Keep(root.FindChild(CProjPersist::TagGroupUserImages()));
    return true;
  }

  // `doc` must be a document without element (a new one).
  void Save(CVelXmlDoc& doc) {
    project.Save(doc);
    CVelXmlNode& root = project.GetRoot();
    for (CGroupModel& g : m_groups) {
      if (g.pages.empty()) continue;
      CVelXmlNode group = root.AppendElement(g.group);
      for (CPageModel& page : g.pages) {
        CVelXmlNode element = group.AppendElement(g.item);
        page.prop.Save(element);
        CVelXmlNode items = element.AppendElement(CPagePersist::TagItems());
        for (auto& w : page.items) {
          CVelXmlNode item = items.AppendElement(CPagePersist::TagItem());
          w->Save(item);
        }
      }
    }
    // Appending copies them, from documents of their own, into this one.
    for (const CVelXmlNode* kept : {&regs, &images}) {
      CVelXmlNode copy = *kept;
      if (!copy.IsNull()) root.AppendChild(copy);
    }
  }

 private:
  // A copy of `element` that does not depend on the document it came from.
  static CVelXmlNode Keep(const CVelXmlNode& element) {
    if (element.IsNull()) return element;
    CVelXmlNode holder = CVelXmlNode::NewElement(QStringLiteral("Kept"));
    CVelXmlNode copy = element;
    holder.AppendChild(copy);
    return copy;
  }

  bool LoadGroup(const CVelXmlNode& group, CGroupModel& g, QString& error) {
    for (CVelXmlNode n = group.FirstChild(); !n.IsNull(); n = n.NextSibling()) {
      if (n.Kind() != XML_NODE_ELEMENT) continue;
      if (n.Name() != g.item) {
        warnings << QStringLiteral("\"%1\": element \"%2\" ends the group").arg(g.group, n.Name());
        break;
      }
      CPageModel page;
      if (page.prop.Load(n) != CPagePersist::eOK) {
        error = QStringLiteral("\"%1\": a \"%2\" without \"Prop\" or its \"ID\"").arg(g.group, g.item);
        return false;
      }
      LoadItems(n.FindChild(CPagePersist::TagItems()), page, g);
      g.pages.push_back(std::move(page));
    }
    return true;
  }

  void LoadItems(const CVelXmlNode& items, CPageModel& page, const CGroupModel& g) {
    if (items.IsNull()) return;
    for (CVelXmlNode n = items.FirstChild(); !n.IsNull(); n = n.NextSibling()) {
      if (n.Kind() != XML_NODE_ELEMENT) continue;
      const QString where = QStringLiteral("\"%1\" %2").arg(g.item).arg(page.prop.m_nID);
      if (n.Name() != CPagePersist::TagItem()) {
        warnings << QStringLiteral("%1: element \"%2\" skipped").arg(where, n.Name());
        continue;
      }
      const QString type = n.Attribute(CDrawObjPersist::TagType());
      std::unique_ptr<CDrawObjPersist> w = CDrawObjPersist::CreateByTag(type);
      if (!w) {
        warnings << QStringLiteral("%1: widget of Type \"%2\" skipped (no kind)").arg(where, type);
        continue;
      }
      w->Load(n);
      page.items.push_back(std::move(w));
    }
  }

  CGroupModel m_groups[3];
};

// The model saved as the text of a project file.
inline QByteArray SaveModel(CProjFileModel& m) {
  CVelXmlDoc doc;
  m.Save(doc);
  return doc.SaveToString();
}

}  // namespace ProjFile
