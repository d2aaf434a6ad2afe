/*
 * Implements assignment as a double dispatch that ends in EConvertError when no override handles
 * it, and builds name paths by recursing through GetOwner.
 */
#include "platform/classes/components/persistent.h"

#include "platform/classes/components/classes_texts.h"
#include "platform/core/strings/format.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"

PR_IMPLEMENT_CLASS(TPersistent)

void TPersistent::Assign(TPersistent* Source) {
  // AssignError does not return, so the next line has a real Source.
  if (Source == nullptr) AssignError(nullptr);
  Source->AssignTo(this);
}

// Raised on Dest, so the message names this object as source and Dest as target.
void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::DefineProperties(TFiler*) {}

void TPersistent::AssignError(TPersistent* Source) {
  const std::string sourceName = Source != nullptr ? Source->ClassName() : std::string("nil");
  throw EConvertError(Format(classes_text::kAssignError, {sourceName, ClassName()}));
}

std::string TPersistent::GetNamePath() const {
  std::string path = ClassName();
  if (const TPersistent* owner = GetOwner()) {
    const std::string ownerPath = owner->GetNamePath();
    if (!ownerPath.empty()) path = ownerPath + "." + path;
  }
  return path;
}
