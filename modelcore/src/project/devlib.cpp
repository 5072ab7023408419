/*
 * Builds a list of device models from the XML files of one folder, giving out their IDs and series
 * by index and the models themselves by ID. Load sorts the file names and passes each file to
 * LoadFile, which turns Model elements into CProjDev objects and appends them to m_models. A
 * CProjDev fills its fields in its constructor, and IsValid then decides whether it is kept. The
 * vector owns one reference per model, which Clear releases, while FindByID adds another for its
 * caller.
 */
#include "modelcore/project/devlib.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "modelcore/graphics/dib.h"
#include "platform/velenum.h"
#include "platform/velxml.h"

namespace {

constexpr VEL_INT_STR_PAIR kPixelFormats[] = {{kPixelFormat16bppRGB565, u"16bppRGB565"}};
constexpr int kMaxHorzRes = 1024;
constexpr int kMaxVertRes = 854;

// The file names of a model, in this order.
enum ModuleName {
  kEditorLauncher,
  kBuilderLauncher,
  kBuilderExtension,
  kSimulatorLauncher,
  kUploaderLauncher,
  kUploaderExtension,
  kModelExt,
  kRegister,
  kGraphics,
  kColor,
  kFont,
  kImage,
  kTextEffect,
  // Must stay last: it is the number of names above and sizes both kModuleTags and m_modules.
  kModuleNames
};

struct ModuleTag {
  const char16_t* group;
  const char16_t* value;
};
// Indexed by ModuleName, so the rows must keep the order of the enum: kModelExt is 6, and row 6 is
// Commons/ModelExt. A name added to the enum without a row here would leave null pointers in the
// table, which the constructor passes to QString::fromUtf16.
constexpr ModuleTag kModuleTags[kModuleNames] = {
    {u"Editor", u"Launcher"},    {u"Builder", u"Launcher"},   {u"Builder", u"Extension"}, {u"Simulator", u"Launcher"},
    {u"Uploader", u"Launcher"},  {u"Uploader", u"Extension"}, {u"Commons", u"ModelExt"},  {u"Commons", u"Register"},
    {u"Commons", u"Graphics"},   {u"Commons", u"Color"},      {u"Commons", u"Font"},      {u"Commons", u"Image"},
    {u"Commons", u"TextEffect"},
};

class CProjDev final : public CObjBaseImpl<IProjDev> {
 public:
  // Reads one "Model" element.
  explicit CProjDev(const CVelXmlNode& model) {
    m_id = model.Attribute(QStringLiteral("ID"));
    m_series = model.Attribute(QStringLiteral("Series"));
    const CVelXmlNode props = model.FindChild(QStringLiteral("Properties"));
    if (!props.IsNull()) {
      QString format;
      props.ReadStr(QStringLiteral("PixelFormat"), format);
      m_pixelFormat = VelStr2Int(kPixelFormats, format, 0);
      // The depth is derived from the format and not read from the file. An unknown format gives 0
      // for both, which IsValid refuses.
      m_bitsPerPixel = m_pixelFormat == kPixelFormat16bppRGB565 ? 16 : 0;
      props.ReadInt(QStringLiteral("HorzRes"), m_size.cx);
      props.ReadInt(QStringLiteral("VertRes"), m_size.cy);
    }
    const CVelXmlNode modules = model.FindChild(QStringLiteral("Modules"));
    if (!modules.IsNull()) {
      for (int i = 0; i < kModuleNames; ++i) {
        const CVelXmlNode group = modules.FindChild(QString::fromUtf16(kModuleTags[i].group));
        if (!group.IsNull()) group.ReadStr(QString::fromUtf16(kModuleTags[i].value), m_modules[size_t(i)]);
      }
    }
    model.ReadStr(QStringLiteral("Description"), m_description);
  }

  // Needs both names, a known pixel format and a size within the limits: 1024 x 854 passes, 1025 x
  // 854 does not. Module names and the description are not checked, so their getters may return
  // empty strings for a valid model.
  bool IsValid() const {
    return !m_id.isEmpty() && !m_series.isEmpty() && m_pixelFormat != 0 && m_bitsPerPixel != 0 && m_size.cx > 0 &&
           m_size.cx <= kMaxHorzRes && m_size.cy > 0 && m_size.cy <= kMaxVertRes;
  }

  BOOL IsID(const QString& id) override { return !id.isEmpty() && id.compare(m_id, Qt::CaseInsensitive) == 0 ? 1 : 0; }
  QString GetID() override { return m_id; }
  QString GetSeries() override { return m_series; }
  int GetBitsPerPixel() override { return m_bitsPerPixel; }
  int GetPixelFormat() override { return m_pixelFormat; }
  SIZE GetResolution() override { return m_size; }
  QString GetDescription() override { return m_description; }
  QString GetEditorLauncher() override { return Module(kEditorLauncher); }
  QString GetBuilderLauncher() override { return Module(kBuilderLauncher); }
  QString GetBuilderExtension() override { return Module(kBuilderExtension); }
  QString GetSimulatorLauncher() override { return Module(kSimulatorLauncher); }
  QString GetUploaderLauncher() override { return Module(kUploaderLauncher); }
  QString GetUploaderExtension() override { return Module(kUploaderExtension); }
  QString GetModelExt() override { return Module(kModelExt); }
  QString GetRegisterLib() override { return Module(kRegister); }
  QString GetGraphicsLib() override { return Module(kGraphics); }
  QString GetColorLib() override { return Module(kColor); }
  QString GetFontLib() override { return Module(kFont); }
  QString GetImageLib() override { return Module(kImage); }
  QString GetTextEffectLib() override { return Module(kTextEffect); }

 private:
  QString Module(ModuleName n) const { return m_modules[size_t(n)]; }

  int m_bitsPerPixel = 0;
  int m_pixelFormat = 0;
  SIZE m_size;
  QString m_id;
  QString m_series;
  std::array<QString, kModuleNames> m_modules;
  QString m_description;
};

class CProjDevLib final : public CObjBaseImpl<IProjDevLib> {
 public:
  ~CProjDevLib() override { Clear(); }

  HRESULT Load(const QString& folder) override {
    // The folder is checked before Clear, so a bad argument leaves the models of an earlier Load
    // in place.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return E_INVALIDARG;
    Clear();
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
    files.erase(
        std::remove_if(files.begin(), files.end(),
                       [](const QString& f) { return !f.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive); }),
        files.end());
    // The order also fixes the index of each model and, when two files carry the same ID, which of
    // them FindByID returns.
    std::sort(files.begin(), files.end());  // by UTF-16 code units: the same order everywhere
    for (const QString& f : files) LoadFile(QDir(folder).filePath(f));
    // Files that were skipped or broken off do not change the result; GetCount tells whether any
    // model was found.
    return S_OK;
  }

  int GetCount() override { return static_cast<int>(m_models.size()); }
  QString GetID(int index) override { return InRange(index) ? m_models[size_t(index)]->GetID() : QString(); }
  QString GetSeries(int index) override { return InRange(index) ? m_models[size_t(index)]->GetSeries() : QString(); }

  // Returns the first model whose ID matches, ignoring case. The reference added here belongs to
  // the caller, who must release it; it keeps the model alive even after a later Load clears the
  // list.
  HRESULT FindByID(const QString& id, IProjDev** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (id.isEmpty()) return E_INVALIDARG;
    for (IProjDev* dev : m_models) {
      if (dev->IsID(id)) {
        dev->AddRef();
        *out = dev;
        return S_OK;
      }
    }
    return E_FAIL;
  }

 private:
  bool InRange(int index) const { return index >= 0 && size_t(index) < m_models.size(); }

  void Clear() {
    for (IProjDev* dev : m_models) dev->Release();
    m_models.clear();
  }

  // Appends the file's models up to its first invalid one; a file that cannot be
  // read adds what was read before the failure.
  void LoadFile(const QString& path) {
    try {
      CVelXmlDoc doc;
      if (FAILED(doc.Load(path))) return;
      const CVelXmlNode root = doc.Root();
      if (root.IsNull() || root.Name() != QStringLiteral("Models")) return;
      for (CVelXmlNode n = root.FirstChild(); !n.IsNull(); n = n.NextSibling()) {
        // Comments, text and elements with other names are passed over, whereas an invalid Model
        // ends the file.
        if (n.Kind() != XML_NODE_ELEMENT || n.Name() != QStringLiteral("Model")) continue;
        CVelObjPtr<CProjDev> dev = CVelObjPtr<CProjDev>::Adopt(new CProjDev(n));
        if (!dev->IsValid()) return;
        // The smart pointer still owns the model while the vector grows, so an exception from
        // push_back does not leak it. Only after that does Detach leave the reference to m_models.
        m_models.push_back(dev.get());
        dev.Detach();
      }
    } catch (const CException&) {
    } catch (const std::exception&) {
    }
  }

  std::vector<IProjDev*> m_models;
};

}  // namespace

extern "C" HRESULT CreateDevLibObject(IProjDevLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CProjDevLib>(out);
}
