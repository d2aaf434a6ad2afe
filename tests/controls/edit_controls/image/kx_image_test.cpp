// The image editor: its edit values, its settings' streaming, its painting (pixel probes), the
// clipboard, the context menu and loading and saving through the picture dialogs.
#include "controls/edit_controls/image/kx_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/units.h"
#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "controls/editors/framework/kx_edit_view_data.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/pictures/jpeg_image.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/menus/menu_item.h"
#include "platform/ui/pictures/picture.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// A transparent picture wider than any bitmap may be (40000 x 20), painting itself red where it
// is asked to: no temporary bitmap of its size can be made.
class TWideGraphic : public TGraphic {
  PR_CLASS(TWideGraphic, TGraphic)

 public:
  TWideGraphic() { SetTransparent(true); }
  bool Empty() const override { return false; }
  Integer Width() const override { return 40000; }
  void SetWidth(Integer) override {}
  Integer Height() const override { return 20; }
  void SetHeight(Integer) override {}
  void LoadFromStream(TStream*) override {}
  void SaveToStream(TStream*) override {}
  // The source is ignored: size and colour are fixed by the overrides, so the transparent flag is
  // the one thing a copy needs.
  void Assign(TPersistent*) override { SetTransparent(true); }

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override {
    // Canvas colours are COLORREF values with red in the lowest byte, so 0x0000FF is red; the
    // image helpers below take ARGB, where red is 0xFFFF0000.
    ACanvas->Brush()->SetColor(0x0000FF);
    ACanvas->FillRect(Rect);
  }
};

}  // namespace
}  // namespace uitest
// The macro is used at global scope with the qualified name, so both namespaces are closed before
// it and reopened after it.
PR_IMPLEMENT_CLASS(uitest::TWideGraphic)

namespace uitest {
namespace {

gdi::DecodedImage SolidImage(int Width, int Height, std::uint32_t Argb) {
  gdi::DecodedImage image;
  image.width = Width;
  image.height = Height;
  image.pixels.assign(std::size_t(Width) * std::size_t(Height), Argb);
  image.sourceBitsPerPixel = 24;
  return image;
}

std::string BmpFile(int Width, int Height, std::uint32_t Argb) {
  // At 24 bits per pixel the file has no alpha; the tests pass 0xFF as the top byte, which is what
  // a decoded picture is expected to give back.
  const std::vector<std::uint8_t> bytes = gdi::EncodeBmp(SolidImage(Width, Height, Argb), 24).value;
  return std::string(bytes.begin(), bytes.end());
}

// W x H, the top Band rows red and the rest blue.
std::string BandedBmpFile(int Width, int Height, int Band) {
  gdi::DecodedImage image = SolidImage(Width, Height, 0xFF0000FF);
  // Rows are stored from the top, so the first Width * Band pixels are the band: 300 * 8 = 2400
  // for the scrolling test.
  std::fill(image.pixels.begin(), image.pixels.begin() + std::ptrdiff_t(Width) * Band, 0xFFFF0000);
  const std::vector<std::uint8_t> bytes = gdi::EncodeBmp(image, 24).value;
  return std::string(bytes.begin(), bytes.end());
}

std::string WithDatabaseHeader(const std::string& File) {
  const std::uint32_t size = std::uint32_t(File.size());
  // Eight bytes: four fixed ones, then the file's size, lowest byte first; a size of 300 (0x12C)
  // gives 2C 01 00 00. Built from a list of chars, the string keeps its zero bytes, where a
  // literal taken as a C string would end at the first.
  std::string header = {1, 0, 0, 1, char(size & 0xFF), char(size >> 8 & 0xFF), char(size >> 16 & 0xFF),
                        char(size >> 24)};
  return header + File;
}

// Each test gets a form of its own. NewImage puts editors at the same corner, so a later one
// covers an earlier one; a test that reads pixels from one editor after another deletes the one
// before.
class ImageEditTest : public UiTest {
 protected:
  ImageEditTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(0, 0, 400, 300);
  }

  // An image editor without a border, so its client area is its bounds.
  TkxImage* NewImage(Integer Width, Integer Height) {
    auto* image = new TkxImage(form_);
    image->SetParent(form_);
    image->GetStyle()->SetBorderStyle(cbsNone);
    image->SetBounds(10, 10, Width, Height);
    driver_->Settle();
    return image;
  }

  TForm* form_;
};

TEST_F(ImageEditTest, EditValuesLoadWithOrWithoutTheDatabaseHeaderAndBadOnesGiveAnEmptyPicture) {
  TkxImage* image = NewImage(140, 100);
  const std::string bmp = BmpFile(7, 5, 0xFF102030);
  const struct {
    const char* name;
    Variant value;
    Integer width;
  } cases[] = {
      {"plain BMP", Variant(bmp), 7},
      {"behind the header", Variant(WithDatabaseHeader(bmp)), 7},
      {"5 bytes", Variant(bmp.substr(0, 5)), 0},
      {"garbage", Variant(std::string(40, 'x')), 0},
      {"Null", Null(), 0},
      {"a number", Variant(12), 0},
  };
  for (const auto& c : cases) {
    image->AssignEditValue(Variant(bmp));   // a picture to replace
    EXPECT_NO_THROW(image->AssignEditValue(c.value)) << c.name;
    // Because a good picture was loaded just before, width 0 shows that the bad value cleared the
    // old picture and did not merely fail to load.
    EXPECT_EQ(image->Picture()->Width(), c.width) << c.name;
    EXPECT_EQ(image->GetEditValue().IsNull(), c.width == 0) << c.name;
  }
  // The value is the picture's saved bytes: it loads back to the same picture.
  image->AssignEditValue(Variant(WithDatabaseHeader(bmp)));
  const Variant value = image->GetEditValue();
  TkxImage* other = NewImage(140, 100);
  other->AssignEditValue(value);
  EXPECT_TRUE(other->Picture()->Graphic()->Equals(image->Picture()->Graphic()));
}

TEST_F(ImageEditTest, TheGraphicClassNameIsLookedUpAndAnEmptyOneSurvivesStreaming) {
  TkxImage* image = NewImage(140, 100);
  TkxImageProperties* properties = image->Properties();
  EXPECT_EQ(properties->GraphicClassName(), "TBitmap");
  // A name that finds no class leaves the earlier one in force, while the empty name further down
  // is accepted and means no class.
  properties->SetGraphicClassName("TNoSuchGraphic");
  EXPECT_EQ(properties->GraphicClassName(), "TBitmap");
  properties->SetGraphicClassName("TJPEGImage");
  EXPECT_EQ(properties->GraphicClass(), TJPEGImage::StaticClass());
  properties->SetGraphicClassName("");
  EXPECT_EQ(properties->GraphicClass(), nullptr);

  TMemoryStream stream;
  stream.WriteComponent(image);
  const std::string bytes(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
  // The empty name needs a flag of its own in the stream: a name that is simply left out means the
  // default TBitmap, as the plain editor shows further down.
  EXPECT_NE(bytes.find("IsGraphicClassNameEmpty"), std::string::npos);
  stream.SetPosition(0);
  auto* copy = new TkxImage(form_);
  stream.ReadComponent(copy);
  EXPECT_EQ(copy->Properties()->GraphicClass(), nullptr);
  // The default class writes neither name nor flag.
  TkxImage* plain = NewImage(140, 100);
  TMemoryStream plainStream;
  plainStream.WriteComponent(plain);
  const std::string plainBytes(static_cast<const char*>(plainStream.Memory()), std::size_t(plainStream.Size()));
  EXPECT_EQ(plainBytes.find("GraphicClass"), std::string::npos);
  EXPECT_EQ(plainBytes.find("IsGraphicClassNameEmpty"), std::string::npos);
}

TEST_F(ImageEditTest, AStretchedPictureKeepsItsProportionsAtTheTopOrCentred) {
  const COLORREF red = 0x0000FF;
  const struct {
    bool center;
    int top;
  } cases[] = {{false, 0}, {true, 17}};
  // A 300 x 200 picture in 100 x 100 becomes 100 wide and 200 * 100 / 300 = 66 high, rounded down.
  // Centred it starts at (100 - 66) / 2 = 17, so it covers rows 17 to 82; otherwise rows 0 to 65.
  for (const auto& c : cases) {
    TkxImage* image = NewImage(100, 100);
    // The view's client rectangle R lies inside the editor's content margins: make R 100 x 100.
    const TRect inner = image->GetViewInfo()->ClientRect;
    // The first size serves to measure the margins: if 100 leaves a client width of 94, the new
    // width is 200 - 94 = 106, and 106 - 6 = 100.
    image->SetBounds(10, 10, 200 - inner.Width(), 200 - inner.Height());
    image->Properties()->SetStretch(true);
    image->Properties()->SetCenter(c.center);
    image->AssignEditValue(Variant(BmpFile(300, 200, 0xFFFF0000)));
    driver_->Settle();
    const TRect R = image->GetViewInfo()->ClientRect;
    ASSERT_EQ(R.Width(), 100);
    ASSERT_EQ(R.Height(), 100);
    // Rows top .. top + 65 of R are the picture, in every column; the rows around them are not.
    for (const int x : {0, 50, 99}) {
      const auto at = [&](int y) { return driver_->Pixel(image, R.Left + x, R.Top + y); };
      EXPECT_EQ(at(c.top), red) << c.center << " x " << x;
      EXPECT_EQ(at(c.top + 65), red) << c.center << " x " << x;
      EXPECT_NE(at(c.top + 66), red) << c.center << " x " << x;
      if (c.top > 0) {
        EXPECT_NE(at(c.top - 1), red) << c.center << " x " << x;
      }
    }
    delete image;
  }
}

TEST_F(ImageEditTest, AnEmptyPictureShowsItsCaptionCentred) {
  TkxImage* image = NewImage(120, 60);
  image->Properties()->SetCaption("Photo");
  // A focus rectangle would count as ink and make the measured box that of the frame instead of
  // the text.
  image->Properties()->SetShowFocusRect(false);
  driver_->Settle();
  const COLORREF background = driver_->Pixel(image, 0, 0);
  // The limits start inside out, so an editor without ink ends with left 120 and right -1 and
  // fails the check below instead of passing as centred.
  int left = 120, right = -1, top = 60, bottom = -1;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x)
      if (driver_->Pixel(image, x, y) != background) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, left);
  // Columns run from 0 to 119, so centred ink has left + right = 119: 40 to 79, for example.
  EXPECT_NEAR(left + right, 119, 3);   // centred: the ink's margins agree within rounding
  EXPECT_NEAR(top + bottom, 59, 4);
}

TEST_F(ImageEditTest, CopyInOneEditorAndPasteInAnotherGiveTheSamePixels) {
  TkxImage* source = NewImage(140, 100);
  TkxImage* target = NewImage(140, 100);
  source->AssignEditValue(Variant(BmpFile(6, 4, 0xFF336699)));
  source->SetFocus();
  driver_->PressKey('C', {ssCtrl});
  target->SetFocus();
  driver_->PressKey(VK_INSERT, {ssShift});
  auto* pasted = dynamic_cast<TBitmap*>(target->Picture()->Graphic());
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->ToImage().pixels, SolidImage(6, 4, 0xFF336699).pixels);
  EXPECT_TRUE(target->EditModified());
  // A JPEG editor takes the bitmap as a JPEG.
  TkxImage* jpeg = NewImage(140, 100);
  jpeg->Properties()->SetGraphicClassName("TJPEGImage");
  jpeg->SetFocus();
  driver_->PressKey('V', {ssCtrl});
  ASSERT_NE(dynamic_cast<TJPEGImage*>(jpeg->Picture()->Graphic()), nullptr);
  // JPEG does not keep exact colours, so the size is compared here and not the pixels.
  EXPECT_EQ(jpeg->Picture()->Width(), 6);
  // Cut empties the source.
  source->SetFocus();
  driver_->PressKey(VK_DELETE, {ssShift});
  EXPECT_TRUE(source->GetEditValue().IsNull());
}

TEST_F(ImageEditTest, TheContextMenuFollowsThePictureAndStepsAsideForTheEditorsOwnMenu) {
  OpenClipboard(nullptr);   // nothing to paste
  EmptyClipboard();
  CloseClipboard();
  TkxImage* image = NewImage(140, 100);
  // The menu is opened and closed again so that ContextMenu holds it with the states it had for
  // this picture.
  driver_->ChooseFromPopupMenu(image, {VK_ESCAPE});
  ASSERT_NE(image->ContextMenu(), nullptr);
  const auto enabled = [&] {
    std::vector<std::string> names;
    TMenuItem* items = image->ContextMenu()->Items();
    // Items with a negative Tag are passed over, as are hidden and disabled ones, so the list
    // holds just the commands that can be chosen now.
    for (Integer i = 0; i < items->Count(); ++i)
      if (items->Items(i)->Tag() >= 0 && items->Items(i)->Visible() && items->Items(i)->Enabled())
        names.push_back(items->Items(i)->Caption());
    return names;
  };
  EXPECT_EQ(enabled(), (std::vector<std::string>{"&Load..."}));   // empty: no Cut, Copy, Delete, Save
  image->AssignEditValue(Variant(BmpFile(6, 4, 0xFF336699)));
  driver_->ChooseFromPopupMenu(image, {VK_ESCAPE});
  EXPECT_EQ(enabled(), (std::vector<std::string>{"Cu&t", "&Copy", "&Delete", "&Load...", "Save &As..."}));

  TkxImage* noItems = NewImage(140, 100);
  noItems->Properties()->PopupMenuLayout()->SetMenuItems({});
  driver_->ChooseFromPopupMenu(noItems, {VK_ESCAPE});
  EXPECT_EQ(noItems->ContextMenu(), nullptr);
  TkxImage* ownMenu = NewImage(140, 100);
  auto* menu = new TPopupMenu(form_);
  ownMenu->SetPopupMenu(menu);
  driver_->ChooseFromPopupMenu(ownMenu, {VK_ESCAPE});
  EXPECT_EQ(ownMenu->ContextMenu(), nullptr);
}

TEST_F(ImageEditTest, SaveAndLoadGoThroughThePictureDialogs) {
  TempFolder folder;
  const std::string file = folder.Path() + "/picture.bmp";
  TkxImage* image = NewImage(140, 100);
  std::vector<Byte> reasons;
  image->Properties()->OnClosePopup = [&](TObject*, Byte Reason) { reasons.push_back(Reason); };
  image->AssignEditValue(Variant(BmpFile(6, 4, 0xFF336699)));
  // The dialog is modal and runs inside ChooseFromPopupMenu, so the answer has to be arranged
  // before that call.
  driver_->ChooseFileInNextDialog(file);
  driver_->ChooseFromPopupMenu(image, {VK_UP, VK_RETURN});   // the last item shown: Save As...
  TkxImage* loaded = NewImage(140, 100);
  loaded->Properties()->OnClosePopup = [&](TObject*, Byte Reason) { reasons.push_back(Reason); };
  driver_->OnNextModal([](TCustomForm&, TTestDriver& Driver) { Driver.PressKey(VK_ESCAPE); });
  // Save As... is disabled for the empty editor, but the selection still stops on it, so Load...
  // is two steps up.
  driver_->ChooseFromPopupMenu(loaded, {VK_UP, VK_UP, VK_RETURN});   // Load..., cancelled
  EXPECT_TRUE(loaded->GetEditValue().IsNull());
  driver_->ChooseFileInNextDialog(file);
  driver_->ChooseFromPopupMenu(loaded, {VK_UP, VK_UP, VK_RETURN});   // Load..., accepted
  // Saving reported 3 and the accepted load 4. The cancelled load reported nothing, or there would
  // be a third entry.
  EXPECT_EQ(reasons, (std::vector<Byte>{3, 4}));
  auto* bitmap = dynamic_cast<TBitmap*>(loaded->Picture()->Graphic());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->ToImage().pixels, SolidImage(6, 4, 0xFF336699).pixels);
}

TEST_F(ImageEditTest, APictureNeitherCentredNorStretchedScrollsByEightPixels) {
  const COLORREF red = 0x0000FF, blue = 0xFF0000;
  TkxImage* image = NewImage(100, 100);
  image->Properties()->SetCenter(false);
  // The band is as high as one scroll step, so a single step takes red off the top row and brings
  // in blue.
  image->AssignEditValue(Variant(BandedBmpFile(300, 200, 8)));
  driver_->Settle();
  TkxControlScrollBar* bar = image->VScrollBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->Visible());
  EXPECT_TRUE(image->HScrollBar()->Visible());
  EXPECT_EQ(bar->Max(), 199);
  const auto top = [&] {
    const TRect R = image->GetViewInfo()->ClientRect;
    return driver_->Pixel(image, R.Left + 20, R.Top);
  };
  EXPECT_EQ(top(), red);
  image->ScrollByDirection(dirDown);
  driver_->Settle();
  EXPECT_EQ(image->ImageOffset().Y, 8);
  EXPECT_EQ(top(), blue) << "the red band scrolled away";
  // Forty steps would be 320 rows, more than the picture's 200, so the offset has to stop at the
  // limit: with a page of 80 that is 120.
  for (int i = 0; i < 40; ++i) image->ScrollByDirection(dirDown);
  EXPECT_EQ(image->ImageOffset().Y, 200 - bar->PageSize()) << "no further than the picture's end";
  image->ScrollByDirection(dirRight);
  EXPECT_EQ(image->ImageOffset().X, 8);
  // A new picture starts at its top-left again; centred or stretched pictures have no bars.
  image->AssignEditValue(Variant(BandedBmpFile(300, 200, 8)));
  driver_->Settle();
  EXPECT_EQ(image->ImageOffset(), (TPoint{0, 0}));
  EXPECT_EQ(top(), red);
  // The two settings are turned on one at a time, so each has to hide the bars by itself.
  for (const bool center : {true, false}) {
    image->Properties()->SetCenter(center);
    image->Properties()->SetStretch(!center);
    driver_->Settle();
    EXPECT_FALSE(image->VScrollBar()->Visible()) << center;
    EXPECT_FALSE(image->HScrollBar()->Visible()) << center;
  }
}

TEST_F(ImageEditTest, AutoSizeFollowsThePictureAndInPlaceCellsMeasureTheirValue) {
  TkxImage* image = NewImage(140, 100);
  image->SetAutoSize(true);
  EXPECT_EQ(image->Width(), 140) << "an empty picture keeps the size";
  image->AssignEditValue(Variant(BmpFile(60, 40, 0xFF102030)));
  driver_->Settle();
  // The editor's own margins are not known here, so the sizes are compared by difference: 80 - 60
  // = 20 and 50 - 40 = 10.
  const Integer width = image->Width(), height = image->Height();
  image->AssignEditValue(Variant(BmpFile(80, 50, 0xFF102030)));
  driver_->Settle();
  EXPECT_EQ(image->Width(), width + 20);
  EXPECT_EQ(image->Height(), height + 10);

  TkxImageProperties* properties = image->Properties();
  properties->SetCaption("");
  // A requested width of -1 leaves the width free, so the picture's own size comes back. With
  // Stretch and a width of 40 the height follows: 50 * 40 / 80 = 25.
  const auto measure = [&](const Variant& Value, Integer RequestedWidth) {
    std::unique_ptr<TkxCustomEditViewData> data = properties->CreateViewData(image->GetStyle(), true);
    TkxEditSizeProperties size;
    size.Width = RequestedWidth;
    return data->CalculateContentSize(image->Canvas(), Value, size);
  };
  const Variant picture(BmpFile(80, 50, 0xFF102030));
  EXPECT_EQ(measure(picture, -1), (TSize{80, 50}));
  // With neither picture nor caption the content has no width but still a height of 15; the
  // caption set further down then gives it a width.
  EXPECT_EQ(measure(Null(), -1), (TSize{0, 15}));
  properties->SetStretch(true);
  EXPECT_EQ(measure(picture, 40), (TSize{40, 25}));
  properties->SetCaption("Photo");
  const TSize caption = measure(Null(), -1);
  EXPECT_GT(caption.cx, 0);
  EXPECT_GT(caption.cy, 0);
}

TEST_F(ImageEditTest, EscapeGivesBackThePictureTheEditorWasEnteredWith) {
  TkxImage* source = NewImage(140, 100);
  source->AssignEditValue(Variant(BmpFile(6, 4, 0xFF336699)));
  source->SetFocus();
  driver_->PressKey('C', {ssCtrl});
  TkxImage* image = NewImage(140, 100);
  image->AssignEditValue(Variant(BmpFile(9, 9, 0xFF102030)));
  // The 9 x 9 picture is assigned before the focus arrives, which makes it the value Escape
  // returns to; the paste comes after.
  image->SetFocus();
  driver_->Settle();
  driver_->PressKey('V', {ssCtrl});
  EXPECT_EQ(image->Picture()->Width(), 6);
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(image->Picture()->Width(), 9);
}

TEST_F(ImageEditTest, TheMenuShowsItsPicturesAndTheEditorKeepsTheFocusWhileADialogIsOpen) {
  TkxImage* image = NewImage(140, 100);
  image->AssignEditValue(Variant(BmpFile(6, 4, 0xFF336699)));
  driver_->ChooseFromPopupMenu(image, {VK_ESCAPE});
  ASSERT_NE(image->ContextMenu(), nullptr);
  TCustomImageList* pictures = image->ContextMenu()->Images();
  ASSERT_NE(pictures, nullptr);
  EXPECT_EQ(pictures->Count(), 6);
  // The Delete picture (index 3) is a red cross on a transparent ground.
  TBitmap picture, mask;
  ASSERT_TRUE(pictures->GetImages(3, &picture, &mask));
  // Row 7, column 7 of a 16-pixel-wide picture is index 7 * 16 + 7 = 119, on the cross; the top
  // byte is masked off before comparing.
  EXPECT_EQ(picture.ToImage().pixels[std::size_t(7 * 16 + 7)] & 0xFFFFFF, 0xD02020u);
  EXPECT_NE(mask.ToImage().pixels[0] & 0xFFFFFF, 0u) << "the corner is masked out";

  bool focusedInDialog = false;
  TWinControl* focusInDialog = nullptr;
  // The focus is read while the dialog is open, since afterwards it is gone. Escape must end it,
  // or the call that opened the menu would not return.
  driver_->OnNextModal([&](TCustomForm&, TTestDriver& Driver) {
    focusedInDialog = image->Focused();
    focusInDialog = Driver.FocusedControl();
    Driver.PressKey(VK_ESCAPE);
  });
  driver_->ChooseFromPopupMenu(image, {VK_UP, VK_RETURN});   // Save As...
  EXPECT_NE(focusInDialog, image) << "the dialog has the keyboard";
  EXPECT_TRUE(focusedInDialog);
}

TEST_F(ImageEditTest, APictureTooLargeForTheTemporaryBitmapIsDrawnStraightOntoTheBackground) {
  TkxImage* image = NewImage(100, 100);
  TWideGraphic wide;
  image->Picture()->SetGraphic(&wide);
  image->Invalidate();
  driver_->Settle();
  const TRect R = image->GetViewInfo()->ClientRect;
  // Centred: 20 rows of R are the picture in every column, the rest its background.
  for (const int x : {0, 50, R.Width() - 1}) {
    int red = 0;
    // Counting red over the whole column checks the height without relying on the exact row; the
    // first and last columns show that the picture spans the full width.
    for (int y = R.Top; y < R.Bottom; ++y) red += driver_->Pixel(image, R.Left + x, y) == 0x0000FFu ? 1 : 0;
    EXPECT_EQ(red, 20) << x;
  }
  EXPECT_GT(R.Height(), 20);
  // wide lives on the stack, so the editor that was given it is deleted while wide still exists.
  delete image;
}

}  // namespace
}  // namespace uitest
