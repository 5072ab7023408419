// Carrying out the host's frames on the UI thread. Host writes never notify.
#include <bit>
#include <cstring>

#include "simcore/commmgr.h"
#include "simcore/logmgr.h"
#include "simcore/regapi.h"
#include "simcore/regobj.h"

namespace {

// Dispatch takes 0x80 to 0x84 as one range of commands that end in a CRC, so a new code inside it
// would lose its last bytes to the CRC.
enum : BYTE {
  CMD_WRITE_REG = 0x80,
  CMD_WRITE_REGS = 0x81,
  CMD_READ_REG = 0x82,
  CMD_READ_REGS = 0x83,
  CMD_COPY_REG = 0x84,
  CMD_RESERVED = 0x85,
  CMD_TRENDCHART_DATA_U8 = 0x90,
  CMD_TRENDCHART_DATA_U16 = 0x91,
  CMD_TRENDCHART_CLEAR = 0x92,
};

// Handler results: refused, or carried out with a reply of that many bytes (0 none).
constexpr int kRefused = -1;

// The bytes a value of the type takes from the front of count bytes; 0 when
// they do not hold one (too few, or a text without its NUL).
int ValueSize(int type, const BYTE* bytes, int count) {
  int size;
  switch (type) {
    case REG_S8:
    case REG_U8: size = 1; break;
    case REG_S16:
    case REG_U16: size = 2; break;
    case REG_S32:
    case REG_U32:
    case REG_R32: size = 4; break;
    // A negative count becomes 0, so callers test a single value for "no whole text here".
    case REG_STR: return std::max(CProjComm::CountStrLength(bytes, count), 0);
    default: return 0;
  }
  return count >= size ? size : 0;
}

}  // namespace

// Splits a frame into command and body, runs the handler and logs the outcome before any reply
// goes out. A frame too short to hold the command byte is dropped without a log entry.
void CCommMgr::Dispatch(const BYTE* frame, int size) {
  if (!frame || size < 5) return;
  const BYTE cmd = frame[4];
  const bool crcFrame = cmd >= CMD_WRITE_REG && cmd <= CMD_COPY_REG;
  const BYTE* body = frame + 5;
  // The body length excludes the CRC only where the command has one. With a CRC of 2 bytes, a
  // 9-byte CMD_READ_REG frame leaves n = 2, just the address; a register frame shorter than its
  // CRC gives a negative n and stays refused.
  const int n = size - 5 - (crcFrame ? m_crcLength : 0);
  int result = kRefused;
  if (n >= 0) {
    switch (cmd) {
      case CMD_WRITE_REG: result = OnWriteReg(body, n); break;
      case CMD_WRITE_REGS: result = OnWriteRegs(body, n); break;
      case CMD_READ_REG: result = OnReadReg(body, n); break;
      case CMD_READ_REGS: result = OnReadRegs(body, n); break;
      case CMD_COPY_REG: result = OnCopyReg(body, n); break;
      case CMD_RESERVED: result = OnReserved(); break;
      case CMD_TRENDCHART_DATA_U8: result = OnTrendData8(body, n); break;
      case CMD_TRENDCHART_DATA_U16: result = OnTrendData16(body, n); break;
      case CMD_TRENDCHART_CLEAR: result = OnTrendClear(body, n); break;
      default: result = OnUnknown(); break;
    }
  }
  Log(result == kRefused ? LOG_RX_REFUSED : LOG_RX, frame, size);
  // A positive result is the full length of the reply that the handler left in m_frame.
  if (result > 0) Send(m_frame.data(), result);
}

// Writes one value from the front of the bytes and returns how many it used, so OnWriteRegs can
// step to the next one. 0 means that nothing was taken.
int CCommMgr::DecodeRegValue(int address, const BYTE* bytes, int count) {
  int type;
  if (!bytes || RegGetType(address, &type) < 0) return 0;
  const int size = ValueSize(type, bytes, count);
  if (size == 0) return 0;
  int r;
  switch (type) {
    case REG_S8: r = RegSetInt(address, static_cast<int8_t>(bytes[0]), FALSE); break;
    case REG_U8: r = RegSetUInt(address, bytes[0], FALSE); break;
    // The cast to the signed type extends the sign: 0xFFFE arrives as -2, not 65534.
    case REG_S16: r = RegSetInt(address, static_cast<int16_t>(m_comm.Peer2CPU16U(bytes)), FALSE); break;
    case REG_U16: r = RegSetUInt(address, m_comm.Peer2CPU16U(bytes), FALSE); break;
    case REG_S32: r = RegSetInt(address, static_cast<int32_t>(m_comm.Peer2CPU32U(bytes)), FALSE); break;
    case REG_U32: r = RegSetUInt(address, m_comm.Peer2CPU32U(bytes), FALSE); break;
    case REG_R32: r = RegSetFloat(address, m_comm.Peer2CPUFloat(bytes), FALSE); break;
    default: r = RegSetString(address, reinterpret_cast<const char*>(bytes), FALSE); break;
  }
  // Only negative results are failures; REG_UNCHANGED is 1 and still consumes its bytes.
  return r < 0 ? 0 : size;
}

// Returns the bytes written, or 0 when the value cannot be read or does not fit the room. Even an
// empty text takes one byte for its NUL, so 0 is never a valid size.
int CCommMgr::EncodeRegValue(int address, BYTE* out, int room) {
  int type;
  if (!out || RegGetType(address, &type) < 0) return 0;
  int size = 0;
  switch (type) {
    case REG_S8:
    case REG_S16:
    case REG_S32: {
      int v;
      if (RegGetInt(address, &v) < 0) return 0;
      size = type == REG_S8 ? 1 : type == REG_S16 ? 2 : 4;
      if (room < size) return 0;
      if (size == 1) out[0] = static_cast<BYTE>(v);
      if (size == 2) m_comm.CPU2Peer16U(static_cast<unsigned short>(v), out);
      if (size == 4) m_comm.CPU2Peer32U(static_cast<unsigned>(v), out);
      return size;
    }
    case REG_U8:
    case REG_U16:
    case REG_U32: {
      unsigned v;
      if (RegGetUInt(address, &v) < 0) return 0;
      size = type == REG_U8 ? 1 : type == REG_U16 ? 2 : 4;
      if (room < size) return 0;
      if (size == 1) out[0] = static_cast<BYTE>(v);
      if (size == 2) m_comm.CPU2Peer16U(static_cast<unsigned short>(v), out);
      if (size == 4) m_comm.CPU2Peer32U(v, out);
      return size;
    }
    case REG_R32: {
      float v;
      if (RegGetFloat(address, &v) < 0 || room < 4) return 0;
      m_comm.CPU2PeerFloat(v, out);
      return 4;
    }
    case REG_STR: {
      const char* text;
      if (RegGetString(address, &text) < 0) return 0;
      size = static_cast<int>(std::strlen(text)) + 1;
      if (room < size) return 0;
      std::memcpy(out, text, static_cast<size_t>(size));
      return size;
    }
    default: return 0;
  }
}

// Packs consecutive registers without gaps, all or nothing: one missing, unreadable or oversized
// value makes the result 0. A U8 followed by a U16 gives 3 bytes.
int CCommMgr::EncodeRegRange(int address, int count, BYTE* out, int room) {
  int used = 0;
  for (int i = 0; i < count; ++i) {
    const int a = address + i;
    if (RegExists(a) != 1 || !RegIsReadable(a)) return 0;
    const int w = EncodeRegValue(a, out + used, room - used);
    if (w == 0) return 0;
    used += w;
  }
  return used;
}

// Completes the frame around values already stored at offset 7. The length field counts everything
// after itself: 2 value bytes and a 2-byte CRC give 2 + 3 + 2 = 7, and a whole frame of 11.
int CCommMgr::FinishReply(BYTE cmd, int address, int values) {
  BYTE* f = m_frame.data();
  f[0] = m_h1;
  f[1] = m_h2;
  m_comm.CPU2Peer16U(static_cast<unsigned short>(values + 3 + m_crcLength), f + 2);
  f[4] = cmd;
  m_comm.CPU2Peer16U(static_cast<unsigned short>(address), f + 5);
  // The CRC covers command, address and values, but neither the two leading bytes nor the length.
  if (m_crcLength) m_comm.PutCmdCRC(CProjComm::CalcCmdCRC(f + 4, static_cast<ULONG>(values + 3)), f + 7 + values);
  return values + 7 + m_crcLength;
}

// Sends a register in the form of a CMD_READ_REG reply without a request. It builds it in m_frame,
// the buffer the handlers' replies also use.
void CCommMgr::SendReadReply(int address) {
  const int values = EncodeRegValue(address, m_frame.data() + 7, kFrameBuffer - 7 - m_crcLength);
  if (values > 0) Send(m_frame.data(), FinishReply(CMD_READ_REG, address, values));
}

int CCommMgr::OnWriteReg(const BYTE* body, int n) {
  if (n < 2) return kRefused;
  const int address = m_comm.Peer2CPU16U(body);
  const int count = n - 2;
  // An address without a value is accepted and writes nothing, whether or not a register exists
  // there.
  if (count == 0) return 0;
  // The value must use exactly the bytes given, so a refused write changes nothing.
  int type;
  if (RegGetType(address, &type) < 0 || ValueSize(type, body + 2, count) != count) return kRefused;
  return DecodeRegValue(address, body + 2, count) == count ? 0 : kRefused;
}

int CCommMgr::OnWriteRegs(const BYTE* body, int n) {
  if (n < 2) return kRefused;
  int address = m_comm.Peer2CPU16U(body);
  const BYTE* p = body + 2;
  int left = n - 2;
  while (left > 0) {
    // Each register's own type decides how many bytes it takes, so the frame needs no sizes.
    // Leftover bytes too few for the next register refuse the frame.
    const int used = DecodeRegValue(address++, p, left);
    if (used == 0) return kRefused;  // the registers before it keep their new values
    p += used;
    left -= used;
  }
  return 0;
}

int CCommMgr::OnReadReg(const BYTE* body, int n) {
  if (n != 2) return kRefused;
  const int address = m_comm.Peer2CPU16U(body);
  if (RegExists(address) != 1 || !RegIsReadable(address)) return kRefused;
  // A value that cannot be read (the focus register without a focused control)
  // or does not fit the frame leaves the accepted request unanswered.
  const int values = EncodeRegValue(address, m_frame.data() + 7, kFrameBuffer - 7 - m_crcLength);
  return values > 0 ? FinishReply(CMD_READ_REG, address, values) : 0;
}

// Unlike OnReadReg, a value that cannot be read or fitted refuses the whole request.
int CCommMgr::OnReadRegs(const BYTE* body, int n) {
  if (n != 3 || body[2] == 0) return kRefused;
  const int address = m_comm.Peer2CPU16U(body);
  const int values = EncodeRegRange(address, body[2], m_frame.data() + 7, kFrameBuffer - 7 - m_crcLength);
  return values > 0 ? FinishReply(CMD_READ_REGS, address, values) : kRefused;
}

int CCommMgr::OnCopyReg(const BYTE* body, int n) {
  if (n != 4) return kRefused;
  // The destination address comes first, then the source. Copying a register onto itself gives -2
  // and is refused.
  return RegCopy(m_comm.Peer2CPU16U(body), m_comm.Peer2CPU16U(body + 2), FALSE) >= 0 ? 0 : kRefused;
}

int CCommMgr::OnTrendData8(const BYTE* body, int n) {
  if (n < 1) return kRefused;
  AppendTrend(body[0], body + 1, n - 1, 1);
  return 0;
}

int CCommMgr::OnTrendData16(const BYTE* body, int n) {
  if (n < 1) return kRefused;
  // Both bytes of a sample are kept in the order received; no conversion to the PC's byte order
  // happens here.
  AppendTrend(body[0], body + 1, n - 1, 2);
  return 0;
}

int CCommMgr::OnTrendClear(const BYTE* body, int n) {
  if (n != 1) return kRefused;
  for (int i = 0; i < kChannels; ++i)
    if (body[0] & (1 << i)) m_channels[static_cast<size_t>(i)].Clear();
  return 0;
}

// Samples of `width` bytes, stored as received: one channel takes them all;
// k channels take one sample each per group of k, the rest is ignored.
void CCommMgr::AppendTrend(int mask, const BYTE* samples, int count, int width) {
  const int k = std::popcount(static_cast<unsigned>(mask & 0xFF));
  if (k == 0) return;
  // An incomplete last sample is dropped: 5 bytes of width 2 make 2 samples.
  const int total = count / width;
  if (k == 1) {
    // The position of the only set bit is the channel index, so mask 0x04 selects channel 2.
    m_channels[static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask)))].Append(samples, total * width);
    return;
  }
  const int groups = total / k;
  BYTE gathered[CCurveChannel::kMaxCapacity];
  int slot = 0;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (!(mask & (1 << ch))) continue;
    // Picks every k-th sample, starting at the channel's rank among the set bits. With mask 0x05,
    // channel 0 takes samples 0, 2, 4 and channel 2, whose slot is 1, takes 1, 3, 5.
    for (int g = 0; g < groups; ++g) std::memcpy(gathered + g * width, samples + (g * k + slot) * width, width);
    m_channels[static_cast<size_t>(ch)].Append(gathered, groups * width);
    ++slot;
  }
}
