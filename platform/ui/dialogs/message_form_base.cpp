/*
 * Builds a message dialog in code, measuring everything first, then sizing the form and creating
 * its controls at the computed places. The constructor only keeps the text and sets the window's
 * border, position and caption; a derived class then calls BuildLayout, and once only, since that
 * creates named controls and appends to buttons_. ButtonOf and ButtonCaptions read buttons_, so
 * they find nothing before the layout is built.
 */
#include "platform/ui/dialogs/message_form_base.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/shims/accessibility/standard_accessible.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/standard_controls/image.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/pictures/picture.h"
#include "platform/ui/forms/screen.h"

PR_IMPLEMENT_CLASS(TMessageFormBase)

namespace {

// The average character width and the height of the font, in pixels (the base of dialog units).
TSize DialogUnits(TCanvas* canvas) {
  // The 52 letters divided by 26 give twice the average width, and adding 1 before halving rounds
  // to the nearest pixel: an extent of 338 gives 13, then 7 for an average of 6.5.
  const TSize extent = canvas->TextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return TSize{(extent.cx / 26 + 1) / 2, extent.cy};
}

// The classic icons, drawn at 32 x 32: a red disc with a white cross, a yellow triangle with "!",
// white speech discs with "?" and "i".
void DrawMessageIcon(TCanvas* canvas, TMessageIcon icon) {
  // The whole square is painted first, because the shapes below leave its corners uncovered.
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(TRect{0, 0, 32, 32});
  canvas->Pen()->SetColor(clBlack);
  switch (icon) {
    case TMessageIcon::Stop:
      canvas->Brush()->SetColor(clRed);
      canvas->Ellipse(1, 1, 31, 31);
      // The pen turns white and thick only after the disc is drawn, so the disc keeps its black
      // outline.
      canvas->Pen()->SetColor(clWhite);
      canvas->Pen()->SetWidth(3);
      canvas->MoveTo(10, 10);
      canvas->LineTo(22, 22);
      canvas->MoveTo(22, 10);
      canvas->LineTo(10, 22);
      break;
    case TMessageIcon::Exclamation: {
      canvas->Brush()->SetColor(clYellow);
      const TPoint triangle[] = {{16, 1}, {31, 30}, {1, 30}};
      canvas->Polygon(triangle, 3);
      canvas->Brush()->SetColor(clBlack);
      canvas->FillRect(TRect{15, 9, 18, 22});
      canvas->FillRect(TRect{15, 24, 18, 27});
      break;
    }
    // Question and Information share the white disc. None would land here too, but BuildLayout
    // does not call this for None.
    default: {
      const bool question = icon == TMessageIcon::Question;
      canvas->Brush()->SetColor(clWhite);
      canvas->Ellipse(1, 1, 31, 31);
      canvas->Brush()->SetColor(question ? clBlue : clNavy);
      if (question) {
        // Four rectangles make the question mark: top bar, right side, stem and dot.
        canvas->FillRect(TRect{12, 7, 20, 10});
        canvas->FillRect(TRect{18, 9, 21, 16});
        canvas->FillRect(TRect{15, 15, 18, 20});
        canvas->FillRect(TRect{15, 22, 18, 25});
      } else {
        canvas->FillRect(TRect{15, 7, 18, 10});
        canvas->FillRect(TRect{15, 12, 18, 25});
      }
      break;
    }
  }
}

}  // namespace

TMessageFormBase::TMessageFormBase(TComponent* AOwner, const std::string& Text, const std::string& Caption)
    : TForm(AOwner, CreateNewTag{}), text_(Text) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption(Caption);
}

void TMessageFormBase::BuildLayout(TMessageIcon Icon, const std::vector<TMessageButtonSpec>& Buttons,
                                   std::size_t DefaultIndex, std::size_t CancelIndex) {
  // A one-pixel bitmap lends a canvas to measure with the form's font, so no window of the form is
  // needed yet.
  TBitmap probe;
  probe.SetSize(1, 1);
  probe.Canvas()->SetFont(Font());
  const TSize units = DialogUnits(probe.Canvas());
  // Each size multiplies before it divides, to lose less to integer rounding. With units of 7 x 16
  // the margins are 14 and 16, the spacings 17 and 20, and a button is at least 87 wide and 28
  // high.
  const Integer horzMargin = units.cx * 8 / 4, vertMargin = units.cy * 8 / 8;
  const Integer horzSpacing = units.cx * 10 / 4, vertSpacing = units.cy * 10 / 8;
  const Integer buttonHeight = units.cy * 14 / 8, buttonSpacing = units.cx * 4 / 4;
  Integer buttonWidth = units.cx * 50 / 4;
  // One width serves the whole row: the widest caption plus an average character on either side,
  // or the minimum when that is larger.
  for (const TMessageButtonSpec& spec : Buttons)
    buttonWidth = std::max(buttonWidth, probe.Canvas()->TextWidth(spec.Caption) + units.cx * 2);

  // DT_CALCRECT measures without drawing: the wrap width goes in as Right, and the size of the
  // text comes back in Right and Bottom. DT_NOPREFIX counts "&" as an ordinary character, which
  // has to match SetShowAccelChar(false) on the label below.
  TRect textRect{0, 0, (Screen != nullptr ? Screen->Width() : 1024) / 2, 0};
  DrawTextA(probe.Canvas()->Handle(), text_.c_str(), int(text_.size()), &textRect,
            DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  const Integer iconWidth = Icon != TMessageIcon::None ? 32 + horzSpacing : 0;
  const Integer iconHeight = Icon != TMessageIcon::None ? 32 : 0;
  const Integer count = Integer(Buttons.size());
  // There is one gap fewer than there are buttons: three of 87 with gaps of 7 take 275.
  const Integer buttonsWidth = count * buttonWidth + (count - 1) * buttonSpacing;
  const Integer clientWidth = std::max(iconWidth + textRect.Right, buttonsWidth) + horzMargin * 2;
  // A short text beside an icon still leaves the icon its full 32 pixels above the buttons.
  const Integer bodyHeight = std::max(iconHeight, Integer(textRect.Bottom));
  SetClientWidth(clientWidth);
  SetClientHeight(bodyHeight + vertSpacing + buttonHeight + vertMargin * 2);

  if (Icon != TMessageIcon::None) {
    auto* image = new TImage(this);
    image->SetName("Image");
    image->SetParent(this);
    image->SetBounds(horzMargin, vertMargin, 32, 32);
    // The bitmap needs its size before the drawing, which uses fixed coordinates within 32 x 32.
    image->Picture()->Bitmap()->SetSize(32, 32);
    DrawMessageIcon(image->Picture()->Bitmap()->Canvas(), Icon);
  }
  auto* message = new TLabel(this);
  message->SetName("Message");
  message->SetParent(this);
  message->SetWordWrap(true);
  message->SetShowAccelChar(false);
  message->SetCaption(text_);
  message->SetBounds(horzMargin + iconWidth, vertMargin, textRect.Right, textRect.Bottom);

  Integer x = (clientWidth - buttonsWidth) / 2;
  const Integer y = bodyHeight + vertMargin + vertSpacing;
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    auto* button = new TButton(this);
    button->SetName(Buttons[i].Name);
    button->SetParent(this);
    button->SetCaption(Buttons[i].Caption);
    button->SetModalResult(Buttons[i].Result);
    button->SetBounds(x, y, buttonWidth, buttonHeight);
    // Comparing the index with each position lets an index past the end simply match no button;
    // one button may be both default and cancel.
    button->SetDefault(i == DefaultIndex);
    button->SetCancel(i == CancelIndex);
    if (i == DefaultIndex) SetActiveControl(button);
    buttons_.push_back(button);
    x += buttonWidth + buttonSpacing;
  }
}

void TMessageFormBase::DescribeAccessible(TAccDescription& Description) { Description.Role = ROLE_SYSTEM_ALERT; }

TButton* TMessageFormBase::ButtonOf(TModalResult Result) const {
  // A spec left at its default carries mrNone, so a search for it could return a button that gives
  // no answer. When several buttons share a result, the leftmost is returned.
  if (Result == mrNone) return nullptr;
  const auto found = std::find_if(buttons_.begin(), buttons_.end(),
                                  [Result](TButton* button) { return button->ModalResult() == Result; });
  return found != buttons_.end() ? *found : nullptr;
}

std::vector<std::string> TMessageFormBase::ButtonCaptions() const {
  std::vector<std::string> captions;
  for (TButton* button : buttons_) captions.push_back(button->Caption());
  return captions;
}
