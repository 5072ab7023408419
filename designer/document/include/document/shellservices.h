// The one seam through which the document reaches what the shell above it owns:
// the shell's dialogs, views and list panes. The shell registers its provider at
// start-up; tests register a fake that records calls and answers as told.
//
// What the shell bases below the document already provide (status messages,
// event broadcast, pop-up menus, the file chooser, the compile task, showing
// panes, the recent-project list) the document calls directly; those have their
// own seams (CFrameHooks, the file-dialog and pop-up presenters).
#pragma once

#include <QString>
#include <memory>

#include "platform/wintypes.h"

class CBinData;
class CDrawObj;
class CDrawTrendChart;
class CProjButton;
class CRegRef;
struct IProjImage;

class IShellServices {
 public:
  virtual ~IShellServices() = default;

  // The register manager in pick mode on `ref`, which it may rebind; IDOK when
  // the user confirmed.
  virtual int RunRegisterDialog(CRegRef& ref) = 0;
  // The byte dialog on `bytes`, which it rewrites; IDOK when confirmed.
  virtual int EditBinData(CBinData& bytes) {
    (void)bytes;
    return IDCANCEL;
  }
  // The grid dialog on the open project's grid colour and cell size, which it
  // writes back; IDOK when confirmed.
  virtual int RunGridDialog() { return IDCANCEL; }
  // The crop dialog on `image` (may be null) for `widget`: the tracker starts at
  // the image's crop origin in the widget's size and may be resized unless the
  // widget is locked. IDOK when confirmed: `rect` then holds the chosen
  // rectangle in picture pixels; otherwise `rect` is left alone.
  virtual int RunImageCropDialog(IProjImage* image, CDrawObj* widget, RECT& rect) {
    (void)image, (void)widget, (void)rect;
    return IDCANCEL;
  }
  // The button look manager on a copy of `look` for `widget`. IDOK only when the
  // user confirmed a change: `edited` then holds the edited look and `size` the
  // button's new size; IDCANCEL otherwise (also for OK without a change).
  virtual int RunButtonLookDialog(const CProjButton& look, CDrawObj* widget, std::unique_ptr<CProjButton>& edited,
                                  SIZE& size) {
    (void)look, (void)widget, (void)edited, (void)size;
    return IDCANCEL;
  }
  // The bit dialog of a bit button on `mask`, which it rewrites on IDOK.
  virtual int RunBitButtonDialog(UINT& mask) {
    (void)mask;
    return IDCANCEL;
  }
  // The bit dialog of a bit lamp on `mask` and its rule (all bits set, or any),
  // which it rewrites on IDOK.
  virtual int RunBitLampDialog(UINT& mask, BOOL& allBits) {
    (void)mask, (void)allBits;
    return IDCANCEL;
  }
  // The pointer editor on a pointer gauge, modal; its OK writes the needle's
  // look through the pointer's setters. IDOK when confirmed.
  virtual int RunPointerDialog(CDrawObj* pointer) {
    (void)pointer;
    return IDCANCEL;
  }
  // The new-project dialog; IDOK with the created project file in `path`.
  virtual int RunNewProjectDialog(QString& path) {
    (void)path;
    return IDCANCEL;
  }
  // The font manager, modal; IDOK when closed with OK.
  virtual int RunFontManager() { return IDCANCEL; }
  // The register manager without a register to pick, modal; IDOK when closed with OK.
  virtual int RunRegisterManager() { return IDCANCEL; }
  // Undo replaced the entries of a page list: the client shows no view, and the
  // page, keyboard and menu lists drop their selection and recount.
  virtual void OnPageListsRestored() {}
  // Undo replaced the user images: their list control drops its selection and
  // recounts.
  virtual void OnImageListRestored() {}

  // The choosers that widget kinds and their pages open.
  // The colour chooser starting at the ARGB `*colour`; IDOK with the chosen
  // colour in *colour (opaque), IDCANCEL with *colour unchanged. Here: the open
  // project's colour plug-in; IDCANCEL without one.
  virtual int ChooseColor(DWORD* colour);
  // The image-file chooser (every readable image type); IDOK with the chosen
  // file's full path in `path`. Here: the designer's file chooser.
  virtual int ChooseImageFile(QString& path);
  // The trend-chart settings dialog on `chart`, modal; on IDOK it has applied
  // its values through the chart's setters. No such dialog here: IDCANCEL.
  virtual int RunTrendChartDialog(CDrawTrendChart& chart) {
    (void)chart;
    return IDCANCEL;
  }
  // The same starting in `folder` (the remembered folder when it is empty).
  virtual int ChooseImageFileIn(QString& path, const QString& folder);
  // The find-log pane: emptied, given `text` (lines separated by "\r\n") and
  // shown.
  virtual void ShowFindLog(const QString& text) { (void)text; }
};

// Registers the provider (null: none); the caller keeps it alive meanwhile.
void SetShellServices(IShellServices* services);
// Null while none is registered.
IShellServices* ShellServices();
// The registered provider, or one that answers every dialog with IDCANCEL and
// runs the choosers above in their plain form.
IShellServices& ShellServicesOrDefault();
