// The plug-in stand-in that the plug-in set tests load for all seven services: one
// library exporting every factory, logging what the host asks of it.
#pragma once

#include <string>

// Each call appends "<service>:<what>;" to *log: creations with their arguments,
// the image library's ranges, folder and index writes, the model extension's
// service queries and every release. With `sysRegs` false the model extension has
// no system-register service. The image library's folder opens only when it exists.
extern "C" void PluginsTestSetup(std::string* log, bool sysRegs);
using PFN_PluginsTestSetup = void (*)(std::string* log, bool sysRegs);
