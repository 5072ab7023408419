// The simulated module's dispatcher over what a host sends on the serial line: a
// settings byte (bit 0 CRC, bit 1 acknowledgements, bit 2 little-endian order),
// then the received bytes, cut into frames by the serial worker's own receive
// decision (framer, command and CRC checks) and carried out as the worker hands
// them on. Every register type is present, and every frame is logged.
#include <cstdlib>

#include "commworker.h"
#include "fuzzsupport.h"
#include "simcore/commmgr.h"
#include "simtest.h"

namespace {

struct Module {
  Module() {
    constexpr uint8_t R = TestRegs::R, W = TestRegs::W, N = TestRegs::N;
    t.Add(0x0010, PRJ_REG_TYPE_U16, R | W, 0x1234, 0, 0xFFFF);
    t.AddF(0x0011, R | W, 0.0f, -10.0f, 10.0f);
    t.Add(0x0012, PRJ_REG_TYPE_U8, R | W | N, 0, 0, 100);
    t.Add(0x0013, PRJ_REG_TYPE_S8, R | W, 0, static_cast<uint8_t>(-100), 100);
    t.AddStr(0x0014, R | W, 8, "ab");
    t.Add(0x0016, PRJ_REG_TYPE_S16, R | W, 0, static_cast<uint16_t>(-1000), 1000);
    t.Add(0x0017, PRJ_REG_TYPE_U8, W, 0, 0, 100);  // not readable
    t.Add(0x0018, PRJ_REG_TYPE_S32, R | W, 0, static_cast<uint32_t>(INT32_MIN), INT32_MAX);
    t.Add(0x0019, PRJ_REG_TYPE_U32, R | W, 7, 0, 0xFFFFFFFFu);
    t.AddStr(0x001A, R | W, 1, "");
    t.Add(0xFF0E, PRJ_REG_TYPE_U16, R | W, 0, 0, 0xFFFF);
    if (!t.Load(regs, &env)) std::abort();
    RegApiSetImage(&regs);
    log.SetWindow(&window);
    comm.SetLogSink(&log);
    comm.GetChannel(3)->SetCapacity(16);
  }
  TestLogWindow window;
  CLogMgr log;
  CCommMgr comm;
  CRegEnv env;
  TestRegs t;
  CRegMgr regs;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TestCoreApp();
  static Module module;
  if (size == 0) return 0;
  CCommMgr& comm = module.comm;
  comm.SetCrc(data[0] & 1);
  comm.SetAck(data[0] & 2);
  comm.GetComm().SetCmdByteOrder(data[0] & 4);
  CLinkSettings link;
  link.h1 = comm.GetH1();
  link.h2 = comm.GetH2();
  link.crcLength = comm.IsCrcOn() ? 2 : 0;
  link.ack = comm.IsAckOn();
  link.order = comm.GetComm();
  std::span<const BYTE> rx(data + 1, size - 1);
  for (;;) {
    // The worker's own decision; its deliveries never wait here, so no frame is checked twice.
    const CRxDecision d = DecideRx(rx, link, false);
    if (d.step.action == ProjFrameStep::Wait) break;
    if (d.step.count <= 0 || static_cast<size_t>(d.step.count) > rx.size()) std::abort();
    if (d.step.action == ProjFrameStep::Frame) comm.Dispatch(rx.data(), d.step.count);
    rx = rx.subspan(static_cast<size_t>(d.step.count));
  }
  module.window.lines.clear();
  return 0;
}
