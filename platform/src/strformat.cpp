/*
 * Expands printf-style formats over typed arguments. FormatArgs scans the format once, parses each
 * conversion into a Spec, draws its arguments in order from one ArgCursor, and has the value
 * rendered and then padded by Pad. The conversion letter picks the rendering while the argument
 * carries its own type, so a mismatch converts the value. CVelStrFormat gets its texts by id,
 * HRESULT or exception and keeps the result in m_text; the reference it returns changes with the
 * next call on the same object.
 */
#include "platform/strformat.h"

#include <charconv>
#include <cmath>

#include "platform/exceptions.h"
#include "platform/hresult_text.h"
#include "platform/strtable.h"

namespace {

struct Spec {
  bool left = false, plus = false, space = false, zero = false, alt = false;
  // -1 marks a width or precision that was not given, which differs from 0: "%.0d" prints nothing
  // for zero, while "%d" prints 0.
  int width = -1;
  int precision = -1;
  bool wide = false;  // ll or I64
  char16_t conv = 0;
};

class ArgCursor {
 public:
  explicit ArgCursor(std::span<const CFmtArg> args) : m_args(args) {}
  // Returns null once the arguments run out. The As functions accept that null and give 0, 0.0 or
  // "(null)", so a format with too many conversions still completes.
  const CFmtArg* Next() { return m_pos < m_args.size() ? &m_args[m_pos++] : nullptr; }

 private:
  std::span<const CFmtArg> m_args;
  size_t m_pos = 0;
};

// A text counts as 0 and a double loses its fraction, so "%d" with 3.7 prints 3. An unsigned value
// keeps its bits, which FormatInteger turns back into the magnitude.
int64_t AsSigned(const CFmtArg* a) {
  if (!a) return 0;
  return std::visit(
      [](const auto& v) -> int64_t {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, QString>) {
          return 0;
        } else {
          return static_cast<int64_t>(v);
        }
      },
      a->value());
}

double AsDouble(const CFmtArg* a) {
  if (!a) return 0.0;
  return std::visit(
      [](const auto& v) -> double {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, QString>) {
          return 0.0;
        } else {
          return static_cast<double>(v);
        }
      },
      a->value());
}

// A missing argument shows as "(null)"; a null text is an empty one (texts
// such as an absent XML attribute arrive null).
QString AsString(const CFmtArg* a) {
  if (!a) return QStringLiteral("(null)");
  if (const auto* s = std::get_if<QString>(&a->value())) return *s;
  if (const auto* i = std::get_if<int64_t>(&a->value())) return QString::number(*i);
  if (const auto* u = std::get_if<uint64_t>(&a->value())) return QString::number(*u);
  return QString::number(std::get<double>(a->value()));
}

QString Pad(QString body, const Spec& s, bool numeric) {
  // The width is a minimum and never cuts: a longer body is returned whole.
  if (s.width < 0 || body.size() >= s.width) return body;
  const qsizetype fill = s.width - body.size();
  if (s.left) return body + QString(fill, u' ');
  if (s.zero && numeric) {
    // Zeros go after a sign or a 0x prefix.
    qsizetype at = 0;
    // The insert position skips the sign, then the prefix: "%06d" with -42 gives -00042, and
    // "%#06x" with 31 gives 0x001f.
    if (!body.isEmpty() && (body[0] == u'-' || body[0] == u'+' || body[0] == u' ')) at = 1;
    if (body.mid(at, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) at += 2;
    return body.insert(at, QString(fill, u'0'));
  }
  return QString(fill, u' ') + body;
}

QString FormatInteger(const Spec& s, const CFmtArg* a) {
  const int64_t raw = AsSigned(a);
  bool negative = false;
  uint64_t magnitude = 0;
  int base = 10;
  const bool isSigned = s.conv == u'd' || s.conv == u'i';
  if (isSigned) {
    // Without ll or I64 only the low 32 bits count, as for a Windows int: 4294967295 under "%d"
    // prints -1, and -1 under "%u" prints 4294967295.
    const int64_t v = s.wide ? raw : static_cast<int64_t>(static_cast<int32_t>(raw));
    negative = v < 0;
    // Subtracting in unsigned arithmetic also works for the smallest int64_t, whose positive value
    // does not fit the signed type.
    magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  } else {
    magnitude = s.wide ? static_cast<uint64_t>(raw) : static_cast<uint64_t>(static_cast<uint32_t>(raw));
    if (s.conv == u'x' || s.conv == u'X') base = 16;
    if (s.conv == u'o') base = 8;
  }
  // The longest case, a 64-bit value in octal, takes 22 digits, so to_chars cannot run out of
  // room.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude, base);
  QString digits = QString::fromLatin1(buf, r.ptr - buf);
  if (s.conv == u'X') digits = digits.toUpper();
  // Precision is a minimum count of digits: "%.3d" with 7 gives 007.
  if (s.precision >= 0) {
    if (s.precision == 0 && magnitude == 0) digits.clear();
    if (digits.size() < s.precision) digits.prepend(QString(s.precision - digits.size(), u'0'));
  }
  QString prefix;
  if (negative) {
    prefix = QStringLiteral("-");
  } else if (isSigned && s.plus) {
    prefix = QStringLiteral("+");
  } else if (isSigned && s.space) {
    prefix = QStringLiteral(" ");
  }
  if (s.alt && magnitude != 0) {
    if (s.conv == u'x') prefix += QStringLiteral("0x");
    if (s.conv == u'X') prefix += QStringLiteral("0X");
    // Precision may already have put a zero in front: "%#.3o" with 8 is 010 and gets no second
    // one.
    if (s.conv == u'o' && !digits.startsWith(u'0')) digits.prepend(u'0');
  }
  Spec padSpec = s;
  // As in C, a precision switches off zero padding: "%08.3d" with 5 gives five blanks and 005.
  if (s.precision >= 0) padSpec.zero = false;
  return Pad(prefix + digits, padSpec, true);
}

QString FormatFloat(const Spec& s, const CFmtArg* a) {
  const double v = AsDouble(a);
  QString body;
  if (std::isnan(v)) {
    body = QStringLiteral("nan");
  } else if (std::isinf(v)) {
    body = v < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
  } else {
    const int precision = s.precision < 0 ? 6 : s.precision;
    std::chars_format fmt = std::chars_format::fixed;
    if (s.conv == u'e' || s.conv == u'E') fmt = std::chars_format::scientific;
    if (s.conv == u'g' || s.conv == u'G') fmt = std::chars_format::general;
    char buf[512];
    // In the general format a precision of 0 means one significant digit, as in C.
    const int p = (fmt == std::chars_format::general && precision == 0) ? 1 : precision;
    auto r = std::to_chars(buf, buf + sizeof buf, v, fmt, std::min(p, 300));
    // Digits that do not fit buf show as "?": 1e308 under "%.300f" would need about 610
    // characters.
    if (r.ec != std::errc()) {
      body = QStringLiteral("?");
    } else {
      body = QString::fromLatin1(buf, r.ptr - buf);
      if (s.conv == u'E' || s.conv == u'G' || s.conv == u'F') body = body.toUpper();
      if (s.alt && precision == 0 && fmt == std::chars_format::fixed) body += u'.';
    }
    if (!body.startsWith(u'-')) {
      if (s.plus)
        body.prepend(u'+');
      else if (s.space)
        body.prepend(u' ');
    }
  }
  // inf and nan are padded with blanks even under the 0 flag, since zeros before them would make
  // no sense.
  return Pad(body, s, std::isfinite(v));
}

}  // namespace

// For "%5.2f" with 3.14159 the scan sets width 5 and precision 2, FormatFloat produces 3.14, and
// Pad adds one blank in front.
QString FormatArgs(const QString& format, std::span<const CFmtArg> args) {
  QString out;
  out.reserve(format.size() + 16);
  ArgCursor cursor(args);
  const qsizetype n = format.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = format[i];
    if (c != u'%') {
      out += c;
      continue;
    }
    qsizetype j = i + 1;
    if (j < n && format[j] == u'%') {
      out += u'%';
      i = j;
      continue;
    }
    Spec s;
    for (; j < n; ++j) {
      const char16_t f = format[j].unicode();
      if (f == u'-')
        s.left = true;
      else if (f == u'+')
        s.plus = true;
      else if (f == u' ')
        s.space = true;
      else if (f == u'0')
        s.zero = true;
      else if (f == u'#')
        s.alt = true;
      else
        break;
    }
    if (j < n && format[j] == u'*') {
      // A width given by * uses up an argument before the value itself does, and a negative one
      // means left alignment: -8 acts like the flag - with width 8.
      s.width = static_cast<int>(AsSigned(cursor.Next()));
      if (s.width < 0) {
        s.left = true;
        s.width = -s.width;
      }
      ++j;
    } else {
      while (j < n && format[j].isDigit()) s.width = std::max(s.width, 0) * 10 + (format[j++].unicode() - u'0');
    }
    if (j < n && format[j] == u'.') {
      ++j;
      s.precision = 0;
      if (j < n && format[j] == u'*') {
        s.precision = static_cast<int>(AsSigned(cursor.Next()));
        // A negative precision from an argument counts as not given, as in C.
        if (s.precision < 0) s.precision = -1;
        ++j;
      } else {
        while (j < n && format[j].isDigit()) s.precision = s.precision * 10 + (format[j++].unicode() - u'0');
      }
    }
    // Limits the padding one conversion can produce; the -1 for "not given" passes through
    // unchanged.
    s.width = std::min(s.width, 4096);
    s.precision = std::min(s.precision, 4096);
    // Length prefixes: only ll and I64 change anything (64-bit integers).
    while (j < n) {
      const char16_t f = format[j].unicode();
      // The pair must be tested before the single l, which is skipped without effect: "%ld" stays
      // 32 bits wide, as on Windows.
      if (f == u'l' && j + 1 < n && format[j + 1] == u'l') {
        s.wide = true;
        j += 2;
      } else if (f == u'I' && format.mid(j, 3) == QLatin1String("I64")) {
        s.wide = true;
        j += 3;
      } else if (f == u'h' || f == u'l' || f == u'L' || f == u'w' || f == u'z' || f == u'j' || f == u't') {
        ++j;
      } else {
        break;
      }
    }
    if (j >= n) {  // a lone '%' at the end stays as it is
      out += format.mid(i);
      break;
    }
    s.conv = format[j].unicode();
    switch (s.conv) {
      case u'd':
      case u'i':
      case u'u':
      case u'x':
      case u'X':
      case u'o': out += FormatInteger(s, cursor.Next()); break;
      case u'f':
      case u'F':
      case u'e':
      case u'E':
      case u'g':
      case u'G': out += FormatFloat(s, cursor.Next()); break;
      case u'c': {
        const QChar ch(static_cast<char16_t>(AsSigned(cursor.Next())));
        out += Pad(QString(ch), s, false);
        break;
      }
      case u's':
      case u'S': {
        QString text = AsString(cursor.Next());
        // The precision counts UTF-16 units and cuts before padding: "%5.3s" with abcdef gives two
        // blanks and abc.
        if (s.precision >= 0) text.truncate(s.precision);
        out += Pad(text, s, false);
        break;
      }
      default:  // unknown conversion: copy it as written
        out += format.mid(i, j - i + 1);
        break;
    }
    // j stands on the conversion letter, and the loop's increment then moves past it.
    i = j;
  }
  return out;
}

const QString& CVelStrFormat::SetI(unsigned id) { return m_text = LoadStr(id); }

const QString& CVelStrFormat::SetR(int32_t hr) { return m_text = DescribeHResult(hr); }

const QString& CVelStrFormat::SetS(const QString& text) { return m_text = text; }

const QString& CVelStrFormat::SetE(const CException& e) { return m_text = e.GetErrorMessage(); }

const QString& CVelStrFormat::FormatIR(unsigned id, int32_t hr) {
  // The span only points at the argument, so it needs a named object that outlives the call. It is
  // the sole argument: a second "%s" in the loaded text would show "(null)".
  const CFmtArg arg(DescribeHResult(hr));
  return m_text = FormatArgs(LoadStr(id), std::span<const CFmtArg>(&arg, 1));
}

const QString& CVelStrFormat::FormatSR(const QString& text, int32_t hr) {
  // The text is joined, not used as a format, so a percent sign in it stays as it is.
  return m_text = text + QLatin1Char('\n') + DescribeHResult(hr);
}

const QString& CVelStrFormat::FormatIA(unsigned id, std::span<const CFmtArg> args) {
  return m_text = FormatArgs(LoadStr(id), args);
}

const QString& CVelStrFormat::FormatSA(const QString& format, std::span<const CFmtArg> args) {
  return m_text = FormatArgs(format, args);
}
