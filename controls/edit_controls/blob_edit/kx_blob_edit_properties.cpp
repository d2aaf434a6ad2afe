/*
 * Settings object of the blob editor: it turns a content kind and a paint style into the display
 * text, the button glyph and the picture class. The kind is the central state. FormatDisplayText,
 * AreEditValuesEqual and IsMultiLine first run DetectBlobEditKind, which may replace bekAuto with
 * a concrete kind, and then branch on the result. BlobDisplayText and GetEditKindFlags read the
 * kind as it stands, so they give memo or picture answers only once it has been set or detected.
 * Setters defined here report through Changed, while detection changes the kind with reporting
 * locked.
 */
#include "controls/edit_controls/blob_edit/kx_blob_edit_properties.h"

#include "controls/edit_controls/blob_edit/kx_blob_edit.h"
#include "controls/editors/framework/kx_edit_buttons.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/os/locale/collation.h"
#include "platform/ui/pictures/bitmap.h"

PR_IMPLEMENT_CLASS(TkxCustomBlobEditProperties)

PR_PUBLISH(TkxBlobEditProperties) {
  using P = TkxBlobEditProperties;
  p.Property("AlwaysSaveData", &P::AlwaysSaveData, &P::SetAlwaysSaveData).Default(true);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  // The defaults of the blob, memo and picture settings repeat the member initialisers in the
  // class declaration; change both together.
  p.Property("BlobEditKind", &P::BlobEditKind, &P::SetBlobEditKind).Default(bekAuto);
  p.Property("BlobPaintStyle", &P::BlobPaintStyle, &P::SetBlobPaintStyle).Default(bpsIcon);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  p.Property("MemoAutoReplace", &P::MemoAutoReplace, &P::SetMemoAutoReplace).Default(false);
  p.Property("MemoCharCase", &P::MemoCharCase, &P::SetMemoCharCase).Default(ecNormal);
  p.Property("MemoMaxLength", &P::MemoMaxLength, &P::SetMemoMaxLength).Default(0);
  p.Property("MemoOEMConvert", &P::MemoOEMConvert, &P::SetMemoOEMConvert).Default(false);
  p.Property("MemoScrollBars", &P::MemoScrollBars, &P::SetMemoScrollBars).Default(ssNone);
  p.Property("MemoWantReturns", &P::MemoWantReturns, &P::SetMemoWantReturns).Default(true);
  p.Property("MemoWantTabs", &P::MemoWantTabs, &P::SetMemoWantTabs).Default(true);
  p.Property("MemoWordWrap", &P::MemoWordWrap, &P::SetMemoWordWrap).Default(true);
  p.Property("PictureAutoSize", &P::PictureAutoSize, &P::SetPictureAutoSize).Default(true);
  p.Property("PictureFilter", &P::PictureFilter, &P::SetPictureFilter);
  // Stored only when the class differs from the default one. A null class reads as an empty name,
  // and DefineProperties records that state separately.
  p.Property("PictureGraphicClassName", &P::PictureGraphicClassName, &P::SetPictureGraphicClassName)
      .Stored(&P::IsPictureGraphicClassNameStored);
  p.Property("PictureTransparency", &P::PictureTransparency, &P::SetPictureTransparency).Default(gtDefault);
  p.Property("PopupHeight", &P::PopupHeight, &P::SetPopupHeight).Default(200);
  p.Property("PopupWidth", &P::PopupWidth, &P::SetPopupWidth).Default(250);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("ShowExPopupItems", &P::ShowExPopupItems, &P::SetShowExPopupItems).Default(true);
  p.Property("ShowPicturePopup", &P::ShowPicturePopup, &P::SetShowPicturePopup).Default(true);
  p.Property("OnAssignPicture", &P::OnAssignPicture);
  p.Property("OnButtonClick", &P::OnButtonClick);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnCloseQuery", &P::OnCloseQuery);
  p.Property("OnCloseUp", &P::OnCloseUp);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnGetGraphicClass", &P::OnGetGraphicClass);
  p.Property("OnInitPopup", &P::OnInitPopup);
  p.Property("OnPopup", &P::OnPopup);
  p.Property("OnValidate", &P::OnValidate);
}

namespace {

// Lower case stands for a Null value, upper case for a value that is present; BlobDisplayText
// picks between them under bpsDefault.
inline constexpr TResStringRec sBlobMemoNull = {65198, "(memo)"};
inline constexpr TResStringRec sBlobMemo = {65199, "(MEMO)"};
inline constexpr TResStringRec sBlobPictureNull = {65200, "(picture)"};
inline constexpr TResStringRec sBlobPicture = {65201, "(PICTURE)"};

// The value source's default blob kind 0..4 as an editor kind.
constexpr TkxBlobEditKind kBlobKindOfSourceKind[] = {bekBlob, bekBlob, bekPict, bekMemo, bekOle};

}  // namespace

TkxCustomBlobEditProperties::TkxCustomBlobEditProperties(TPersistent* AOwner) : TkxCustomPopupEditProperties(AOwner) {
  SetImmediatePopup(true);
  SetPopupMinWidth(160);
  SetPopupMinHeight(140);
  // During construction the virtual call runs this class's own version, so an override in a
  // derived class has no part in this initial value.
  pictureGraphicClass_ = GetDefaultPictureGraphicClass();
}

template <class T>
void TkxCustomBlobEditProperties::StoreIfDifferent(T& Field, const T& Value) {
  // An equal value returns before Changed, so setting the same value again causes no notification.
  if (Field == Value) return;
  Field = Value;
  Changed();
}

// Does not go through StoreIfDifferent: the button is brought in line with the kind and Changed is
// called even when the kind stays the same.
void TkxCustomBlobEditProperties::SetBlobEditKind(TkxBlobEditKind Value) {
  blobEditKind_ = Value;
  // The button list may be empty, and then only the kind is stored. bekAuto gives bkEllipsis until
  // detection finds a memo or a picture.
  if (Buttons()->Count() > 0)
    Buttons()->Items(0)->SetKind(Value == bekMemo || Value == bekPict ? bkDown : bkEllipsis);
  Changed();
}

void TkxCustomBlobEditProperties::SetBlobPaintStyle(TkxBlobPaintStyle Value) { StoreIfDifferent(blobPaintStyle_, Value); }

void TkxCustomBlobEditProperties::SetPictureGraphicClass(TGraphicClass Value) {
  StoreIfDifferent(pictureGraphicClass_, Value);
}

std::string TkxCustomBlobEditProperties::PictureGraphicClassName() const {
  return pictureGraphicClass_ != nullptr ? pictureGraphicClass_->ClassName() : std::string();
}

void TkxCustomBlobEditProperties::SetPictureGraphicClassName(const std::string& Value) {
  if (Value.empty()) return SetPictureGraphicClass(nullptr);
  // The lookup result is tested first because passing null on would clear the current class
  // instead of keeping it.
  if (const TGraphicClass cls = FindGraphicClassInList(Value)) SetPictureGraphicClass(cls);
}

TGraphicClass TkxCustomBlobEditProperties::GetDefaultPictureGraphicClass() const {
  // The list must hold at least one class, since front() has no valid result on an empty one.
  return GetGraphicClassList().front();
}

void TkxCustomBlobEditProperties::DetectBlobEditKind() const {
  if (blobEditKind_ != bekAuto) return;
  IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
  // Leaves the kind at bekAuto so that a later call can try again once the source has data. Having
  // no provider at all does not stop here and settles on bekBlob.
  if (provider != nullptr && !provider->HasAvailableData()) return;
  TkxBlobEditKind kind = bekBlob;
  if (provider != nullptr) {
    const Byte sourceKind = provider->GetDefaultBlobFormat();
    // The bounds test keeps an unexpected format from reading past the table: 3 gives bekMemo,
    // while 5 or more gives bekBlob.
    kind = sourceKind < std::size(kBlobKindOfSourceKind) ? kBlobKindOfSourceKind[sourceKind] : bekBlob;
  }
  // Detection happens while the editor is drawn or compared: the settings do not report it.
  auto* self = const_cast<TkxCustomBlobEditProperties*>(this);
  // The earlier lock state is saved and put back, rather than simply unlocked, so a caller that
  // already holds the lock keeps it. ScopeExit restores it even if SetBlobEditKind throws.
  const bool locked = self->AreChangesLocked();
  self->SetChangesLocked(true);
  const ScopeExit unlock([self, locked] { self->SetChangesLocked(locked); });
  self->SetBlobEditKind(kind);
}

TGraphicClass TkxCustomBlobEditProperties::GetGraphicClass(TObject* AItem, Integer ARecordIndex,
                                                           bool APastingFromClipboard) const {
  TGraphicClass cls = GraphicClassForLoading(pictureGraphicClass_, APastingFromClipboard);
  // The handler runs last and receives the class chosen so far, possibly null, so its choice wins
  // even over a class set in the properties.
  if (OnGetGraphicClass) OnGetGraphicClass(AItem, ARecordIndex, APastingFromClipboard, cls);
  return cls;
}

std::string TkxCustomBlobEditProperties::BlobDisplayText(const Variant& Value, bool AEditing) const {
  // A memo whose value is not a string never shows its content; it gets the fixed text under
  // bpsDefault and an empty string otherwise.
  const bool isMemoString = blobEditKind_ == bekMemo && VarIsStr(Value);
  if (AEditing && isMemoString) return Value.AsString();
  if (blobPaintStyle_ == bpsDefault) {
    const bool null = Value.IsNull();
    if (blobEditKind_ == bekMemo) return LoadResStringOrReplacement(null ? &sBlobMemoNull : &sBlobMemo);
    if (blobEditKind_ == bekPict) return LoadResStringOrReplacement(null ? &sBlobPictureNull : &sBlobPicture);
    return std::string();
  }
  if (blobPaintStyle_ == bpsText && isMemoString) {
    const std::string text = Value.AsString();
    // Without a line break find_first_of returns npos and substr keeps the whole string.
    // "ab\r\ncd" gives "ab", and text that begins with a line break gives an empty string.
    return text.substr(0, text.find_first_of("\r\n"));
  }
  return std::string();
}

void TkxCustomBlobEditProperties::FormatDisplayText(const Variant& Value, bool, bool, std::string& Text) const {
  DetectBlobEditKind();
  Text.clear();
  // Null leaves here with empty text, so the lower-case "(memo)" and "(picture)" are reached only
  // by calling BlobDisplayText directly.
  if (Value.IsNull()) return;
  switch (blobEditKind_) {
    // A memo's text depends on the paint style: with the initial bpsIcon it is empty, with
    // bpsDefault "(MEMO)", with bpsText the first line. The other kinds ignore the style.
    case bekMemo: Text = BlobDisplayText(Value, false); return;
    case bekPict: Text = LoadResStringOrReplacement(&sBlobPicture); return;
    case bekOle: Text = "OLE"; return;
    case bekBlob: Text = "BLOB"; return;
    default: return;
  }
}

bool TkxCustomBlobEditProperties::AreEditValuesEqual(const Variant& V1, const Variant& V2) const {
  DetectBlobEditKind();
  // False means "treat as changed", so two Nulls, or identical strings under bpsIcon, also count
  // as different. Detection has to come first, or a memo still at bekAuto would fail the kind
  // test.
  return blobPaintStyle_ == bpsText && blobEditKind_ == bekMemo && VarIsStr(V1) && VarIsStr(V2) &&
         AnsiCompareStr(V1.AsString(), V2.AsString()) == 0;
}

Byte TkxCustomBlobEditProperties::GetEditKindFlags() const {
  const Byte flags = TkxCustomPopupEditProperties::GetEditKindFlags();
  // Adds bit 0 to the inherited flags for pictures. No detection happens here, so bekAuto leaves
  // the flags as inherited.
  return blobEditKind_ == bekPict ? Byte(flags | 1) : flags;
}

// 36 is 4 plus 32: having at least one button adds a single bit to the value used without buttons.
Word TkxCustomBlobEditProperties::GetButtonsFeatureFlags() const { return Buttons()->Count() > 0 ? 36 : 4; }

bool TkxCustomBlobEditProperties::IsMultiLine() const {
  DetectBlobEditKind();
  IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
  return blobEditKind_ == bekMemo && !(provider != nullptr && provider->IsBlobData());
}

void TkxCustomBlobEditProperties::DefineProperties(TFiler* Filer) {
  TkxCustomPopupEditProperties::DefineProperties(Filer);
  // A new object starts with the default class, so a cleared class needs its own mark in the
  // stream to be null again after loading.
  DefineEmptyGraphicClassFlag(Filer, "IsPictureGraphicClassNameEmpty", pictureGraphicClass_ == nullptr,
                              [this] { SetPictureGraphicClass(nullptr); });
}

void TkxCustomBlobEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomBlobEditProperties*>(Source);
  // A source of another type is left entirely to the base class, and no blob setting is touched.
  if (source == nullptr) return TkxCustomPopupEditProperties::Assign(Source);
  BeginUpdate();
  // Set up right after BeginUpdate so that the update is closed on every way out, including an
  // exception.
  const ScopeExit endUpdate([this] { EndUpdate(); });
  TkxCustomPopupEditProperties::Assign(Source);
  alwaysSaveData_ = source->alwaysSaveData_;
  // Runs after the base Assign, so the first button is matched to the copied kind whatever the
  // base did to the buttons. A source still at bekAuto passes that on, and this object then
  // detects its own kind; an already detected kind is copied as fixed.
  SetBlobEditKind(source->blobEditKind_);
  SetBlobPaintStyle(source->blobPaintStyle_);
  memoAutoReplace_ = source->memoAutoReplace_;
  memoCharCase_ = source->memoCharCase_;
  memoMaxLength_ = source->memoMaxLength_;
  memoOEMConvert_ = source->memoOEMConvert_;
  memoScrollBars_ = source->memoScrollBars_;
  memoWantReturns_ = source->memoWantReturns_;
  memoWantTabs_ = source->memoWantTabs_;
  memoWordWrap_ = source->memoWordWrap_;
  pictureAutoSize_ = source->pictureAutoSize_;
  pictureFilter_ = source->pictureFilter_;
  SetPictureGraphicClass(source->pictureGraphicClass_);
  pictureTransparency_ = source->pictureTransparency_;
  showExPopupItems_ = source->showExPopupItems_;
  showPicturePopup_ = source->showPicturePopup_;
  OnAssignPicture = source->OnAssignPicture;
  OnGetGraphicClass = source->OnGetGraphicClass;
}

// The class references for view data, view info and popup window are addresses of static Create
// functions, through which the caller makes the objects; GetEditClass returns type information
// instead.
TkxCustomEditViewDataClass TkxCustomBlobEditProperties::GetViewDataClass() const { return &TkxBlobEditViewData::Create; }

TkxEditViewInfoClass TkxCustomBlobEditProperties::GetViewInfoClass() const { return &TkxBlobEditViewInfo::Create; }

TClass TkxCustomBlobEditProperties::GetEditClass() const { return ClassOf<TkxBlobEdit>(); }

TkxCustomEditPopupWindowClass TkxCustomBlobEditProperties::GetPopupWindowClass() const {
  return &TkxBlobEditPopupWindow::Create;
}
