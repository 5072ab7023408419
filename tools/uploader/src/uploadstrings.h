// The upload extension's messages, and the results that stand for the module's
// reply codes: facility 4 with the message id as code.
#pragma once

#include <QString>

#include "platform/strtable.h"

enum UploadStringId : UINT {
  IDS_UPLOAD_IMAGE_INFO = 4000,  // model, description, date, time
  IDS_UPLOAD_DONE = 4001,        // model, date, time
  IDS_UPLOAD_BAD_ARG = 5002,
  IDS_UPLOAD_BAD_ACCESS = 5003,
  IDS_UPLOAD_NO_WINDOW = 5004,
  IDS_UPLOAD_NO_LIBRARY = 5005,  // "%s": the result's text, as in 5006, 5011, 5013-5015
  IDS_UPLOAD_NO_DEVICE = 5006,
  IDS_UPLOAD_NOT_READY = 5010,
  IDS_UPLOAD_NO_MODEL = 5011,
  IDS_UPLOAD_WRONG_MODEL = 5012,  // the image's model, the module's
  IDS_UPLOAD_CONFIG_FAILED = 5013,
  IDS_UPLOAD_FONTS_FAILED = 5014,
  IDS_UPLOAD_IMAGES_FAILED = 5015,
  IDS_UPLOAD_REPLY_STOPPED = 5050,  // 5050-5055: replies 0xF1-0xF6
  IDS_UPLOAD_REPLY_UNKNOWN = 5056,
  IDS_UPLOAD_BAD_DIGEST = 5057,
  IDS_UPLOAD_SHORT_DIGEST = 5058,
};

const CStringTable& UploadStrings();

inline constexpr HRESULT UploadResult(UINT id) { return MakeHResult(0x80040000u | id); }

// The result a reply byte of the module gives: S_OK for 0xCC.
HRESULT UploadReplyResult(int reply);
// The text of a result: the extension's own message for its reply results, the
// system's description for every other one. Needs the extension's table current.
QString UploadResultText(HRESULT hr);
