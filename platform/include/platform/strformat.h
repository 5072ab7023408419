// A type-safe printf-style formatter over QString. Formats always in the C locale.
// Understands flags (-+ 0#), width and precision (also '*'), length prefixes
// (h, hh, l, ll, I64, which only widen %d/%u/%x to 64 bits with ll/I64) and the
// conversions d i u x X o c s S f F e E g G %.
#pragma once

#include <QString>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

class CFmtArg {
 public:
  template <std::signed_integral T>
  CFmtArg(T v) : m_v(static_cast<int64_t>(v)) {}
  template <std::unsigned_integral T>
  CFmtArg(T v) : m_v(static_cast<uint64_t>(v)) {}
  CFmtArg(bool v) : m_v(static_cast<int64_t>(v)) {}
  CFmtArg(float v) : m_v(static_cast<double>(v)) {}
  CFmtArg(double v) : m_v(v) {}
  CFmtArg(const QString& v) : m_v(v) {}
  CFmtArg(const char16_t* v) : m_v(v ? QString::fromUtf16(v) : QString()) {}
  CFmtArg(const char* v) : m_v(v ? QString::fromUtf8(v) : QString()) {}
  CFmtArg(const std::string& v) : m_v(QString::fromStdString(v)) {}

  using Value = std::variant<int64_t, uint64_t, double, QString>;
  const Value& value() const { return m_v; }

 private:
  Value m_v;
};

using CFmtArgs = std::vector<CFmtArg>;

QString FormatArgs(const QString& format, std::span<const CFmtArg> args);

template <class... A>
QString FormatV(const QString& format, A&&... args) {
  const CFmtArg packed[] = {CFmtArg(std::forward<A>(args))..., CFmtArg(0)};
  return FormatArgs(format, std::span<const CFmtArg>(packed, sizeof...(A)));
}

class CException;

// Builds and holds one message from the sources the system uses: a string-table
// id, an HRESULT, a text, an exception, or a format with arguments.
class CVelStrFormat {
 public:
  const QString& SetI(unsigned id);
  const QString& SetR(int32_t hr);
  const QString& SetS(const QString& text);
  const QString& SetE(const CException& e);
  // The string's "%s" takes the HRESULT's description.
  const QString& FormatIR(unsigned id, int32_t hr);
  // The text followed by the HRESULT's description.
  const QString& FormatSR(const QString& text, int32_t hr);
  const QString& FormatIA(unsigned id, std::span<const CFmtArg> args);
  const QString& FormatSA(const QString& format, std::span<const CFmtArg> args);
  template <class... A>
  const QString& FormatIV(unsigned id, A&&... a) {
    const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
    return FormatIA(id, args);
  }
  template <class... A>
  const QString& FormatSV(const QString& format, A&&... a) {
    const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
    return FormatSA(format, args);
  }
  const QString& GetString() const { return m_text; }

 private:
  QString m_text;
};
