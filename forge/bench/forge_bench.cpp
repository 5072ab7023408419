// Speed of compiling a large project: a whole build through builder (process
// start, loading, registers, 32 fonts, writing the image), and the register
// table alone in-process. Run by hand, not a test.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>

#include "build/builderext.h"
#include "build/mainpack.h"
#include "build/regmgr.h"
#include "build/regowner.h"
#include "buildrun.h"
#include "forge_strings.h"
#include "platform/strtable.h"

namespace {

const QString kBin = QStringLiteral(PROJ_BIN_DIR);

// `n` registers of every type, a third of them text, in the project-file form.
QByteArray RegsXml(int n) {
  QByteArray xml = "<Regs>";
  for (int i = 0; i < n; ++i) {
    const QByteArray addr = "<Reg><Addr>" + QByteArray::number(i) + "</Addr>";
    switch (i % 6) {
      case 0: xml += addr + "<Type>S8</Type><Min>-100</Min><Max>100</Max><Ini>5</Ini></Reg>"; break;
      case 1: xml += addr + "<Type>U16</Type><Min>0</Min><Max>60000</Max><Ini>7</Ini></Reg>"; break;
      case 2: xml += addr + "<Type>R32</Type><Min>-1</Min><Max>1</Max><Ini>0.5</Ini></Reg>"; break;
      case 3: xml += addr + "<Type>S32</Type><Min>-9</Min><Max>9</Max><Ini>1</Ini></Reg>"; break;
      default:
        xml +=
            addr + "<Type>STR</Type><Max>64</Max><Ini>text " + QByteArray::number(i) + "</Ini><LCID>804</LCID></Reg>";
    }
  }
  return xml + "</Regs>";
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// A VRK070T project with `regs` registers and 32 fonts, each with a GB2312-sized
// double-byte part of its own and a shared single-byte part.
QString MakeProject(const QTemporaryDir& dir, int regs) {
  const QDir root(dir.path());
  for (const char* sub : {"config", "output", "fonts", "images"}) root.mkpath(QString::fromLatin1(sub));
  QByteArray fonts = "<?xml version=\"1.0\"?><Fonts>";
  QByteArray ascii(256 * 16, '\0');
  for (int i = 0; i < ascii.size(); ++i) ascii[i] = static_cast<char>(i * 13);
  Write(root.filePath(QStringLiteral("fonts/ascii.bin")), ascii);
  for (int id = 0; id < 32; ++id) {
    QByteArray hz(8178 * 32, '\0');
    for (int i = 0; i < hz.size(); ++i) hz[i] = static_cast<char>(i * 31 + id);
    const QByteArray name = "hz" + QByteArray::number(id) + ".bin";
    Write(root.filePath(QStringLiteral("fonts/") + QString::fromLatin1(name)), hz);
    fonts += "<Font><Checked>1</Checked><ID>" + QByteArray::number(id) +
             "</ID><Type>gb2312</Type><Height>16</Height><Name>F" + QByteArray::number(id) +
             "</Name><MBCWidth>16</MBCWidth><MBCFile>" + name +
             "</MBCFile><SBCWidth>8</SBCWidth><SBCFile>ascii.bin</SBCFile></Font>";
  }
  Write(root.filePath(QStringLiteral("fonts/fonts.xml")), fonts + "</Fonts>");
  const QString project = root.filePath(QStringLiteral("big.vrkprj"));
  Write(project,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><Project Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\">"
        "<Settings><Rotation>0</Rotation><Name>big</Name><StartupPage>-1</StartupPage></Settings>" +
            RegsXml(regs) + "</Project>");
  return project;
}

void BM_BuildProject(benchmark::State& state) {
  QTemporaryDir dir;
  const QString project = MakeProject(dir, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CBuildRun run;
    if (FAILED(run.Start(kBin + QStringLiteral("/builder"), kBin + QStringLiteral("/forge.so"), project))) {
      state.SkipWithError("builder did not start");
      return;
    }
    QString text;
    while (run.NextMessage(&text)) {
    }
    if (run.Wait() != 0) {
      state.SkipWithError("the build failed");
      return;
    }
  }
  state.SetLabel(std::to_string(QFileInfo(QDir(dir.path()).filePath(QStringLiteral("output/big.vrkbin"))).size()) +
                 " bytes");
}
BENCHMARK(BM_BuildProject)->Arg(256)->Arg(2048)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();

// A widget that uses registers.
class CUser final : public ProjBuild::CRegUser {
 public:
  CUser(int page, int ctrl) : m_page(page), m_ctrl(ctrl) {}
  int GetRegUserPageId() const override { return m_page; }
  int GetRegUserCtrlIndex() const override { return m_ctrl; }
  ProjBuild::CRegOwner owner{this};

 private:
  int m_page, m_ctrl;
};

// Emitting, merging and relinking `n` registers, each used by four widgets of
// 64 pages.
void BM_RegisterTable(benchmark::State& state) {
  const CStringTableScope strings(&kForgeStrings);
  CVelStrFormat format;
  ProjBuild::g_build.format = &format;
  std::deque<CUser> users;
  for (int page = 0; page < 64; ++page)
    for (int ctrl = 0; ctrl < 16; ++ctrl) users.emplace_back(page, ctrl);
  ProjBuild::CRegMgr regs;
  if (FAILED(regs.LoadPlugin(kBin + QStringLiteral("/varbank.so")))) {
    state.SkipWithError("no register library");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    CVelObjPtr<IProjReg> r;
    regs->CreateReg(&r);
    r->SetAddr(static_cast<UINT>(n - 1 - i));
    if (i % 3 == 0)
      r->SetTypeStr(QStringLiteral("初始文本"), 32, 0x0804);
    else
      r->SetTypeU16(1, 0, 100);
    for (int k = 0; k < 4; ++k) r->AddOwner(&users[static_cast<size_t>((i * 7 + k * 131) % users.size())].owner);
    regs->AddReg(r.get());
  }
  for (auto _ : state) {
    CMainPack pack;
    for (int page = 0; page < 64; ++page) {
      PRJ_PAGE p{};
      p.id = static_cast<uint16_t>(page);
      pack.Plain(CMainPack::kPageArea).Add(&p, sizeof p);
    }
    regs.Emit(pack);
    pack.Merge();
    pack.RelinkRegisters();
    benchmark::DoNotOptimize(pack.MainData().GetData());
  }
  regs.Unload();
  ProjBuild::g_build.format = nullptr;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RegisterTable)->Arg(256)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
