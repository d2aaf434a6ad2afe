/*
 * Keeps one process-wide table of graphic classes and, in each picture, one owned graphic that is
 * replaced as a whole. Assignment, file loading, stream reading and the typed getters build a new
 * graphic first and then pass it to Adopt, which drops the old one, hooks the new one's change
 * event and reports the change. The table has its own mutex, and lookups hand back class
 * references or copies, so no lock is held while a graphic is created or loaded.
 */
#include "platform/ui/pictures/picture.h"

#include <mutex>

#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/stream.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/os/folders/file_names.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/graphics_errors.h"
#include "platform/ui/pictures/gif_image.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/pictures/jpeg_image.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/pictures/png_image.h"

PR_IMPLEMENT_CLASS(TPicture)

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<TFileFormat> formats;
};

// The second static exists only for its side effect: its initialiser fills the table once, on the
// first call. Other threads wait for that initialisation to finish, so the fill needs no lock;
// later access must take the mutex.
Registry& TheRegistry() {
  static Registry registry;
  static const bool builtIn = [] {
    registry.formats = {{"bmp", "Bitmaps", TBitmap::StaticClass()},
                        {"ico", "Icons", TIcon::StaticClass()},
                        {"jpg", "JPEG Image File", TJPEGImage::StaticClass()},
                        {"jpeg", "JPEG Image File", TJPEGImage::StaticClass()},
                        {"png", "Portable Network Graphics", TPngImage::StaticClass()},
                        {"gif", "GIF Image", TGIFImage::StaticClass()},
                        {"emf", "Enhanced Metafiles", TMetafile::StaticClass()},
                        {"wmf", "Metafiles", TMetafile::StaticClass()}};
    return true;
  }();
  (void)builtIn;
  return registry;
}

// The short names of the built-in classes.
constexpr struct {
  const char* name;
  const char* className;
} kShortNames[] = {
    {"Bitmap", "TBitmap"}, {"Icon", "TIcon"}, {"JPEG", "TJPEGImage"}, {"PNG", "TPngImage"},
    {"GIF", "TGIFImage"}, {"MetaFile", "TMetafile"}};

std::string ExtensionOf(std::string_view name) {
  std::string ext = ExtractFileExt(name);
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  return LowerCase(ext);
}

}  // namespace

void TPicture::RegisterFileFormat(std::string_view Extension, std::string_view Description,
                                  TGraphicClass GraphicClass) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  const std::string ext = LowerCase(Extension);
  // Removing the old entry first keeps each extension unique, so registering "BMP" replaces "bmp".
  // The new entry goes to the end, which matters to the name lookup, where the first match wins.
  std::erase_if(r.formats, [&](const TFileFormat& f) { return f.Extension == ext; });
  r.formats.push_back({ext, std::string(Description), GraphicClass});
}

// Drops each extension of the class at once: for TJPEGImage both jpg and jpeg go. The class can
// then no longer be found by name either, since that lookup scans the same table.
void TPicture::UnregisterGraphicClass(TGraphicClass GraphicClass) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::erase_if(r.formats, [&](const TFileFormat& f) { return f.GraphicClass == GraphicClass; });
}

TGraphicClass TPicture::GraphicClassOfExtension(std::string_view Extension) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  const std::string ext = LowerCase(Extension);
  for (const TFileFormat& f : r.formats)
    if (f.Extension == ext) return f.GraphicClass;
  return nullptr;
}

// A short name is first turned into a class name, then sought among the registered formats: "jpeg"
// becomes "TJPEGImage" and matches the jpg entry. Any other name is tried as it stands.
TGraphicClass TPicture::GraphicClassByName(std::string_view Name) {
  std::string className(Name);
  for (const auto& entry : kShortNames)
    if (SameText(entry.name, Name)) className = entry.className;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  for (const TFileFormat& f : r.formats)
    if (SameText(f.GraphicClass->ClassName(), className)) return f.GraphicClass;
  return nullptr;
}

std::vector<TFileFormat> TPicture::FileFormats() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.formats;
}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Changed(TObject*) { OnChange(this); }

// Changed is called even when the new graphic is null, so listeners also hear of a picture being
// cleared. Pointers obtained earlier from Graphic, Bitmap or Icon are dead after this.
void TPicture::Adopt(std::unique_ptr<TGraphic> Graphic) {
  graphic_ = std::move(Graphic);
  if (graphic_ != nullptr) graphic_->OnChange.Bind(this, &TPicture::Changed);
  Changed(this);
}

void TPicture::SetGraphic(TGraphic* Value) {
  std::unique_ptr<TGraphic> copy;
  if (Value != nullptr) {
    // The copy has the same class as Value and is finished before Adopt frees the held graphic.
    // Value may therefore be that held graphic, and an exception in Assign leaves the picture
    // unchanged.
    copy.reset(CreateInstance<TGraphic>(Value->ClassType()));
    copy->Assign(Value);
  }
  Adopt(std::move(copy));
}

void TPicture::Assign(TPersistent* Source) {
  if (Source == nullptr) return SetGraphic(nullptr);
  if (auto* picture = dynamic_cast<TPicture*>(Source)) return SetGraphic(picture->graphic_.get());
  if (auto* graphic = dynamic_cast<TGraphic*>(Source)) return SetGraphic(graphic);
  inherited::Assign(Source);
}

template <class T>
T* TPicture::GraphicAs() {
  // A null graphic fails the cast too, so the getter then creates an empty T. It can thus discard
  // the current picture and fire OnChange.
  if (dynamic_cast<T*>(graphic_.get()) == nullptr) Adopt(std::make_unique<T>());
  return static_cast<T*>(graphic_.get());
}

TBitmap* TPicture::Bitmap() { return GraphicAs<TBitmap>(); }

TIcon* TPicture::Icon() { return GraphicAs<TIcon>(); }

void TPicture::LoadFromFile(const std::string& FileName) {
  const std::string ext = ExtensionOf(FileName);
  const TGraphicClass cls = GraphicClassOfExtension(ext);
  if (cls == nullptr) throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
  std::unique_ptr<TGraphic> graphic(CreateInstance<TGraphic>(cls));
  // Loading happens before Adopt, so a file that fails to load leaves the current picture in
  // place.
  graphic->LoadFromFile(FileName);
  Adopt(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& FileName) {
  if (graphic_ != nullptr) graphic_->SaveToFile(FileName);
}

void TPicture::DefineProperties(TFiler* Filer) {
  bool hasData = graphic_ != nullptr;
  if (auto* ancestor = dynamic_cast<TPicture*>(Filer->Ancestor())) {
    const TGraphic* theirs = ancestor->graphic_.get();
    // Against an ancestor, data is written only where the two differ. An empty picture whose
    // ancestor has a graphic also counts as different, and WriteData then stores a single zero
    // length byte that clears the inherited picture on reading.
    hasData = graphic_ != nullptr ? !graphic_->Equals(const_cast<TGraphic*>(theirs)) : theirs != nullptr;
  }
  Filer->DefineBinaryProperty(
      "Data", [this](TStream* s) { ReadData(s); }, [this](TStream* s) { WriteData(s); }, hasData);
}

void TPicture::ReadData(TStream* Stream) {
  Byte length = 0;
  Stream->ReadBuffer(&length, 1);
  std::string className(length, '\0');
  if (length > 0) Stream->ReadBuffer(className.data(), length);
  std::unique_ptr<TGraphic> graphic;
  // An empty or unknown name yields no class; the rest of the data stays unread and the picture
  // becomes empty.
  if (const TGraphicClass cls = GraphicClassByName(className)) {
    graphic.reset(CreateInstance<TGraphic>(cls));
    graphic->ReadData(Stream);
  }
  Adopt(std::move(graphic));
}

void TPicture::WriteData(TStream* Stream) {
  const std::string className = graphic_ != nullptr ? graphic_->ClassName() : std::string();
  // The length must fit in one byte. For a bitmap the stream starts with 7 and then "TBitmap".
  const Byte length = Byte(className.size());
  Stream->WriteBuffer(&length, 1);
  Stream->WriteBuffer(className.data(), length);
  if (graphic_ != nullptr) graphic_->WriteData(Stream);
}
