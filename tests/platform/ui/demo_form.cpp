/*
 * Publishes the demo form's controls and click handler by name, which is how the embedded form
 * image refers to them; the handler only counts its calls in okClicks, so that a test can check
 * that a click arrived.
 */
#include "demo_form.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/image.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/panel.h"

PR_PUBLISH(TDemoForm) {
  p.Field("NameLabel", &TDemoForm::NameLabel);
  p.Field("Panel1", &TDemoForm::Panel1);
  p.Field("Picture", &TDemoForm::Picture);
  p.Field("OkButton", &TDemoForm::OkButton);
  p.Field("CancelButton", &TDemoForm::CancelButton);
  p.Method("OkButtonClick", &TDemoForm::OkButtonClick);
}

// The form image, embedded by the build from demo_form.form.
#include "TDEMOFORM.res.inc"

void TDemoForm::OkButtonClick(TObject*) { ++okClicks; }
