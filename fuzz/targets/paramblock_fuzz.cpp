// The parameter block as the child program finds it: the input is the content of
// the shared-memory object, placed under a fresh name, then opened by the reader
// and asked for items of every type.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QString>
#include <cstring>

#include "modelcore/ipc/paramblock.h"

namespace {

// The names the seeds' items carry, and one that no block holds.
const char* const kNames[] = {"i8", "i16", "i32", "i64", "u8", "u16", "u32",  "u64",   "f",
                              "d",  "ip",  "up",  "a",   "w",  "bin", "long", "ulong", "absent"};

bool Place(const QByteArray& posixName, const uint8_t* data, size_t size) {
  const int fd = shm_open(posixName.constData(), O_CREAT | O_EXCL | O_RDWR, 0600);
  if (fd < 0) return false;
  bool ok = size == 0 ||
            (ftruncate(fd, static_cast<off_t>(size)) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
  close(fd);
  return ok;
}

void Ask(IProjParamReader* r) {
  r->GetCount();
  for (const char* n : kNames) {
    const QString name = QString::fromLatin1(n);
    signed char i8;
    SHORT i16;
    INT i32;
    LONG l;
    LONGLONG i64;
    INT_PTR ip;
    BYTE u8;
    WORD u16;
    UINT u32;
    ULONG ul;
    ULONGLONG u64;
    UINT_PTR up;
    float f;
    double d;
    const char* a = nullptr;
    QString w;
    const void* bytes = nullptr;
    UINT count = 0;
    r->GetInt8(name, &i8);
    r->GetInt16(name, &i16);
    r->GetInt32(name, &i32);
    r->GetLong(name, &l);
    r->GetInt64(name, &i64);
    r->GetIntPtr(name, &ip);
    r->GetUInt8(name, &u8);
    r->GetUInt16(name, &u16);
    r->GetUInt32(name, &u32);
    r->GetULong(name, &ul);
    r->GetUInt64(name, &u64);
    r->GetUIntPtr(name, &up);
    r->GetFloat(name, &f);
    r->GetDouble(name, &d);
    if (SUCCEEDED(r->GetStringA(name, &a)) && a) (void)std::strlen(a);
    r->GetStringW(name, &w);
    r->GetString(name, &w);
    if (SUCCEEDED(r->GetBinary(name, &bytes, &count)) && count)
      (void)static_cast<const volatile uint8_t*>(bytes)[count - 1];
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static unsigned serial = 0;
  const QString name = QStringLiteral("fuzzparam_%1_%2").arg(getpid()).arg(++serial);
  const QByteArray posixName = "/" + name.toUtf8();
  if (Place(posixName, data, size)) {
    CVelObjPtr<IProjParamReader> reader;
    if (SUCCEEDED(CreateParamReaderObject(name, &reader))) Ask(reader.get());
  }
  shm_unlink(posixName.constData());
  return 0;
}
