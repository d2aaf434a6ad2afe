// The renderer registry (the class tree climbed, replacement, one instance per class) and the
// drawing routines renderers share: dash patterns, square caps and borders.
#include <gtest/gtest.h>

#include <string>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/pages/rp_border.h"
#include "report/output/draw_commands/rp_draw_calc.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/output/draw_commands/rp_draw_variable.h"
#include "report/devices/pdf/rp_pdf_renderer.h"
#include "report/devices/pdf/rp_pdf_utils.h"

namespace {

// Test renderers: each writes its class name, so a test sees which one rendered.
class RenderersTestText : public TrpPDFRenderer {
  // ClassName() in Render returns the name given here; the last step of
  // AManagerKeepsOneInstancePerClass compares the output with it.
  PR_CLASS(RenderersTestText, TrpPDFRenderer)

 public:
  // The command class a renderer answers for; the manager's search compares it with the command's
  // class and then that class's ancestors.
  TClass DrawCommandClass() const override { return TrpDrawText::StaticClass(); }
  void Render() override { WriteLine(ClassName()); }
};

class RenderersTestGeneric : public TrpPDFRenderer {
  PR_CLASS(RenderersTestGeneric, TrpPDFRenderer)

 public:
  // Answers for the base of the command tree, so it takes any command that has no closer renderer.
  TClass DrawCommandClass() const override { return TrpDrawCommand::StaticClass(); }
  void Render() override { WriteLine(ClassName()); }
};

class RenderersTestLine : public TrpPDFRenderer {
  PR_CLASS(RenderersTestLine, TrpPDFRenderer)

 public:
  TClass DrawCommandClass() const override { return TrpDrawLine::StaticClass(); }
  void Render() override { WriteLine(ClassName()); }
};

class RenderersTestOtherLine : public RenderersTestLine {
  // Inherits DrawCommandClass, so it claims TrpDrawLine just as its base does; registering both
  // makes them compete for one command class.
  PR_CLASS(RenderersTestOtherLine, RenderersTestLine)
};

// A command of a kind no renderer knows (a bar code, say).
class RenderersTestCommand : public TrpDrawCommand {
  PR_CLASS(RenderersTestCommand, TrpDrawCommand)

 public:
  using TrpDrawCommand::TrpDrawCommand;
};

// Returns the raw page operators DrawBorder writes for these sides and pen style, with weight and
// colour held fixed so that the expected texts differ only by sides and style.
std::string RenderersTestBorder(TrpBorderPositions Sides, TPenStyle Style) {
  TrpDrawShape command(nullptr);
  TrpBorder border(nullptr);
  border.SetBorderPositions(Sides);
  border.SetWeight(2);
  border.SetColor(clBlack);
  border.SetStyle(Style);
  command.SetBorder(&border);
  TMemoryStream content;
  // 1 inch from the left, 2 inches wide, its bottom 1 inch below the top of a 720-point page, 1 inch high.
  TrpPDFUtils::DrawBorder(&content, &command, TrpPDFBorderBox{25400, 25400, 50800, 25400}, 720);
  return std::string(static_cast<const char*>(content.Memory()), std::size_t(content.Size()));
}

}  // namespace

PR_IMPLEMENT_CLASS(RenderersTestText)
PR_IMPLEMENT_CLASS(RenderersTestGeneric)
PR_IMPLEMENT_CLASS(RenderersTestLine)
PR_IMPLEMENT_CLASS(RenderersTestOtherLine)
PR_IMPLEMENT_CLASS(RenderersTestCommand)

// The test renderers registered for the test's length.
class PdfRenderers : public testing::Test {
 protected:
  // Registration goes through static calls, so it reaches every manager in the process and has to
  // be undone after each test.
  void SetUp() override {
    for (TClass renderer : kRenderers) TrpPDFRendererManager::RegisterRenderer(renderer);
  }
  void TearDown() override {
    // A test may already have removed one of these, as the first test does with
    // RenderersTestGeneric, so unregistering an absent class must do no harm.
    for (TClass renderer : kRenderers) TrpPDFRendererManager::UnRegisterRenderer(renderer);
    // Not in kRenderers, so it is removed by name; this also covers a test that ends before its
    // own removal.
    TrpPDFRendererManager::UnRegisterRenderer(RenderersTestOtherLine::StaticClass());
  }

  // RenderersTestOtherLine is left out because it would displace RenderersTestLine, which serves
  // the same command class.
  const TClass kRenderers[3] = {RenderersTestLine::StaticClass(), RenderersTestText::StaticClass(),
                                RenderersTestGeneric::StaticClass()};
};

TEST_F(PdfRenderers, TheSearchClimbsTheClassTree) {
  TrpPDFRendererManager manager;
  EXPECT_EQ(manager.FindRendererClass(TrpDrawText::StaticClass()), RenderersTestText::StaticClass());
  // No renderer names TrpDrawVariable or TrpDrawCalc; the search reaches the text renderer through
  // their ancestor TrpDrawText.
  EXPECT_EQ(manager.FindRendererClass(TrpDrawVariable::StaticClass()), RenderersTestText::StaticClass());
  EXPECT_EQ(manager.FindRendererClass(TrpDrawCalc::StaticClass()), RenderersTestText::StaticClass());
  EXPECT_EQ(manager.FindRendererClass(RenderersTestCommand::StaticClass()), RenderersTestGeneric::StaticClass());
  EXPECT_EQ(manager.FindRendererClass(TrpDrawImage::StaticClass()), RenderersTestGeneric::StaticClass());

  // The manager already exists and has searched before, yet it must see the change: results may
  // not be remembered past an unregistration.
  TrpPDFRendererManager::UnRegisterRenderer(RenderersTestGeneric::StaticClass());
  EXPECT_EQ(manager.FindRendererClass(RenderersTestCommand::StaticClass()), nullptr);
  RenderersTestCommand command(nullptr);
  // A command without a renderer gives null rather than an exception, so callers have to check for
  // it.
  EXPECT_EQ(manager.GetRenderer(&command), nullptr);
}

TEST_F(PdfRenderers, ASecondRendererOfACommandClassReplacesTheFirst) {
  TrpPDFRendererManager manager;
  TrpPDFRendererManager::RegisterRenderer(RenderersTestOtherLine::StaticClass());
  EXPECT_EQ(manager.FindRendererClass(TrpDrawLine::StaticClass()), RenderersTestOtherLine::StaticClass());
  TrpPDFRendererManager::UnRegisterRenderer(RenderersTestOtherLine::StaticClass());
  // Removing the replacement does not bring RenderersTestLine back; the search climbs on to the
  // renderer of the base class.
  EXPECT_EQ(manager.FindRendererClass(TrpDrawLine::StaticClass()), RenderersTestGeneric::StaticClass());
}

TEST_F(PdfRenderers, AManagerKeepsOneInstancePerClass) {
  // Two managers share the registered classes, but each creates its own renderer instances.
  TrpPDFRendererManager manager, other;
  TrpDrawText text(nullptr);
  TrpDrawVariable variable(nullptr);
  TrpDrawLine line(nullptr);
  TrpPDFRenderer* textRenderer = manager.GetRenderer(&text);
  ASSERT_NE(textRenderer, nullptr);
  // Instances are kept by renderer class, not by command class: text and variable both resolve to
  // RenderersTestText and so share one object.
  EXPECT_EQ(manager.GetRenderer(&variable), textRenderer);
  EXPECT_NE(manager.GetRenderer(&line), textRenderer);
  EXPECT_NE(other.GetRenderer(&text), textRenderer);

  TMemoryStream content;
  // Since one instance serves many commands, the stream and the command must be set before each
  // Render.
  textRenderer->SetStream(&content);
  textRenderer->SetDrawCommand(&variable);
  textRenderer->Render();
  EXPECT_EQ(std::string(static_cast<const char*>(content.Memory()), std::size_t(content.Size())),
            "RenderersTestText\r\n");
  EXPECT_EQ(textRenderer->DrawCommand(), &variable);
}

TEST(PdfBorders, DashPatternsAndSquareCaps) {
  EXPECT_EQ(TrpPDFUtils::DashPattern(psSolid), "[] 0 d");
  EXPECT_EQ(TrpPDFUtils::DashPattern(psDash), "[ 10 4 ] 0 d");
  EXPECT_EQ(TrpPDFUtils::DashPattern(psDot), "[ 2 2 ] 0 d");
  EXPECT_EQ(TrpPDFUtils::DashPattern(psDashDot), "[ 8 3 2 3 ] 0 d");
  EXPECT_EQ(TrpPDFUtils::DashPattern(psDashDotDot), "[ 8 3 2 2 2 3 ] 0 d");
  // These two styles have no pattern, so DrawBorder leaves an empty line where the dash operator
  // would stand.
  EXPECT_EQ(TrpPDFUtils::DashPattern(psClear), "");
  EXPECT_EQ(TrpPDFUtils::DashPattern(psInsideFrame), "");
  // Every set of sides: square caps exactly when two sides meet at a corner.
  for (int mask = 0; mask < 16; ++mask) {
    TrpBorderPositions sides;
    // A side's enum value is its bit in mask: left 0, top 1, right 2, bottom 3. The constants
    // below rely on that order.
    for (TrpBorderPositionType side : {bpLeft, bpTop, bpRight, bpBottom})
      if (mask & (1 << int(side))) sides.Include(side);
    // Mask 3 (left and top) sets both flags, as the two share a corner; mask 5 (left and right)
    // sets only the first, as parallel sides never meet.
    const bool across = (mask & 0b0101) != 0, along = (mask & 0b1010) != 0;   // left/right, top/bottom
    EXPECT_EQ(TrpPDFUtils::NeedsSquareCaps(sides), across && along) << mask;
  }
}

// The odd fifth decimals come from the inch factor: 25400 * 0.0393701 * 72 / 1000 = 72.00004, so
// the bottom is 720 - 72.00004 = 647.99996 and the right edge 72.00004 + 144.00008 = 216.00012.
TEST(PdfBorders, SidesLieHalfTheirWeightInsideTheBox) {
  // Box: x 72 .. 216, y 648 .. 720 (points, to five decimals); weight 2, so each side lies 1 point
  // inside, and with square caps its ends stop 1 point short of the corners the caps then reach.
  EXPECT_EQ(RenderersTestBorder(TrpBorderPositions{bpLeft, bpTop, bpRight, bpBottom}, psSolid),
            "q\r\n/GS1 gs\r\n2.0 w\r\n[] 0 d\r\n0.0 0.0 0.0 RG\r\n2 J\r\n"
            "73.00004 648.99996 m\r\n73.00004 719.0 l\r\n"
            "73.00004 719.0 m\r\n215.00012 719.0 l\r\n"
            "215.00012 719.0 m\r\n215.00012 648.99996 l\r\n"
            "215.00012 648.99996 m\r\n73.00004 648.99996 l\r\n"
            "S\r\nQ\r\n");
  // Top and bottom share no corner, so there is no "2 J" and the lines run the full width,
  // 72.00004 to 216.00012; only their y moves in by 1 point.
  EXPECT_EQ(RenderersTestBorder(TrpBorderPositions{bpTop, bpBottom}, psDash),
            "q\r\n/GS1 gs\r\n2.0 w\r\n[ 10 4 ] 0 d\r\n0.0 0.0 0.0 RG\r\n"
            "72.00004 719.0 m\r\n216.00012 719.0 l\r\n"
            "216.00012 648.99996 m\r\n72.00004 648.99996 l\r\n"
            "S\r\nQ\r\n");
  // The same for upright sides: x moves in by 1 point while y spans the whole box. The empty
  // pattern shows as the blank line after the width, and the sides are still stroked.
  EXPECT_EQ(RenderersTestBorder(TrpBorderPositions{bpLeft, bpRight}, psClear),
            "q\r\n/GS1 gs\r\n2.0 w\r\n\r\n0.0 0.0 0.0 RG\r\n"
            "73.00004 647.99996 m\r\n73.00004 720.0 l\r\n"
            "215.00012 720.0 m\r\n215.00012 647.99996 l\r\n"
            "S\r\nQ\r\n");
}
