// Text properties that answer the editing style a test chose, as drop-down editors answer their
// list styles.  The style is read whenever the editor asks, so a test sets it before it makes the
// editor and puts tesFreeText back when done.
#pragma once

#include "controls/editors/text_edit/kx_text_edit_properties.h"

namespace edittest {

inline TkxTextEntryStyle gStyle = tesFreeText;

class TStyledProperties : public TkxCustomTextEditProperties {
 public:
  using TkxCustomTextEditProperties::TkxCustomTextEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TStyledProperties(AOwner); }
  TkxTextEntryStyle GetEditingStyle() const override { return gStyle; }
};

}  // namespace edittest
