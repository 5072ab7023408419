// The text-effect plug-in: a library of effect classes and the effects that draw
// button labels. Hosts load it by file name and call CreateTextEffectLibObject.
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"
#include "modelcore/interfaces/projgraphics.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

class QWidget;

struct IProjTextEffect;
struct IProjTextEffectEnum;

// Alignment flags: one horizontal bit and one vertical bit.
enum ProjTextAlign : UINT {
  PROJ_TEXT_ALIGN_LEFT = 1,
  PROJ_TEXT_ALIGN_CENTER = 2,
  PROJ_TEXT_ALIGN_RIGHT = 4,
  PROJ_TEXT_ALIGN_TOP = 8,
  PROJ_TEXT_ALIGN_MIDDLE = 16,
  PROJ_TEXT_ALIGN_BOTTOM = 32,
};

// Not found (a class name the library does not have) and no more items.
inline constexpr HRESULT PROJ_E_TEXT_CLASS_NOT_FOUND = MakeHResult(0x80070490);
inline constexpr HRESULT PROJ_E_TEXT_NO_MORE_ITEMS = MakeHResult(0x80070103);

struct IProjTextEffectLib : IObjBase {
  // A new enumerator over the effect classes, at its start.
  virtual HRESULT CreateEnum(IProjTextEffectEnum** out) = 0;
  // A new effect of the class named exactly `className` (case-sensitive);
  // PROJ_E_TEXT_CLASS_NOT_FOUND for any other name.
  virtual HRESULT CreateEffect(const QString& className, IProjTextEffect** out) = 0;
  // The effect that `element` describes (its "Class" attribute names the class):
  // E_INVALIDARG for a null element, E_FAIL without "Class", the creation's error
  // for an unknown class, the effect's own error when its content does not load.
  virtual HRESULT LoadEffect(CVelXmlNode& element, IProjTextEffect** out) = 0;

 protected:
  ~IProjTextEffectLib() = default;
};

struct IProjTextEffectEnum : IObjBase {
  virtual UINT GetCount() = 0;
  virtual HRESULT Reset() = 0;
  // The next class's name and display name (either pointer may be null);
  // PROJ_E_TEXT_NO_MORE_ITEMS at the end.
  virtual HRESULT Next(QString* className, QString* displayName) = 0;

 protected:
  ~IProjTextEffectEnum() = default;
};

struct IProjTextEffect : IObjBase {
  // A new reference to the library; E_FAIL and a null result when there is none.
  virtual HRESULT GetLib(IProjTextEffectLib** out) = 0;
  virtual QString GetClassName() = 0;
  virtual QString GetDisplayName() = 0;
  virtual UINT GetAlign() = 0;
  // Keeps one horizontal bit (left, else right, else centre) and one vertical bit
  // (top, else bottom, else middle).
  virtual HRESULT SetAlign(UINT flags) = 0;
  // Width and height of `text` as drawn; FALSE for a null `size` or a failed
  // measurement.
  virtual BOOL MeasureText(CProjGraphics& graphics, const QString& text, float size[2]) = 0;
  // Draws `text` inside `rect` by the effect's alignment; failures are recorded in
  // graphics.lastStatus and the result is still TRUE.
  virtual BOOL DrawText(CProjGraphics& graphics, const QString& text, const RECT& rect) = 0;
  // Releases cached drawing resources; 0 when nothing was cached.
  virtual int FreeResource() = 0;
  // Writes the effect into `element` (the "Class" attribute and its fields).
  virtual HRESULT SaveXml(CVelXmlNode& element) = 0;
  // Non-zero when EditProperties offers a dialog.
  virtual int HasProperties() = 0;
  // Modal dialog over the effect's fields: 0 when confirmed (the effect changed),
  // 1 when cancelled.
  virtual int EditProperties(QWidget* parent) = 0;
  // An independent copy of the effect.
  virtual HRESULT Clone(IProjTextEffect** out) = 0;

 protected:
  ~IProjTextEffect() = default;
};

// The factory export of the plug-in ("CreateTextEffectLibObject"); `reserved` is 0.
using PFN_CreateTextEffectLibObject = HRESULT (*)(int reserved, IProjTextEffectLib** out);
