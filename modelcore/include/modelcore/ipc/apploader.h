// Starts another program of the system.
#pragma once

#include <QString>

#include "platform/wintypes.h"

class CProjAppLoader {
 public:
  CProjAppLoader() = default;
  CProjAppLoader(const CProjAppLoader&) = delete;
  CProjAppLoader& operator=(const CProjAppLoader&) = delete;
  ~CProjAppLoader() { Close(); }

  // Starts the program (a Windows-style name "x.exe" is mapped to "x") with
  // `arguments`, when not empty, as its one command-line argument; no shell is
  // involved. `show` has no effect here. An earlier program's handle is closed
  // first. S_OK, E_INVALIDARG for a null path, or the start's error as an HRESULT.
  // Every started program is reaped when it ends, whether or not a handle is held.
  HRESULT Load(const QString& program, const QString& arguments, BOOL show);
  // A pidfd of the started program (readable once it has ended), or -1.
  int GetHandle() const { return m_pidfd; }
  // Drops the handle; the program goes on running.
  void Close();

  // Longest command line accepted: the quoted program path, a blank and the arguments.
  static constexpr int kMaxCommandLine = 523;

 private:
  int m_pidfd = -1;
};
