/*
 * Turns an HRESULT into text for the user, in three steps of falling precision. The table of known
 * codes is searched first, then a Win32 code is traced back to an errno that has a C library
 * description, and whatever remains is shown as a bare hexadecimal number. The result is therefore
 * never empty.
 */
#include "platform/hresult_text.h"

#include <cerrno>
#include <cstring>

#include "platform/strformat.h"
#include "platform/winerror.h"

namespace {

struct Row {
  uint32_t hr;
  const char* text;
};

// The codes the system returns by name, the USB link's results among them.
constexpr Row kKnown[] = {
    {0x00000000, "操作成功完成。"},
    {0x00000001, "操作成功完成，结果为空。"},
    {0x80004001, "未实现。"},
    {0x80004002, "不支持此接口。"},
    {0x80004003, "无效指针。"},
    {0x80004004, "操作已中止。"},
    {0x80004005, "未指定的错误。"},
    {0x8000FFFF, "灾难性故障。"},
    {0x80070002, "系统找不到指定的文件。"},
    {0x80070003, "系统找不到指定的路径。"},
    {0x80070005, "拒绝访问。"},
    {0x80070006, "句柄无效。"},
    {0x8007000D, "数据无效。"},
    {0x8007000E, "内存资源不足，无法完成此操作。"},
    {0x80070017, "数据错误（循环冗余检查）。"},
    {0x80070050, "文件存在。"},
    {0x80070057, "参数错误。"},
    {0x8007006E, "系统无法打开此设备或文件。"},
    {0x8007007A, "传递给系统调用的数据区域太小。"},
    {0x8007007E, "找不到指定的模块。"},
    {0x8007007F, "找不到指定的程序。"},
    {0x800700A1, "指定的路径无效。"},
    {0x800700AA, "请求的资源在使用中。"},
    {0x800700B7, "当文件已存在时，无法创建该文件。"},
    {0x800700E6, "管道状态无效。"},
    {0x80070459, "在多字节的目标代码页中，没有此 Unicode 字符可以映射到的字符。"},
    {0x8007045D, "由于 I/O 设备错误，无法运行此项请求。"},
    {0x8007048F, "设备未连接。"},
    {0x80070490, "找不到元素。"},
    {0x800705B4, "操作超时。"},
    {0x80030001, "无法执行请求的操作。"},
    {0x80030009, "指针无效。"},
    {0x80030103, "无法保存。"},
};

// errno values whose Win32 code DescribeHResult words with the C library's text.
constexpr int kErrnos[] = {ENOENT,    ENOTDIR, EMFILE, EACCES, EBADF,     ENOMEM,  EROFS,
                           EIO,       ETXTBSY, EEXIST, EINVAL, EPIPE,     ENOSPC,  ENAMETOOLONG,
                           ENOTEMPTY, EBUSY,   EISDIR, EILSEQ, ETIMEDOUT, ENOTSUP, ELOOP};

}  // namespace

QString DescribeHResult(HRESULT hr) {
  const auto code = static_cast<uint32_t>(hr);
  for (const Row& r : kKnown) {
    if (r.hr == code) return QString::fromUtf8(r.text);
  }
  // Only codes in the form that HResultFromWin32 builds carry a Win32 error in their low 16 bits:
  // 0x80070070 yields 112, ERROR_DISK_FULL.
  if ((code & 0xFFFF0000u) == 0x80070000u) {
    const DWORD win32 = code & 0xFFFFu;
    for (int e : kErrnos) {
      // The mapping runs from errno to Win32 only, so it is inverted by trying each candidate; the
      // first match with a description wins. The number is appended to keep the exact code
      // visible.
      if (Win32FromErrno(e) == win32) {
        const char* text = strerrordesc_np(e);
        if (text) return QString::fromUtf8(text) + FormatV(QStringLiteral(" (0x%08X)"), code);
      }
    }
  }
  return FormatV(QStringLiteral("0x%08X"), code);
}
