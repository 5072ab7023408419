// "initparams.xml": the loader and the saver of the 44-byte start-up record.
#include "modelext/initparams.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>

#include "modelcore/project/persistbase.h"
#include "modelcore/project/projpath.h"
#include "platform/velxml.h"

namespace ProjInit {

// Loading and saving share these three tables, so a renamed row no longer matches files written
// before. LoadGroups passes the row counts as plain numbers, which must follow any change of size.
const VEL_INT_STR_PAIR kRotationNames[4] = {{0, u"None"}, {1, u"90"}, {2, u"180"}, {3, u"270"}};
const VEL_INT_STR_PAIR kTouchNotifyNames[5] = {
    {0, u"Disabled"}, {1, u"OnPress"}, {2, u"OnRelease"}, {3, u"OnBoth"}, {4, u"Repeat100msHoldDown"}};
const VEL_INT_STR_PAIR kSoundAlertNames[3] = {{0, u"Disabled"}, {1, u"HitScreen"}, {2, u"HitControl"}};

void SetDefaults(PRJ_INIT_PARAM& r) {
  // Clears the reserved field too, so that equal settings give equal bytes.
  std::memset(&r, 0, sizeof r);
  r.size = PROJ_INIT_PARAM_SIZE;
  r.StandbyTime = 0;
  r.Rotation = 0;
  r.UpdateInterval = 160;
  r.NormalBrightness = 200;
  r.StandbyBrightness = 50;
  r.TouchEnable = 1;
  r.TouchNotify = 0;
  r.SoundEnable = 1;
  r.SoundAlert = 2;
  r.Baudrate = 115200;
  r.CmdCRC = 0;
  r.CmdACK = 0;
  r.CmdHdr[0] = 0xA5;
  r.CmdHdr[1] = 0x5A;
  // Must match the number of header bytes set above; the saver writes just this many.
  r.CmdHdrLen = 2;
  r.CmdVarLE = 0;
  std::fill(std::begin(r.CurveBuf), std::end(r.CurveBuf), uint16_t{1024});
}

}  // namespace ProjInit

namespace {

using namespace ProjInit;

const QString kFile = QStringLiteral("initparams.xml");
const QString kTagDoc = QStringLiteral("Doc");
const QString kAttrSchema = QStringLiteral("Schema");
const QString kTagPower = QStringLiteral("Power");
const QString kTagStandbyTime = QStringLiteral("StandbyTime");
const QString kTagScreen = QStringLiteral("Screen");
const QString kTagRotation = QStringLiteral("Rotation");
const QString kTagUpdateInterval = QStringLiteral("UpdateInterval");
const QString kTagNormalBrightness = QStringLiteral("NormalBrightness");
const QString kTagStandbyBrightness = QStringLiteral("StandbyBrightness");
const QString kTagTouch = QStringLiteral("Touch");
const QString kTagTouchEnable = QStringLiteral("TouchEnable");
const QString kTagTouchNotify = QStringLiteral("TouchNotify");
const QString kTagSound = QStringLiteral("Sound");
const QString kTagSoundEnable = QStringLiteral("SoundEnable");
const QString kTagSoundAlert = QStringLiteral("SoundAlert");
const QString kTagComm = QStringLiteral("Comm");
const QString kTagBaudrate = QStringLiteral("Baudrate");
const QString kTagCmdCRC = QStringLiteral("CmdCRC");
const QString kTagCmdACK = QStringLiteral("CmdACK");
const QString kTagCmdHdr = QStringLiteral("CmdHdr");
const QString kTagCmdVarLE = QStringLiteral("CmdVarLE");
const QString kTagCurveBuf = QStringLiteral("CurveBuf");

// Gives "buf0" to "buf7" for the eight curve entries; loader and saver both use it.
QString BufTag(int i) { return QStringLiteral("buf%1").arg(i); }

// Unsigned 8- and 16-bit nodes are UInt nodes; a number that does not fit the
// field is refused (the field keeps its value) rather than cut to its low bits.
template <class T>
void ReadUnsigned(const CVelXmlNode& group, const QString& tag, T& field) {
  uint32_t v = 0;
  // A node that cannot be read leaves the field as it was, which is the default during a load.
  if (!group.ReadUInt(tag, v)) return;
  // For an 8-bit field the limit is 255, so 300 is refused and the default stays. A 32-bit field
  // takes every value of `v` and needs no test.
  if constexpr (sizeof(T) < sizeof(uint32_t)) {
    if (v > std::numeric_limits<T>::max()) return;
  }
  field = static_cast<T>(v);
}

void ReadFlag(const CVelXmlNode& group, const QString& tag, uint8_t& field) {
  BOOL v = FALSE;
  // Stores exactly 0 or 1, whatever non-zero value BOOL carries.
  if (group.ReadBool(tag, v)) field = v ? 1 : 0;
}

// Unlike the two readers above, this has no way to keep the old value: the caller's field always
// takes the result of LoadEnum.
uint8_t ReadName(const CVelXmlNode& group, const QString& tag, const VEL_INT_STR_PAIR* table, int rows) {
  return static_cast<uint8_t>(CPersistBase::LoadEnum(group, tag, table, rows, 0));
}

// Expects a record that already holds the defaults. A missing group leaves its fields alone, and
// groups are found by name, so their order in the file does not matter.
void LoadGroups(const CVelXmlNode& root, PRJ_INIT_PARAM& r) {
  if (const CVelXmlNode g = root.FindChild(kTagPower); !g.IsNull()) ReadUnsigned(g, kTagStandbyTime, r.StandbyTime);
  if (const CVelXmlNode g = root.FindChild(kTagScreen); !g.IsNull()) {
    r.Rotation = ReadName(g, kTagRotation, kRotationNames, 4);
    ReadUnsigned(g, kTagUpdateInterval, r.UpdateInterval);
    ReadUnsigned(g, kTagNormalBrightness, r.NormalBrightness);
    ReadUnsigned(g, kTagStandbyBrightness, r.StandbyBrightness);
  }
  if (const CVelXmlNode g = root.FindChild(kTagTouch); !g.IsNull()) {
    ReadFlag(g, kTagTouchEnable, r.TouchEnable);
    // The flag has to be read first because it decides whether the name is looked at. With touch
    // off the default 0 stays, which fits SaveGroups, where the name is left out in that case.
    if (r.TouchEnable) r.TouchNotify = ReadName(g, kTagTouchNotify, kTouchNotifyNames, 5);
  }
  if (const CVelXmlNode g = root.FindChild(kTagSound); !g.IsNull()) {
    ReadFlag(g, kTagSoundEnable, r.SoundEnable);
    // Same rule as for touch, but the default is 2: a record saved with sound off and SoundAlert 1
    // comes back with SoundAlert 2.
    if (r.SoundEnable) r.SoundAlert = ReadName(g, kTagSoundAlert, kSoundAlertNames, 3);
  }
  if (const CVelXmlNode g = root.FindChild(kTagComm); !g.IsNull()) {
    ReadUnsigned(g, kTagBaudrate, r.Baudrate);
    ReadFlag(g, kTagCmdCRC, r.CmdCRC);
    ReadFlag(g, kTagCmdACK, r.CmdACK);
    // The header is the exception to keeping defaults: once the Comm group exists, a missing or
    // unreadable CmdHdr gives an empty header of length 0, not the default two bytes.
    std::memset(r.CmdHdr, 0, sizeof r.CmdHdr);
    QByteArray hdr;
    // The copy below relies on ReadBinary keeping to the limit passed here, the size of the array.
    const qsizetype n = g.ReadBinary(kTagCmdHdr, hdr, sizeof r.CmdHdr) ? hdr.size() : 0;
    std::memcpy(r.CmdHdr, hdr.constData(), static_cast<size_t>(n));
    r.CmdHdrLen = static_cast<uint8_t>(n);
    ReadFlag(g, kTagCmdVarLE, r.CmdVarLE);
  }
  if (const CVelXmlNode g = root.FindChild(kTagCurveBuf); !g.IsNull()) {
    // Each entry is read on its own, so a missing or oversized one keeps 1024 while the others
    // load.
    for (int i = 0; i < 8; ++i) ReadUnsigned(g, BufTag(i), r.CurveBuf[i]);
  }
}

// Counterpart of LoadGroups: a new field needs a line in both and a default in SetDefaults. All
// six groups are written each time, fields at their defaults included.
void SaveGroups(CVelXmlNode& root, const PRJ_INIT_PARAM& r) {
  CVelXmlNode power = root.AppendElement(kTagPower);
  power.WriteUInt(kTagStandbyTime, r.StandbyTime);

  CVelXmlNode screen = root.AppendElement(kTagScreen);
  CPersistBase::SaveEnum(screen, kTagRotation, kRotationNames, r.Rotation, 0);
  screen.WriteUInt(kTagUpdateInterval, r.UpdateInterval);
  screen.WriteUInt(kTagNormalBrightness, r.NormalBrightness);
  screen.WriteUInt(kTagStandbyBrightness, r.StandbyBrightness);

  CVelXmlNode touch = root.AppendElement(kTagTouch);
  touch.WriteBool(kTagTouchEnable, r.TouchEnable != 0);
  // Left out while touch is off; the loader does not look for it then.
  if (r.TouchEnable) CPersistBase::SaveEnum(touch, kTagTouchNotify, kTouchNotifyNames, r.TouchNotify, 0);

  CVelXmlNode sound = root.AppendElement(kTagSound);
  sound.WriteBool(kTagSoundEnable, r.SoundEnable != 0);
  if (r.SoundEnable) CPersistBase::SaveEnum(sound, kTagSoundAlert, kSoundAlertNames, r.SoundAlert, 0);

  CVelXmlNode comm = root.AppendElement(kTagComm);
  comm.WriteUInt(kTagBaudrate, r.Baudrate);
  comm.WriteBool(kTagCmdCRC, r.CmdCRC != 0);
  comm.WriteBool(kTagCmdACK, r.CmdACK != 0);
  // A length beyond the array is cut to its size, so the writer does not read past the header
  // bytes.
  const int hdrLen = std::min<int>(r.CmdHdrLen, sizeof r.CmdHdr);
  comm.WriteBinary(kTagCmdHdr, QByteArray(reinterpret_cast<const char*>(r.CmdHdr), hdrLen));
  comm.WriteBool(kTagCmdVarLE, r.CmdVarLE != 0);

  CVelXmlNode curves = root.AppendElement(kTagCurveBuf);
  for (int i = 0; i < 8; ++i) curves.WriteUInt(BufTag(i), r.CurveBuf[i]);
}

}  // namespace

HRESULT LoadInitParams(IProjPath* project, PRJ_INIT_PARAM* record) {
  if (!project || !record) return E_INVALIDARG;
  // Comes before anything that can fail, so apart from E_INVALIDARG the caller gets a fully set
  // record even with an error code.
  SetDefaults(*record);
  const QString path = project->GetConfigPath(kFile);
  // A project without the file is normal and simply uses the defaults.
  if (!QFileInfo::exists(path)) return S_OK;
  CVelXmlDoc doc;
  if (FAILED(doc.Load(path))) return PROJ_E_INIT_READ;
  const CVelXmlNode root = doc.Root();
  // Only the presence of the schema attribute is checked; its value is not compared with the
  // record size.
  if (root.IsNull() || root.Name() != kTagDoc || !root.HasAttribute(kAttrSchema)) return PROJ_E_INIT_NO_DOC;
  LoadGroups(root, *record);
  return S_OK;
}

HRESULT SaveInitParams(IProjPath* project, const PRJ_INIT_PARAM* record) {
  if (!project || !record) return E_INVALIDARG;
  CVelXmlDoc doc;
  CVelXmlNode root = CVelXmlNode::NewElement(kTagDoc);
  // The root is attached to the document before it is filled, so SaveGroups adds its elements to a
  // node that already belongs to `doc`.
  if (root.IsNull() || FAILED(doc.SetRoot(root))) return PROJ_E_INIT_ROOT;
  root.WriteAttrUInt(kAttrSchema, PROJ_INIT_PARAM_SIZE);
  SaveGroups(root, *record);
  // The results of the single writes are not looked at; past this point only the save of the whole
  // document decides the outcome.
  return FAILED(doc.Save(project->GetConfigPath(kFile))) ? PROJ_E_INIT_WRITE : S_OK;
}
