// The record every WM_NOTIFY starts with: the window that sends it, its identifier and the
// notification code.  Controls extend it with their own fields after it.
#pragma once

#include "platform/user/windows/user_types.h"

struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};

// The notifications every common control sends alike.
inline constexpr UINT NM_FIRST = 0, NM_CLICK = NM_FIRST - 2, NM_DBLCLK = NM_FIRST - 3, NM_RETURN = NM_FIRST - 4, NM_RCLICK = NM_FIRST - 5,
                      NM_SETFOCUS = NM_FIRST - 7, NM_KILLFOCUS = NM_FIRST - 8;
