/*
 * Makes an editor unit's registrations and takes them back, both from the same
 * TkxEditorUnitClasses record, so a unit passes the same classes to both calls.
 */
#include "controls/edit_controls/editor_unit_registration.h"

#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/foundation/classes/kx_classes.h"
#include "platform/classes/type_info/class_registry.h"

void RegisterEditorUnitClasses(const TkxEditorUnitClasses& AClasses) {
  GetEditPropertiesRegistry().RegisterClassWithText(AClasses.Properties,
                                                    LoadResStringOrReplacement(AClasses.RegistryText));
  GetFilterEditsController()->RegisterPair(AClasses.Properties, AClasses.FilterHelper);
  RegisterClass(AClasses.Edit);
}

void UnregisterEditorUnitClasses(const TkxEditorUnitClasses& AClasses) {
  // Undone in reverse order: the editor class goes first, then the pair its properties class
  // belongs to.
  UnRegisterClass(AClasses.Edit);
  GetFilterEditsController()->UnregisterPair(AClasses.Properties, AClasses.FilterHelper);
}
