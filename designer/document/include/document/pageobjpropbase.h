// What the property pages of pages, keyboards and menus share: the name, the
// default locale, the background image and the background colour of the bound
// page object. Each page adds its rows in its own order and its own fields; the
// page of pages records each edit as one undo step, the others record nothing.
#pragma once

#include <QString>
#include <functional>

#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/propctrllocale.h"
#include "document/proppage.h"
#include "platform/wintypes.h"

class CPageObj;
class QGridLayout;

class CPageObjPropBase : public CPropPage {
 public:
  static constexpr int kMaxNameLength = 47;

  // The refresh of name (2), locale (4), image (8) and colour (0x10); nothing
  // for null.
  void UpdateFromObject(void* object, UINT mask) override;

 protected:
  struct Ids {
    int name, locale, image, color;
    UINT badName;  // the status message of a refused name
  };
  CPageObjPropBase(const Ids& ids, bool records);

  CPageObj* Page() const { return static_cast<CPageObj*>(GetObject()); }
  // A label and its control as the next row.
  void AddRow(const QString& label, QWidget* control);
  // Runs `edit` on the bound page (nothing without one), inside a recording
  // scope when this page records.
  void Run(const std::function<void(CPageObj&)>& edit);
  // An edit, or a link showing the single "设置..." link, with the object name.
  static CPropCtrlEdit* MakeEdit(int id);
  static CPropCtrlLink* MakeLink(int id);
  // The link's clicks with the action (Link 1, Clear 2).
  void OnLink(CPropCtrlLink* link, const std::function<void(int action)>& handler);

  CPropCtrlEdit* m_name;
  CPropCtrlLocale* m_locale;
  CPropCtrlLink* m_image;
  CPropCtrlLink* m_color;

 private:
  void OnName();

  QGridLayout* m_grid;
  UINT m_badName;
  bool m_records;
};
