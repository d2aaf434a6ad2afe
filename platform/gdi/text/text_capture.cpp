// Listeners of device contexts' text; see text_capture.h.
#include "platform/gdi/text/text_capture.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/device_contexts/device_context.h"

namespace gdi {
namespace {

// Maps device contexts to their text listeners in one table shared by the whole process. Changes
// are made under the mutex and then publish the new count, which lookups read first. Contexts are
// keyed by address and listeners are not owned, so both must outlive their entry.
struct CaptureTable {
  std::mutex lock;
  std::unordered_map<const DeviceContext*, TextCapture*> listeners;
  std::atomic<int> count{0};   // listeners set: text output skips the table while it is 0
};

CaptureTable& Captures() {
  static CaptureTable table;
  return table;
}

}  // namespace

bool SetTextCapture(HDC Dc, TextCapture* Capture) {
  const DeviceContext* context = FindDC(Dc);
  if (context != nullptr) SetTextCapture(*context, Capture);
  return context != nullptr;
}

void SetTextCapture(const DeviceContext& Dc, TextCapture* Capture) {
  CaptureTable& table = Captures();
  std::lock_guard<std::mutex> guard(table.lock);
  if (Capture != nullptr) {
    table.listeners[&Dc] = Capture;
  } else {
    table.listeners.erase(&Dc);
  }
  // Taken from the map's size, so replacing a listener or removing an absent one cannot skew it.
  table.count.store(int(table.listeners.size()), std::memory_order_relaxed);
}

TextCapture* FindTextCapture(const DeviceContext& Dc) {
  CaptureTable& table = Captures();
  // Relaxed order is enough because the map itself is read under the lock.
  if (table.count.load(std::memory_order_relaxed) == 0) return nullptr;
  std::lock_guard<std::mutex> guard(table.lock);
  const auto found = table.listeners.find(&Dc);
  return found == table.listeners.end() ? nullptr : found->second;
}

}  // namespace gdi
