// A windowed control's input method mode: what each TImeMode asks of the window's input context.
#include "platform/shims/libraries/input_method.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/input/focus.h"

namespace {

// The conversion mode of the modes that open the context in one (imSAlpha .. imHanguel).
DWORD ConversionOf(TImeMode mode) {
  switch (mode) {
    case imSAlpha: return IME_CMODE_ALPHANUMERIC;
    case imAlpha: return IME_CMODE_ALPHANUMERIC | IME_CMODE_FULLSHAPE;
    case imHira: return IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;
    case imSKata: return IME_CMODE_NATIVE | IME_CMODE_KATAKANA;
    case imKata: return IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE;
    case imSHanguel: return IME_CMODE_NATIVE;
    default: return IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;   // imChinese, imHanguel
  }
}

// Opens or closes the context, or opens it in the mode's conversion mode.
void ApplyMode(TImeMode mode, HIMC own) {
  if (mode == imDontCare || own == nullptr) return;
  if (mode == imClose || mode == imOpen) {
    ImmSetOpenStatus(own, mode == imOpen);
    return;
  }
  DWORD sentence = 0;
  ImmGetConversionStatus(own, nullptr, &sentence);
  ImmSetOpenStatus(own, TRUE);
  ImmSetConversionStatus(own, ConversionOf(mode), sentence);
}

}  // namespace

void TWinControl::SetImeMode(TImeMode Value) {
  imeMode_ = Value;
  if (HandleAllocated() && GetFocus() == WindowHandle()) SetIme();
}

void TWinControl::SetIme() {
  if (!HandleAllocated()) return;
  const HWND window = WindowHandle();
  if (imeMode_ == imDisable) {
    ImmAssociateContext(window, nullptr);
  } else {
    ime::RestoreContext(window);
    ApplyMode(imeMode_, ImmGetContext(window));
  }
  ime::FocusArrived(window);
}
