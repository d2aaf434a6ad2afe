// TRunningHandlers: the calls of a component's handlers running now, for a component whose code
// goes on with it after a handler returns (a windowed control handling a message, a timer running
// OnTimer), so that a form or panel freed meanwhile waits for them (TWinControl::DefersFree).
//
// Each call is a TCall on the caller's stack, innermost first.  When the outermost returns, the
// windowed controls above the component that wait to be freed are told
// (TWinControl::HandlersReturnedIn).  A component freed at once under a call (its owner or parent
// going with it) destroys its TRunningHandlers, which clears every call's link: nothing of the
// component is read after that.
#pragma once

class TComponent;

class TRunningHandlers {
 public:
  TRunningHandlers() = default;
  ~TRunningHandlers();
  TRunningHandlers(const TRunningHandlers&) = delete;
  TRunningHandlers& operator=(const TRunningHandlers&) = delete;

  bool Running() const { return innermost_ != nullptr; }

  // One call of a handler of Component, for the TCall's life.
  class TCall {
   public:
    TCall(TRunningHandlers& Handlers, TComponent* Component);
    ~TCall();
    TCall(const TCall&) = delete;
    TCall& operator=(const TCall&) = delete;

   private:
    friend class TRunningHandlers;
    TRunningHandlers* handlers_;   // nullptr once the component went
    TComponent* component_;
    TCall* outer_;
  };

 private:
  TCall* innermost_ = nullptr;
};
