// The designer's reporter as the editing dialogs reach it.
#pragma once

#include <utility>

#include "modelcore/core/reporter.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"

// Shows message `id` with `style`; the button chosen, or IDCANCEL when no
// reporter exists (so a question without an answer changes nothing).
template <class... A>
int ReportMessage(UINT style, UINT id, A&&... a) {
  IProjReporter* reporter = theApp.m_pAppData ? theApp.m_pAppData->m_reporter.get() : nullptr;
  if (!reporter) return IDCANCEL;
  if constexpr (sizeof...(A) == 0) {
    return reporter->ReportI(style, id);
  } else {
    return reporter->ReportIV(style, id, std::forward<A>(a)...);
  }
}
