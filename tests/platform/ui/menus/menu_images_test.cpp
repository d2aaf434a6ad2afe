// Pictures and owner drawing in popup menus: which entries the handle makes owner-drawn, the
// items' events as the popup opens, the default look (pixels of the open popup) and the item
// heights the popup takes from the measuring rule.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/menus/menu_item_paint.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/menus/track_popup_menu.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Runs a probe once, when the open popup first waits for input (its owner hears WM_ENTERIDLE).
class OpenMenuProbe {
 public:
  // The function goes into its slot before the hook is installed, so the hook procedure can't see
  // a message without it. The slot is static because the hook API takes a plain function pointer
  // with no object, so only one probe may exist at a time: a second would overwrite the first
  // one's function.
  explicit OpenMenuProbe(std::function<void()> Probe) {
    probe_ = std::move(Probe);
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &Hook, nullptr, 0);
  }
  ~OpenMenuProbe() {
    // Unhooked first, then cleared. The stored function captures locals of the caller by
    // reference, so it must not outlive this object.
    UnhookWindowsHookEx(hook_);
    probe_ = nullptr;
  }
  // A copy would unhook the same handle a second time.
  OpenMenuProbe(const OpenMenuProbe&) = delete;
  OpenMenuProbe& operator=(const OpenMenuProbe&) = delete;

 private:
  static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The slot is emptied before the function runs, so messages sent by the probe itself, or a
    // later WM_ENTERIDLE, find nothing to call. lParam is read only after HC_ACTION has confirmed
    // that it points to a message record.
    if (code == HC_ACTION && call->message == WM_ENTERIDLE && probe_) std::exchange(probe_, nullptr)();
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline std::function<void()> probe_;
  HHOOK hook_ = nullptr;
};

// A popup item's rectangle and the colours of the open popup, in its window's coordinates.
struct OpenPopup {
  // Looked up at construction, so an OpenPopup has to be created while the popup is open; the
  // tests create theirs inside the probe.
  HWND window = user::OpenMenuWindow();
  TRect Item(HMENU menu, UINT position) const {
    TRect item{}, frame{};
    GetMenuItemRect(nullptr, menu, position, &item);
    GetWindowRect(window, &frame);
    // GetMenuItemRect answers in screen coordinates. With the window at (100, 50), an item at
    // (103, 53) becomes (3, 3), which Pixel can use.
    OffsetRect(&item, -frame.Left, -frame.Top);
    return item;
  }
  COLORREF Pixel(Integer x, Integer y) const { return user::WindowPixel(window, x, y); }
  // Counts exact matches; Right and Bottom lie outside the area, and an empty area gives 0.
  // ColorToRGB turns system colours such as clMenuText into the real colour that a pixel can hold.
  Integer Count(const TRect& area, TColor color) const {
    Integer count = 0;
    for (Integer y = area.Top; y < area.Bottom; ++y)
      for (Integer x = area.Left; x < area.Right; ++x) count += Pixel(x, y) == ColorToRGB(color);
    return count;
  }
};

// The text row of a popup in the screen's menu font.
Integer MenuFontRow() {
  TCanvas canvas;
  HDC screen = GetDC(nullptr);
  canvas.SetHandle(screen);
  canvas.Font()->Assign(Screen->MenuFont());
  const Integer row = MenuTextRowHeight(canvas);
  // The canvas only borrows the screen DC, so it lets go of it before the DC is released.
  canvas.SetHandle(nullptr);
  ReleaseDC(nullptr, screen);
  return row;
}

// The field's popup starts without items and without images. The list is ready but linked to
// nothing: index 0 is a red 16-pixel square, index 1 a blue one. Each test links it where it needs
// it.
class MenuImagesTest : public UiTest {
 protected:
  MenuImagesTest() {
    form_ = NewForm("Main", false);
    field_ = new TWinControl(form_);
    field_->SetParent(form_);
    field_->SetBounds(10, 10, 120, 40);
    menu_ = new TPopupMenu(form_);
    field_->SetPopupMenu(menu_);
    images_ = new TCustomImageList(form_, 16, 16);
    // Fuchsia is the mask colour and occurs in neither square, so no pixel of them becomes
    // transparent.
    for (TColor color : {clRed, clBlue}) images_->AddMasked(Square(16, color).get(), clFuchsia);
  }

  static std::unique_ptr<TBitmap> Square(Integer side, TColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(side, side);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(TRect{0, 0, side, side});
    return bitmap;
  }

  TMenuItem* Item(const char* caption, TMenuItem* parent = nullptr) {
    auto* item = new TMenuItem(form_);
    item->SetCaption(caption);
    (parent != nullptr ? parent : menu_->Items())->Add(item);
    return item;
  }

  // Each entry of a menu: 'o' owner-drawn, 's' a string, '-' a separator.
  static std::string EntryKinds(HMENU menu) {
    std::string kinds;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      MENUITEMINFOA info{};
      // Win32 requires the structure's size to be set before the call.
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE;
      GetMenuItemInfoA(menu, UINT(i), TRUE, &info);
      // The separator flag is tested first, so a line reads '-' even in a menu that is owner-drawn
      // as a whole.
      kinds += (info.fType & MFT_SEPARATOR) ? '-' : (info.fType & MFT_OWNERDRAW) ? 'o' : 's';
    }
    return kinds;
  }

  // Opens the popup with a right click, presses Keys, runs Probe while it waits open, lets it close.
  void WhileOpen(std::initializer_list<Word> Keys, std::function<void()> Probe) {
    form_->Show();
    driver_->Settle();
    bool probed = false;
    // The probe lives until this method returns, which covers the whole time the menu is open.
    // Tests copy what they see into locals and compare after the popup has closed.
    OpenMenuProbe probe([&] {
      Probe();
      probed = true;
    });
    driver_->ChooseFromPopupMenu(field_, Keys);
    // Without this check, a popup that never opened would leave the tests comparing the initial
    // values of their locals.
    EXPECT_TRUE(probed) << "the popup never waited open";
  }

  TForm* form_;
  TWinControl* field_;
  TPopupMenu* menu_;
  TCustomImageList* images_;
};

// The letters stand for Open, Plain, the line and More, in that order. The handle is asked for
// again after each change, since some changes alter the menu in place and others destroy it.
TEST_F(MenuImagesTest, EntriesAreOwnerDrawnWhenTheMenuIsOrTheItemHasAnImageListOrABitmap) {
  TMenuItem* open = Item("Open");
  open->SetImageIndex(0);
  TMenuItem* plain = Item("Plain");
  Item("-");
  TMenuItem* more = Item("More");
  Item("Deep", more)->SetImageIndex(1);

  HMENU before = menu_->Handle();
  EXPECT_EQ(EntryKinds(before), "ss-s");   // an index alone draws nothing
  // This list serves the children of More: Deep turns owner-drawn while More's own entry stays a
  // string.
  more->SetSubMenuImages(images_);
  EXPECT_EQ(EntryKinds(menu_->Handle()), "ss-s");
  EXPECT_EQ(EntryKinds(more->Handle()), "o");

  HMENU built = menu_->Handle();
  plain->SetBitmap(Square(8, clGreen).get());   // changed in place
  EXPECT_EQ(menu_->Handle(), built);
  EXPECT_EQ(EntryKinds(menu_->Handle()), "so-s");

  HMENU withoutImages = menu_->Handle();
  menu_->SetImages(images_);   // every item now has the list: the handle is built again
  // Asked before the next Handle() call, so the old menu must already be gone when the setter
  // returns.
  EXPECT_FALSE(IsMenu(withoutImages));
  EXPECT_EQ(EntryKinds(menu_->Handle()), "oo-o");

  HMENU withImages = menu_->Handle();
  // Only index 0 is left. Deep, with index 1, loses its image and Open keeps its own.
  images_->Delete(1);          // a change of the list rebuilds too
  EXPECT_FALSE(IsMenu(withImages));
  EXPECT_FALSE(more->Items(0)->HasImage());
  EXPECT_TRUE(open->HasImage());

  delete images_;              // both links let go of the freed list
  EXPECT_EQ(menu_->Images(), nullptr);
  EXPECT_EQ(more->SubMenuImages(), nullptr);
  // Plain still has its own bitmap, which doesn't depend on a list.
  EXPECT_EQ(EntryKinds(menu_->Handle()), "so-s");
  // A bitmap of size zero counts as none, so Plain falls back to a string entry.
  plain->Bitmap()->SetSize(0, 0);
  EXPECT_EQ(EntryKinds(menu_->Handle()), "ss-s");

  // The menu's switch covers items without a picture too, but not the separator.
  menu_->SetOwnerDraw(true);
  EXPECT_EQ(EntryKinds(menu_->Handle()), "oo-o");
  EXPECT_NE(FormImageText(form_).find("OwnerDraw = True"), std::string::npos);
}

TEST_F(MenuImagesTest, OwnerDrawImagesAndBitmapsTravelInFormImages) {
  // The form image refers to components by name, and FindComponent looks them up by name after
  // reading.
  images_->SetName("Icons");
  menu_->SetName("Popup");
  menu_->SetImages(images_);
  menu_->SetOwnerDraw(true);
  TMenuItem* pictured = Item("Pictured");
  pictured->SetName("miPictured");
  pictured->SetBitmap(Square(8, clGreen).get());
  pictured->SetSubMenuImages(images_);
  Item("Plain")->SetName("miPlain");
  const std::string written = FormImageText(form_);
  const std::size_t bitmap = written.find("Bitmap.Data");
  ASSERT_NE(bitmap, std::string::npos) << written;
  // Pictured and Plain are both in the text, so a second match would be the data of Plain's empty
  // bitmap.
  EXPECT_EQ(written.find("Bitmap.Data", bitmap + 1), std::string::npos) << "an empty bitmap is not written";
  // The old form goes first, so the components found below can only come from the text.
  delete form_;

  TForm* read = ReadForm(written);
  auto* popup = dynamic_cast<TPopupMenu*>(read->FindComponent("Popup"));
  auto* item = dynamic_cast<TMenuItem*>(read->FindComponent("miPictured"));
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(popup->OwnerDraw());
  // The links must lead to the newly read list, not merely be set.
  EXPECT_EQ(popup->Images(), read->FindComponent("Icons"));
  EXPECT_EQ(item->SubMenuImages(), popup->Images());
  EXPECT_EQ(item->Bitmap()->Width(), 8);
  EXPECT_EQ(item->Bitmap()->Canvas()->Pixels(3, 3), clGreen);
  EXPECT_FALSE(dynamic_cast<TMenuItem*>(read->FindComponent("miPlain"))->HasBitmap());
}

TEST_F(MenuImagesTest, TheItemsEventsMeasureAndDrawItWhenThePopupOpens) {
  menu_->SetOwnerDraw(true);
  TMenuItem* wide = Item("Wide");
  Integer startHeight = -1;
  TCanvas* measuredOn = nullptr;
  // Width and height are passed by reference. The height arrives holding the default row, so it is
  // noted before the handler replaces it with 30.
  wide->OnMeasureItem = [&](TObject* sender, TCanvas* canvas, Integer& width, Integer& height) {
    EXPECT_EQ(sender, wide);
    measuredOn = canvas;
    startHeight = height;
    width = 150;
    height = 30;
  };
  // An item may be drawn more than once while the popup is open, so each drawing is kept and the
  // checks look at the last.
  std::vector<TRect> wideRects;
  std::vector<bool> wideSelected;
  TColor wideFontColor = clNone;
  wide->OnDrawItem = [&](TObject*, TCanvas* canvas, TRect rect, bool selected) {
    wideRects.push_back(rect);
    wideSelected.push_back(selected);
    wideFontColor = canvas->Font()->Color();
  };
  // Checked and disabled together, to see both reach the state set of the advanced event.
  TMenuItem* framed = Item("Framed");
  framed->SetChecked(true);
  framed->SetEnabled(false);
  std::vector<TOwnerDrawState> framedStates;
  framed->OnAdvancedDrawItem = [&](TObject*, TCanvas*, TRect, TOwnerDrawState state) { framedStates.push_back(state); };
  bool framedSimpleDraw = false;
  framed->OnDrawItem = [&](TObject*, TCanvas*, TRect, bool) { framedSimpleDraw = true; };

  TRect wideEntry{};
  // Down highlights entry 0. The rectangle is taken now because the popup window is gone once the
  // call returns.
  WhileOpen({VK_DOWN}, [&] { wideEntry = OpenPopup{}.Item(menu_->Handle(), 0); });

  ASSERT_NE(measuredOn, nullptr);
  EXPECT_EQ(startHeight, MenuFontRow());   // the popup's default row, to be changed

  EXPECT_EQ(wideEntry.Height(), 30);
  // Only a lower bound, while the height must be exactly what the handler asked for.
  EXPECT_GE(wideEntry.Width(), 150);
  ASSERT_FALSE(wideRects.empty());
  // The event's rectangle is relative to the popup window, as OpenPopup's is.
  EXPECT_EQ(wideRects.back(), TRect(wideEntry.Left, wideEntry.Top, wideEntry.Right, wideEntry.Bottom));
  EXPECT_TRUE(wideSelected.back());                       // Down highlighted it
  // The handler set no colour itself: the font arrives already prepared for a highlighted item.
  EXPECT_EQ(wideFontColor, clHighlightText);
  ASSERT_FALSE(framedStates.empty());
  // No odSelected here, since the highlight is on Wide.
  EXPECT_EQ(framedStates.back(), (TOwnerDrawState{odGrayed, odDisabled, odChecked}));
  EXPECT_FALSE(framedSimpleDraw);                          // the advanced event comes first
}

TEST_F(MenuImagesTest, TheDefaultLookShowsImagesMarksHighlightAndEtchedText) {
  menu_->SetImages(images_);
  Item("Open")->SetImageIndex(0);
  TMenuItem* gone = Item("Gone");
  gone->SetImageIndex(0);
  gone->SetEnabled(false);
  Item("Bold")->SetChecked(true);
  TMenuItem* pinned = Item("Pinned");
  pinned->SetImageIndex(0);
  pinned->SetChecked(true);
  Item("Deep", Item("More"));

  // The glyph column: the 16-pixel images with the window layer's 2-pixel margins.
  const Integer column = 16 + 4;
  // An item is cut into three strips: 20 pixels for the glyph, the text, and the last 20 pixels,
  // where the arrow is looked for.
  const auto cellOf = [&](const TRect& item) { return TRect{item.Left, item.Top, item.Left + column, item.Bottom}; };
  const auto textOf = [&](const TRect& item) { return TRect{item.Left + column, item.Top, item.Right - 20, item.Bottom}; };
  COLORREF openImage = 0, openHighlight = 0, pinnedFrame = 0;
  // goneRed starts at -1 because its expected count is 0; the other counts start at 0, which fails
  // their lower bounds. No check can pass on an unset value.
  Integer goneRed = -1, goneShadow = 0, goneEtch = 0, goneGray = 0, boldMark = 0, openText = 0, boldText = 0,
          arrow = 0;
  WhileOpen({VK_DOWN}, [&] {
    const OpenPopup popup;
    HMENU menu = menu_->Handle();
    const TRect open = popup.Item(menu, 0), goneRect = popup.Item(menu, 1), bold = popup.Item(menu, 2),
                pinnedRect = popup.Item(menu, 3), more = popup.Item(menu, 4);
    // Ten pixels in and half way down falls inside the image, which spans pixels 2 to 17 of the
    // column.
    openImage = popup.Pixel(open.Left + column / 2, (open.Top + open.Bottom) / 2);
    // Close to the top right corner, clear of image and text, so only the highlight's fill is
    // there.
    openHighlight = popup.Pixel(open.Right - 2, open.Top + 1);
    openText = popup.Count(textOf(open), clHighlightText);
    goneRed = popup.Count(cellOf(goneRect), clRed);
    goneShadow = popup.Count(cellOf(goneRect), clBtnShadow);
    goneEtch = popup.Count(textOf(goneRect), clBtnHighlight);
    goneGray = popup.Count(textOf(goneRect), clGrayText);
    boldMark = popup.Count(cellOf(bold), clMenuText);
    boldText = popup.Count(textOf(bold), clMenuText);
    // The image begins at Left + 2, so Left + 1 lies in the margin and shows the frame.
    pinnedFrame = popup.Pixel(pinnedRect.Left + 1, pinnedRect.Top + 4);
    arrow = popup.Count(TRect{more.Right - 20, more.Top, more.Right, more.Bottom}, clMenuText);
  });
  EXPECT_EQ(openImage, ColorToRGB(clRed));
  EXPECT_EQ(openHighlight, ColorToRGB(clHighlight));
  // Text is checked by lower bounds, as the exact pixel count depends on the font.
  EXPECT_GT(openText, 10);
  EXPECT_EQ(goneRed, 0);                 // a disabled image is embossed, not in colour
  EXPECT_GT(goneShadow, 10);
  EXPECT_GT(goneEtch, 5);                // and its text etched
  EXPECT_GT(goneGray, 5);
  EXPECT_GE(boldMark, 7);                // a checked item without an image shows the check mark
  EXPECT_GT(boldText, 10);
  EXPECT_EQ(pinnedFrame, ColorToRGB(clBtnShadow));   // a checked image sits in a sunken frame
  EXPECT_GT(arrow, 3);                   // the sub-menu arrow
}

TEST_F(MenuImagesTest, ItemHeightsFollowTheMeasuringRule) {
  auto* tall = new TCustomImageList(form_, 24, 24);
  tall->AddMasked(Square(24, clRed).get(), clFuchsia);
  Item("Text");
  Item("Pictured")->SetImageIndex(0);
  Item("-");
  // Takes no entry, so five items give the four positions read below.
  Item("Hidden")->SetVisible(false);
  Item("Last");

  const Integer row = MenuFontRow();
  const Integer markRow = GetSystemMetrics(SM_CYMENUCHECK) + 4;
  // A row must fit both the text and the check mark. With a text row of 15 and a mark of 13,
  // markRow is 17 and so is textRow; imageRow is then 20.
  const Integer textRow = std::max(row, markRow);
  const Integer imageRow = std::max(textRow, 16 + 4);

  struct Case {
    const char* name;
    TCustomImageList* images;
    // The separator stays at 9 in each case, whatever the images. A 24-pixel image with its
    // margins gives 24 + 4 = 28.
    std::vector<Integer> heights;   // of the visible entries, in order
  } cases[] = {
      {"string entries", nullptr, {textRow, textRow, 9, textRow}},
      // every item has the list, so every row leaves room for an image
      {"with 16-pixel images", images_, {imageRow, imageRow, 9, imageRow}},
      {"with 24-pixel images", tall, {28, 28, 9, 28}},
  };
  for (const Case& c : cases) {
    menu_->SetImages(c.images);
    std::vector<Integer> heights;
    // No keys are needed: the popup is opened afresh for each case, after the list was changed.
    WhileOpen({}, [&] {
      for (UINT i = 0; i < 4; ++i) heights.push_back(OpenPopup{}.Item(menu_->Handle(), i).Height());
    });
    EXPECT_EQ(heights, c.heights) << c.name;
  }
}

}  // namespace
}  // namespace uitest
