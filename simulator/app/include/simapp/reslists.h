// The resource pane's lists of the loaded image: normal pages, keyboards, menus
// and images. Rows are virtual: a list keeps only its row count, taken when an
// image is loaded or unloaded, and reads each text from the page or image
// manager when the view asks. Choosing a row shows that page, keyboard or menu
// on the simulated screen, or the image in the image view.
#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "platform/wintypes.h"
#include "simapp/mylist.h"

class CAppData;
class CPageList;
class CPageObj;

class CResListModel : public QAbstractTableModel {
 public:
  using TextSource = std::function<QString(int row, int column)>;
  CResListModel(QStringList headers, TextSource text, QObject* parent = nullptr);

  // Resets the model to that many rows.
  void SetRowCount(int count);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList m_headers;
  TextSource m_text;
  int m_rows = 0;
};

// The base of the four lists: single selection of whole rows, the image events,
// and a chosen row (a click, or a row that becomes current while the list is
// visible) handed to Choose unless the list is selecting the row itself.
class CResList : public CMyList {
 public:
  // `headers`: the columns' string ids and widths (-1 stretches); lists of pages
  // also follow the pages asked to show.
  CResList(CAppData& app, std::initializer_list<std::pair<UINT, int>> headers, bool pages, QWidget* parent);
  ~CResList() override;

  // Takes the row count from the source.
  void ResetRows();
  CResListModel* GetModel() const { return m_model; }

 protected:
  virtual int SourceCount() const = 0;
  virtual QString Text(int row, int column) const = 0;
  virtual void Choose(int row) = 0;
  // A page was asked to show (page lists only).
  virtual void OnShowPage(CPageObj*) {}
  // Selects the row without acting on it.
  void SelectQuietly(int row);

  CAppData& m_app;

 private:
  static long OnEvent(void* user, UINT event, ULONG_PTR wParam, ULONG_PTR lParam);
  void OnRowChosen(const QModelIndex& index);

  CResListModel* m_model;
  bool m_selecting = false;
};

// The lists of pages of one kind: the pages are requested, never shown twice,
// and the row of a page shown by other means becomes selected.
class CPageKindList : public CResList {
 public:
  using CResList::CResList;

 protected:
  virtual const CPageList& Pages() const = 0;
  // Requests the page, which is not shown yet.
  virtual void Request(CPageObj* page) = 0;
  int SourceCount() const override;
  QString Text(int row, int column) const override;
  void Choose(int row) override;
  void OnShowPage(CPageObj* page) override;
};

// Normal pages by id: shown over a cleared background without a focus, and
// the current-page register keeps its value.
class CPageListCtrl : public CPageKindList {
 public:
  explicit CPageListCtrl(CAppData& app, QWidget* parent = nullptr);

 protected:
  const CPageList& Pages() const override;
  void Request(CPageObj* page) override;
};

// Keyboards by row number: shown without a target, so they ignore keys.
class CKeyboardListCtrl : public CPageKindList {
 public:
  explicit CKeyboardListCtrl(CAppData& app, QWidget* parent = nullptr);

 protected:
  const CPageList& Pages() const override;
  void Request(CPageObj* page) override;
};

// Menus by row number: opened without an opener to return to.
class CMenuListCtrl : public CPageKindList {
 public:
  explicit CMenuListCtrl(CAppData& app, QWidget* parent = nullptr);

 protected:
  const CPageList& Pages() const override;
  void Request(CPageObj* page) override;
};

// Every image of the image table with its size; a chosen image goes to the
// image view.
class CImageListCtrl : public CResList {
 public:
  explicit CImageListCtrl(CAppData& app, QWidget* parent = nullptr);

 protected:
  int SourceCount() const override;
  QString Text(int row, int column) const override;
  void Choose(int row) override;

 private:
  bool m_showing = false;
};
