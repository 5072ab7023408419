#include "query.h"

#include "chipstrings.h"
#include "modelcore/device/usb.h"
#include "platform/strformat.h"

QString QueryModule() {
  constexpr UINT kChars = 1024;
  CProjUsb2 usb;
  if (FAILED(usb.OpenLib())) return LoadStr(kMsgNoUsb);
  if (usb.OpenDevice() != S_OK) return LoadStr(kMsgNoModule);
  char16_t version[kChars];
  if (usb.VRKReadStringW(kUsbIdVersion, version, kChars) != S_OK) return LoadStr(kMsgReadFailed);
  // A module that does not answer the model leaves its line empty.
  char16_t model[kChars] = {};
  usb.VRKReadStringW(kUsbIdModel, model, kChars);
  return FormatV(QStringLiteral("%s\r\n%s"), version, model);
}
