#include "platform/user/windows/window_free_listeners.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace user {
namespace {

struct Listeners {
  std::mutex mutex;
  std::vector<WindowFreeListener> list;
};

// Never destroyed: windows are freed while the program's statics go at exit.
Listeners& AllListeners() {
  static Listeners& listeners = *new Listeners;
  return listeners;
}

}  // namespace

void AddWindowFreeListener(WindowFreeListener Listener) {
  Listeners& all = AllListeners();
  const std::lock_guard lock(all.mutex);
  if (std::find(all.list.begin(), all.list.end(), Listener) == all.list.end()) all.list.push_back(Listener);
}

void TellWindowFreed(HWND Window) {
  Listeners& all = AllListeners();
  std::vector<WindowFreeListener> listeners;
  {
    const std::lock_guard lock(all.mutex);
    listeners = all.list;   // a listener may add another
  }
  for (WindowFreeListener listener : listeners) listener(Window);
}

}  // namespace user
