// Generates the install data that project creation copies into a new project:
// the bitmap fonts ("fonts/fonts.xml" and the glyph files) and the on-screen
// keyboard templates ("keyboards/keyboard_WxH", "keyboards_pinyin/keyboard_WxH":
// "keyboard.vrkkbd" and the pictures its keys show).
//
//   mkinstdata <install_data folder>
//
// Glyphs and key pictures are drawn with the fonts of this machine (DejaVu Sans
// Mono, WenQuanYi Micro Hei). Exit status: 0 written, 1 usage, 2 a file not written.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/codepage.h"
#include "platform/velxml.h"

namespace {

// Starts true and is only ever cleared, by Fail, so one failed write does not stop the rest: the
// run carries on, reports each failure on stderr, and main turns the flag into exit status 2.
bool g_ok = true;

void Fail(const QString& what) {
  std::fprintf(stderr, "mkinstdata: cannot write %s\n", qPrintable(what));
  g_ok = false;
}

// An existing file is replaced as a whole, and a short write counts as a failure just like a
// failed open. MakeFonts can ignore the result because Fail has already recorded it.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    Fail(path);
    return false;
  }
  return true;
}

// ---- Fonts ------------------------------------------------------------------

QFont PixelFont(const QString& family, int pixels) {
  QFont font(family);
  // Sized in pixels, not points, so the glyphs come out the same whatever resolution the platform
  // reports.
  font.setPixelSize(pixels);
  // Glyph keeps one bit per pixel, so grey edges would be cut at its threshold and leave ragged
  // strokes.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// One glyph in the module's layout: rows of ceil(width / 8) bytes, MSB leftmost.
QByteArray Glyph(const QString& text, const QFont& font, int width, int height) {
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(Qt::white);
  // Empty text leaves the cell white and still yields a full-size blank glyph. Both part builders
  // rely on this, since a glyph is found by its position alone.
  if (!text.isEmpty()) {
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter, text);
  }
  // A 12-pixel row takes (12 + 7) / 8 = 2 bytes, so a 12x24 glyph is 48 bytes; the low four bits
  // of each second byte stay 0.
  const int stride = (width + 7) / 8;
  QByteArray out(stride * height, '\0');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Dark pixels become 1 bits. For x = 10 the byte is 10 / 8 = 1 and the mask 0x80 >> 2 =
      // 0x20.
      if (qGray(img.pixel(x, y)) < 128) out[y * stride + x / 8] = char(out[y * stride + x / 8] | (0x80 >> (x % 8)));
    }
  }
  return out;
}

// 256 glyphs, one per byte value of code page 1252; control codes stay blank.
QByteArray SingleBytePart(int width, int height) {
  // The font is an eighth smaller than the cell, 14 pixels for a height of 16 and 21 for 24.
  const QFont font = PixelFont(QStringLiteral("DejaVu Sans Mono"), height - height / 8);
  QByteArray out;
  for (int b = 0; b < 256; ++b) {
    QString ch;
    // The space (0x20) and 0x7F are skipped too, but their blank glyphs are still appended, so
    // byte b stays at b * glyph size: in the 8x16 file 'A' (65) starts at 65 * 16 = 1040.
    if (b >= 0x21 && b != 0x7F) CodePage::ToUnicode(1252, QByteArray(1, char(b)), ch);
    out += Glyph(ch, font, width, height);
  }
  return out;
}

// GB2312 rows 0xA1..0xF7, 94 characters each, at (lead - 0xA1) * 94 + (trail - 0xA1).
QByteArray GB2312Part(int size) {
  const QFont font = PixelFont(QStringLiteral("WenQuanYi Micro Hei"), size);
  QByteArray out;
  for (int lead = 0xA1; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      QString ch;
      const char bytes[] = {char(lead), char(trail)};
      // A pair without a character must still fill its slot, or every later glyph would shift. At
      // size 16 a glyph is 32 bytes, so the pair B0 A1 is glyph 15 * 94 = 1410 at offset 45120,
      // and the 87 rows make 261696 bytes.
      if (!CodePage::ToUnicode(CodePage::kGB2312, QByteArray(bytes, 2), ch)) ch.clear();
      out += Glyph(ch, font, size, size);
    }
  }
  return out;
}

// Describes one "Font" element of fonts.xml. A null mbcFile marks a font with single-byte glyphs
// only, and MakeFonts then leaves out both MBC fields.
struct FontRow {
  int id;
  const char* type;
  int height;
  const char* name;
  int mbcWidth;
  const char* mbcFile;
  int sbcWidth;
  const char* sbcFile;
};

// The id of a row must equal its index, because AddTextBox uses a font id directly as the
// subscript. The file names and sizes must also agree with the glyph files MakeFonts writes, which
// are listed there separately.
constexpr FontRow kFonts[] = {
    {0, "ascii(1252)", 16, "ASCII 8x16", 0, nullptr, 8, "ascii_8x16.bin"},
    {1, "gb2312", 16, "GB2312 16x16", 16, "gb2312_16x16.bin", 8, "ascii_8x16.bin"},
    {2, "ascii(1252)", 24, "ASCII 12x24", 0, nullptr, 12, "ascii_12x24.bin"},
};

void MakeFonts(const QDir& root) {
  const QDir dir(root.filePath(QStringLiteral("fonts")));
  // Opening a file for writing does not create its folder, so the folder has to exist before the
  // first WriteFile.
  QDir().mkpath(dir.path());
  WriteFile(dir.filePath(QStringLiteral("ascii_8x16.bin")), SingleBytePart(8, 16));
  WriteFile(dir.filePath(QStringLiteral("ascii_12x24.bin")), SingleBytePart(12, 24));
  WriteFile(dir.filePath(QStringLiteral("gb2312_16x16.bin")), GB2312Part(16));

  CVelXmlDoc doc;
  CVelXmlNode fonts = CVelXmlNode::NewElement(QStringLiteral("Fonts"));
  doc.SetRoot(fonts);
  for (const FontRow& f : kFonts) {
    CVelXmlNode font = fonts.AppendElement(QStringLiteral("Font"));
    font.WriteBool(QStringLiteral("Checked"), TRUE);
    font.WriteInt(QStringLiteral("ID"), f.id);
    font.WriteStr(QStringLiteral("Type"), QString::fromLatin1(f.type));
    font.WriteInt(QStringLiteral("Height"), f.height);
    font.WriteStr(QStringLiteral("Name"), QString::fromLatin1(f.name));
    if (f.mbcFile) {
      font.WriteInt(QStringLiteral("MBCWidth"), f.mbcWidth);
      font.WriteStr(QStringLiteral("MBCFile"), QString::fromLatin1(f.mbcFile));
    }
    font.WriteInt(QStringLiteral("SBCWidth"), f.sbcWidth);
    font.WriteStr(QStringLiteral("SBCFile"), QString::fromLatin1(f.sbcFile));
  }
  if (FAILED(doc.Save(dir.filePath(QStringLiteral("fonts.xml"))))) Fail(dir.filePath(QStringLiteral("fonts.xml")));
}

// ---- Keyboards --------------------------------------------------------------

constexpr int kKeyBackspace = 8;
constexpr int kKeyClear = 12;
constexpr int kKeyEnter = 13;
constexpr int kKeyCaps = 20;
constexpr int kKeyEscape = 27;
// Outside the one-byte range of the other codes, so it cannot collide with a character key.
constexpr int kKeyPinyin = 0xFFFF;

struct Key {
  QString label;
  int code;
  int units;  // width in grid columns
};
using KeyRow = std::vector<Key>;

// The units of each row should add up to `columns`. Arrange does not check this: a shorter row
// leaves space at the right, a longer one runs past the grid.
struct KeyboardSpec {
  int id;
  QString name;
  QString picture;  // file-name stem of the two pictures, upper case
  int columns;
  std::vector<KeyRow> rows;
  int font;  // font id of the input and limits boxes
};

// A character key shows the very character it sends and takes one column.
Key Char(char c) { return {QString(QChar(c)), c, 1}; }

KeyRow Chars(const char* s) {
  KeyRow row;
  for (; *s; ++s) row.push_back(Char(*s));
  return row;
}

KeyboardSpec NumericKeyboard() {
  return {4096,
          QStringLiteral("数字键盘"),
          QStringLiteral("NUMPAD"),
          4,
          {{Char('7'), Char('8'), Char('9'), {QStringLiteral("←"), kKeyBackspace, 1}},
           {Char('4'), Char('5'), Char('6'), {QStringLiteral("C"), kKeyClear, 1}},
           {Char('1'), Char('2'), Char('3'), {QStringLiteral("Esc"), kKeyEscape, 1}},
           {Char('0'), Char('.'), Char('-'), {QStringLiteral("OK"), kKeyEnter, 1}}},
          0};
}

// Each of the five rows fills 11 columns, for example 9 letters plus a double-width OK, or 2 + 8 +
// 1 in the Caps row. Both variants share one id, which works because a template holds only one of
// them.
KeyboardSpec LetterKeyboard(bool pinyin) {
  KeyRow digits = Chars("1234567890");
  digits.push_back({QStringLiteral("←"), kKeyBackspace, 1});
  KeyRow top = Chars("qwertyuiop");
  top.push_back(Char('-'));
  KeyRow home = Chars("asdfghjkl");
  home.push_back({QStringLiteral("OK"), kKeyEnter, 2});
  KeyRow bottom{{QStringLiteral("Caps"), kKeyCaps, 2}};
  for (const Key& k : Chars("zxcvbnm.")) bottom.push_back(k);
  bottom.push_back(Char('@'));
  KeyRow last{{QStringLiteral("Esc"), kKeyEscape, 2}};
  if (pinyin) last.push_back({QStringLiteral("中/英"), kKeyPinyin, 2});
  // Space gives up the two columns of the language key: 2 + 2 + 5 + 2 and 2 + 7 + 2 are both 11.
  last.push_back({QStringLiteral("Space"), ' ', pinyin ? 5 : 7});
  last.push_back({QStringLiteral("C"), kKeyClear, 2});
  // The pinyin variant takes font 1, the one in kFonts that has GB2312 glyphs, so its boxes can
  // show Chinese text.
  return {4097,
          pinyin ? QStringLiteral("拼音键盘") : QStringLiteral("全键盘"),
          pinyin ? QStringLiteral("PINYIN") : QStringLiteral("QWERTY"),
          11,
          {digits, top, home, bottom, last},
          pinyin ? 1 : 0};
}

struct PlacedKey {
  Key key;
  QRect rect;
};

// The boxes take the top fifth of the screen, the keys share the rest.
struct Layout {
  QRect limits, input;
  std::vector<PlacedKey> keys;
};

// Turns grid columns into screen pixels. The numeric keyboard on 320x480 gets boxes 48 high, top =
// 100, cells of 316 / 4 = 79 by 380 / 4 = 95 and left = 2, so the first key is at (6, 100) and
// measures 75x91. The spec needs at least one row and one column, as both are divisors.
Layout Arrange(const KeyboardSpec& spec, QSize screen) {
  Layout l;
  const int box = screen.height() / 10;
  l.limits = QRect(0, 0, screen.width(), box);
  l.input = QRect(0, box, screen.width(), box);
  const int gap = 4;
  const int top = 2 * box + gap;
  const int rows = static_cast<int>(spec.rows.size());
  const int cellW = (screen.width() - gap) / spec.columns;
  const int cellH = (screen.height() - top) / rows;
  // Whole-pixel cells leave a remainder, which is split between the sides: 11 columns of 28 on a
  // 320 screen use 308, so left is 6.
  const int left = (screen.width() - cellW * spec.columns) / 2;
  for (int r = 0; r < rows; ++r) {
    int col = 0;
    for (const Key& k : spec.rows[r]) {
      // The gap is taken off once per key, not per column, so a double key also covers the gap
      // between its two columns: with 28-pixel cells, 52 wide against 24.
      l.keys.push_back({k, QRect(left + col * cellW + gap, top + r * cellH, k.units * cellW - gap, cellH - gap)});
      col += k.units;
    }
  }
  return l;
}

// Draws the whole screen with all keys in the same state. The pressed version is never shown
// whole; each key crops its own rectangle out of it.
QImage Picture(const Layout& l, QSize screen, bool pressed) {
  QImage img(screen, QImage::Format_RGB32);
  img.fill(QColor(0x30, 0x34, 0x3C));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  // Two fifths of the key height, at least 12: a key 91 high gets 36-pixel labels. The first key
  // stands for all, as they share one height, so the layout must not be empty.
  font.setPixelSize(std::max(12, l.keys.front().rect.height() * 2 / 5));
  p.setFont(font);
  for (const PlacedKey& k : l.keys) {
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? QColor(0x2F, 0x6F, 0xC0) : QColor(0xE8, 0xEA, 0xEE));
    p.drawRoundedRect(k.rect, 6, 6);
    // Text is drawn with the pen, which was switched off above to keep the key shapes free of an
    // outline.
    p.setPen(pressed ? Qt::white : QColor(0x20, 0x20, 0x20));
    p.drawText(k.rect, Qt::AlignCenter, k.key.label);
  }
  return img;
}

// `shown` gives the size in every case, but its origin is written only with `crop`, as the place
// of the cut within the larger picture.
void WriteImageRecord(CVelXmlNode& record, int id, const QString& src, QRect shown, bool crop) {
  record.WriteInt(QStringLiteral("ID"), id);
  record.WriteBool(QStringLiteral("Checked"), TRUE);
  record.WriteStr(QStringLiteral("Src"), src);
  record.WriteInt(QStringLiteral("Width"), shown.width());
  record.WriteInt(QStringLiteral("Height"), shown.height());
  if (crop) {
    CVelXmlNode c = record.AppendElement(QStringLiteral("Crop"));
    c.WriteInt(QStringLiteral("X"), shown.x());
    c.WriteInt(QStringLiteral("Y"), shown.y());
  }
}

// Writes the fields common to every widget and uses up one id; the caller adds the fields of its
// type to the returned element.
CVelXmlNode AddItem(CVelXmlNode& items, const QString& type, int& nextId, QRect r) {
  CVelXmlNode item = items.AppendElement(QStringLiteral("Item"));
  item.SetAttribute(QStringLiteral("Type"), type);
  item.WriteBool(QStringLiteral("Locked"), FALSE);
  item.WriteStr(QStringLiteral("Name"), QString());
  item.WriteInt(QStringLiteral("ID"), nextId++);
  item.WriteInt(QStringLiteral("X"), r.x());
  item.WriteInt(QStringLiteral("Y"), r.y());
  item.WriteInt(QStringLiteral("Width"), r.width());
  item.WriteInt(QStringLiteral("Height"), r.height());
  return item;
}

void AddTextBox(CVelXmlNode& items, const QString& type, int& nextId, QRect r, int font) {
  CVelXmlNode item = AddItem(items, type, nextId, r);
  item.WriteInt(QStringLiteral("Font"), font);
  // The module aligns text only along the top row: a vertical margin centres
  // the one line in the box.
  const int fontHeight = kFonts[font].height;
  item.WriteInt(QStringLiteral("MarginH"), 4);
  // A 48-pixel box with the 16-pixel font gets (48 - 16) / 2 = 16; the floor of 2 covers boxes
  // barely taller than the font.
  item.WriteInt(QStringLiteral("MarginV"), std::max(2, (r.height() - fontHeight) / 2));
  item.WriteInt(QStringLiteral("LineGap"), 0);
  item.WriteInt(QStringLiteral("CharGap"), 0);
  item.WriteStr(QStringLiteral("Align"), QStringLiteral("TopLeft"));
  item.WriteStr(QStringLiteral("BkMode"), QStringLiteral("Color"));
  item.WriteUIntH(QStringLiteral("Color"), 0xFF000000u);
  item.WriteUIntH(QStringLiteral("BkColor"), 0xFFFFFFFFu);
  item.WriteStr(QStringLiteral("Text"), QString());
}

// One "Keyboard" element; its pictures go into `dir`. Image ids continue from
// `nextImage`, widget ids from `nextId`.
void AddKeyboard(CVelXmlNode& group, const KeyboardSpec& spec, QSize screen, const QDir& dir, int& nextImage,
                 int& nextId) {
  // The same layout feeds both pictures and the widget rectangles, so every crop and key area
  // matches what is drawn.
  const Layout l = Arrange(spec, screen);
  const QString normal = spec.picture + QStringLiteral(".PNG");
  const QString down = spec.picture + QStringLiteral("_DOWN.PNG");
  // The image format follows from the .PNG suffix. A failed save is recorded and the keyboard's
  // XML is still written.
  if (!Picture(l, screen, false).save(dir.filePath(normal))) Fail(dir.filePath(normal));
  if (!Picture(l, screen, true).save(dir.filePath(down))) Fail(dir.filePath(down));

  CVelXmlNode kb = group.AppendElement(QStringLiteral("Keyboard"));
  CVelXmlNode prop = kb.AppendElement(QStringLiteral("Prop"));
  prop.WriteInt(QStringLiteral("ID"), spec.id);
  prop.WriteInt(QStringLiteral("DefaultItem"), -1);
  prop.WriteStr(QStringLiteral("Name"), spec.name);
  prop.WriteUIntH(QStringLiteral("LCID"), 0x804);
  CVelXmlNode bk = prop.AppendElement(QStringLiteral("Bk"));
  CVelXmlNode bkImage = bk.AppendElement(QStringLiteral("Image"));
  // The picture of the released keys is the background, so a key needs an image of its own only
  // for its pressed state.
  WriteImageRecord(bkImage, nextImage++, normal, QRect(QPoint(0, 0), screen), false);

  CVelXmlNode items = kb.AppendElement(QStringLiteral("Items"));
  AddTextBox(items, QStringLiteral("KbLimits"), nextId, l.limits, spec.font);
  AddTextBox(items, QStringLiteral("KbInput"), nextId, l.input, spec.font);
  for (const PlacedKey& k : l.keys) {
    CVelXmlNode item = AddItem(items, QStringLiteral("KeyBtn"), nextId, k.rect);
    item.WriteIntH(QStringLiteral("Code"), k.key.code);
    CVelXmlNode look = item.AppendElement(QStringLiteral("LookAndFeel"));
    CVelXmlNode pressed = look.AppendElement(QStringLiteral("Pressed"));
    CVelXmlNode image = pressed.AppendElement(QStringLiteral("Image"));
    // All keys name the same file, but each gets a record and id of its own because the crop
    // differs. The numeric keyboard thus uses 8192 for its background and 8193 to 8208 for its 16
    // keys.
    WriteImageRecord(image, nextImage++, down, k.rect, true);
  }
}

void MakeTemplate(const QDir& root, const QString& kind, QSize screen, bool pinyin) {
  const QDir dir(root.filePath(QStringLiteral("%1/keyboard_%2x%3").arg(kind).arg(screen.width()).arg(screen.height())));
  QDir().mkpath(dir.path());
  CVelXmlDoc doc;
  CVelXmlNode group = CVelXmlNode::NewElement(QStringLiteral("Keyboards"));
  doc.SetRoot(group);
  // Both counters run on through the two keyboards, which keeps ids unique within one file, and
  // start afresh for the next template. After two boxes and 16 keys the letter keyboard begins at
  // widget id 19.
  int nextImage = 8192;
  int nextId = 1;
  AddKeyboard(group, NumericKeyboard(), screen, dir, nextImage, nextId);
  AddKeyboard(group, LetterKeyboard(pinyin), screen, dir, nextImage, nextId);
  const QString file = dir.filePath(QStringLiteral("keyboard.vrkkbd"));
  if (FAILED(doc.Save(file))) Fail(file);
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the application object is constructed, which picks the platform then; this
  // lets the tool run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Checked after the application is made because Qt removes the options it recognises from argc
  // and argv, leaving only the tool's own argument to count.
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkinstdata <install_data folder>\n");
    return 1;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  MakeFonts(root);
  // The shipped screens; the wide ones also get the pinyin keyboard.
  const QSize screens[] = {{320, 480}, {800, 480}, {1024, 600}};
  for (const QSize& s : screens) {
    MakeTemplate(root, QStringLiteral("keyboards"), s, false);
    if (s.width() >= 800) MakeTemplate(root, QStringLiteral("keyboards_pinyin"), s, true);
  }
  return g_ok ? 0 : 2;
}
