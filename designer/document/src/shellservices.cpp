#include "document/shellservices.h"

namespace {
IShellServices* g_services = nullptr;
}  // namespace

void SetShellServices(IShellServices* services) { g_services = services; }

IShellServices* ShellServices() { return g_services; }
