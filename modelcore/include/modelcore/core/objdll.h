// The holder of one plug-in library: the loaded shared object and the one
// interface reference its factory export handed out. The interface is always
// released before the library is unloaded.
#pragma once

#include <QString>
#include <utility>

#include "modelcore/core/objbase.h"

// Loads the library at `file` (mapped from a Windows-style name; a relative name is
// taken under the folder of the running program, never searched for) and finds
// `factory` in it. *module receives the handle whenever the library loaded. S_OK,
// or 0x8007007E / 0x8007007F with dlerror()'s text in *error.
HRESULT ProjLoadFactory(const QString& file, const char* factory, void** module, void** symbol, QString* error);
void ProjFreeModule(void* module);

template <class I>
class CProjObjDll {
 public:
  CProjObjDll() = default;
  CProjObjDll(const CProjObjDll&) = delete;
  CProjObjDll& operator=(const CProjObjDll&) = delete;
  virtual ~CProjObjDll() { CProjObjDll::Unload(); }

  // Releases the interface, then unloads the library. Holding nothing, does nothing.
  virtual void Unload() {
    ProjRelease(m_interface);
    if (m_module) {
      ProjFreeModule(m_module);
      m_module = nullptr;
    }
  }

  // Loads the library and calls its factory with `args` and the interface slot.
  // Fn is the factory's type (by default one that takes only the out-pointer); the
  // arguments are converted to its parameters. With an interface already held:
  // S_OK at once. A failed load keeps whatever library did load until Unload.
  template <class Fn = HRESULT (*)(I**), class... A>
  HRESULT Load(const QString& file, const char* factory, A&&... args) {
    if (m_interface) return S_OK;
    if (m_module) {  // left by an earlier failed load
      ProjFreeModule(m_module);
      m_module = nullptr;
    }
    void* symbol = nullptr;
    const HRESULT hr = ProjLoadFactory(file, factory, &m_module, &symbol, &m_error);
    if (FAILED(hr)) return hr;
    return reinterpret_cast<Fn>(symbol)(std::forward<A>(args)..., &m_interface);
  }

  I* GetInterface() const { return m_interface; }
  I* operator->() const { return m_interface; }
  void* GetModule() const { return m_module; }
  // The system's text for the last failed library or export lookup.
  const QString& GetLoadError() const { return m_error; }

 private:
  void* m_module = nullptr;
  I* m_interface = nullptr;
  QString m_error;
};
