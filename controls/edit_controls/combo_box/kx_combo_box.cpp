/*
 * Runs the combo box editor: it sizes the drop-down window, lets handlers paint an item in the
 * text area, and keeps the list's current key in step with the text. The view data decides during
 * calculation whether an item is to be handler-drawn and stores its index in the view info, which
 * later calls back into the editor, or into the bare properties when there is no editor. Text
 * changes, clicks and double clicks meet in the lookup data, which may be absent and is therefore
 * tested before use. Inherited calls and event handlers can free the editor, so methods that go on
 * afterwards hold a scoped link and ask it before touching members.
 */
#include "controls/edit_controls/combo_box/kx_combo_box.h"

#include <algorithm>

#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/edit_controls/popup_edit/kx_popup_edit.h"
#include "controls/editors/framework/kx_edit_repository.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"

PR_IMPLEMENT_CLASS(TkxComboBoxPopupWindow)
PR_IMPLEMENT_CLASS(TkxCustomComboBoxViewInfo)
PR_IMPLEMENT_CLASS(TkxCustomComboBoxViewData)
PR_IMPLEMENT_CLASS(TkxCustomComboBoxInnerEdit)
PR_IMPLEMENT_CLASS(TkxCustomComboBox)

PR_PUBLISH(TkxComboBox) { PublishTextEditMembers(p); }

namespace {

inline constexpr TResStringRec sComboBoxRegistryText = {65160, "ComboBox|Represents the combo box editor"};
inline constexpr TResStringRec sPopupEditRegistryText = {65161,
                                                         "PopupEdit|Represents an edit control with a dropdown list"};

// Fire(properties) for the editor's own settings, then for a linked repository item's; nothing
// more once a handler freed the editor.
template <class F>
void ComboFireOwnThenItemProperties(TkxCustomComboBox* Edit, F Fire) {
  // The link has to exist before the first Fire, since afterwards it may be the one thing that can
  // still be asked whether the editor lives.
  const TkxScopedObjectLink self(Edit);
  Fire(*Edit->Properties());
  if (self.Alive() && Edit->RepositoryProperties() != nullptr)
    Fire(*static_cast<TkxCustomComboBoxProperties*>(Edit->RepositoryProperties()));
}

template <class F>
bool ComboAnyProperties(const TkxCustomComboBox* Edit, F Has) {
  // The editor's own settings count even when ActiveProperties returns another object, because
  // ComboFireOwnThenItemProperties fires the own handler too.
  return Has(*Edit->Properties()) || Has(*Edit->ActiveProperties());
}

// Registration and unregistration both take their classes from here, so the two cannot drift
// apart.
TkxEditorUnitClasses ComboBoxUnitClasses() {
  return {ClassOf<TkxComboBox>(), ClassOf<TkxComboBoxProperties>(), ClassOf<TkxFilterComboBoxHelper>(),
          &sComboBoxRegistryText};
}

}  // namespace

const Unit kxComboBoxUnit = {"kxComboBox",
                             [] {
                               RegisterEditorUnitClasses(ComboBoxUnitClasses());
                               GetEditPropertiesRegistry().RegisterClassWithText(
                                   ClassOf<TkxPopupEditProperties>(),
                                   LoadResStringOrReplacement(&sPopupEditRegistryText));
                             },
                             [] { UnregisterEditorUnitClasses(ComboBoxUnitClasses()); }};

// --- TkxComboBoxPopupWindow ---

void TkxComboBoxPopupWindow::FitSizeToControls() {
  ViewInfo()->GripCorner = 3;
  TakeOwnerRect();
  CopySettingsToViewInfo();
  const TRect e = ViewInfo()->GetClientExtent();
  const TSize m = GetMinimumSize();
  const TSize c = Edit()->GetPopupContentSize();
  const Integer ownerWidth = OwnerRect.Right - OwnerRect.Left;
  // A size dragged by the user counts only while resizing is still allowed.
  const bool userSized = Edit()->PopupSizeChanged() && AllowResize;
  Integer w = ownerWidth;
  // A user's width wins even over FitToContent. Otherwise, with an owner 120 wide and borders of 1
  // + 1, fitting to content 150 wide gives 152, content 90 wide stays at 120, and a PreferredWidth
  // of 0 without fitting also leaves 120.
  if (userSized || (!FitToContent && PreferredWidth > 0)) w = PreferredWidth;
  else if (FitToContent) w = std::max(ownerWidth, c.cx + e.Left + e.Right);
  Integer h = c.cy + e.Top + e.Bottom;
  // The preferred height replaces the content height, except in a window that fits its content and
  // cannot be resized.
  if ((userSized || PreferredHeight != 0) && (AllowResize || !FitToContent)) h = PreferredHeight;
  if (AllowResize) {
    // The configured minimum applies to resizable windows alone, while the window's own minimum
    // size below holds in both cases and has the last word.
    w = std::max(w, MinimumWidth);
    h = std::max(h, MinimumHeight);
  }
  SetWidth(std::max(w, m.cx));
  SetHeight(std::max(h, m.cy));
}

// --- TkxCustomComboBoxViewInfo ---

void TkxCustomComboBoxViewInfo::DrawItemInTextArea(TkxCanvas& Canvas, const TRect& R) {
  TOwnerDrawState state{odComboBoxEdit};
  if (Focused) state = state + TOwnerDrawState{odSelected, odFocused};
  // Brush and font are set before the handler runs, so a handler that just writes text gets the
  // right colours. The text colour follows SetFont so that it lands on the font now in use.
  Canvas.SetBrushColor(DrawSelectionBar ? clHighlight : BackgroundColor);
  if (Font != nullptr) Canvas.SetFont(Font);
  Canvas.GetFont()->SetColor(DrawSelectionBar ? clHighlightText : TextColor);
  // With an editor, its own and its repository item's handlers are fired. Without one the
  // properties' handler is called directly with a null sender, which handlers must accept.
  if (auto* combo = dynamic_cast<TkxCustomComboBox*>(Edit)) combo->FireDrawItem(&Canvas, ItemIndex, R, state);
  else if (ComboProperties != nullptr) ComboProperties->OnDrawItem(nullptr, &Canvas, ItemIndex, R, state);
}

// --- TkxCustomComboBoxViewData ---

void TkxCustomComboBoxViewData::SetTextAreaItem(TkxCustomEditViewInfo& AViewInfo, Integer AIndex) const {
  // An index of -1 means ordinary text drawing: the flag is cleared and the handler is left as it
  // was.
  auto* info = dynamic_cast<TkxCustomComboBoxViewInfo*>(&AViewInfo);
  if (info == nullptr) return;
  info->ComboProperties = ComboProperties();
  info->ItemIndex = AIndex;
  info->OwnerDraw = AIndex != -1;
  // The handler captures this view info by pointer and reads ItemIndex when it paints, so a later
  // change of the index takes effect without a new handler.
  if (info->OwnerDraw)
    info->OwnerDrawHandler = [info](TkxCanvas* Canvas, TRect& R) { info->DrawItemInTextArea(*Canvas, R); };
}

void TkxCustomComboBoxViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button,
                                          TShiftState Shift, TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  inherited::Calculate(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  auto* combo = dynamic_cast<TkxCustomComboBox*>(Edit);
  // A true result implies that combo is not null, which is what allows the unguarded GetItemIndex
  // below.
  const bool drawn =
      ComboProperties()->DropDownListStyle() == lsFixedList && combo != nullptr && combo->HasCustomDraw();
  SetTextAreaItem(AViewInfo, drawn ? combo->GetItemIndex() : -1);
}

void TkxCustomComboBoxViewData::EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue,
                                                     TkxCustomEditViewInfo& AViewInfo) {
  // The inherited call comes first because the item is looked up by the text it leaves in the view
  // info. No editor is needed here, and a text that is not among the items gives -1 and is drawn
  // as plain text.
  inherited::EditValueToDrawValue(Canvas, AEditValue, AViewInfo);
  const TkxCustomComboBoxProperties* properties = ComboProperties();
  auto* info = dynamic_cast<TkxCustomTextEditViewInfo*>(&AViewInfo);
  const bool drawn = properties->DropDownListStyle() == lsFixedList && bool(properties->OnDrawItem) && info != nullptr;
  SetTextAreaItem(AViewInfo, drawn ? properties->Items()->IndexOf(info->Text) : -1);
}

// --- TkxCustomComboBoxInnerEdit ---

void TkxCustomComboBoxInnerEdit::Dispatch(TMessage& Message) {
  // Clearing csClicked before the inherited handling keeps the button release from raising a click
  // of its own.
  if (Message.Msg == WM_LBUTTONUP) SetControlState(ControlState() - TControlState{csClicked});
  inherited::Dispatch(Message);
}

// --- TkxCustomComboBox ---

TkxCustomComboBox::TkxCustomComboBox(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomDropDownEdit(AOwner, AIsInplace, APropertiesClass, &TkxCustomComboBoxInnerEdit::Create) {
  // Without csClickEvents a mouse press is not turned into a click by the control's standard
  // handling.
  SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
}

// Gives null both without lookup data and when the lookup object is of another class, so callers
// must test the result.
TkxComboBoxLookupData* TkxCustomComboBox::ComboLookupData() const {
  IkxTextEditLookupData* lookup = GetLookupDataInterface();
  return lookup != nullptr ? dynamic_cast<TkxComboBoxLookupData*>(lookup->GetObject()) : nullptr;
}

void TkxCustomComboBox::FireDrawItem(TkxCanvas* ACanvas, Integer AIndex, const TRect& ARect, TOwnerDrawState AState) {
  ComboFireOwnThenItemProperties(
      this, [&](TkxCustomComboBoxProperties& P) { P.OnDrawItem(this, ACanvas, AIndex, ARect, AState); });
}

// AHeight is passed by reference through both handlers: the repository item's handler sees the
// height the own one set and may replace it.
void TkxCustomComboBox::FireMeasureItem(Integer AIndex, TkxCanvas* ACanvas, Integer& AHeight) {
  ComboFireOwnThenItemProperties(
      this, [&](TkxCustomComboBoxProperties& P) { P.OnMeasureItem(this, AIndex, ACanvas, AHeight); });
}

bool TkxCustomComboBox::HasCustomDraw() const {
  return ComboAnyProperties(this, [](const TkxCustomComboBoxProperties& P) { return bool(P.OnDrawItem); });
}

bool TkxCustomComboBox::HasCustomMeasure() const {
  return ComboAnyProperties(this, [](const TkxCustomComboBoxProperties& P) { return bool(P.OnMeasureItem); });
}

// An empty list keeps the popup closed, but an editor without lookup data may still open it.
bool TkxCustomComboBox::CanShowPopup() {
  IkxTextEditLookupData* lookup = GetLookupDataInterface();
  return lookup == nullptr || !lookup->IsEmpty();
}

TSize TkxCustomComboBox::GetPopupContentSize() {
  TkxCustomEditPopupWindow* window = PopupWindow();
  TkxComboBoxLookupData* lookup = ComboLookupData();
  if (window == nullptr || lookup == nullptr) return TSize{0, 0};
  const TkxCustomComboBoxProperties* properties = ActiveProperties();
  const TSize most = window->GetMaxContentSize();
  Integer widthLimit = most.cx;
  // A window that neither resizes nor widens itself limits the list to its fixed width less the
  // borders. With DropDownWidth 0, an editor 121 wide and borders of 1 + 1, the limit is 119, or
  // less if the window's maximum is smaller. FitSizeToControls adds the borders back.
  if (!properties->DropDownSizeable() && !properties->DropDownAutoWidth()) {
    const TRect e = window->ViewInfo()->GetClientExtent();
    const Integer width = properties->DropDownWidth() >= 1 ? properties->DropDownWidth() : Width();
    widthLimit = std::min(most.cx, width - e.Left - e.Right);
  }
  return lookup->GetVisualAreaPreferredSize(most.cy, widthLimit);
}

void TkxCustomComboBox::PreparePopupContent() {
  const TkxScopedObjectLink self(this);
  inherited::PreparePopupContent();
  if (!self.Alive()) return;
  if (TkxComboBoxLookupData* lookup = ComboLookupData()) lookup->ForgetItemWidths();
}

void TkxCustomComboBox::PropertiesChanged(TObject* Sender) {
  // The cached widths go before the inherited handling, so that whatever it measures reflects the
  // new settings.
  if (TkxComboBoxLookupData* lookup = ComboLookupData()) lookup->ForgetItemWidths();
  inherited::PropertiesChanged(Sender);
}

void TkxCustomComboBox::ConfigurePopupWindow() {
  inherited::ConfigurePopupWindow();
  PopupWindow()->ShowSystemPanel = ActiveProperties()->DropDownSizeable();
}

void TkxCustomComboBox::PrepareForClick(std::unique_ptr<TkxCustomEditData>& EditData) {
  const TkxScopedObjectLink self(this);
  inherited::PrepareForClick(EditData);
  if (!self.Alive()) return;
  // The list is matched to the text after the inherited preparation, which may have freed the
  // editor.
  if (IkxTextEditLookupData* lookup = GetLookupDataInterface()) lookup->SyncFromText();
}

void TkxCustomComboBox::HandlePopupShown(TObject* Sender) {
  const TkxScopedObjectLink self(this);
  inherited::HandlePopupShown(Sender);
  if (!self.Alive()) return;
  IkxTextEditLookupData* lookup = GetLookupDataInterface();
  TWinControl* list = lookup != nullptr ? lookup->GetList() : nullptr;
  TPoint mouse{};
  GetCursorPos(&mouse);
  // A window that opens under a resting cursor receives a mouse move although the mouse did not
  // move. Ignoring that one keeps it from changing the list's selection.
  if (list != nullptr && list->HandleAllocated() && lookup->IsMouseOverList(mouse)) SetIgnoreNextListMove(true);
}

// The first matching test decides, so incremental typing blocks the sync even while the popup is
// open.
bool TkxCustomComboBox::SyncsLookupOnTextChange() {
  if (IncrementalSearchTyping()) return false;
  if (IsPopupVisible()) return true;
  if (!ActiveProperties()->IsIncrementalSearchActive() && IsShowRequestQueued()) return true;
  if (EditingStyle() != tesFreeText) return true;
  if (!Focused()) return false;
  IkxTextEditLookupData* lookup = GetLookupDataInterface();
  if (lookup == nullptr) return false;
  Variant key;
  lookup->GetCurrentKey(key);
  std::string shown;
  lookup->GetDisplayText(key, shown);
  // For free text in a focused, closed editor the current item is kept while it differs from the
  // text by case alone: with "Red" current, typing "red" leaves the key as it is, but "Re" causes
  // a sync.
  return AnsiUpperCase(shown) != AnsiUpperCase(Text());
}

void TkxCustomComboBox::HandleTextChanged() {
  IkxTextEditLookupData* lookup = GetLookupDataInterface();
  Variant before, after;
  if (lookup != nullptr) lookup->GetCurrentKey(before);
  const TkxScopedObjectLink self(this);
  LockChangeEvents(true);
  LockClick(true);
  {
    // The inner block releases the locks, in reverse order and also on an exception, before the
    // keys are compared, so MarkUserModified runs unlocked. A freed editor is left alone.
    const ScopeExit unlock([&] {
      if (!self.Alive()) return;
      LockClick(false);
      LockChangeEvents(false);
    });
    inherited::HandleTextChanged();
    if (self.Alive() && lookup != nullptr && SyncsLookupOnTextChange()) lookup->SyncFromText();
  }
  if (!self.Alive() || lookup == nullptr) return;
  lookup->GetCurrentKey(after);
  // The type counts as well as the value, so equal-looking keys of different types are taken as a
  // change.
  if (!VarSameTypeAndValue(before, after)) MarkUserModified();
}

void TkxCustomComboBox::RefreshAfterFocusChange() {
  const TkxCustomComboBoxProperties* properties = ActiveProperties();
  // Once focus is lost, the selection is collapsed to its start, leaving the caret position but no
  // selected text.
  if (properties->AutoSelect() && properties->HideSelection() && !Focused()) SetSelection(SelStart(), 0);
  inherited::RefreshAfterFocusChange();
}

void TkxCustomComboBox::DblClick() {
  const TkxScopedObjectLink self(this);
  inherited::DblClick();
  IkxTextEditLookupData* lookup = self.Alive() ? GetLookupDataInterface() : nullptr;
  if (lookup == nullptr) return;
  // Change events stay locked until the method returns, which covers the step to the next item and
  // the posting below.
  LockChangeEvents(true);
  const ScopeExit unlock([&] {
    if (self.Alive()) LockChangeEvents(false);
  });
  Variant before, after;
  lookup->GetCurrentKey(before);
  if (!IsPopupVisible() && ActiveProperties()->Revertable()) lookup->Go(lgNext, true);
  if (!self.Alive()) return;
  lookup->GetCurrentKey(after);
  // ValidateInput stands last so that it runs only when the key really changed and an immediate
  // post is due; a failed validation prevents the post.
  if (!VarSameTypeAndValue(before, after) && IsEditingActive() && ActiveProperties()->ImmediatePost() &&
      ValidateInput(true))
    InternalPostEditValue(false);
}

void TkxCustomComboBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  const TkxScopedObjectLink self(this);
  inherited::MouseMove(Shift, X, Y);
  // Mouse capture with an open popup means the button went down on the editor and is being
  // dragged, possibly into the list.
  if (!self.Alive() || !MouseCapture() || !IsPopupVisible()) return;
  IkxTextEditLookupData* lookup = GetLookupDataInterface();
  TWinControl* list = lookup != nullptr ? lookup->GetList() : nullptr;
  if (list == nullptr || !list->HandleAllocated()) return;
  const TPoint screen = ClientToScreen(TPoint{X, Y});
  const TPoint inPopup = PopupWindow()->ScreenToClient(screen);
  const TRect content = PopupWindow()->ViewInfo()->ClientRect;
  if (!PtInRect(&content, inPopup) || !lookup->IsMouseOverList(screen)) return;
  const TPoint inList = list->ScreenToClient(screen);
  // The list is sent a button press at the cursor, as if the drag had begun there. X goes in the
  // low word and Y in the high word: X 5, Y 20 gives 0x00140005. The cast to Word keeps a negative
  // X from spilling into Y.
  SendMessageA(list->WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON,
               LPARAM((Word(SmallInt(inList.Y)) << 16) | Word(SmallInt(inList.X))));
}

void TkxCustomComboBox::Dispatch(TMessage& Message) {
  // The outer control has its own csClicked flag, so the release is handled here just as in the
  // inner edit.
  if (Message.Msg == WM_LBUTTONUP) SetControlState(ControlState() - TControlState{csClicked});
  inherited::Dispatch(Message);
}
