// A clock for a child process of a race test: its first pause (a save meeting a held lock, which
// it tries again after a pause) tells the test through the child's channel and waits for the
// test's word; later pauses return at once.  So the test knows the child is waiting, and lets it
// go only once the other process is done.
#pragma once

#include "platform/os/system/clock.h"
#include "tests/support/os/child_process.h"

class SignallingClock final : public Clock {
 public:
  SignallingClock(Channel& channel, DWORD signal) : channel_(channel), signal_(signal) {}
  TDateTime Now() override { return 46000.0; }
  UInt64 TickCount() override { return ticks_; }
  void Sleep(UInt64 milliseconds) override {
    ticks_ += milliseconds;
    if (signalled_) return;
    signalled_ = true;
    channel_.Send(signal_);
    channel_.Receive();
  }

 private:
  Channel& channel_;
  DWORD signal_;
  UInt64 ticks_ = 0;
  bool signalled_ = false;
};
