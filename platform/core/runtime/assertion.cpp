/*
 * Turns a failed condition into an exception whose text ends with the caller's position; a true
 * condition returns before any string is built.
 */
#include "platform/core/runtime/assertion.h"

#include <string>

#include "platform/core/runtime/exceptions.h"

void Assert(bool condition, std::string_view message, std::source_location where) {
  if (condition) return;
  std::string text(message.empty() ? std::string_view("Assertion failure") : message);
  text += " (";
  text += where.file_name();
  text += ", line ";
  text += std::to_string(where.line());
  text += ')';
  throw EAssertionFailed(std::move(text));
}
