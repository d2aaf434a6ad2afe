/*
 * Shows and edits one picture in a control: layout, painting, scrolling, clipboard, keys, context
 * menu and file dialogs. The view data copies the settings and the editor's picture pointer into a
 * view info, which paints from those fields; without an editor the view info paints a picture of
 * its own, loaded from the edit value. Commands only alter the editor's picture, and its change
 * event leads to HandlePictureChange, which resets scrolling, marks the edit modified and
 * refreshes the bars. Flags for writing a value, painting and an open dialog steer that handler
 * and the focus test. The unit's start-up function fills the shared menu images, so it has to run
 * before a menu is built.
 */
#include "controls/edit_controls/image/kx_image.h"

#include <algorithm>

#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/foundation/container/kx_container_publishing.h"
#include "controls/foundation/controls/kx_control_publishing.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_resource_image_list.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "controls/foundation/graphics/kx_text_flags.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/pictures/graphic_filters.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/ui/pictures/jpeg_image.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/menus/menu_item.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/pictures/picture.h"
#include "platform/ui/pictures/picture_clipboard.h"
#include "platform/ui/dialogs/picture_dialogs.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/input/virtual_keys.h"

#include "KXMENUIMAGE_COPY.res.inc"
#include "KXMENUIMAGE_CUT.res.inc"
#include "KXMENUIMAGE_DELETE.res.inc"
#include "KXMENUIMAGE_LOAD.res.inc"
#include "KXMENUIMAGE_PASTE.res.inc"
#include "KXMENUIMAGE_SAVE.res.inc"

PR_IMPLEMENT_CLASS(TkxImageViewInfo)
PR_IMPLEMENT_CLASS(TkxImageViewData)
PR_IMPLEMENT_CLASS(TkxCustomImage)

PR_PUBLISH(TkxImage) {
  using E = TkxImage;
  PublishAlign(p);
  PublishAnchors(p);
  p.Property("AutoSize", &E::AutoSize, &E::SetAutoSize).Default(false);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  PublishParentColor(p, false);
  PublishParentShowHint(p);
  p.Property("Picture", &E::Picture, &E::SetPicture);
  PublishKxPopupMenu(p);
  p.Property("Properties", &E::Properties, &E::SetProperties);
  PublishShowHint(p);
  PublishContainerStyles(p);
  p.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Stored(false);
  PublishTabStop(p, true);
  PublishVisible(p);
  PublishClickEvents(p);
  p.Property("OnContextPopup", &TControl::OnContextPopup);
  PublishDropEvents(p);
  p.Property("OnEditing", &E::OnEditing);
  PublishFocusEvents(p);
  p.Property("OnGetGraphicClass", &E::OnGetGraphicClass);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
  PublishOnStartDrag(p);
}

namespace {

inline constexpr TResStringRec sImageRegistryText = {65190, "Image|Represents an image editor"};
inline constexpr TResStringRec sImageMenuCut = {65191, "Cu&t"};
inline constexpr TResStringRec sImageMenuCopy = {65192, "&Copy"};
inline constexpr TResStringRec sImageMenuPaste = {65193, "&Paste"};
inline constexpr TResStringRec sImageMenuDelete = {65194, "&Delete"};
inline constexpr TResStringRec sImageMenuLoad = {65195, "&Load..."};
inline constexpr TResStringRec sImageMenuSave = {65196, "Save &As..."};

// The menu pictures by tag (the items' image indexes); black is their mask colour.
constexpr const char* kImageMenuImageNames[] = {"KXMENUIMAGE_CUT",    "KXMENUIMAGE_COPY", "KXMENUIMAGE_PASTE",
                                                "KXMENUIMAGE_DELETE", "KXMENUIMAGE_LOAD", "KXMENUIMAGE_SAVE"};
// A line of the scroll bars, in pixels.
constexpr Integer kImageScrollStep = 8;

// Owns the image list that the editors' menus share; menus get only a raw pointer. It is null
// until the unit's start-up function fills it and again after the closing function resets it.
std::unique_ptr<TImageList>& ImageMenuImages() {
  static std::unique_ptr<TImageList> images;
  return images;
}

// The menu's items by tag; -1 the separators.
constexpr Integer kImageMenuTags[] = {0, 1, 2, 3, -1, 4, 5, -1, 6};
constexpr TkxTextFlags kImageCaptionFlags = tfAlignHCenter | tfAlignVCenter | tfSingleLine;   // 100

TRect MovedRect(const TRect& R, Integer DX, Integer DY) { return TRect{R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY}; }

// Forces the graphic's transparent flag on or off; gtDefault keeps whatever the graphic itself
// says. OnChange is unhooked meanwhile, because HandlePictureChange calls this function and would
// otherwise be entered again by the change it causes. The scope exit puts the handler back even if
// the graphic throws.
void ApplyTransparency(TPicture* Picture, TkxImageTransparency Transparency) {
  if (Transparency == gtDefault || Picture->Graphic() == nullptr || Picture->Graphic()->Empty()) return;
  const TNotifyEvent handler = Picture->OnChange;
  Picture->OnChange = nullptr;
  const ScopeExit restore([&] { Picture->OnChange = handler; });
  Picture->Graphic()->SetTransparent(Transparency == gtTransparent);
}

}  // namespace

// --- TkxImageViewInfo ---

TkxImageViewInfo::TkxImageViewInfo() = default;

TkxImageViewInfo::~TkxImageViewInfo() = default;

// Besides creating the picture once and reusing it, this points Picture at it, so later painting
// uses the own picture until Calculate finds an editor and points Picture elsewhere.
TPicture* TkxImageViewInfo::OwnPicture() {
  if (ownPicture_ == nullptr) ownPicture_ = std::make_unique<TPicture>();
  Picture = ownPicture_.get();
  return Picture;
}

// Copies the Picture pointer, not the picture, and leaves ownPicture_ alone. After this the target
// may be drawing from the source's own picture, so the source has to outlive that use.
void TkxImageViewInfo::Assign(TObject* Source) {
  inherited::Assign(Source);
  auto* source = dynamic_cast<TkxImageViewInfo*>(Source);
  if (source == nullptr) return;
  Picture = source->Picture;
  Caption = source->Caption;
  Center = source->Center;
  Proportional = source->Proportional;
  ShowFocusRect = source->ShowFocusRect;
  TopLeft = source->TopLeft;
}

// Works on whole pixels with 64-bit products, so large sides cannot overflow the comparison.
// Example with Proportional: R is 200 by 100 and the picture 50 by 50; 200*50 is at least 100*50,
// so the height limits, P becomes 100 by 100, and Center then moves it right by (200 - 100) / 2 =
// 50.
TRect TkxImageViewInfo::PictureRect(const TRect& R) const {
  const Integer pictureWidth = Picture->Width(), pictureHeight = Picture->Height();
  TRect P = R;
  if (Proportional) {
    if (R.Width() > 0 && R.Height() > 0) {
      // R's width / height at least the picture's: P takes R's height.
      if (std::int64_t(R.Width()) * pictureHeight >= std::int64_t(R.Height()) * pictureWidth)
        P.Right = P.Left + Integer(std::int64_t(R.Height()) * pictureWidth / pictureHeight);
      else
        P.Bottom = P.Top + Integer(std::int64_t(R.Width()) * pictureHeight / pictureWidth);
    }
  } else {
    P = TRect{R.Left, R.Top, R.Left + pictureWidth, R.Top + pictureHeight};
  }
  // The shift turns negative when the picture is larger than R: a 140 pixel wide picture in 100
  // pixels moves by -20, which crops both sides equally.
  if (Center) return MovedRect(P, (R.Width() - P.Width()) / 2, (R.Height() - P.Height()) / 2);
  // The scroll offset is subtracted, so scrolling right by 8 draws the picture 8 pixels further
  // left. A stretched picture fits R and takes no offset.
  return Proportional ? P : MovedRect(P, -TopLeft.X, -TopLeft.Y);
}

void TkxImageViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) {
  const TRect R = ClientRect;
  if (Picture == nullptr || Picture->Graphic() == nullptr || Picture->Graphic()->Empty()) {
    inherited::PaintBackgroundAndBorder(Canvas);
    Canvas.SetBrushColor(BackgroundColor);
    if (!Caption.empty()) {
      // A clear brush keeps the text from painting a box behind itself over the background just
      // drawn; the solid style is put back for later drawing on the same canvas.
      Canvas.Canvas()->Brush()->SetStyle(bsClear);
      if (Font != nullptr) Canvas.SetFont(Font);
      Canvas.GetFont()->SetColor(TextColor);
      Canvas.DrawText(Caption, R, kImageCaptionFlags);
      Canvas.Canvas()->Brush()->SetStyle(bsSolid);
    }
    if (ShowFocusRect) Canvas.DrawFocusRect(R);
    return;
  }
  const TRect P = PictureRect(R);
  // The client area is clipped out while the background and border are drawn. The picture and the
  // fill at the end cover that area, so it is not painted twice.
  Canvas.PushClipRegion();
  Canvas.ExcludeClipRect(R);
  DrawEditBackground(Canvas, *this, false, 0);
  Canvas.PopClipRegion();
  Canvas.PushClipRegion();
  const ScopeExit popClip([&] { Canvas.PopClipRegion(); });
  TRect inner = R;
  // The frame is drawn before the clip is narrowed, as it lies just outside inner and would be
  // clipped away afterwards. For R from 0,0 to 140,100 the picture is confined to 1,1 to 139,99.
  if (ShowFocusRect) {
    Canvas.FrameRect(R, TextColor);
    inner = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  }
  Canvas.IntersectClipRect(inner);
  TGraphic* graphic = Picture->Graphic();
  // Direct drawing suits two cases: a transparent editor, where what lies behind should show
  // through, and an opaque graphic, which covers P itself. Otherwise the see-through pixels must
  // show BackgroundColor, so the graphic is first combined with that colour in a bitmap and copied
  // over in one step.
  if (Transparent || !graphic->Transparent()) {
    Canvas.Canvas()->StretchDraw(P, graphic);
  } else {
    TBitmap buffer;
    buffer.SetSize(P.Width(), P.Height());
    if (buffer.Handle() != nullptr) {
      buffer.Canvas()->Brush()->SetColor(BackgroundColor);
      buffer.Canvas()->FillRect(TRect{0, 0, P.Width(), P.Height()});
      buffer.Canvas()->StretchDraw(TRect{0, 0, P.Width(), P.Height()}, graphic);
      Canvas.Draw(P.Left, P.Top, &buffer);
    } else {
      // No bitmap of that size could be made (beyond the largest side or size a bitmap may have):
      // the background, then the graphic straight onto the canvas.
      Canvas.FillSolidRect(R, BackgroundColor);
      Canvas.Canvas()->StretchDraw(P, graphic);
    }
  }
  // Fills what the picture leaves uncovered, with P clipped out so the picture just drawn
  // survives. Nothing is filled when P covers R on all four sides, or when the editor is
  // transparent and its surroundings must stay visible.
  if (!Transparent && !(P.Left <= R.Left && P.Top <= R.Top && P.Right >= R.Right && P.Bottom >= R.Bottom)) {
    Canvas.ExcludeClipRect(P);
    Canvas.FillSolidRect(inner, BackgroundColor);
  }
}

// --- TkxImageViewData ---

void TkxImageViewData::Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  TkxCustomEditViewData::Calculate(Canvas, Bounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  auto& info = static_cast<TkxImageViewInfo&>(AViewInfo);
  const TkxCustomImageProperties* properties = ImageProperties();
  info.Caption = properties->Caption();
  info.Center = properties->Center();
  // An in-place editor never gets the focus frame, whatever the setting says.
  info.ShowFocusRect = properties->ShowFocusRect() && Focused && !IsInplace;
  info.Proportional = properties->Stretch();
  // Edit is set by FillViewDataState. When there is no image editor the cast gives null, Picture
  // keeps what EditValueToDrawValue put there, and the offset below is zero.
  auto* image = dynamic_cast<TkxCustomImage*>(Edit);
  if (image != nullptr) info.Picture = image->Picture();
  // Centred and stretched pictures ignore scrolling, matching CalculateScrollBarParams, which sets
  // up no bars for them.
  info.TopLeft = info.Center || info.Proportional || image == nullptr ? TPoint{0, 0} : image->ImageOffset();
}

TSize TkxImageViewData::CalculateContentSize(TCanvas*, const Variant& Value, const TkxEditSizeProperties& ASize) {
  const TkxCustomImageProperties* properties = ImageProperties();
  auto* image = dynamic_cast<TkxCustomImage*>(Edit);
  // A standalone editor reports its picture's natural size, so AutoSize can follow it. The value
  // and the requested size matter only in place.
  if (!IsInplace) return image != nullptr ? TSize{image->Picture()->Width(), image->Picture()->Height()} : TSize{0, 0};
  if (image != nullptr) {
    const TRect border = image->GetBorderExtent();
    return TSize{image->Width() - border.Left - border.Right, image->Height() - border.Top - border.Bottom};
  }
  if (VarIsStr(Value) && !Value.AsString().empty()) {
    // The value is decoded into a temporary picture on each call just to learn its size, so
    // measuring costs as much as loading.
    TPicture picture;
    LoadPictureFromEditValue(&picture, properties->GetGraphicClass(nullptr, -1, false), Value);
    const Integer width = picture.Width(), height = picture.Height();
    // A side of zero, as after a failed load, must leave here because the scaling below divides by
    // width or height.
    if (!properties->Stretch() || width <= 0 || height <= 0) return TSize{width, height};
    // A requested width wins over a requested height. A 200 by 100 picture asked for at width 50
    // gives 50 * 100 / 200 = 25, so 50 by 25.
    if (ASize.Width > 0) return TSize{ASize.Width, MulDiv(ASize.Width, height, width)};
    if (ASize.Height > 0) return TSize{MulDiv(ASize.Height, width, height), ASize.Height};
    return TSize{width, height};
  }
  if (!properties->Caption().empty()) return MeasureFontText(GetEditStyle()->GetEffectiveFont(), properties->Caption());
  return TSize{0, properties->EmptyContentHeight()};
}

void TkxImageViewData::EditValueToDrawValue(TCanvas*, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) {
  auto& info = static_cast<TkxImageViewInfo&>(AViewInfo);
  // Taken before the value is looked at, so an empty or non-string value also makes Picture point
  // at the own picture, which is then emptied instead of showing an earlier one.
  TPicture* picture = info.OwnPicture();
  if (VarIsStr(AEditValue) && !AEditValue.AsString().empty()) {
    LoadPictureFromEditValue(picture, ImageProperties()->GetGraphicClass(nullptr, -1, false), AEditValue);
    // Has to follow the load, since loading brings in a new graphic with its own transparent flag.
    ApplyTransparency(picture, ImageProperties()->GraphicTransparency());
  } else {
    picture->SetGraphic(nullptr);
  }
}

// --- TkxCustomImage ---

TkxCustomImage::TkxCustomImage(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomEdit(AOwner, AIsInplace, APropertiesClass), picture_(std::make_unique<TPicture>()) {
  SetAutoSize(false);
  SetBounds(Left(), Top(), 140, 100);
  // This binding is the one link from the picture to the editor's upkeep. The commands below
  // change picture_ and rely on it; none of them calls HandlePictureChange itself.
  picture_->OnChange.Bind(this, &TkxCustomImage::HandlePictureChange);
}

// The picture is destroyed after this body has run, together with the other members. Unhooking the
// handler first keeps a late change report from calling into an editor that is half gone.
TkxCustomImage::~TkxCustomImage() { picture_->OnChange = nullptr; }

// Assigns into the existing TPicture, so the OnChange binding holds and the pointer that view
// infos keep stays valid.
void TkxCustomImage::SetPicture(TPicture* Value) { picture_->Assign(Value); }

Variant TkxCustomImage::GetEditValue() const {
  if (picture_->Graphic() == nullptr || picture_->Graphic()->Empty()) return Null();
  return Variant(SavePictureToString(picture_.get()));
}

// While writingValue_ is set, HandlePictureChange neither marks the edit modified nor notifies: a
// value coming in from outside is not an edit. The inner block ends the flag before the modified
// state is cleared.
void TkxCustomImage::InternalSetEditValue(const Variant& Value) {
  {
    const ScopedValue<bool> writing(writingValue_, true);
    LoadPictureFromEditValue(picture_.get(), GetGraphicClass(false), Value);
  }
  SetModifiedAfterEnter(false);
}

void TkxCustomImage::Paint() {
  const ScopedValue<bool> painting(painting_, true);
  TkxCustomEdit::Paint();
}

bool TkxCustomImage::IsPictureEmpty() const { return picture_->Graphic() == nullptr || picture_->Graphic()->Empty(); }

// Runs after each reported change of the picture, except during painting. The inner block keeps
// change events locked until the graphic, the scroll offset and the modified state agree; the
// scroll bars are recalculated once the lock is released.
void TkxCustomImage::HandlePictureChange(TObject*) {
  if (painting_) return;
  {
    LockChangeEvents(true, true);
    const ScopeExit unlock([this] { LockChangeEvents(false, true); });
    // The result is dropped; the call is made so that the icon creates its handle now and not
    // first in the middle of a paint.
    if (auto* icon = dynamic_cast<TIcon*>(picture_->Graphic())) icon->Handle();
    // A newly set graphic comes with its own transparent flag, so the setting has to be applied
    // again on each change.
    ApplyTransparency(picture_.get(), ActiveProperties()->GraphicTransparency());
    // While the editor is still being read from a stream its other settings may not be there yet,
    // so layout work is skipped.
    if (!ComponentState().Contains(csLoading)) {
      ResetScrollPositions();
      UpdateImageOffset();
      // The editor's size follows the picture (AutoSize).
      if (IsHeightAutomatic()) RefreshStateFromCursor(false);
      Invalidate();
    }
    // Changes made outside InternalSetEditValue are announced. Only those made under
    // RunUserAction, or with UserAction otherwise set, also mark the edit modified, and they do so
    // first, so that listeners see the new state.
    if (!writingValue_) {
      if (UserAction()) SetEditModified(true);
      NotifyChange();
      RefreshStateFromCursor(false);
    }
    if (ActiveProperties()->ImmediatePost() && IsEditingActive() && ValidateInput(true)) InternalPostEditValue(false);
  }
  RecalcScrollBars();
}

// Center and Stretch decide whether there are bars at all, so the positions go to 0 before the
// bars are worked out again. RecalcScrollBars then brings the stored offset into line.
void TkxCustomImage::PropertiesChanged(TObject* Sender) {
  if (!IsInnerEditUnavailable()) {
    ApplyTransparency(picture_.get(), ActiveProperties()->GraphicTransparency());
    ResetScrollPositions();
    RecalcScrollBars();
    Invalidate();
  }
  TkxCustomEdit::PropertiesChanged(Sender);
}

// An empty picture measures 0 by 0, and automatic sizing would shrink the editor to nothing.
bool TkxCustomImage::IsHeightAutomatic() { return TkxCustomEdit::IsHeightAutomatic() && !IsPictureEmpty(); }

// A file dialog takes the window focus away; dialogOpen_ lets the editor still count as focused
// until the dialog closes.
bool TkxCustomImage::Focused() const { return dialogOpen_ || TkxCustomEdit::Focused(); }

// --- scrolling ---

void TkxCustomImage::CalculateScrollBarParams() {
  const TkxCustomImageProperties* properties = ActiveProperties();
  const TRect content = GetContentBounds();
  // Leaving without setting parameters means this class asks for no bars. With AutoSize the editor
  // already has the picture's size, and centred or stretched pictures are not scrolled.
  if (IsInPlaceMode() || AutoSize() || IsRectEmpty(&content) || IsPictureEmpty() || properties->Center() ||
      properties->Stretch())
    return;
  // The page is the picture's area: the content bounds less the editor's frame.
  const TkxCustomEditViewInfo* info = GetViewInfo();
  // The frame is what Bounds has over ClientRect. With a content width of 140, bounds of 140 and a
  // client width of 136, the page is 140 - 4 = 136.
  const Integer pageWidth = content.Width() - (info->Bounds.Width() - info->ClientRect.Width());
  const Integer pageHeight = content.Height() - (info->Bounds.Height() - info->ClientRect.Height());
  // The range is inclusive, hence the minus 1. A picture 300 wide runs from 0 to 299; with a page
  // of 136 the last position is 299 - 136 + 1 = 164, the same limit ScrollContent reaches with 300
  // - 136.
  SetScrollBarParams(sbHorizontal, 0, picture_->Width() - 1, kImageScrollStep, pageWidth, imageOffset_.X, true, true);
  SetScrollBarParams(sbVertical, 0, picture_->Height() - 1, kImageScrollStep, pageHeight, imageOffset_.Y, true, true);
  UpdateImageOffset();
}

// Only the line codes move the position here; for other codes ScrollPos is used as the caller
// passed it. The final position goes back through the reference.
void TkxCustomImage::ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& ScrollPos) {
  if (Code == scLineUp) ScrollPos -= kImageScrollStep;
  else if (Code == scLineDown) ScrollPos += kImageScrollStep;
  TkxControlScrollBar* bar = Kind == sbHorizontal ? HScrollBar() : VScrollBar();
  if (bar == nullptr) return;
  const Integer extent = Kind == sbHorizontal ? picture_->Width() : picture_->Height();
  // The lower bound is applied last, so a picture smaller than the page stays at 0: extent 100 and
  // page 136 give -36, which becomes 0.
  ScrollPos = std::max(0, std::min(ScrollPos, extent - bar->PageSize()));
  bar->SetPosition(ScrollPos);
  // Read back because the bar has the last word on the position it accepted.
  ScrollPos = bar->Position();
  UpdateImageOffset();
}

// The base class may show or hide bars, and a hidden bar counts as offset 0, so the offset is
// taken again afterwards.
void TkxCustomImage::RecalcScrollBars() {
  TkxCustomEdit::RecalcScrollBars();
  UpdateImageOffset();
}

// Moves the bars only. Callers must go on to UpdateImageOffset, directly or through
// RecalcScrollBars, or the picture would still be drawn at the old offset.
void TkxCustomImage::ResetScrollPositions() {
  for (TkxControlScrollBar* bar : {HScrollBar(), VScrollBar()})
    if (bar != nullptr) bar->SetPosition(0);
}

void TkxCustomImage::UpdateImageOffset() {
  if (!HandleAllocated()) return;
  const TkxControlScrollBar* h = HScrollBar();
  const TkxControlScrollBar* v = VScrollBar();
  const TPoint offset{h != nullptr && h->Visible() ? h->Position() : 0, v != nullptr && v->Visible() ? v->Position() : 0};
  // Several paths end here, often with nothing moved; stopping early saves a new layout and
  // repaint.
  if (offset == imageOffset_) return;
  // Stored before the view info is recalculated, because Calculate reads it through ImageOffset().
  // The repaint asks for no background erase, since painting covers the client area itself.
  imageOffset_ = offset;
  RecalcViewInfoAtCursor();
  InvalidateRect(GetViewInfo()->ClientRect, false);
}

// Sets the editor that Calculate and CalculateContentSize cast back to TkxCustomImage to reach its
// picture and offset.
void TkxCustomImage::FillViewDataState(TkxCustomEditViewData& ViewData) {
  TkxCustomEdit::FillViewDataState(ViewData);
  ViewData.Edit = this;
}

// In place, the properties and their OnGetGraphicClass decide. Standalone, the control's own event
// is asked instead, starting from the configured class, and cls is returned as the handler leaves
// it.
TGraphicClass TkxCustomImage::GetGraphicClass(bool APastingFromClipboard) {
  if (IsInPlaceMode()) return ActiveProperties()->GetGraphicClass(this, -1, APastingFromClipboard);
  TGraphicClass cls = GraphicClassForLoading(ActiveProperties()->GraphicClass(), APastingFromClipboard);
  if (OnGetGraphicClass) OnGetGraphicClass(this, APastingFromClipboard, cls);
  return cls;
}

// Goes by the configured class alone; OnGetGraphicClass handlers are not asked. RefreshMenu uses
// the answer to enable Paste, and PasteFromClipboard checks it again before changing anything.
bool TkxCustomImage::CanPasteFromClipboard() {
  const TGraphicClass cls = ActiveProperties()->GraphicClass();
  TClipboard* clipboard = Clipboard();
  if (cls == TBitmap::StaticClass() || cls == TJPEGImage::StaticClass())
    return clipboard->HasFormat(CF_BITMAP) || clipboard->HasFormat(CF_DIB);
  if (cls == TIcon::StaticClass()) return false;
  if (cls == TMetafile::StaticClass()) return clipboard->HasFormat(CF_ENHMETAFILE);
  return clipboard->HasFormat(PictureClipboardFormat());
}

// With repository settings attached, the editor's own handler runs first and the one on the active
// properties second.
void TkxCustomImage::DoCustomClick() {
  auto* own = static_cast<TkxCustomImageProperties*>(Properties());
  if (own->OnCustomClick) own->OnCustomClick(this);
  if (RepositoryProperties() != nullptr && ActiveProperties()->OnCustomClick) ActiveProperties()->OnCustomClick(this);
}

void TkxCustomImage::ClearValue() {
  if (RequestEditing()) picture_->SetGraphic(nullptr);
}

void TkxCustomImage::CopyToClipboard() {
  if (picture_->Graphic() != nullptr) Clipboard()->Assign(picture_.get());
}

// The copy does not depend on permission to edit. If RequestEditing refuses, ClearValue does
// nothing and the cut amounts to a copy.
void TkxCustomImage::CutToClipboard() {
  CopyToClipboard();
  ClearValue();
}

void TkxCustomImage::PasteFromClipboard() {
  if (!CanPasteFromClipboard() || !RequestEditing()) return;
  TClipboard* clipboard = Clipboard();
  // Without bitmap data the clipboard holds a metafile or the picture format, which TPicture takes
  // directly.
  if (!clipboard->HasFormat(CF_BITMAP) && !clipboard->HasFormat(CF_DIB)) return picture_->Assign(clipboard);
  // The clipboard offers a bitmap, not JPEG data, so it is read into a TBitmap and converted. Both
  // objects are local, so SetGraphic has to copy the JPEG and not keep the pointer.
  if (GetGraphicClass(true) == TJPEGImage::StaticClass()) {
    TBitmap bitmap;
    bitmap.Assign(clipboard);
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    return picture_->SetGraphic(&jpeg);
  }
  // Asking a TPicture for Bitmap() makes it hold a bitmap, replacing a graphic of another type,
  // before the clipboard is read into it.
  picture_->Bitmap()->Assign(clipboard);
}

// Runs a command with UserAction set, which is how HandlePictureChange tells a user's edit from a
// change made in code. The earlier value is restored, not simply cleared, so nested calls work and
// an exception leaves no trace.
void TkxCustomImage::RunUserAction(void (TkxCustomImage::*Action)()) {
  const bool previous = UserAction();
  SetUserAction(true);
  const ScopeExit restore([this, previous] { SetUserAction(previous); });
  (this->*Action)();
}

// Answers false for the Insert and Delete combinations that KeyDown turns into clipboard commands.
// Plain Insert and Delete without Shift give true.
bool TkxCustomImage::WantsAfterKeyDown(Word Key, TShiftState Shift) {
  if (Key == VK_INSERT) return !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl);
  if (Key == VK_DELETE) return !Shift.Contains(ssShift);
  return TkxCustomEdit::WantsAfterKeyDown(Key, Shift);
}

// The base class goes first and may change Key through the reference, in which case the tests see
// the new key. Shift is tested before Ctrl, so Shift+Ctrl+Insert pastes.
void TkxCustomImage::KeyDown(Word& Key, TShiftState Shift) {
  TkxCustomEdit::KeyDown(Key, Shift);
  if (Key == VK_INSERT && Shift.Contains(ssShift)) RunUserAction(&TkxCustomImage::PasteFromClipboard);
  else if (Key == VK_INSERT && Shift.Contains(ssCtrl)) RunUserAction(&TkxCustomImage::CopyToClipboard);
  else if (Key == VK_DELETE && Shift.Contains(ssShift)) RunUserAction(&TkxCustomImage::CutToClipboard);
}

// Ctrl with a letter arrives as the letter's place in the alphabet: C is 3, V is 22 and X is 24.
void TkxCustomImage::KeyPress(char& Key) {
  TkxCustomEdit::KeyPress(Key);
  if (Key == 3) RunUserAction(&TkxCustomImage::CopyToClipboard);
  else if (Key == 22) RunUserAction(&TkxCustomImage::PasteFromClipboard);
  else if (Key == 24) RunUserAction(&TkxCustomImage::CutToClipboard);
}

// --- the context menu ---

void TkxCustomImage::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (PopupMenu() != nullptr || ActiveProperties()->PopupMenuLayout()->MenuItems().Empty())
    return TkxCustomEdit::DoContextPopup(MousePos, Handled);
  Handled = true;
  // Windows reports -1,-1 when the menu is opened from the keyboard; the menu then appears near
  // the client area's top-left corner.
  if (MousePos.X == -1 && MousePos.Y == -1) MousePos = TPoint{10, 10};
  // The menu is built once and kept, but its state is refreshed before each showing, because the
  // picture, the settings and the clipboard may have changed since.
  BuildMenu();
  RefreshMenu();
  const TPoint screen = ClientToScreen(MousePos);
  menu_->Popup(screen.X, screen.Y);
}

void TkxCustomImage::BuildMenu() {
  if (menu_ != nullptr) return;
  menu_ = std::make_unique<TPopupMenu>(nullptr);
  menu_->SetImages(ImageMenuImages().get());
  for (const Integer tag : kImageMenuTags) {
    // The menu is passed as owner, so it frees the items and the bare new needs no delete.
    auto* item = new TMenuItem(menu_.get());
    item->SetTag(tag);
    if (tag < 0) {
      item->SetCaption("-");
    } else {
      // Tags 0 to 5 double as indexes into the shared images. The custom item's tag 6 lies past
      // them; its glyph is set in RefreshMenu.
      item->SetImageIndex(tag);
      item->OnClick.Bind(this, &TkxCustomImage::MenuItemClick);
    }
    menu_->Items()->Add(item);
  }
}

void TkxCustomImage::RefreshMenu() {
  const TkxPopupMenuLayout* layout = ActiveProperties()->PopupMenuLayout();
  const TkxPopupMenuItems items = layout->MenuItems();
  const bool modifiable = CanModifyValue();
  const bool empty = picture_->Graphic() == nullptr || picture_->Graphic()->Empty();
  const bool isIcon = ActiveProperties()->GraphicClass() == TIcon::StaticClass();
  // Both arrays are indexed by tag, so their order must match kImageMenuImageNames, kActions and
  // the values of TkxPopupMenuItem. For a filled bitmap in a read-only editor only Copy and Save
  // are enabled.
  const TResStringRec* captions[] = {&sImageMenuCut,    &sImageMenuCopy, &sImageMenuPaste,
                                     &sImageMenuDelete, &sImageMenuLoad, &sImageMenuSave};
  const bool enabled[] = {modifiable && !empty && !isIcon, !empty && !isIcon, modifiable && CanPasteFromClipboard(),
                          modifiable && !empty,            modifiable,        !empty};
  for (Integer i = 0; i < menu_->Items()->Count(); ++i) {
    TMenuItem* item = menu_->Items()->Items(i);
    const Integer tag = item->Tag();
    if (tag < 0) {
      // Both separators carry tag -1, so position tells them apart: index 4 in kImageMenuTags
      // stands before Load and Save, index 7 before the custom item. Each is shown only if
      // something after it is.
      const bool firstSeparator = i == 4;
      item->SetVisible(firstSeparator ? items.Contains(pmiLoad) || items.Contains(pmiSave) : items.Contains(pmiCustom));
      continue;
    }
    item->SetVisible(items.Contains(TkxPopupMenuItem(tag)));
    // The custom item must leave the loop here, as captions and enabled have six entries and tag 6
    // would read past their end.
    if (tag == 6) {
      item->SetCaption(layout->CustomMenuItemCaption());
      if (layout->HasCustomMenuItemGlyph()) {
        item->SetBitmap(layout->CustomMenuItemGlyph());
        item->Bitmap()->SetTransparent(true);
      }
      continue;
    }
    item->SetCaption(LoadResStringOrReplacement(captions[tag]));
    item->SetEnabled(enabled[tag]);
  }
}

void TkxCustomImage::MenuItemClick(TObject* Sender) {
  // Indexed by tag, with the custom item as seventh entry. The range check keeps a separator's -1
  // away from the array.
  static void (TkxCustomImage::*const kActions[])() = {
      &TkxCustomImage::CutToClipboard, &TkxCustomImage::CopyToClipboard, &TkxCustomImage::PasteFromClipboard,
      &TkxCustomImage::ClearValue,     &TkxCustomImage::LoadPicture,     &TkxCustomImage::SavePicture,
      &TkxCustomImage::DoCustomClick};
  const Integer tag = static_cast<TMenuItem*>(Sender)->Tag();
  if (tag >= 0 && tag < Integer(std::size(kActions))) RunUserAction(kActions[tag]);
}

void TkxCustomImage::LoadPicture() {
  if (!CanModifyValue()) return;
  TOpenPictureDialog dialog(nullptr);
  const TGraphicClass cls = ActiveProperties()->GraphicClass();
  const std::string& custom = ActiveProperties()->CustomFilter();
  // A custom filter wins; with no graphic class set, TGraphic stands for the registered picture
  // formats in general.
  dialog.SetFilter(!custom.empty() ? custom : GraphicFilter(cls != nullptr ? cls : TGraphic::StaticClass()));
  bool executed = false;
  {
    const ScopedValue<bool> open(dialogOpen_, true);
    executed = dialog.Execute();
  }
  // Editing is requested only after a file was chosen, so cancelling never starts an edit. A
  // refused request is reported as 3, just like a cancelled dialog.
  if (executed && RequestEditing()) {
    picture_->LoadFromFile(dialog.FileName());
    DoClosePopup(4);
  } else {
    DoClosePopup(3);
  }
}

void TkxCustomImage::SavePicture() {
  TGraphic* graphic = picture_->Graphic();
  if (graphic == nullptr) return;
  TSavePictureDialog dialog(nullptr);
  const std::string& custom = ActiveProperties()->CustomFilter();
  // The filter and extension follow the graphic actually held, not the configured class, since the
  // file is written in that graphic's format.
  dialog.SetFilter(!custom.empty() ? custom : GraphicFilter(graphic->ClassType()));
  dialog.SetDefaultExt(GraphicExtension(graphic->ClassType()));
  bool executed = false;
  {
    const ScopedValue<bool> open(dialogOpen_, true);
    executed = dialog.Execute();
  }
  if (executed) picture_->SaveToFile(dialog.FileName());
}

// The first function registers the settings, the menu images and the control; the second undoes
// all three. Freeing the images there gives them a definite end instead of leaving them to static
// destruction.
const Unit kxImageUnit = {"kxImage",
                          [] {
                            GetEditPropertiesRegistry().RegisterClassWithText(
                                ClassOf<TkxImageProperties>(), LoadResStringOrReplacement(&sImageRegistryText));
                            ImageMenuImages() = LoadResourceImageList(kImageMenuImageNames, clDefault);
                            RegisterClass(ClassOf<TkxImage>());
                          },
                          [] {
                            UnRegisterClass(ClassOf<TkxImage>());
                            GetEditPropertiesRegistry().UnregisterClassEntry(ClassOf<TkxImageProperties>());
                            ImageMenuImages().reset();
                          }};
