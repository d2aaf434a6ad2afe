// The sectioned header: its form image (texts and widths read back and written again), dragging a
// section's edge (OnSizing on each move, OnSized and the new width on release) and where a drag
// does not start.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/lists/tstrings.h"
#include "platform/ui/bars/header.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

using SizeLines = std::vector<std::string>;

// Reads a header from a form image and follows its section widths through mouse drags and through
// a written copy. SetUp connects both size events to one log, and Take hands the log over and
// leaves it empty, so a check sees just the lines added since the last Take. During a drag the log
// gains "sizing" lines while SectionWidth keeps its old value; the release stores the width and
// adds one "sized" line.
class HeaderTest : public UiTest {
 protected:
  void SetUp() override {
    form_ = ReadForm(
        "object Main: TForm\n"
        "  object Header1: THeader\n"
        "    Width = 300\n"
        "    Height = 20\n"
        "    Sections.Strings = (\n"
        "      ' Name'\n"
        "      'Size'\n"
        "      'Date')\n"
        "    SectionWidths = (\n"
        "      124\n"
        "      50)\n"
        "  end\n"
        "end\n");
    header_ = dynamic_cast<THeader*>(form_->FindComponent("Header1"));
    // If this fails, SetUp stops and the test body is not run, so the tests can use header_
    // without checking it.
    ASSERT_NE(header_, nullptr);
    form_->Show();
    header_->OnSizing = [this](TObject*, Integer ASection, Integer AWidth) {
      log_.push_back("sizing " + std::to_string(ASection) + " " + std::to_string(AWidth));
    };
    header_->OnSized = [this](TObject*, Integer ASection, Integer AWidth) {
      log_.push_back("sized " + std::to_string(ASection) + " " + std::to_string(AWidth));
    };
    driver_->Settle();
  }
  SizeLines Take() { return std::exchange(log_, {}); }

  TForm* form_ = nullptr;
  THeader* header_ = nullptr;
  SizeLines log_;
};

TEST_F(HeaderTest, TheFormImageGivesTextsAndWidthsAndWritesThemBack) {
  ASSERT_EQ(header_->Sections()->Count(), 3);
  EXPECT_EQ(header_->Sections()->Strings(0), " Name");
  EXPECT_EQ(header_->SectionWidth(0), 124);
  EXPECT_EQ(header_->SectionWidth(1), 50);
  // The image lists three texts but two widths, so the third section has to fall back to the
  // default.
  EXPECT_EQ(header_->SectionWidth(2), THeader::kDefaultSectionWidth) << "a width the image lacks";
  EXPECT_TRUE(header_->AllowResize());
  // The third section now has a width set by hand, so the written image must carry it for the copy
  // to match.
  header_->SetSectionWidth(2, 33);
  const std::string written = FormImageText(header_);
  // The copy has no owner, so the unique_ptr alone deletes it.
  auto copy = std::make_unique<THeader>(nullptr);
  ReadFormImageText(written, copy.get());
  for (Integer i = 0; i < 3; ++i) EXPECT_EQ(copy->SectionWidth(i), header_->SectionWidth(i)) << written;
  EXPECT_EQ(copy->Sections()->Text(), header_->Sections()->Text());
}

TEST_F(HeaderTest, DraggingASectionsEdgeSizesItOnRelease) {
  driver_->PressMouse(header_, TPoint{125, 5});   // within the grip of section 0's edge at 124
  driver_->MoveMouseTo(header_, TPoint{140, 5});
  driver_->MoveMouseTo(header_, TPoint{100, 8});
  EXPECT_EQ(header_->SectionWidth(0), 124) << "the width changes on release only";
  driver_->ReleaseMouse();
  // Section 0 starts at 0, so the width is simply the pointer's x: 140, then 100. The press at 125
  // was one pixel off the edge, but that pixel is not carried into the width.
  EXPECT_EQ(Take(), (SizeLines{"sizing 0 140", "sizing 0 100", "sized 0 100"}));
  EXPECT_EQ(header_->SectionWidth(0), 100);
  // The first section is now 100 wide and the second still 50, which puts the second edge at 150.
  EXPECT_EQ(header_->SectionEdgeAt(150), 1) << "the next section moved with it";

  driver_->PressMouse(header_, TPoint{150, 5});
  driver_->MoveMouseTo(header_, TPoint{0, 5});
  driver_->ReleaseMouse();
  // Section 1 starts at 100, so a pointer at 0 would mean a width of -100; it is held at 0.
  EXPECT_EQ(header_->SectionWidth(1), 0) << "dragged past its left edge";
  Take();
}

TEST_F(HeaderTest, NoDragStartsAwayFromAnEdgeOrWithoutAllowResize) {
  struct Case {
    const char* name;
    bool allowResize;
    Integer x;
  };
  // The first two points are away from an edge while resizing is allowed. The last is exactly on
  // the edge of section 0 at 124, so there AllowResize alone prevents the drag.
  const Case cases[] = {{"inside a section", true, 60}, {"beyond the last section", true, 290},
                        {"at an edge without AllowResize", false, 124}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    header_->SetAllowResize(c.allowResize);
    driver_->PressMouse(header_, TPoint{c.x, 5});
    // A move of 30 would log a "sizing" line if a drag had begun.
    driver_->MoveMouseTo(header_, TPoint{c.x + 30, 5});
    driver_->ReleaseMouse();
    EXPECT_EQ(Take(), SizeLines{});
    EXPECT_EQ(header_->SectionWidth(0), 124);
  }
}

}  // namespace
}  // namespace uitest
