// The model-extension library of a device model (forge, factory export
// "CreateModelExtLibObject"): per-model services asked for by identifier — the
// system registers, the initialisation parameters, project creation and project
// backup. Every service reports through the caller's IProjReporter (style 16 for
// errors) and answers 0 when done, 1 when the user cancelled and an error
// HRESULT otherwise, unless its comment says more.
#pragma once

#include <QString>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "modelcore/core/objbase.h"
#include "modelcore/format/initparam.h"
#include "platform/wintypes.h"

class QWidget;
struct IProjDev;
struct IProjPath;
struct IProjRegLib;
struct IProjReporter;

// A service identifier in the Windows layout (Data1..Data3 little-endian);
// identifiers are compared as their 16 raw bytes.
struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16);
static_assert(std::endian::native == std::endian::little, "GUID bytes are compared in memory");

inline constexpr GUID IID_IProjSysRegLib = {
    0xE529BA0C, 0x61E1, 0x485C, {0xB0, 0xBC, 0x46, 0x6C, 0x9A, 0xB5, 0x9A, 0x9E}};
inline constexpr GUID IID_IProjInitParamLib = {
    0x8B7354DF, 0x3A03, 0x4BF2, {0x92, 0x82, 0x3A, 0x5F, 0x91, 0x07, 0x51, 0x1F}};
inline constexpr GUID IID_IProjCreator = {0x13CBB622, 0xA92D, 0x4C38, {0xA3, 0x7F, 0x91, 0x89, 0xAD, 0x44, 0x0E, 0xAA}};
inline constexpr GUID IID_IProjBackupLib = {
    0xC75EC768, 0xDAF5, 0x48AC, {0x8D, 0xCF, 0x45, 0x46, 0x84, 0xAA, 0xAA, 0xDA}};

struct IProjModelExtLib : IObjBase {
  // A new service object (count 1) for `iid`, to be used as the interface the
  // identifier names. E_INVALIDARG for a null `out`; otherwise *out is nulled
  // first; E_NOINTERFACE for an unknown identifier; E_OUTOFMEMORY.
  virtual HRESULT QueryLib(const GUID* iid, IObjBase** out) = 0;
};

// ---- System registers ------------------------------------------------------

// The sixteen addresses a module reserves for its system registers.
inline constexpr UINT PROJ_SYSREG_FIRST = 0xFF00;
inline constexpr UINT PROJ_SYSREG_LAST = 0xFF0F;

struct IProjSysRegLib : IObjBase {
  // Puts the sixteen system registers into `regs` (taking over a register already
  // at one of their addresses), then applies the project's "config/sysregs.xml"
  // when it exists. E_INVALIDARG for a null argument, E_FAIL otherwise.
  virtual HRESULT LoadSysRegs(IProjRegLib* regs, IProjPath* project) = 0;
  // Writes "config/sysregs.xml" from the marked registers at 0xFF00..0xFF0F.
  virtual HRESULT SaveSysRegs(IProjRegLib* regs, IProjPath* project) = 0;
};

// ---- Initialisation parameters --------------------------------------------

// Results of the "initparams.xml" loader and saver.
inline constexpr HRESULT PROJ_E_INIT_XMLDOC = MakeHResult(0x80040201);  // creating the document
inline constexpr HRESULT PROJ_E_INIT_ROOT = MakeHResult(0x80040203);    // root element (save)
inline constexpr HRESULT PROJ_E_INIT_WRITE = MakeHResult(0x80040204);   // writing the file
inline constexpr HRESULT PROJ_E_INIT_READ = MakeHResult(0x80040205);    // reading the XML (load)
inline constexpr HRESULT PROJ_E_INIT_NO_DOC = MakeHResult(0x80040206);  // no "Doc" or "Schema" (load)

// The loader and saver are forge's own functions (the build calls them directly).
// The defaults, then what "config/initparams.xml" holds (no file: S_OK with the
// defaults). E_INVALIDARG for a null argument (the record is left alone); a failed
// load may leave the record partly filled.
HRESULT LoadInitParams(IProjPath* project, PRJ_INIT_PARAM* record);
// Writes the whole "config/initparams.xml"; the config folder must exist.
HRESULT SaveInitParams(IProjPath* project, const PRJ_INIT_PARAM* record);

struct IProjInitParamLib : IObjBase {
  // Loads, runs the dialog, saves: 0 saved, 1 cancelled, E_FAIL after a reported
  // load or save failure, E_INVALIDARG for a null `project` or `reporter`.
  // `parent` may be null.
  virtual HRESULT EditInitParams(IProjPath* project, IProjReporter* reporter, QWidget* parent) = 0;
  // Clears `size` bytes of `buffer` and copies the 44-byte record into it. S_OK;
  // E_INVALIDARG for a null pointer or a size below 44; E_FAIL (reported) when
  // the file is bad.
  virtual HRESULT GetInitParams(IProjPath* project, IProjReporter* reporter, void* buffer, UINT size) = 0;
};

// ---- Project creation -----------------------------------------------------

// Filled by the caller; `size` = sizeof(PRJ_CREATE_PARAMS).
struct PRJ_CREATE_PARAMS {
  UINT size = sizeof(PRJ_CREATE_PARAMS);
  QWidget* parent = nullptr;  // the caller's window (unused by the creator)
  IProjDev* model = nullptr;  // device model of the new project
  QString folder;             // existing folder that receives the project folder
  QString name;               // project name, also the project folder's name
  QString projectFile;        // out: full path of the new project file on success
};

struct IProjCreator : IObjBase {
  // Makes <folder>/<name>/ with "project.vrkprj", the sub-folders config,
  // output, fonts and images, the model's keyboard template and the installed
  // fonts. S_OK when the folder, file and sub-folders were made; E_FAIL after a
  // reported failure; E_INVALIDARG for null or empty arguments.
  virtual HRESULT CreateProject(PRJ_CREATE_PARAMS* params, IProjReporter* reporter) = 0;
};

// ---- Project backup -------------------------------------------------------

struct IProjBackupLib : IObjBase {
  // Asks for a destination folder and copies the project folder into it as
  // "<name>_YYYYMMDD_hhmmss". 0 copied, 1 cancelled, E_FAIL when the copy failed,
  // E_INVALIDARG for a null `project`. When `outPath` and `outChars` are given,
  // *outPath is emptied at once and receives the destination when it is shorter
  // than `outChars` characters.
  virtual HRESULT BackupProject(IProjPath* project, QString* outPath, UINT outChars) = 0;
};

// ---- Factory --------------------------------------------------------------

extern "C" HRESULT CreateModelExtLibObject(IProjModelExtLib** out);
using PFN_CreateModelExtLibObject = HRESULT (*)(IProjModelExtLib** out);
