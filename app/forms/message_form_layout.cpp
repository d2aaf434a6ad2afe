// Sizing the message and question forms to their text within the work area.
#include "app/forms/message_form_layout.h"

#include <algorithm>

#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/standard_controls/label.h"

namespace {
// Between the message's last line and the buttons' panel, in pixels.
constexpr Integer kGapAboveButtons = 12;
}  // namespace

void FitMessageToWorkArea(TCustomForm* Form, TLabel* Label, TControl* Buttons) {
  const Integer frame = Form->Width() - Form->ClientWidth();
  const Integer widest = Screen->WorkAreaWidth() - frame - kMessageTextMargin;
  if (Label->Width() > widest) {
    Label->SetWidth(widest);
    Label->SetWordWrap(true);   // measures the wrapped lines at that width
  }
  Form->SetClientWidth(Label->Width() + kMessageTextMargin);
  const Integer below = Form->ClientHeight() - Buttons->Top();   // the panel and its margin
  const Integer needed = Label->Top() + Label->Height() + kGapAboveButtons + below;
  Form->SetClientHeight(std::max(Form->ClientHeight(), needed));
}
