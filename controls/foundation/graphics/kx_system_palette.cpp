// The shared palette listener, its reference count and its broadcast.
//
// Invariant: the listener exists exactly while the count of live notifiers is above zero, or while
// it is broadcasting (a handler that frees the last notifier leaves the listener to be freed when
// the broadcast ends, so the walk never touches freed lists).
#include "controls/foundation/graphics/kx_system_palette.h"

#include <memory>

#include "controls/foundation/classes/kx_exit_safe_owner.h"
#include "controls/foundation/classes/notifier_list.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"

namespace {

class TkxSystemPaletteChangedListener {
 public:
  TkxSystemPaletteChangedListener();
  ~TkxSystemPaletteChangedListener();

  void Join(TkxSystemPaletteChangedNotifier* Notifier);
  void Leave(TkxSystemPaletteChangedNotifier* Notifier);
  bool Broadcasting() const { return broadcasting_ > 0; }

 private:
  void WndProc(TMessage& Message);
  void BroadcastChange();
  TNotifierList<TkxSystemPaletteChangedNotifier>& ListOf(const TkxSystemPaletteChangedNotifier* Notifier) {
    return Notifier->Primary() ? primaryNotifiers_ : notifiers_;
  }

  HWND window_ = nullptr;
  TNotifierList<TkxSystemPaletteChangedNotifier> notifiers_;
  TNotifierList<TkxSystemPaletteChangedNotifier> primaryNotifiers_;
  Integer broadcasting_ = 0;
};

// Never freed at exit: notifiers held by other statics (the brush cache) leave it during their own
// exit-time destruction, which may come after this file's.
std::unique_ptr<TkxSystemPaletteChangedListener>& Listener() {
  return ExitSafeOwner<TkxSystemPaletteChangedListener>();
}
Integer listenerRefCount = 0;

void FreePaletteListener() { Listener().reset(); }

TkxSystemPaletteChangedListener* AcquirePaletteListener() {
  if (listenerRefCount++ == 0 && Listener() == nullptr)
    Listener() = std::make_unique<TkxSystemPaletteChangedListener>();
  return Listener().get();
}

void ReleasePaletteListener() {
  if (--listenerRefCount == 0 && !Listener()->Broadcasting()) FreePaletteListener();
}

TkxSystemPaletteChangedListener::TkxSystemPaletteChangedListener() {
  Office11ColorsAddRef();
  TWndMethod method;
  method.Bind(this, &TkxSystemPaletteChangedListener::WndProc);
  window_ = AllocateHWnd(method);
}

TkxSystemPaletteChangedListener::~TkxSystemPaletteChangedListener() {
  DeallocateHWnd(window_);
  Office11ColorsRelease();
}

void TkxSystemPaletteChangedListener::Join(TkxSystemPaletteChangedNotifier* Notifier) { ListOf(Notifier).Add(Notifier); }

void TkxSystemPaletteChangedListener::Leave(TkxSystemPaletteChangedNotifier* Notifier) {
  ListOf(Notifier).Remove(Notifier);
}

void TkxSystemPaletteChangedListener::WndProc(TMessage& Message) {
  const ScopeExit answer(
      [&, window = window_] { Message.Result = DefWindowProcA(window, Message.Msg, Message.WParam, Message.LParam); });
  if (Message.Msg == WM_SYSCOLORCHANGE) BroadcastChange();
}

void TkxSystemPaletteChangedListener::BroadcastChange() {
  ++broadcasting_;
  const ScopeExit end([this] {
    if (--broadcasting_ == 0 && listenerRefCount == 0) FreePaletteListener();
  });
  Office11ColorsRefresh();
  const auto fire = [](TkxSystemPaletteChangedNotifier* notifier) { notifier->FireChanged(); };
  primaryNotifiers_.Walk(true, fire);
  notifiers_.Walk(true, fire);
}

}  // namespace

TkxSystemPaletteChangedNotifier::TkxSystemPaletteChangedNotifier(bool APrimary) : primary_(APrimary) {
  AcquirePaletteListener()->Join(this);
}

TkxSystemPaletteChangedNotifier::~TkxSystemPaletteChangedNotifier() {
  Listener()->Leave(this);
  ReleasePaletteListener();
}

void TkxSystemPaletteChangedNotifier::FireChanged() { OnSystemPaletteChanged(); }

bool IsPaletteListenerAlive() { return Listener() != nullptr; }
