// The look of a button-like widget: a background image and a label drawn by a
// text effect inside padding, for the released and the pressed state. The looks
// are kept, as "LookAndFeel", inside the widget's element of the project file.
#pragma once

#include <QString>

#include "modelcore/interfaces/imagelib.h"
#include "modelcore/core/objbase.h"
#include "modelcore/interfaces/projgraphics.h"
#include "modelcore/interfaces/texteffect.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

// One state of a button look.
class CProjBtnEffect {
 public:
  // Copies of button-look images take ids in this range of the image library.
  static constexpr int kFirstImageId = 8192;
  static constexpr int kLastImageId = 28191;

  CProjBtnEffect() = default;
  // Looks are copied with Clone, which gives the copy images and effects of its own.
  CProjBtnEffect(const CProjBtnEffect&) = delete;
  CProjBtnEffect& operator=(const CProjBtnEffect&) = delete;
  ~CProjBtnEffect() = default;

  const CVelObjPtr<IProjImage>& GetBkImage() const { return m_pBkImage; }
  CVelObjPtr<IProjImage>& GetBkImage() { return m_pBkImage; }
  // Takes a reference on the new image (or none) and releases the old one.
  void SetBkImage(IProjImage* image) { m_pBkImage.Reset(image); }
  const CVelObjPtr<IProjTextEffect>& GetTextEffect() const { return m_pTextEffect; }
  CVelObjPtr<IProjTextEffect>& GetTextEffect() { return m_pTextEffect; }
  void SetTextEffect(IProjTextEffect* effect) { m_pTextEffect.Reset(effect); }

  const QString& GetText() const { return m_strText; }
  void SetText(const QString& text) { m_strText = text; }

  // Distances from the button's edges to the label's rectangle.
  const RECT& GetTextPadding() const { return m_rcPadding; }
  void SetTextPadding(int left, int top, int right, int bottom) { m_rcPadding = RECT{left, top, right, bottom}; }
  int GetTextPaddingLeft() const { return m_rcPadding.left; }
  int GetTextPaddingTop() const { return m_rcPadding.top; }
  int GetTextPaddingRight() const { return m_rcPadding.right; }
  int GetTextPaddingBottom() const { return m_rcPadding.bottom; }
  void SetTextPaddingLeft(int v) { m_rcPadding.left = v; }
  void SetTextPaddingTop(int v) { m_rcPadding.top = v; }
  void SetTextPaddingRight(int v) { m_rcPadding.right = v; }
  void SetTextPaddingBottom(int v) { m_rcPadding.bottom = v; }

  // The image into `button`, then a non-empty label inside the padding; FALSE (nothing drawn) for a state with neither
  // image nor effect.
  BOOL Draw(CProjGraphics& graphics, const RECT& button) const;
  // Drops decoded pictures and cached drawing resources; the look stays.
  void FreeResource();

  // "Image" when there is an image; "Text" with "Label", "Padding" and "Effect"
  // when there is a text effect.
  void Save(CVelXmlNode& state) const;
  // Elements that are missing leave their members as they were. An "Image" or
  // "Effect" that cannot be read (its library is not given included) leaves the
  // state without image or effect.
  void Load(const CVelXmlNode& state, IProjImageLib* imageLib, IProjTextEffectLib* effectLib);

  // These copy from this state into `destination`; onto itself they do nothing.
  // The image copy takes the id of the image it replaces, else the lowest free
  // id of the button-look range; FALSE when no id is free or cloning fails (the
  // destination is then without image).
  BOOL CloneBkImage(CProjBtnEffect& destination) const;
  // The effect's copy, the label and the paddings; FALSE and nothing else
  // copied when the effect cannot be cloned.
  BOOL CloneTextEffect(CProjBtnEffect& destination) const;
  BOOL Clone(CProjBtnEffect& destination) const;

  static QString TagImage() { return QStringLiteral("Image"); }
  static QString TagText() { return QStringLiteral("Text"); }
  static QString TagTextLabel() { return QStringLiteral("Label"); }
  static QString TagTextPadding() { return QStringLiteral("Padding"); }
  static QString TagPaddingLeft() { return QStringLiteral("Left"); }
  static QString TagPaddingTop() { return QStringLiteral("Top"); }
  static QString TagPaddingRight() { return QStringLiteral("Right"); }
  static QString TagPaddingBottom() { return QStringLiteral("Bottom"); }
  static QString TagTextEffect() { return QStringLiteral("Effect"); }

 private:
  RECT m_rcPadding;
  QString m_strText;
  CVelObjPtr<IProjImage> m_pBkImage;
  CVelObjPtr<IProjTextEffect> m_pTextEffect;
};

// A button look: the released ("Normal") and the pressed state.
class CProjButton {
 public:
  CProjButton() = default;
  CProjButton(const CProjButton&) = delete;
  CProjButton& operator=(const CProjButton&) = delete;
  virtual ~CProjButton() = default;

  CProjBtnEffect& GetNormal() { return m_normal; }
  const CProjBtnEffect& GetNormal() const { return m_normal; }
  CProjBtnEffect& GetPressed() { return m_pressed; }
  const CProjBtnEffect& GetPressed() const { return m_pressed; }

  // "Normal" and "Pressed" into the look element, each only for a state that
  // has an image or a text effect.
  void Save(CVelXmlNode& look) const;
  // A look element `name` ("LookAndFeel" for an empty name) appended to the
  // widget's element, always.
  void Save(CVelXmlNode& widget, const QString& name) const;
  void Load(const CVelXmlNode& look, IProjImageLib* imageLib, IProjTextEffectLib* effectLib);
  // The look element `name` ("LookAndFeel" for an empty name) of the widget's
  // element, when there is one.
  void Load(const CVelXmlNode& widget, const QString& name, IProjImageLib* imageLib, IProjTextEffectLib* effectLib);

  // Each state: CloneBkImage and, when it succeeds, CloneTextEffect. FALSE when
  // a step failed.
  BOOL Clone(CProjButton& destination) const;
  void FreeResource();

  static QString Tag() { return QStringLiteral("LookAndFeel"); }
  static QString TagNormal() { return QStringLiteral("Normal"); }
  static QString TagPressed() { return QStringLiteral("Pressed"); }

 private:
  CProjBtnEffect m_normal;
  CProjBtnEffect m_pressed;
};
