// A project's fonts folder: "fonts.xml" and two glyph files. The library reads
// the index, every font's glyph data is loaded and its glyphs read, and the index
// is saved and must read back to the same fonts.
//
// Input: fonts.xml, the bytes of "a.bin", the bytes of "b.bin", each part ended by
// the separator line of fuzzsupport.h.
#include "fuzzsupport.h"
#include "modelcore/interfaces/fontlib.h"

namespace {

PFN_CreateFontLibObject g_create;
PFN_CreateFontDataObjectFromMemory g_fromMemory;

void ReadGlyphs(IProjFontData* data, int glyphSize) {
  if (!data) return;
  const UINT size = data->GetSize();
  const UINT step = glyphSize > 0 ? static_cast<UINT>(glyphSize) : 1;
  // The first, a middle and the last glyph, and one read past the end.
  for (UINT at : {0u, size / 2, size >= step ? size - step : 0u, size}) data->GetData(at, step);
}

void WalkFonts(IProjFontLib* lib) {
  int first = 0;
  int last = -1;
  lib->GetIdRange(&first, &last);
  for (int id = first; id <= last; ++id) {
    CVelObjPtr<IProjFont> font;
    if (FAILED(lib->GetFont(id, &font, FALSE))) continue;
    font->GetCharsetName();
    font->GetCodePage();
    if (FAILED(font->LoadData())) continue;
    CVelObjPtr<IProjFontData> sbc;
    if (font->HasSbc() && SUCCEEDED(font->GetSbcData(&sbc))) ReadGlyphs(sbc.get(), font->GetSbcGlyphSize());
    CVelObjPtr<IProjFontData> mbc;
    if (font->HasMbc() && SUCCEEDED(font->GetMbcData(&mbc))) ReadGlyphs(mbc.get(), font->GetMbcGlyphSize());
    font->UnloadData();
  }
}

QByteArray Describe(IProjFontLib* lib) {
  CVelXmlDoc doc;
  CVelXmlNode root = CVelXmlNode::NewElement(QStringLiteral("Project"));
  if (FAILED(doc.SetRoot(root))) return {};
  lib->SaveXml(root, QStringLiteral("Fonts"));
  return doc.SaveToString();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureApp();
  g_create = fuzz::PluginExport<PFN_CreateFontLibObject>("font.so", "CreateFontLibObject");
  g_fromMemory = fuzz::PluginExport<PFN_CreateFontDataObjectFromMemory>("font.so", "CreateFontDataObjectFromMemory");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<QByteArray> parts = fuzz::Parts(data, size, 3);
  fuzz::Scratch().Clear();
  fuzz::Scratch().Write(QStringLiteral("fonts.xml"), parts[0]);
  fuzz::Scratch().Write(QStringLiteral("a.bin"), parts[1]);
  fuzz::Scratch().Write(QStringLiteral("b.bin"), parts[2]);

  CVelObjPtr<IProjFontData> memory;
  if (SUCCEEDED(g_fromMemory(parts[1].constData(), static_cast<UINT>(parts[1].size()), &memory)))
    ReadGlyphs(memory.get(), 16);

  CVelObjPtr<IProjFontLib> lib;
  if (FAILED(g_create(fuzz::Scratch().Path(), 0, 31, &lib)) || FAILED(lib->Load())) return 0;
  WalkFonts(lib.get());
  if (FAILED(lib->Save())) return 0;
  // The saved index reads back to the same fonts.
  CVelObjPtr<IProjFontLib> again;
  if (FAILED(g_create(fuzz::Scratch().Path(), 0, 31, &again)) || FAILED(again->Load())) {
    std::fprintf(stderr, "a saved fonts.xml does not load back\n");
    std::abort();
  }
  WalkFonts(again.get());
  const QByteArray before = Describe(lib.get());
  const QByteArray after = Describe(again.get());
  if (before != after) {
    std::fprintf(stderr, "a saved fonts.xml loads differently:\n%s\n----\n%s\n", before.constData(), after.constData());
    std::abort();
  }
  return 0;
}
