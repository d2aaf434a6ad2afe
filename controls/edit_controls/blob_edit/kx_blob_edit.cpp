/*
 * Implements a drop-down editor that draws an edit value as an icon or a text while closed and
 * edits it in a memo or image control while open. For drawing, the view data turns the value and
 * its detected kind into an icon index or a text, and the view info paints whichever was chosen.
 * PreparePopupContent builds the popup controls, loads the value and measures the buttons;
 * PreparePopupWindow then places them from those measurements. Keys and buttons leave a modal
 * result on the popup window, and SavePopupValue reads it together with popupEditorModified_ to
 * decide whether the content is written back. Settings changed for the popup go through
 * ChangeSettingsQuietly, because the active properties object would otherwise report them as
 * changes.
 */
#include "controls/edit_controls/blob_edit/kx_blob_edit.h"

#include <algorithm>
#include <memory>

#include "controls/editors/framework/kx_edit_styles.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_resource_image_list.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/ui/pictures/picture.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"

#include "KXBMBLOB_BLOB.res.inc"
#include "KXBMBLOB_BLOB_NULL.res.inc"
#include "KXBMBLOB_MEMO.res.inc"
#include "KXBMBLOB_MEMO_NULL.res.inc"
#include "KXBMBLOB_OLE.res.inc"
#include "KXBMBLOB_OLE_NULL.res.inc"
#include "KXBMBLOB_PICT.res.inc"
#include "KXBMBLOB_PICT_NULL.res.inc"

PR_IMPLEMENT_CLASS(TkxBlobEditViewInfo)
PR_IMPLEMENT_CLASS(TkxBlobEditViewData)
PR_IMPLEMENT_CLASS(TkxBlobEditPopupWindow)
PR_IMPLEMENT_CLASS(TkxPopupMemo)
PR_IMPLEMENT_CLASS(TkxPopupImage)
PR_IMPLEMENT_CLASS(TkxCustomBlobEdit)

PR_PUBLISH(TkxBlobEdit) { PublishTextEditMembers(p); }

namespace {

inline constexpr TResStringRec sBlobEditRegistryText = {65197, "BlobEdit|Represents the BLOB editor"};
inline constexpr TResStringRec sBlobEditOk = {65202, "&OK"};
inline constexpr TResStringRec sBlobEditCancel = {65203, "&Cancel"};
// Takes the place of the Cancel caption when the value cannot be saved and no OK button is shown.
inline constexpr TResStringRec sBlobEditClose = {65204, "&Close"};

// Index = 2 x kind group + 1 for a value; the mask colour is olive.
constexpr const char* kBlobIconNames[] = {"KXBMBLOB_BLOB_NULL", "KXBMBLOB_BLOB", "KXBMBLOB_MEMO_NULL", "KXBMBLOB_MEMO",
                                          "KXBMBLOB_PICT_NULL", "KXBMBLOB_PICT", "KXBMBLOB_OLE_NULL",  "KXBMBLOB_OLE"};
constexpr TColor kBlobIconMaskColor = 32896;
// 528 is 0x200 + 0x10, and the standalone value adds 0x800 (2048), giving 2576. Without prefix
// processing an ampersand in the value is drawn as itself instead of underlining the next letter.
constexpr TkxTextOutFlags kBlobTextFlags = 528;            // word break, external leading
constexpr TkxTextOutFlags kBlobStandaloneTextFlags = 2576;  // and no prefix processing

// The list lives in a function static so that it exists on first use. It is returned by reference
// because the unit's start fills it and the unit's end empties it.
std::unique_ptr<TImageList>& BlobIconList() {
  static std::unique_ptr<TImageList> list;
  return list;
}

// The blob icon group of a kind: BLOB 0, memo 1, picture 2, OLE 3.
Integer BlobIconGroup(TkxBlobEditKind Kind) {
  // Kinds without a case of their own fall to group 0, which keeps the index built from the group
  // inside kBlobIconNames.
  switch (Kind) {
    case bekMemo: return 1;
    case bekPict: return 2;
    case bekOle: return 3;
    default: return 0;
  }
}

// An empty string counts as no value, so a field holding "" gets the same icon as Null. A string
// of blanks counts as a value.
bool IsNullOrEmptyValue(const Variant& Value) {
  return Value.IsNull() || Value.IsEmpty() || (VarIsStr(Value) && Value.AsString().empty());
}

// The result of a key in the popup editor: 1 OK, 2 Cancel, 0 the key is the editor's own.
TModalResult BlobPopupKeyResult(const TkxCustomBlobEditProperties* Properties, Word Key, TShiftState Shift,
                                bool AEnterCloses) {
  // Alt works in opposite directions below: it rules F4 out, so Alt+F4 stays with the control, and
  // it is required for the arrows, so that plain Up and Down still move within the editor.
  const bool alt = Shift.Contains(ssAlt);
  if ((Key == VK_F4 && !alt) || Key == VK_ESCAPE || ((Key == VK_UP || Key == VK_DOWN) && alt))
    return Properties->AlwaysSaveData() && Key != VK_ESCAPE ? mrOk : mrCancel;
  // With MemoWantReturns set the memo passes AEnterCloses as false: Enter alone then gives 0 and
  // stays with the memo, while Ctrl+Enter gives 1.
  if (Key == VK_RETURN && (AEnterCloses || Shift.Contains(ssCtrl))) return mrOk;
  return mrNone;
}

}  // namespace

// Callers must allow for null, which is what the list holds before the unit starts and after it
// ends.
TCustomImageList* BlobEditIcons() { return BlobIconList().get(); }

// --- TkxBlobEditViewInfo ---

void TkxBlobEditViewInfo::Assign(TObject* Source) {
  inherited::Assign(Source);
  // A source of another view info type has no icon, so the icon fields here keep their values.
  if (auto* source = dynamic_cast<TkxBlobEditViewInfo*>(Source)) {
    IconRect = source->IconRect;
    IconIndex = source->IconIndex;
  }
}

void TkxBlobEditViewInfo::OffsetRects(Integer DX, Integer DY) {
  inherited::OffsetRects(DX, DY);
  // The icon rectangle is this class's own, so the inherited step does not move it. Without this
  // line the icon would stay behind when the rest of the view shifts.
  IconRect = TRect{IconRect.Left + DX, IconRect.Top + DY, IconRect.Right + DX, IconRect.Bottom + DY};
}

void TkxBlobEditViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) {
  // Skips the work when no part of the bounds lies inside the canvas's clip region.
  if (!RectVisible(Canvas.GetHandle(), &Bounds)) return;
  // The sign of IconIndex selects the branch; EditValueToDrawValue sets it to -1 for a text.
  if (IconIndex < 0) {
    DrawEditBackground(Canvas, *this, true, 0);
    if (!Text.empty()) {
      // A clear brush keeps the text output from filling behind the letters. It goes back to solid
      // afterwards because the canvas is shared with later drawing.
      Canvas.Canvas()->Brush()->SetStyle(bsClear);
      if (Font != nullptr) Canvas.SetFont(Font);
      Canvas.GetFont()->SetColor(TextColor);
      Canvas.DrawText(Text, TextRect, TkxTextFlags(TextFlags));
      Canvas.Canvas()->Brush()->SetStyle(bsSolid);
    }
  } else {
    TCustomImageList* icons = BlobEditIcons();
    TRect icon = IconRect;
    // The icon can be larger than the client area. With a client width of 10 and an icon 16 wide,
    // IconRect runs from -3 to 13 and the clipped copy from 0 to 10. Drawing still uses IconRect,
    // so the picture is cut off rather than shifted.
    icon.Left = std::max(icon.Left, ClientRect.Left), icon.Top = std::max(icon.Top, ClientRect.Top);
    icon.Right = std::min(icon.Right, ClientRect.Right), icon.Bottom = std::min(icon.Bottom, ClientRect.Bottom);
    if (icons != nullptr && !IsRectEmpty(&icon)) {
      Canvas.PushClipRegion();
      Canvas.IntersectClipRect(icon);
      if (Transparent) icons->Draw(Canvas.Canvas(), IconRect.Left, IconRect.Top, IconIndex, Enabled);
      else DrawImageListImage(Canvas.Canvas(), icons, IconIndex, nullptr, Enabled, BackgroundColor, IconRect);
      // The pop must come before the exclusion, since restoring the saved region afterwards would
      // undo it. With the icon's area excluded, the background drawn next fills around the icon
      // and does not cover it.
      Canvas.PopClipRegion();
      Canvas.ExcludeClipRect(icon);
    }
    DrawEditBackground(Canvas, *this, true, 0);
  }
  if (Focused && !IsInplace && !PopupOpen)
    Canvas.DrawFocusRect(TRect{ClientRect.Left + 1, ClientRect.Top + 1, ClientRect.Right - 1, ClientRect.Bottom - 1});
}

// --- TkxBlobEditViewData ---

void TkxBlobEditViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button, TShiftState Shift,
                                    TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  inherited::Calculate(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  auto& info = static_cast<TkxBlobEditViewInfo&>(AViewInfo);
  // Valid only after the inherited calculation, which is given the view info first; the icon is
  // centred in this rectangle.
  const TRect& R = info.ClientRect;
  TCustomImageList* icons = BlobEditIcons();
  const Integer width = icons != nullptr ? icons->Width() : 0, height = icons != nullptr ? icons->Height() : 0;
  // The offset goes negative for an icon larger than the client area: (10 - 16) / 2 = -3. Painting
  // clips the overhang. Without an icon list both sizes are 0 and the rectangle is empty.
  const Integer left = R.Left + (R.Width() - width) / 2, top = R.Top + (R.Height() - height) / 2;
  info.IconRect = TRect{left, top, left + width, top + height};
  // Asks for the display value rather than the stored one, so that unsaved content of an open
  // popup already decides the icon or text. When no blob editor stands behind the view data, this
  // step is skipped.
  if (auto* edit = dynamic_cast<TkxCustomBlobEdit*>(Edit)) EditValueToDrawValue(Canvas, edit->DisplayToEditValue(), info);
  // Set last so that it replaces flags left by the steps above. An in-place view gets 528 only
  // while paint option bit 0x8 is clear.
  info.TextFlags = !IsInplace || (ComposePaintOptions() & 0x8) != 0 ? kBlobStandaloneTextFlags : kBlobTextFlags;
}

void TkxBlobEditViewData::EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue,
                                               TkxCustomEditViewInfo& AViewInfo) {
  auto& info = static_cast<TkxBlobEditViewInfo&>(AViewInfo);
  const TkxCustomBlobEditProperties* properties = BlobProperties();
  // Detection must run before BlobEditKind is read, because the kind may depend on the current
  // content.
  properties->DetectBlobEditKind();
  if (properties->BlobPaintStyle() == bpsIcon) {
    info.Text.clear();
    // A picture with content gives 2 x 2 + 1 = 5, the entry KXBMBLOB_PICT; the same kind with a
    // Null value gives 4, KXBMBLOB_PICT_NULL.
    info.IconIndex = 2 * BlobIconGroup(properties->BlobEditKind()) + (IsNullOrEmptyValue(AEditValue) ? 0 : 1);
  } else {
    inherited::EditValueToDrawValue(Canvas, AEditValue, AViewInfo);
    // Clears an index left by an earlier icon calculation on the same view info, which would
    // otherwise make painting ignore the text.
    info.IconIndex = -1;
  }
}

std::string TkxBlobEditViewData::ValueToDisplayText(const Variant& Value) const {
  return BlobProperties()->BlobDisplayText(Value, false);
}

void TkxBlobEditViewData::GetFixedPartSize(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TSize& FixedSize,
                                           TSize& MinContentSize) {
  inherited::GetFixedPartSize(Canvas, AViewInfo, FixedSize, MinContentSize);
  if (BlobProperties()->BlobPaintStyle() == bpsIcon && BlobEditIcons() != nullptr)
    FixedSize.cx += BlobEditIcons()->Width();
}

// --- TkxBlobEditPopupWindow ---

void TkxBlobEditPopupWindow::SendCharToFocus(char Ch) {
  // The cast is unchecked, so this window class must be created only for a TkxCustomBlobEdit,
  // although Create accepts any drop-down editor.
  auto* edit = static_cast<TkxCustomBlobEdit*>(Edit());
  auto* memo = dynamic_cast<TkxPopupMemo*>(edit->PopupEditor());
  if (memo == nullptr || !memo->CanModifyValue() || !edit->ActiveProperties()->MemoAutoReplace())
    return inherited::SendCharToFocus(Ch);
  memo->SetText(std::string(1, Ch));
  memo->SetSelStart(1);
  // The change is also reported by hand, so that OK is enabled and the text counts as modified
  // without relying on SetText to raise OnChange.
  memo->SetEditModified(true);
  edit->HandlePopupEditorChange(memo);
}

void TkxBlobEditPopupWindow::Dispatch(TMessage& Message) {
  // Only the modal result is recorded here. The message goes on to the inherited dispatch in
  // either case, and a hidden popup window gets no result from it.
  if (Message.Msg == CM_DIALOGKEY && IsVisiblePopupWindow(this)) {
    if (Message.WParam == VK_ESCAPE) SetModalResult(mrCancel);
    else if (Message.WParam == VK_RETURN) SetModalResult(mrOk);
  }
  inherited::Dispatch(Message);
}

// --- TkxPopupMemo, TkxPopupImage ---

void TkxPopupMemo::KeyDown(Word& Key, TShiftState Shift) {
  if (BlobEdit == nullptr) return TkxMemo::KeyDown(Key, Shift);
  const TkxCustomBlobEditProperties* properties = BlobEdit->ActiveProperties();
  const TModalResult result = BlobPopupKeyResult(properties, Key, Shift, !properties->MemoWantReturns());
  if (result == mrNone) return TkxMemo::KeyDown(Key, Shift);
  // A zero key tells the caller that the key has been used up.
  Key = 0;
  // The character the key would type is dropped with it.
  if (InnerMemo() != nullptr && InnerMemo()->HandleAllocated()) {
    MSG message;
    // A message loop that translates keys posts WM_CHAR before it delivers the key-down message,
    // so clearing Key alone would not stop the character. The loop empties the queue of such
    // messages for this one window.
    while (PeekMessageA(&message, InnerMemo()->WindowHandle(), WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
  }
  BlobEdit->CloseWithModalResult(result);
}

void TkxPopupImage::KeyDown(Word& Key, TShiftState Shift) {
  if (BlobEdit == nullptr) return TkxImage::KeyDown(Key, Shift);
  // A picture has no use for a line break, so Enter closes without Ctrl.
  const TModalResult result = BlobPopupKeyResult(BlobEdit->ActiveProperties(), Key, Shift, true);
  if (result == mrNone) return TkxImage::KeyDown(Key, Shift);
  Key = 0;
  BlobEdit->CloseWithModalResult(result);
}

// --- TkxCustomBlobEdit ---

TkxCustomBlobEdit::TkxCustomBlobEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomPopupEdit(AOwner, AIsInplace, APropertiesClass) {
  // With csSetCaption, giving the control a name could also set its text, and the text of this
  // editor stands for the field's content.
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
  SetTabStop(true);
}

// The popup controls go while this class is still intact. A virtual call made from a destructor
// reaches this class's DestroyPopupControls, not an override in a descendant.
TkxCustomBlobEdit::~TkxCustomBlobEdit() { DestroyPopupControls(); }

TkxBlobEditKind TkxCustomBlobEdit::EditKind() const {
  const TkxCustomBlobEditProperties* properties = ActiveProperties();
  properties->DetectBlobEditKind();
  return properties->BlobEditKind();
}

// Doubles as a type test: the result is null both without a popup editor and when the popup editor
// is an image.
TkxPopupMemo* TkxCustomBlobEdit::PopupMemo() const { return dynamic_cast<TkxPopupMemo*>(popupEditor_.get()); }

TkxPopupImage* TkxCustomBlobEdit::PopupImage() const { return dynamic_cast<TkxPopupImage*>(popupEditor_.get()); }

template <class F>
void TkxCustomBlobEdit::ChangeSettingsQuietly(F AChange) {
  TkxCustomBlobEditProperties* properties = ActiveProperties();
  // The earlier lock state is saved and put back instead of simply being cleared, so a call made
  // while changes are already locked leaves them locked. The scope guard restores it even if
  // AChange throws.
  const bool locked = properties->AreChangesLocked();
  properties->SetChangesLocked(true);
  const ScopeExit unlock([properties, locked] { properties->SetChangesLocked(locked); });
  AChange(properties);
}

void TkxCustomBlobEdit::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove) {
    // The component is already being destroyed, so ownership is released rather than reset; a
    // reset would delete it a second time.
    if (AComponent == popupEditor_.get()) popupEditor_.release();
    if (AComponent == okButton_.get()) okButton_.release();
    if (AComponent == cancelButton_.get()) cancelButton_.release();
  }
  inherited::Notification(AComponent, Operation);
}

void TkxCustomBlobEdit::DestroyPopupControls() {
  // The settings drop their pointer to the popup editor before it is deleted. The check is needed
  // because ChangeSettingsQuietly uses the active properties without testing them.
  if (Properties() != nullptr) ChangeSettingsQuietly([](TkxCustomBlobEditProperties* P) { P->SetPopupControl(nullptr); });
  // reset stores null before it deletes, so the removal notice raised by the deletion no longer
  // matches the field in Notification.
  okButton_.reset();
  cancelButton_.reset();
  popupEditor_.reset();
}

void TkxCustomBlobEdit::PopupEditorEditing(TObject*, bool& CanEdit) { CanEdit = CanModifyValue(); }

void TkxCustomBlobEdit::HandlePopupEditorChange(TObject*) {
  popupEditorModified_ = true;
  // There is no OK button when the value cannot be saved, nor while the first load runs before
  // CreateButtons. The modified flag is set regardless.
  if (okButton_ == nullptr) return;
  okButton_->SetEnabled(true);
  okButton_->SetDefault(true);
}

void TkxCustomBlobEdit::CreatePopupControls() {
  const TkxBlobEditKind kind = EditKind();
  if (kind != bekMemo && kind != bekPict) return DestroyPopupControls();
  const bool wantsMemo = kind == bekMemo;
  // The kind can differ from the previous opening, for example a memo first and a picture now. An
  // editor of the wrong type is thrown away, while a matching one is kept and only reloaded.
  if (popupEditor_ != nullptr && (PopupMemo() != nullptr) != wantsMemo) DestroyPopupControls();
  if (popupEditor_ == nullptr) {
    if (wantsMemo) {
      // Created without a component owner because popupEditor_ owns it.
      auto* memo = new TkxPopupMemo(nullptr);
      memo->Properties()->OnChange.Bind(this, &TkxCustomBlobEdit::HandlePopupEditorChange);
      popupEditor_.reset(memo);
    } else {
      auto* image = new TkxPopupImage(nullptr);
      image->Properties()->OnChange.Bind(this, &TkxCustomBlobEdit::HandlePopupEditorChange);
      popupEditor_.reset(image);
    }
    // The popup window becomes the parent and may free the editor first; this registration is what
    // brings that news to Notification.
    popupEditor_->FreeNotification(this);
    popupEditor_->OnEditing.Bind(this, &TkxCustomBlobEdit::PopupEditorEditing);
    popupEditor_->GetStyle()->SetBorderStyle(cbsNone);
  }
  // Set again at each opening, since a kept editor may carry the state of an earlier one.
  popupEditor_->Properties()->SetReadOnly(!CanModifyValue());
  ChangeSettingsQuietly([this](TkxCustomBlobEditProperties* P) {
    P->SetPopupControl(popupEditor_.get());
    P->SetPopupSysPanelStyle(true);
  });
  popupEditor_->SetParent(PopupWindow());
  if (TkxPopupMemo* memo = PopupMemo()) LoadPopupMemo(memo);
  else LoadPopupImage(PopupImage());
  // Loading can raise OnChange just as typing does, so both flags are cleared after it; otherwise
  // closing an untouched popup with OK would write the value back. CreateButtons follows because
  // it enables OK from popupEditorModified_.
  popupEditor_->SetEditModified(false);
  popupEditorModified_ = false;
  CreateButtons();
}

void TkxCustomBlobEdit::LoadPopupMemo(TkxPopupMemo* Memo) {
  const TkxCustomBlobEditProperties* properties = ActiveProperties();
  // From here on the memo's close keys act on this editor.
  Memo->BlobEdit = this;
  TkxMemoProperties* memo = Memo->Properties();
  memo->SetCharCase(properties->MemoCharCase());
  memo->SetImeMode(properties->ImeMode());
  memo->SetImeName(properties->ImeName());
  memo->SetMaxLength(properties->MemoMaxLength());
  memo->SetOEMConvert(properties->MemoOEMConvert());
  memo->SetScrollBars(properties->MemoScrollBars());
  memo->SetWantReturns(properties->MemoWantReturns());
  memo->SetWantTabs(properties->MemoWantTabs());
  memo->SetWordWrap(properties->MemoWordWrap());
  ChangeSettingsQuietly([](TkxCustomBlobEditProperties* P) { P->SetPopupAutoSize(false); });
  Memo->AssignEditValue(GetEditValue());
  Memo->GetStyle()->LookAndFeel()->SetMaster(GetStyle()->LookAndFeel());
  // Font and colour are handed over at this moment, so NotifyFontChanged and ContainerStyleChanged
  // must repeat it while the popup is open.
  Memo->GetStyle()->SetFont(GetCurrentStyle()->GetEffectiveFont());
  Memo->GetStyle()->SetColor(GetCurrentStyle()->Color());
}

void TkxCustomBlobEdit::LoadPopupImage(TkxPopupImage* Image) {
  const TkxCustomBlobEditProperties* properties = ActiveProperties();
  Image->BlobEdit = this;
  TkxImageProperties* image = Image->Properties();
  image->SetShowFocusRect(false);
  image->SetStretch(true);
  image->SetCustomFilter(properties->PictureFilter());
  image->SetGraphicTransparency(properties->PictureTransparency());
  image->OnClosePopup.Bind(this, &TkxCustomBlobEdit::HandlePopupImageClosed);
  TkxPopupMenuItems items = TkxPopupMenuLayout::kDefaultMenuItems;
  // ShowPicturePopup outranks ShowExPopupItems: when it is off the menu is empty, and otherwise
  // the second setting only decides whether load and save remain.
  if (!properties->ShowPicturePopup()) items = {};
  else if (!properties->ShowExPopupItems()) items = items - TkxPopupMenuItems{pmiLoad, pmiSave};
  image->PopupMenuLayout()->SetMenuItems(items);
  image->SetGraphicClass(properties->PictureGraphicClass());
  // The two events differ in their parameters but share this answer, so a class asked for through
  // either one comes from the blob editor's GetGraphicClass.
  const auto answer = [this](bool APasting, TGraphicClass& AGraphicClass) { AGraphicClass = GetGraphicClass(APasting); };
  image->OnGetGraphicClass = [answer](TObject*, Integer, bool APasting, TGraphicClass& C) { answer(APasting, C); };
  Image->OnGetGraphicClass = [answer](TObject*, bool APasting, TGraphicClass& C) { answer(APasting, C); };
  LoadPictureFromEditValue(Image->Picture(), GetGraphicClass(false), GetEditValue());
  Image->SetModifiedAfterEnter(false);
  Image->GetStyle()->LookAndFeel()->SetMaster(GetStyle()->LookAndFeel());
  ChangeSettingsQuietly([](TkxCustomBlobEditProperties* P) { P->SetPopupAutoSize(P->PictureAutoSize()); });
}

std::unique_ptr<TkxButton, TObjectDeleter> TkxCustomBlobEdit::MakeButton(const std::string& ACaption,
                                                                    TModalResult AResult) {
  std::unique_ptr<TkxButton, TObjectDeleter> button(new TkxButton(nullptr));
  button->FreeNotification(this);
  button->SetUseSystemPaint(false);
  button->SetModalResult(AResult);
  // The click goes through CloseWithModalResult because a window that runs no modal loop would not
  // close from the button's modal result alone.
  button->OnClick = [this, AResult](TObject*) { CloseWithModalResult(AResult); };
  button->SetCaption(ACaption);
  return button;
}

void TkxCustomBlobEdit::CreateButtons() {
  IkxEditDefaultValuesProvider* provider = ActiveProperties()->GetDefaultValuesProvider();
  // An editor without a default values provider counts as having data, so only ReadOnly can then
  // take away the OK button.
  const bool canSave = !ActiveProperties()->ReadOnly() && (provider == nullptr || provider->HasAvailableData());
  const std::string cancelCaption = LoadResStringOrReplacement(canSave ? &sBlobEditCancel : &sBlobEditClose);
  const std::string okCaption = LoadResStringOrReplacement(&sBlobEditOk);
  TFont* font = GetCurrentStyle()->GetEffectiveFont();
  // The two extra digits serve as side margins. Both captions are measured even when OK is absent,
  // so both buttons share one width.
  buttonWidth_ = std::max(MeasureFontTextWidth(font, cancelCaption + "00"), MeasureFontTextWidth(font, okCaption + "00"));
  // MulDiv rounds to the nearest whole number: a text height of 13 gives 20, and 16 gives 320 /
  // 13, rounded to 25.
  buttonHeight_ = MulDiv(MeasureFontTextHeight(font, "Wg"), 20, 13);
  // Runs for kept buttons as well as new ones, since the caption, font and sizes may have changed
  // since the last opening; a kept cancel button can turn from Cancel into Close.
  const auto place = [this, font](TkxButton* Button, const std::string& ACaption) {
    Button->SetCaption(ACaption);
    Button->Font()->Assign(font);
    Button->LookAndFeel()->SetMaster(GetStyle()->LookAndFeel());
    Button->SetBounds(0, 0, buttonWidth_, buttonHeight_);
    Button->SetParent(PopupWindow());
  };
  if (cancelButton_ == nullptr) {
    cancelButton_ = MakeButton(cancelCaption, mrCancel);
    cancelButton_->SetCancel(true);
  }
  place(cancelButton_.get(), cancelCaption);
  if (!canSave) {
    // Removes an OK button left from an opening in which saving was possible. Code that uses
    // okButton_ must therefore test it for null.
    okButton_.reset();
  } else {
    if (okButton_ == nullptr) okButton_ = MakeButton(okCaption, mrOk);
    place(okButton_.get(), okCaption);
    okButton_->SetEnabled(popupEditorModified_);
    okButton_->SetDefault(false);
  }
  const Integer h = buttonHeight_;
  // A button 20 high gives a panel of 20 + 6 = 26.
  PopupWindow()->SetSystemPanelMinHeight(h + h / 3);
  const Integer buttons = okButton_ != nullptr ? 2 : 1;
  ChangeSettingsQuietly([&](TkxCustomBlobEditProperties* P) {
    // With a scroll bar 17 wide, h = 20, a button width of 60 and two buttons: 17 + (6 + 60) x 2 +
    // 10 = 159.
    P->SetPopupMinWidth(GetSystemMetrics(SM_CXVSCROLL) + (h / 3 + buttonWidth_) * buttons + h / 2);
  });
}

void TkxCustomBlobEdit::PreparePopupContent() {
  inherited::PreparePopupContent();
  // Runs whenever the popup prepares its content, so the editor shows the current value rather
  // than what the last opening left.
  CreatePopupControls();
}

TWinControl* TkxCustomBlobEdit::GetPopupFocusControl() {
  return popupEditor_ != nullptr ? popupEditor_.get() : inherited::GetPopupFocusControl();
}

TSize TkxCustomBlobEdit::GetPopupContentSize() {
  TkxPopupImage* image = PopupImage();
  // The kind is tested besides the control, because an image editor may remain from an earlier
  // opening. A 100 x 80 picture gives 104 x 84.
  if (image != nullptr && EditKind() == bekPict && ActiveProperties()->PictureAutoSize())
    return TSize{image->Picture()->Width() + 4, image->Picture()->Height() + 4};
  return inherited::GetPopupContentSize();
}

void TkxCustomBlobEdit::PreparePopupWindow() {
  // Without a cancel button the controls were never built or have been destroyed, and the popup
  // needs no placement.
  if (cancelButton_ == nullptr) return inherited::PreparePopupWindow();
  if (auto* style = dynamic_cast<TkxCustomEditStyle*>(GetCurrentStyle())) style->SetPopupCloseButton(false);
  inherited::PreparePopupWindow();
  TkxCustomEditPopupWindow* window = PopupWindow();
  const TkxCustomEditPopupWindowViewInfo* info = window->ViewInfo();
  const Byte grip = info->GripCorner;
  const TRect& P = info->GripHitRect;
  const Integer w = buttonWidth_, h = buttonHeight_;
  const Integer panelHeight = window->SystemPanelMinHeight();
  // Grip 1 or 3 puts the buttons to the left of the grip: with window width 200, P.Left 184, w 60
  // and h 20 the distance is 60 + 3 + 16 = 79, so Cancel spans 121 to 181. For other grips with
  // P.Left 1 it is max(66, 61) = 66, leaving 6 pixels at the right edge.
  const Integer distance = grip == 1 || grip == 3 ? w + h / 6 + window->Width() - P.Left
                                                  : std::max(w + 2 * (h / 6), P.Left + w);
  const bool panelAtBottom = grip == 2 || grip == 3;
  // Centres the button in the panel height with a shift of 2 pixels. For a bottom panel of 26 with
  // h 20 and P.Bottom 150, the top is 150 - 20 - 3 + 2 = 129.
  const Integer top = panelAtBottom ? P.Bottom - h - (panelHeight - h) / 2 + 2 : P.Top + (panelHeight - h) / 2 - 2;
  // The anchors keep the buttons at their corner when the window is resized.
  const TAnchors anchors = panelAtBottom ? TAnchors{akRight, akBottom} : TAnchors{akTop, akRight};
  Integer left = window->Width() - distance;
  // The order matters: Cancel takes the rightmost place and OK goes one width plus h / 3 further
  // left, from 121 to 55 in the example above.
  for (TkxButton* button : {cancelButton_.get(), okButton_.get()}) {
    if (button == nullptr) continue;
    button->SetBounds(left, top, w, h);
    button->SetAnchors(anchors);
    left -= h / 3 + w;
  }
}

void TkxCustomBlobEdit::CloseWithModalResult(TModalResult AResult) {
  TkxCustomEditPopupWindow* window = PopupWindow();
  if (window == nullptr) return;
  // Stored before the close is requested, because SavePopupValue reads the result back from the
  // window.
  window->SetModalResult(AResult);
  if (!window->RunsModalLoop) ClosePopupWithReason(AResult == mrOk ? 4 : 3);
}

void TkxCustomBlobEdit::SavePopupValue() {
  // OK without a change saves nothing, so an untouched value is not rewritten.
  if (popupEditor_ == nullptr || !popupEditorModified_ || PopupWindow() == nullptr) return;
  const TModalResult result = PopupWindow()->ModalResult();
  // A popup closed without any result, neither OK nor Cancel, saves only with AlwaysSaveData.
  const bool saves = result == mrOk || (ActiveProperties()->AlwaysSaveData() && result != mrCancel);
  // RequestEditing is reached only when there is something to save, so a cancelled popup does not
  // start an edit. A refusal leaves the value as it was.
  if (!saves || !RequestEditing()) return;
  // CreatePopupControls makes nothing but a memo or an image, so a null image here means that
  // PopupMemo is valid.
  TkxPopupImage* image = PopupImage();
  // The memo's text, not its lines joined: that would add a line break at every save.
  InternalSetEditValue(image != nullptr ? image->GetEditValue() : Variant(PopupMemo()->Text()));
  SetEditModified(true);
  if (image != nullptr) {
    // The editor's own properties may differ from the active ones. The active handler is passed
    // separately only then, so one handler is not handed over twice.
    auto* own = static_cast<TkxCustomBlobEditProperties*>(Properties());
    AnnouncePictureAssigned(this, image->Picture(), own->OnAssignPicture,
                            own != ActiveProperties() ? &ActiveProperties()->OnAssignPicture : nullptr);
  }
  // Posting comes after the value and the picture event, and only if editing is active and the
  // input validates.
  if (ActiveProperties()->ImmediatePost() && IsEditingActive() && ValidateInput(true)) InternalPostEditValue(false);
}

void TkxCustomBlobEdit::HandlePopupImageClosed(TObject*, Byte AReason) {
  // While the popup is open, HandlePopupClosed does the saving.
  if (IsPopupVisible()) return;
  if (AReason == 4) SavePopupValue();
  DoClosePopup(AReason);
}

void TkxCustomBlobEdit::HandlePopupClosed(TObject* Sender) {
  LockChangeEvents(true);
  {
    // The guard's scope ends before the refresh below, so change events are unlocked again by
    // then, even if saving throws.
    const ScopeExit unlock([this] { LockChangeEvents(false); });
    SavePopupValue();
    inherited::HandlePopupClosed(Sender);
  }
  RefreshStateFromCursor(false);
}

TGraphicClass TkxCustomBlobEdit::GetGraphicClass(bool APastingFromClipboard) {
  if (IsInPlaceMode()) return ActiveProperties()->GetGraphicClass(this, -1, APastingFromClipboard);
  TGraphicClass cls = GraphicClassForLoading(ActiveProperties()->PictureGraphicClass(), APastingFromClipboard);
  // The handler receives the class already chosen and may keep it or replace it.
  if (OnGetGraphicClass) OnGetGraphicClass(this, APastingFromClipboard, cls);
  return cls;
}

void TkxCustomBlobEdit::PropertiesChanged(TObject* Sender) {
  if (IsDestroying()) return;
  inherited::PropertiesChanged(Sender);
  RefreshStateFromCursor(false);
  // An open popup takes over just the settings below; the others reach the popup editor when
  // CreatePopupControls next loads it.
  if (!IsPopupEditorShown()) return;
  if (TkxPopupImage* image = PopupImage()) image->Properties()->SetGraphicClass(ActiveProperties()->PictureGraphicClass());
  if (TkxPopupMemo* memo = PopupMemo()) {
    memo->Properties()->SetImeMode(ActiveProperties()->ImeMode());
    memo->Properties()->SetImeName(ActiveProperties()->ImeName());
  }
}

void TkxCustomBlobEdit::ContainerStyleChanged(TObject* Sender) {
  inherited::ContainerStyleChanged(Sender);
  if (TkxPopupMemo* memo = PopupMemo(); memo != nullptr && IsPopupVisible())
    memo->GetStyle()->SetColor(GetCurrentStyle()->Color());
}

void TkxCustomBlobEdit::NotifyFontChanged() {
  inherited::NotifyFontChanged();
  if (!IsPopupEditorShown()) return;
  TFont* font = GetCurrentStyle()->GetEffectiveFont();
  if (TkxPopupMemo* memo = PopupMemo()) memo->GetStyle()->SetFont(font);
  // The buttons get the new font but keep their bounds until CreateButtons measures them again.
  for (TkxButton* button : {okButton_.get(), cancelButton_.get()})
    if (button != nullptr) button->Font()->Assign(font);
}

void TkxCustomBlobEdit::SynchronizeDisplayValue() { RefreshStateFromCursor(false); }

void TkxCustomBlobEdit::SynchronizeEditValue() {
  if (EditKind() == bekMemo && popupEditor_ != nullptr) inherited::SynchronizeEditValue();
}

Variant TkxCustomBlobEdit::DisplayToEditValue() {
  if (!IsPopupEditorShown()) return GetEditValue();
  // Both the control and the detected kind must agree, since the popup editor keeps its type until
  // CreatePopupControls replaces it. A mismatch falls through to the stored value.
  if (TkxPopupMemo* memo = PopupMemo(); memo != nullptr && EditKind() == bekMemo) return Variant(memo->Text());
  if (TkxPopupImage* image = PopupImage(); image != nullptr && EditKind() == bekPict) return image->GetEditValue();
  return GetEditValue();
}

std::string TkxCustomBlobEdit::ReadDisplayText() {
  if (TkxPopupMemo* memo = PopupMemo(); memo != nullptr && EditKind() == bekMemo) return memo->Text();
  return inherited::ReadDisplayText();
}

void TkxCustomBlobEdit::InternalSetDisplayValue(const Variant& Value) {
  if (TkxPopupMemo* memo = PopupMemo(); memo != nullptr && EditKind() == bekMemo) memo->SetText(VarToStr(Value));
  inherited::InternalSetDisplayValue(Value);
}

std::string TkxCustomBlobEdit::InternalGetEditingText() {
  // At design time a value of any kind is given as text; at run time only the memo kind has
  // editing text.
  if (IsDesigning()) return VarToStr(GetEditValue());
  if (EditKind() != bekMemo) return std::string();
  if (TkxPopupMemo* memo = PopupMemo(); memo != nullptr && IsPopupVisible()) return memo->Text();
  const Variant value = GetEditValue();
  // A value that is not a string gives an empty text instead of a conversion.
  return VarIsStr(value) ? value.AsString() : std::string();
}

bool TkxCustomBlobEdit::InternalSetEditingText(const std::string& Text) {
  if (IsDesigning()) {
    AssignEditValue(Variant(Text));
    return true;
  }
  if (EditKind() != bekMemo) return false;
  // Text for an open popup goes into the memo, because a value assigned behind it would be
  // replaced when the modified memo is saved. The result true means that the kind takes text, not
  // that the text was changed.
  if (TkxPopupMemo* memo = PopupMemo(); memo != nullptr && IsPopupVisible()) memo->SetTextIfEditingAllowed(Text);
  else AssignEditValue(Variant(Text));
  return true;
}

void TkxCustomBlobEdit::SetTextIfEditingAllowed(const std::string& Value) {
  if (EditKind() != bekMemo) return;
  if (TkxPopupMemo* memo = PopupMemo(); memo != nullptr && IsPopupVisible()) memo->SetText(Value);
  else inherited::SetTextIfEditingAllowed(Value);
}

const Unit kxBlobEditUnit = {"kxBlobEdit",
                             [] {
                               // The icons are loaded before the classes are registered and freed
                               // after they are unregistered. Freeing them here, rather than
                               // leaving it to static destruction, ties their life to the unit's.
                               BlobIconList() = LoadResourceImageList(kBlobIconNames, kBlobIconMaskColor);
                               GetEditPropertiesRegistry().RegisterClassWithText(
                                   ClassOf<TkxBlobEditProperties>(), LoadResStringOrReplacement(&sBlobEditRegistryText));
                               RegisterClass(ClassOf<TkxBlobEdit>());
                             },
                             [] {
                               UnRegisterClass(ClassOf<TkxBlobEdit>());
                               GetEditPropertiesRegistry().UnregisterClassEntry(ClassOf<TkxBlobEditProperties>());
                               BlobIconList().reset();
                             }};
