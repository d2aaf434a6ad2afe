// TSearchFooter and TSearchPanel; see search_footer.h.
#include "grid/string_grid/data/search_footer.h"

#include <memory>
#include <utility>

#include "grid/controls/pro_grid_button.h"
#include "grid/foundation/base/cell_drawing.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/system/resource_bitmap.h"

// The search bar's glyphs (grid/resources/draw_glyphs.py draws them).
#include "PSGARDOWN.res.inc"
#include "PSGARDOWND.res.inc"
#include "PSGARUP.res.inc"
#include "PSGARUPD.res.inc"
#include "PSGCLOSE.res.inc"
#include "PSGCLOSED.res.inc"
#include "PSGCLOSEH.res.inc"
#include "PSGHI.res.inc"
#include "PSGHID.res.inc"

namespace {

constexpr Integer kGradientSteps = 32;
constexpr Integer kTextButtonHeight = 23;
constexpr Integer kCheckBoxHeight = 17;
// The highlight button ends at 330 + 90 = 420, so the check box starts 5 pixels after it. Without
// that button the check box moves to the button's own left edge, 330. Both values must follow the
// bounds given in TSearchPanel's constructor.
constexpr Integer kCheckBoxLeft = 425;
constexpr Integer kCheckBoxLeftWithoutHighlight = 330;

// The named bitmap resource; empty when the program lacks it.
std::unique_ptr<TBitmap> ResourceGlyph(const char* Name) {
  auto glyph = std::make_unique<TBitmap>();
  // The handle is set just when loading succeeded, so callers get a bitmap object in either case
  // and need no null test.
  if (HBITMAP handle = LoadBitmapA(nullptr, Name)) glyph->SetHandle(handle);
  return glyph;
}

}   // namespace

// ---- TSearchFooter ----

PR_PUBLISH(TSearchFooter) {
  // Properties are bound to the same setters that code calls, so writing Color by name runs
  // Changed just as SetColor does.
  p.Property("AutoSearch", &TSearchFooter::AutoSearch, &TSearchFooter::SetAutoSearch).Default(true);
  p.Property("Color", &TSearchFooter::Color, &TSearchFooter::SetColor).Default(clWhite);
  p.Property("ColorTo", &TSearchFooter::ColorTo, &TSearchFooter::SetColorTo).Default(clBtnFace);
  p.Property("FindNextCaption", &TSearchFooter::FindNextCaption, &TSearchFooter::SetFindNextCaption);
  p.Property("FindPrevCaption", &TSearchFooter::FindPrevCaption, &TSearchFooter::SetFindPrevCaption);
  p.Property("Font", &TSearchFooter::Font, &TSearchFooter::SetFont);
  p.Property("HighLightCaption", &TSearchFooter::HighLightCaption, &TSearchFooter::SetHighLightCaption);
  p.Property("HintClose", &TSearchFooter::HintClose, &TSearchFooter::SetHintClose);
  p.Property("HintFindNext", &TSearchFooter::HintFindNext, &TSearchFooter::SetHintFindNext);
  p.Property("HintFindPrev", &TSearchFooter::HintFindPrev, &TSearchFooter::SetHintFindPrev);
  p.Property("HintHighlight", &TSearchFooter::HintHighlight, &TSearchFooter::SetHintHighlight);
  p.Property("MatchCaseCaption", &TSearchFooter::MatchCaseCaption, &TSearchFooter::SetMatchCaseCaption);
  p.Property("SearchActiveColumnOnly", &TSearchFooter::SearchActiveColumnOnly,
             &TSearchFooter::SetSearchActiveColumnOnly)
      .Default(false);
  p.Property("SearchColumn", &TSearchFooter::SearchColumn, &TSearchFooter::SetSearchColumn).Default(-1);
  p.Property("ShowClose", &TSearchFooter::ShowClose, &TSearchFooter::SetShowClose).Default(true);
  p.Property("ShowFindNext", &TSearchFooter::ShowFindNext, &TSearchFooter::SetShowFindNext).Default(true);
  p.Property("ShowFindPrev", &TSearchFooter::ShowFindPrev, &TSearchFooter::SetShowFindPrev).Default(true);
  p.Property("ShowHighLight", &TSearchFooter::ShowHighLight, &TSearchFooter::SetShowHighLight).Default(true);
  p.Property("ShowMatchCase", &TSearchFooter::ShowMatchCase, &TSearchFooter::SetShowMatchCase).Default(true);
  p.Property("Visible", &TSearchFooter::Visible, &TSearchFooter::SetVisible).Default(false);
  // Registered without a setter, so attaching a handler does not itself raise a change.
  p.Property("OnChange", &TSearchFooter::OnChange);
}

// The font lives as long as the footer. SetFont and Assign copy into it instead of replacing it,
// so a pointer obtained earlier stays valid.
TSearchFooter::TSearchFooter() : font_(std::make_unique<TFont>()) {}

// Defaulted here, where TFont is a complete type, as deleting through the unique_ptr requires.
TSearchFooter::~TSearchFooter() = default;

// A null source or one of another class is ignored without an error. The fields are written
// directly, so the setters and their separate change notices are bypassed.
void TSearchFooter::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TSearchFooter*>(Source);
  if (source == nullptr) return;
  color_ = source->color_;
  colorTo_ = source->colorTo_;
  findNextCaption_ = source->findNextCaption_;
  findPrevCaption_ = source->findPrevCaption_;
  highLightCaption_ = source->highLightCaption_;
  matchCaseCaption_ = source->matchCaseCaption_;
  hintClose_ = source->hintClose_;
  hintFindNext_ = source->hintFindNext_;
  hintFindPrev_ = source->hintFindPrev_;
  hintHighlight_ = source->hintHighlight_;
  showClose_ = source->showClose_;
  showFindNext_ = source->showFindNext_;
  showFindPrev_ = source->showFindPrev_;
  showHighLight_ = source->showHighLight_;
  showMatchCase_ = source->showMatchCase_;
  searchActiveColumnOnly_ = source->searchActiveColumnOnly_;
  searchColumn_ = source->searchColumn_;
  visible_ = source->visible_;
  // The contents are copied, so each footer keeps its own font object and later edits to one do
  // not show in the other.
  font_->Assign(source->font_.get());
}

// Shared by the caption and hint setters. Field is a reference to the member to write; the change
// is reported even when the text is the same.
void TSearchFooter::SetAndChange(std::string& Field, const std::string& Value) {
  Field = Value;
  Changed();
}

// Reports a real change alone: setting true on a switch that is already true returns early, which
// spares listeners a needless update.
void TSearchFooter::SetIfChanged(bool& Field, bool Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

// There is no comparison here, so setting the same colour again still notifies; SetColorTo behaves
// alike.
void TSearchFooter::SetColor(TColor Value) {
  color_ = Value;
  Changed();
}

void TSearchFooter::SetColorTo(TColor Value) {
  colorTo_ = Value;
  Changed();
}

// Value is copied and not kept, so the caller goes on owning it.
void TSearchFooter::SetFont(TFont* Value) {
  font_->Assign(Value);
  Changed();
}

void TSearchFooter::SetFindNextCaption(const std::string& Value) { SetAndChange(findNextCaption_, Value); }
void TSearchFooter::SetFindPrevCaption(const std::string& Value) { SetAndChange(findPrevCaption_, Value); }
void TSearchFooter::SetHighLightCaption(const std::string& Value) { SetAndChange(highLightCaption_, Value); }
void TSearchFooter::SetMatchCaseCaption(const std::string& Value) { SetAndChange(matchCaseCaption_, Value); }
void TSearchFooter::SetHintClose(const std::string& Value) { SetAndChange(hintClose_, Value); }
void TSearchFooter::SetHintFindNext(const std::string& Value) { SetAndChange(hintFindNext_, Value); }
void TSearchFooter::SetHintFindPrev(const std::string& Value) { SetAndChange(hintFindPrev_, Value); }
void TSearchFooter::SetHintHighlight(const std::string& Value) { SetAndChange(hintHighlight_, Value); }

// Notifies on every call, unlike the switches below that go through SetIfChanged.
void TSearchFooter::SetShowClose(bool Value) {
  showClose_ = Value;
  Changed();
}

void TSearchFooter::SetShowFindNext(bool Value) { SetIfChanged(showFindNext_, Value); }
void TSearchFooter::SetShowFindPrev(bool Value) { SetIfChanged(showFindPrev_, Value); }
void TSearchFooter::SetShowHighLight(bool Value) { SetIfChanged(showHighLight_, Value); }
void TSearchFooter::SetShowMatchCase(bool Value) { SetIfChanged(showMatchCase_, Value); }
void TSearchFooter::SetVisible(bool Value) { SetIfChanged(visible_, Value); }

void TSearchFooter::SetAutoThemeAdapt(bool Value) {
  autoThemeAdapt_ = Value;
  Changed();
}

// ---- TSearchPanel ----

PR_PUBLISH(TSearchPanel) {
  p.Property("ColorTo", &TSearchPanel::ColorTo, &TSearchPanel::SetColorTo).Default(clNone);
  p.Property("OnForwardClick", &TSearchPanel::OnForwardClick);
  p.Property("OnBackwardClick", &TSearchPanel::OnBackwardClick);
  p.Property("OnEditChange", &TSearchPanel::OnEditChange);
  p.Property("OnHighlightClick", &TSearchPanel::OnHighlightClick);
  p.Property("OnExitClick", &TSearchPanel::OnExitClick);
}

// The child controls are created with the panel as owner and parent. The owner frees them, so the
// raw pointers kept here must not be deleted by hand. Captions, hints and the final layout wait
// for CreateWnd.
TSearchPanel::TSearchPanel(TComponent* AOwner) : TCustomPanel(AOwner) {
  SetAlign(alBottom);
  // The panel starts without height and so takes no room at the bottom until a height is set.
  SetHeight(0);
  SetPanelBorderWidth(0);
  edit_ = new TEdit(this);
  edit_->SetParent(this);
  // EditChanged uses the three buttons created below, so the edit's text must not change before
  // they exist.
  edit_->OnChange.Bind(this, &TSearchPanel::EditChanged);
  // The controls stand in a row with gaps of 5: the edit covers 25 to 135, then the buttons run
  // 140 to 230, 235 to 325 and 330 to 420. Changing one width means moving what follows, including
  // the check box constants.
  forward_ = NewButton(140, 5, 90, kTextButtonHeight);
  backward_ = NewButton(235, 5, 90, kTextButtonHeight);
  highlight_ = NewButton(330, 5, 90, kTextButtonHeight);
  close_ = NewButton(5, 7, 14, 14);
  matchCase_ = new TCheckBox(this);
  matchCase_->SetParent(this);
  matchCase_->SetTop(8);
  forward_->OnClick.Bind(this, &TSearchPanel::ForwardClicked);
  backward_->OnClick.Bind(this, &TSearchPanel::BackwardClicked);
  highlight_->OnClick.Bind(this, &TSearchPanel::HighlightClicked);
  close_->OnClick.Bind(this, &TSearchPanel::ExitClicked);
  // Matches an edit that is still empty; EditChanged enables the buttons once there is text.
  for (TProGridButton* button : {forward_, backward_, highlight_}) button->SetEnabled(false);
  highlight_->SetStyle(tasCheck);
  highlight_->Font()->SetStyle({});
  // The disabled glyphs first: Glyph makes a grey copy only while GlyphDisabled is empty.
  const std::pair<TProGridButton*, const char*> disabled[] = {
      {forward_, "PSGARDOWND"}, {backward_, "PSGARUPD"}, {highlight_, "PSGHID"}};
  // The bitmap is a temporary that dies at the end of the statement, so a button must not hold on
  // to the pointer it is passed. The same holds for the glyph calls below.
  for (const auto& [button, name] : disabled) button->SetGlyphDisabled(ResourceGlyph(name).get());
  const std::pair<TProGridButton*, const char*> glyphs[] = {
      {forward_, "PSGARDOWN"}, {backward_, "PSGARUP"}, {highlight_, "PSGHI"}, {close_, "PSGCLOSE"}};
  for (const auto& [button, name] : glyphs) button->SetGlyph(ResourceGlyph(name).get());
  close_->SetGlyphHot(ResourceGlyph("PSGCLOSEH").get());
  close_->SetGlyphDown(ResourceGlyph("PSGCLOSED").get());
}

// The new button belongs to the panel as its owner; the caller gets a pointer for further setup,
// not ownership.
TProGridButton* TSearchPanel::NewButton(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  auto* button = new TProGridButton(this);
  button->SetParent(this);
  button->SetBounds(ALeft, ATop, AWidth, AHeight);
  button->SetParentFont(true);
  return button;
}

// The inherited call comes first so that the window exists when the children are set up. The edit
// keeps its own height and gets a fixed place and width. Texts and layout are applied again
// whenever the window is recreated.
void TSearchPanel::CreateWnd() {
  inherited::CreateWnd();
  edit_->SetBounds(25, 6, 110, edit_->Height());
  ApplyTexts();
  ApplyLayout();
}

// Copies the panel's caption and hint fields into the controls. A field changed after the window
// was created shows after another call.
void TSearchPanel::ApplyTexts() {
  forward_->SetCaption(FindNextCaption);
  backward_->SetCaption(FindPrevCaption);
  highlight_->SetCaption(HighLightCaption);
  matchCase_->SetCaption(MatchCaseCaption);
  const std::pair<TProGridButton*, const std::string*> hints[] = {
      {forward_, &HintFindNext}, {backward_, &HintFindPrev}, {close_, &HintClose}, {highlight_, &HintHighlight}};
  for (const auto& [button, hint] : hints) {
    button->SetHint(*hint);
    // An empty hint switches hints off for that button, so no blank hint pops up.
    button->SetShowHint(!hint->empty());
  }
}

// Reads the visibility of the controls, so set that before calling. Hiding the highlight button
// pulls the check box from 425 to 330; hiding the forward or backward button leaves its gap, as
// nothing else moves.
void TSearchPanel::ApplyLayout() {
  matchCase_->SetLeft(highlight_->Visible() ? kCheckBoxLeft : kCheckBoxLeftWithoutHighlight);
  // A hidden button gets height 0, and one shown again gets its 23 back, so the call can be
  // repeated after each change of visibility.
  for (TProGridButton* button : {forward_, backward_, highlight_})
    button->SetHeight(button->Visible() ? kTextButtonHeight : 0);
  matchCase_->SetHeight(matchCase_->Visible() ? kCheckBoxHeight : 0);
}

// The buttons are updated before OnEditChange is raised, so a handler finds them in the state that
// fits the text and may override it. Clearing the edit disables them again; the close button and
// the check box are left alone.
void TSearchPanel::EditChanged(TObject*) {
  const bool hasText = !edit_->Text().empty();
  for (TProGridButton* button : {forward_, backward_, highlight_}) button->SetEnabled(hasText);
  OnEditChange(this);
}

void TSearchPanel::SetColorTo(TColor Value) {
  colorTo_ = Value;
  // The colour is used in Paint alone, so a repaint is enough and no layout is needed.
  Invalidate();
}

void TSearchPanel::Paint() {
  // The inherited painting goes first, because the fill below covers the whole client area and
  // would otherwise be painted over.
  inherited::Paint();
  Canvas()->Brush()->SetColor(Color());
  // Rectangle draws its outline with the pen, so the pen takes the fill colour too; with another
  // colour a frame would show around the bar.
  Canvas()->Pen()->SetColor(Color());
  // A colorTo_ of clNone means a plain fill in Color; any other value gives a gradient from Color
  // to colorTo_ in 32 steps.
  if (colorTo_ == clNone)
    Canvas()->Rectangle(ClientRect());
  else
    DrawGradient(Canvas(), Color(), colorTo_, kGradientSteps, ClientRect(), false);
}
