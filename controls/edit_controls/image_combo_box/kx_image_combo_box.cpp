/*
 * Implements a combo box whose items pair an edit value with a description and an image index. The
 * properties object owns the items and links to a normal and a large image list; a change to an
 * item or a list ends in its Changed. View data turns the selected item or an edit value into text
 * plus image and places both, the view info paints the image, the list box measures and draws the
 * drop-down rows, and the lookup data maps list positions to items. Value-to-text conversions meet
 * in GetDescriptionAndImage, where the default description and image stand in for a value without
 * an item.
 */
#include "controls/edit_controls/image_combo_box/kx_image_combo_box.h"

#include <algorithm>

#include "controls/edit_controls/drop_down/kx_drop_down_edit_publishing.h"
#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/editors/framework/kx_inner_edit.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/classes/kx_free_notificator.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_graphics_routines.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/system/system_metrics.h"

PR_IMPLEMENT_CLASS(TkxImageComboBoxItems)
PR_IMPLEMENT_CLASS(TkxCustomImageComboBoxProperties)
PR_IMPLEMENT_CLASS(TkxImageComboBoxViewInfo)
PR_IMPLEMENT_CLASS(TkxImageComboBoxViewData)
PR_IMPLEMENT_CLASS(TkxImageComboBoxListBox)
PR_IMPLEMENT_CLASS(TkxImageComboBoxLookupData)
PR_IMPLEMENT_CLASS(TkxCustomImageComboBox)
PR_IMPLEMENT_CLASS(TkxFilterImageComboBoxHelper)

PR_PUBLISH(TkxImageComboBoxItem) {
  using I = TkxImageComboBoxItem;
  p.Property("Description", &I::Description, &I::SetDescription);
  p.Property("ImageIndex", &I::ImageIndex, &I::SetImageIndex).Default(-1);
  p.Property("Tag", &I::Tag, &I::SetTag).Default(0);
  p.Property("Value", &I::Value, &I::SetValue).Stored(&I::IsValueStored);
}

PR_PUBLISH(TkxImageComboBoxProperties) {
  using P = TkxImageComboBoxProperties;
  PublishDropDownTextHead(p);
  p.Property("DefaultDescription", &P::DefaultDescription, &P::SetDefaultDescription);
  p.Property("DefaultImageIndex", &P::DefaultImageIndex, &P::SetDefaultImageIndex).Default(-1);
  p.Property("DropDownRows", &P::DropDownRows, &P::SetDropDownRows).Default(8);
  p.Property("ImageAlign", &P::ImageAlign, &P::SetImageAlign).Default(iaLeft);
  p.Property("Images", &P::Images, &P::SetImages);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("ImmediateDropDown", &P::ImmediateDropDown, &P::SetImmediateDropDown).Default(true);
  p.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  // The published name differs from the accessors it is bound to; Items below likewise reads and
  // writes ImageItems.
  p.Property("ImmediateUpdateText", &P::UpdateTextOnListNavigation, &P::SetUpdateTextOnListNavigation).Default(false);
  p.Property("Items", &P::ImageItems, &P::SetImageItems);
  p.Property("LargeImages", &P::LargeImages, &P::SetLargeImages);
  p.Property("MultiLineText", &P::MultiLineText, &P::SetMultiLineText).Default(false);
  p.Property("PopupAlignment", &P::PopupAlignment, &P::SetPopupAlignment).Default(taLeftJustify);
  p.Property("PostPopupValueOnTab", &P::PostPopupValueOnTab, &P::SetPostPopupValueOnTab).Default(false);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("Revertable", &P::Revertable, &P::SetRevertable).Default(false);
  p.Property("ShowDescriptions", &P::ShowDescriptions, &P::SetShowDescriptions).Default(true);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  p.Property("OnButtonClick", &P::OnButtonClick);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnCloseQuery", &P::OnCloseQuery);
  p.Property("OnCloseUp", &P::OnCloseUp);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnInitPopup", &P::OnInitPopup);
  p.Property("OnPopup", &P::OnPopup);
  p.Property("OnValidate", &P::OnValidate);
}

PR_PUBLISH(TkxImageComboBox) { PublishTextEditMembers(p); }

namespace {

inline constexpr TResStringRec sImageComboBoxRegistryText = {
    65163,
    "ImageComboBox|Represents an editor displaying the list of images and text strings within the dropdown window"};

// Null for a null collection as well as for one of another type, because dynamic_cast passes null
// through. Both the item constructor and the collection's Update rely on that.
TkxCustomImageComboBoxProperties* ImageComboOwnerOf(const TCollection* Items) {
  const auto* owned = dynamic_cast<const TkxImageComboBoxItems*>(Items);
  return owned != nullptr ? owned->OwnerProperties() : nullptr;
}

// Registration and unregistration both build their list here, so what is taken out is the same set
// that was put in.
TkxEditorUnitClasses ImageComboBoxUnitClasses() {
  return {ClassOf<TkxImageComboBox>(), ClassOf<TkxImageComboBoxProperties>(), ClassOf<TkxFilterImageComboBoxHelper>(),
          &sImageComboBoxRegistryText};
}

}  // namespace

const Unit kxImageComboBoxUnit = {"kxImageComboBox", [] { RegisterEditorUnitClasses(ImageComboBoxUnitClasses()); },
                                  [] { UnregisterEditorUnitClasses(ImageComboBoxUnitClasses()); }};

// --- TkxImageComboBoxItem ---

TkxImageComboBoxItem::TkxImageComboBoxItem(TCollection* Collection) : TCollectionItem(Collection) {
  // The base constructor has already added the item, so Count() includes it. With 3 images the
  // third item sees 3 >= 3 and takes its own position, 2, as image index; a fourth sees 3 >= 4
  // fail and keeps the initial index. Without an owner or an image list the initial index stays
  // too.
  const TkxCustomImageComboBoxProperties* owner = ImageComboOwnerOf(Collection);
  TCustomImageList* images = owner != nullptr ? owner->Images() : nullptr;
  if (images != nullptr && Collection != nullptr && images->Count() >= Collection->Count()) imageIndex_ = Index();
}

void TkxImageComboBoxItem::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxImageComboBoxItem*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  // The fields are copied directly instead of through the setters, so the collection hears of one
  // change and not of up to four.
  description_ = source->description_;
  imageIndex_ = source->imageIndex_;
  tag_ = source->tag_;
  value_ = source->value_;
  Changed(false);
}

void TkxImageComboBoxItem::SetDescription(const std::string& Value) {
  if (Value == description_) return;
  description_ = Value;
  // False reports a change of this one item, not of the whole collection; the collection's Update
  // ignores the difference.
  Changed(false);
}

void TkxImageComboBoxItem::SetImageIndex(Integer Value) {
  if (Value == imageIndex_) return;
  imageIndex_ = Value;
  Changed(false);
}

void TkxImageComboBoxItem::SetValue(const Variant& Value) {
  if (VarSameTypeAndValue(Value, value_)) return;
  value_ = Value;
  Changed(false);
}

// --- TkxImageComboBoxItems ---

TkxImageComboBoxItems::TkxImageComboBoxItems(TkxCustomImageComboBoxProperties* AOwner)
    : TOwnedCollection(AOwner, TkxImageComboBoxItem::StaticClass()), ownerProperties_(AOwner) {}

// The change is reported once the new item is whole (an item joins its collection from its base
// constructor, before its own parts exist).
TkxImageComboBoxItem* TkxImageComboBoxItems::Add() {
  BeginUpdate();
  // The guard runs after TCollection::Add has returned or thrown, so the update lock is released
  // on both ways out.
  const ScopeExit endUpdate([this] { EndUpdate(); });
  return static_cast<TkxImageComboBoxItem*>(TCollection::Add());
}

// Which item changed does not matter: the owner is told of a general change. A collection without
// owner properties changes silently.
void TkxImageComboBoxItems::Update(TCollectionItem*) {
  if (TkxCustomImageComboBoxProperties* owner = ImageComboOwnerOf(this)) owner->Changed();
}

// --- TkxCustomImageComboBoxProperties ---

TkxCustomImageComboBoxProperties::TkxCustomImageComboBoxProperties(TPersistent* AOwner)
    : TkxCustomComboBoxProperties(AOwner),
      imagesLink_(std::make_unique<TChangeLink>()),
      items_(std::make_unique<TkxImageComboBoxItems>(this)),
      largeImagesLink_(std::make_unique<TChangeLink>()) {
  // A change inside either image list, such as an added image or a new size, counts as a change of
  // these properties, since the layout and the row heights depend on the lists.
  imagesLink_->OnChange = [this](TObject*) { Changed(); };
  largeImagesLink_->OnChange = [this](TObject*) { Changed(); };
  SetDropDownListStyle(lsFixedList);
}

TkxCustomImageComboBoxProperties::~TkxCustomImageComboBoxProperties() {
  // The handlers go first, so that detaching the lists below cannot call Changed on an object that
  // is being destroyed. The link objects themselves still exist at this point and are freed with
  // the members afterwards.
  imagesLink_->OnChange = nullptr;
  largeImagesLink_->OnChange = nullptr;
  ReplaceImageListLink(nullptr, images_, imagesLink_.get(), FreeNotificator());
  ReplaceImageListLink(nullptr, largeImages_, largeImagesLink_.get(), FreeNotificator());
}

void TkxCustomImageComboBoxProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomImageComboBoxProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  // The setters and the item copy below each report changes; the update lock holds them together
  // until the guard ends it, even if one of the steps throws.
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(); });
  inherited::Assign(Source);
  SetDefaultDescription(source->defaultDescription_);
  SetDefaultImageIndex(source->defaultImageIndex_);
  SetImageAlign(source->imageAlign_);
  // The setter is needed here, not a plain pointer copy: this object needs its own change link and
  // free notification on the shared list.
  SetImages(source->images_);
  // The items are copied into this object's own collection, so later edits of the source do not
  // show here.
  items_->Assign(source->items_.get());
  SetLargeImages(source->largeImages_);
  SetMultiLineText(source->multiLineText_);
  SetShowDescriptions(source->showDescriptions_);
}

void TkxCustomImageComboBoxProperties::HandleFreeNotification(TComponent* AComponent) {
  inherited::HandleFreeNotification(AComponent);
  // The list is being freed (it already let its links go): only forgotten, never called.
  if (AComponent == nullptr || (AComponent != images_ && AComponent != largeImages_)) return;
  // Both fields are tested because one list may serve as Images and LargeImages at once; an else
  // would leave the second pointer dangling.
  if (AComponent == images_) images_ = nullptr;
  if (AComponent == largeImages_) largeImages_ = nullptr;
  Changed();
}

TClass TkxCustomImageComboBoxProperties::GetEditClass() const { return ClassOf<TkxImageComboBox>(); }

TkxTextEditLookupDataClass TkxCustomImageComboBoxProperties::GetLookupDataClass() const {
  return &TkxImageComboBoxLookupData::Create;
}

TkxCustomEditViewDataClass TkxCustomImageComboBoxProperties::GetViewDataClass() const {
  return &TkxImageComboBoxViewData::Create;
}

TkxEditViewInfoClass TkxCustomImageComboBoxProperties::GetViewInfoClass() const {
  return &TkxImageComboBoxViewInfo::Create;
}

// Searches from the start, so of several items with the same value the first wins. Callers that
// describe a value pass the null result on to GetDescriptionAndImage, which then uses the
// defaults.
TkxImageComboBoxItem* TkxCustomImageComboBoxProperties::FindItemByValue(const Variant& AValue) const {
  for (Integer i = 0; i < items_->Count(); ++i)
    if (VarSameTypeAndValue(items_->Items(i)->Value(), AValue)) return items_->Items(i);
  return nullptr;
}

// Compares without regard to case and returns the first match. While descriptions are hidden no
// text can identify an item, so nothing is found.
TkxImageComboBoxItem* TkxCustomImageComboBoxProperties::FindItemByText(const std::string& AText) const {
  if (!showDescriptions_) return nullptr;
  const std::string wanted = AnsiUpperCase(AText);
  for (Integer i = 0; i < items_->Count(); ++i)
    if (AnsiUpperCase(items_->Items(i)->Description()) == wanted) return items_->Items(i);
  return nullptr;
}

Word TkxCustomImageComboBoxProperties::GetButtonsFeatureFlags() const {
  // The two bases differ in bit 0x20 alone (828 is 0x33C, 796 is 0x31C), which is set when there
  // are buttons. Visible descriptions add 0x40, giving 892 with buttons and 860 without.
  const Word flags = Buttons()->Count() > 0 ? 828 : 796;
  return showDescriptions_ ? Word(flags | 0x40) : flags;
}

bool TkxCustomImageComboBoxProperties::FindLookupItem(const std::string& AText) const {
  return FindItemByText(AText) != nullptr;
}

void TkxCustomImageComboBoxProperties::GetDescriptionAndImage(const TkxImageComboBoxItem* AItem, std::string& AText,
                                                              bool AForce, Integer& AImageIndex) const {
  // The text stays empty when descriptions are hidden, unless AForce asks for it; the image index
  // is filled in either way. A null item yields the default description and image.
  AText.clear();
  if (AForce || showDescriptions_) AText = AItem != nullptr ? AItem->Description() : defaultDescription_;
  AImageIndex = AItem != nullptr ? AItem->ImageIndex() : defaultImageIndex_;
}

// The form used for display: it respects ShowDescriptions, whereas GetValueText forces the text.
void TkxCustomImageComboBoxProperties::GetItemDescription(const Variant& AValue, std::string& AText,
                                                          Integer& AImageIndex) const {
  GetDescriptionAndImage(FindItemByValue(AValue), AText, false, AImageIndex);
}

std::string TkxCustomImageComboBoxProperties::GetValueText(const Variant& AValue) const {
  std::string text;
  Integer image = -1;
  // Forced, so a value can still be named in words when the editor itself shows images alone. The
  // image index is needed for the call and then dropped.
  GetDescriptionAndImage(FindItemByValue(AValue), text, true, image);
  return text;
}

// The result is the description, not the value: with an item of value 2 described as "Two", 2
// becomes the string "Two", and a value without an item becomes the default description.
void TkxCustomImageComboBoxProperties::PrepareValue(const Variant& Source, Variant& Dest, bool) const {
  Dest = Variant(GetValueText(Source));
}

// Values count as equal when they look the same, not when they are the same. Two different values
// that match no item both show the defaults and so are equal. The image index is compared only
// while an image list is set, as it is not visible otherwise.
bool TkxCustomImageComboBoxProperties::AreEditValuesEqual(const Variant& V1, const Variant& V2) const {
  std::string text1, text2;
  Integer image1 = -1, image2 = -1;
  GetItemDescription(V1, text1, image1);
  GetItemDescription(V2, text2, image2);
  return text1 == text2 && (images_ == nullptr || image1 == image2);
}

void TkxCustomImageComboBoxProperties::SetDefaultDescription(const std::string& Value) {
  if (Value == defaultDescription_) return;
  defaultDescription_ = Value;
  Changed();
}

void TkxCustomImageComboBoxProperties::SetDefaultImageIndex(Integer Value) {
  if (Value == defaultImageIndex_) return;
  defaultImageIndex_ = Value;
  Changed();
}

void TkxCustomImageComboBoxProperties::SetImageAlign(TkxImageAlign Value) {
  if (Value == imageAlign_) return;
  imageAlign_ = Value;
  Changed();
}

void TkxCustomImageComboBoxProperties::SetImages(TCustomImageList* Value) {
  // The field, its change link and the free notification go to one helper so that they are
  // switched together; the destructor uses the same helper with null to let the list go.
  ReplaceImageListLink(Value, images_, imagesLink_.get(), FreeNotificator());
}

void TkxCustomImageComboBoxProperties::SetImageItems(TkxImageComboBoxItems* Value) {
  // Copies the items into the owned collection; the collection object stays the same, so pointers
  // to it remain valid, but pointers to its former items do not.
  items_->Assign(Value);
  Changed();
}

void TkxCustomImageComboBoxProperties::SetLargeImages(TCustomImageList* Value) {
  ReplaceImageListLink(Value, largeImages_, largeImagesLink_.get(), FreeNotificator());
}

void TkxCustomImageComboBoxProperties::SetMultiLineText(bool Value) {
  if (Value == multiLineText_) return;
  multiLineText_ = Value;
  Changed();
}

void TkxCustomImageComboBoxProperties::SetShowDescriptions(bool Value) {
  if (Value == showDescriptions_) return;
  showDescriptions_ = Value;
  Changed();
}

// --- TkxImageComboBoxViewInfo ---

void TkxImageComboBoxViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) {
  // The inherited part comes first because the image is drawn on top of the background it fills.
  inherited::PaintBackgroundAndBorder(Canvas);
  // ImageRect is empty when PlaceImage found no image list, and an item may carry an index outside
  // the list; nothing is drawn in either case.
  if (!IsImageIndexValid(Images, ImageIndex) || IsRectEmpty(&ImageRect)) return;
  TCanvas* canvas = Canvas.Canvas();
  const TRect border = BorderRect;
  // The canvas must have a device context before the GDI calls below use its handle directly.
  canvas->RequiredState({csHandleValid});
  // Both clip calls narrow the region of the shared device context; RestoreDC at the end brings
  // back the former one, or later painting would stay cut to the image.
  const int saved = SaveDC(canvas->Handle());
  IntersectClipRect(canvas->Handle(), border.Left, border.Top, border.Right, border.Bottom);
  // An image larger than its rectangle is cut off here, since Draw paints it at full size from the
  // top left corner.
  IntersectClipRect(canvas->Handle(), ImageRect.Left, ImageRect.Top, ImageRect.Right, ImageRect.Bottom);
  Images->Draw(canvas, ImageRect.Left, ImageRect.Top, ImageIndex, Enabled);
  RestoreDC(canvas->Handle(), saved);
}

void TkxImageComboBoxViewInfo::OffsetRects(Integer DX, Integer DY) {
  inherited::OffsetRects(DX, DY);
  // The image rectangle is kept apart from the inherited ones, so it has to be moved with them or
  // the image would stay behind the text.
  OffsetRect(&ImageRect, DX, DY);
}

// --- TkxImageComboBoxViewData ---

// The image at the ImageAlign side (centred without descriptions), the text 2 pixels beside it; no
// room left for text when the image is as wide as the area.
void TkxImageComboBoxViewData::PlaceImage(TkxImageComboBoxViewInfo& AInfo) const {
  const TkxCustomImageComboBoxProperties* properties = ImageProperties();
  AInfo.ImageAlign = properties->ImageAlign();
  AInfo.Images = properties->Images();
  AInfo.ShowDescriptions = properties->ShowDescriptions();
  AInfo.ImageRect = TRect{};
  TRect area = AInfo.ClientRect;
  if (AInfo.Images != nullptr) {
    TRect r = area;
    InflateRect(&r, -2, 0);
    const Integer w = AInfo.Images->Width(), h = AInfo.Images->Height();
    if (w >= r.Right - r.Left) {
      // The image rectangle keeps the full inset width, and painting clips whatever does not fit.
      area = TRect{};
    } else if (!AInfo.ShowDescriptions) {
      // For a client width of 100 and a 16 pixel image, the inset area runs from 2 to 98, and the
      // image is centred at 42 to 58.
      r.Left += (r.Right - r.Left - w) / 2;
      r.Right = r.Left + w;
    } else if (AInfo.ImageAlign == iaLeft) {
      // With a client area of 100 by 20 and 16 by 16 images, the image takes x 2 to 18 and the
      // text area starts at 20. The final inset makes the text rectangle 22 to 98 by 1 to 19.
      r.Right = r.Left + w;
      area.Left = r.Right + 2;
    } else {
      // Mirrors the left case: in the same 100 pixel area the image takes 82 to 98, and the text
      // ends at 80, or 78 after the final inset.
      r.Left = r.Right - w;
      area.Right = r.Left - 2;
    }
    // A lower image is centred vertically: 16 in a height of 20 gives y 2 to 18. A taller one
    // keeps the area's full height, starts at its top and loses its lower part to clipping.
    if (h < r.Bottom - r.Top) {
      r.Top += (r.Bottom - r.Top - h) / 2;
      r.Bottom = r.Top + h;
    }
    AInfo.ImageRect = r;
  }
  InflateRect(&area, -2, -1);
  AInfo.TextRect = area;
  if (!AInfo.ShowDescriptions) AInfo.Text.clear();
  // Text and rectangle may both have changed, so a text layout measured earlier no longer applies
  // and has to be worked out again before drawing.
  AInfo.TextOutData.Initialized = false;
}

// Describes what the attached editor currently selects. Returns false and leaves both outputs
// untouched when the view data does not serve an image combo box editor.
bool TkxImageComboBoxViewData::DescribeEditorItem(std::string& AText, Integer& AImageIndex) const {
  auto* combo = dynamic_cast<TkxCustomImageComboBox*>(Edit);
  if (combo == nullptr) return false;
  const TkxCustomImageComboBoxProperties* properties = ImageProperties();
  const TkxImageComboBoxItems* items = properties->ImageItems();
  const Integer index = combo->GetItemIndex();
  // The selected position takes precedence over the edit value, so among items with equal values
  // the chosen one is shown. An index of -1 or past the end falls back to a search by value, and
  // after that to the defaults.
  const TkxImageComboBoxItem* item = index >= 0 && index < items->Count()
                                         ? items->Items(index)
                                         : properties->FindItemByValue(combo->GetEditValue());
  properties->GetDescriptionAndImage(item, AText, false, AImageIndex);
  return true;
}

void TkxImageComboBoxViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button,
                                         TShiftState Shift, TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  inherited::Calculate(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  auto* info = dynamic_cast<TkxImageComboBoxViewInfo*>(&AViewInfo);
  if (info == nullptr) return;
  std::string text;
  // The result is ignored on purpose of the layout: without an editor the image index set earlier
  // by EditValueToDrawValue stays. The text is not used here, as the view info already holds its
  // own.
  DescribeEditorItem(text, info->ImageIndex);
  // Placing comes before the text layout, which needs the new text rectangle and the reset layout
  // flag.
  PlaceImage(*info);
  CalculateTextLayout(Canvas, *info);
}

// The display value passed in is not used; text and image come from the editor's selected item.
// Without such an editor the text is emptied and the image index becomes -1.
void TkxImageComboBoxViewData::DisplayValueToText(const Variant&, TkxCustomTextEditViewInfo& AViewInfo) {
  auto* info = dynamic_cast<TkxImageComboBoxViewInfo*>(&AViewInfo);
  Integer image = -1;
  if (!DescribeEditorItem(AViewInfo.Text, image)) AViewInfo.Text.clear();
  if (info != nullptr) info->ImageIndex = image;
  AViewInfo.TextOutData.Initialized = false;
}

void TkxImageComboBoxViewData::EditValueToDrawValue(TCanvas*, const Variant& AEditValue,
                                                    TkxCustomEditViewInfo& AViewInfo) {
  auto* info = dynamic_cast<TkxImageComboBoxViewInfo*>(&AViewInfo);
  if (info == nullptr) return;
  CalculateSelection(*info);
  // Works from the value passed in and not from an editor, so values can be drawn where no editor
  // is attached.
  ImageProperties()->GetItemDescription(AEditValue, info->Text, info->ImageIndex);
  FireDisplayTextEvent(info->Text);
  // Hiding comes after the display text event, so text left by a handler is hidden as well.
  if (HideText) info->Text.clear();
  PlaceImage(*info);
}

std::string TkxImageComboBoxViewData::ValueToDisplayText(const Variant& Value) const {
  std::string text;
  Integer image = -1;
  // Empty while descriptions are hidden, like the text drawn in the editor.
  ImageProperties()->GetItemDescription(Value, text, image);
  return text;
}

void TkxImageComboBoxViewData::GetFixedPartSize(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TSize& FixedSize,
                                                TSize& MinContentSize) {
  inherited::GetFixedPartSize(Canvas, AViewInfo, FixedSize, MinContentSize);
  if (TCustomImageList* images = ImageProperties()->Images()) {
    // A 16 by 16 image list asks for a content height of at least 16 and adds 21 to the fixed
    // width. LargeImages plays no part here, as it is used in the drop-down list only.
    MinContentSize.cy = std::max(MinContentSize.cy, images->Height());
    FixedSize.cx += images->Width() + 5;
  } else {
    FixedSize.cx += 1;
  }
}

// --- TkxImageComboBoxListBox ---

const TkxCustomImageComboBoxProperties* TkxImageComboBoxListBox::ImageProperties() const {
  // Null when the list has no combo box or the active properties are of another kind, so callers
  // check before use.
  TkxCustomComboBox* combo = ComboBox();
  return combo != nullptr ? dynamic_cast<const TkxCustomImageComboBoxProperties*>(combo->ActiveProperties()) : nullptr;
}

TCustomImageList* TkxImageComboBoxListBox::ListImages() const {
  const TkxCustomImageComboBoxProperties* properties = ImageProperties();
  if (properties == nullptr) return nullptr;
  // The drop-down list prefers the large images and falls back to the normal ones; the edit area
  // uses the normal ones only.
  return properties->LargeImages() != nullptr ? properties->LargeImages() : properties->Images();
}

void TkxImageComboBoxListBox::ApplyItemStyle() {
  // The item style of a Windows list box is fixed when its window is created, so an existing
  // window must be created again to take it on.
  if (HandleAllocated()) RecreateWindow();
}

void TkxImageComboBoxListBox::MeasureItem(Integer Index, Integer& Height) {
  const TkxCustomImageComboBoxProperties* properties = ImageProperties();
  TCustomImageList* images = ListImages();
  // GetHeight sets measuringWidth_ beforehand. A width of 200 with 32 pixel images leaves 200 - 2
  // - 36 = 162 for the text. In single-line mode measuringWidth_ is 0, the result is negative and
  // the wrapping branch is skipped.
  Integer width = measuringWidth_ - 2;
  if (images != nullptr) width -= images->Width() + 4;
  const Integer least = images != nullptr ? images->Height() + 2 : 0;
  TkxScreenCanvas canvas;
  canvas.SetFont(Font());
  if (properties != nullptr && properties->MultiLineText() && width > 0) {
    std::string text;
    GetItem(Index, text);
    TRect r{0, 0, width, 0};
    // The font must be selected into the device context before measuring, or the text would be
    // measured in another font.
    canvas.Canvas()->RequiredState({csHandleValid, csFontValid});
    // With DT_CALCRECT nothing is drawn; the rectangle's height grows to fit the wrapped text. The
    // other flags match those DrawItem uses for multi-line text, so that the measured and the
    // drawn line breaks follow the same rules.
    DrawTextA(canvas.Canvas()->Handle(), text.data(), int(text.size()), &r,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    // Three lines of 13 pixels give 39 + 2 = 41; beside 32 pixel images one such line would give
    // 15 and is raised to 34.
    Height = std::max(r.Bottom - r.Top + 2, least);
  } else {
    // One sample with a tall letter and a descender gives every single-line row the same height,
    // whatever its own text.
    Height = std::max(canvas.GetTextHeight("Wg") + 2, least);
  }
}

Integer TkxImageComboBoxListBox::GetItemHeight(Integer AIndex) {
  Integer height = 0;
  // A negative index, meaning no particular row, is measured as row 0.
  MeasureItem(std::max(AIndex, 0), height);
  return height;
}

Integer TkxImageComboBoxListBox::GetHeight(Integer ARowCount) {
  const TkxCustomImageComboBoxProperties* properties = ImageProperties();
  TkxCustomComboBox* combo = ComboBox();
  const bool multiLine = properties != nullptr && properties->MultiLineText() && combo != nullptr;
  // Cleared on each call, so that a width left from multi-line mode does not make MeasureItem wrap
  // single-line rows.
  measuringWidth_ = 0;
  hasScrollBar_ = false;
  if (multiLine) {
    const TRect owner = combo->GetPopupOwnerBounds();
    const TRect e = combo->PopupWindow()->ViewInfo()->GetClientExtent();
    // The rows are as wide as the popup's owner less the popup's side borders: 200 with borders of
    // 1 and 1 gives 198. It must be known before the inherited call, because the height of wrapped
    // rows depends on it.
    measuringWidth_ = owner.Right - owner.Left - e.Left - e.Right;
  }
  Integer height = inherited::GetHeight(ARowCount);
  // When not all items fit, a scroll bar narrows the rows and may wrap them into more lines, so
  // the height is worked out a second time. With a 17 pixel bar, 198 becomes 181.
  if (multiLine && ARowCount < properties->ImageItems()->Count()) {
    hasScrollBar_ = true;
    measuringWidth_ -= GetSystemMetrics(SM_CXVSCROLL);
    height = inherited::GetHeight(ARowCount);
  }
  return height;
}

Integer TkxImageComboBoxListBox::GetPreferredListWidth() {
  const TkxCustomImageComboBoxProperties* properties = ImageProperties();
  if (properties == nullptr) return 0;
  TCustomImageList* images = ListImages();
  // Room for the image and the margins: with 32 pixel images and a longest description of 100, the
  // width is 40 + 100 = 140.
  const Integer column = images != nullptr ? images->Width() + 8 : 4;
  TkxScreenCanvas canvas;
  canvas.SetFont(Font());
  Integer width = column;
  const TkxImageComboBoxItems* items = properties->ImageItems();
  for (Integer i = 0; i < items->Count(); ++i)
    width = std::max(width, column + canvas.GetTextWidth(items->Items(i)->Description()));
  // Strictly greater: 8 items in 8 rows need no scroll bar, 9 do.
  if (items->Count() > properties->DropDownRows()) width += GetSystemMetrics(SM_CXVSCROLL);
  return width;
}

void TkxImageComboBoxListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  // A handler takes over the whole row, its background included.
  if (OnDrawItem) return inherited::DrawItem(Index, Rect, State);
  TCanvas* canvas = Canvas();
  // Filled before the index check, so a row without an item is still erased.
  canvas->FillRect(Rect);
  const TkxCustomImageComboBoxProperties* properties = ImageProperties();
  if (properties == nullptr || Index < 0 || Index >= properties->ImageItems()->Count()) return;
  const TkxImageComboBoxItem* item = properties->ImageItems()->Items(Index);
  UINT flags = properties->MultiLineText() ? DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK
                                           : DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
  flags = UINT(DrawTextBiDiModeFlags(flags));
  TRect text = Rect;
  if (UseRightToLeftReading()) text.Right -= 2;
  else text.Left += 2;
  if (TCustomImageList* images = ListImages()) {
    // In a row from 0 to 200 with 16 pixel images the column is 20 wide. On the left the image
    // starts at 1 and the text at 20; on the right the image starts at 181 and the text ends at
    // 180. The column edge replaces the 2 pixel margin on its side.
    const Integer column = images->Width() + 4;
    TRect area = Rect;
    if (properties->ImageAlign() == iaLeft) {
      area.Right = area.Left + column;
      text.Left = area.Right;
    } else {
      area.Left = area.Right - column;
      text.Right = area.Left;
    }
    // The column is reserved even when the item has no valid image, so the descriptions stay
    // aligned.
    if (IsImageIndexValid(images, item->ImageIndex()))
      images->Draw(canvas, area.Left + 1, area.Top + (area.Bottom - area.Top - images->Height()) / 2,
                   item->ImageIndex(), Enabled());
  }
  canvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
  // Transparent mode keeps the text from painting a box over the row's background; the old mode is
  // put back below because the canvas is reused.
  const int mode = SetBkMode(canvas->Handle(), TRANSPARENT);
  // The list shows descriptions even while ShowDescriptions is off; that setting affects the edit
  // area only.
  const std::string& description = item->Description();
  DrawTextA(canvas->Handle(), description.data(), int(description.size()), &text, flags);
  SetBkMode(canvas->Handle(), mode);
}

// --- TkxImageComboBoxLookupData ---

const TkxCustomImageComboBoxProperties* TkxImageComboBoxLookupData::ImageProperties() const {
  return dynamic_cast<const TkxCustomImageComboBoxProperties*>(GetActiveProperties());
}

void TkxImageComboBoxLookupData::GetItem(Integer AIndex, std::string& Text) {
  const TkxCustomImageComboBoxProperties* properties = ImageProperties();
  // An index outside the items, such as -1 for no selection, gives an empty text.
  const bool inside = properties != nullptr && AIndex >= 0 && AIndex < properties->ImageItems()->Count();
  Text = inside ? properties->ImageItems()->Items(AIndex)->Description() : std::string();
}

Integer TkxImageComboBoxLookupData::GetItemCount() {
  const TkxCustomImageComboBoxProperties* properties = ImageProperties();
  return properties != nullptr ? properties->ImageItems()->Count() : 0;
}

Integer TkxImageComboBoxLookupData::MeasureWidestItem(TkxCanvas& ACanvas) {
  const TkxCustomImageComboBoxProperties* properties = ImageProperties();
  // Wrapped text adapts to the width it is given, so multi-line mode reports no widest item.
  if (properties == nullptr || properties->MultiLineText()) return 0;
  Integer widest = 0;
  for (Integer i = 0; i < properties->ImageItems()->Count(); ++i)
    widest = std::max(widest, ACanvas.GetTextWidth(properties->ImageItems()->Items(i)->Description()));
  return widest;
}

void TkxImageComboBoxLookupData::SyncFromText() {
  TkxCustomEdit* edit = GetEdit();
  const TkxCustomImageComboBoxProperties* properties = ImageProperties();
  // An editor that is being destroyed is left alone, as its value and items may already be going
  // away.
  if (edit == nullptr || properties == nullptr || edit->ComponentState().Contains(csDestroying)) return;
  // The item is found by the edit value, not by the displayed text, so items that share a
  // description remain distinct. Without a match the selection is cleared with -1.
  const TkxImageComboBoxItem* item = properties->FindItemByValue(edit->GetEditValue());
  SetCurrentIndex(item != nullptr ? item->Index() : -1);
}

// --- TkxCustomImageComboBox ---

void TkxCustomImageComboBox::LookupKeyToEditValue(const Variant& Key, Variant& Value) {
  // The key stands for a position in the item list. A position outside it, such as -1, gives Null
  // and not the value of some neighbouring item.
  const Integer index = LookupKeyToItemIndex(Key);
  TkxImageComboBoxItems* items = ActiveProperties()->ImageItems();
  Value = index >= 0 && index < items->Count() ? items->Items(index)->Value() : Null();
}

TSize TkxCustomImageComboBox::GetPopupContentSize() {
  TSize size = inherited::GetPopupContentSize();
  IkxTextEditLookupData* lookup = GetLookupDataInterface();
  auto* list = lookup != nullptr ? dynamic_cast<TkxImageComboBoxListBox*>(lookup->GetList()) : nullptr;
  // Wrapped rows ask for no width of their own, because GetHeight measures them at the owner's
  // width. In single-line mode the popup is widened to the longest description when the inherited
  // size is smaller.
  if (ActiveProperties()->MultiLineText()) size.cx = 0;
  else if (list != nullptr) size.cx = std::max(size.cx, list->GetPreferredListWidth());
  return size;
}

bool TkxCustomImageComboBox::IsValidChar(char Key) { return IsPrintableChar(Key); }

void TkxCustomImageComboBox::SynchronizeDisplayValue() {
  if (IkxTextEditLookupData* lookup = GetLookupDataInterface()) {
    Variant before, after;
    lookup->GetCurrentKey(before);
    // The guard below restores this state at the end of the outer block, after the keys are
    // compared and before the inherited call.
    SaveModifiedState();
    const ScopeExit restoreModified([this] { RestoreModifiedState(); });
    {
      // Moving the list selection to match the value must not be taken for a click by the user.
      // The inner block ends the lock before the keys are compared.
      LockClick(true);
      const ScopeExit unlock([this] { LockClick(false); });
      lookup->SyncFromText();
    }
    lookup->GetCurrentKey(after);
    if (!VarSameTypeAndValue(before, after)) MarkUserModified();
  }
  inherited::SynchronizeDisplayValue();
}

void TkxCustomImageComboBox::UpdateDisplayText() {
  inherited::UpdateDisplayText();
  IkxCustomInnerEdit* inner = InnerEdit();
  auto* info = dynamic_cast<TkxImageComboBoxViewInfo*>(GetViewInfo());
  if (inner == nullptr || info == nullptr || IsInnerEditUnavailable()) return;
  // Written only when the text differs, which spares the inner edit a needless change each time
  // the display is refreshed.
  if (VarToStr(inner->GetEditValue()) != info->Text) inner->SetEditValue(Variant(info->Text));
}

Variant TkxCustomImageComboBox::DisplayToEditValue() {
  Variant key, value;
  if (IkxTextEditLookupData* lookup = GetLookupDataInterface()) lookup->GetCurrentKey(key);
  else key = Variant(-1);
  LookupKeyToEditValue(key, value);
  return value;
}

// --- TkxFilterImageComboBoxHelper ---

TClass TkxFilterImageComboBoxHelper::GetFilterEditorClass() const { return ClassOf<TkxImageComboBox>(); }

TkxFilterOperators TkxFilterImageComboBoxHelper::GetSupportedFilterOperators(TkxCustomEditProperties*,
                                                                             TkxValueTypeClass, bool AExtended) const {
  // The extended set keeps the basic operators and adds the bits 0x6000.
  return AExtended ? 0x6606 : 0x606;
}

void TkxFilterImageComboBoxHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                        TkxCustomEditProperties* AEditProperties,
                                                        bool AHasButtons) const {
  // The inherited setup runs first, and the three settings below then override whatever it left.
  // Descriptions are thus shown in the filter editor even when they are hidden in the editor being
  // filtered.
  inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* properties = dynamic_cast<TkxCustomImageComboBoxProperties*>(AProperties);
  if (properties == nullptr) return;
  properties->SetDropDownListStyle(lsFixedList);
  properties->SetImmediateDropDown(true);
  properties->SetShowDescriptions(true);
}
