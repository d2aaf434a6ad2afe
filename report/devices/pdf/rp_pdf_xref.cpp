/*
 * Registers a document's objects, pictures and fonts, and at the end turns the objects' offsets
 * into the cross-reference section. An object's number is its place in objects_ plus one, so an
 * entry is kept even after its object is freed. Writing happens at registration, so the stream and
 * printer have to be set before the first AddObject, and WriteXref comes after the last object.
 */
#include "report/devices/pdf/rp_pdf_xref.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "report/core/types/rp_exceptions.h"
#include "report/devices/pdf/rp_pdf_font.h"
#include "report/devices/pdf/rp_pdf_pixel_cache.h"
#include "report/devices/pdf/rp_pdf_scaled_pictures.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "report/devices/pdf/rp_pdf_xobject.h"

PR_IMPLEMENT_CLASS(TrpPDFImage)
PR_IMPLEMENT_CLASS(TrpPDFImageManager)
PR_IMPLEMENT_CLASS(TrpPDFFontManager)
PR_IMPLEMENT_CLASS(TrpPDFXref)

namespace {

// The digits of a cross-reference line's offset.
constexpr std::size_t kXrefOffsetDigits = 10;

}  // namespace

// Name and number are read before the move empties Image. A repeated name overwrites its number in
// the map, while images_ keeps both records.
void TrpPDFImageManager::AddImage(std::unique_ptr<TrpPDFImage> Image) {
  lastObjectByName_[Image->Name()] = Image->ObjectNumber();
  images_.push_back(std::move(Image));
}

// A binary search, right only while the records stay in page order. With records on pages 1, 1 and
// 3, page 2 gives index 2 and page 4 gives 3, the count.
Integer TrpPDFImageManager::FirstImageOfPage(Integer PageNo) const {
  const auto first = std::partition_point(images_.begin(), images_.end(),
                                          [PageNo](const auto& image) { return image->PageNo() < PageNo; });
  return Integer(first - images_.begin());
}

bool TrpPDFImageManager::HasImage(const std::string& Name) const { return lastObjectByName_.contains(Name); }

Integer TrpPDFImageManager::GetObjectNumber(const std::string& Name) const {
  const auto last = lastObjectByName_.find(Name);
  return last != lastObjectByName_.end() ? last->second : 0;
}

bool TrpPDFFontManager::HasFont(const std::string& Name) const { return FindFont(Name) != nullptr; }

TrpPDFFont* TrpPDFFontManager::FindFont(const std::string& Name) const {
  for (TrpPDFFont* font : fonts_)
    if (font->Name() == Name) return font;
  return nullptr;
}

TrpPDFXref::TrpPDFXref()
    : imageManager_(std::make_unique<TrpPDFImageManager>()),
      fontManager_(std::make_unique<TrpPDFFontManager>()),
      pixelCache_(std::make_unique<TrpPDFPixelCache>()),
      scaledPictures_(std::make_unique<TrpPDFScaledPictures>()) {}

TrpPDFXref::~TrpPDFXref() {
  while (!objects_.empty()) objects_.pop_back();
}

void TrpPDFXref::AddObject(std::unique_ptr<TrpPDFObject> Object) {
  TrpPDFObject* added = Object.get();
  objects_.push_back({std::move(Object), 0});
  added->SetPrinter(printer_);
  // The entry is already in the table, so the count is this object's own number.
  added->Write(stream_, ObjectCount());
  if (auto* image = dynamic_cast<TrpPDFXObject*>(added)) imageObjects_.push_back(image);
}

void TrpPDFXref::Retire(TrpPDFObject* Object) {
  Entry& entry = objects_.at(std::size_t(Object->ObjectNumber() - 1));
  // An object already retired no longer matches its entry and is left alone.
  if (entry.object.get() != Object) return;
  if (auto* image = dynamic_cast<TrpPDFXObject*>(Object)) std::erase(imageObjects_, image);
  // The offset has to be saved before the reset, which destroys the object holding it.
  entry.offset = Object->Offset();
  entry.object.reset();
}

Int64 TrpPDFXref::OffsetOf(const Entry& What) { return What.object ? What.object->Offset() : What.offset; }

std::string TrpPDFXref::FormatOffset(Int64 Value) {
  std::string digits = std::to_string(Value);
  if (digits.size() < kXrefOffsetDigits) digits.insert(0, kXrefOffsetDigits - digits.size(), '0');
  return digits;
}

void TrpPDFXref::WriteXref() {
  // Checked for the whole table first, so a file that is too large fails before any line of the
  // section is written.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (std::to_string(OffsetOf(objects_[i])).size() > kXrefOffsetDigits)
      throw EPrintError("The PDF file is too large: object " + std::to_string(i + 1) + " starts past byte 9999999999");
  TrpPDFUtils::WriteLine(stream_, "xref");
  // The count includes the free entry 0: three objects give "0 4".
  TrpPDFUtils::WriteLine(stream_, "0 " + std::to_string(ObjectCount() + 1));
  TrpPDFUtils::WriteLine(stream_, "0000000000 65535 f");
  for (const Entry& entry : objects_) TrpPDFUtils::WriteLine(stream_, FormatOffset(OffsetOf(entry)) + " 00000 n");
}
