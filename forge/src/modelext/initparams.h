// The initialisation parameters of a project: the defaults of the record, the
// name tables of three of its fields and their display strings, and the editing
// dialog's entry point.
#pragma once

#include "modelcore/interfaces/modelext.h"
#include "platform/velenum.h"

class QWidget;
struct IProjReporter;

namespace ProjInit {

extern const VEL_INT_STR_PAIR kRotationNames[4];
extern const VEL_INT_STR_PAIR kTouchNotifyNames[5];
extern const VEL_INT_STR_PAIR kSoundAlertNames[3];
// forge string ids of the rows above, row by row.
inline constexpr UINT kRotationTextIds[4] = {8010, 8011, 8012, 8013};
inline constexpr UINT kTouchNotifyTextIds[5] = {8020, 8021, 8022, 8023, 8024};
inline constexpr UINT kSoundAlertTextIds[3] = {8030, 8031, 8032};

// All 44 bytes, the reserved field included.
void SetDefaults(PRJ_INIT_PARAM& record);

// Runs the editing dialog modally on `record` and answers IDOK or IDCANCEL;
// `parent` may be null, `reporter` receives the dialog's messages.
using InitParamDialogFn = int (*)(PRJ_INIT_PARAM& record, QWidget* parent, IProjReporter* reporter);
// The dialog that IProjInitParamLib::EditInitParams runs; returns the one set
// before. forge's own dialog sets itself when the library loads; tests put
// stand-ins in its place. Without a dialog, editing answers E_NOTIMPL after
// loading the file.
InitParamDialogFn SetInitParamDialog(InitParamDialogFn dialog);

}  // namespace ProjInit
