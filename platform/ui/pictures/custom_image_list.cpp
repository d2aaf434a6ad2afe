/*
 * Keeps a list of equally sized pictures in one native image list and draws, edits and streams
 * them. Handle() makes the native list on first use, and a new size or mask setting throws it away
 * with its images. Edits end in Change, which calls OnChange and then the registered links, or
 * only notes the change while an update is open. Drawing runs from Draw through DoDraw to
 * DrawImage, with a separate embossed path for disabled pictures. The form's "Bitmap" data
 * replaces the native list and takes size, mask flag and background colour from it.
 */
#include "platform/ui/pictures/custom_image_list.h"

#include <algorithm>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/stream.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/gdi/icons/image_list_stream.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/icon.h"

PR_PUBLISH(TCustomImageList) {
  p.Property("AllocBy", &TCustomImageList::AllocBy, &TCustomImageList::SetAllocBy).Default(4);
  p.Property("BlendColor", &TCustomImageList::BlendColor, &TCustomImageList::SetBlendColor)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("BkColor", &TCustomImageList::BkColor, &TCustomImageList::SetBkColor)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("DrawingStyle", &TCustomImageList::DrawingStyle, &TCustomImageList::SetDrawingStyle).Default(dsNormal);
  p.Property("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight).Default(16);
  p.Property("ImageType", &TCustomImageList::ImageType, &TCustomImageList::SetImageType).Default(itImage);
  p.Property("Masked", &TCustomImageList::Masked, &TCustomImageList::SetMasked).Default(true);
  p.Property("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth).Default(16);
  p.Property("OnChange", &TCustomImageList::OnChange);
}

namespace {

constexpr const char* kImageIndexError = "Invalid ImageList Index";
constexpr const char* kImageReadError = "Failed to read ImageList data from stream";
constexpr const char* kImageWriteError = "Failed to write ImageList data to stream";
// Paints the brush where a monochrome source is 1, keeps the destination where it is 0.
constexpr DWORD kBrushWhereSource = 0x00E20746;

// The colour the image list calls take: CLR_NONE for clNone, CLR_DEFAULT for clDefault.
COLORREF ListColor(TColor color) {
  if (color == clNone) return CLR_NONE;
  if (color == clDefault) return CLR_DEFAULT;
  return ColorToRGB(color);
}

// The table is indexed by the style's ordinal, so its order has to follow TDrawingStyle.
// ILD_NORMAL is 0, so that entry combined with itMask gives ILD_MASK alone.
UINT StyleFlags(TDrawingStyle style, TImageType type) {
  static constexpr UINT kStyles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  return kStyles[style] | (type == itMask ? ILD_MASK : 0);
}

}  // namespace

// --- change links ---

TChangeLink::~TChangeLink() {
  // Takes the link out of its list, which would otherwise keep a dangling pointer and call it on
  // the next change.
  if (sender_ != nullptr) sender_->UnRegisterChanges(this);
}

void TChangeLink::Change() {
  if (sender_ != nullptr) OnChange(sender_);
}

// Returns true only when Field really changed, so a caller can skip its own refresh. The free
// notification lets Client hear of the list's end; LinkedImageListRemoved is the counterpart that
// then clears Field.
bool SetLinkedImageList(TComponent& Client, TChangeLink& Link, TCustomImageList*& Field, TCustomImageList* Value) {
  if (Field == Value) return false;
  if (Field != nullptr) {
    Field->UnRegisterChanges(&Link);
    Field->RemoveFreeNotification(&Client);
  }
  Field = Value;
  if (Value != nullptr) {
    Value->RegisterChanges(&Link);
    Value->FreeNotification(&Client);
  }
  return true;
}

// Takes whichever component was removed and acts only when it is the linked list. The null test
// comes first so that an empty Field never matches a null Removed.
void LinkedImageListRemoved(TChangeLink& Link, TCustomImageList*& Field, const TComponent* Removed) {
  if (Field == nullptr || Field != Removed) return;
  // A list being freed has let go of its links already.
  if (Link.Sender() == Field) Field->UnRegisterChanges(&Link);
  Field = nullptr;
}

// --- the list ---

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::TCustomImageList(TComponent* AOwner, Integer AWidth, Integer AHeight) : TComponent(AOwner) {
  SetSize(AWidth, AHeight);
}

TCustomImageList::~TCustomImageList() {
  // Links may outlive the list: with a null sender their destructor no longer calls back into it.
  // UnRegisterChanges would erase from links_ while this loop walks it.
  for (TChangeLink* link : links_) link->SetSender(nullptr);
  FreeHandle();
}

// Builds the list from the current size, mask setting and allocBy_, the last serving as both
// initial size and growth step. The background colour is applied here because SetBkColor only
// stores it while no list exists.
HIMAGELIST TCustomImageList::Handle() {
  if (handle_ == nullptr) {
    handle_ = ImageList_Create(width_, height_, CreationFlags(), allocBy_, allocBy_);
    if (handle_ == nullptr) throw EOutOfResources("Cannot create an image list");
    ImageList_SetBkColor(handle_, ListColor(bkColor_));
  }
  return handle_;
}

UINT TCustomImageList::CreationFlags() const { return (masked_ ? ILC_MASK : 0) | ILC_COLORDDB; }

void TCustomImageList::FreeHandle() {
  if (handle_ != nullptr) ImageList_Destroy(handle_);
  handle_ = nullptr;
}

// Frees the images without building a new list; the next Handle() call does that. Callers store
// their new setting first, since a handler run by Change may call Handle() at once.
void TCustomImageList::Recreate() {
  FreeHandle();
  Change();
}

// Asks without creating the native list, so a list never used simply counts 0.
Integer TCustomImageList::Count() { return handle_ != nullptr ? ImageList_GetImageCount(handle_) : 0; }

// Count() is 0 without a native list, so an index that passes also proves handle_ is set.
// ReplaceMasked and GetIcon use handle_ directly on that ground.
void TCustomImageList::CheckIndex(Integer Index) {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation(kImageIndexError);
}

HBITMAP TCustomImageList::MaskOf(TBitmap* Mask) { return Mask != nullptr && !Mask->Empty() ? Mask->Handle() : nullptr; }

// Returns the new image's index, or -1 when there is nothing to add or the native call fails; only
// a success is notified.
Integer TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  if (Image == nullptr || Image->Empty()) return -1;
  const Integer index = ImageList_Add(Handle(), Image->Handle(), MaskOf(Mask));
  if (index >= 0) Change();
  return index;
}

Integer TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  if (Image == nullptr || Image->Empty()) return -1;
  // A list without masks has nowhere to keep the transparent area, so MaskColor is ignored there
  // and the picture is added whole.
  const Integer index = masked_ ? ImageList_AddMasked(Handle(), Image->Handle(), ListColor(MaskColor))
                                : ImageList_Add(Handle(), Image->Handle(), nullptr);
  if (index >= 0) Change();
  return index;
}

Integer TCustomImageList::AddIcon(TIcon* Image) {
  if (Image == nullptr || Image->Empty()) return -1;
  const Integer index = ImageList_AddIcon(Handle(), Image->Handle());
  if (index >= 0) Change();
  return index;
}

void TCustomImageList::AddImages(TCustomImageList* Value) {
  // Adding a list to itself would never end, as each added image would raise the count the loop
  // runs to.
  if (Value == nullptr || Value == this) return;
  BeginUpdate();
  TBitmap image, mask;
  for (Integer i = 0; i < Value->Count(); ++i)
    if (Value->GetImages(i, &image, &mask)) Add(&image, Value->Masked() ? &mask : nullptr);
  EndUpdate();
}

// Image receives the raw picture, drawn with ILD_IMAGE so the mask is not applied, and must not be
// null. The result is that of GetMask, so a null Mask gives false even though Image has been
// drawn.
bool TCustomImageList::GetImages(Integer Index, TBitmap* Image, TBitmap* Mask) {
  if (Index < 0 || Index >= Count()) return false;
  Image->SetSize(width_, height_);
  Image->Canvas()->RequiredState({csHandleValid});
  ImageList_Draw(handle_, Index, Image->Canvas()->Handle(), 0, 0, ILD_IMAGE);
  return GetMask(Index, Mask);
}

// Index may equal Count(), which appends. It is checked before anything is added, so a bad index
// leaves the list as it was. Inserting X at 1 into A B C adds it at 3, and Move then gives A B X C
// and A X B C. The update pair merges the notifications of Add and Move into one.
void TCustomImageList::Insert(Integer Index, TBitmap* Image, TBitmap* Mask) {
  if (Index < 0 || Index > Count()) throw EInvalidOperation(kImageIndexError);
  BeginUpdate();
  const Integer added = Add(Image, Mask);
  if (added >= 0) Move(added, Index);
  EndUpdate();
}

void TCustomImageList::InsertMasked(Integer Index, TBitmap* Image, TColor MaskColor) {
  if (Index < 0 || Index > Count()) throw EInvalidOperation(kImageIndexError);
  BeginUpdate();
  const Integer added = AddMasked(Image, MaskColor);
  if (added >= 0) Move(added, Index);
  EndUpdate();
}

void TCustomImageList::Replace(Integer Index, TBitmap* Image, TBitmap* Mask) {
  // The index is checked before the picture: a bad index throws even with an empty Image, while an
  // empty Image at a good index is silently ignored.
  CheckIndex(Index);
  if (Image == nullptr || Image->Empty()) return;
  if (!ImageList_Replace(Handle(), Index, Image->Handle(), MaskOf(Mask))) throw EInvalidOperation("Failed to replace image");
  Change();
}

void TCustomImageList::ReplaceMasked(Integer Index, TBitmap* NewImage, TColor MaskColor) {
  CheckIndex(Index);
  if (NewImage == nullptr || NewImage->Empty()) return;
  // Added at the end, copied over the old image, and the added one removed.
  BeginUpdate();
  // AddMasked derives the mask from MaskColor. The new image lands behind Index, so removing it
  // afterwards shifts no other image, and the open update keeps handlers from seeing the list with
  // the extra one.
  const Integer added = AddMasked(NewImage, MaskColor);
  if (added >= 0) {
    ImageList_Copy(handle_, Index, handle_, added, ILCF_MOVE);
    ImageList_Remove(handle_, added);
  }
  EndUpdate();
}

void TCustomImageList::Delete(Integer Index) {
  CheckIndex(Index);
  ImageList_Remove(Handle(), Index);
  Change();
}

// Swaps neighbours one step at a time, so the images between the two places keep their order.
void TCustomImageList::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  // The target must be an existing place; unlike in Insert, Count() itself is refused.
  CheckIndex(NewIndex);
  const Integer step = NewIndex > CurIndex ? 1 : -1;
  // Moving 0 to 2 in A B C swaps 0 with 1, giving B A C, then 1 with 2, giving B C A.
  for (Integer i = CurIndex; i != NewIndex; i += step) ImageList_Copy(Handle(), i + step, Handle(), i, ILCF_SWAP);
  Change();
}

void TCustomImageList::Clear() {
  if (handle_ == nullptr) return;
  // Index -1 removes every image but keeps the native list, with its size and background colour.
  ImageList_Remove(handle_, -1);
  Change();
}

// --- drawing ---

void TCustomImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled) {
  Draw(Canvas, X, Y, Index, drawingStyle_, imageType_, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, TDrawingStyle Style,
                            TImageType Type, bool Enabled) {
  // A bad index draws nothing here, whereas the editing methods throw. DoDraw and DrawImage rely
  // on this test and do not repeat it.
  if (handle_ == nullptr || Index < 0 || Index >= Count()) return;
  DoDraw(Index, Canvas, X, Y, StyleFlags(Style, Type), Enabled);
}

// Style counts only for enabled pictures; the disabled look is built from the mask alone.
void TCustomImageList::DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style, bool Enabled) {
  Canvas->RequiredState({csHandleValid});
  if (Enabled) {
    DrawImage(Canvas->Handle(), X, Y, Index, Style);
    return;
  }
  // Embossed: the shape in clBtnHighlight one pixel right and down, then in clBtnShadow.
  HBITMAP shape = CreateBitmap(width_, height_, 1, 1, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, shape);
  // Starts all 1, meaning outside the picture, so pixels the mask drawing leaves alone become 0
  // after the inversion and are not painted.
  PatBlt(memory, 0, 0, width_, height_, WHITENESS);
  ImageList_Draw(handle_, Index, memory, 0, 0, ILD_MASK);
  // The mask is 0 on the picture: inverted, it selects the picture's pixels.
  PatBlt(memory, 0, 0, width_, height_, DSTINVERT);
  // The order matters: the shadow goes over the highlight and leaves it visible only along the
  // lower right edges. A picture pixel at (3,3) paints the highlight at (4,4) and the shadow at
  // (3,3).
  for (const auto& [offset, color] : {std::pair{1, clBtnHighlight}, std::pair{0, clBtnShadow}}) {
    Canvas->Brush()->SetColor(color);
    // The raster operation paints with the brush selected in the context, so the new colour has to
    // be selected before the blit.
    Canvas->RequiredState({csHandleValid, csBrushValid});
    HDC dc = Canvas->Handle();
    // A monochrome source is expanded with the text colour for 0 and the background colour for 1.
    // Black and white turn it into all-zero and all-one pixels, which the raster operation needs
    // to choose cleanly between brush and destination. The context's own colours are put back
    // after the blit.
    const COLORREF text = ::SetTextColor(dc, 0x000000), back = ::SetBkColor(dc, 0xFFFFFF);
    BitBlt(dc, X + offset, Y + offset, width_, height_, memory, 0, 0, kBrushWhereSource);
    ::SetTextColor(dc, text);
    ::SetBkColor(dc, back);
  }
  // A bitmap cannot be deleted while selected in a context, so the old one goes back in first.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(shape);
}

void TCustomImageList::DrawImage(HDC DC, Integer X, Integer Y, Integer Index, UINT Style) {
  // Zero width and height ask for the whole image at its own size.
  ImageList_DrawEx(handle_, Index, DC, X, Y, 0, 0, ListColor(bkColor_), ListColor(blendColor_), Style);
}

bool TCustomImageList::GetBitmap(Integer Index, TBitmap* Image) {
  if (Image == nullptr || Index < 0 || Index >= Count()) return false;
  Image->SetSize(width_, height_);
  // The fixed style and type keep the list's DrawingStyle and ImageType from altering the copy.
  Draw(Image->Canvas(), 0, 0, Index, dsNormal, itImage);
  return true;
}

bool TCustomImageList::GetMask(Integer Index, TBitmap* Mask) {
  if (Mask == nullptr || Index < 0 || Index >= Count()) return false;
  Mask->SetMonochrome(true);
  Mask->SetSize(width_, height_);
  Draw(Mask->Canvas(), 0, 0, Index, dsNormal, itMask);
  return true;
}

void TCustomImageList::GetIcon(Integer Index, TIcon* Image) {
  CheckIndex(Index);
  Image->SetHandle(ImageList_GetIcon(handle_, Index, ILD_NORMAL));
}

// --- properties ---

void TCustomImageList::SetSize(Integer AWidth, Integer AHeight) {
  // Sizes are clamped before the comparison: asking for 0 by 16 on a 1 by 16 list changes nothing
  // and keeps its images.
  AWidth = std::max<Integer>(AWidth, 1);
  AHeight = std::max<Integer>(AHeight, 1);
  if (AWidth == width_ && AHeight == height_) return;
  width_ = AWidth;
  height_ = AHeight;
  Recreate();
}

void TCustomImageList::SetMasked(bool Value) {
  if (masked_ == Value) return;
  masked_ = Value;
  Recreate();
}

void TCustomImageList::SetBkColor(TColor Value) {
  if (bkColor_ == Value) return;
  bkColor_ = Value;
  // The colour can be changed on the live list, so unlike a new size or mask setting it costs no
  // images.
  if (handle_ != nullptr) ImageList_SetBkColor(handle_, ListColor(Value));
  Change();
}

void TCustomImageList::SetBlendColor(TColor Value) {
  if (blendColor_ == Value) return;
  // Nothing to tell the native list: DrawImage passes the blend colour with every draw.
  blendColor_ = Value;
  Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
  if (drawingStyle_ == Value) return;
  drawingStyle_ = Value;
  Change();
}

void TCustomImageList::SetImageType(TImageType Value) {
  if (imageType_ == Value) return;
  imageType_ = Value;
  Change();
}

// --- change notification ---

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
  if (Value == nullptr || std::find(links_.begin(), links_.end(), Value) != links_.end()) return;
  // A link has one sender at most, so it leaves its former list before joining this one.
  // Registering it twice with the same list has no effect.
  if (Value->Sender() != nullptr) Value->Sender()->UnRegisterChanges(Value);
  Value->SetSender(this);
  links_.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
  auto it = std::find(links_.begin(), links_.end(), Value);
  // Only a link held here loses its sender; a null one, or one registered with another list, is
  // left alone.
  if (it == links_.end()) return;
  links_.erase(it);
  Value->SetSender(nullptr);
}

void TCustomImageList::EndUpdate() {
  if (updateCount_ > 0) --updateCount_;
  if (updateCount_ == 0 && changed_) {
    // Cleared before notifying, or a handler that opens and closes an update of its own would find
    // the flag still set and notify again without end.
    changed_ = false;
    Change();
  }
}

void TCustomImageList::Change() {
  if (updateCount_ > 0) {
    changed_ = true;
    return;
  }
  OnChange(this);
  // A handler may unregister links: walk a copy.
  const std::vector<TChangeLink*> links = links_;
  // A link that an earlier handler unregistered may already be freed, so its pointer is only
  // compared with links_ and not followed unless still found there.
  for (TChangeLink* link : links)
    if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->Change();
}

// --- form images ---

void TCustomImageList::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  bool hasData = Count() > 0;
  if (Filer->Ancestor() != nullptr) {
    auto* ancestor = dynamic_cast<TCustomImageList*>(Filer->Ancestor());
    // With an ancestor, the images are written only when they differ from the inherited ones. An
    // emptied list whose ancestor has images counts as different, so its emptiness is stored too.
    hasData = ancestor == nullptr || !SameImages(ancestor);
  }
  Filer->DefineBinaryProperty(
      "Bitmap", [this](TStream* Stream) { ReadData(Stream); }, [this](TStream* Stream) { WriteData(Stream); },
      hasData);
}

void TCustomImageList::ReadData(TStream* Stream) {
  // Takes everything from the current position to the end of the stream as image data.
  std::vector<std::uint8_t> bytes(std::size_t(Stream->Size() - Stream->Position()));
  Stream->ReadBuffer(bytes.data(), Integer(bytes.size()));
  HIMAGELIST list = gdi::ReadImageList(bytes);
  if (list == nullptr) throw EReadError(kImageReadError);
  // The old list goes only after the new one has been decoded, so a failed read leaves the present
  // images in place.
  FreeHandle();
  handle_ = list;
  // The fields are brought in line with the list just read, so a later rebuild by Handle() uses
  // its size, mask setting and background.
  ImageList_GetIconSize(list, &width_, &height_);
  masked_ = (ImageList_GetFlags(list) & ILC_MASK) != 0;
  const COLORREF background = ImageList_GetBkColor(list);
  bkColor_ = background == CLR_NONE ? clNone : TColor(background);
  Change();
}

void TCustomImageList::WriteData(TStream* Stream) {
  // Handle() makes a list if there is none, so an empty one can be written as well.
  const std::vector<std::uint8_t> bytes = gdi::WriteImageList(Handle());
  if (bytes.empty()) throw EWriteError(kImageWriteError);
  Stream->WriteBuffer(bytes.data(), Integer(bytes.size()));
}

bool TCustomImageList::SameImages(TCustomImageList* Other) {
  if (Count() != Other->Count()) return false;
  // Compares the two lists in their written form, byte for byte. Two empty lists count as the same
  // whatever their settings, and no native list is made for them.
  return Count() == 0 || gdi::WriteImageList(Handle()) == gdi::WriteImageList(Other->Handle());
}
