// The property window: shows one property page at a time, scrolls it vertically
// when the window is shorter than the page, and keeps one page per page class,
// made on first use from a factory registered under the class's QMetaObject.
// It follows the designer events 1 (no page), 33 (show the object's page) and
// 34 (hide it) while it exists.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <unordered_map>

#include "platform/wintypes.h"
#include "uilib/wuxscrollwnd.h"

class CPropPage;

class CPropWnd : public CWuxScrollWnd {
  Q_OBJECT

 public:
  using PageFactory = std::function<CPropPage*()>;

  explicit CPropWnd(QWidget* parent = nullptr);
  ~CPropWnd() override;

  // Registers how a page class is made; a later registration replaces one.
  static void RegisterPageClass(const QMetaObject* pageClass, PageFactory create);
  template <class Page>
  static void RegisterPageClass() {
    RegisterPageClass(&Page::staticMetaObject, [] { return new Page; });
  }

  // The page of the class, made and kept on first use; null for a null or
  // unregistered class.
  CPropPage* GetPage(const QMetaObject* pageClass);
  // The page of the class when it was made; never makes one.
  CPropPage* FindPage(const QMetaObject* pageClass) const;
  CPropPage* GetCurrentPage() const { return m_pCurrent; }
  // Hides the old page, shows the new one (null: none) and sets the caption.
  void SetCurrentPage(CPropPage* page);
  // The shown page's title, or "属性" without one.
  QString GetCaption() const;
  // As wide as the widest page of the registered classes (measured once, on
  // pages made for the purpose), beside the vertical scroll bar.
  QSize sizeHint() const override;

  // The designer-event callback.
  static long OnProjEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR p2);

 signals:
  void CaptionChanged(const QString& caption);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  std::unordered_map<const QMetaObject*, CPropPage*> m_pages;
  CPropPage* m_pCurrent = nullptr;
  bool m_registered = false;
  mutable int m_pagesWidth = -1;
};

// The designer's property window; null while none exists.
CPropWnd* ThePropWnd();
