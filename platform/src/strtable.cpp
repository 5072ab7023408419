/*
 * Turns numeric ids into text from the calling thread's scoped table or, when that is null, from
 * one table shared by the whole process.
 */
#include "platform/strtable.h"

#include <atomic>

namespace {
thread_local const CStringTable* t_current = nullptr;
std::atomic<const CStringTable*> g_program{nullptr};
}  // namespace

bool CStringTable::Find(UINT id, QString& text) const {
  for (const StringTableEntry& e : m_entries) {
    if (e.id == id) {
      text = QString::fromUtf8(e.text);
      return true;
    }
  }
  return false;
}

// Scopes nest per thread and must end in reverse order, as each puts back the pointer it found.
CStringTableScope::CStringTableScope(const CStringTable* table) : m_previous(t_current) { t_current = table; }

CStringTableScope::~CStringTableScope() { t_current = m_previous; }

void SetProgramStringTable(const CStringTable* table) { g_program.store(table); }

const CStringTable* CurrentStringTable() { return t_current ? t_current : g_program.load(); }

QString LoadStr(UINT id) {
  QString text;
  // An id missing from the scoped table is not sought in the program's table: id 7 then gives
  // "<string 7>".
  if (const CStringTable* table = CurrentStringTable(); table && table->Find(id, text)) return text;
  return QStringLiteral("<string %1>").arg(id);
}
