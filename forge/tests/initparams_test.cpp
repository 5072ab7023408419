/*
 * Tests how a 44-byte parameter record travels between memory and a project's XML file, and how a
 * service puts buffers, a dialog and error messages around that. The first fixture supplies a
 * project folder, writes XML by hand and loads it back, so tests can compare single fields or the
 * whole record byte by byte. The second builds on it, fetching the service and a reporter that
 * records messages. Its tests swap the dialog through a process-wide hook, which must be put back
 * after each one.
 */
#include "modelext/initparams.h"
#include "modelext/ipdlg.h"

#include <QCoreApplication>
#include <array>
#include <cstring>
#include <functional>

#include "modelext_fixture.h"

namespace {

// The defaults, byte for byte.
const std::array<uint8_t, 44> kDefaultBytes = {
    44,   0,    0,    0,                  // size
    0,    0,                              // StandbyTime
    0,                                    // Rotation
    160,  200,  50,                       // UpdateInterval, NormalBrightness, StandbyBrightness
    1,    0,    1,    2,                  // TouchEnable, TouchNotify, SoundEnable, SoundAlert
    0,    0,                              // reserved
    0x00, 0xC2, 0x01, 0x00,               // Baudrate 115200
    0,    0,                              // CmdCRC, CmdACK
    0xA5, 0x5A, 0x00, 0x00,               // CmdHdr
    2,    0,                              // header length, CmdVarLE
    0,    4,    0,    4,    0, 4, 0, 4,   // buf0 .. buf3 = 1024
    0,    4,    0,    4,    0, 4, 0, 4};  // buf4 .. buf7

// Copies the raw record, so a comparison also covers the reserved bytes and not just the named
// fields.
std::array<uint8_t, 44> Bytes(const PRJ_INIT_PARAM& r) {
  std::array<uint8_t, 44> b{};
  std::memcpy(b.data(), &r, 44);
  return b;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own ProjectDir and
// no file left by another.
class InitParams : public ::testing::Test {
 protected:
  QString File() const { return project.Config(QStringLiteral("initparams.xml")); }
  // rootAttrs is pasted straight after "<Doc", so it needs its leading space; passing "" gives a
  // root without Schema. A failed ASSERT here leaves just this helper, and the calling test goes
  // on.
  void WriteDoc(const QByteArray& inner, const QByteArray& rootAttrs = " Schema=\"44\"") {
    ASSERT_TRUE(WriteText(File(), "<?xml version=\"1.0\"?>\n<Doc" + rootAttrs + ">" + inner + "</Doc>"));
  }
  // Uses EXPECT because a fatal assertion cannot return from a function that yields a value. Tests
  // of failing loads check the code and drop the record.
  PRJ_INIT_PARAM Load(HRESULT expected = S_OK) {
    PRJ_INIT_PARAM r{};
    EXPECT_EQ(LoadInitParams(project.path.get(), &r), expected);
    return r;
  }
  ProjectDir project;
};

TEST_F(InitParams, WithoutAFileTheRecordHoldsTheDefaults) {
  PRJ_INIT_PARAM r;
  // The 0xCC fill shows that loading writes all 44 bytes itself, reserved ones included, and
  // doesn't rely on a cleared record.
  std::memset(&r, 0xCC, sizeof r);
  ASSERT_EQ(LoadInitParams(project.path.get(), &r), S_OK);
  EXPECT_EQ(Bytes(r), kDefaultBytes);
}

TEST_F(InitParams, SavedFileHasTheSchemaAndGroupsInOrder) {
  PRJ_INIT_PARAM r;
  ProjInit::SetDefaults(r);
  ASSERT_EQ(SaveInitParams(project.path.get(), &r), S_OK);
  EXPECT_TRUE(XmlLintOk(File()));
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(File()), S_OK);
  const CVelXmlNode root = doc.Root();
  EXPECT_EQ(root.Name(), QStringLiteral("Doc"));
  EXPECT_EQ(root.Attribute(QStringLiteral("Schema")), QStringLiteral("44"));
  QStringList groups;
  for (CVelXmlNode g = root.FirstChild(); !g.IsNull(); g = g.NextSibling()) {
    // Siblings that aren't elements, such as text between the groups, are skipped so that the
    // order check sees groups alone.
    if (g.Kind() == XML_NODE_ELEMENT) groups << g.Name();
  }
  EXPECT_EQ(groups, QStringList({"Power", "Screen", "Touch", "Sound", "Comm", "CurveBuf"}));
  const auto text = [&](const char* group, const char* tag) {
    QString s;
    root.FindChild(QString::fromLatin1(group)).ReadStr(QString::fromLatin1(tag), s);
    return s;
  };
  // Choices are stored by name and numbers in decimal. The header is stored as hex digits cut to
  // its length: bytes A5 5A 00 00 with length 2 give "A55A".
  EXPECT_EQ(text("Screen", "Rotation"), QStringLiteral("None"));
  EXPECT_EQ(text("Screen", "UpdateInterval"), QStringLiteral("160"));
  EXPECT_EQ(text("Touch", "TouchNotify"), QStringLiteral("Disabled"));
  EXPECT_EQ(text("Sound", "SoundAlert"), QStringLiteral("HitControl"));
  EXPECT_EQ(text("Comm", "Baudrate"), QStringLiteral("115200"));
  EXPECT_EQ(text("Comm", "CmdHdr"), QStringLiteral("A55A"));
  EXPECT_EQ(text("CurveBuf", "buf7"), QStringLiteral("1024"));
}

TEST_F(InitParams, WhatIsSavedLoadsBackByteForByte) {
  PRJ_INIT_PARAM r;
  ProjInit::SetDefaults(r);
  ASSERT_EQ(SaveInitParams(project.path.get(), &r), S_OK);
  EXPECT_EQ(Bytes(Load()), kDefaultBytes);

  PRJ_INIT_PARAM c;
  ProjInit::SetDefaults(c);
  // TouchEnable and SoundEnable keep their default 1; with either at 0 its mode would be left out
  // of the file and the comparison would fail.
  c.StandbyTime = 600;
  c.Rotation = 3;
  c.UpdateInterval = 40;
  c.NormalBrightness = 255;
  c.StandbyBrightness = 0;
  c.TouchNotify = 4;
  c.SoundAlert = 1;
  c.Baudrate = 9600;
  c.CmdCRC = 1;
  c.CmdACK = 1;
  c.CmdHdr[0] = 0xEE;
  c.CmdHdr[1] = 0xB1;
  c.CmdHdr[2] = 0x10;
  // The length has to match the three header bytes set above; the fourth stays 0 from the
  // defaults.
  c.CmdHdrLen = 3;
  c.CmdVarLE = 1;
  // Gives 256, 512 and so on up to 2048, a different value per slot, so swapped entries would show
  // up.
  for (int i = 0; i < 8; ++i) c.CurveBuf[i] = static_cast<uint16_t>(256 * (i + 1));
  ASSERT_EQ(SaveInitParams(project.path.get(), &c), S_OK);
  EXPECT_EQ(Bytes(Load()), Bytes(c));
}

TEST_F(InitParams, DisabledTouchAndBuzzerLeaveOutTheirModes) {
  struct Case {
    uint8_t touch, sound;
    bool touchNotify, soundAlert;
  };
  for (const Case& c : {Case{0, 1, false, true}, Case{1, 0, true, false}, Case{0, 0, false, false}}) {
    PRJ_INIT_PARAM r;
    ProjInit::SetDefaults(r);
    r.TouchEnable = c.touch;
    // 2 here and 1 for SoundAlert differ from the defaults 0 and 2, so the value loaded back tells
    // whether it came from the file. Case{0, 1} loses TouchNotify and reads 0, but keeps
    // SoundAlert and reads 1.
    r.TouchNotify = 2;
    r.SoundEnable = c.sound;
    r.SoundAlert = 1;
    ASSERT_EQ(SaveInitParams(project.path.get(), &r), S_OK);
    CVelXmlDoc doc;
    ASSERT_EQ(doc.Load(File()), S_OK);
    EXPECT_EQ(!doc.Root().FindChild(QStringLiteral("Touch")).FindChild(QStringLiteral("TouchNotify")).IsNull(),
              c.touchNotify);
    EXPECT_EQ(!doc.Root().FindChild(QStringLiteral("Sound")).FindChild(QStringLiteral("SoundAlert")).IsNull(),
              c.soundAlert);
    const PRJ_INIT_PARAM back = Load();
    EXPECT_EQ(back.TouchNotify, c.touch ? 2 : 0);  // not read while touch is off: the default 0 stays
    EXPECT_EQ(back.SoundAlert, c.sound ? 1 : 2);   // not read while the buzzer is off: the default 2 stays
  }
}

TEST_F(InitParams, GroupsAndNodesThatAreMissing) {
  struct Case {
    const char* what;
    QByteArray xml;
    std::function<void(const PRJ_INIT_PARAM&)> check;
  };
  const Case cases[] = {
      {"Sound enabled without SoundAlert reads 0", "<Sound><SoundEnable>1</SoundEnable></Sound>",
       [](const PRJ_INIT_PARAM& r) { EXPECT_EQ(r.SoundAlert, 0); }},
      {"no Sound group keeps 2", "<Power/>", [](const PRJ_INIT_PARAM& r) { EXPECT_EQ(r.SoundAlert, 2); }},
      {"Comm without CmdHdr", "<Comm><Baudrate>9600</Baudrate></Comm>",
       [](const PRJ_INIT_PARAM& r) {
         // A Comm group that is present but has no CmdHdr clears the default A5 5A and its length
         // 2, while Baudrate is still read.
         EXPECT_EQ(r.CmdHdrLen, 0);
         // The OR is 0 only when all four bytes are 0.
         EXPECT_EQ(r.CmdHdr[0] | r.CmdHdr[1] | r.CmdHdr[2] | r.CmdHdr[3], 0);
         EXPECT_EQ(r.Baudrate, 9600u);
       }},
      {"CmdHdr of three bytes", "<Comm><CmdHdr>0A0B0C</CmdHdr></Comm>",
       [](const PRJ_INIT_PARAM& r) {
         // Two hex digits make one byte, so six digits give length 3 and leave the fourth byte 0.
         EXPECT_EQ(r.CmdHdrLen, 3);
         EXPECT_EQ(r.CmdHdr[0], 0x0A);
         EXPECT_EQ(r.CmdHdr[2], 0x0C);
         EXPECT_EQ(r.CmdHdr[3], 0);
       }},
      {"CmdHdr of six bytes keeps four", "<Comm><CmdHdr>010203040506</CmdHdr></Comm>",
       [](const PRJ_INIT_PARAM& r) {
         // The length is capped along with the bytes: twelve digits would make 6, but the field
         // holds 4.
         EXPECT_EQ(r.CmdHdrLen, 4);
         EXPECT_EQ(r.CmdHdr[3], 4);
       }},
      {"unknown rotation name reads 0", "<Screen><Rotation>45</Rotation></Screen>",
       [](const PRJ_INIT_PARAM& r) {
         // An unknown name gives 0, whereas the UpdateInterval missing from the same group keeps
         // its default 160.
         EXPECT_EQ(r.Rotation, 0);
         EXPECT_EQ(r.UpdateInterval, 160);
       }},
      {"rotation by name", "<Screen><Rotation>180</Rotation></Screen>",
       [](const PRJ_INIT_PARAM& r) { EXPECT_EQ(r.Rotation, 2); }},
      {"a number too big for its field keeps the default",
       "<Screen><UpdateInterval>300</UpdateInterval></Screen><CurveBuf><buf1>70000</buf1><buf2>5</buf2></CurveBuf>",
       [](const PRJ_INIT_PARAM& r) {
         // 300 doesn't fit 8 bits and 70000 doesn't fit 16. Plain truncation would give 44 and
         // 4464; instead both defaults stay, and the valid buf2 after them is still read.
         EXPECT_EQ(r.UpdateInterval, 160);
         EXPECT_EQ(r.CurveBuf[1], 1024);
         EXPECT_EQ(r.CurveBuf[2], 5);
       }},
      {"touch off ignores TouchNotify", "<Touch><TouchEnable>0</TouchEnable><TouchNotify>OnBoth</TouchNotify></Touch>",
       [](const PRJ_INIT_PARAM& r) {
         EXPECT_EQ(r.TouchEnable, 0);
         EXPECT_EQ(r.TouchNotify, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pass overwrites the same file, so no case depends on the one before.
    WriteDoc(c.xml);
    c.check(Load());
  }
}

TEST_F(InitParams, SchemaIsRequiredButNotCompared) {
  // Without the attribute the load fails, yet "12" below is accepted although saving writes "44".
  WriteDoc("<Power><StandbyTime>30</StandbyTime></Power>", "");
  Load(PROJ_E_INIT_NO_DOC);
  WriteDoc("<Power><StandbyTime>30</StandbyTime></Power>", " Schema=\"12\"");
  EXPECT_EQ(Load().StandbyTime, 30);
}

TEST_F(InitParams, FileErrorsHaveTheirCodes) {
  // The unclosed root is malformed XML; the next document is well formed but has the wrong root
  // name, which gets a code of its own.
  ASSERT_TRUE(WriteText(File(), "<Doc Schema=\"44\">"));
  Load(MakeHResult(0x80040205));
  ASSERT_TRUE(WriteText(File(), "<Other Schema=\"44\"/>"));
  Load(MakeHResult(0x80040206));
  PRJ_INIT_PARAM r;
  ProjInit::SetDefaults(r);
  // rmdir removes only an empty directory, so the file has to go first.
  ASSERT_TRUE(QFile::remove(File()));
  ASSERT_TRUE(QDir(project.Root()).rmdir(QStringLiteral("config")));
  // Saving doesn't recreate the missing config folder; it fails with its own code.
  EXPECT_EQ(SaveInitParams(project.path.get(), &r), MakeHResult(0x80040204));
  EXPECT_EQ(LoadInitParams(nullptr, &r), E_INVALIDARG);
  EXPECT_EQ(LoadInitParams(project.path.get(), nullptr), E_INVALIDARG);
  EXPECT_EQ(SaveInitParams(nullptr, &r), E_INVALIDARG);
}

TEST_F(InitParams, ValuesWithoutARowAreSavedAsTheFirstName) {
  PRJ_INIT_PARAM r;
  ProjInit::SetDefaults(r);
  // Neither 7 nor 9 has a name in its table, so these numbers don't survive a save. Touch must
  // stay enabled here, or TouchNotify wouldn't be written.
  r.TouchNotify = 7;
  r.Rotation = 9;
  ASSERT_EQ(SaveInitParams(project.path.get(), &r), S_OK);
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(File()), S_OK);
  QString notify, rotation;
  doc.Root().FindChild(QStringLiteral("Touch")).ReadStr(QStringLiteral("TouchNotify"), notify);
  doc.Root().FindChild(QStringLiteral("Screen")).ReadStr(QStringLiteral("Rotation"), rotation);
  EXPECT_EQ(notify, QStringLiteral("Disabled"));
  EXPECT_EQ(rotation, QStringLiteral("None"));
}

TEST_F(InitParams, NameTablesAndTheirDisplayStrings) {
  // The name tables and the display text ids are both looked up by the stored value: 4 gives this
  // name and, below, the text for sending coordinates every 100 ms while pressed.
  EXPECT_EQ(VelInt2Str(ProjInit::kTouchNotifyNames, 4, 0), QStringLiteral("Repeat100msHoldDown"));
  EXPECT_EQ(VelInt2Str(ProjInit::kSoundAlertNames, 1, 0), QStringLiteral("HitScreen"));
  EXPECT_EQ(ForgeStr(ProjInit::kRotationTextIds[1]), QStringLiteral("90度"));
  EXPECT_EQ(ForgeStr(ProjInit::kTouchNotifyTextIds[4]), QStringLiteral("按下后每隔100毫秒上传一次坐标"));
  EXPECT_EQ(ForgeStr(ProjInit::kSoundAlertTextIds[2]), QStringLiteral("触摸控件时蜂鸣器响一声"));
}

// ---- The service ----------------------------------------------------------

class InitParamService : public InitParams {
 protected:
  // If the service can't be fetched, the fatal failure in SetUp keeps the test body from running
  // with a null pointer.
  void SetUp() override {
    service = QueryService<IProjInitParamLib>(IID_IProjInitParamLib);
    ASSERT_TRUE(service);
    reporter = CRecordingReporter::Make();
    // The counter is static and would otherwise carry over from the previous test.
    s_calls = 0;
  }
  void TearDown() override { ProjInit::SetInitParamDialog(ProjInit::RunInitParamDialog); }

  // Stands in for a user who changes a value and confirms; 77 in the saved file proves the edit
  // went through.
  static int Accept(PRJ_INIT_PARAM& r, QWidget*, IProjReporter*) {
    ++s_calls;
    r.StandbyTime = 77;
    return IDOK;
  }
  // Changes the record before cancelling, so a save made in spite of the cancel would be noticed.
  static int Cancel(PRJ_INIT_PARAM& r, QWidget*, IProjReporter*) {
    ++s_calls;
    r.StandbyTime = 88;
    return IDCANCEL;
  }
  static int Throw(PRJ_INIT_PARAM&, QWidget*, IProjReporter*) { throw CNotSupportedException(); }

  static inline int s_calls = 0;
  CVelObjPtr<IProjInitParamLib> service;
  CVelObjPtr<CRecordingReporter> reporter;
};

TEST_F(InitParamService, GetCopiesTheRecordAndClearsTheRestOfTheBuffer) {
  std::array<uint8_t, 64> buffer;
  buffer.fill(0xCC);
  // One byte short of the record: the call is refused before the buffer is touched.
  EXPECT_EQ(service->GetInitParams(project.path.get(), reporter.get(), buffer.data(), 43), E_INVALIDARG);
  EXPECT_EQ(buffer[0], 0xCC);
  ASSERT_EQ(service->GetInitParams(project.path.get(), reporter.get(), buffer.data(), 64), S_OK);
  EXPECT_EQ(std::memcmp(buffer.data(), kDefaultBytes.data(), 44), 0);
  // Bytes 44 to 63 lie past the record and must be zeroed, not left at 0xCC.
  for (size_t i = 44; i < 64; ++i) EXPECT_EQ(buffer[i], 0) << i;
  // Neither a missing file nor the refused short buffer counts as something to report.
  EXPECT_TRUE(reporter->messages.empty());
  EXPECT_EQ(service->GetInitParams(nullptr, reporter.get(), buffer.data(), 64), E_INVALIDARG);
  EXPECT_EQ(service->GetInitParams(project.path.get(), nullptr, buffer.data(), 64), E_INVALIDARG);
  EXPECT_EQ(service->GetInitParams(project.path.get(), reporter.get(), nullptr, 64), E_INVALIDARG);
}

TEST_F(InitParamService, ABadFileIsReported) {
  // A root without Schema makes the load fail; the service turns that specific code into E_FAIL
  // plus a message.
  WriteDoc("", "");
  std::array<uint8_t, 44> buffer;
  buffer.fill(0xCC);
  EXPECT_EQ(service->GetInitParams(project.path.get(), reporter.get(), buffer.data(), 44), E_FAIL);
  // A failed get leaves the whole buffer zero. The extra parentheses keep the comma in the
  // template arguments from splitting the macro's arguments.
  EXPECT_EQ(buffer, (std::array<uint8_t, 44>{}));
  ProjInit::SetInitParamDialog(Accept);
  EXPECT_EQ(service->EditInitParams(project.path.get(), reporter.get(), nullptr), E_FAIL);
  EXPECT_EQ(s_calls, 0);  // no dialog on a bad file
  // One message from the get and one from the edit.
  ASSERT_EQ(reporter->messages.size(), 2u);
  for (const auto& m : reporter->messages) {
    EXPECT_EQ(m.style, MB_ICONERROR);
    EXPECT_EQ(m.text, QStringLiteral("加载初始参数错误，使用默认配置。"));
  }
}

TEST_F(InitParamService, EditSavesOnOkAndKeepsTheFileOnCancel) {
  ProjInit::SetInitParamDialog(Cancel);
  // 1 is S_FALSE, a success code, so callers must compare with S_OK to tell a cancel from a save.
  EXPECT_EQ(service->EditInitParams(project.path.get(), reporter.get(), nullptr), 1);
  EXPECT_FALSE(QFile::exists(File()));
  ProjInit::SetInitParamDialog(Accept);
  EXPECT_EQ(service->EditInitParams(project.path.get(), reporter.get(), nullptr), S_OK);
  EXPECT_EQ(s_calls, 2);
  // 77 rather than 88: nothing of the cancelled edit reaches the next one.
  EXPECT_EQ(Load().StandbyTime, 77);
  EXPECT_TRUE(XmlLintOk(File()));
  EXPECT_TRUE(reporter->messages.empty());
}

TEST_F(InitParamService, EditReportsAFailedSaveAndExceptions) {
  // Loading still succeeds with defaults when the folder is gone, so the dialog runs and it is the
  // save that fails.
  ASSERT_TRUE(QDir(project.Root()).rmdir(QStringLiteral("config")));
  ProjInit::SetInitParamDialog(Accept);
  EXPECT_EQ(service->EditInitParams(project.path.get(), reporter.get(), nullptr), E_FAIL);
  // The exception must not leave EditInitParams; it becomes E_FAIL and a second message.
  ProjInit::SetInitParamDialog(Throw);
  EXPECT_EQ(service->EditInitParams(project.path.get(), reporter.get(), nullptr), E_FAIL);
  ASSERT_EQ(reporter->messages.size(), 2u);
  EXPECT_EQ(reporter->messages[0].text, QStringLiteral("保存初始参数错误。"));
  EXPECT_EQ(reporter->messages[1].style, MB_ICONERROR);
}

// builder loads forge without widgets: the dialog refuses instead of aborting.
TEST_F(InitParamService, WithoutWidgetsTheRealDialogIsNotSupported) {
  // The test means something only in a process that never created an application object, so it
  // skips itself elsewhere.
  if (QCoreApplication::instance()) GTEST_SKIP() << "needs a process without an application object";
  EXPECT_EQ(service->EditInitParams(project.path.get(), reporter.get(), nullptr), E_FAIL);
  ASSERT_EQ(reporter->messages.size(), 1u);
  EXPECT_EQ(reporter->messages[0].style, MB_ICONERROR);
  EXPECT_FALSE(QFile::exists(File()));
}

TEST_F(InitParamService, EditWithoutADialogOrArguments) {
  ProjInit::SetInitParamDialog(nullptr);
  EXPECT_EQ(service->EditInitParams(project.path.get(), reporter.get(), nullptr), E_NOTIMPL);
  // The dialog is still null, yet the result is E_INVALIDARG, so arguments are checked before the
  // dialog. The window argument may be null, as in the call above.
  EXPECT_EQ(service->EditInitParams(nullptr, reporter.get(), nullptr), E_INVALIDARG);
  EXPECT_EQ(service->EditInitParams(project.path.get(), nullptr, nullptr), E_INVALIDARG);
}

}  // namespace
