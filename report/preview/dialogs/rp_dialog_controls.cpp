/*
 * Builds dialog forms and their controls in code and measures text for sizing them. The control
 * builders create a control for the given owner, let PlaceControl name, parent and place it, then
 * set what is particular to that kind. The measuring functions work on a temporary bitmap whose
 * canvas has been given the caller's font, so they need no form or window.
 */
#include "report/preview/dialogs/rp_dialog_controls.h"

#include <memory>

#include "platform/gdi/objects/geometry.h"
#include "platform/ui/edit/memo.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/standard_controls/button.h"

void SetUpDialogForm(TForm* Form, Integer ClientWidth, Integer ClientHeight, bool Bold) {
  Form->SetBorderStyle(bsDialog);
  Form->SetPosition(poScreenCenter);
  Form->Font()->SetName("MS Sans Serif");
  Form->Font()->SetHeight(-11);
  Form->Font()->SetStyle(Bold ? TFontStyles{fsBold} : TFontStyles{});
  Form->SetClientWidth(ClientWidth);
  Form->SetClientHeight(ClientHeight);
}

void PlaceControl(TControl* Control, const char* Name, TWinControl* Parent, TRect Bounds) {
  Control->SetName(Name);
  Control->SetParent(Parent);
  // TRect holds edges while SetBounds takes a size: {10, 20, 85, 45} becomes 75 wide and 25 high.
  Control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top);
}

TButton* NewDialogButton(TComponent* Owner, const char* Name, TWinControl* Parent, TRect Bounds,
                         const std::string& Caption, TModalResult Result) {
  auto* button = new TButton(Owner);
  PlaceControl(button, Name, Parent, Bounds);
  button->SetCaption(Caption);
  button->SetModalResult(Result);
  return button;
}

TMemo* NewMessageMemo(TComponent* Owner, TWinControl* Parent, TRect Bounds) {
  auto* memo = new TMemo(Owner);
  PlaceControl(memo, "memMessage", Parent, Bounds);
  memo->SetAlignment(taCenter);
  memo->SetBorderStyle(bsNone);
  memo->SetColor(clBtnFace);
  memo->SetCtl3D(false);
  memo->SetReadOnly(true);
  memo->Font()->SetStyle({});
  return memo;
}


namespace {

// The canvas belongs to the bitmap, so a caller must keep the returned bitmap for as long as it
// uses the canvas.
std::unique_ptr<TBitmap> MeasuringBitmap(TFont* Font) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->Canvas()->Font()->Assign(Font);
  return bitmap;
}

}  // namespace

Integer CountWrappedLines(TFont* Font, const std::string& Text, Integer Width) {
  const auto bitmap = MeasuringBitmap(Font);
  TCanvas* canvas = bitmap->Canvas();
  Integer lines = 1;
  std::string line;
  std::size_t start = 0;
  while (start < Text.size()) {
    std::size_t end = Text.find(' ', start);
    if (end == std::string::npos) end = Text.size();
    const std::string word = Text.substr(start, end - start);
    // Steps over the blank; after the last word this passes the end of Text and stops the loop.
    start = end + 1;
    if (word.empty()) continue;
    const std::string candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && canvas->TextWidth(candidate) > Width) {
      ++lines;
      line = word;
    } else {
      line = candidate;
    }
  }
  return lines;
}

Integer MeasureLineHeight(TFont* Font) { return MeasuringBitmap(Font)->Canvas()->TextHeight("Ag"); }

Integer MeasureTextWidth(TFont* Font, const std::string& Text) { return MeasuringBitmap(Font)->Canvas()->TextWidth(Text); }
