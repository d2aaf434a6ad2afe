// TFilePicture: read from its file at every draw, nothing for an empty name, the picture error for
// a file that cannot be read.
#include <gtest/gtest.h>

#include <cstdio>

#include "grid/foundation/markup/file_picture.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/graphics_errors.h"
#include "tests/support/os/temp_folder.h"

namespace {

// Replaces a file already at the path, which lets a test change the picture behind an object that
// keeps the same name.
void WriteBitmap(const std::string& path, TColor color, Integer width, Integer height) {
  TBitmap bitmap;
  bitmap.SetSize(width, height);
  bitmap.Canvas()->Brush()->SetColor(color);
  bitmap.Canvas()->FillRect(TRect{0, 0, width, height});
  bitmap.SaveToFile(path);
}

// The target starts out white, so white means that the picture painted nothing there. The pixel
// read, (6, 6), lies outside a 4 x 3 picture drawn at its own size from the corner, so it takes
// the picture's colour only if the picture was stretched.
TColor DrawnColour(TFilePicture& picture) {
  TBitmap target;
  target.SetSize(8, 8);
  target.Canvas()->Brush()->SetColor(clWhite);
  target.Canvas()->FillRect(TRect{0, 0, 8, 8});
  picture.Draw(target.Canvas(), TRect{0, 0, 8, 8});
  return target.Canvas()->Pixels(6, 6);
}

TEST(FilePicture, ReadsItsFileAtEveryDrawAndDrawsNothingWithoutAName) {
  TempFolder folder;
  const std::string path = folder / "picture.bmp";
  WriteBitmap(path, clRed, 4, 3);
  TFilePicture picture;
  EXPECT_EQ(DrawnColour(picture), clWhite) << "no name: nothing drawn";
  picture.SetFilename(path);
  EXPECT_EQ(picture.Width(), 4);
  EXPECT_EQ(picture.Height(), 3);
  EXPECT_EQ(DrawnColour(picture), clRed) << "stretched over the whole rectangle";
  // Same path, same size, another colour, and no SetFilename in between: blue can come only from a
  // new read during the draw.
  WriteBitmap(path, clBlue, 4, 3);
  EXPECT_EQ(DrawnColour(picture), clBlue) << "the file is read again";

  TFilePicture copy;
  std::remove(path.c_str());
  copy.Assign(&picture);   // copies without reading
  EXPECT_EQ(copy.Filename(), path);
  // The file is already gone here, so the width was taken over from the source picture.
  EXPECT_EQ(copy.Width(), 4);
  EXPECT_THROW(DrawnColour(copy), EInvalidGraphic) << "a file gone by the draw";
}

TEST(FilePicture, AFileThatCannotBeReadRaisesThePictureError) {
  TempFolder folder;
  const struct {
    const char* what;
    std::string name;
  } cases[] = {{"missing", folder / "missing.bmp"}, {"unknown extension", folder / "picture.xyz"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFilePicture picture;
    EXPECT_THROW(picture.SetFilename(c.name), EInvalidGraphic);
    // The error comes from SetFilename itself, before any draw, and the size stays 0.
    EXPECT_EQ(picture.Width(), 0);
  }
}

}  // namespace
