// The edits with an embedded button; see zav_edit.h.
#include "grid/controls/zav_edit.h"

#include "grid/controls/edit_with_button_publishing.h"
#include "grid/foundation/text/theme_api.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/menus/track_popup_menu.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_styles.h"

// Builds the edit controls that carry an embedded button, from the inner speed button up to the
// edit that offers a list of units. A left press on the speed button reaches TZavEditButton, which
// fires OnClick first and settles the focus afterwards. In the unit edit a click opens a popup
// menu whose choice comes back to WndProc as WM_COMMAND and becomes UnitID. The unit is not part
// of the edit's text: it is painted over the client area after each WM_PAINT, in the room that
// UnitSize keeps free beside the button.
PR_PUBLISH(TProSpeedButton) { p.Property("IsWinXP", &TProSpeedButton::IsWinXP, &TProSpeedButton::SetIsWinXP); }
PR_PUBLISH(TZavEditButton) {
  PublishAlign(p);
  PublishAnchors(p);
  p.Property("ButtonCaption", &TZavEditButton::ButtonCaption, &TZavEditButton::SetButtonCaption);
  PublishEnabled(p);
  p.Property("Flat", &TZavEditButton::Flat, &TZavEditButton::SetFlat);
  p.Property("FocusControl", &TZavEditButton::FocusControl, &TZavEditButton::SetFocusControl);
  p.Property("Glyph", &TZavEditButton::Glyph, &TZavEditButton::SetGlyph);
  p.Property("NumGlyphs", &TZavEditButton::NumGlyphs, &TZavEditButton::SetNumGlyphs).Default(1);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  PublishShowHint(p);
  PublishTabOrder(p);
  PublishTabStop(p);
  PublishVisible(p);
  p.Property("OnClick", &TZavEditButton::OnClick);
}
PR_PUBLISH(TZavEditBtn) { PublishEditWithButtonMembers(p); }
PR_PUBLISH(TZavUnitEditBtn) {
  p.Property("UnitID", &TZavUnitEditBtn::UnitID, &TZavUnitEditBtn::SetUnitID);
  p.Property("Units", &TZavUnitEditBtn::Units, &TZavUnitEditBtn::SetUnits);
  p.Property("UnitSpace", &TZavUnitEditBtn::UnitSpace, &TZavUnitEditBtn::SetUnitSpace).Default(20);
}

namespace {

constexpr int kPushButtonPart = 1, kNormalState = 1, kHotState = 2, kPressedState = 3;
// Edit-change notifications of the edit itself come as WM_COMMAND too; they choose no unit.
constexpr WPARAM kEditChangeNotification = 0x300;

}   // namespace

// ---- TProSpeedButton ----

void TProSpeedButton::SetIsWinXP(bool Value) {
  isWinXP_ = Value;
  Invalidate();
}

// The inherited handling runs first; only entering and leaving change hot_, and the repaint then
// lets Paint pick the hot or normal state.
void TProSpeedButton::Dispatch(TMessage& Message) {
  inherited::Dispatch(Message);
  if (Message.Msg != CM_MOUSEENTER && Message.Msg != CM_MOUSELEAVE) return;
  hot_ = Message.Msg == CM_MOUSEENTER;
  Invalidate();
}

// The themed push button only while visual styles are active; otherwise the speed button's own
// classic or flat face, glyph and caption.
void TProSpeedButton::Paint() {
  // The order of the tests matters: the theme functions are fetched only once the API is loaded,
  // and the parent must have a window because this control has none of its own to open the theme
  // with.
  const bool themed = isWinXP_ && VerUZED::ThemeApiLoaded() && VerUZED::IsThemeActive() != nullptr &&
                      VerUZED::IsThemeActive()() && Parent() != nullptr && Parent()->HandleAllocated();
  if (!themed) return inherited::Paint();
  HTHEME theme = VerUZED::OpenThemeData()(Parent()->Handle(), u"button");
  const RECT r{0, 0, Width(), Height()};
  // Pressed wins over hot, so a held button keeps its pressed look while the mouse is over it.
  const int state = Down() ? kPressedState : hot_ ? kHotState : kNormalState;
  VerUZED::DrawThemeBackground()(theme, Canvas()->Handle(), kPushButtonPart, state, &r, nullptr);
  VerUZED::CloseThemeData()(theme);
  TRect text{0, 0, Width(), Height()};
  // The caption of a pressed button moves one pixel right and down with the face.
  if (Down()) text = TRect{1, 1, Width() + 1, Height() + 1};
  // A clear brush keeps the text from filling its background over the themed face.
  Canvas()->Brush()->SetStyle(bsClear);
  const std::string caption = Caption();
  DrawTextA(Canvas()->Handle(), caption.c_str(), int(caption.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ---- TZavEditButton ----

TZavEditButton::TZavEditButton(TComponent* AOwner) : TWinControl(AOwner), button_(new TProSpeedButton(this)) {
  SetControlStyle(TControlStyle{csFramed, csOpaque});
  button_->SetParent(this);
  button_->SetVisible(true);
  button_->SetEnabled(true);
  // Bound to the press, not to the click, so OnClick fires as soon as the left button goes down.
  button_->OnMouseDown.Bind(this, &TZavEditButton::BtnMouseDown);
  SetBounds(Left(), Top(), 20, 25);
}

// Does nothing while loading; Loaded calls it again once the stored size is complete.
void TZavEditButton::FitButton() {
  if (!ComponentState().Contains(csLoading)) button_->SetBounds(0, 0, Width(), Height());
}

void TZavEditButton::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  FitButton();
}

void TZavEditButton::Loaded() {
  inherited::Loaded();
  FitButton();
}

// Asks Value to announce its destruction, so that Notification can drop the pointer before it
// dangles.
void TZavEditButton::SetFocusControl(TWinControl* Value) {
  focusControl_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TZavEditButton::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == focusControl_) focusControl_ = nullptr;
}

void TZavEditButton::SetFlat(bool Value) {
  flat_ = Value;
  button_->SetFlat(Value);
}

// The focus moves only after OnClick has returned. With a FocusControl set, this control never
// takes the focus itself, even when the other one cannot be focused.
void TZavEditButton::BtnMouseDown(TObject*, TMouseButton Button, TShiftState, Integer, Integer) {
  if (Button != mbLeft) return;
  OnClick(this);
  if (focusControl_ != nullptr && focusControl_->TabStop() && focusControl_->CanFocus() && !focusControl_->Focused())
    focusControl_->SetFocus();
  else if (focusControl_ == nullptr && TabStop() && !Focused() && CanFocus())
    SetFocus();
}

// ---- TZavEditBtn ----

TZavEditBtn::TZavEditBtn(TComponent* AOwner) : TEditWithButton(AOwner) { SetText("0"); }

// ---- TZavUnitEditBtn ----

TZavUnitEditBtn::TZavUnitEditBtn(TComponent* AOwner) : TZavEditBtn(AOwner), units_(std::make_unique<TStringList>()) {
  // Must agree with the Default(20) published for UnitSpace: a value equal to the default is not
  // stored, so a different start value would come back after loading.
  SetUnitSize(20);
  SetRightAlign(true);
}

// Defined here because the header only forward-declares TStringList, and unique_ptr needs the
// complete type to delete it.
TZavUnitEditBtn::~TZavUnitEditBtn() = default;

TStrings* TZavUnitEditBtn::Units() const { return units_.get(); }

void TZavUnitEditBtn::SetUnits(TStrings* Value) {
  if (Value != nullptr) units_->Assign(Value);
}

void TZavUnitEditBtn::SetUnitID(const std::string& Value) {
  unitID_ = Value;
  Invalidate();
}

void TZavUnitEditBtn::SetUnitSpace(Integer Value) {
  SetUnitSize(Value);
  // The text rectangle is set by a message to the window, so it can only be renewed here once the
  // window exists.
  if (HandleAllocated()) SetEditRect();
  Invalidate();
}

// Entry ids are the list index plus 1, which leaves 0 for no entry. The choice is not returned
// here: it arrives as WM_COMMAND at this window, where WndProc turns the id back into an index.
void TZavUnitEditBtn::DoClickBtn(TObject*) {
  HMENU menu = CreatePopupMenu();
  for (Integer i = 0; i < units_->Count(); ++i)
    AppendMenuA(menu, MF_STRING, UINT_PTR(i + 1), units_->Strings(i).c_str());
  const TPoint corner = ClientToScreen(TPoint{ClientWidth() - 15, ClientHeight()});
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, corner.X, corner.Y, 0, Handle(), nullptr);
  DestroyMenu(menu);
}

void TZavUnitEditBtn::PaintUnit() {
  HDC dc = GetDC(Handle());
  // With a client width of 100, a button of 20 and a unit size of 20, right is 77 and the unit is
  // drawn from 57 to 77.
  const Integer right = ClientWidth() - EditButton()->Width() - 3;
  TRect r{right - UnitSize(), 2, right, ClientHeight()};
  HGDIOBJ oldFont = SelectObject(dc, Font()->Handle());
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, unitID_.c_str(), int(unitID_.size()), &r, DT_LEFT | DT_EDITCONTROL);
  SelectObject(dc, oldFont);
  ReleaseDC(Handle(), dc);
}

void TZavUnitEditBtn::WndProc(TMessage& Message) {
  // A menu choice has 0 in the high word of WParam. Id 3, for example, selects Strings(2); an id
  // outside 1 to Count changes nothing.
  if (Message.Msg == WM_COMMAND && HIWORD(Message.WParam) != kEditChangeNotification) {
    const Integer chosen = LOWORD(Message.WParam);
    if (chosen >= 1 && chosen <= units_->Count()) SetUnitID(units_->Strings(chosen - 1));
    return;
  }
  inherited::WndProc(Message);
  // The unit goes on top after the edit has painted itself; drawn earlier, it would be painted
  // over.
  if (Message.Msg == WM_PAINT) PaintUnit();
}
