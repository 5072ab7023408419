/*
 * Opens a project image and builds the running state from it: device, graphics library, fonts,
 * images, registers and pages. Load opens the new file, drops the old image and runs LoadSteps; an
 * exception there leads to Release, which returns the object to its empty state. ShowStartPage
 * then publishes the title and selects the first page through the register functions.
 */
#include "simcore/projruntime.h"

#include <QFileInfo>
#include <new>

#include "modelcore/core/projexception.h"
#include "platform/hresult_text.h"
#include "simcore/appdata.h"
#include "simcore/regapi.h"
#include "simcore/simevents.h"
#include "simcore/simstrings.h"

namespace {

int RotationDegrees(uint8_t code) {
  switch (code) {
    case 1: return 90;
    case 2: return 180;
    case 3: return 270;
    default: return 0;
  }
}

}  // namespace

CProjRuntime::~CProjRuntime() { Release(); }

void CProjRuntime::Load(const QString& path) {
  if (path.isEmpty()) return;
  const QFileInfo file(path);
  const QString canonical = file.canonicalFilePath();
  // Qt returns an empty canonical path for a file that does not exist. Such a path never counts as
  // already loaded, and the absolute path is opened instead so that the reader reports the error.
  if (!canonical.isEmpty() && canonical == m_path) return;

  CStringTableScope strings(&SimStringTable());
  IProjReporter* reporter = m_app.Reporter();
  CVelObjPtr<IProjBinFileLoader> reader;
  HRESULT hr = CreateBinFileLoaderObject(&reader);
  if (FAILED(hr)) {
    reporter->ReportIR(MB_ICONERROR, IDS_CREATE_READER_FAILED, hr);
    return;
  }
  // Opened before the old image is dropped, so a file that cannot be opened leaves the running
  // image in place.
  hr = reader->Open(canonical.isEmpty() ? file.absoluteFilePath() : canonical);
  if (FAILED(hr)) {
    reporter->ReportIR(MB_ICONERROR, IDS_READ_IMAGE_FAILED, hr);
    return;
  }

  if (IsLoaded()) {
    try {
      Unload();
    } catch (const CException& e) {
      reporter->ReportE(MB_ICONERROR, &e);
    }
  }
  m_path = canonical;
  try {
    LoadSteps(reader.get());
  } catch (const CException& e) {
    // Release also clears m_path, so the same file can be tried again after a failed load.
    Release();
    reporter->ReportE(MB_ICONERROR, &e);
  } catch (const std::bad_alloc&) {
    Release();
    const CMemoryException e;
    reporter->ReportE(MB_ICONERROR, &e);
  }
  if (IsLoaded()) ShowStartPage();
}

void CProjRuntime::LoadSteps(IProjBinFileLoader* reader) {
  const QString target = reader->GetTarget();
  // The device comes first because the screen size, pixel format and graphics library name are
  // taken from it.
  if (FAILED(m_app.DevLib()->FindByID(target, &m_device))) CProjException::ThrowIV(IDS_NO_DEVICE_MODEL, target);
  m_screen = m_device->GetResolution();
  m_pixelFormat = m_device->GetPixelFormat();
  m_title = reader->GetDescription();

  LoadGraphLib();
  m_fonts.Load(reader);
  m_images.Load(reader);
  LoadMainData(reader);
  RegApiSetImage(&m_regs);
  // Runs after LoadMainData, which sets the rotation and has already swapped the screen sides
  // where needed.
  m_images.Rotate(m_rotation, m_screen);
  // Sent last, so listeners find the registers, pages and rotated images in place.
  m_app.Events().Broadcast(EVT_IMAGE_LOADED, 0, 0);
}

void CProjRuntime::LoadGraphLib() {
  const QString name = m_device->GetGraphicsLib();
  if (name.isEmpty() || m_graph.GetInterface()) return;
  HRESULT hr = m_graph.Load<PFN_CreateGraphLibObject>(m_app.SysPath()->Combine(name), "CreateGraphLibObject");
  // A library that loads without yielding an interface is treated as a failure.
  if (SUCCEEDED(hr) && !m_graph.GetInterface()) hr = E_FAIL;
  if (SUCCEEDED(hr)) return;
  const QString& why = m_graph.GetLoadError();
  if (why.isEmpty()) CProjException::ThrowIR(IDS_LOAD_GRAPH_FAILED, hr);
  CProjException::ThrowIV(IDS_LOAD_GRAPH_FAILED, DescribeHResult(hr) + QLatin1Char('\n') + why);
}

void CProjRuntime::LoadMainData(IProjBinFileLoader* reader) {
  // Without valid main data the image runs without registers and pages.
  if (!m_main.Load(reader)) return;
  const PRJ_INIT_PARAM& init = *m_main.GetInitParam();
  m_rotation = RotationDegrees(init.Rotation);
  // A quarter turn swaps the sides: a 480 by 272 screen becomes 272 by 480.
  if (m_rotation == 90 || m_rotation == 270) std::swap(m_screen.cx, m_screen.cy);

  CCommMgr& comm = m_app.Comm();
  comm.GetComm().SetCmdByteOrder(init.CmdVarLE);
  comm.SetHeader(init.CmdHdr[0], init.CmdHdr[1]);
  comm.SetAck(init.CmdACK);
  comm.SetCrc(init.CmdCRC);
  for (int i = 0; i < CCommMgr::kChannels; ++i) comm.GetChannel(i)->SetCapacity(init.CurveBuf[i]);

  // The result is not used: after a bad record the registers built before it stay available.
  m_regs.Load(m_main.View(), *m_main.GetHeader(), init, &m_app.RegEnv());
  m_pages.Load(*this);  // a failed record keeps the pages before it, already logged
}

void CProjRuntime::ShowStartPage() {
  if (m_titleSink) m_titleSink(m_title);
  const PRJ_MAIN_HEADER* header = m_main.GetHeader();
  if (!header) return;
  const uint32_t index = header->startPage == kPrjNone16 ? 0 : header->startPage;
  PRJ_PAGE page;
  // This writes a register through the global functions, so RegApiSetImage must have run before.
  if (m_main.GetPage(index, page)) SetCurrentPage(page.id, TRUE);
}

void CProjRuntime::SendStoredData(uint32_t offset) {
  if (offset == kPrjNone32) return;
  const CPrjBytes main = m_main.View();
  std::span<const uint8_t> bytes;
  uint8_t kind = 0;
  // The sum is taken in 64 bits so that an offset near 0xFFFFFFFF cannot wrap round to the start
  // of the section. Only records of kind 0 are sent.
  if (!main.ReadU8(static_cast<uint64_t>(offset) + offsetof(PRJ_SEND_DATA, kind), kind) || kind != 0 ||
      !PrjReadSendData(main, offset, bytes) || bytes.empty())
    return;
  m_app.Comm().Send(bytes.data(), static_cast<int>(bytes.size()));
}

void CProjRuntime::Unload() {
  // Listeners are told while the image still exists; Release then takes it apart.
  if (IsLoaded()) m_app.Events().Broadcast(EVT_IMAGE_UNLOADED, 0, 0);
  Release();
}

void CProjRuntime::Release() {
  m_pages.Clear();
  // Detached before the registers are destroyed, so the global functions answer REG_NOT_APPLY
  // instead of following a dead pointer.
  RegApiSetImage(nullptr);
  m_regs.Unload();
  m_images.Unload();
  m_fonts.Unload();
  m_graph.Unload();
  m_main.Free();
  m_device.Reset();
  m_screen = {};
  m_pixelFormat = 0;
  m_rotation = 0;
  m_title.clear();
  m_path.clear();
}
