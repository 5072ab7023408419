// The compiler extension (forge, export "CreateBuilderExtObject") and the shell
// that hosts one of its builds (builder). The shell supplies the parameter block,
// the reporter and the stop test; the extension compiles the project the block
// names and reports every message through the shell's reporter.
#pragma once

#include "modelcore/core/objbase.h"

struct IProjParamReader;
struct IProjReporter;

struct IProjBuilderShell : IObjBase {
  // Non-zero once the user cancelled or the message channel failed; asked after
  // every message the extension sends.
  virtual BOOL IsStopRequested() = 0;
  // S_OK with one added reference; E_INVALIDARG for a null `out`.
  virtual HRESULT GetParamReader(IProjParamReader** out) = 0;
  virtual HRESULT GetReporter(IProjReporter** out) = 0;

 protected:
  ~IProjBuilderShell() = default;
};

struct IProjBuilderExt : IObjBase {
  // Compiles the project named by the block's text "Project". S_OK when it
  // compiled without errors, E_FAIL otherwise, E_INVALIDARG for a null shell.
  // When a stop was requested it raises the user exception instead of returning.
  virtual HRESULT Build(IProjBuilderShell* shell) = 0;

 protected:
  ~IProjBuilderExt() = default;
};

// The extension's factory export: E_INVALIDARG for a null `out`, E_OUTOFMEMORY,
// or S_OK with a new extension holding one reference.
extern "C" HRESULT CreateBuilderExtObject(IProjBuilderExt** out);
using PFN_CreateBuilderExtObject = HRESULT (*)(IProjBuilderExt** out);
inline constexpr const char* kCreateBuilderExtObjectName = "CreateBuilderExtObject";
