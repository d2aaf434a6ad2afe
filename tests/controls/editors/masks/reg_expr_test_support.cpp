/*
 * Carries expressions and texts from plain strings into the regular-expression engine: Compile
 * reads from a string stream, Advance takes one character at a time, and a raised compile error is
 * unpacked into its messages in order.
 */
#include "tests/controls/editors/masks/reg_expr_test_support.h"

#include "platform/classes/streams/string_stream.h"

void CompileText(TkxRegExpr& Expr, const std::string& Expression) {
  TStringStream source(Expression);
  Expr.Compile(&source);
}

std::string FeedText(TkxRegExpr& Expr, const std::string& Text) {
  std::string taken;
  for (char ch : Text) {
    // A refused character is skipped and feeding goes on, so the result can be shorter than Text.
    if (Expr.Advance(ch)) taken += ch;
  }
  return taken;
}

std::vector<std::string> CompileErrors(const std::string& Expression) {
  TkxRegExpr expr;
  std::vector<std::string> texts;
  try {
    CompileText(expr, Expression);
  } catch (const EkxRegExprError& error) {
    for (Integer i = 0; i < error.Errors().Count(); ++i) texts.push_back(error.Errors().Items(i).FullText());
  }
  return texts;
}
