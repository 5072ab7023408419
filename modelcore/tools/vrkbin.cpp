// Test helper: writes a compiled image from resource files, or lists one, so
// that a file can be checked with md5sum and a hex dump.
//
//   vrkbin write <out.vrkbin> <target> [-d <description>] <id>=<file>...
//   vrkbin list <file.vrkbin>
//
// Ids are decimal or 0x-prefixed hexadecimal. The digest at bytes 8..23 can be
// checked with: (head -c 8 f.vrkbin; tail -c +25 f.vrkbin) | md5sum
#include <QFile>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "modelcore/format/binfile.h"
#include "platform/hresult_text.h"
#include "platform/numparse.h"

namespace {

// Returns status 2, which sets a wrong command line apart from the 1 that Fail gives.
int Usage() {
  std::fputs(
      "usage: vrkbin write <out.vrkbin> <target> [-d <description>] <id>=<file>...\n"
      "       vrkbin list <file.vrkbin>\n",
      stderr);
  return 2;
}

int Fail(const char* what, HRESULT hr) {
  std::fprintf(stderr, "vrkbin: %s: 0x%08X %s\n", what, static_cast<unsigned>(hr),
               DescribeHResult(hr).toLocal8Bit().constData());
  return 1;
}

// The prefix picks the base and is cut off before parsing: "0x10" gives 16, "10" gives 10.
bool ParseId(std::string_view s, UINT& id) {
  if (s.starts_with("0x") || s.starts_with("0X")) return NumParse::ParseUInt32(s.substr(2), id, 16);
  return NumParse::ParseUInt32(s, id, 10);
}

// Collects target, description and resources in the creator. The output path is used only by the
// final Save, so a bad argument or unreadable input ends the run before that call.
int Write(int argc, char** argv) {
  if (argc < 4) return Usage();
  CVelObjPtr<IProjBinFileCreator> creator;
  HRESULT hr = CreateBinFileCreatorObject(&creator);
  if (FAILED(hr)) return Fail("create", hr);
  hr = creator->SetTarget(QString::fromLocal8Bit(argv[3]));
  if (FAILED(hr)) return Fail("target", hr);
  int i = 4;
  // -d counts only directly after the target and with a value behind it. As the last argument it
  // falls through to the resource loop, which answers with the usage text because it has no '='.
  if (i + 1 < argc && std::strcmp(argv[i], "-d") == 0) {
    hr = creator->SetDescription(QString::fromLocal8Bit(argv[i + 1]));
    if (FAILED(hr)) return Fail("description", hr);
    i += 2;
  }
  // At least one resource is required, also after a description.
  if (i == argc) return Usage();
  for (; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    const size_t eq = arg.find('=');
    UINT id = 0;
    // The split is at the first '=', so a path may contain more: 5=a=b.bin is id 5 and file
    // a=b.bin.
    if (eq == std::string_view::npos || !ParseId(arg.substr(0, eq), id)) return Usage();
    // The path is taken from argv[i], which runs to a terminating zero, as the Qt and printf calls
    // need.
    QFile file(QString::fromLocal8Bit(argv[i] + eq + 1));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "vrkbin: cannot read %s\n", argv[i] + eq + 1);
      return 1;
    }
    const QByteArray bytes = file.readAll();
    hr = creator->AddResource(bytes.constData(), static_cast<UINT>(bytes.size()), id);
    if (FAILED(hr)) return Fail(argv[i], hr);
  }
  hr = creator->Save(QString::fromLocal8Bit(argv[2]));
  return FAILED(hr) ? Fail("save", hr) : 0;
}

// Reads the file twice: through the loader for target, description and build time, then raw for
// the digest and the resource table.
int List(int argc, char** argv) {
  if (argc != 3) return Usage();
  const QString path = QString::fromLocal8Bit(argv[2]);
  CVelObjPtr<IProjBinFileLoader> loader;
  HRESULT hr = CreateBinFileLoaderObject(&loader);
  if (FAILED(hr)) return Fail("create", hr);
  // Opening through the loader comes first, so a file it refuses is reported with its own error
  // code before the raw header is read.
  hr = loader->Open(path);
  if (FAILED(hr)) return Fail("open", hr);
  // The loader answers by id only; the table itself lists every entry.
  PRJBIN_HEADER header{};
  QFile file(path);
  // The header is copied from the start of the file straight into the struct; a file shorter than
  // that is an error, not a partial listing.
  if (!file.open(QIODevice::ReadOnly) ||
      file.read(reinterpret_cast<char*>(&header), sizeof header) != static_cast<qint64>(sizeof header)) {
    return Fail("read", E_FAIL);
  }
  SYSTEMTIME st;
  loader->GetBuildTime(&st);
  std::printf("target:      %s\n", loader->GetTarget().toLocal8Bit().constData());
  std::printf("description: %s\n", loader->GetDescription().toLocal8Bit().constData());
  std::printf("built:       %04u-%02u-%02u %02u:%02u:%02u.%03u UTC\n", st.wYear, st.wMonth, st.wDay, st.wHour,
              st.wMinute, st.wSecond, st.wMilliseconds);
  std::printf("digest:      ");
  for (BYTE b : header.digest) std::printf("%02x", b);
  std::printf("\nresources:   %u\n", header.count);
  std::printf("  #  id          size        offset\n");
  for (UINT i = 0; i < header.count; ++i) {
    const PRJBIN_ENTRY& e = header.entries[i];
    std::printf("%3u  0x%08X  %-10u  %u\n", i, e.id, e.size, e.offset);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // argc is tested before argv[1] is looked at. Write and List get the full argument list, so
  // their own indexes start at argv[2].
  if (argc >= 2 && std::strcmp(argv[1], "write") == 0) return Write(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "list") == 0) return List(argc, argv);
  return Usage();
}
