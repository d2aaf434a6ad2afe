/*
 * Rewrites captions in place: TranslateForm walks the components a form owns, and
 * TranslateComponent picks out those with a translatable caption by their class.
 */
#include "app/forms/translate_form.h"

#include "controls/edit_controls/check_box/kx_check_box.h"
#include "controls/edit_controls/group_box/kx_group_box.h"
#include "controls/foundation/controls/kx_button.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/label.h"
#include "suite/texts/language_switch.h"

void TranslateForm(TCustomForm* Form) {
  if (LanguageSwitch == 0) return;
  for (Integer i = Form->ComponentCount() - 1; i >= 0; --i) TranslateComponent(Form->Components(i));
}

// Does not test LanguageSwitch itself; within this file only TranslateForm does.
void TranslateComponent(TComponent* Component) {
  // Null for a component that is no control, so it is used only after the class test below.
  auto* control = dynamic_cast<TControl*>(Component);
  if (dynamic_cast<TLabel*>(Component) == nullptr && dynamic_cast<TkxButton*>(Component) == nullptr &&
      dynamic_cast<TkxGroupBox*>(Component) == nullptr && dynamic_cast<TkxCheckBox*>(Component) == nullptr)
    return;
  control->SetCaption(TranslateCaption(control->Caption()));
}
