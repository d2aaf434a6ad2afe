#include "platform/user/backend/atspi/atspi_bridge.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "platform/os/system/module_name.h"
#include "platform/shims/accessibility/accessibility_library.h"
#include "platform/shims/accessibility/accessible_item.h"
#include "platform/user/backend/atspi/atspi_objects.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_queue.h"
#include "platform/user/messages/win_events.h"
#include "platform/user/system/display_choice.h"
#include "platform/user/windows/window_pos.h"

namespace user {
namespace {

constexpr DWORD kServeStepMs = 10;
// How long the bus is served after the start before the focus is announced (the registry's answer
// to the toolkit's bridge takes a few milliseconds; a loaded machine, more).
constexpr std::chrono::milliseconds kStartFocusDelay{500};
HWINEVENTHOOK eventHook = nullptr;
// Whether a focus event went out since the bridge started: the focus then moved after the bus
// listened, and that event told it.
bool focusToldSinceStart = false;

bool SessionHasBus() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  const char* off = std::getenv("NO_AT_BRIDGE");
  if (off != nullptr && std::string_view(off) == "1") return false;
  return set("AT_SPI_BUS_ADDRESS") || set("DBUS_SESSION_BUS_ADDRESS");
}

// The toolkit object an event names: the window's object, or its child, found or made by `wrap`.
_AtkObject* EventObject(HWND hwnd, LONG child, _AtkObject* (*wrap)(IAccessible*) = &atspi::ToolkitObjectOf) {
  TInterfacePtr<IOleDispatch> object;
  if (FAILED(AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), IID_IAccessible, object))) return nullptr;
  auto* a = Supports<IAccessible>(object.get());
  if (a == nullptr) return nullptr;
  if (child != CHILDID_SELF) {
    TInterfacePtr<IOleDispatch> item;
    if (a->get_accChild(VariantOfI4(child), item) != S_OK) return nullptr;
    a = Supports<IAccessible>(item.get());
    if (a == nullptr) return nullptr;
    object = item;
  }
  return wrap(a);
}

// The toolkit object of the item a window says has the focus (a list's caret item), null when none
// does: announced after the window, whose own focus event the window layer sends once the window
// has handled getting the keyboard.
_AtkObject* FocusedItemObject(HWND hwnd) {
  TInterfacePtr<IOleDispatch> object;
  if (FAILED(AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), IID_IAccessible, object))) return nullptr;
  auto* a = Supports<IAccessible>(object.get());
  VARIANT focus;
  if (a == nullptr || a->get_accFocus(focus) != S_OK || focus.vt != VT_DISPATCH) return nullptr;
  auto* item = Supports<TAccessibleItem>(focus.pdispVal.get());
  return item != nullptr ? atspi::ToolkitObjectOf(item) : nullptr;
}

// A change to be heard (a value, a live region's text): of an object the bus knows, or of a window
// on the screen, whose object is made for it; a window still being made is not asked.
_AtkObject* ChangedObject(HWND hwnd, LONG child) {
  if (atspi::KnownToolkitObjectOf(hwnd) == nullptr && !IsWindowVisible(hwnd)) return nullptr;
  return EventObject(hwnd, child, &atspi::ChangedToolkitObjectOf);
}

// Windows still being made announce their names too; only objects the bus knows are told, so no
// half-made window is asked for its object.
void OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG, LONG child, DWORD, DWORD) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      focusToldSinceStart = true;
      if (_AtkObject* o = EventObject(hwnd, child)) atspi::AnnounceFocus(o);
      if (child != CHILDID_SELF) return;
      if (_AtkObject* item = FocusedItemObject(hwnd)) atspi::AnnounceFocus(item);
      return;
    case EVENT_SYSTEM_FOREGROUND:
      atspi::AnnounceActivation(EventObject(hwnd, CHILDID_SELF));
      return;
    case EVENT_OBJECT_VALUECHANGE:
      if (_AtkObject* o = ChangedObject(hwnd, child)) atspi::AnnounceTextChange(o);
      return;
    case EVENT_OBJECT_LIVEREGIONCHANGED:
      if (_AtkObject* o = ChangedObject(hwnd, child)) {
        atspi::AnnounceNameChange(o);
        atspi::AnnounceTextChange(o);
      }
      return;
    case EVENT_SYSTEM_MENUPOPUPSTART:
      if (_AtkObject* o = EventObject(hwnd, CHILDID_SELF)) {
        atspi::RememberWindow(hwnd, o);
        atspi::AnnounceTopLevel(o, true);
      }
      return;
    case EVENT_SYSTEM_MENUPOPUPEND:
      if (_AtkObject* o = atspi::KnownToolkitObjectOf(hwnd)) atspi::AnnounceTopLevel(o, false);
      atspi::ForgetGone();
      return;
    case EVENT_OBJECT_NAMECHANGE:
      if (_AtkObject* o = atspi::KnownToolkitObjectOf(hwnd)) atspi::AnnounceNameChange(o);
      return;
    case EVENT_OBJECT_DESCRIPTIONCHANGE:
      if (_AtkObject* o = atspi::KnownToolkitObjectOf(hwnd)) atspi::AnnounceDescriptionChange(o);
      return;
    case EVENT_OBJECT_STATECHANGE:
      if (_AtkObject* o = atspi::KnownToolkitObjectOf(hwnd)) atspi::AnnounceStateChange(o);
      return;
    case EVENT_OBJECT_DESTROY: atspi::ForgetWindow(hwnd); return;
    default: return;
  }
}

std::string ProgramName() {
  const std::string path = ModuleFileName();
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<Backend> WrapDisplay(std::unique_ptr<Backend> display) { return AtspiBridge::Wrap(std::move(display)); }

}  // namespace

AtspiBridge::~AtspiBridge() {
  if (eventHook != nullptr) UnhookWinEvent(eventHook);
  eventHook = nullptr;
}

std::unique_ptr<Backend> AtspiBridge::Wrap(std::unique_ptr<Backend> display) {
  if (!SessionHasBus()) return display;
  return std::make_unique<AtspiBridge>(std::move(display));
}

void AtspiBridge::WindowChanged(HWND hwnd) {
  display_->WindowChanged(hwnd);
  if (!tried_ && IsWindowVisible(hwnd)) Start();
}

void AtspiBridge::Start() {
  tried_ = true;
  running_ = atspi::StartToolkit(ProgramName());
  if (!running_) return;
  eventHook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &OnWinEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  focusToldSinceStart = false;
  focusToTellAt_ = std::chrono::steady_clock::now() + kStartFocusDelay;
}

// The first window shown was activated and gave the keys to its control while it was being shown,
// before the bridge listened, and what the toolkit's bridge sends before the bus's registry has answered it reaches
// no reader (the payroll tool's company dialog said nothing until a key was pressed): once the
// bus has been served a while, the control that has the keys is announced, unless the focus has
// moved since and its event told it (a reader quick with its keys heard the list and its value
// twice, the second time from here).
void AtspiBridge::TellStartFocus() {
  if (!focusToTellAt_ || std::chrono::steady_clock::now() < *focusToTellAt_) return;
  focusToTellAt_.reset();
  if (const HWND window = GetActiveWindow()) OnWinEvent(eventHook, EVENT_SYSTEM_FOREGROUND, window, OBJID_WINDOW, CHILDID_SELF, 0, 0);
  if (focusToldSinceStart) return;
  if (const HWND focus = GetFocus()) OnWinEvent(eventHook, EVENT_OBJECT_FOCUS, focus, OBJID_CLIENT, CHILDID_SELF, 0, 0);
}

bool AtspiBridge::PumpEvents(std::optional<DWORD> timeoutMs) {
  if (!running_) return display_->PumpEvents(timeoutMs);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs.value_or(0));
  MessageQueue& queue = MessageQueue::Current();
  for (;;) {
    atspi::DispatchBus();
    TellStartFocus();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    const bool any = display_->PumpEvents(left > 0 ? std::optional<DWORD>(DWORD(std::min<long long>(left, kServeStepMs)))
                                                   : std::nullopt);
    if (any || left <= kServeStepMs || queue.HasPosted() || queue.HasSent()) {
      atspi::DispatchBus();
      return any;
    }
  }
}

}  // namespace user

extern "C" const bool pr_atspi_bridge_offered = user::OfferDisplayWrapper(&user::WrapDisplay);
