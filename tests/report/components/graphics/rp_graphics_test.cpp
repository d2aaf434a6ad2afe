// Shapes, lines and pictures: the shape's box, the line's weight and pen width, the graphic
// types of a data image, and the names of the picture commands.
#include "report/components/graphics/rp_graphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/classes/class_registry.h"
#include "platform/core/guid.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/icon.h"
#include "platform/ui/metafile.h"
#include "platform/ui/pen.h"
#include "platform/ui/picture.h"
#include "report/components/graphics/rp_images.h"
#include "report/core/types/rp_units.h"
#include "report/output/pages/rp_draw_image.h"

namespace {

TEST(ShapeBox, PenInsetSquaringAndCornerRounds) {
  struct Case {
    TShapeType shape;
    Integer w, h, pen;
    TrpShapeBox box;
  };
  const Case cases[] = {
      // A circle is a square of the smaller side, centred; the pen's half width stays inside.
      {stCircle, 100, 60, 4, {22, 2, 78, 58, 15}},
      {stRectangle, 100, 60, 3, {1, 1, 99, 59, 15}},
      {stRoundSquare, 60, 100, 1, {0, 20, 60, 80, 15}},
      {stEllipse, 40, 40, 0, {0, 0, 40, 40, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const TrpShapeBox box = ShapeBoxOf(c.shape, c.w, c.h, c.pen);
    EXPECT_EQ(box.Left, c.box.Left);
    EXPECT_EQ(box.Top, c.box.Top);
    EXPECT_EQ(box.Right, c.box.Right);
    EXPECT_EQ(box.Bottom, c.box.Bottom);
    EXPECT_EQ(box.CornerRound, c.box.CornerRound);
  }
}

TEST(LineWeight, WeightAndPenWidthFollowEachOther) {
  ASSERT_EQ(ScreenPixelsPerInch(), 96);
  TrpLine line(nullptr);
  EXPECT_FLOAT_EQ(line.Weight(), 0.75f);
  line.SetWeight(1.5f);
  EXPECT_EQ(line.Pen()->Width(), 2);
  EXPECT_FLOAT_EQ(line.Weight(), 1.5f);
  line.Pen()->SetWidth(3);
  EXPECT_FLOAT_EQ(line.Weight(), 2.25f);
}

TEST(GraphicTypes, TheRegisteredNamesAndTheirDirectDraw) {
  EXPECT_EQ(GraphicTypeClass("Bitmap"), TBitmap::StaticClass());
  EXPECT_EQ(GraphicTypeClass("metafile"), TMetafile::StaticClass());
  EXPECT_EQ(GraphicTypeClass("Icon"), TIcon::StaticClass());
  // GIF and JPEG only as the class registry has them.
  EXPECT_EQ(GraphicTypeClass("JPEG"), GetClass("TJPEGImage"));
  EXPECT_EQ(GraphicTypeClass("GIF"), GetClass("TGIFImage"));
  EXPECT_EQ(GraphicTypeClass("PNG"), nullptr);

  TrpDBImage image(nullptr);
  EXPECT_EQ(image.GraphicType(), "Bitmap");
  image.SetGraphicType("MetaFile");
  EXPECT_EQ(image.GraphicType(), "MetaFile");
  EXPECT_TRUE(image.DirectDraw());
  image.SetGraphicType("Unknown");
  EXPECT_EQ(image.GraphicType(), "MetaFile");
  EXPECT_TRUE(image.DirectDraw());
  image.SetGraphicType("Bitmap");
  EXPECT_FALSE(image.DirectDraw());
}

bool GraphicsTestGuidBytes(std::uint8_t* Buffer, std::size_t Size) {
  for (std::size_t i = 0; i < Size; ++i) Buffer[i] = static_cast<std::uint8_t>(i);
  return true;
}

TEST(ImageNames, AStaticPictureKeepsItsNameUntilItChangesAndADataImageTakesAGuid) {
  TrpImage image(nullptr);
  image.SetName("Image1");
  TBitmap bitmap;
  bitmap.SetWidth(4);
  bitmap.SetHeight(2);
  image.Picture()->SetGraphic(&bitmap);
  TrpDrawImage first(nullptr), second(nullptr), third(nullptr);
  image.PropertiesToDrawCommand(&first);
  image.PropertiesToDrawCommand(&second);
  EXPECT_EQ(first.ImageName(), second.ImageName());
  EXPECT_EQ(first.ImageName().rfind("Image1", 0), 0u);
  bitmap.SetWidth(5);
  image.Picture()->SetGraphic(&bitmap);
  image.PropertiesToDrawCommand(&third);
  EXPECT_NE(third.ImageName(), first.ImageName());

  TrpDBImage data(nullptr);
  const TGuidRandomSource previous = SetGuidRandomSource(&GraphicsTestGuidBytes);
  TrpDrawImage named(nullptr);
  data.PropertiesToDrawCommand(&named);
  SetGuidRandomSource(previous);
  EXPECT_EQ(named.ImageName(), "rpImage03020100-0504-4706-8809-0A0B0C0D0E0F");
}

}  // namespace
