/*
 * Tests how GDI+ is bound, started and released, and how the picture classes built on it load,
 * copy, draw and save. A test image stands in front of the platform's library and writes each
 * load, look-up and release to one shared log, to which the replacement exports add their own
 * lines. The binding fixture resets that state around each test; the picture fixture builds on it,
 * registers the classes and then empties the log, so that its tests see just their own calls. The
 * units loader is tested apart, with a log of its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/edit_controls/gdi_plus/kd_gdi_plus_api.h"
#include "controls/edit_controls/gdi_plus/kd_gdi_plus_classes.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/shims/libraries/library_registry.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/picture.h"
#include "platform/ui/pictures/png_image.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

gdi::DecodedImage PictureOf(int width, int height, Pixels pixels) {
  gdi::DecodedImage image;
  image.width = width;
  image.height = height;
  image.pixels = std::move(pixels);
  return image;
}

// The replacement exports are plain functions with fixed signatures and cannot carry a pointer to
// the fixture, so they share this log. It outlives each test and has to be cleared between them.
std::vector<std::string>& GdiPlusLog() {
  static std::vector<std::string> log;
  return log;
}

std::vector<std::string> GdiPlusLogLines(const std::string& prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : GdiPlusLog())
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

// Notes the target and source sizes, cut to whole numbers, and passes the call on unchanged, so
// the pixels can still be checked.
GpStatus LoggedDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty, REAL dstwidth,
                                 REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, GpUnit unit,
                                 const GpImageAttributes* attributes, DrawImageAbort callback, void* data) {
  GdiPlusLog().push_back("Draw " + std::to_string(int(dstwidth)) + "x" + std::to_string(int(dstheight)) + " from " +
                         std::to_string(int(srcwidth)) + "x" + std::to_string(int(srcheight)));
  return GdipDrawImageRectRect(graphics, image, dstx, dsty, dstwidth, dstheight, srcx, srcy, srcwidth, srcheight, unit,
                               attributes, callback, data);
}

GpStatus FailingStartup(ULONG_PTR*, const GdiplusStartupInput*, GdiplusStartupOutput*) {
  GdiPlusLog().push_back("Startup failed");
  return GpStatus::GenericError;
}

GpStatus FailingHook(ULONG_PTR*) { return GpStatus::GenericError; }
void LoggedUnhook(ULONG_PTR) { GdiPlusLog().push_back("Unhook"); }

// GDI+ really starts here and the token is valid; just the hooks are swapped afterwards. The
// caller therefore meets a failure after a successful start and has something to shut down.
GpStatus StartupWithFailingHook(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  const GpStatus status = GdiplusStartup(token, input, output);
  *output = {FailingHook, LoggedUnhook};
  return status;
}

// Passes the token on to the real shutdown, which balances the real start made in
// StartupWithFailingHook.
void LoggedShutdown(ULONG_PTR token) {
  GdiPlusLog().push_back("Shutdown");
  GdiplusShutdown(token);
}

// The platform's GDI+ library with its loads and look-ups logged, one export left out or replaced.
class TGdiPlusTestImage final : public TLibraryImage {
 public:
  bool Attach() override {
    GdiPlusLog().push_back("Load");
    return inner_->Attach();
  }
  FARPROC Export(std::string_view name) override {
    // The name is logged before the check for the missing one, so a refused name is still the last
    // line of the log.
    GdiPlusLog().push_back("Export " + std::string(name));
    if (name == missing) return nullptr;
    if (const auto it = replaced.find(std::string(name)); it != replaced.end()) return it->second;
    return inner_->Export(name);
  }
  void Detach() override {
    GdiPlusLog().push_back("Free");
    inner_->Detach();
  }

  std::string missing;
  std::map<std::string, FARPROC> replaced;

 private:
  // Fetched while the fixture is constructed, before SetUp puts the test image under the same
  // name; fetched later, it could be the test image itself, calling itself without end.
  TLibraryImage* inner_ = RegisteredLibraryImage("gdiplus.dll");
};

// Each test starts and ends with GDI+ unbound, its classes unregistered and the test image in place.
class GdiPlusBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    OverrideLibraryImage("gdiplus.dll", &image_);
  }
  void TearDown() override {
    // Unbinding comes before the override is taken away, so the library is released through the
    // same image that loaded it. The override must not outlast the fixture, which owns the image.
    Reset();
    OverrideLibraryImage("gdiplus.dll", nullptr);
  }
  static void Reset() {
    // The classes go before the binding they draw with. The log is cleared last because unbinding
    // can itself add a "Free" line.
    FinalizeGdiPlusClasses();
    UnbindGdiPlus();
    GdiPlusLog().clear();
  }

  TGdiPlusTestImage image_;
};

TEST_F(GdiPlusBindingTest, BindsEveryNameInOrderOnceAndStartsGdiPlus) {
  EXPECT_TRUE(IsGdiPlusAvailable());
  // The second call must answer from the existing binding: the log below still holds a single
  // "Load".
  EXPECT_TRUE(IsGdiPlusAvailable());
  EXPECT_EQ(GdiPlusLogLines("Load").size(), 1u);
  const std::vector<std::string> exports = GdiPlusLogLines("Export ");
  ASSERT_EQ(exports.size(), 91u);
  EXPECT_EQ(exports.front(), "Export GdipAlloc");
  // Checking the first, the 53rd and the last of the 91 names pins the order without repeating the
  // whole list.
  EXPECT_EQ(exports[52], "Export GdipLoadImageFromStream");
  EXPECT_EQ(exports.back(), "Export GdipCloneBitmapAreaI");
  EXPECT_EQ(GdiPlus().GdipCloneImage, &GdipCloneImage);
  // Started: GDI+ calls work.
  UINT count = 0, size = 0;
  EXPECT_EQ(GdiPlus().GdipGetImageEncodersSize(&count, &size), GpStatus::Ok);
  UnbindGdiPlus();
  EXPECT_EQ(GdiPlusLogLines("Free").size(), 1u);
  // GdiPlusAvailable only reports the state, whereas IsGdiPlusAvailable would start a new binding
  // here.
  EXPECT_FALSE(GdiPlusAvailable());
  EXPECT_EQ(GdiPlus().GdipCloneImage, nullptr);
}

TEST_F(GdiPlusBindingTest, AMissingNameLeavesGdiPlusUnavailableAndThePlatformsPngClassInPlace) {
  image_.missing = "GdipDrawPieI";
  EXPECT_FALSE(IsGdiPlusAvailable());
  const std::vector<std::string> exports = GdiPlusLogLines("Export ");
  ASSERT_EQ(exports.size(), 45u);   // no later name is asked for
  EXPECT_EQ(exports.back(), "Export GdipDrawPieI");
  EXPECT_EQ(GdiPlusLogLines("Free").size(), 1u);   // the failed binding holds nothing

  InitGdiPlusClasses();
  EXPECT_EQ(TPicture::GraphicClassOfExtension("png"), TPngImage::StaticClass());
  EXPECT_EQ(GetClass("TkdPNGImage"), nullptr);
  EXPECT_EQ(GPImageClass(), TkdGPNullImage::StaticClass());
  // Without GDI+ nothing fails: pictures stay empty and draw nothing.
  const gdi::DecodedImage red = PictureOf(2, 2, Pixels(4, 0xFFFF0000));
  const std::vector<std::uint8_t> png = gdi::EncodePng(red).value;
  TMemoryStream stream;
  stream.WriteBuffer(png.data(), Integer(png.size()));
  stream.SetPosition(0);
  TkdPNGImage picture;
  picture.LoadFromStream(&stream);
  EXPECT_TRUE(picture.Empty());
  TBitmap bitmap;
  bitmap.LoadFromImage(red);
  picture.Assign(&bitmap);
  EXPECT_TRUE(picture.Empty());
  EXPECT_TRUE(picture.GetAsBitmap()->Empty());
  TBitmap target;
  target.SetSize(4, 4);
  // There is no check on the target's pixels; the point is that drawing an empty picture raises
  // nothing.
  target.Canvas()->StretchDraw(TRect{0, 0, 4, 4}, &picture);
  TMemoryStream saved;
  picture.SaveToStream(&saved);
  EXPECT_EQ(saved.Size(), 0);
}

// Two ways to fail: when start-up itself fails, no shutdown may follow; when the hook fails after
// a good start, exactly one shutdown must follow, and no unhook, since the hook never took hold.
TEST_F(GdiPlusBindingTest, AFailedStartUpIsUnavailableWithItsHooksCleared) {
  const struct {
    const char* name;
    FARPROC startup;
    std::vector<std::string> log;
  } cases[] = {
      {"start-up fails", ExportAddress(&FailingStartup), {"Startup failed"}},
      {"hook fails", ExportAddress(&StartupWithFailingHook), {"Shutdown"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GdiPlusLog().clear();
    image_.replaced = {{"GdiplusStartup", c.startup}, {"GdiplusShutdown", ExportAddress(&LoggedShutdown)}};
    EXPECT_FALSE(IsGdiPlusAvailable());
    UnbindGdiPlus();   // nothing to unhook or shut down
    std::vector<std::string> calls;
    // Loads, look-ups and releases are left out, so just start-up, unhook and shutdown calls are
    // compared. The unbinding above is part of the log, so a second shutdown would show up here.
    for (const std::string& line : GdiPlusLog())
      if (line.rfind("Export", 0) != 0 && line != "Load" && line != "Free") calls.push_back(line);
    EXPECT_EQ(calls, c.log);
  }
}

TEST_F(GdiPlusBindingTest, ShutdownWithoutUseCallsNothingAndStatusesOtherThanOkRaise) {
  UnbindGdiPlus();
  EXPECT_TRUE(GdiPlusLog().empty());
  CLSID clsid{};
  EXPECT_EQ(FindImageEncoder("image/png", clsid), 1);   // not bound: nothing is looked up
  EXPECT_TRUE(GdiPlusLog().empty());

  EXPECT_NO_THROW(CheckGdiPlusStatus(GpStatus::Ok));
  // A try block is used instead of EXPECT_THROW so that the start of the message can be checked
  // too.
  try {
    CheckGdiPlusStatus(GpStatus::InvalidParameter);
    ADD_FAILURE() << "no exception";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Invalid operation in GDI+ (", 0), 0u) << e.what();
  }
}

TEST_F(GdiPlusBindingTest, FindsEncodersByMimeTypeIgnoringCase) {
  ASSERT_TRUE(IsGdiPlusAvailable());
  // The result is 0 for a found encoder and 1 for none; in the last case the id must still be all
  // zero.
  const struct {
    const char* mime;
    int result;
    CLSID clsid;
  } cases[] = {{"IMAGE/PNG", 0, EncoderClsidPNG}, {"image/jpeg", 0, EncoderClsidJPEG}, {"image/none", 1, CLSID{}}};
  for (const auto& c : cases) {
    CLSID clsid{};
    EXPECT_EQ(FindImageEncoder(c.mime, clsid), c.result) << c.mime;
    EXPECT_TRUE(clsid == c.clsid) << c.mime;
  }
}

std::vector<std::string>& ProcLog() {
  static std::vector<std::string> log;
  return log;
}

// Traced through: A's shutdown is dropped unrun, B's start-up runs at registration, unregistering
// D runs its shutdown at once, and the final run takes what is left backwards, C and then B. The
// second final run adds nothing.
TEST(GdiPlusUnitsLoader, RunsStartUpsAtOnceAndShutdownsLastFirstOnce) {
  ProcLog().clear();
  {
    TkdUnitsLoader loader;
    loader.RegisterUnitProcs(nullptr, [] { ProcLog().push_back("final A"); });
    loader.RunFinalProcs();   // no start-up ran yet: nothing runs, the list is emptied
    EXPECT_TRUE(ProcLog().empty());
    loader.RegisterUnitProcs([] { ProcLog().push_back("init B"); }, [] { ProcLog().push_back("final B"); });
    loader.RegisterUnitProcs(nullptr, [] { ProcLog().push_back("final C"); });
    // Kept in a variable because unregistering finds the entry by the same procedure value.
    const TkdUnitsLoader::TUnitProc finalD = [] { ProcLog().push_back("final D"); };
    loader.RegisterUnitProcs(nullptr, finalD);
    loader.UnregisterUnitProc(finalD);
    loader.UnregisterUnitProc(finalD);   // gone: not run again
    loader.RunFinalProcs();
    loader.RunFinalProcs();
  }   // the destructor finds nothing left
  EXPECT_EQ(ProcLog(), (std::vector<std::string>{"init B", "final D", "final C", "final B"}));
}

// --- pictures ---

class GdiPlusPictureTest : public GdiPlusBindingTest {
 protected:
  void SetUp() override {
    GdiPlusBindingTest::SetUp();
    // The replacement has to be set before the classes are initialised, since that binds GDI+ and
    // looks the exports up. A later change would not reach the bound table.
    image_.replaced = {{"GdipDrawImageRectRect", ExportAddress(&LoggedDrawImageRectRect)}};
    InitGdiPlusClasses();
    GdiPlusLog().clear();
  }

  static void Load(TGraphic& graphic, const std::vector<std::uint8_t>& bytes, std::size_t skip = 0) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
    // Loading starts at this position, so a test can put other bytes in front of the picture.
    stream.SetPosition(Int64(skip));
    graphic.LoadFromStream(&stream);
  }
  // The picture's pixels, straight alpha, through GetAsBitmap.
  static Pixels PixelsOf(TkdPNGImage& picture) { return picture.GetAsBitmap()->ToImage().pixels; }
  // The picture drawn into a w x h bitmap first filled with `background`.
  static gdi::DecodedImage Drawn(TGraphic& picture, int w, int h, std::uint32_t background) {
    TBitmap target;
    // An opaque background shows both where the picture was drawn and how its alpha was blended.
    target.LoadFromImage(PictureOf(w, h, Pixels(std::size_t(w * h), background)));
    target.Canvas()->StretchDraw(TRect{0, 0, w, h}, &picture);
    return target.ToImage();
  }
};

// Mixes opaque, partly transparent and fully transparent pixels. The third is transparent but
// still holds blue, which tells a path that keeps straight alpha from one that premultiplies.
const gdi::DecodedImage kAlphaPicture =
    PictureOf(3, 2, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF102030, 0x40FFFFFF, 0xC0804020});

TEST_F(GdiPlusPictureTest, TakesThePngExtensionAndRoundTripsAPngWithAlpha) {
  EXPECT_EQ(TPicture::GraphicClassOfExtension("png"), TkdPNGImage::StaticClass());
  EXPECT_EQ(GetClass("TkdPNGImage"), TkdPNGImage::StaticClass());
  EXPECT_EQ(GPImageClass(), TkdGPImage::StaticClass());
  EXPECT_TRUE(PNGEncoderClsid() == EncoderClsidPNG);

  TkdPNGImage picture;
  Load(picture, gdi::EncodePng(kAlphaPicture).value);
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(picture.Height(), 2);
  EXPECT_TRUE(picture.Transparent());
  // The comparison is exact, so even the transparent pixel keeps its blue through load and save.
  EXPECT_EQ(PixelsOf(picture), kAlphaPicture.pixels);
  TMemoryStream saved;
  picture.SaveToStream(&saved);
  const auto decoded = gdi::DecodePng({static_cast<const std::uint8_t*>(saved.Memory()), std::size_t(saved.Size())});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded.value.pixels, kAlphaPicture.pixels);

  // The size belongs to the loaded image: setting another one is ignored and does not scale it.
  picture.SetWidth(50);
  picture.SetHeight(50);
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(picture.Height(), 2);

  // Finalising hands the extension back to the platform's class and takes the registered name
  // away.
  FinalizeGdiPlusClasses();
  EXPECT_EQ(TPicture::GraphicClassOfExtension("png"), TPngImage::StaticClass());
  EXPECT_EQ(GetClass("TkdPNGImage"), nullptr);
}

TEST_F(GdiPlusPictureTest, LoadsBitmapFilesOpaqueUnlessTheyHoldAlpha) {
  // The same colours with full alpha: a 24-bit file drops the alpha without blending, so
  // 0x8000FF00 comes back as 0xFF00FF00.
  const gdi::DecodedImage opaque =
      PictureOf(3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF102030, 0xFFFFFFFF, 0xFF804020});
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
    Pixels expected;
  } cases[] = {
      {"24-bit", gdi::EncodeBmp(kAlphaPicture, 24).value, opaque.pixels},
      {"32-bit", gdi::EncodeBmp(kAlphaPicture, 32).value, kAlphaPicture.pixels},
  };
  for (const auto& c : cases) {
    TkdPNGImage picture;
    Load(picture, c.file);
    const Pixels pixels = PixelsOf(picture);
    ASSERT_EQ(pixels.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      EXPECT_EQ(pixels[i] >> 24, c.expected[i] >> 24) << c.name << " alpha of pixel " << i;
      // At alpha 0 premultiplying turns each channel to 0, so 0x000000FF cannot get its blue back
      // and just its alpha is compared.
      if (c.expected[i] >> 24 == 0) continue;   // premultiplying keeps colours within 1 per channel
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(int(pixels[i] >> (8 * k) & 0xFF), int(c.expected[i] >> (8 * k) & 0xFF), 1) << c.name << i;
    }
  }
}

TEST_F(GdiPlusPictureTest, AHalfTransparentBitmapDrawsAsThePlatformsPngDraws) {
  TkdPNGImage picture;
  Load(picture, gdi::EncodeBmp(kAlphaPicture, 32).value);
  TPngImage platform;
  Load(platform, gdi::EncodePng(kAlphaPicture).value);
  // Both are drawn over the same colour. The half-transparent green, for one, should end near red
  // 16, green 176, blue 80; the two paths may round differently by 1.
  const gdi::DecodedImage ours = Drawn(picture, 3, 2, 0xFF2060A0);
  const gdi::DecodedImage theirs = Drawn(platform, 3, 2, 0xFF2060A0);
  for (std::size_t i = 0; i < ours.pixels.size(); ++i)
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(int(ours.pixels[i] >> (8 * k) & 0xFF), int(theirs.pixels[i] >> (8 * k) & 0xFF), 1) << i;
}

TEST_F(GdiPlusPictureTest, ReadsThePictureFromTheStreamsPositionOn) {
  std::vector<std::uint8_t> field = {1, 0, 0, 1, 0, 0, 0, 0};   // the database graphic header
  const std::vector<std::uint8_t> png = gdi::EncodePng(kAlphaPicture).value;
  field.insert(field.end(), png.begin(), png.end());
  TkdPNGImage picture;
  // Skips the 8 header bytes; a loader that rewound the stream would read them as the picture.
  Load(picture, field, 8);
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(PixelsOf(picture), kAlphaPicture.pixels);
  // A PNG whose bytes are not all there fails as GDI+ fails.
  TkdPNGImage broken;
  // 40 bytes hold the PNG signature and the whole header chunk (8 + 25) and end inside the next
  // chunk, so the size is known but the pixels are missing.
  EXPECT_THROW(Load(broken, std::vector<std::uint8_t>(png.begin(), png.begin() + 40)), EAssertionFailed);
}

TEST_F(GdiPlusPictureTest, EnlargingDrawsFromOnePixelLessOfTheSource) {
  TkdPNGImage picture;
  // One colour throughout, so scaling cannot change it and any white pixel left in the target is
  // one the drawing did not reach.
  Load(picture, gdi::EncodePng(PictureOf(10, 10, Pixels(100, 0xFF00FF00))).value);
  const struct {
    int size;
    // Enlarging 10 to 20 takes 9 source pixels each way; shrinking to 5 or drawing at 10 takes the
    // full 10.
    const char* logged;
  } cases[] = {{20, "Draw 20x20 from 9x9"}, {5, "Draw 5x5 from 10x10"}, {10, "Draw 10x10 from 10x10"}};
  for (const auto& c : cases) {
    GdiPlusLog().clear();
    const gdi::DecodedImage drawn = Drawn(picture, c.size, c.size, 0xFFFFFFFF);
    EXPECT_EQ(GdiPlusLog(), std::vector<std::string>{c.logged});
    // The far corner must be covered even when the source is taken one pixel short.
    EXPECT_EQ(drawn.Pixel(c.size - 1, c.size - 1), 0xFF00FF00u);
  }
}

TEST_F(GdiPlusPictureTest, EmptyPicturesSaveNothingCopyEmptyAndConvertToEmptyBitmaps) {
  TkdPNGImage picture;
  Load(picture, gdi::EncodePng(kAlphaPicture).value);
  // Loading an empty stream into a filled picture must drop the old image, not keep it.
  Load(picture, {});
  EXPECT_TRUE(picture.Empty());
  TMemoryStream saved;
  picture.SaveToStream(&saved);
  EXPECT_EQ(saved.Size(), 0);
  TkdPNGImage copy;
  // The copy and the bitmap below are filled first, so that being empty afterwards proves the
  // assignment cleared them.
  Load(copy, gdi::EncodePng(kAlphaPicture).value);
  copy.Assign(&picture);   // an empty source gives an empty picture, no endless assignment
  EXPECT_TRUE(copy.Empty());
  EXPECT_TRUE(picture.GetAsBitmap()->Empty());
  TBitmap bitmap;
  bitmap.LoadFromImage(kAlphaPicture);
  bitmap.Assign(&picture);
  EXPECT_TRUE(bitmap.Empty());
  // Drawing an empty picture asks nothing of GDI+.
  Drawn(picture, 4, 4, 0xFFFFFFFF);
  EXPECT_TRUE(GdiPlusLogLines("Draw").empty());
}

TEST_F(GdiPlusPictureTest, CopiesShareThePixelsOfABitmapAndOutliveTheOriginal) {
  TBitmap bitmap;
  bitmap.LoadFromImage(kAlphaPicture);
  // The sharing checked below is for a 32-bit bitmap, so the format is made sure of first.
  ASSERT_EQ(bitmap.PixelFormat(), pf32bit);
  auto original = std::make_unique<TkdPNGImage>();
  original->Assign(&bitmap);
  TkdPNGImage copy;
  copy.Assign(original.get());
  ASSERT_NE(copy.GPImage()->Bits(), nullptr);
  // The same pixel block, not an equal one: assigning from another picture adds a reference.
  EXPECT_EQ(copy.GPImage()->Bits(), original->GPImage()->Bits());
  original.reset();
  // With the original gone the copy is the sole holder, so the block lives on and no reference was
  // leaked.
  EXPECT_EQ(copy.GPImage()->Bits().use_count(), 1);
  const Pixels pixels = PixelsOf(copy);
  ASSERT_EQ(pixels.size(), kAlphaPicture.pixels.size());
  // Compared exactly because this pixel is opaque; the others may be off by 1 after
  // premultiplying.
  EXPECT_EQ(pixels[0], kAlphaPicture.pixels[0]);
  EXPECT_EQ(Drawn(copy, 3, 2, 0xFFFFFFFF).Pixel(0, 0), 0xFFFF0000u);
  // A decoded picture is copied by GDI+: the copy owns its own image.
  TkdPNGImage decoded, clone;
  Load(decoded, gdi::EncodePng(kAlphaPicture).value);
  clone.Assign(&decoded);
  // No shared pixel block here, so the different handles show that neither picture depends on the
  // other's lifetime.
  EXPECT_EQ(clone.GPImage()->Bits(), nullptr);
  EXPECT_NE(clone.GPImage()->Handle(), decoded.GPImage()->Handle());
  EXPECT_EQ(PixelsOf(clone), kAlphaPicture.pixels);
}

}  // namespace
