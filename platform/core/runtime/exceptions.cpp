/*
 * Throws the abort and conversion errors, copying the rejected text whole.
 */
#include "platform/core/runtime/exceptions.h"

void Abort() { throw EAbort("Operation aborted"); }

void RaiseNotValid(std::string_view text, const char* what) {
  throw EConvertError("'" + std::string(text) + "' is not a valid " + what);
}
