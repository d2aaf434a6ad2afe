// Pictures on the clipboard, the picture file filters and default extensions, and the picture
// dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/gdi/raster/copy_image.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/graphic_filters.h"
#include "platform/ui/graphics/graphics_errors.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/pictures/jpeg_image.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/pictures/picture.h"
#include "platform/ui/pictures/picture_clipboard.h"
#include "platform/ui/dialogs/picture_dialogs.h"
#include "platform/ui/pictures/png_image.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/global_memory.h"

namespace {

// Sends pictures through the clipboard and compares what comes back, then checks the file filters,
// extensions and masks of the graphic classes and the dialogs that use them. AlphaPixels supplies
// the common 3 x 2 input, and ClipboardFormats reports which picture formats are on offer. The
// clipboard is state the tests share, so a clipboard test that runs to its end leaves it empty.
gdi::DecodedImage AlphaPixels() {
  gdi::DecodedImage image;
  image.width = 3;
  image.height = 2;
  // Alpha is the high byte, then red, green and blue: 0x8000FF00 is half-transparent green. Opaque
  // and partly transparent pixels are mixed so that a lost alpha channel shows.
  image.pixels = {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0xFF102030, 0x40FFFFFF, 0xC0804020};
  return image;
}

std::vector<UINT> ClipboardFormats() {
  std::vector<UINT> formats;
  // The result follows the order of this loop, not the order in which the formats were put on the
  // clipboard, so tests can compare it with a fixed vector.
  for (UINT f : {CF_BITMAP, CF_DIB, CF_ENHMETAFILE, PictureClipboardFormat()})
    if (Clipboard()->HasFormat(f)) formats.push_back(f);
  return formats;
}

void ClearClipboard() {
  OpenClipboard(nullptr);
  // Emptying works only while the clipboard is open, hence the calls around it.
  EmptyClipboard();
  CloseClipboard();
}

TEST(PictureClipboard, BitmapsGoAsBitmapAndDibAndComeBackWithTheirAlpha) {
  TPicture source;
  source.Bitmap()->LoadFromImage(AlphaPixels());
  Clipboard()->Assign(&source);
  // A bitmap needs no entry under its class name; these two formats carry it whole.
  EXPECT_EQ(ClipboardFormats(), (std::vector<UINT>{CF_BITMAP, CF_DIB}));
  TPicture pasted;
  pasted.Assign(Clipboard());
  auto* bitmap = dynamic_cast<TBitmap*>(pasted.Graphic());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->ToImage().pixels, AlphaPixels().pixels);
  // Only a bitmap on the clipboard (put there by other code): it is copied.
  TBitmap only;
  only.LoadFromImage(AlphaPixels());
  OpenClipboard(nullptr);
  EmptyClipboard();
  // The clipboard takes over the handle it is given, so it gets a copy and the bitmap keeps its
  // own. Sizes of 0 keep the original size, and a DIB section keeps the 32-bit pixels with their
  // alpha.
  SetClipboardData(CF_BITMAP, CopyImage(only.Handle(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  CloseClipboard();
  TBitmap target;
  target.Assign(Clipboard());
  EXPECT_EQ(target.ToImage().pixels, AlphaPixels().pixels);
  ClearClipboard();
}

TEST(PictureClipboard, OtherGraphicsGoByClassNameWithABitmapBesideThem) {
  const std::vector<std::uint8_t> png = gdi::EncodePng(AlphaPixels()).value;
  TMemoryStream stream;
  stream.WriteBuffer(png.data(), Integer(png.size()));
  // Writing leaves the position at the end of the stream; without this the image would find
  // nothing to read.
  stream.SetPosition(0);
  TPngImage source;
  source.LoadFromStream(&stream);
  Clipboard()->Assign(&source);
  EXPECT_EQ(ClipboardFormats(), (std::vector<UINT>{CF_BITMAP, CF_DIB, PictureClipboardFormat()}));
  TPicture pasted;
  pasted.Assign(Clipboard());
  // The class-name format wins over the bitmap beside it, so the paste gives a PNG image again.
  ASSERT_NE(dynamic_cast<TPngImage*>(pasted.Graphic()), nullptr);
  EXPECT_TRUE(pasted.Graphic()->Equals(&source));
  // A bitmap takes the picture as drawn on a 32-bit bitmap: opaque pixels come through unchanged.
  TBitmap asBitmap;
  asBitmap.Assign(Clipboard());
  ASSERT_EQ(asBitmap.Width(), 3);
  // The alpha byte is masked off, and only the opaque red pixel is compared, since drawing may
  // change the colour of transparent ones.
  EXPECT_EQ(asBitmap.ToImage().Pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  ClearClipboard();
}

TEST(PictureClipboard, MetafilesComeAsTheirBytesAndNothingUsableFails) {
  std::string emf("\x01\x00\x09\x00\x00\x03", 6);   // a metafile header: memory metafile, 9 words
  // The header is nine 16-bit words, 18 bytes; the rest is filled with zeros.
  emf.resize(18, '\0');
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, emf.size());
  std::memcpy(GlobalLock(block), emf.data(), emf.size());
  GlobalUnlock(block);
  OpenClipboard(nullptr);
  EmptyClipboard();
  // After this call the system owns the block, so the test does not free it.
  SetClipboardData(CF_ENHMETAFILE, block);
  CloseClipboard();
  TPicture pasted;
  pasted.Assign(Clipboard());
  auto* metafile = dynamic_cast<TMetafile*>(pasted.Graphic());
  ASSERT_NE(metafile, nullptr);
  TMemoryStream saved;
  metafile->SaveToStream(&saved);
  // The bytes are of the older form though they came under the enhanced format, and they have to
  // be kept as they are.
  EXPECT_EQ(std::string(static_cast<const char*>(saved.Memory()), std::size_t(saved.Size())), emf);

  // An empty picture clears the clipboard; an empty clipboard has no picture to give.
  TPicture empty;
  Clipboard()->Assign(&empty);
  EXPECT_TRUE(ClipboardFormats().empty());
  try {
    // The picture still holds the metafile pasted above, which lets the check below show that a
    // failed paste leaves it in place.
    pasted.Assign(Clipboard());
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Unsupported clipboard format");
  }
  EXPECT_NE(pasted.Graphic(), nullptr);   // the failed paste changed nothing
}

// A JPEG image that keeps off the clipboard: its hook answers no format.
class PictureExchangeUnlistedJpeg : public TJPEGImage {
 public:
  // The arguments are the caller's variables, so all three are set; format 0 with null data means
  // there is nothing to offer.
  void SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette) override {
    AFormat = 0;
    AData = nullptr;
    APalette = nullptr;
  }
};

TEST(PictureClipboard, EachGraphicsHooksGiveItsOwnFormAndTakeItBack) {
  TBitmap bitmap;
  bitmap.LoadFromImage(AlphaPixels());
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  std::string emf("\x01\x00\x09\x00\x00\x03", 6);
  emf.resize(18, '\0');
  TMemoryStream emfStream;
  emfStream.WriteBuffer(emf.data(), Integer(emf.size()));
  emfStream.SetPosition(0);
  TMetafile metafile;
  metafile.LoadFromStream(&emfStream);
  // Each row names the format its class must answer by itself, without the clipboard: DIB, class
  // name or metafile.
  const struct {
    const char* name;
    TGraphic* source;
    UINT format;
  } cases[] = {{"bitmap", &bitmap, CF_DIB}, {"JPEG", &jpeg, PictureClipboardFormat()}, {"metafile", &metafile, CF_ENHMETAFILE}};
  for (const auto& c : cases) {
    Word format = 0;
    HANDLE data = nullptr;
    HPALETTE palette = nullptr;
    c.source->SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, c.format) << c.name;
    ASSERT_NE(data, nullptr) << c.name;
    // The copy is a new object of the source's class, so what it holds afterwards can only come
    // from the data.
    std::unique_ptr<TGraphic> copy(CreateInstance<TGraphic>(c.source->ClassType()));
    copy->LoadFromClipboardFormat(format, data, palette);
    if (c.source == &bitmap) {
      EXPECT_EQ(static_cast<TBitmap*>(copy.get())->ToImage().pixels, AlphaPixels().pixels);
    } else {
      EXPECT_TRUE(copy->Equals(c.source)) << c.name;
    }
    // Each class is offered a format it does not take: the metafile format for the bitmap, DIB for
    // the other two. The data is still the valid block from above, so the format alone causes the
    // refusal.
    EXPECT_THROW(copy->LoadFromClipboardFormat(Word(c.format == CF_DIB ? CF_ENHMETAFILE : CF_DIB), data, nullptr),
                 EInvalidGraphic)
        << c.name;
    // This block was not handed to the clipboard and loading does not take it over, so it is freed
    // here.
    GlobalFree(static_cast<HGLOBAL>(data));
  }
  // The clipboard asks the graphic: one that answers no format leaves only the drawn bitmap.
  PictureExchangeUnlistedJpeg unlisted;
  unlisted.Assign(&bitmap);
  Clipboard()->Assign(&unlisted);
  EXPECT_EQ(ClipboardFormats(), (std::vector<UINT>{CF_BITMAP, CF_DIB}));
  ClearClipboard();
}

TEST(GraphicFilters, ListTheFormatsOfAClassAndItsDescendants) {
  // A class with one extension gets a single entry; one with several starts with an "All" entry,
  // and its first extension is the default. TPicture is not a graphic and gives empty strings.
  const struct {
    TGraphicClass cls;
    std::string filter, extension, mask;
  } cases[] = {
      {TBitmap::StaticClass(), "Bitmaps (*.bmp)|*.bmp", "bmp", "*.bmp"},
      {TJPEGImage::StaticClass(),
       "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg", "jpg",
       "*.jpg;*.jpeg"},
      {TMetafile::StaticClass(), "All (*.emf;*.wmf)|*.emf;*.wmf|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf",
       "emf", "*.emf;*.wmf"},
      {TPicture::StaticClass(), "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GraphicFilter(c.cls), c.filter) << c.cls->ClassName();
    EXPECT_EQ(GraphicExtension(c.cls), c.extension) << c.cls->ClassName();
    EXPECT_EQ(GraphicFileMask(c.cls), c.mask) << c.cls->ClassName();
  }
  // The base class gathers the formats of its descendants. Only their presence is checked, so
  // their order may change.
  const std::string all = GraphicFileMask(TGraphic::StaticClass());
  for (const char* ext : {"*.bmp", "*.ico", "*.jpg", "*.jpeg", "*.png", "*.gif", "*.emf", "*.wmf"})
    EXPECT_NE(all.find(ext), std::string::npos) << ext;
  // Searching backwards from position 0 can match only at the start, so this checks the prefix:
  // the "All" entry with the complete mask comes first.
  EXPECT_EQ(GraphicFilter(TGraphic::StaticClass()).rfind("All (" + all + ")|" + all + "|", 0), 0u);
}

TEST(PictureDialogs, OfferEveryPictureFormat) {
  TOpenPictureDialog open(nullptr);
  TSavePictureDialog save(nullptr);
  // Both dialogs take their filter from the base class as soon as they are created, so a new
  // graphic format reaches them without a change here.
  EXPECT_EQ(open.Filter(), GraphicFilter(TGraphic::StaticClass()));
  EXPECT_EQ(save.Filter(), GraphicFilter(TGraphic::StaticClass()));
  EXPECT_EQ(open.Title(), "Open Picture");
  EXPECT_EQ(save.Title(), "Save Picture As");
}

}  // namespace
