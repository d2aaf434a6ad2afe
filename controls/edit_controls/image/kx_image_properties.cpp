/*
 * Holds the image editor's settings and converts pictures to and from the byte strings used as
 * edit values. Setters report Changed() only for a real change, and the Assign methods wrap their
 * setters in one update. The context menu's layout is a part owned by the properties and reports
 * its changes to them. For loading, the configured class passes through GraphicClassForLoading and
 * an optional event before LoadPictureFromEditValue decodes the bytes. The properties also name
 * the view data, view info and control classes that lay out, paint and edit the picture.
 */
#include "controls/edit_controls/image/kx_image_properties.h"

#include <cstring>

#include "controls/edit_controls/image/kx_image.h"
#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/pictures/jpeg_image.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/pictures/picture.h"

PR_PUBLISH(TkxPopupMenuLayout) {
  using L = TkxPopupMenuLayout;
  p.Property("MenuItems", &L::MenuItems, &L::SetMenuItems).Default(L::kDefaultMenuItems);
  p.Property("CustomMenuItemCaption", &L::CustomMenuItemCaption, &L::SetCustomMenuItemCaption);
  p.Property("CustomMenuItemGlyph", &L::CustomMenuItemGlyph, &L::SetCustomMenuItemGlyph)
      .Stored(&L::HasCustomMenuItemGlyph);
}

PR_IMPLEMENT_CLASS(TkxCustomImageProperties)

PR_PUBLISH(TkxImageProperties) {
  using P = TkxImageProperties;
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("Caption", &P::Caption, &P::SetCaption);
  p.Property("Center", &P::Center, &P::SetCenter).Default(true);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("CustomFilter", &P::CustomFilter, &P::SetCustomFilter);
  p.Property("GraphicClassName", &P::GraphicClassName, &P::SetGraphicClassName).Stored(&P::IsGraphicClassNameStored);
  p.Property("GraphicTransparency", &P::GraphicTransparency, &P::SetGraphicTransparency).Default(gtDefault);
  p.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  p.Property("PopupMenuLayout", &P::PopupMenuLayout, &P::SetPopupMenuLayout);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("ShowFocusRect", &P::ShowFocusRect, &P::SetShowFocusRect).Default(true);
  p.Property("Stretch", &P::Stretch, &P::SetStretch).Default(false);
  p.Property("OnAssignPicture", &P::OnAssignPicture);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnCustomClick", &P::OnCustomClick);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnGetGraphicClass", &P::OnGetGraphicClass);
}

namespace {

constexpr std::size_t kDatabaseGraphicHeaderSize = 8;

// Recognises eight leading bytes: 1, 0, 0, 1 and then the length of the rest, lowest byte first. A
// string of 108 bytes matches if bytes 4 to 7 are 100, 0, 0, 0, as 108 - 8 = 100. The exact length
// test keeps ordinary picture data from losing its start.
bool HasDatabaseGraphicHeader(const std::string& Bytes) {
  if (Bytes.size() < kDatabaseGraphicHeaderSize) return false;
  // The step through unsigned char matters: a byte such as 0xC8 in a signed char would widen to
  // 0xFFFFFFC8 and spoil the sum.
  const auto byte = [&Bytes](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(Bytes[i])); };
  const std::uint32_t size = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
  return byte(0) == 1 && byte(1) == 0 && byte(2) == 0 && byte(3) == 1 && size == Bytes.size() - kDatabaseGraphicHeaderSize;
}

}  // namespace

// The order counts, because GetDefaultGraphicClass takes the first entry. The PNG class is looked
// up by name on each call, so it appears only while it is registered.
std::vector<TGraphicClass> GetGraphicClassList() {
  std::vector<TGraphicClass> list = {TBitmap::StaticClass(), TIcon::StaticClass(), TMetafile::StaticClass()};
  if (const TClass png = GetClass("TkdPNGImage")) list.push_back(png);
  list.push_back(TJPEGImage::StaticClass());
  return list;
}

TGraphicClass FindGraphicClassInList(const std::string& AClassName) {
  for (const TGraphicClass cls : GetGraphicClassList())
    if (cls->ClassNameIs(AClassName)) return cls;
  return nullptr;
}

// Replaces the picture with the one encoded in Value. Anything that is not a string, is too short
// or cannot be decoded leaves the picture empty, so callers need not handle broken data
// themselves.
void LoadPictureFromEditValue(TPicture* Picture, TGraphicClass AGraphicClass, const Variant& Value) {
  if (!VarIsStr(Value)) return Picture->SetGraphic(nullptr);
  const std::string bytes = Value.AsString();
  const std::size_t start = HasDatabaseGraphicHeader(bytes) ? kDatabaseGraphicHeaderSize : 0;
  // Fewer than 8 bytes count as no picture. HasDatabaseGraphicHeader has already answered false
  // for them, so start is 0 here.
  if (bytes.size() < kDatabaseGraphicHeaderSize) return Picture->SetGraphic(nullptr);
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data() + start, Integer(bytes.size() - start));
  stream.SetPosition(0);
  try {
    // With a class, a separate graphic is decoded in full before the picture is touched, and stays
    // owned by the unique_ptr. Without one the bytes are read as a bitmap.
    if (AGraphicClass != nullptr) {
      const std::unique_ptr<TGraphic> graphic(CreateInstance<TGraphic>(AGraphicClass));
      graphic->LoadFromStream(&stream);
      Picture->SetGraphic(graphic.get());
    } else {
      Picture->Bitmap()->LoadFromStream(&stream);
    }
  } catch (const std::exception&) {
    Picture->SetGraphic(nullptr);
  }
}

// Writes the graphic's stream without the 8-byte header and without noting its class, so reading
// it back needs the same class. The length is passed explicitly, as picture data may contain zero
// bytes.
std::string SavePictureToString(TPicture* Picture) {
  if (Picture == nullptr || Picture->Graphic() == nullptr || Picture->Graphic()->Empty()) return std::string();
  TMemoryStream stream;
  Picture->Graphic()->SaveToStream(&stream);
  return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

// A paste needs a definite class, so none becomes TBitmap. For loading, null is passed on, and
// LoadPictureFromEditValue then falls back to a bitmap by itself.
TGraphicClass GraphicClassForLoading(TGraphicClass AGraphicClass, bool APastingFromClipboard) {
  if (AGraphicClass == nullptr && APastingFromClipboard) return TBitmap::StaticClass();
  return AGraphicClass;
}

// Stores a flag whose mere presence carries the meaning: it is written only when AIsEmpty holds.
void DefineEmptyGraphicClassFlag(TFiler* Filer, const char* AName, bool AIsEmpty, std::function<void()> AClear) {
  Filer->DefineProperty(
      AName,
      [Clear = std::move(AClear)](TReader* Reader) {
        // The value must be read to move the reader past it, but it is not looked at.
        Reader->ReadBoolean();
        Clear();
      },
      [](TWriter* Writer) { Writer->WriteBoolean(true); }, AIsEmpty);
}

// Tells the handlers that a picture was assigned, the editor's own before the repository's. Edit
// value changes are locked meanwhile, and the lock ends even if a handler throws.
void AnnouncePictureAssigned(TkxCustomEdit* AEdit, TPicture* Picture, const TkxImageAssignPictureEvent& AOwn,
                             const TkxImageAssignPictureEvent* ARepository) {
  AEdit->LockEditValueChanging(true);
  {
    const ScopeExit unlock([AEdit] { AEdit->LockEditValueChanging(false); });
    if (AOwn) AOwn(AEdit, Picture);
    if (AEdit->RepositoryProperties() != nullptr && ARepository != nullptr && *ARepository) (*ARepository)(AEdit, Picture);
  }
  // RequestEditing runs with the modified mark cleared, and the saved state returns when the
  // function ends. Asking for edit mode therefore does not by itself alter whether the edit counts
  // as modified.
  AEdit->SaveModifiedState();
  const ScopeExit restore([AEdit] { AEdit->RestoreModifiedState(); });
  AEdit->SetModifiedAfterEnter(false);
  AEdit->RequestEditing();
}

// --- TkxPopupMenuLayout ---

TkxPopupMenuLayout::TkxPopupMenuLayout(TkxCustomEditProperties* AProperties)
    : properties_(AProperties), glyph_([AProperties] { AProperties->Changed(); }) {}

TkxPopupMenuLayout::~TkxPopupMenuLayout() = default;

// Setting the same items again reports nothing. The back pointer needs no check, because the
// properties own this layout and outlive it.
void TkxPopupMenuLayout::SetMenuItems(TkxPopupMenuItems Value) {
  if (menuItems_ == Value) return;
  menuItems_ = Value;
  properties_->Changed();
}

void TkxPopupMenuLayout::SetCustomMenuItemCaption(const std::string& Value) {
  if (customMenuItemCaption_ == Value) return;
  customMenuItemCaption_ = Value;
  properties_->Changed();
}

void TkxPopupMenuLayout::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxPopupMenuLayout*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  // Each setter may report a change; the update bracket on the owning properties gathers them, and
  // the scope exit closes it even after an exception.
  properties_->BeginUpdate();
  const ScopeExit endUpdate([this] { properties_->EndUpdate(); });
  SetMenuItems(source->menuItems_);
  SetCustomMenuItemCaption(source->customMenuItemCaption_);
  SetCustomMenuItemGlyph(source->CustomMenuItemGlyph());
}

// --- TkxCustomImageProperties ---

TkxCustomImageProperties::TkxCustomImageProperties(TPersistent* AOwner)
    : TkxCustomEditProperties(AOwner), popupMenuLayout_(std::make_unique<TkxPopupMenuLayout>(this)) {
  graphicClass_ = GetDefaultGraphicClass();
}

TkxCustomImageProperties::~TkxCustomImageProperties() = default;

// Shared by the setters: an equal value returns early, so Changed() and the layout work behind it
// run only when something differs.
template <class T>
void TkxCustomImageProperties::StoreIfDifferent(T& Field, const T& Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TkxCustomImageProperties::SetCaption(const std::string& Value) { StoreIfDifferent(caption_, Value); }
void TkxCustomImageProperties::SetCenter(bool Value) { StoreIfDifferent(center_, Value); }
void TkxCustomImageProperties::SetGraphicClass(TGraphicClass Value) { StoreIfDifferent(graphicClass_, Value); }
void TkxCustomImageProperties::SetGraphicTransparency(TkxImageTransparency Value) {
  StoreIfDifferent(graphicTransparency_, Value);
}
void TkxCustomImageProperties::SetShowFocusRect(bool Value) { StoreIfDifferent(showFocusRect_, Value); }
void TkxCustomImageProperties::SetStretch(bool Value) { StoreIfDifferent(stretch_, Value); }

std::string TkxCustomImageProperties::GraphicClassName() const {
  return graphicClass_ != nullptr ? graphicClass_->ClassName() : std::string();
}

// An empty name clears the class, while a name not in the list leaves the present class alone.
// "TkdPNGImage" therefore has no effect while that class is not registered.
void TkxCustomImageProperties::SetGraphicClassName(const std::string& Value) {
  if (Value.empty()) return SetGraphicClass(nullptr);
  if (const TGraphicClass cls = FindGraphicClassInList(Value)) SetGraphicClass(cls);
}

TGraphicClass TkxCustomImageProperties::GetDefaultGraphicClass() const { return GetGraphicClassList().front(); }

// The handler starts from the class chosen for loading or pasting, and cls is returned as it
// leaves it. The view data calls this with a null item and record -1, so handlers must cope with
// both.
TGraphicClass TkxCustomImageProperties::GetGraphicClass(TObject* AItem, Integer ARecordIndex,
                                                        bool APastingFromClipboard) const {
  TGraphicClass cls = GraphicClassForLoading(graphicClass_, APastingFromClipboard);
  if (OnGetGraphicClass) OnGetGraphicClass(AItem, ARecordIndex, APastingFromClipboard, cls);
  return cls;
}

void TkxCustomImageProperties::DefineProperties(TFiler* Filer) {
  TkxCustomEditProperties::DefineProperties(Filer);
  // The constructor sets a default class, so a cleared one has to be stored expressly; otherwise
  // the object would come back from a stream with the default again.
  DefineEmptyGraphicClassFlag(Filer, "IsGraphicClassNameEmpty", graphicClass_ == nullptr,
                              [this] { SetGraphicClass(nullptr); });
}

void TkxCustomImageProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomImageProperties*>(Source);
  if (source == nullptr) return TkxCustomEditProperties::Assign(Source);
  // Opened before the base class copies its part, so the whole assignment falls into one update.
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(); });
  TkxCustomEditProperties::Assign(Source);
  SetCaption(source->caption_);
  SetCenter(source->center_);
  SetCustomFilter(source->customFilter_);
  SetGraphicClass(source->graphicClass_);
  SetGraphicTransparency(source->graphicTransparency_);
  // Copies into this object's own layout and does not share the source's. The layout opens an
  // update on these same properties, so the pairs nest.
  popupMenuLayout_->Assign(source->popupMenuLayout_.get());
  SetShowFocusRect(source->showFocusRect_);
  SetStretch(source->stretch_);
  OnAssignPicture = source->OnAssignPicture;
  OnCustomClick = source->OnCustomClick;
  OnGetGraphicClass = source->OnGetGraphicClass;
}

TkxCustomEditViewDataClass TkxCustomImageProperties::GetViewDataClass() const { return &TkxImageViewData::Create; }

TkxEditViewInfoClass TkxCustomImageProperties::GetViewInfoClass() const { return &TkxImageViewInfo::Create; }

TClass TkxCustomImageProperties::GetEditClass() const { return ClassOf<TkxImage>(); }

// The display text stands in for the picture's bytes: a null value has none, and any other value
// shows the caption.
void TkxCustomImageProperties::FormatDisplayText(const Variant& Value, bool, bool, std::string& Text) const {
  Text = Value.IsNull() ? std::string() : caption_;
}

// Leaves the value, text and error flag as they are; validation only serves as the moment to
// announce the picture. Editors of another kind are passed over.
void TkxCustomImageProperties::ValidateDisplayValue(Variant&, std::string&, bool&, TkxCustomEdit* AEdit) {
  auto* image = dynamic_cast<TkxCustomImage*>(AEdit);
  if (image == nullptr) return;
  auto* repository = dynamic_cast<TkxCustomImageProperties*>(image->RepositoryProperties());
  // When the repository's settings are this very object its handler is left out, as it would run
  // twice for one assignment.
  AnnouncePictureAssigned(image, image->Picture(), OnAssignPicture,
                          repository != nullptr && repository != this ? &repository->OnAssignPicture : nullptr);
}
