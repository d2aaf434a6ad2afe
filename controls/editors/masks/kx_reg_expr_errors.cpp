/*
 * Turns recorded errors into display text and joins a whole list into the message of the exception
 * for a failed compilation.
 */
#include "controls/editors/masks/kx_reg_expr_errors.h"

#include "controls/foundation/classes/kx_classes.h"
#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"

std::string TkxRegExprError::FullText() const {
  std::string text;
  if (Line > 0) {
    text = "Line" + IntToStr(Line);
    if (Column > 0) text += ", Char" + IntToStr(Column);
    text += ": ";
  }
  return text + Message;
}

void TkxRegExprErrors::Add(Integer Line, Integer Column, std::string Message) {
  items_.emplace_back(Line, Column, std::move(Message));
}

void TkxRegExprErrors::Add(Integer Line, Integer Column, PResStringRec Text, const std::string& Argument) {
  const std::string text = LoadResStringOrReplacement(Text);
  Add(Line, Column, Argument.empty() ? text : Format(text, {Argument}));
}

namespace {

std::string JoinFullTexts(const TkxRegExprErrors& Errors) {
  std::string text;
  for (Integer i = 0; i < Errors.Count(); ++i) {
    if (i > 0) text += "\r\n";
    text += Errors.Items(i).FullText();
  }
  return text;
}

}  // namespace

// The base class is built before errors_, so the message has to come from the parameter.
EkxRegExprError::EkxRegExprError(const TkxRegExprErrors& AErrors)
    : EkxEditError(JoinFullTexts(AErrors)), errors_(AErrors) {}
