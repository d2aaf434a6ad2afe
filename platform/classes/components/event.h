// Events: the class library's method pointers ("procedure ... of object") as Event<Sig>.
//
// An event is unassigned, bound to a method of an object (Bind), or assigned any callable.  It is
// called only when assigned: calling an unassigned event does nothing (and answers R{}).  A bound
// event remembers its TMethod (the object and the erased method pointer) so that the component
// writer can name the method and Assign helpers can compare events; a callable has no TMethod.
// SameHandler tells whether two events hold the same handler: the same method of the same object,
// or copies of one and the same callable assignment (two lambdas are never the same handler).
//     Event<void(TObject* Sender)> OnClick;      if (OnClick) ...      OnClick(this);
//     OnClick.Bind(form, &TForm1::Button1Click);  OnClick = [&](TObject*) { ... };
//
// The callable an event holds is shared by the event and its copies, and each call holds it for
// its length: a handler may clear or replace its own event (or free the object holding it, where
// that object allows it) and still run on in its own closure.  Copies of one assignment share one
// callable, its state included (a mutable lambda's captures).
//
// An event may count its handler's calls into a THandlerCount (CountHandlersIn): an object whose
// code goes on after its handlers return (so it must not be freed under one) counts its events
// into one and asks it whether a handler runs.  The count belongs to the event's place, not to its
// handler: a copy of an event counts nowhere, and an assignment keeps the count of the event
// assigned to.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class TObject;

// A method pointer with its class erased (its bytes); only compared and handed back to the class
// that made it.  All bytes zero: no method.
struct TMethodCode {
  alignas(void*) unsigned char bytes[16] = {};
  bool IsNull() const { return *this == TMethodCode{}; }
  friend bool operator==(const TMethodCode& a, const TMethodCode& b) {
    return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
  }
};

struct TMethod {
  TMethodCode Code;
  TObject* Data = nullptr;
  friend bool operator==(const TMethod&, const TMethod&) = default;
};

template <class M>
TMethodCode EraseMethod(M method) {
  static_assert(std::is_member_function_pointer_v<M> && sizeof(M) <= sizeof(TMethodCode::bytes));
  TMethodCode code;
  std::memcpy(code.bytes, &method, sizeof(M));
  return code;
}
template <class M>
M RestoreMethod(const TMethodCode& code) {
  M method;
  std::memcpy(&method, code.bytes, sizeof(M));
  return method;
}

// The calls running now of the handlers of the events counted into it (they may nest); Returned
// runs each time the last of them has returned.
class THandlerCount {
 public:
  bool Running() const { return running_ > 0; }

 protected:
  THandlerCount() = default;
  ~THandlerCount() = default;
  THandlerCount(const THandlerCount&) = delete;
  THandlerCount& operator=(const THandlerCount&) = delete;
  virtual void Returned() {}

 private:
  friend class TEventBase;
  int running_ = 0;
};

// The untyped face of every event, used by the property system.
class TEventBase {
 public:
  virtual ~TEventBase() = default;
  // The handler's calls count into Count from now on (nullptr: into none).
  void CountHandlersIn(THandlerCount* Count) { count_ = Count; }
  const TMethod& Method() const { return method_; }
  virtual void Clear() = 0;
  bool SameHandler(const TEventBase& Other) const {
    if (!method_.Code.IsNull() || !Other.method_.Code.IsNull()) return method_ == Other.method_;
    return identity_ != 0 && identity_ == Other.identity_;
  }

 protected:
  TEventBase() = default;
  TEventBase(const TEventBase& Other) : method_(Other.method_), identity_(Other.identity_) {}
  TEventBase& operator=(const TEventBase& Other) {
    method_ = Other.method_;
    identity_ = Other.identity_;
    return *this;
  }

  // A new number for each assignment; copies of an event keep their assignment's.
  static std::uint64_t NextIdentity();

  // Counts one call of the handler for its length (also when the handler raises).
  class CountedCall {
   public:
    explicit CountedCall(THandlerCount* Count) : count_(Count) {
      if (count_ != nullptr) ++count_->running_;
    }
    ~CountedCall() {
      if (count_ != nullptr && --count_->running_ == 0) count_->Returned();
    }
    CountedCall(const CountedCall&) = delete;
    CountedCall& operator=(const CountedCall&) = delete;

   private:
    THandlerCount* count_;
  };

  TMethod method_;
  std::uint64_t identity_ = 0;   // 0: unassigned
  THandlerCount* count_ = nullptr;
};

template <class Sig>
class Event;

template <class R, class... A>
class Event<R(A...)> final : public TEventBase {
 public:
  using Signature = R(A...);

  Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...> &&
                                              !std::is_same_v<std::decay_t<F>, Event>>>
  Event& operator=(F&& callable) {
    Callable held(std::forward<F>(callable));
    call_ = held ? std::make_shared<Callable>(std::move(held)) : nullptr;   // a null callable: unassigned
    method_ = {};
    identity_ = NextIdentity();
    return *this;
  }
  Event& operator=(std::nullptr_t) {
    Clear();
    return *this;
  }

  // Binds a method of object: the call becomes (object->*method)(args...).
  template <class C, class B>
  void Bind(C* object, R (B::*method)(A...)) {
    B* target = object;
    call_ = std::make_shared<Callable>(
        [target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); });
    method_.Code = EraseMethod(method);
    identity_ = NextIdentity();
    if constexpr (std::is_base_of_v<TObject, B>)
      method_.Data = static_cast<TObject*>(target);
    else
      method_.Data = nullptr;
  }

  void Clear() override {
    call_ = nullptr;
    method_ = {};
    identity_ = 0;
  }
  explicit operator bool() const { return static_cast<bool>(call_); }

  R operator()(A... args) const {
    if (call_) {
      const std::shared_ptr<Callable> running = call_;   // alive for the call, whatever the handler assigns
      const CountedCall counted(count_);
      return (*running)(std::forward<A>(args)...);
    }
    if constexpr (!std::is_void_v<R>) return R{};
  }

 private:
  using Callable = std::function<R(A...)>;
  std::shared_ptr<Callable> call_;   // never holds an empty function
};

using TNotifyEvent = Event<void(TObject* Sender)>;
