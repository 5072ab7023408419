// The version gate of every open: the designer opens project files of format
// 3.1 only. An older file is offered an upgrade (with a backup of the project
// folder made by the model extension, or without); a newer one is refused. Each
// step writes its message into the context and returns FALSE on failure.
#pragma once

#include "platform/wintypes.h"

struct CProjLoadCtx;
class CProjPersist;

// ((VerMajor & 0xFFFF) << 16) | (VerMinor & 0xFFFF); 3.1 is current.
inline constexpr UINT kProjCurrentVersionKey = 0x30001;
UINT ProjectVersionKey(const CProjPersist& persist);

// Reads the file, checks its version and upgrades it when the user agrees. TRUE
// with the document, the project-file object and the device model in the context.
BOOL OpenProjectFile(CProjLoadCtx& ctx);
// Reads the file into the context (dropping what an earlier read left) and
// finds its device model among the installed ones.
BOOL LoadProjectFile(CProjLoadCtx& ctx);
// Asks whether to upgrade: 1 back up then upgrade, 2 upgrade only, 0 cancel.
int QueryUpgradeProject();
// Backs up the project folder through the model extension of the file's model.
// The user's cancel of the destination choice counts as done.
BOOL BackupProjectFolder(CProjLoadCtx& ctx);
// Writes version 3.1 into the file (nothing else changes); a failed write
// leaves the old file.
BOOL StampProjectVersion(CProjLoadCtx& ctx);
