/*
 * Turns a form image into binary form in memory, streams it into a blank form, then shows that
 * form and captures its window. Loading and shooting are separate steps, so a caller can work on
 * the form in between. Messages are pumped on both sides of the forced repaint, so pending work is
 * handled before the capture.
 */
#include "form_shot.h"

#include <memory>

#include "platform/classes/streams/file_stream.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/filers/reader.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/window_capture.h"

namespace {

void ReadIgnoringHandlers(TStream* image, TComponent* root) {
  TMemoryStream binary;
  if (TestStreamFormat(image) == sofText) {
    ObjectTextToBinary(image, &binary);
  } else {
    binary.CopyFrom(image, 0);
  }
  // Writing left the position at the end; the reader must start at the first byte.
  binary.SetPosition(0);
  TReader reader(&binary, 4096);
  reader.OnFindMethod = [](TReader*, const std::string&, const TMethodEntry*&, bool& Error) { Error = false; };
  reader.ReadRootComponent(root);
}

}  // namespace

TForm* LoadFormForShot(const std::string& Path) {
  TFileStream file(Path, fmOpenRead | fmShareDenyWrite);
  // The guard frees the form if reading throws; release() then leaves it to Application.
  std::unique_ptr<TForm, TObjectDeleter> form(NewObject<TForm>(Application, TCustomForm::CreateNewTag{}));
  ReadIgnoringHandlers(&file, form.get());
  return form.release();
}

bool ShootForm(TForm* Form, const std::string& Output) {
  Form->Show();
  Application->ProcessMessages();
  UpdateWindow(Form->Handle());
  Application->ProcessMessages();
  return user::SaveWindowPng(Form->Handle(), Output);
}
