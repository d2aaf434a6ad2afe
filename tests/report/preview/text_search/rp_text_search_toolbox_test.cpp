// Text search matching and registries: FindTextPosition over Latin and Thai lines (Thai letters are
// no word breaks; case is ignored through the ANSI upper-casing), the word-break list, the
// engine registry's names and the highlight registry's choice of highlighter.
#include "report/preview/text_search/rp_text_search_toolbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/output/draw_commands/rp_draw_variable.h"
#include "report/preview/text_search/rp_text_search_registries.h"

namespace {

const TrpTextSearchToolbox& Toolbox() { return *TrpTextSearchToolboxRegistry::GetToolbox(); }

// Byte position (1-based) of Part's first byte inside Line, as the system counts.
Integer At(std::string_view Line, std::string_view Part) { return Integer(Line.find(Part) + 1); }

}  // namespace

TEST(TextSearchToolbox, FindTextPositionTable) {
  const std::string total = std::string("ยอดรวม"_cp874);
  const std::string unspaced = std::string("ยอดรวมทั้งสิ้น"_cp874);
  const std::string spaced = std::string("ค่า ยอดรวม (บาท)"_cp874);
  const std::string inBrackets = std::string("(ยอดรวม)"_cp874);
  const std::string mixed = std::string("ภาษี Baht, BAHT"_cp874);
  struct Case {
    std::string text, search;
    bool caseSensitive, wholeWord;
    Integer expected;
  };
  const std::vector<Case> cases{
      {"cats", "cat", false, false, 1},
      {"cats", "cat", false, true, 0},
      {"cats.", "cat", false, true, 0},
      {"cat", "cat", false, true, 1},
      {"cat. ", "cat", false, true, 1},
      {"the cat", "cat", false, true, 5},
      {"concat", "cat", false, true, 0},
      {"scat cat", "cat", false, true, 6},
      {"abab x", "ab", false, true, 0},   // the overlapping candidate at 3 follows a rejected one
      {"a-b", "-", false, true, 2},       // a word break searched for is found plainly
      {"cat", "CAT", false, false, 1},
      {"cat", "CAT", true, false, 0},
      {"cat", "", false, false, 0},
      {"cat", "", false, true, 0},
      {"ca", "cat", false, true, 0},
      {"under_cat", "cat", false, true, 0},   // the underscore is no word break
      // Thai: found inside a line; with whole words only between breaks, never inside unspaced text.
      {unspaced, total, false, false, 1},
      {unspaced, total, false, true, 0},
      {spaced, total, false, true, At(spaced, total)},
      {inBrackets, total, false, true, 2},
      {mixed, "baht", false, true, At(mixed, "Baht")},
      {mixed, "BAHT", true, true, At(mixed, "BAHT")},
      {mixed, "baht", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.search + (c.caseSensitive ? " case" : "") + (c.wholeWord ? " word" : ""));
    EXPECT_EQ(Toolbox().FindTextPosition(c.text, c.search, c.caseSensitive, c.wholeWord), c.expected);
  }
}

TEST(TextSearchToolbox, WordBreakListHoldsTheThirtyBreaksOnly) {
  TStringList* list = TrpTextSearchToolbox::WordBreakList();
  ASSERT_EQ(list->Count(), 30);
  EXPECT_EQ(list->Strings(0), " ");
  EXPECT_EQ(list->Strings(29), "\\");
  for (char ch : std::string("a0_\t\r\n"))
    EXPECT_FALSE(TrpTextSearchToolbox::IsWordBreak(ch)) << int(ch);
  EXPECT_FALSE(TrpTextSearchToolbox::IsWordBreak("ก"_cp874[0]));
}

TEST(TextSearchToolbox, ReplaceTextFlags) {
  EXPECT_EQ(Toolbox().ReplaceText("a|b|c", "|", "", true, false), "abc");
  EXPECT_EQ(Toolbox().ReplaceText("a|b|c", "|", "", false, false), "ab|c");
  EXPECT_EQ(Toolbox().ReplaceText("aXbx", "x", "-", true, true), "a-b-");
}

namespace {

// Engine classes standing for the real ones: what the registry needs is a class and its name.
class TestEngineA : public TObject {
  PR_CLASS(TestEngineA, TObject)
 public:
  static std::string GetName() { return "Full Search"; }
};
class TestEngineB : public TObject {
  PR_CLASS(TestEngineB, TObject)
 public:
  static std::string GetName() { return "Full Search"; }
};

class TestHighlighter : public TObject {
  PR_CLASS(TestHighlighter, TObject)
};
class OtherHighlighter : public TObject {
  PR_CLASS(OtherHighlighter, TObject)
};

}  // namespace

PR_IMPLEMENT_CLASS(TestEngineA)
PR_IMPLEMENT_CLASS(TestEngineB)
PR_IMPLEMENT_CLASS(TestHighlighter)
PR_IMPLEMENT_CLASS(OtherHighlighter)

TEST(TextSearchRegistries, EngineNamesAreExactAndTheLastWins) {
  TrpTextSearchEngineRegistry::Register<TestEngineA>();
  TrpTextSearchEngineRegistry::Register<TestEngineA>();
  EXPECT_EQ(TrpTextSearchEngineRegistry::GetEngineClass("Full Search"), ClassOf<TestEngineA>());
  EXPECT_EQ(TrpTextSearchEngineRegistry::GetEngineClass("full search"), nullptr);
  EXPECT_EQ(TrpTextSearchEngineRegistry::GetEngineClass("Standard Search"), nullptr);
  TrpTextSearchEngineRegistry::Register<TestEngineB>();
  EXPECT_EQ(TrpTextSearchEngineRegistry::GetEngineClass("Full Search"), ClassOf<TestEngineB>());
  TrpTextSearchEngineRegistry::UnRegister(ClassOf<TestEngineB>());
  TrpTextSearchEngineRegistry::UnRegister(ClassOf<TestEngineA>());
  EXPECT_EQ(TrpTextSearchEngineRegistry::GetEngineClass("Full Search"), nullptr);
  EXPECT_THROW(TrpTextSearchEngineRegistry::Register(nullptr, nullptr), ESearchError);
  EXPECT_THROW(TrpTextSearchEngineRegistry::UnRegister(nullptr), ESearchError);
}

TEST(TextSearchRegistries, HighlighterChosenByMostGeneralClassAndCached) {
  using R = TrpTextSearchDrawCommandHighlightRegistry;
  R::Register(ClassOf<TrpDrawVariable>(), ClassOf<OtherHighlighter>());
  R::Register(ClassOf<TrpDrawText>(), ClassOf<TestHighlighter>());
  TrpDrawText text(nullptr);
  TrpDrawVariable variable(nullptr);
  TrpDrawShape shape(nullptr);
  EXPECT_TRUE(R::IsRegistered(ClassOf<TrpDrawVariable>()));
  EXPECT_FALSE(R::IsRegistered(ClassOf<TrpDrawShape>()));
  TObject* forText = R::GetHighlighterForDrawCommand(&text);
  EXPECT_TRUE(forText->InheritsFrom(ClassOf<TestHighlighter>()));
  // The descendant goes to its ancestor's highlighter, the one object kept for that class.
  EXPECT_EQ(R::GetHighlighterForDrawCommand(&variable), forText);
  try {
    R::GetHighlighterForDrawCommand(&shape);
    FAIL() << "a shape found a highlighter";
  } catch (const ESearchError& e) {
    EXPECT_EQ(e.Message(),
              "TrpTextSearchHighlightRegistry.GetHighlighterForDrawCommand: Unable to find highlighter class for: "
              "TrpDrawShape.");
  }
  // Unregistering the general pair lets the variable's own pair be chosen.
  R::UnRegister(ClassOf<TrpDrawText>(), ClassOf<TestHighlighter>());
  EXPECT_FALSE(R::IsRegistered(ClassOf<TrpDrawText>()));
  EXPECT_TRUE(R::GetHighlighterForDrawCommand(&variable)->InheritsFrom(ClassOf<OtherHighlighter>()));
  R::Clear();
  EXPECT_FALSE(R::IsRegistered(ClassOf<TrpDrawVariable>()));
}
