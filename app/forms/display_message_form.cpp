/*
 * Shows a message in a modal form and returns when it is closed. Execute passes the text and kind
 * through two file-level variables, which FormShow reads to set the label, the title and the
 * image. From then on the label holds the text, and BoxText and the Ctrl+C copy take it from
 * there.
 */
#include "app/forms/display_message_form.h"

#include <memory>

#include "app/forms/message_form_layout.h"
#include "app/forms/program_environment.h"
#include "controls/foundation/controls/kx_button.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/standard_controls/image.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "suite/runtime/user_interface.h"

// The form image, embedded by the build from display_message_form.form.
#include "TFORM_DISPLAYMESSAGE.res.inc"

namespace {

// Both must be set before ShowModal, because FormShow receives neither as an argument.
std::string messageText;
Integer messageKind = MessageKindInformation;

}  // namespace

PR_PUBLISH(TForm_DisplayMessage) {
  p.Field("Image1", &TForm_DisplayMessage::Image1);
  p.Field("Image2", &TForm_DisplayMessage::Image2);
  p.Field("Image3", &TForm_DisplayMessage::Image3);
  p.Field("Label1", &TForm_DisplayMessage::Label1);
  p.Field("Panel1", &TForm_DisplayMessage::Panel1);
  p.Field("kxButton1", &TForm_DisplayMessage::kxButton1);
  p.Method("FormShow", &TForm_DisplayMessage::FormShow);
  p.Method("kxButton1Click", &TForm_DisplayMessage::kxButton1Click);
  p.Method("FormKeyPress", &TForm_DisplayMessage::FormKeyPress);
}

void TForm_DisplayMessage::Execute(Integer Kind, const std::string& Text) {
  messageText = Text;
  messageKind = Kind;
  std::unique_ptr<TForm_DisplayMessage, TObjectDeleter> form(NewObject<TForm_DisplayMessage>(nullptr));
  form->ShowModal();
}

void TForm_DisplayMessage::FormShow(TObject*) {
  // Indexed by kind - 1, so the order must follow the kinds: kind 1 takes "Information", kind 3
  // "Warning".
  static constexpr const char* kCaptions[] = {"Information", "Error", "Warning"};
  Label1->SetCaption(messageText);
  // Keeps the index inside the array; for any other kind the form keeps the caption it has, and no
  // image is shown.
  if (messageKind >= MessageKindInformation && messageKind <= MessageKindWarning)
    SetCaption(kCaptions[messageKind - 1]);
  Image1->SetVisible(messageKind == MessageKindInformation);
  Image2->SetVisible(messageKind == MessageKindError);
  Image3->SetVisible(messageKind == MessageKindWarning);
  // Comes after the label's text is set and before the centring, which depends on the final size.
  FitMessageToWorkArea(this, Label1, Panel1);
  PrepareForm(this);
  CentreOnActiveWindow(this);
}

// The result only ends the modal loop; Execute does not look at it.
void TForm_DisplayMessage::kxButton1Click(TObject*) { SetModalResult(mrOk); }

// Escape closes the box; Ctrl+C copies its text to the clipboard (as code page 874 text), so that
// a long list of rows left out can be pasted elsewhere.
void TForm_DisplayMessage::FormKeyPress(TObject*, char& Key) {
  constexpr char kCtrlC = 0x03;
  // Ctrl+C arrives here as the character 0x03. It is handled before the Escape test, which returns
  // for every other key.
  if (Key == kCtrlC) {
    Key = 0;
    SetClipboardText(Handle(), BoxText());
    return;
  }
  if (Key != kEscapeChar) return;
  // A cleared key counts as handled and goes no further.
  Key = 0;
  Close();
}

// Reads the label rather than messageText, which a later Execute may have replaced.
std::string TForm_DisplayMessage::BoxText() const { return Label1->Caption(); }
