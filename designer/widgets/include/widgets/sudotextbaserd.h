// The undo record of the text kinds' shared properties: one property (by its
// change mask) of one text widget. Images are held by their full path, crops as
// switch, origin and the widget's size. A background-mode record also keeps
// both background images with their crops, so that undoing a switch away from
// the image mode brings the images back. Applying a mask the widget's kind does
// not list (the active state of a kind without one) does nothing.
#pragma once

#include <QString>
#include <memory>

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawTextBase;
struct IProjImage;

namespace sudo {

class TextBaseRd : public SudoRd {
 public:
  // The widget's present value of `mask`.
  TextBaseRd(CDrawTextBase* obj, UINT mask);
  // A text record holding `text` instead of the widget's text.
  static std::unique_ptr<TextBaseRd> ForText(CDrawTextBase* obj, const QString& text);

  void apply() override;
  // Both hold the same value of the same mask.
  bool SameAs(const TextBaseRd& other) const;
  const QString& GetText() const { return m_text; }

 private:
  // An image with its crop, by full path (empty: none).
  struct Picture {
    QString path;
    BOOL crop = FALSE;
    POINT origin{0, 0};
    bool operator==(const Picture&) const = default;
  };
  static Picture Take(IProjImage* image);
  void RestorePictures();

  CDrawTextBase* m_obj;
  UINT m_mask;
  int m_value = 0;  // font, alignment, mode, margins, gaps, colours
  QString m_text;
  Picture m_normal;  // 0x8000 and its crop masks; the mode keeps both
  Picture m_active;
  SIZE m_size{0, 0};  // the widget's size with a crop
};

}  // namespace sudo
