/*
 * Reports failures as two error boxes, the number with its meaning and then the caller's text, and
 * afterwards requests the program's end with code 1. The request comes last, so the boxes are
 * shown first, and callers must still return by themselves.
 */
#include "suite/wrapper/fatal_error.h"

#include "platform/core/strings/cp874.h"
#include "platform/os/classic_files/classic_io.h"
#include "suite/wrapper/error_messages.h"
#include "suite/isam/status/isam_error_text.h"
#include "suite/texts/number_text.h"
#include "suite/runtime/program_end.h"
#include "suite/runtime/user_interface.h"

namespace {

void ShowNumberAndText(Integer n, const std::string& numberText, const std::string& text) {
  ShowErrorBox(IntToText(n) + ": " + numberText);
  ShowErrorBox(text);
}

}  // namespace

void IsamFatalErrorText(Integer n, const std::string& text) {
  ShowNumberAndText(n, IsamErrorText(n), text);
  ErrorMsgLookup(static_cast<Word>(n));
  RequestProgramEnd(1);
}

// The second box call is still made, with an empty text.
void IsamFatalError(Integer n) { IsamFatalErrorText(n, {}); }

// Takes system or I/O numbers, not engine ones, so ErrorMsgLookup is not consulted.
void FileFatalErrorText(Integer ioResult, const std::string& text) {
  ShowNumberAndText(ioResult, InOutErrorMessage(ioResult), text);
  RequestProgramEnd(1);
}

std::string CannotOpenFileText(const std::string& name) {
  return std::string("ไม่สามารถเปิดแฟ้มข้อมูล "_cp874) + name + std::string(" ได้."_cp874);
}

std::string CannotCreateFileText(const std::string& name) {
  return std::string("ไม่สามารถสร้างแฟ้มข้อมูล "_cp874) + name;
}
