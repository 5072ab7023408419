// tovconv IMAGE OUT: runs tov's convert command without a window, so a script can
// produce a ".vrktov" and check it. An existing OUT is replaced. Exit status 0 on
// success; otherwise 1 with the message on standard error (2 for bad usage).
#include <QCoreApplication>
#include <cstdio>

#include "modelcore/core/reporter.h"
#include "tovconvert.h"

namespace {

// Answers Yes to the overwrite question and prints every other message.
class CConsoleReporter final : public CObjBaseImpl<CProjTextReporter> {
 protected:
  int Show(UINT style, const QString& text) override {
    if ((style & MB_TYPEMASK) == MB_YESNO) return IDYES;
    std::FILE* to = (style & MB_ICONMASK) == MB_ICONINFORMATION ? stdout : stderr;
    std::fprintf(to, "%s\n", text.toLocal8Bit().constData());
    return IDOK;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: tovconv IMAGE.vrkbin OUT.vrktov\n");
    return 2;
  }
  CVelObjPtr<CConsoleReporter> reporter = CVelObjPtr<CConsoleReporter>::Adopt(new CConsoleReporter);
  return ConvertCommand(args[1], args[2], reporter.get()) ? 0 : 1;
}
