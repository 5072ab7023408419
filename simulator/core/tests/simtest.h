// Shared pieces of the simulator core's tests: the event loop, a register table
// built from records, a log window that keeps its lines, and a pseudo-terminal
// pair whose master side plays the host.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <bit>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "simcore/logmgr.h"
#include "simcore/regapi.h"
#include "simcore/regenv.h"
#include "simcore/regmgr.h"
#include "testpty.h"

using Bytes = std::vector<BYTE>;

inline QCoreApplication* TestCoreApp() {
  static int argc = 1;
  static char name[] = "tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app =
      QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
  return app;
}

// A register table in a main-data buffer: the records first, then the text
// blocks of the string registers.
class TestRegs {
 public:
  static constexpr uint8_t R = kPrjRegAlways, W = kPrjRegWritable, N = kPrjRegNotify;

  void Add(uint16_t addr, int type, uint8_t flags, uint32_t value, uint32_t min, uint32_t max) {
    m_regs.push_back({addr, static_cast<uint8_t>(flags | type), 0, kPrjNone32, value, min, max});
  }
  void AddF(uint16_t addr, uint8_t flags, float value, float min, float max) {
    Add(addr, PRJ_REG_TYPE_R32, flags, std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(min),
        std::bit_cast<uint32_t>(max));
  }
  // A string register; capacity 0 or a block beyond the data when asked.
  void AddStr(uint16_t addr, uint8_t flags, uint16_t capacity, const char* text, bool outside = false) {
    m_regs.push_back({addr, static_cast<uint8_t>(flags | PRJ_REG_TYPE_STR), 0, kPrjNone32,
                      outside ? 0x7FFFFFFFu : static_cast<uint32_t>(m_blocks.size()), 0,
                      static_cast<uint32_t>(capacity ? capacity - 1 : 0)});
    m_blocks.push_back(static_cast<BYTE>(capacity));
    m_blocks.push_back(static_cast<BYTE>(capacity >> 8));
    const size_t start = m_blocks.size();
    m_blocks.resize(start + capacity, 0);
    std::memcpy(m_blocks.data() + start, text, std::min<size_t>(std::strlen(text), capacity));
  }

  // Loads the table into regs; the block offsets move behind the records.
  bool Load(CRegMgr& regs, CRegEnv* env) {
    const uint32_t table = 0;
    const uint32_t blocks = static_cast<uint32_t>(m_regs.size() * sizeof(PRJ_REG));
    m_data.assign(blocks, 0);
    for (size_t i = 0; i < m_regs.size(); ++i) {
      PRJ_REG r = m_regs[i];
      if ((r.flags & kPrjRegTypeMask) == PRJ_REG_TYPE_STR && r.value != 0x7FFFFFFFu) r.value += blocks;
      std::memcpy(m_data.data() + i * sizeof(PRJ_REG), &r, sizeof r);
    }
    m_data.insert(m_data.end(), m_blocks.begin(), m_blocks.end());
    PRJ_MAIN_HEADER h{};
    h.regTable = table;
    h.regCount = static_cast<uint32_t>(m_regs.size());
    return regs.Load(CPrjBytes(m_data.data(), m_data.size()), h, init, env);
  }

  PRJ_INIT_PARAM init = [] {
    PRJ_INIT_PARAM p{};
    p.size = 44;
    p.NormalBrightness = 255;
    p.TouchEnable = 1;
    return p;
  }();

 private:
  std::vector<PRJ_REG> m_regs;
  Bytes m_blocks;
  Bytes m_data;
};

// The flags under the short names the register tables of the tests use.
inline constexpr uint8_t R = TestRegs::R, W = TestRegs::W, N = TestRegs::N;

// Keeps every line it is given.
class TestLogWindow : public ILogWindow {
 public:
  struct Line {
    int kind;
    Bytes bytes;
    QString text;
  };
  void AppendBytes(int kind, const BYTE* bytes, int count) override {
    lines.push_back({kind, Bytes(bytes, bytes + count), {}});
  }
  void AppendText(int kind, const QString& text) override { lines.push_back({kind, {}, text}); }
  int Count(int kind) const {
    int n = 0;
    for (const Line& l : lines) n += l.kind == kind;
    return n;
  }
  std::vector<Line> lines;
};
