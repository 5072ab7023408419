// One query of the module on USB through a fresh link, closed again at the end.
#pragma once

#include <QString>

inline constexpr int kUsbIdModel = 0xF014;
inline constexpr int kUsbIdVersion = 0xF015;

// The version and the model on two lines ("\r\n" between them), or the message
// that says why there are none. Needs chipquery's messages current.
QString QueryModule();
