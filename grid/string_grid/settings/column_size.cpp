// TColumnSize; see column_size.h.
#include "grid/string_grid/settings/column_size.h"

#include "platform/classes/type_info/publisher.h"

// Publishes the seven column-width settings under their names, each with its getter and setter.
// The five with a default repeat the initial value given in the class; Key and Section start empty
// and carry none.
PR_PUBLISH(TColumnSize) {
  p.Property("Key", &TColumnSize::Key, &TColumnSize::SetKey);
  p.Property("Location", &TColumnSize::Location, &TColumnSize::SetLocation).Default(clRegistry);
  p.Property("Save", &TColumnSize::Save, &TColumnSize::SetSave).Default(false);
  p.Property("Section", &TColumnSize::Section, &TColumnSize::SetSection);
  p.Property("Stretch", &TColumnSize::Stretch, &TColumnSize::SetStretch).Default(false);
  p.Property("StretchColumn", &TColumnSize::StretchColumn, &TColumnSize::SetStretchColumn).Default(-1);
  p.Property("SynchWithGrid", &TColumnSize::SynchWithGrid, &TColumnSize::SetSynchWithGrid).Default(false);
}
