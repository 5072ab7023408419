// The OK/Cancel row that closes every dialog of the system ("确定" IDOK, default,
// accepts; "取消" IDCANCEL rejects).
#pragma once

class QDialog;
class QHBoxLayout;

QHBoxLayout* CreateOkCancelRow(QDialog* dialog);
