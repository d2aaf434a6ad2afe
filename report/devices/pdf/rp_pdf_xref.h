// TrpPDFXref: a PDF document's object table.  It numbers the objects in registration order (the
// first is 1), owns them, keeps the pictures drawn (image records) and the fonts registered, counts
// the pages begun and writes the cross-reference section.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/classes/components/object.h"

class TStream;
class TrpPrinter;
class TrpPDFObject;
class TrpPDFXObject;
class TrpPDFFont;
class TrpPDFFontDescriptor;
class TrpPDFFontWidths;
class TrpPDFBufferedObject;
class TrpPDFPixelCache;
class TrpPDFScaledPictures;

// One drawing of a picture: the name the page's resources give it, the page it was drawn on and
// the image object it shows; IsNew when the drawing registered that object.
class TrpPDFImage : public TObject {
  PR_CLASS(TrpPDFImage, TObject)

 public:
  bool IsNew() const { return isNew_; }
  void SetIsNew(bool Value) { isNew_ = Value; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& Value) { name_ = Value; }
  Integer PageNo() const { return pageNo_; }
  void SetPageNo(Integer Value) { pageNo_ = Value; }
  Integer ObjectNumber() const { return objectNumber_; }
  void SetObjectNumber(Integer Value) { objectNumber_ = Value; }

 private:
  bool isNew_ = false;
  std::string name_;
  Integer pageNo_ = 0;
  Integer objectNumber_ = 0;
};

// The image records in registration order, and by name the object of the last record of each name
// (a report drawing a picture on every record asks once a drawing: a walk over the records made
// a long report cost the square of its pictures).
class TrpPDFImageManager : public TObject {
  PR_CLASS(TrpPDFImageManager, TObject)

 public:
  void AddImage(std::unique_ptr<TrpPDFImage> Image);
  Integer ImageCount() const { return Integer(images_.size()); }
  TrpPDFImage* GetImage(Integer Index) const { return images_.at(std::size_t(Index)).get(); }
  // The index of the first record of page PageNo or a later page (ImageCount when none): the
  // records come in page order, each drawing recording the page being written.
  Integer FirstImageOfPage(Integer PageNo) const;
  // Names compare case-sensitively.
  bool HasImage(const std::string& Name) const;
  // The object number of the last record of that name; 0 when none.
  Integer GetObjectNumber(const std::string& Name) const;

 private:
  std::vector<std::unique_ptr<TrpPDFImage>> images_;
  std::unordered_map<std::string, Integer> lastObjectByName_;
};

// The registered fonts in registration order, and the descriptor and widths objects of the
// TrueType ones in their fonts' order (the k-th TrueType font's are the k-th of each).  The object
// table owns them all.
class TrpPDFFontManager : public TObject {
  PR_CLASS(TrpPDFFontManager, TObject)

 public:
  void AddFont(TrpPDFFont* Font) { fonts_.push_back(Font); }
  void AddDescriptor(TrpPDFFontDescriptor* Descriptor) { descriptors_.push_back(Descriptor); }
  void AddWidths(TrpPDFFontWidths* Widths) { widths_.push_back(Widths); }
  // The objects of the embedded faces registered after the last page (font files, ToUnicode
  // maps), written in this order.
  void AddFontFile(TrpPDFBufferedObject* FontFile) { fontFiles_.push_back(FontFile); }
  Integer FontFileCount() const { return Integer(fontFiles_.size()); }
  TrpPDFBufferedObject* GetFontFile(Integer Index) const { return fontFiles_.at(std::size_t(Index)); }
  Integer FontCount() const { return Integer(fonts_.size()); }
  TrpPDFFont* GetFont(Integer Index) const { return fonts_.at(std::size_t(Index)); }
  TrpPDFFontDescriptor* GetDescriptor(Integer Index) const { return descriptors_.at(std::size_t(Index)); }
  TrpPDFFontWidths* GetWidths(Integer Index) const { return widths_.at(std::size_t(Index)); }
  // Names compare case-sensitively.
  bool HasFont(const std::string& Name) const;
  TrpPDFFont* FindFont(const std::string& Name) const;

 private:
  std::vector<TrpPDFFont*> fonts_;
  std::vector<TrpPDFFontDescriptor*> descriptors_;
  std::vector<TrpPDFFontWidths*> widths_;
  std::vector<TrpPDFBufferedObject*> fontFiles_;
};

class TrpPDFXref : public TObject {
  PR_CLASS(TrpPDFXref, TObject)

 public:
  TrpPDFXref();
  // Frees the objects from last to first, then the image records and the managers.
  ~TrpPDFXref() override;

  // Takes Object over, hands it the table's printer and writes it as the next object number.
  void AddObject(std::unique_ptr<TrpPDFObject> Object);
  template <class T>
  T* AddObject(std::unique_ptr<T> Object) {
    T* added = Object.get();
    AddObject(std::unique_ptr<TrpPDFObject>(std::move(Object)));
    return added;
  }
  // Object (registered) is written for good: it is freed, the table keeps its offset.  A page's
  // objects are, so the table holds 16 bytes a page object instead of the object.
  void Retire(TrpPDFObject* Object);
  // The number of registered objects, which is the last object number.
  Integer ObjectCount() const { return Integer(objects_.size()); }
  // Nil for a retired object.
  TrpPDFObject* GetObject(Integer ObjectNumber) const { return objects_.at(std::size_t(ObjectNumber - 1)).object.get(); }
  Integer ImageObjectCount() const { return Integer(imageObjects_.size()); }
  TrpPDFXObject* GetImageObject(Integer Index) const { return imageObjects_.at(std::size_t(Index)); }
  TrpPDFImageManager* ImageManager() const { return imageManager_.get(); }
  TrpPDFFontManager* FontManager() const { return fontManager_.get(); }
  // The document's image objects' compressed pixels, reused for a picture drawn again.
  TrpPDFPixelCache* PixelCache() const { return pixelCache_.get(); }
  // The document's pictures scaled to their cells, the last one kept for its next drawing.
  TrpPDFScaledPictures* ScaledPictures() const { return scaledPictures_.get(); }

  // A page begins: the image records made from now on belong to it.
  void NextPage() { ++pageCount_; }
  Integer PageCount() const { return pageCount_; }

  // "xref", the free entry 0 and one line of offset and generation per object.  EPrintError when
  // an offset needs more than the ten digits of a line (a file past 9,999,999,999 bytes).
  void WriteXref();
  // Ten digits, left-padded with "0"; a longer value keeps all its digits.
  static std::string FormatOffset(Int64 Value);

  TStream* Stream() const { return stream_; }
  void SetStream(TStream* Value) { stream_ = Value; }
  TrpPrinter* Printer() const { return printer_; }
  void SetPrinter(TrpPrinter* Value) { printer_ = Value; }

 private:
  TStream* stream_ = nullptr;
  struct Entry {
    std::unique_ptr<TrpPDFObject> object;   // nil once retired
    Int64 offset = 0;                       // a retired object's
  };
  static Int64 OffsetOf(const Entry& What);

  std::vector<Entry> objects_;
  std::vector<TrpPDFXObject*> imageObjects_;
  std::unique_ptr<TrpPDFImageManager> imageManager_;
  std::unique_ptr<TrpPDFFontManager> fontManager_;
  std::unique_ptr<TrpPDFPixelCache> pixelCache_;
  std::unique_ptr<TrpPDFScaledPictures> scaledPictures_;
  Integer pageCount_ = 0;
  TrpPrinter* printer_ = nullptr;
};
