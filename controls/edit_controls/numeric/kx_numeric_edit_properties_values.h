// The assigned-value flags of a numeric editor's properties: the text editor's and one flag of
// the editor's own setting (the spin edit's ValueType, the currency edit's DecimalPlaces, the calc
// edit's Precision), published by the descendant under that setting's name.  The flag is copied
// by Assign from flags of the same class and cleared by RestoreDefaults; a change is reported to
// the owner.
#pragma once

#include "controls/editors/text_edit/kx_text_edit_properties.h"

class TkxNumericEditPropertiesValues : public TkxTextEditPropertiesValues {
  PR_CLASS(TkxNumericEditPropertiesValues, TkxTextEditPropertiesValues)

 public:
  using TkxTextEditPropertiesValues::TkxTextEditPropertiesValues;

  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;

 protected:
  bool OwnFlag() const { return ownFlag_; }
  void SetOwnFlag(bool Value);

 private:
  bool ownFlag_ = false;
};
