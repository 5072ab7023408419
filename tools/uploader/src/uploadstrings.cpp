/*
 * Holds the extension's message texts and turns the module's reply bytes into results and results
 * into text. UploadReplyResult packs a message id into an HRESULT; UploadResultText recognises
 * such a result and loads its message.
 */
#include "uploadstrings.h"

#include "modelcore/device/usb.h"
#include "platform/hresult_text.h"

namespace {

// The %s fields are filled in order, so a changed text must keep the order in which the callers
// pass their arguments.
constexpr StringTableEntry kEntries[] = {
    {IDS_UPLOAD_IMAGE_INFO, "设备：%s\r\n名称：%s\r\n时间：%s %s\r\n"},
    {IDS_UPLOAD_DONE, "向“%s”上传工程已经成功完成(%s %s)"},
    {IDS_UPLOAD_BAD_ARG, "参数无效。"},
    {IDS_UPLOAD_BAD_ACCESS, "无效访问。"},
    {IDS_UPLOAD_NO_WINDOW, "初始化界面失败。"},
    {IDS_UPLOAD_NO_LIBRARY, "初始化USB组件失败。\n%s"},
    {IDS_UPLOAD_NO_DEVICE, "未检测到USB设备，请确保驱动已经安装并且正确连接设备。\n%s"},
    {IDS_UPLOAD_NOT_READY, "未准备好。"},
    {IDS_UPLOAD_NO_MODEL, "读取设备信息失败，请确保设备已经正确连接。\n%s"},
    {IDS_UPLOAD_WRONG_MODEL, "设备型号不匹配。\n当前工程的设置为：“%s”，\n当前连接的设备为：“%s”。"},
    {IDS_UPLOAD_CONFIG_FAILED, "发送触控配置失败。\n%s"},
    {IDS_UPLOAD_FONTS_FAILED, "发送字库数据失败。\n%s"},
    {IDS_UPLOAD_IMAGES_FAILED, "发送图像数据失败。\n%s"},
    {5050, "(0x00F1)设备已经停止本操作。"},
    {5051, "(0x00F2)设备操作失败。"},
    {5052, "(0x00F3)设备类型不匹配。"},
    {5053, "(0x00F4)设备存储空间不足。"},
    {5054, "(0x00F5)设备不支持这个功能。"},
    {5055, "(0x00F6)设备不支持这个功能。"},
    {IDS_UPLOAD_REPLY_UNKNOWN, "设备返回代码不可识别。"},
    {IDS_UPLOAD_BAD_DIGEST, "工程内包含无效的校验数据，可能是数据出错或版本不正确。"},
    {IDS_UPLOAD_SHORT_DIGEST, "读取工程资源的校验数据出错。"},
};

const CStringTable kStrings{kEntries};

}  // namespace

const CStringTable& UploadStrings() { return kStrings; }

HRESULT UploadReplyResult(int reply) {
  if (reply == CProjUsb2::kReplyAccepted) return S_OK;
  // Relies on ids 5050 to 5055 being consecutive: reply 0xF4 gives 5050 + 3 = 5053.
  if (reply >= 0xF1 && reply <= 0xF6) return UploadResult(IDS_UPLOAD_REPLY_STOPPED + (reply - 0xF1));
  return UploadResult(IDS_UPLOAD_REPLY_UNKNOWN);
}

QString UploadResultText(HRESULT hr) {
  const UINT code = static_cast<UINT>(hr) & 0xFFFF;
  // For example 0x800413BD has the code 0x13BD = 5053, inside 5050 to 5058.
  if ((static_cast<UINT>(hr) & 0xFFFF0000u) == 0x80040000u && code >= IDS_UPLOAD_REPLY_STOPPED &&
      code <= IDS_UPLOAD_SHORT_DIGEST)
    return LoadStr(code);
  return DescribeHResult(hr);
}
