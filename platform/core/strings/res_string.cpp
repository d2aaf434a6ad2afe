/*
 * Copies a record's text into a string the caller owns.
 */
#include "platform/core/strings/res_string.h"

std::string LoadResString(PResStringRec ResStringRec) {
  if (ResStringRec == nullptr || ResStringRec->Text == nullptr) return {};
  return ResStringRec->Text;
}
