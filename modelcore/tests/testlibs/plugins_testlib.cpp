// A stand-in for the seven plug-in libraries of a device model. Only the calls a
// host makes while loading and unloading do anything; the rest answer E_NOTIMPL.
#include "plugins_testlib.h"

#include <QFileInfo>
#include <cstring>

#include "modelcore/core/projplugins.h"

namespace {

// Null until PluginsTestSetup gives a string, and nothing is logged while it is null. The string
// belongs to the caller.
std::string* g_log = nullptr;
// Whether QueryLib hands out the system register library; false lets a test play a model that has
// none.
bool g_sysRegs = true;

void Log(const std::string& entry) {
  // Each entry ends with a semicolon, so a whole sequence of calls can be compared as one string,
  // such as "reg:create;reg:release;".
  if (g_log) g_log->append(entry + ";");
}

// The common part: logs its release under `name`.
template <class I>
class CLogged : public CObjBaseImpl<I> {
 protected:
  explicit CLogged(const char* name) : m_name(name) {}
  // Runs when the object is destroyed, after the derived destructor; m_name is still alive in this
  // body. The entry therefore marks the real end of the object, not just a call to give it up.
  ~CLogged() override { Log(m_name + ":release"); }
  std::string m_name;
};

// No exported function creates this one; it is reached only through CModelExt::QueryLib.
class CSysRegs final : public CLogged<IProjSysRegLib> {
 public:
  CSysRegs() : CLogged("sysregs") {}
  HRESULT LoadSysRegs(IProjRegLib*, IProjPath*) override { return E_NOTIMPL; }
  HRESULT SaveSysRegs(IProjRegLib*, IProjPath*) override { return E_NOTIMPL; }
};

class CModelExt final : public CLogged<IProjModelExtLib> {
 public:
  CModelExt() : CLogged("modelext") {}
  HRESULT QueryLib(const GUID* iid, IObjBase** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    // The whole GUID is compared by value. A null iid counts as "other" and is refused below like
    // an unknown one.
    const bool sysRegs = iid && std::memcmp(iid, &IID_IProjSysRegLib, sizeof(GUID)) == 0;
    // Logged before the decision, so a query that g_sysRegs turns down still leaves
    // "modelext:query sysregs;" in the log. Only a null out returns without an entry.
    Log(std::string("modelext:query ") + (sysRegs ? "sysregs" : "other"));
    if (!sysRegs || !g_sysRegs) return E_NOINTERFACE;
    return ProjNewObject<CSysRegs>(out);
  }
};

class CGraphLib final : public CLogged<IProjGraphLib> {
 public:
  CGraphLib() : CLogged("graph") {}
  HRESULT CreateGraph(IProjGraph**) override { return E_NOTIMPL; }
};

class CColorLib final : public CLogged<IProjColorLib> {
 public:
  CColorLib() : CLogged("color") {}
  // The same format that CreateColorLibObject insists on, so the object agrees with the request
  // that made it.
  int GetPixelFormat() override { return PixelFormat16bppRGB565; }
  HRESULT ChooseColor(QWidget*, ULONG*) override { return E_NOTIMPL; }
};

class CFontLib final : public CLogged<IProjFontLib> {
 public:
  CFontLib() : CLogged("font") {}
  // Leaves both output values untouched.
  int GetIdRange(int*, int*) override { return 0; }
  HRESULT GetFont(int, IProjFont**, BOOL) override { return E_NOTIMPL; }
  HRESULT AddFont(IProjFont*) override { return E_NOTIMPL; }
  HRESULT ReplaceFont(IProjFont*) override { return E_NOTIMPL; }
  HRESULT RemoveFont(int) override { return E_NOTIMPL; }
  HRESULT RemoveAll() override { return E_NOTIMPL; }
  HRESULT CreateFont(int, IProjFont**) override { return E_NOTIMPL; }
  BOOL IsChecked(int) override { return FALSE; }
  HRESULT SetChecked(int, BOOL) override { return E_NOTIMPL; }
  HRESULT LoadXml(CVelXmlNode&, const QString&) override { return E_NOTIMPL; }
  HRESULT SaveXml(CVelXmlNode&, const QString&) override { return E_NOTIMPL; }
  HRESULT Load() override {
    Log("font:load");
    return S_OK;
  }
  HRESULT Save() override {
    Log("font:save");
    return S_OK;
  }
};

class CImageLib final : public CLogged<IProjImageLib> {
 public:
  CImageLib() : CLogged("image") {}
  BOOL AddIdRange(int first, int last) override {
    // The bounds go into the log as given, so a range of 1 to 99 reads "image:range 1 99;".
    // Nothing is stored, and FindFreeId below does not look at the ranges.
    Log("image:range " + std::to_string(first) + " " + std::to_string(last));
    return TRUE;
  }
  // The library holds no images, so the caller's fallback is always the answer.
  int FindFreeId(int, int, int fallback) override { return fallback; }
  BOOL IsIdUsed(UINT) override { return FALSE; }
  int GetCount() override { return 0; }
  HRESULT GetImage(UINT, IProjImage**) override { return E_NOTIMPL; }
  HRESULT CreateEnum(IProjImageEnum**) override { return E_NOTIMPL; }
  HRESULT ChangeId(IProjImage*, UINT) override { return E_NOTIMPL; }
  HRESULT MoveIds(const UINT*, int, UINT) override { return E_NOTIMPL; }
  HRESULT OpenFolder(const QString& folder) override {
    // Logged before the folder is checked, so a failed opening appears in the log as well. Only
    // the last part of the path is written, which keeps the entry independent of where a test puts
    // its folders.
    Log("image:open " + QFileInfo(folder).fileName().toStdString());
    // The one call here whose result depends on the disk: a path that is missing or is a plain
    // file fails, so a test can make loading fail by leaving the folder out.
    return QFileInfo(folder).isDir() ? S_OK : HResultFromWin32(ERROR_PATH_NOT_FOUND);
  }
  HRESULT SaveFileIndex() override {
    Log("image:saveindex");
    return S_OK;
  }
  HRESULT AddImage(const QString&, UINT, int, int, IProjImage**) override { return E_NOTIMPL; }
  HRESULT LoadImage(const CVelXmlNode&, IProjImage**) override { return E_NOTIMPL; }
};

class CTextEffectLib final : public CLogged<IProjTextEffectLib> {
 public:
  CTextEffectLib() : CLogged("text") {}
  HRESULT CreateEnum(IProjTextEffectEnum**) override { return E_NOTIMPL; }
  HRESULT CreateEffect(const QString&, IProjTextEffect**) override { return E_NOTIMPL; }
  HRESULT LoadEffect(CVelXmlNode&, IProjTextEffect**) override { return E_NOTIMPL; }
};

class CRegLib final : public CLogged<IProjRegLib> {
 public:
  CRegLib() : CLogged("reg") {}
  // As with the image ids, the fallback comes back unchanged; the library counts no registers and
  // reports no address as used.
  int FindFreeAddr(int, int, int fallback) override { return fallback; }
  BOOL IsAddrUsed(UINT) override { return FALSE; }
  int GetCount() override { return 0; }
  HRESULT GetRegByAddr(UINT, IProjReg**) override { return E_NOTIMPL; }
  HRESULT GetRegAt(int, IProjReg**) override { return E_NOTIMPL; }
  HRESULT CreateReg(IProjReg**) override { return E_NOTIMPL; }
  HRESULT AddReg(IProjReg*) override { return E_NOTIMPL; }
  HRESULT RemoveReg(UINT) override { return E_NOTIMPL; }
  HRESULT RemoveAll() override { return E_NOTIMPL; }
  HRESULT MoveAddrs(const UINT*, int, UINT) override { return E_NOTIMPL; }
  HRESULT LoadXml(CVelXmlNode&, const QString&) override { return E_NOTIMPL; }
  HRESULT SaveXml(CVelXmlNode&, const QString&) override { return E_NOTIMPL; }
};

template <class T, class I>
HRESULT Create(const std::string& entry, I** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  Log(entry);
  return ProjNewObject<T>(out);
}

}  // namespace

extern "C" void PluginsTestSetup(std::string* log, bool sysRegs) {
  // The pointer is kept, not a copy, and destructors write through it. The string must therefore
  // outlive every object made here, or a further call with null must end the logging first.
  g_log = log;
  g_sysRegs = sysRegs;
}

extern "C" HRESULT CreateModelExtLibObject(IProjModelExtLib** out) { return Create<CModelExt>("modelext:create", out); }
extern "C" HRESULT CreateGraphLibObject(IProjGraphLib** out) { return Create<CGraphLib>("graph:create", out); }

extern "C" HRESULT CreateColorLibObject(int pixelFormat, IProjColorLib** out) {
  // Cleared here because the refusal below returns without reaching Create. A refused format
  // leaves no entry in the log.
  if (out) *out = nullptr;
  if (pixelFormat != PixelFormat16bppRGB565) return E_NOTIMPL;
  return Create<CColorLib>("color:create", out);
}

extern "C" HRESULT CreateFontLibObject(const QString& folder, int first, int last, IProjFontLib** out) {
  // For a folder "/tmp/x/Font" with ids 1 to 20 the entry is "font:create Font 1 20;". The ids are
  // only logged; the object does not keep them.
  return Create<CFontLib>("font:create " + QFileInfo(folder).fileName().toStdString() + " " + std::to_string(first) +
                              " " + std::to_string(last),
                          out);
}

extern "C" HRESULT CreateImageLibObject(IProjImageLib** out) { return Create<CImageLib>("image:create", out); }

extern "C" HRESULT CreateTextEffectLibObject(int reserved, IProjTextEffectLib** out) {
  // The reserved value is logged so that a test can check what the host passes: 0 gives
  // "text:create 0;".
  return Create<CTextEffectLib>("text:create " + std::to_string(reserved), out);
}

extern "C" HRESULT CreateRegLibObject(IProjRegLib** out) { return Create<CRegLib>("reg:create", out); }
