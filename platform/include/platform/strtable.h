// Compiled-in string tables, one per program and per plug-in, and the
// thread-local "current table" that message ids are looked up in.
#pragma once

#include <QString>
#include <span>

#include "platform/wintypes.h"

struct StringTableEntry {
  UINT id;
  const char* text;  // UTF-8
};

class CStringTable {
 public:
  constexpr explicit CStringTable(std::span<const StringTableEntry> entries) : m_entries(entries) {}
  // The text of id; false when the table has none.
  bool Find(UINT id, QString& text) const;

 private:
  std::span<const StringTableEntry> m_entries;
};

// Makes a table current on this thread for the scope's lifetime, so that a
// message raised inside a plug-in is worded from the plug-in's own table.
class CStringTableScope {
 public:
  explicit CStringTableScope(const CStringTable* table);
  ~CStringTableScope();
  CStringTableScope(const CStringTableScope&) = delete;
  CStringTableScope& operator=(const CStringTableScope&) = delete;

 private:
  const CStringTable* m_previous;
};

// The program's own table, used on threads where no scope is open.
void SetProgramStringTable(const CStringTable* table);
const CStringTable* CurrentStringTable();

// The text of id from the current table; a placeholder naming the id when absent.
QString LoadStr(UINT id);
