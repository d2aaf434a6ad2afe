/*
 * Observes the application's modal forms from construction to destruction, keeping a line for each
 * one that starts and posting it a close, so that Closed can print them after the run.
 */
#include "tools/rtm/rtm_no_boxes.h"

#include <cstdio>

#include "platform/os/paths/command_line_path.h"
#include "platform/ui/dialogs/message_form_base.h"
#include "platform/ui/forms/application.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"

TRtmNoBoxes::TRtmNoBoxes() { Application->AddModalObserver(this); }

TRtmNoBoxes::~TRtmNoBoxes() { Application->RemoveModalObserver(this); }

void TRtmNoBoxes::ModalStarted(TCustomForm* Form) {
  const auto* box = dynamic_cast<const TMessageFormBase*>(Form);
  // A form of another class, or a message box without text, is kept by its caption alone.
  shown_.push_back(Form->Caption() + (box != nullptr && !box->Text().empty() ? ": " + box->Text() : ""));
  // The form's loop takes the close first, as a person's click on its close button.
  PostMessageA(Form->Handle(), WM_CLOSE, 0, 0);
}

bool TRtmNoBoxes::Closed() const {
  for (const std::string& box : shown_)
    std::fprintf(stderr, "%s\n", CommandLineMessage("rtm: closed a box no one can answer here: " + box).c_str());
  return !shown_.empty();
}
