// TGridEditSession: the phase changes and the start of a validation.
#include "grid/string_grid/editing/grid_edit_session.h"

// Keeps the two halves of the phase apart: SetActive changes the use and preserves the open
// control, OpenControl does the reverse, and CloseControl clears both.
void TGridEditSession::SetActive(bool Value) {
  if (Value)
    phase_ = EditControlOpened() ? epControl : epEditor;
  else
    phase_ = EditControlOpened() ? epControlIdle : epIdle;
}

void TGridEditSession::OpenControl() {
  phase_ = Active() ? epControl : epControlIdle;
  started_ = true;
}

bool TGridEditSession::CloseControl() {
  const bool wasOpen = EditControlOpened();
  phase_ = epIdle;
  return wasOpen;
}

void TGridEditSession::Show(bool Start) {
  shown_ = true;
  if (Start) started_ = true;
}

bool TGridEditSession::BeginValidation() {
  // Clearing started_ makes a second call return false until the mark is set again; validating_ is
  // only read here.
  if (!started_ || validating_) return false;
  started_ = false;
  return true;
}

void TGridEditSession::Keep(Integer ACol, Integer ARow, const std::string& Text, const std::u16string& WideText) {
  col_ = ACol;
  row_ = ARow;
  keptText_ = Text;
  keptWideText_ = WideText;
}
