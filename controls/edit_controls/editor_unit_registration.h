// The registrations an editor unit makes at start-up and takes back at shutdown: its properties
// class in the registry of properties classes under its "Name|Description" text, the pair of
// properties class and filter helper with the filter-edits controller, and its editor class with
// the class registry, so that form images read into any form can create it by name.  Shutdown
// takes back the pair and the editor class; the registry entry stays.
#pragma once

#include "platform/classes/components/object.h"
#include "platform/core/strings/res_string.h"

struct TkxEditorUnitClasses {
  TClass Edit;
  TClass Properties;
  TClass FilterHelper;
  const TResStringRec* RegistryText;
};

void RegisterEditorUnitClasses(const TkxEditorUnitClasses& AClasses);
void UnregisterEditorUnitClasses(const TkxEditorUnitClasses& AClasses);
