// Test helper started by the launcher tests: writes what it received into the
// file named by PARAMBLOCK_CHILD_REPORT. With one argument it opens that parameter
// block, signals the writer, and reports the results and the item "target".
#include <cstdio>
#include <cstdlib>

#include "modelcore/ipc/paramblock.h"

int main(int argc, char** argv) {
  const char* reportPath = std::getenv("PARAMBLOCK_CHILD_REPORT");
  if (!reportPath) return 2;
  FILE* report = std::fopen(reportPath, "w");
  if (!report) return 2;
  std::fprintf(report, "argc=%d\n", argc);
  for (int i = 1; i < argc; ++i) std::fprintf(report, "arg%d=%s\n", i, argv[i]);
  if (argc == 2) {
    IProjParamReader* reader = nullptr;
    std::fprintf(report, "open=%08X\n",
                 static_cast<unsigned>(CreateParamReaderObject(QString::fromUtf8(argv[1]), &reader)));
    if (reader) {
      std::fprintf(report, "signal=%08X\n", static_cast<unsigned>(reader->SignalDone()));
      QString target;
      if (reader->GetString(QStringLiteral("target"), &target) == S_OK)
        std::fprintf(report, "target=%s\n", target.toUtf8().constData());
      reader->Release();
    }
  }
  std::fclose(report);
  return 0;
}
