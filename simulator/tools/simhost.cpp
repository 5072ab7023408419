// Test helper: runs a compiled image without windows. It loads the image, prints
// what it loaded, opens the serial port and plays the module's side of the
// register protocol until SIGINT or SIGTERM, or until the host writes "SHUTDOWN"
// to the power register. Every log line goes to standard output as its kind and
// then its bytes in hexadecimal or its text; messages go to standard error.
//
//   simhost [--install DIR] (--image PATH | --param NAME) [--port DEVICE] [--baud N] [--png FILE] [--touch]
//
// DIR is the install folder (default: the "bin" folder beside this helper's own
// folder). NAME is a parameter block whose "target" names the image, as the
// designer starts the simulator. With --png the simulated screen, inside its
// black border, is written to FILE after each redraw and at once on SIGUSR1.
// With --touch (and --png) lines "down X Y", "move X Y" and "up X Y" on standard
// input touch the screen at that point of the PNG; each is answered with the
// line "# touch" and the command once it is carried out.
// Without --port it exits after loading (and writing the screen). Exit status:
// 0 after a stop, 1 when the image or the port fails, 2 for bad usage.
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

#include "platform/msgbox.h"
#include "platform/numparse.h"
#include "simcore/appdata.h"
#include "simcore/pagescreen.h"
#include "simcore/paramtarget.h"
#include "simcore/regapi.h"
#include "simcore/simstrings.h"

namespace {

int g_signalPipe[2] = {-1, -1};
int g_pngPipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &byte, 1);
}

void OnPngSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(g_pngPipe[1], &byte, 1);
}

// The screen without a window: a redraw writes the whole screen, border
// included, to a PNG file; requests made together are written once.
class CPngScreen : public IScreenWindow {
 public:
  CPngScreen(CAppData& app, const QString& path) : m_path(path), m_screen(app, this) {
    m_pending.setSingleShot(true);
    QObject::connect(&m_pending, &QTimer::timeout, [this] { Write(); });
  }
  void InvalidateRect(const RECT&, bool) override {
    if (!m_pending.isActive()) m_pending.start(0);
  }
  void UpdateNow() override { Write(); }
  void SetScrollSize(SIZE) override {}
  void SetActive(bool) override {}
  CPageScreen& Screen() { return m_screen; }

  void Write() {
    m_pending.stop();
    const SIZE total = m_screen.GetTotalSize();
    QImage pixels;
    if (!m_screen.Compose({0, 0, total.cx, total.cy}, pixels)) return;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || !pixels.save(&file, "PNG") || !file.commit())
      std::fprintf(stderr, "the screen cannot be written to %s\n", QFile::encodeName(m_path).constData());
  }

 private:
  QString m_path;
  CPageScreen m_screen;
  QTimer m_pending;
};

class CStdoutLog : public ILogWindow {
 public:
  void AppendBytes(int kind, const BYTE* bytes, int count) override {
    std::printf("%d", kind);
    for (int i = 0; i < count; ++i) std::printf(" %02X", bytes[i]);
    std::printf("\n");
    std::fflush(stdout);
  }
  void AppendText(int kind, const QString& text) override {
    std::printf("%d %s\n", kind, text.toUtf8().constData());
    std::fflush(stdout);
  }
};

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--install DIR] (--image PATH | --param NAME) [--port DEVICE] [--baud N] [--png FILE] "
               "[--touch]\n",
               self);
  return 2;
}

// Touches from standard input, one command a line; a bad line is reported and skipped.
class CTouchInput {
 public:
  explicit CTouchInput(CPageScreen& screen) : m_screen(screen), m_notifier(STDIN_FILENO, QSocketNotifier::Read) {
    QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { Read(); });
  }

 private:
  void Read() {
    char bytes[256];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0) {
      m_notifier.setEnabled(false);  // end of input: no more touches
      return;
    }
    m_pending.append(bytes, static_cast<int>(n));
    for (int end; (end = m_pending.indexOf('\n')) >= 0;) {
      const QByteArray line = m_pending.left(end).trimmed();
      m_pending.remove(0, end + 1);
      Run(line);
    }
    if (m_pending.size() > 4096) m_pending.clear();  // no line that long is a command
  }
  void Run(const QByteArray& line) {
    const QList<QByteArray> words = line.simplified().split(' ');
    int x = 0, y = 0;
    if (words.size() != 3 || !NumParse::ParseInt32(words[1].constData(), x) ||
        !NumParse::ParseInt32(words[2].constData(), y)) {
      std::fprintf(stderr, "not a touch: %s\n", line.constData());
      return;
    }
    const POINT at{x, y};
    if (words[0] == "down")
      m_screen.OnMouseDown(at);
    else if (words[0] == "move")
      m_screen.OnMouseMove(at);
    else if (words[0] == "up")
      m_screen.OnMouseUp(at);
    else {
      std::fprintf(stderr, "not a touch: %s\n", line.constData());
      return;
    }
    std::printf("# touch %s\n", line.simplified().constData());
    std::fflush(stdout);
  }

  CPageScreen& m_screen;
  QSocketNotifier m_notifier;
  QByteArray m_pending;
};

void PrintImage(CAppData& app) {
  CProjRuntime& image = app.Runtime();
  const SIZE model = image.GetDevice()->GetResolution();
  std::printf("# image %s\n", QFile::encodeName(image.GetPath()).constData());
  std::printf("# model %s %ldx%ld\n", image.GetDevice()->GetID().toUtf8().constData(), static_cast<long>(model.cx),
              static_cast<long>(model.cy));
  std::printf("# screen %ldx%ld rotation %d\n", static_cast<long>(image.GetScreenSize().cx),
              static_cast<long>(image.GetScreenSize().cy), image.GetRotation());
  int system = 0;
  for (int a = 0xFF00; a <= 0xFF0F; ++a) system += RegExists(a) > 0;
  std::printf("# registers %d system %d\n", image.GetRegisters().GetCount(), system);
  CCommMgr& comm = app.Comm();
  std::printf("# link header %02X %02X crc %d ack %d order %s\n", comm.GetH1(), comm.GetH2(), comm.IsCrcOn(),
              comm.IsAckOn(), comm.GetComm().IsLittleEndian() ? "little" : "big");
  std::printf("# capacities");
  for (int i = 0; i < CCommMgr::kChannels; ++i) std::printf(" %d", comm.GetChannel(i)->GetCapacity());
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const QString self = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
  QString install = QDir(self).filePath(QStringLiteral("../bin"));
  QString image, block, port, png;
  int baud = 115200;
  bool touch = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--touch") {
      touch = true;
      continue;
    }
    if (i + 1 >= argc) return Usage(argv[0]);
    const QString value = QString::fromLocal8Bit(argv[++i]);
    if (arg == "--install")
      install = value;
    else if (arg == "--image")
      image = value;
    else if (arg == "--param")
      block = value;
    else if (arg == "--port")
      port = value;
    else if (arg == "--png")
      png = value;
    else if (arg != "--baud" || !NumParse::ParseInt32(argv[i], baud) || baud <= 0)
      return Usage(argv[0]);
  }
  if (image.isEmpty() == block.isEmpty() || (touch && png.isEmpty())) return Usage(argv[0]);

  // The graph plug-in draws through QtGui; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qapp(argc, argv);
  SetProgramStringTable(&SimStringTable());
  SetMsgBoxPresenter([](const QString& text, UINT) {
    std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
    return IDOK;
  });
  std::unique_ptr<CAppData> app = CAppData::Create(QDir::cleanPath(install));
  if (!app) {
    std::fprintf(stderr, "the install folder %s cannot be used\n", QFile::encodeName(install).constData());
    return 1;
  }
  CStdoutLog log;
  app->Log().SetWindow(&log);
  app->RegEnv().closeMainWindow = [] {
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  };

  std::unique_ptr<CPngScreen> screen;
  if (!png.isEmpty()) screen = std::make_unique<CPngScreen>(*app, png);
  app->Runtime().Load(block.isEmpty() ? image : ReadTargetFromParamBlock(block));
  if (!app->Runtime().IsLoaded()) return 1;
  PrintImage(*app);
  if (screen) screen->Write();
  if (port.isEmpty()) return 0;

  if (pipe(g_pngPipe) != 0) return 1;
  QSocketNotifier pngRequest(g_pngPipe[0], QSocketNotifier::Read);
  QObject::connect(&pngRequest, &QSocketNotifier::activated, [&screen] {
    char bytes[64];
    [[maybe_unused]] const ssize_t n = read(g_pngPipe[0], bytes, sizeof bytes);
    if (screen) screen->Write();
  });
  struct sigaction usr1 = {};
  usr1.sa_handler = OnPngSignal;
  sigaction(SIGUSR1, &usr1, nullptr);

  if (pipe(g_signalPipe) != 0) return 1;
  QSocketNotifier stop(g_signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&stop, &QSocketNotifier::activated, &qapp, &QCoreApplication::quit);
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  std::unique_ptr<CTouchInput> touches;
  if (touch) touches = std::make_unique<CTouchInput>(screen->Screen());

  if (!app->Comm().Open(port, baud)) return 1;
  std::printf("# serving %s at %d\n", QFile::encodeName(port).constData(), baud);
  std::fflush(stdout);
  qapp.exec();
  app->Comm().Close();
  touches.reset();
  screen.reset();  // before the image it shows
  std::printf("# stopped\n");
  std::fflush(stdout);
  return 0;
}
