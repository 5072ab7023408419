// The base of the simulator's list panes.
#pragma once

#include "uilib/wuxlistctrl.h"

class CMyList : public CWuxListCtrl {
 public:
  using CWuxListCtrl::CWuxListCtrl;
};
