/*
 * Feeds bitmaps, GIF animations and damaged or unsupported data to markup pictures and checks the
 * resulting sizes, frames, pixels and errors. Loading from a stream raises an exception for data
 * that does not decode, whereas the failing loads by file name or URL leave an empty picture, so
 * the first kind is checked by message and the second by state. The GIF scanner's functions are
 * also called directly on the same bytes. The last tests cover looking pictures up in the
 * container and the cache, and copying a container item.
 */
#include "grid/foundation/markup/html_picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "grid/foundation/markup/gif_frames.h"
#include "grid/foundation/markup/picture_cache.h"
#include "grid/foundation/markup/picture_container.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/ui/pictures/bitmap.h"
#include "tests/grid/foundation/markup/picture_fixtures.h"
#include "tests/support/os/temp_folder.h"

// The picture the "RES://" tests load: a 4 x 4 BMP of colour 0x40C020.
#include "RES_PICTURE.res.inc"

namespace {

using namespace picturetest;

// Rewinds the stream before the load, which reads from the current position. Errors pass through
// to the caller.
void LoadHtmlPicture(THTMLPicture& picture, const Bytes& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
  stream.SetPosition(0);
  picture.LoadFromStream(&stream);
}

// An empty result means that the load worked. Exceptions of other types are not caught here and
// fail the test.
std::string LoadError(const Bytes& bytes) {
  THTMLPicture picture;
  try {
    LoadHtmlPicture(picture, bytes);
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

// The colour at (x, y) after drawing the picture at `rect` of a white 16 x 16 bitmap.
class Drawn {
 public:
  // The picture itself decides how much of `rect` it fills: with stretching off it keeps its own
  // size at the rectangle's top left corner.
  Drawn(THTMLPicture& picture, const TRect& rect) {
    bitmap_.SetPixelFormat(pf32bit);
    bitmap_.SetSize(16, 16);
    bitmap_.Canvas()->Brush()->SetColor(clWhite);
    bitmap_.Canvas()->FillRect({0, 0, 16, 16});
    bitmap_.Canvas()->StretchDraw(rect, &picture);
  }
  TColor At(int x, int y) { return bitmap_.Canvas()->Pixels(x, y); }

 private:
  TBitmap bitmap_;
};

TEST(HTMLPictureGif, ThreeFramesCountAndTheFrameAskedForShows) {
  THTMLPicture picture;
  LoadHtmlPicture(picture, ThreeFrameGif());
  EXPECT_TRUE(picture.IsGIFFile());
  EXPECT_EQ(picture.FrameCount(), 3);
  EXPECT_EQ(picture.Width(), 6);
  EXPECT_EQ(Drawn(picture, {0, 0, 6, 4}).At(5, 3), TColor(0x0000FF));   // red

  // Set only after loading, so that the count covers the frame change and nothing from the load.
  Integer frameChanges = 0;
  picture.OnFrameChange = [&](TObject*) { ++frameChanges; };
  // Frames are numbered from 1. From here Width and Height describe the second frame, 2 x 2 at (1,
  // 1), while MaxWidth and MaxHeight stay at the 6 x 4 of the whole animation.
  picture.SetFrame(2);
  EXPECT_EQ(frameChanges, 1);
  EXPECT_EQ(picture.Width(), 2);   // the frame's own rectangle
  EXPECT_EQ(picture.Height(), 2);
  EXPECT_EQ(picture.FrameXPos(), 1);
  EXPECT_EQ(picture.FrameYPos(), 1);
  EXPECT_EQ(picture.MaxWidth(), 6);   // the logical screen
  EXPECT_EQ(picture.MaxHeight(), 4);
  Drawn second(picture, {0, 0, 2, 2});
  // The frame's position is not applied by the draw: green starts at (0, 0), not at (1, 1).
  // Whoever places frames on the full screen has to add FrameXPos and FrameYPos.
  EXPECT_EQ(second.At(0, 0), TColor(0x00FF00));   // green
  EXPECT_EQ(second.At(1, 1), TColor(0x00FF00));
  EXPECT_EQ(second.At(2, 2), clWhite);
}

TEST(HTMLPictureGif, FramesWithoutControlExtensionsCountNothingAndDecodeWhole) {
  THTMLPicture picture;
  LoadHtmlPicture(picture, ThreeFrameGif(false));
  // Frames are counted by their control extensions, so a GIF without them counts 0 and still has a
  // size and pixels. Zero therefore does not mean an empty picture, and data that is no GIF gives
  // -1.
  EXPECT_EQ(picture.FrameCount(), 0);
  EXPECT_EQ(picture.Width(), 6);
  EXPECT_EQ(picture.Height(), 4);
  EXPECT_EQ(picture.MaxWidth(), 6);
  EXPECT_EQ(Drawn(picture, {0, 0, 6, 4}).At(0, 0), TColor(0x0000FF));
}

// A control extension and a descriptor cut 3 bytes after its 0x2C: no frame start may count, and
// the data does not decode.
TEST(HTMLPictureGif, ACutDescriptorIsNoFrameAndDoesNotLoad) {
  Bytes bytes = ThreeFrameGif();
  // The table takes 4 x 3 = 12 bytes, so the first frame starts at 25. Its control extension is 8
  // bytes long, which puts the descriptor's 0x2C at 33.
  const std::size_t firstFrame = 6 + 7 + 12;   // signature, screen descriptor, 4-colour table
  ASSERT_EQ(bytes[firstFrame], 0x21);
  ASSERT_EQ(bytes[firstFrame + 8], 0x2C);
  // Keeps 33 + 4 = 37 bytes: the 0x2C and three of the nine bytes that should follow it.
  bytes.resize(firstFrame + 8 + 4);
  EXPECT_EQ(CountGIFFrames(bytes), 0);
  EXPECT_EQ(LoadError(bytes), "Could not load image. Invalid format");
}

// Every prefix of an animation, and each frame of it: the scanner and the decoder stay inside the
// data (the sanitizers watch), a load either works or raises the loader's error.
TEST(HTMLPictureGif, EveryCutOfAnAnimationLoadsOrRaisesTheLoaderError) {
  const Bytes whole = ThreeFrameGif();
  // Both ends are included: size 0 is empty data, and the last round is the uncut animation.
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
    THTMLPicture picture;
    const std::string error = LoadError(cut);
    if (!error.empty()) {
      EXPECT_EQ(error, "Could not load image. Invalid format") << size;
    }
    // Cutting can only lose frames, so 3 stays the upper limit. Frame 4 below does not exist even
    // in the whole file, which covers a request past the last frame; what is cut out may never be
    // longer than the input.
    EXPECT_LE(CountGIFFrames(cut), 3) << size;
    for (Integer frame = 1; frame <= 4; ++frame) EXPECT_LE(CutGIFFrames(cut, frame).data.size(), size);
  }
  // Four bytes are too few to be taken for a GIF and five are enough, so data accepted as a GIF
  // may still end before its screen descriptor. The scanner then reports a screen width of 0.
  EXPECT_FALSE(IsGIFData(Bytes{'G', 'I', 'F', '8'}));
  EXPECT_TRUE(IsGIFData(Bytes{'G', 'I', 'F', '8', '9'}));
  EXPECT_EQ(CutGIFFrames(Bytes{'G', 'I', 'F', '8', '9'}, 1).screenWidth, 0);
}

TEST(HTMLPicture, DecodesBmpIconJpegAndGifOnly) {
  EXPECT_EQ(LoadError(SolidBmp(2, 2, kRgbRed)), "");
  EXPECT_EQ(LoadError(ThreeFrameGif()), "");
  // This PNG is well formed, yet it gives the same message as the garbage below, so a caller
  // cannot tell an unsupported format from damaged data.
  EXPECT_EQ(LoadError(gdi::EncodePng(Solid(2, 2, 0xFFFF0000)).value), "Could not load image. Invalid format");
  EXPECT_EQ(LoadError(Bytes{'n', 'o', 'n', 'e'}), "Could not load image. Invalid format");
}

TEST(HTMLPicture, SizeRoundTripsThroughHimetricAndDrawsAtItsOwnSize) {
  THTMLPicture picture;
  LoadHtmlPicture(picture, SolidBmp(7, 5, kRgbBlue));
  EXPECT_FALSE(picture.Empty());
  EXPECT_EQ(picture.Width(), 7);
  EXPECT_EQ(picture.Height(), 5);
  EXPECT_EQ(picture.FrameCount(), -1);   // no GIF

  // At its own size the 7 x 5 picture covers x from 1 to 7 and y from 1 to 5, although the
  // rectangle is 14 pixels wide and high. With stretching on, it reaches (14, 14), the last pixel
  // inside.
  Drawn natural(picture, {1, 1, 15, 15});
  EXPECT_EQ(natural.At(7, 5), TColor(0xFF0000));
  EXPECT_EQ(natural.At(8, 5), clWhite);
  EXPECT_EQ(natural.At(7, 6), clWhite);
  picture.SetStretch(true);
  Drawn stretched(picture, {1, 1, 15, 15});
  EXPECT_EQ(stretched.At(14, 14), TColor(0xFF0000));
  EXPECT_EQ(stretched.At(15, 15), clWhite);
}

TEST(HTMLPicture, AssignCopiesTheBytesOfAnotherPictureOnly) {
  THTMLPicture source, copy;
  LoadHtmlPicture(source, SolidBmp(3, 2, kRgbGreen));
  Integer changes = 0;
  copy.OnChange = [&](TObject*) { ++changes; };
  copy.Assign(&source);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(copy.Width(), 3);
  // The saved bytes are compared because an equal width alone would not show that the content is
  // the same.
  TMemoryStream a, b;
  source.SaveToStream(&a);
  copy.SaveToStream(&b);
  ASSERT_EQ(a.Size(), b.Size());
  EXPECT_EQ(std::memcmp(a.Memory(), b.Memory(), std::size_t(a.Size())), 0);

  // Assigning null clears the picture. Saving it afterwards is allowed and writes nothing.
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
  EXPECT_EQ(copy.Width(), 0);
  TMemoryStream none;
  copy.SaveToStream(&none);
  EXPECT_EQ(none.Size(), 0);
}

// Puts one good file and several awkward ones into a fresh folder for each test, so no test sees
// what another has written.
class HTMLPictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteRawFile(tmp / "logo.bmp", Text(SolidBmp(7, 5, kRgbRed)));
    WriteRawFile(tmp / "broken.bmp", "BM and nothing else");
    // The FIFO has no writer, so a plain open for reading would wait forever; the loads must
    // notice that it is no regular file.
    mkfifo((tmp / "pipe").c_str(), 0600);
    // A valid BMP followed by zeros up to 33 MiB.
    WriteRawFile(tmp / "huge.bmp", Text(SolidBmp(7, 5, kRgbRed)));
    // Here truncate lengthens the file, to 33 x 1,048,576 = 34,603,008 bytes. The bitmap at its
    // start stays valid, so only the size can be a reason to refuse it.
    EXPECT_EQ(truncate((tmp / "huge.bmp").c_str(), 33 << 20), 0);
  }
  TempFolder tmp;
};

TEST_F(HTMLPictureFiles, LoadingByURLAndByName) {
  // Two rules are easy to miss in this table. The file on disk is logo.bmp, but the URL asks for
  // LOGO.BMP and still finds it, so file URLs are matched without regard to case. The 33 MiB file
  // is refused by URL but loaded by LoadFromFile, so the size limit holds for URLs only.
  const struct {
    std::string what;
    std::function<void(THTMLPicture&)> load;
    Integer width;   // 0: stays empty
    std::string id;
  } cases[] = {
      {"RES://", [](THTMLPicture& p) { p.LoadFromURL("RES://RES_PICTURE"); }, 4, "RES://RES_PICTURE"},
      {"res:// unknown", [](THTMLPicture& p) { p.LoadFromURL("res://NONE"); }, 0, "res://NONE"},
      {"FILE:// BMP", [&](THTMLPicture& p) { p.LoadFromURL("FILE://" + (tmp / "LOGO.BMP")); }, 7,
       "FILE://" + (tmp / "LOGO.BMP")},
      {"FILE:// folder", [&](THTMLPicture& p) { p.LoadFromURL("file://" + tmp.Path()); }, 0, "file://" + tmp.Path()},
      {"FILE:// FIFO", [&](THTMLPicture& p) { p.LoadFromURL("FILE://" + (tmp / "pipe")); }, 0,
       "FILE://" + (tmp / "pipe")},
      {"FILE:// /dev/zero", [](THTMLPicture& p) { p.LoadFromURL("FILE:///dev/zero"); }, 0, "FILE:///dev/zero"},
      {"FILE:// 33 MiB", [&](THTMLPicture& p) { p.LoadFromURL("FILE://" + (tmp / "huge.bmp")); }, 0,
       "FILE://" + (tmp / "huge.bmp")},
      {"FILE:// broken", [&](THTMLPicture& p) { p.LoadFromURL("FILE://" + (tmp / "broken.bmp")); }, 0,
       "FILE://" + (tmp / "broken.bmp")},
      {"web URL", [](THTMLPicture& p) { p.LoadFromURL("http://h/p.gif"); }, 0, "http://h/p.gif"},
      {"LoadFromFile 33 MiB", [&](THTMLPicture& p) { p.LoadFromFile(tmp / "huge.bmp"); }, 7, ""},
      {"LoadFromFile FIFO", [&](THTMLPicture& p) { p.LoadFromFile(tmp / "pipe"); }, 0, ""},
      {"LoadFromFile missing", [&](THTMLPicture& p) { p.LoadFromFile(tmp / "none.bmp"); }, 0, ""},
      {"LoadFromFile broken", [&](THTMLPicture& p) { p.LoadFromFile(tmp / "broken.bmp"); }, 0, ""},
  };
  for (const auto& c : cases) {
    THTMLPicture picture;
    c.load(picture);
    EXPECT_EQ(picture.Width(), c.width) << c.what;
    EXPECT_EQ(picture.Empty(), c.width == 0) << c.what;
    // LoadFromURL keeps the URL as the ID, in the case it was given, even when nothing was loaded,
    // so a failed picture can still be found by it. LoadFromFile leaves the ID empty.
    EXPECT_EQ(picture.ID(), c.id) << c.what;
  }
}

TEST_F(HTMLPictureFiles, AFailedFileLoadLeavesAnEmptyPicture) {
  THTMLPicture picture;
  // A good picture comes first, so that a failed load which kept the old content would show up as
  // a width of 7.
  picture.LoadFromFile(tmp / "logo.bmp");
  ASSERT_EQ(picture.Width(), 7);
  picture.LoadFromFile(tmp / "pipe");
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(picture.Width(), 0);
  // The address is remembered although nothing is fetched for it.
  picture.LoadFromURL("http://h/p.gif");
  EXPECT_EQ(picture.URL(), "http://h/p.gif");
}

TEST(PictureLookup, TheContainerIgnoresCaseAndTheCacheDoesNot) {
  TPictureContainer container(nullptr);
  TPictureItem* item = container.Items()->Add();
  item->SetName("Logo");
  // The result is the item's own picture and not a copy, so changes made through it reach the
  // container. An unknown name gives null, which callers have to check for.
  EXPECT_EQ(container.FindPicture("LOGO"), item->Picture());
  EXPECT_EQ(container.FindPicture("other"), nullptr);
  EXPECT_EQ(container.Version(), "1.0.0.0");

  THTMLPictureCache cache;
  // Two IDs that differ only in case are two entries. The search below must pass over the first
  // one and return the exact match, and a third spelling finds neither.
  cache.AddPicture()->SetID("FILE://a.bmp");
  THTMLPicture* second = cache.AddPicture();
  second->SetID("FILE://A.BMP");
  EXPECT_EQ(cache.FindPicture("FILE://A.BMP"), second);
  EXPECT_EQ(cache.FindPicture("file://a.bmp"), nullptr);
  EXPECT_EQ(cache.Count(), 2);
}

TEST(PictureLookup, AnItemCopiesNameTagAndPicture) {
  TPictureContainer container(nullptr);
  TPictureItem* source = container.Items()->Add();
  source->SetName("a");
  source->SetTag(7);
  LoadHtmlPicture(*source->Picture(), SolidBmp(2, 3, kRgbRed));
  TPictureItem* copy = container.Items()->Add();
  copy->Assign(source);
  EXPECT_EQ(copy->Name(), "a");
  EXPECT_EQ(copy->Tag(), 7);
  EXPECT_EQ(copy->Picture()->Height(), 3);
  // Assign copies the content into the picture the new item already has and does not share the
  // pointer, so a later load into one item leaves the other as it was.
  EXPECT_NE(copy->Picture(), source->Picture());
}

}  // namespace
