// Writes a picture of a window as a user would see it, for a person to look at:
// build/<kind>/grabs/<name>.png. The widget is shown (offscreen in tests) and laid
// out first, so the picture holds what the window really draws. A test that grabs
// also checks one thing the picture must show: GrabShows for a text of a visible
// control, GrabPicture for its pixels (Strokes in a control's GrabArea: its text
// drawn).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>

// The picture written; a null image when it could not be written.
inline QImage GrabPicture(QWidget& window, const QString& name) {
  window.show();
  QApplication::processEvents();
  const QString dir = QStringLiteral(PROJ_GRAB_DIR);
  const QImage picture = window.grab().toImage();
  if (!QDir().mkpath(dir) || !picture.save(QDir(dir).filePath(name + QStringLiteral(".png")))) return QImage();
  return picture;
}

inline bool WriteGrab(QWidget& window, const QString& name) { return !GrabPicture(window, name).isNull(); }

// The part of a grab of `window` that `control` covers, `inset` pixels in from
// its edges (inside its frame).
inline QRect GrabArea(const QWidget& window, const QWidget& control, int inset = 0) {
  return QRect(control.mapTo(&window, QPoint(0, 0)), control.size()).adjusted(inset, inset, -inset, -inset);
}

// The pixels of `area` that stand out from its ground (the colour most of its
// pixels have) by more than a faint shade: the strokes of the text and lines
// drawn on it. None in an area of one colour.
inline int Strokes(const QImage& picture, const QRect& area) {
  const QRect inside = area & picture.rect();
  std::map<QRgb, int> counts;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[picture.pixel(x, y)];
  if (counts.empty()) return 0;
  const QRgb ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                        return a.second < b.second;
                      })->first;
  int strokes = 0;
  for (const auto& [colour, count] : counts) {
    const int apart = std::max({std::abs(qRed(colour) - qRed(ground)), std::abs(qGreen(colour) - qGreen(ground)),
                                std::abs(qBlue(colour) - qBlue(ground))});
    if (apart > 24) strokes += count;
  }
  return strokes;
}

// The texts that the window's visible controls show: labels (rich text as it
// reads), buttons, edits, combo boxes, group and tab titles, menu entries, the
// cells and headers of item views.
inline QStringList ShownTexts(QWidget& window) {
  QStringList texts;
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(&window);
  for (QWidget* w : widgets) {
    if (!w->isVisible()) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      texts << (Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                   : label->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      texts << button->text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      texts << edit->text();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
      texts << plain->toPlainText();
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
      texts << rich->toPlainText();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      texts << combo->currentText();
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      texts << group->title();
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
      for (const QAction* action : menu->actions()) texts << action->text();
    } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
      if (!header->model()) continue;
      for (int i = 0; i < header->count(); ++i)
        texts << header->model()->headerData(i, header->orientation()).toString();
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      const QAbstractItemModel* model = view->model();
      if (!model) continue;
      QList<QModelIndex> parents{view->rootIndex()};
      while (!parents.isEmpty()) {
        const QModelIndex parent = parents.takeFirst();
        for (int r = 0; r < model->rowCount(parent); ++r) {
          for (int c = 0; c < model->columnCount(parent); ++c) texts << model->index(r, c, parent).data().toString();
          if (model->hasChildren(model->index(r, 0, parent))) parents << model->index(r, 0, parent);
        }
      }
    }
  }
  return texts;
}

// Writes the grab and checks that a visible control of the window shows `text`
// (within its own text).
inline ::testing::AssertionResult GrabShows(QWidget& window, const QString& name, const QString& text) {
  if (!WriteGrab(window, name)) return ::testing::AssertionFailure() << "no picture written for " << name.toStdString();
  const QStringList shown = ShownTexts(window);
  for (const QString& s : shown) {
    if (s.contains(text)) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << name.toStdString() << " shows no \"" << text.toStdString()
                                       << "\"; it shows: " << shown.join(QStringLiteral(" | ")).toStdString();
}
