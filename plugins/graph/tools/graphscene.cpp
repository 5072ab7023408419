// Test helper: draws a scene description with the graph plug-in and writes the
// surface as a binary PPM, so that the pixels can be looked at.
//
//   graphscene <scene.txt> <out.ppm>
//
// One command a line; '#' starts a comment; colours are ARGB in hexadecimal.
//   surface rgb565|argb <width> <height>     (first; the surface starts black)
//   clear <colour>
//   origin <x> <y>
//   clip <l> <t> <r> <b> | clip none
//   fill|frame|fillellipse|frameellipse <colour> <l> <t> <r> <b>
//   fillround|frameround <colour> <l> <t> <r> <b> <radius>
//   line <colour> <x1> <y1> <x2> <y2>
//   invert|focus <l> <t> <r> <b>
//   bitmap <colour> <x> <y> <w> <h> <hex bytes>
//   font <charset> <height> <sbc width> <sbc file> [<mbc width> <mbc file>]
//                                            (files relative to the scene)
//   spacing <line> <char>
//   text <colour> <x> <y> "<text>"
//   drawtext <colour> <alignment> <wrap 0|1> <l> <t> <r> <b> "<text>"
// Texts are UTF-8 with \n and \r escapes.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <vector>

#include "modelcore/text/charset.h"
#include "modelcore/interfaces/font.h"
#include "modelcore/interfaces/graph.h"
#include "platform/numparse.h"

namespace {

// Owns the bytes of one glyph file. GetData hands out pointers into m_b, so they last only as long
// as this object does.
class CBytes : public CObjBaseImpl<IProjFontData> {
 public:
  explicit CBytes(QByteArray b) : m_b(std::move(b)) {}
  UINT GetSize() override { return static_cast<UINT>(m_b.size()); }
  const BYTE* GetData(UINT offset, UINT size) override {
    // Adds in 64 bits, so that a large offset cannot wrap past the check: 0xFFFFFFF0 + 0x20 gives
    // 0x100000010 and not 0x10. A range that ends exactly at the last byte is accepted; one that
    // passes it gets null.
    if (static_cast<uint64_t>(offset) + size > static_cast<uint64_t>(m_b.size())) return nullptr;
    return reinterpret_cast<const BYTE*>(m_b.constData()) + offset;
  }

 private:
  QByteArray m_b;
};

// A font of whole glyph files read into memory.
class CSceneFont : public CObjBaseImpl<IProjFont> {
 public:
  int charset = 0;
  int height = 0;
  int sbcWidth = 0;
  int mbcWidth = 0;
  CVelObjPtr<IProjFontData> sbc;
  CVelObjPtr<IProjFontData> mbc;

  int GetId() override { return 0; }
  QString GetName() override { return "scene"; }
  int GetCharset() override { return charset; }
  QString GetCharsetName() override { return {}; }
  // Looks the page up through a charset object made anew on each call; 0 when no such object can
  // be made.
  int GetCodePage() override {
    CVelObjPtr<IProjCharset> c;
    return SUCCEEDED(CreateCharsetObject(charset, &c)) ? static_cast<int>(c->GetCodePage()) : 0;
  }
  int GetHeight() override { return height; }
  BOOL HasSbc() override { return sbc ? TRUE : FALSE; }
  int GetSbcWidth() override { return sbcWidth; }
  // Each glyph row is padded to whole bytes: 12 dots wide and 16 high takes 16 * ((12 + 7) / 8) =
  // 32 bytes.
  int GetSbcGlyphSize() override { return height * ((sbcWidth + 7) / 8); }
  int GetSbcGlyphCount() override { return 0; }
  QString GetSbcFile() override { return {}; }
  HRESULT GetSbcFilePath(QString& path) override { return path.clear(), S_OK; }
  HRESULT GetSbcData(IProjFontData** out) override { return Hand(sbc, out); }
  BOOL HasMbc() override { return mbc ? TRUE : FALSE; }
  int GetMbcWidth() override { return mbcWidth; }
  int GetMbcGlyphSize() override { return height * ((mbcWidth + 7) / 8); }
  int GetMbcGlyphCount() override { return 0; }
  QString GetMbcFile() override { return {}; }
  HRESULT GetMbcFilePath(QString& path) override { return path.clear(), S_OK; }
  HRESULT GetMbcData(IProjFontData** out) override { return Hand(mbc, out); }
  HRESULT GetLib(IProjFontLib**) override { return E_FAIL; }
  HRESULT EditProperties(QWidget*, IProjReporter*) override { return E_NOTIMPL; }
  HRESULT LoadData() override { return S_OK; }
  HRESULT UnloadData() override { return S_OK; }

 private:
  // Gives the caller a reference of its own. A missing glyph set sets *out to null and returns
  // S_FALSE, which SUCCEEDED accepts, so a caller has to look at the pointer as well as the
  // result.
  static HRESULT Hand(const CVelObjPtr<IProjFontData>& d, IProjFontData** out) {
    *out = d.get();
    if (!d) return S_FALSE;
    d->AddRef();
    return S_OK;
  }
};

// What the commands change as the scene is read. Members are destroyed in reverse order, so g is
// released before the bits it was attached to.
struct Scene {
  int format = 0;
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<BYTE> bits;
  CVelObjPtr<IProjGraphLib> lib;
  CVelObjPtr<IProjGraph> g;
  CVelObjPtr<CSceneFont> font;
  QDir folder;
};

bool Fail(int line, const char* what) {
  std::fprintf(stderr, "line %d: %s\n", line, what);
  return false;
}

// Splits a line into words; a double-quoted word keeps its blanks and escapes.
QStringList Words(const QString& line) {
  QStringList words;
  for (qsizetype i = 0; i < line.size();) {
    if (line[i].isSpace()) {
      ++i;
      continue;
    }
    QString w;
    if (line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          const QChar e = line[++i];
          w += e == 'n' ? QChar('\n') : e == 'r' ? QChar('\r') : e;
        } else {
          w += line[i];
        }
      }
      // Steps over the closing quote. Without one the word runs to the end of the line and i lands
      // one past the size, which still ends the outer loop.
      ++i;
    } else {
      while (i < line.size() && !line[i].isSpace()) w += line[i++];
    }
    // An empty pair of quotes still adds a word, so the word counts tested in Run hold for an
    // empty text.
    words << w;
  }
  return words;
}

// Reads `count` integers starting at word `from`. The size is tested first because w[from + i]
// must exist. On failure `out` may be partly filled, so callers use it only after a true result.
bool Ints(const QStringList& w, int from, int count, std::vector<int>& out) {
  out.assign(static_cast<size_t>(count), 0);
  if (w.size() < from + count) return false;
  for (int i = 0; i < count; ++i)
    if (!NumParse::ParseInt32(w[from + i], out[static_cast<size_t>(i)])) return false;
  return true;
}

bool Colour(const QString& s, DWORD& c) {
  uint32_t v = 0;
  if (!NumParse::ParseUInt32(s, v, 16)) return false;
  c = v;
  return true;
}

// Null when the file cannot be opened; an empty file still gives an object, of size 0.
CVelObjPtr<IProjFontData> ReadGlyphs(const QDir& folder, const QString& name) {
  QFile f(folder.filePath(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return CVelObjPtr<IProjFontData>::Adopt(new CBytes(f.readAll()));
}

// Carries out one command. `w` needs at least one word, which main ensures by skipping blank
// lines. Each branch checks the word count and parses its numbers before it touches the graph or
// the font, so a malformed line has no partial effect.
bool Run(Scene& s, const QStringList& w, int n) {
  const QString& cmd = w[0];
  std::vector<int> v;
  DWORD c = 0;
  if (cmd == "surface") {
    // With both sides limited to 16384, the largest argb surface takes 65536 * 16384 bytes, or 1
    // GiB, and the stride fits an int with room to spare.
    if (w.size() != 4 || (w[1] != "rgb565" && w[1] != "argb") || !Ints(w, 2, 2, v) || v[0] <= 0 || v[1] <= 0 ||
        v[0] > 16384 || v[1] > 16384)
      return Fail(n, "surface rgb565|argb <width> <height>");
    s.format = w[1] == "argb" ? PixelFormat32bppARGB : PixelFormat16bppRGB565;
    s.width = v[0];
    s.height = v[1];
    // Rows follow each other without padding: 10 pixels take 40 bytes as argb and 20 as rgb565.
    s.stride = s.width * (s.format == PixelFormat32bppARGB ? 4 : 2);
    s.bits.assign(static_cast<size_t>(s.stride) * s.height, 0);
    // Attach gets the address of the pixels, so the vector must not be resized behind the graph's
    // back; only 'surface' resizes it, and it attaches again.
    return SUCCEEDED(s.g->Attach(s.format, s.width, s.height, s.stride, s.bits.data())) || Fail(n, "attach");
  }
  if (s.bits.empty()) return Fail(n, "the scene starts with 'surface'");
  if (cmd == "clear") {
    if (w.size() != 2 || !Colour(w[1], c)) return Fail(n, "clear <colour>");
    s.g->Clear(c);
  } else if (cmd == "origin") {
    if (w.size() != 3 || !Ints(w, 1, 2, v)) return Fail(n, "origin <x> <y>");
    s.g->SetOrigin(v[0], v[1]);
  } else if (cmd == "clip") {
    if (w.size() == 2 && w[1] == "none") {
      s.g->SetClipRect(nullptr);
    } else {
      if (w.size() != 5 || !Ints(w, 1, 4, v)) return Fail(n, "clip <l> <t> <r> <b> | clip none");
      const RECT r{v[0], v[1], v[2], v[3]};
      s.g->SetClipRect(&r);
    }
  } else if (cmd == "fill" || cmd == "frame" || cmd == "fillellipse" || cmd == "frameellipse") {
    if (w.size() != 6 || !Colour(w[1], c) || !Ints(w, 2, 4, v)) return Fail(n, "<shape> <colour> <l> <t> <r> <b>");
    const RECT r{v[0], v[1], v[2], v[3]};
    if (cmd == "fill") s.g->FillRect(c, &r);
    if (cmd == "frame") s.g->FrameRect(c, &r);
    if (cmd == "fillellipse") s.g->FillEllipse(c, &r);
    if (cmd == "frameellipse") s.g->FrameEllipse(c, &r);
  } else if (cmd == "fillround" || cmd == "frameround") {
    if (w.size() != 7 || !Colour(w[1], c) || !Ints(w, 2, 5, v))
      return Fail(n, "<shape> <colour> <l> <t> <r> <b> <radius>");
    const RECT r{v[0], v[1], v[2], v[3]};
    if (cmd == "fillround") s.g->FillRoundRect(c, &r, v[4]);
    if (cmd == "frameround") s.g->FrameRoundRect(c, &r, v[4]);
  } else if (cmd == "line") {
    if (w.size() != 6 || !Colour(w[1], c) || !Ints(w, 2, 4, v)) return Fail(n, "line <colour> <x1> <y1> <x2> <y2>");
    s.g->DrawLine(c, v[0], v[1], v[2], v[3]);
  } else if (cmd == "invert" || cmd == "focus") {
    if (w.size() != 5 || !Ints(w, 1, 4, v)) return Fail(n, "invert|focus <l> <t> <r> <b>");
    const RECT r{v[0], v[1], v[2], v[3]};
    if (cmd == "invert") s.g->InvertRect(&r);
    if (cmd == "focus") s.g->DrawFocusRect(v[0], v[1], v[2], v[3]);
  } else if (cmd == "bitmap") {
    if (w.size() != 7 || !Colour(w[1], c) || !Ints(w, 2, 4, v) || v[2] < 0 || v[3] < 0)
      return Fail(n, "bitmap <colour> <x> <y> <w> <h> <hex bytes>");
    const QByteArray bytes = QByteArray::fromHex(w[6].toLatin1());
    // Each bitmap row fills whole bytes: 12 by 3 needs 2 * 3 = 6. Extra bytes are accepted; too
    // few are refused here, since DrawMonoBitmap is given no length to check against.
    if (bytes.size() < static_cast<qsizetype>((v[2] + 7) / 8) * v[3]) return Fail(n, "too few bitmap bytes");
    s.g->DrawMonoBitmap(c, v[0], v[1], v[2], v[3], reinterpret_cast<const BYTE*>(bytes.constData()));
  } else if (cmd == "font") {
    if ((w.size() != 5 && w.size() != 7) || !Ints(w, 1, 3, v)) return Fail(n, "font <charset> <height> <w> <file>...");
    auto f = CVelObjPtr<CSceneFont>::Adopt(new CSceneFont);
    f->charset = v[0];
    f->height = v[1];
    f->sbcWidth = v[2];
    f->sbc = ReadGlyphs(s.folder, w[4]);
    if (w.size() == 7) {
      if (!NumParse::ParseInt32(w[5], f->mbcWidth)) return Fail(n, "font: double-byte width");
      f->mbc = ReadGlyphs(s.folder, w[6]);
    }
    // A font with one of its two files missing is kept; HasSbc and HasMbc then tell which half is
    // there.
    if (!f->sbc && !f->mbc) return Fail(n, "font: no glyph file could be read");
    s.font = f;
  } else if (cmd == "spacing") {
    if (w.size() != 3 || !Ints(w, 1, 2, v)) return Fail(n, "spacing <line> <char>");
    s.g->SetLineSpacing(v[0]);
    s.g->SetCharSpacing(v[1]);
  } else if (cmd == "text") {
    if (w.size() != 5 || !Colour(w[1], c) || !Ints(w, 2, 2, v)) return Fail(n, "text <colour> <x> <y> \"text\"");
    // Before the first 'font' command this passes a null font.
    s.g->TextOutW(s.font.get(), c, v[0], v[1], w[4], -1);
  } else if (cmd == "drawtext") {
    if (w.size() != 9 || !Colour(w[1], c) || !Ints(w, 2, 6, v))
      return Fail(n, "drawtext <colour> <alignment> <wrap> <l> <t> <r> <b> \"text\"");
    const RECT r{v[2], v[3], v[4], v[5]};
    s.g->DrawTextW(s.font.get(), static_cast<UINT>(v[0]), c, &r, w[8], -1, v[1] != 0);
  } else {
    return Fail(n, "unknown command");
  }
  return true;
}

bool WritePpm(const Scene& s, const QString& path) {
  QByteArray out = QStringLiteral("P6\n%1 %2\n255\n").arg(s.width).arg(s.height).toLatin1();
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const BYTE* p = s.bits.data() + static_cast<size_t>(y) * s.stride;
      if (s.format == PixelFormat32bppARGB) {
        const BYTE* q = p + x * 4;  // little-endian B, G, R, A
        out += static_cast<char>(q[2]);
        out += static_cast<char>(q[1]);
        out += static_cast<char>(q[0]);
      } else {
        // The low byte comes first in memory; red takes bits 15 to 11, green 10 to 5 and blue 4 to
        // 0.
        const unsigned v = p[x * 2] | (p[x * 2 + 1] << 8);
        const unsigned r = v >> 11, g = (v >> 5) & 0x3F, b = v & 0x1F;
        // Repeats the top bits in the gap, so that full intensity reaches 255 and not 248: red 31
        // gives 248 | 7 = 255, red 16 gives 128 | 4 = 132. Green has 6 bits, so 32 gives 128 | 2 =
        // 130.
        out += static_cast<char>((r << 3) | (r >> 2));
        out += static_cast<char>((g << 2) | (g >> 4));
        out += static_cast<char>((b << 3) | (b >> 2));
      }
    }
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

}  // namespace

// Returns 2 for wrong arguments, 1 for a failure and 0 once the picture is written. Commands run
// as they are read and the first that fails ends the program, so a broken scene writes no PPM.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: graphscene <scene.txt> <out.ppm>\n");
    return 2;
  }
  QFile in(args[1]);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
    return 1;
  }
  Scene s;
  s.folder = QFileInfo(args[1]).absoluteDir();
  if (FAILED(CreateGraphLibObject(&s.lib)) || FAILED(s.lib->CreateGraph(&s.g))) return 1;
  int n = 0;
  while (!in.atEnd()) {
    // Counts blank and comment lines too, so that the number in a message is the line of the file.
    ++n;
    const QString line = QString::fromUtf8(in.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    if (!Run(s, Words(line), n)) return 1;
  }
  // Reached without a surface only when the scene holds no commands at all. The comma operator
  // drops Fail's false and returns 1.
  if (s.bits.empty()) return Fail(n, "no surface"), 1;
  if (!WritePpm(s, args[2])) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
    return 1;
  }
  return 0;
}
