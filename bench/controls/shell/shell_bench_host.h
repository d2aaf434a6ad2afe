// The parent a shell view needs in a benchmark: a top-level window of the platform and a control
// of the class library over it, through which the view's notifications come back to it.
#pragma once

#include <memory>

#include "platform/ui/controls/win_control.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

class ShellBenchHost {
 public:
  ShellBenchHost(const char* className, int width, int height) {
    user::EnsureClassRegistered(user::ClassRecord(className, &DefWindowProcA));
    window_ = CreateWindowExA(0, className, "", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr, nullptr,
                              nullptr);
    control_ = std::make_unique<TWinControl>(nullptr);
    control_->SetParentWindow(window_);
    control_->SetBounds(0, 0, width, height);
  }
  // The control goes before its window.
  ~ShellBenchHost() {
    control_.reset();
    DestroyWindow(window_);
  }
  ShellBenchHost(const ShellBenchHost&) = delete;
  ShellBenchHost& operator=(const ShellBenchHost&) = delete;

  TWinControl* Control() const { return control_.get(); }

 private:
  HWND window_ = nullptr;
  std::unique_ptr<TWinControl> control_;
};
