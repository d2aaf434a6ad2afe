// TDocumentPropertiesForm: the document properties dialog of the printing layer
// (print_driver.h), a modal form captioned "<printer> Document Properties" that shows one row a
// property: its text as a label and its choices in a drop-down list, starting at the choice the
// device mode holds.  OK (Enter) writes the choices back into the properties and closes with
// mrOk; Cancel (Escape, the close box) closes with mrCancel and changes nothing.
//
// Laid out as the platform's dialogs are: labels in a column as wide as the widest text, the lists
// beside them as wide as their widest choice (at least 160 pixels), rows 27 pixels apart from
// a margin of 10, OK and Cancel (75 x 25) at the bottom right.
//
// Control names, from the option's name in words run together: "MediaLabel" and "MediaCombo" for
// "media", "OrientationCombo", "MediaSourceCombo", "SidesCombo", "PrinterResolutionCombo",
// "PrintQualityCombo", "PrintColorModeCombo"; the buttons "OKButton" and "CancelButton".
#pragma once

#include <string>
#include <vector>

#include "platform/shims/printing/print_driver.h"
#include "platform/ui/forms/form.h"

class TComboBox;

class TDocumentPropertiesForm : public TForm {
  PR_CLASS(TDocumentPropertiesForm, TForm)

 public:
  TDocumentPropertiesForm(TComponent* AOwner, const std::string& Printer, std::vector<TDocumentProperty>& Properties);

 private:
  void BuildRows();
  void BuildButtons();
  void OkClick();

  std::vector<TDocumentProperty>& properties_;
  std::vector<TComboBox*> combos_;
};

// The prompt of the printing layer's DocumentPropertiesA (installed by the forms unit): the form
// shown modally; true when it closed with OK.
bool DocumentPropertiesDialog(void* Owner, const std::string& Printer, std::vector<TDocumentProperty>& Properties);
