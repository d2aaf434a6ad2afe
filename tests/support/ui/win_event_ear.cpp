/*
 * Gathers window-layer accessibility events in one file-level list, which the hook's plain
 * callback fills, the constructor empties and Take filters.
 */
#include "tests/support/ui/win_event_ear.h"

#include <algorithm>

namespace uitest {
namespace {

std::vector<THeard> heard;

void RecordEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG, LONG child, DWORD, DWORD) {
  heard.push_back({event, hwnd, child});
}

}  // namespace

TEventEar::TEventEar() {
  heard.clear();
  hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &RecordEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
}

TEventEar::~TEventEar() { UnhookWinEvent(hook_); }

std::vector<THeard> TEventEar::Take(std::initializer_list<DWORD> events) {
  std::vector<THeard> taken;
  // Matches keep the order heard; events not asked for are lost too, since the whole list is
  // emptied next.
  for (const THeard& h : heard)
    if (std::find(events.begin(), events.end(), h.event) != events.end()) taken.push_back(h);
  heard.clear();
  return taken;
}

}  // namespace uitest
