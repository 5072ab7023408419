// The demonstration loop and the start-up of main, seen through the calls they make.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

extern "C" {
#include "cmd_process.h"
#include "cmd_queue.h"
#include "main.h"
#include "stub_log.h"
#include "ware_line.h"
}

namespace {

using Calls = std::vector<std::string>;

// Shows the kept bytes only, so a longer call is cut at STUB_BYTES_MAX.
std::string Hex(const STUB_CALL& c) {
  std::string s;
  char b[4];
  for (U32 n = 0; n < c.size && n < STUB_BYTES_MAX; ++n) {
    std::snprintf(b, sizeof b, n ? " %02x" : "%02x", c.bytes[n]);
    s += b;
  }
  return s;
}

// The length comes from size, not from a terminator, so the text must be no longer than
// STUB_BYTES_MAX.
std::string Text(const STUB_CALL& c) {
  return "write_reg_text(" + std::to_string(c.arg[0]) + ",\"" +
         std::string(reinterpret_cast<const char*>(c.bytes), c.size) + "\")";
}

// Turns a call into text so that whole sequences can be compared with == and a failed check prints
// them readably. Sample, Write and TimeText build the expected side and must keep to the same
// spelling.
std::string Describe(const STUB_CALL& c) {
  const std::string a0 = std::to_string(c.arg[0]), a1 = std::to_string(c.arg[1]);
  switch (c.kind) {
    case STUB_SystemInit: return "SystemInit()";
    case STUB_RCC_APB2PeriphClockCmd: {
      char b[48];
      std::snprintf(b, sizeof b, "RCC_APB2PeriphClockCmd(0x%04x,%u)", unsigned(c.arg[0]), unsigned(c.arg[1]));
      return b;
    }
    case STUB_delay_init: return "delay_init(" + a0 + ")";
    case STUB_delay_ms: return "delay_ms(" + a0 + ")";
    case STUB_NVIC_Configuration: return "NVIC_Configuration()";
    case STUB_USART_Configuration: return "USART_Configuration()";
    case STUB_write_reg_u8: return "write_reg_u8(" + a0 + "," + a1 + ")";
    case STUB_write_reg_text: return Text(c);
    case STUB_update_trendchart_dataU8: return "update_trendchart_dataU8(" + a0 + ",{" + Hex(c) + "})";
    case STUB_cmd_process: return "cmd_process({" + Hex(c) + "})";
  }
  return "?";
}

// The calls recorded since the last clear; clears the record.
Calls TakeCalls() {
  Calls calls;
  // Above this limit some calls were counted but not kept, and the list would not be the full
  // sequence.
  EXPECT_LE(stub_log_count(), unsigned(STUB_LOG_MAX));
  for (unsigned n = 0; n < stub_log_count(); ++n) calls.push_back(Describe(*stub_log_at(n)));
  stub_log_clear();
  return calls;
}

// The call expected for entry n of the sine table; n must be below 128.
std::string Sample(unsigned n) {
  char b[48];
  std::snprintf(b, sizeof b, "update_trendchart_dataU8(0,{%02x})", Sinle[n]);
  return b;
}

std::string Write(unsigned addr, unsigned value) {
  return "write_reg_u8(" + std::to_string(addr) + "," + std::to_string(value) + ")";
}

const char* const kTimes[6] = {"02:42:00", "02:42:01", "02:42:02", "02:42:03", "02:42:04", "02:42:05"};

std::string TimeText(unsigned n) { return std::string("write_reg_text(702,\"") + kTimes[n] + "\")"; }

// googletest builds a new fixture for each test, so st_ starts fresh by itself; the queue, the
// call log and run_segment are global and have to be reset.
class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    queue_reset();
    stub_log_clear();
    run_segment = 0;
  }
  void TearDown() override { run_segment = 0; }

  Calls Step() {
    main_loop_step(&st_);
    return TakeCalls();
  }

  DEMO_STATE st_ = DEMO_STATE_INIT;
};

TEST(WareLine, HoldsOnePeriodOfTheSineWave) {
  // The wave is centred on 128 with amplitude 127: it peaks at 255 a quarter of the way through
  // (entry 32) and bottoms at 1 after three quarters (entry 96), so it fits in a byte.
  EXPECT_EQ(Sinle[0], 128);
  EXPECT_EQ(Sinle[32], 255);
  EXPECT_EQ(Sinle[96], 1);
  for (int n = 0; n < 128; ++n)
    EXPECT_EQ(Sinle[n], std::lround(128 + 127 * std::sin(2 * std::numbers::pi * n / 128))) << "n = " << n;
}

TEST_F(MainLoop, DoesNothingWhileTheDemonstrationIsOff) {
  // A turn with the demonstration off makes no recorded call, not even the delay.
  for (int n = 0; n < 20; ++n) EXPECT_EQ(Step(), Calls{});
  EXPECT_EQ(st_.Index, 0);
  EXPECT_EQ(st_.i, 100);
}

TEST_F(MainLoop, FirstStepFeedsTheChartAndWritesTwoRegisters) {
  run_segment = 1;
  // The second register is ten above the first and gets the value plus one; the value itself rises
  // by 2 a turn.
  EXPECT_EQ(Step(), (Calls{Sample(0), Write(100, 0), Write(110, 1), "delay_ms(10)"}));
  EXPECT_EQ(Step(), (Calls{Sample(1), Write(100, 2), Write(110, 3), "delay_ms(10)"}));
}

TEST_F(MainLoop, WalksTheRegistersTheChartAndTheTimeTexts) {
  run_segment = 1;
  std::vector<unsigned> addresses;  // each register address i in the order it is used
  std::vector<unsigned> text_steps;
  Calls texts;
  // 5000 steps give 100 address changes and 273 time texts, enough to run past 256.
  for (unsigned s = 0; s < 5000; ++s) {
    SCOPED_TRACE("step " + std::to_string(s));
    Calls calls = Step();
    // The chart sample, two register writes and the delay are there on every turn; the rest
    // depends on the step.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), Sample(s % 128));
    EXPECT_EQ(calls.back(), "delay_ms(10)");
    // The value runs 0, 2, up to 98 and starts again, so one address lasts 50 steps: step 49
    // writes 98 and step 50 writes 0.
    const unsigned j = 2 * s % 100;
    unsigned i = 0;
    // The address is read from the call itself; whether it is the right one is checked after the
    // loop, from the order collected in addresses.
    ASSERT_EQ(std::sscanf(calls[1].c_str(), "write_reg_u8(%u,", &i), 1);
    EXPECT_EQ(calls[1], Write(i, j));
    EXPECT_EQ(calls[2], Write(i + 10, j + 1));
    if (addresses.empty() || addresses.back() != i) addresses.push_back(i);

    // What is left between the fixed calls: perhaps the zero writes, then perhaps a time text. The
    // text comes last, so it is taken off the back first.
    Calls rest(calls.begin() + 3, calls.end() - 1);
    if (!rest.empty() && rest.back().rfind("write_reg_text(", 0) == 0) {
      text_steps.push_back(s);
      texts.push_back(rest.back());
      rest.pop_back();
    }
    // Eleven addresses, 100 to 110, of 50 steps each make a round of 550. Its last step also sets
    // the registers 100 to 119 to zero, in pairs ten apart.
    if (s % 550 == 549) {  // the round with i = 110 ends
      Calls zeros;
      for (unsigned m = 0; m < 10; ++m) {
        zeros.push_back(Write(100 + m, 0));
        zeros.push_back(Write(110 + m, 0));
      }
      EXPECT_EQ(rest, zeros);
      EXPECT_EQ(st_.i, 100);
      EXPECT_EQ(st_.j, 0);
    } else {
      EXPECT_EQ(rest, Calls{});
    }
  }
  std::vector<unsigned> expected_addresses;
  // Ten rounds of eleven would be 110 addresses; the size limit stops the list at the 100 that
  // 5000 steps reach.
  for (int round = 0; round < 10; ++round)
    for (unsigned i = 100; i <= 110 && expected_addresses.size() < 5000 / 50; ++i) expected_addresses.push_back(i);
  EXPECT_EQ(addresses, expected_addresses);

  // A text whenever the chart position after the step is a multiple of 20, 0 included,
  // and the six texts in turn, also past the 256th text.
  std::vector<unsigned> expected_steps;
  // The first texts fall on steps 19, 39, 59, 79, 99 and 119. Step 127 brings the position back to
  // 0 and gives the seventh, only 8 steps after the sixth.
  for (unsigned s = 0; s < 5000; ++s)
    if ((s + 1) % 128 % 20 == 0) expected_steps.push_back(s);
  EXPECT_EQ(text_steps, expected_steps);
  EXPECT_EQ(text_steps[6], 127u);
  ASSERT_GT(texts.size(), 256u);
  // Text 256 has to be the fifth of the six, as 256 % 6 is 4; a count that wrapped to 0 there
  // would show the first instead.
  for (size_t n = 0; n < texts.size(); ++n) EXPECT_EQ(texts[n], TimeText(n % 6)) << "text " << n;
}

TEST_F(MainLoop, HandsACompleteFrameToTheCommandHandler) {
  const std::vector<qdata> frame{0xA5, 0x5A, 0x00, 0x04, 0x82, 0x01, 0x02, 0x03};
  // LEN 4 makes a frame of eight bytes, so after five the handler must not be called yet.
  // run_segment is still 0 here: frames are handled with the demonstration off as well.
  for (size_t n = 0; n < 5; ++n) queue_push(frame[n]);
  EXPECT_EQ(Step(), Calls{});
  for (size_t n = 5; n < frame.size(); ++n) queue_push(frame[n]);
  EXPECT_EQ(Step(), Calls{"cmd_process({a5 5a 00 04 82 01 02 03})"});
  // The frame is handed over once; a further turn must not repeat it.
  EXPECT_EQ(Step(), Calls{});

  run_segment = 1;
  for (qdata b : frame) queue_push(b);
  // With the demonstration on, its calls come first in a turn and the frame is handled after the
  // delay.
  EXPECT_EQ(Step(),
            (Calls{Sample(0), Write(100, 0), Write(110, 1), "delay_ms(10)", "cmd_process({a5 5a 00 04 82 01 02 03})"}));
}

TEST_F(MainLoop, MainStartsTheBoardThenRunsTheLoop) {
  // Half a frame left from before start-up must not join the bytes that follow.
  qdata buffer[MAX_RXD_BUFFER];
  for (qdata b : {0xA5, 0x5A, 0x00}) queue_push(b);
  EXPECT_EQ(queue_find_cmd(buffer, MAX_RXD_BUFFER), 0);
  // This byte stays in the queue while the finder holds the three before it, so start-up has both
  // places to empty.
  queue_push(0x01);

  // Needed before main runs: with the demonstration off the loop calls no delay_ms, and
  // stub_run_main gets out through that call.
  run_segment = 1;
  stub_run_main(2);
  // 0x4004 is the GPIOA bit 0x0004 together with the USART1 bit 0x4000, enabled in one call.
  EXPECT_EQ(TakeCalls(),
            (Calls{"SystemInit()", "RCC_APB2PeriphClockCmd(0x0001,1)", "RCC_APB2PeriphClockCmd(0x4004,1)",
                   "delay_init(72)", "NVIC_Configuration()", "USART_Configuration()", Sample(0), Write(100, 0),
                   Write(110, 1), "delay_ms(10)", Sample(1), Write(100, 2), Write(110, 3), "delay_ms(10)"}));

  // Had the old bytes survived, this one would complete A5 5A 00 01 01 and the finder would return
  // 5.
  queue_push(0x01);
  EXPECT_EQ(queue_find_cmd(buffer, MAX_RXD_BUFFER), 0);
}

}  // namespace
