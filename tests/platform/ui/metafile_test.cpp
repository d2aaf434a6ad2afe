// Metafiles read from files keep their bytes; a recording replaces them and draws its picture.
#include "platform/ui/metafile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/classes/memory_stream.h"
#include "platform/gdi/dc.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/brush.h"
#include "platform/ui/colors.h"

namespace {

// Loads a metafile from a stream, saves it back to compare the bytes, then records a new picture
// over it and draws that into a bitmap.
std::string MetafileBytes(TMetafile& Picture) {
  TMemoryStream Stream;
  Picture.SaveToStream(&Stream);
  return std::string(static_cast<const char*>(Stream.Memory()), static_cast<std::size_t>(Stream.Size()));
}

TEST(Metafile, KeepsReadBytesUntilARecordingReplacesThem) {
  // The length is given because the zero bytes would otherwise end the string early.
  const std::string Bytes("\x01\x00\x00\x00 EMF bytes as read", 23);
  TMemoryStream In;
  In.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  In.SetPosition(0);
  TMetafile Picture;
  Picture.LoadFromStream(&In);
  EXPECT_EQ(MetafileBytes(Picture), Bytes);
  EXPECT_EQ(Picture.Recording(), nullptr);

  Picture.SetWidth(4);
  Picture.SetHeight(2);
  HDC Screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  {
    // The inner block destroys the canvas, ending the recording, before the DC is deleted and the
    // picture checked.
    TMetafileCanvas Canvas(&Picture, Screen, "payroll", "test");
    Canvas.Brush()->SetColor(clBlue);
    Canvas.FillRect(TRect{0, 0, 2, 2});
  }
  DeleteDC(Screen);
  EXPECT_EQ(MetafileBytes(Picture), "");
  EXPECT_EQ(Picture.CreatedBy(), "payroll");
  TBitmap Target;
  Target.SetSize(8, 4);
  Target.Canvas()->StretchDraw(TRect{0, 0, 8, 4}, &Picture);
  // Drawn at twice its 4 by 2 size, the 2-pixel square covers 0 to 3, so x = 4 is the first column
  // outside.
  EXPECT_EQ(Target.Canvas()->Pixels(3, 3), clBlue);
  EXPECT_EQ(Target.Canvas()->Pixels(4, 0), clWhite);
}

}  // namespace
