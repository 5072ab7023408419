// Peak resident memory that a piece of work adds to the process: the kernel's
// high-water mark is reset when the measure starts, and read against what the
// process held then.
#pragma once

#include <malloc.h>

#include <cstring>
#include <fstream>
#include <string>

class PeakRss {
 public:
  PeakRss() {
    malloc_trim(0);                                 // freed heap memory would otherwise be reused without showing
    std::ofstream("/proc/self/clear_refs") << "5";  // VmHWM := VmRSS
    m_startKb = StatusKb("VmRSS:");
  }
  // kB above the start; -1 when the high-water mark could not be had or reset.
  long GrowthKb() const {
    const long peak = StatusKb("VmHWM:");
    return m_startKb > 0 && peak >= m_startKb ? peak - m_startKb : -1;
  }

 private:
  static long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1;
  }
  long m_startKb;
};
