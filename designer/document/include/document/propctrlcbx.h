// The flat combo box of the property pages: a one-pixel border in the shadow
// colour, the closed box drawn in the window colours (grey on the button face
// when disabled, a focus frame when focused), a solid triangle as drop button,
// and items whose number is the value. Owner-drawn kinds give each item's text
// through GetItemText when it is drawn. Pages act on the user's choice
// (QComboBox::activated), never on a refill.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/wintypes.h"
#include "uilib/wuxcombobox.h"

class CPropCtrlCbx : public CWuxComboBox {
 public:
  // Space around an item's text.
  static constexpr int kPadX = 2;
  static constexpr int kPadY = 1;

  // {string id, value} rows of FillFromTable.
  struct Row {
    UINT stringId;
    LONG_PTR value;
  };

  explicit CPropCtrlCbx(QWidget* parent = nullptr);

  // The selection's value; FALSE without a selection.
  BOOL GetCurSelData(LONG_PTR* out) const;
  // Selects the item of that value; none when no item has it.
  void SelectByData(LONG_PTR value);
  BOOL GetCurSelBool(BOOL* out) const;
  void SelectBool(BOOL value);
  // "是" 1, "否" 0 (after clearing).
  void FillYesNo();
  // "水平" 1, "垂直" 0 (after clearing).
  void FillOrientation();
  // Appends "背景透明" 0, "背景颜色" 1, "背景图像" 2.
  void FillBackgroundModes();
  // Appends one item per row.
  void FillFromTable(const Row* rows, int count);
  // The text of an item of an owner-drawn kind; empty here.
  virtual QString GetItemText(int index, LONG_PTR data) const;
  // The text the box shows for an item: the stored text, or GetItemText for
  // owner-drawn kinds.
  QString ShownText(int index) const;
  // Every text the box may show: its items' texts here.
  virtual QStringList ShownTexts() const;
  BOOL IsOwnerDraw() const { return m_bOwnerDraw; }
  // Height of one item: a line of the font and the padding.
  int ItemHeight() const;

  // Wide enough for the longest of ShownTexts beside the drop button.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // Items are drawn from GetItemText instead of their stored text.
  void SetOwnerDraw();
  void paintEvent(QPaintEvent* event) override;

 private:
  BOOL m_bOwnerDraw = FALSE;
};
