/*
 * Hands eight control classes to the class registry in one call, so that component streams naming
 * them can be read.
 */
#include "controls/form_images/form_image_classes.h"

#include "controls/edit_controls/button_edit/kx_button_edit.h"
#include "controls/edit_controls/check_box/kx_check_box.h"
#include "controls/edit_controls/group_box/kx_group_box.h"
#include "controls/edit_controls/label/kx_label.h"
#include "controls/edit_controls/radio_button/kx_radio_button.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/classes/type_info/class_registry.h"

void RegisterFormImageClasses() {
  // This has to run before such a stream is read; a class a form image newly names needs its entry
  // here unless it is registered elsewhere.
  RegisterClasses({TkxButton::StaticClass(), TkxButtonEdit::StaticClass(), TkxLabel::StaticClass(),
                   TkxCheckBox::StaticClass(), TkxGroupBox::StaticClass(),
                   TkxLookAndFeelController::StaticClass(), TkxTextEdit::StaticClass(),
                   TkxRadioButton::StaticClass()});
}
