/*
 * Holds two small message forms for a print run: one shows progress and offers to cancel, the
 * other says there is no data. Each constructor builds its controls and then calls
 * LanguageChanged, which replaces the captions with the loaded message texts. The progress form
 * also follows its base class, taking the button's state from AllowCancel and the memo's text from
 * PrintProgress.
 */
#include "report/preview/dialogs/rp_cancel_dialog.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/ui/edit/memo.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/standard_controls/button.h"
#include "report/core/types/rp_messages.h"
#include "report/preview/dialogs/rp_dialog_controls.h"

PR_IMPLEMENT_CLASS(TrpCancelDialog)
PR_IMPLEMENT_CLASS(TrpNoDataDialog)

namespace {

constexpr Integer kCancelCaption = 5, kPrintingCaption = 24, kOKCaption = 17, kNoDataCaption = 1034, kNoDataText = 1035;
// Room around a button's caption.
constexpr Integer kButtonTextMargin = 30;

}  // namespace

TrpCancelDialog::TrpCancelDialog(TComponent* AOwner) : TrpCustomCancelDialog(AOwner) {
  SetUpDialogForm(this, 270, 133, true);
  SetCaption("Printing");
  SetCursor(crHourGlass);
  // An empty set takes the system menu and close box off the title bar.
  SetBorderIcons({});
  btnCancel = NewDialogButton(this, "btnCancel", this, Bounds(98, 98, 75, 23), "Cancel", mrCancel);
  btnCancel->SetCancel(true);
  btnCancel->Font()->SetStyle({});
  btnCancel->OnClick.Bind(this, &TrpCancelDialog::btnCancelClick);
  memMessage = NewMessageMemo(this, this, Bounds(42, 14, 187, 75));
  memMessage->SetCursor(crHourGlass);
  // Has to come last, as it sets the caption and size of the button made above.
  LanguageChanged();
}

void TrpCancelDialog::Activate() {
  // Read at each activation, so a change to AllowCancel while the form is active does not reach
  // the button until the next one.
  btnCancel->SetEnabled(AllowCancel());
  TrpCustomCancelDialog::Activate();
}

void TrpCancelDialog::PrintProgressChanged() { memMessage->SetText(PrintProgress()); }

void TrpCancelDialog::btnCancelClick(TObject* /*Sender*/) {
  DoCancel();
  Close();
}

void TrpCancelDialog::LanguageChanged() {
  SetCaption(LoadMessageText(kPrintingCaption));
  btnCancel->SetCaption(LoadMessageText(kCancelCaption));
  // The width follows the translated caption and must be set before the button is centred. A
  // caption 40 wide gives 70, which on a form 270 wide puts the left edge at 100.
  btnCancel->SetWidth(MeasureTextWidth(btnCancel->Font(), btnCancel->Caption()) + kButtonTextMargin);
  btnCancel->SetLeft((Width() - btnCancel->Width()) / 2);
}

TrpNoDataDialog::TrpNoDataDialog(TComponent* AOwner) : TrpCustomCancelDialog(AOwner) {
  SetUpDialogForm(this, 270, 93, true);
  SetCursor(crHourGlass);
  SetBorderIcons({});
  btnOK = NewDialogButton(this, "btnOK", this, Bounds(97, 63, 75, 23), "OK", mrOk);
  // Being both default and cancel button, it answers Enter as well as Esc.
  btnOK->SetDefault(true);
  btnOK->SetCancel(true);
  memMessage = NewMessageMemo(this, this, Bounds(42, 14, 187, 41));
  LanguageChanged();
}

// Unlike the cancel button, the OK button keeps its fixed width of 75 whatever the caption.
void TrpNoDataDialog::LanguageChanged() {
  SetCaption(LoadMessageText(kNoDataCaption));
  memMessage->Lines()->SetText(LoadMessageText(kNoDataText));
  btnOK->SetCaption(LoadMessageText(kOKCaption));
}
