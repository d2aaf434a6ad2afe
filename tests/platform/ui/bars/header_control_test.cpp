// Header controls and their window class: item rectangles, hit testing of items and dividers, the
// item messages, dragging a divider within a section's limits, clicks and owner-drawn sections.
#include <string>
#include <vector>

#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/bars/header_control.h"
#include "platform/user/input/input_events.h"
#include "platform/user/messages/send_message.h"
#include "platform/window_classes/common_controls/header_window.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Tests the header both as a component with sections and events and as a window that answers HDM_
// messages. Build must come first in a test: it creates the form and the sections, connects the
// events to the recording vectors, shows the form and settles the driver. Send and ItemRect then
// ask the window directly, while Press and Release feed mouse input and settle, so that events
// have been recorded before a test looks at them.
constexpr TColor kRed = 0x0000FF;

class HeaderControlTest : public UiTest {
 protected:
  // Form 300 wide; the header on top with sections of the given widths named "S0", "S1", ...
  void Build(std::vector<Integer> widths) {
    form_ = NewForm("Host", false);
    form_->SetClientWidth(300);
    form_->SetClientHeight(100);
    header_ = new THeaderControl(form_);
    header_->SetParent(form_);
    for (size_t i = 0; i < widths.size(); ++i) {
      THeaderSection* s = header_->Sections()->Add();
      s->SetWidth(widths[i]);
      s->SetText("S" + std::to_string(i));
    }
    // Clicks are recorded by section index and resizes by the new width, so a test can compare a
    // whole run of events in one check.
    header_->OnSectionClick = [this](THeaderControl*, THeaderSection* s) { clicks_.push_back(s->Index()); };
    header_->OnSectionResize = [this](THeaderControl*, THeaderSection* s) { resizes_.push_back(s->Width()); };
    header_->OnSectionTrack = [this](THeaderControl*, THeaderSection*, Integer w, TSectionTrackState st) {
      tracks_.push_back({w, st});
    };
    form_->Show();
    driver_->Settle();
  }

  // The pointer travels as an LPARAM. Messages such as HDM_GETITEMRECT and HDM_HITTEST write their
  // answer through it despite the const, so they need an object that may be changed.
  LRESULT Send(UINT message, WPARAM w, const void* l) {
    return SendMessageA(header_->Handle(), message, w, reinterpret_cast<LPARAM>(l));
  }
  // The message's result is dropped here, so use this for an index that exists; a bad index is
  // tested through Send.
  TRect ItemRect(int index) {
    TRect r{};
    Send(HDM_GETITEMRECT, WPARAM(index), &r);
    return r;
  }
  // The position is relative to the header. The button stays down on return, which lets a test
  // move the mouse before it calls Release.
  void Press(TPoint at) {
    driver_->MoveMouseTo(header_, at);
    user::InjectMouseButton(user::MouseButton::Left, true);
    driver_->Settle();
  }
  void Release() {
    user::InjectMouseButton(user::MouseButton::Left, false);
    driver_->Settle();
  }

  struct Track {
    Integer width;
    TSectionTrackState state;
  };

  TForm* form_ = nullptr;
  THeaderControl* header_ = nullptr;
  std::vector<int> clicks_;
  std::vector<Integer> resizes_;
  std::vector<Track> tracks_;
};

TEST_F(HeaderControlTest, ItemRectanglesAndHitTestsOfItemsAndDividers) {
  // The middle section has no width, so its left and right edges are both at 80 and the third
  // section starts there too.
  Build({80, 0, 60});
  const LONG h = header_->ClientHeight();
  EXPECT_EQ(h, 17);
  EXPECT_EQ(ItemRect(0), (TRect{0, 0, 80, h}));
  EXPECT_EQ(ItemRect(1), (TRect{80, 0, 80, h}));
  EXPECT_EQ(ItemRect(2), (TRect{80, 0, 140, h}));
  // Indexes run from 0 to 2, so 3 is refused and no rectangle is needed.
  EXPECT_EQ(Send(HDM_GETITEMRECT, 3, nullptr), FALSE);
  struct Case {
    TPoint at;
    int item;
    UINT flags;
  };
  // A divider is also hit a few pixels to either side of its edge. Around 80, where two dividers
  // meet, the left side (77) belongs to item 0 and the right side (81) to the empty item 1,
  // reported as HHT_ONDIVOPEN so that it can be dragged open. At 142 the point is past the last
  // item but still on its divider.
  const Case cases[] = {
      {{10, 5}, 0, HHT_ONHEADER},   {{77, 5}, 0, HHT_ONDIVIDER}, {{81, 5}, 1, HHT_ONDIVOPEN},
      {{100, 5}, 2, HHT_ONHEADER},  {{142, 5}, 2, HHT_ONDIVIDER}, {{200, 5}, -1, HHT_NOWHERE},
      {{10, -1}, -1, HHT_ABOVE},    {{-1, 5}, -1, HHT_TOLEFT},    {{10, h}, -1, HHT_BELOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.X << "," << c.at.Y);
    // iItem starts at 0, so the rows that expect -1 also show that the window fills the field in.
    HDHITTESTINFO info{c.at, 0, 0};
    EXPECT_EQ(Send(HDM_HITTEST, 0, &info), c.item);
    EXPECT_EQ(info.iItem, c.item);
    EXPECT_EQ(info.flags, c.flags);
  }
  header_->Sections()->Add();   // a section added to a shown header appears at once
  EXPECT_EQ(Send(HDM_GETITEMCOUNT, 0, nullptr), 4);
  // The new section was given no width and takes 50, from 140 to 190.
  EXPECT_EQ(ItemRect(3), (TRect{140, 0, 190, h}));
}

TEST_F(HeaderControlTest, ItemMessagesKeepTextFormatAndDisplayOrder) {
  Build({80, 60});
  EXPECT_EQ(Send(HDM_GETITEMCOUNT, 0, nullptr), 2);
  char text[4] = {};
  HDITEMA item{};
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_ORDER;
  item.pszText = text;
  // The limit counts the terminating zero, so 3 is just enough for "S1".
  item.cchTextMax = 3;
  ASSERT_EQ(Send(HDM_GETITEMA, 1, &item), TRUE);
  EXPECT_EQ(std::string(text), "S1");
  EXPECT_EQ(item.cxy, 60);
  EXPECT_EQ(item.iOrder, 1);
  // Inserted past the end at display position 0: it lands last but shows first.
  char name[] = "New";
  HDITEMA added{};
  added.mask = HDI_TEXT | HDI_WIDTH | HDI_ORDER;
  added.pszText = name;
  added.cxy = 30;
  added.iOrder = 0;
  EXPECT_EQ(Send(HDM_INSERTITEMA, 9, &added), 2);
  EXPECT_EQ(Send(HDM_ORDERTOINDEX, 0, nullptr), 2);
  // The new item has index 2 but is shown first, so it takes 0 to 30 and item 0 moves right by its
  // width.
  EXPECT_EQ(ItemRect(2), (TRect{0, 0, 30, 17}));
  EXPECT_EQ(ItemRect(0), (TRect{30, 0, 110, 17}));
  // "New" needs four bytes with its terminating zero, which is the whole buffer.
  item.cchTextMax = 4;
  Send(HDM_GETITEMA, 2, &item);
  EXPECT_EQ(std::string(text), "New");
  EXPECT_EQ(Send(HDM_DELETEITEM, 2, nullptr), TRUE);
  // After the first deletion only indexes 0 and 1 are left, so the same request now fails.
  EXPECT_EQ(Send(HDM_DELETEITEM, 2, nullptr), FALSE);
  EXPECT_EQ(ItemRect(0), (TRect{0, 0, 80, 17}));
  // HDM_LAYOUT takes the header's height off the top of the rectangle.
  TRect area{0, 10, 200, 90};
  WINDOWPOS pos{};
  // The structure only points at the two locals, and the window writes into both: pos receives the
  // header's place and area keeps what remains below it.
  HDLAYOUT layout{&area, &pos};
  ASSERT_EQ(Send(HDM_LAYOUT, 0, &layout), TRUE);
  EXPECT_GT(pos.cy, 0);
  EXPECT_EQ(pos.y, 10);
  EXPECT_EQ(pos.cx, 200);
  EXPECT_EQ(area.Top, 10 + pos.cy);
}

TEST_F(HeaderControlTest, DraggingADividerKeepsTheSectionWithinItsLimits) {
  Build({80, 60});
  THeaderSection* first = header_->Sections()->Items(0);
  first->SetMinWidth(40);
  first->SetMaxWidth(120);
  // Section 0 ends at 80, so this press takes its divider and not the section itself.
  Press({80, 5});
  driver_->MoveMouseTo(header_, {100, 5});
  driver_->MoveMouseTo(header_, {200, 5});
  // The pointer at 200 asks for a width of 200, which is cut to the maximum of 120.
  EXPECT_EQ(first->Width(), 120);
  EXPECT_EQ(ItemRect(1), (TRect{120, 0, 180, 17}));
  EXPECT_EQ(header_->Sections()->Items(1)->Left(), 120);
  Release();
  // The four calls are the begin with the old width 80, one move to 100, one move to 120 and the
  // end. The resize event came with the two moves, so the section follows the mouse during the
  // drag and not just on release.
  ASSERT_EQ(tracks_.size(), 4u);
  EXPECT_EQ(tracks_[0].state, tsTrackBegin);
  EXPECT_EQ(tracks_[0].width, 80);
  EXPECT_EQ(tracks_[1].width, 100);
  EXPECT_EQ(tracks_[2].width, 120);
  EXPECT_EQ(tracks_[2].state, tsTrackMove);
  EXPECT_EQ(tracks_[3].state, tsTrackEnd);
  EXPECT_EQ(resizes_, (std::vector<Integer>{100, 120}));
  // The divider was left at 120 by the first drag. Pulling it to 10 stops at the minimum width of
  // 40.
  Press({120, 5});
  driver_->MoveMouseTo(header_, {10, 5});
  Release();
  EXPECT_EQ(first->Width(), 40);
  EXPECT_TRUE(clicks_.empty());   // dragging a divider is no click
}

TEST_F(HeaderControlTest, ClicksNeedPressAndReleaseOnOneSectionThatAllowsThem) {
  Build({80, 60});
  const COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  // This is the top-left pixel of section 1, where its raised edge is drawn.
  EXPECT_EQ(driver_->Pixel(header_, 80, 0), hi);
  Press({100, 5});
  EXPECT_EQ(driver_->Pixel(header_, 80, 0), shadow);   // pressed: flat
  Release();
  EXPECT_EQ(driver_->Pixel(header_, 80, 0), hi);
  // Pressed on section 1 but released on section 0, so neither gets a click.
  Press({100, 5});
  driver_->MoveMouseTo(header_, {20, 5});
  Release();
  driver_->ClickAt(header_, {200, 5});   // past the sections
  header_->Sections()->Items(0)->SetAllowClick(false);
  driver_->ClickAt(header_, {20, 5});
  // One entry with the value 1: of the four attempts, the first alone counts, and it was on
  // section 1.
  EXPECT_EQ(clicks_, std::vector<int>{1});
}

TEST_F(HeaderControlTest, OwnerDrawnSectionsAreDrawnByTheEvent) {
  Build({80, 60});
  std::vector<std::pair<TRect, bool>> drawn;
  header_->OnDrawSection = [&](THeaderControl* h, THeaderSection* s, const TRect& r, bool pressed) {
    EXPECT_EQ(s, h->Sections()->Items(1));
    drawn.push_back({r, pressed});
    h->Canvas()->Brush()->SetColor(kRed);
    h->Canvas()->FillRect(r);
  };
  // The event is connected before the style changes, so the repaint that follows already reaches
  // it. Section 0 keeps its normal style, and the handler checks that it is never called for it.
  header_->Sections()->Items(1)->SetStyle(hsOwnerDraw);
  driver_->Settle();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().first, (TRect{80, 0, 140, 17}));
  EXPECT_FALSE(drawn.back().second);
  EXPECT_EQ(driver_->Pixel(header_, 80, 0), kRed);
  EXPECT_NE(driver_->Pixel(header_, 0, 0), kRed);
  Press({100, 5});
  EXPECT_TRUE(drawn.back().second);
  Release();
}

}  // namespace
}  // namespace uitest
