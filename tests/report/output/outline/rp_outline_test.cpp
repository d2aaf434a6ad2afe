// The report outline: the entries reports and groups make while pages generate, the copies the
// pages carry, and the outline command's copy, comparison and stream.
#include "report/output/outline/rp_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/pages/rp_page.h"
#include "report/core/settings/rp_outline_report_settings.h"
#include "report/core/settings/rp_outline_settings.h"
#include "report/core/types/rp_exceptions.h"
#include "report/output/outline/rp_outline_draw_command.h"
#include "report/output/draw_commands/rp_page_dump.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/report/test_pages.h"

namespace {

// The outline lines of a page dump: the outline command's line and its tree.
std::string OutlineLinesOf(const TrpPage* Page) {
  const std::string dump = PageDumpText(Page);
  std::string lines;
  std::size_t start = 0;
  for (std::size_t end; (end = dump.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = dump.substr(start, end - start);
    if (line.starts_with("TrpOutlineDrawCommand") || line.starts_with("  ")) lines += line + "\n";
  }
  return lines;
}

std::size_t CountOf(const std::string& Text, const std::string& Part) {
  std::size_t count = 0;
  for (std::size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++count;
  return count;
}

class OutlineTest : public ::testing::Test {
 protected:
  OutlineTest() {
    rpOutlineUnit.initialize();
    // Every drawn page's outline lines, by absolute page number, as the engine hands them over.
    report_.Report()->Engine()->OnPageReady = [this](TrpCustomEngine* Engine) {
      TrpPage* page = Engine->GetPage();
      if (!page->Calculation()) {
        outlines_[page->AbsolutePageNo()] = OutlineLinesOf(page);
        const auto* command = dynamic_cast<const TrpOutlineDrawCommand*>(page->GetOutlineDrawCommand());
        completed_[page->AbsolutePageNo()] = command != nullptr && command->Completed();
        order_.push_back(page->AbsolutePageNo());
      }
      report_.Report()->PublishPage();
    };
  }
  ~OutlineTest() override { rpOutlineUnit.finalize(); }

  // Records "<group>,R<n>" in groups "A", "B", ... of the sizes given, five 50 mm details a page,
  // a group on field 1 with the header and a 1 mm footer.
  TrpGroup* GroupReport(const std::vector<Integer>& Sizes, Integer HeaderHeight) {
    std::vector<std::string> lines;
    Integer n = 0;
    for (std::size_t g = 0; g < Sizes.size(); ++g)
      for (Integer i = 0; i < Sizes[g]; ++i) lines.push_back(std::string(1, static_cast<char>('A' + g)) + ",R" + IntToStr(++n));
    report_.SetData(lines);
    report_.AddText(report_.AddBand<TrpDetailBand>(50000), "", 2, 0, 1000);
    return report_.AddGroup(1, HeaderHeight, 1000);
  }

  static std::string Node(Integer Level, const std::string& Type, Integer Page, const std::string& Caption) {
    return std::string(static_cast<std::size_t>(2 * Level), ' ') + "node " + Type + " " + IntToStr(Page) + " " + Caption + "\n";
  }
  static constexpr char kCommand[] = "TrpOutlineDrawCommand 0 0 0 0\n";
  static std::string Pages(Integer Level, Integer First, Integer Last) {
    std::string lines;
    for (Integer page = First; page <= Last; ++page) lines += Node(Level, "ntPage", page, "Page " + IntToStr(page));
    return lines;
  }

  TEngineReport report_;
  std::map<Integer, std::string> outlines_;
  std::map<Integer, bool> completed_;
  std::vector<Integer> order_;
};

TEST_F(OutlineTest, AGroupOverPagesThreeToFiveGetsItsPageEntriesAndTheOpenReportNone) {
  GroupReport({10, 15, 1}, 0);
  report_.Request(psAll);
  ASSERT_EQ(order_, (std::vector<Integer>{1, 2, 3, 4, 5, 6}));
  const std::string root = kCommand + Node(1, "ntRoot", -1, "") + Node(2, "ntReport", 1, "Main");
  // The header has no height: each entry starts at its group's first detail.
  EXPECT_EQ(outlines_[4], root + Node(3, "ntGroup", 1, "A") + Pages(4, 1, 2) + Node(3, "ntGroup", 3, "B") + Pages(4, 3, 4));
  EXPECT_EQ(outlines_[6], root + Node(3, "ntGroup", 1, "A") + Pages(4, 1, 2) + Node(3, "ntGroup", 3, "B") +
                              Pages(4, 3, 5) + Node(3, "ntGroup", 6, "C") + Pages(4, 6, 6));
  // The tree is complete once the report printed its last band.
  EXPECT_EQ(completed_, (std::map<Integer, bool>{{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, true}}));
}

TEST_F(OutlineTest, AShownHeaderOpensTheEntryAndAHiddenOneLeavesItToTheFirstDetail) {
  // Group B's header fits on page 1, its first detail only on page 2.
  TrpGroup* group = GroupReport({5, 1}, 10000);
  report_.Request(psAll);
  EXPECT_EQ(CountOf(outlines_[2], "node ntGroup 1 B\n"), 1u) << outlines_[2];
  report_.Report()->ResetPrintState();
  group->HeaderBand()->SetVisible(false);
  outlines_.clear();
  report_.Request(psAll);
  EXPECT_EQ(CountOf(outlines_[2], "node ntGroup 2 B\n"), 1u) << outlines_[2];
}

TEST_F(OutlineTest, ARefusedEntryIsLeftOutOfTheCopiesAndItsPagesMoveUp) {
  GroupReport({10, 15, 1}, 0);
  std::vector<std::string> asked;
  report_.Report()->OnOutlineNodeCreate = [&asked](TObject*, TrpOutlineNode* Node, bool& Accept) {
    asked.push_back(Node->Caption());
    Accept = Node->Caption() != "B" && Node->Caption() != "Page 6";
  };
  report_.Request(psAll);
  const std::string root = kCommand + Node(1, "ntRoot", -1, "") + Node(2, "ntReport", 1, "Main");
  EXPECT_EQ(outlines_[6], root + Node(3, "ntGroup", 1, "A") + Pages(4, 1, 2) + Pages(3, 3, 5) + Node(3, "ntGroup", 6, "C"));
  EXPECT_EQ(asked, (std::vector<std::string>{"Main", "A", "Page 1", "Page 2", "B", "Page 3", "Page 4", "Page 5", "C",
                                             "Page 6"}));
}

TEST_F(OutlineTest, PagesAskedForAgainAddNoSecondSetOfEntries) {
  GroupReport({10, 15, 1}, 0);
  report_.Request(psAll);
  const std::string last = outlines_[6];
  outlines_.clear();
  report_.Request(psPageList, {2, 3});
  ASSERT_EQ(outlines_.size(), 2u);
  for (const auto& [page, lines] : outlines_) {
    SCOPED_TRACE(page);
    for (Integer p = 1; p <= 6; ++p) EXPECT_LE(CountOf(lines, "ntPage " + IntToStr(p) + " "), 1u);
  }
  outlines_.clear();
  report_.Request(psSinglePage, {6});
  EXPECT_EQ(outlines_[6], last);
}

TEST_F(OutlineTest, ADrillDownSubReportThatDoesNotExpandAllGivesOnlyTheNoOutlineEntry) {
  GroupReport({300, 300}, 0);
  TrpBand* detail = report_.Report()->GetBand(btDetail, 0);
  auto* sub = report_.AddObject<TrpSubReport>(detail, "Sub", 2000, 1000);
  sub->CreateReport(report_.Report());
  sub->SetDrillDownComponent(report_.AddText(detail, "Drill", 0, 0, 1000));
  ASSERT_TRUE(sub->IsDrillDown());
  report_.Request(psAll);
  // The collapsed sub-report leaves 1 mm a record.
  ASSERT_EQ(order_.size(), 3u);
  for (Integer page : order_) {
    SCOPED_TRACE(page);
    EXPECT_EQ(outlines_[page], kCommand + Node(1, "ntRoot", -1, "") + Node(2, "ntNoOutline", -1, "NoOutline: DrillDown not supported"));
    EXPECT_TRUE(completed_[page]);
  }
}

TEST_F(OutlineTest, PagesShareTheEntriesThatDidNotChangeSinceThePageBeforeAndDonePageEntriesAreNoComponents) {
  GroupReport({10, 15, 1}, 0);
  std::map<Integer, TrpOutlineEntryPtr> entries;
  auto publish = report_.Report()->Engine()->OnPageReady;
  report_.Report()->Engine()->OnPageReady = [&entries, publish](TrpCustomEngine* Engine) {
    const auto* command = dynamic_cast<const TrpOutlineDrawCommand*>(Engine->GetPage()->GetOutlineDrawCommand());
    if (command != nullptr) entries[Engine->GetPage()->AbsolutePageNo()] = command->OutlineEntries();
    publish(Engine);
  };
  report_.Request(psAll);
  ASSERT_EQ(entries.size(), 6u);
  const auto group = [&entries](Integer Page, std::size_t Index) { return entries[Page]->Children[0]->Children[Index].get(); };
  // Group A ends on page 2: its entry is the same one on every later page; B grows until page 5.
  for (Integer page = 3; page <= 6; ++page) EXPECT_EQ(group(page, 0), group(2, 0)) << page;
  EXPECT_NE(group(4, 1), group(3, 1));
  EXPECT_NE(group(5, 1), group(4, 1));
  EXPECT_EQ(group(6, 1), group(5, 1));
  // The entries done with are kept as entries, not components: the groups that stay nodes hold no
  // child node, and group A, which no creator points at any more, is an entry of the report's.
  const auto* outline = dynamic_cast<const TrpOutline*>(report_.Report()->Outline());
  ASSERT_NE(outline, nullptr);
  const TrpOutlineNode* main = outline->TreeRoot()->OutlineChild(0);
  EXPECT_EQ(main->SettledCount(), 1);
  ASSERT_EQ(main->ChildNodeCount(), 2);
  for (Integer g = 0; g < 2; ++g) {
    EXPECT_EQ(main->OutlineChild(g)->ChildNodeCount(), 0) << g;
    EXPECT_EQ(main->OutlineChild(g)->SettledCount(), std::vector<Integer>({3, 1})[std::size_t(g)]) << g;
  }
  // What the pages show is unchanged by the sharing.
  EXPECT_EQ(outlines_[6], std::string(kCommand) + Node(1, "ntRoot", -1, "") + Node(2, "ntReport", 1, "Main") +
                              Node(3, "ntGroup", 1, "A") + Pages(4, 1, 2) + Node(3, "ntGroup", 3, "B") + Pages(4, 3, 5) +
                              Node(3, "ntGroup", 6, "C") + Pages(4, 6, 6));
}

// Many group breaks, one record a group: the last page's outline lists every group once, in the
// order of the data, each with the page entries of the pages its header, record and footer print
// on, and every page lists exactly the groups begun up to it.  The groups done with settle as
// entries (the report entry keeps a few nodes, not one a group), and that the copies share them
// changes nothing of what pages show; a group whose entry is refused leaves its page entries in
// its place.
TEST_F(OutlineTest, TheLastPageListsEveryGroupInOrder) {
  struct Case {
    const char* name;
    Integer groups;
    Integer header;   // thousandths of a mm
    const char* refused;
  };
  const Case cases[] = {
      {"entries opened by the first detail", 93, 0, ""},
      {"entries opened by a shown header", 71, 2000, ""},
      {"a refused group's page entries in its place", 40, 0, "G017"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEngineReport report;
    std::map<Integer, std::string> outlines;
    // The first and last page each group prints on, from the pages' texts ("G" and three digits).
    std::map<std::string, std::pair<Integer, Integer>> pagesOf;
    report.Report()->Engine()->OnPageReady = [&](TrpCustomEngine* Engine) {
      TrpPage* page = Engine->GetPage();
      if (!page->Calculation()) {
        const Integer no = page->AbsolutePageNo();
        outlines[no] = OutlineLinesOf(page);
        const std::string dump = PageDumpText(page, false);
        for (std::size_t at = dump.find('G'); at != std::string::npos; at = dump.find('G', at + 1)) {
          if (at + 4 > dump.size() || !std::isdigit(static_cast<unsigned char>(dump[at + 1]))) continue;
          auto [entry, made] = pagesOf.try_emplace(dump.substr(at, 4), no, no);
          if (!made) entry->second.second = std::max(entry->second.second, no);
        }
      }
      report.Report()->PublishPage();
    };
    report.Report()->OnOutlineNodeCreate = [&c](TObject*, TrpOutlineNode* Node, bool& Accept) {
      Accept = Node->Caption() != c.refused;
    };
    std::vector<std::string> lines, names;
    for (Integer g = 0; g < c.groups; ++g) {
      std::string name = IntToStr(g + 1);
      name = "G" + std::string(3 - name.size(), '0') + name;
      names.push_back(name);
      lines.push_back(name + "," + name + "/R");
    }
    report.SetData(lines);
    report.AddText(report.AddBand<TrpDetailBand>(50000), "", 2, 0, 1000);
    TrpGroup* group = report.AddGroup(1, c.header, 1000);
    if (c.header > 0) report.AddText(group->HeaderBand(), "H", 1, 0, 1000);
    report.AddText(group->FooterBand(), "F", 1, 0, 1000);
    report.Request(psAll);
    ASSERT_EQ(pagesOf.size(), names.size());
    ASSERT_GT(outlines.rbegin()->first, 5);
    for (const auto& [page, text] : outlines) {
      SCOPED_TRACE(page);
      std::string expected = std::string(kCommand) + Node(1, "ntRoot", -1, "") + Node(2, "ntReport", 1, "Main");
      for (const std::string& name : names) {
        const auto [first, last] = pagesOf[name];
        if (first > page) break;
        if (name != c.refused) {
          expected += Node(3, "ntGroup", first, name) + Pages(4, first, std::min(last, page));
          continue;
        }
        // Its page entries move up, but for a page the report entry has one for already.
        for (Integer p = first; p <= std::min(last, page); ++p)
          if (expected.find("\n" + Node(3, "ntPage", p, "Page " + IntToStr(p))) == std::string::npos)
            expected += Node(3, "ntPage", p, "Page " + IntToStr(p));
      }
      EXPECT_EQ(text, expected);
    }
    const auto* outline = dynamic_cast<const TrpOutline*>(report.Report()->Outline());
    ASSERT_NE(outline, nullptr);
    const TrpOutlineNode* main = outline->TreeRoot()->OutlineChild(0);
    EXPECT_LE(main->ChildNodeCount(), 3);
    EXPECT_GE(main->SettledCount(), c.groups - 3);
  }
}

// "Caption[children]" of an entry and the entries below it.
std::string EntryText(const TrpOutlineEntry& Entry) {
  std::string text = Entry.Caption;
  if (Entry.Children.empty()) return text;
  text += "[";
  for (std::size_t i = 0; i < Entry.Children.size(); ++i) text += (i > 0 ? " " : "") + EntryText(*Entry.Children[i]);
  return text + "]";
}

TEST(OutlineCopy, FollowsEveryChangeBelowItAndSharesTheRest) {
  struct Case {
    const char* name;
    std::function<void(TrpOutlineNode* Report, TrpOutlineNode* B)> change;
    const char* copy;
  };
  const Case cases[] = {
      {"a caption deep down", [](TrpOutlineNode*, TrpOutlineNode* B) { B->OutlineChild(0)->SetCaption("P2"); },
       "[Main[A[Page 1] B[P2]]]"},
      {"a new page entry", [](TrpOutlineNode*, TrpOutlineNode* B) { TrpOutlineNode::Make(B, "Page 3", ntPage, 3); },
       "[Main[A[Page 1] B[Page 2 Page 3]]]"},
      {"an entry freed", [](TrpOutlineNode*, TrpOutlineNode* B) { FreeObject(B->OutlineChild(0)); },
       "[Main[A[Page 1] B]]"},
      {"an entry made inactive: its entries move up",
       [](TrpOutlineNode*, TrpOutlineNode* B) { B->SetActive(false); }, "[Main[A[Page 1] Page 2]]"},
      {"a page entry twice under one entry is copied once",
       [](TrpOutlineNode*, TrpOutlineNode* B) { TrpOutlineNode::Make(B, "again", ntPage, 2); },
       "[Main[A[Page 1] B[Page 2]]]"},
      {"an entry moved to another", [](TrpOutlineNode* Report, TrpOutlineNode* B) { B->SetParentNode(Report->OutlineChild(0)); },
       "[Main[A[Page 1 B[Page 2]]]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrpOutlineNodePtr root(TrpOutlineNode::Make(nullptr, "", ntRoot, -1));
    TrpOutlineNode* report = TrpOutlineNode::Make(root.get(), "Main", ntReport, 1);
    TrpOutlineNode::Make(TrpOutlineNode::Make(report, "A", ntGroup, 1), "Page 1", ntPage, 1);
    TrpOutlineNode* b = TrpOutlineNode::Make(report, "B", ntGroup, 2);
    TrpOutlineNode::Make(b, "Page 2", ntPage, 2);
    const TrpOutlineEntryPtr before = root->ActiveCopy();
    ASSERT_EQ(EntryText(*before), "[Main[A[Page 1] B[Page 2]]]");
    EXPECT_EQ(root->ActiveCopy(), before);   // nothing changed: the same copy
    c.change(report, b);
    const TrpOutlineEntryPtr after = root->ActiveCopy();
    EXPECT_EQ(EntryText(*after), c.copy);
    EXPECT_EQ(EntryText(*before), "[Main[A[Page 1] B[Page 2]]]");   // the earlier copy stays as it was
    // A's page entry did not change: both copies share it.
    EXPECT_EQ(after->Children[0]->Children[0]->Children[0], before->Children[0]->Children[0]->Children[0]);
  }
}

// Settled page entries are shared, not copied, by every later copy of their node (a report entry
// of 30,000 page entries was copied at every page end); a page settled twice is left out, and an
// inactive node's settled entries still take its place.
TEST(OutlineCopy, SettledPageEntriesAreSharedByEveryLaterCopy) {
  TrpOutlineNodePtr root(TrpOutlineNode::Make(nullptr, "", ntRoot, -1));
  TrpOutlineNode* report = TrpOutlineNode::Make(root.get(), "Main", ntReport, 1);
  std::vector<TrpOutlineEntryPtr> copies;
  for (Integer page = 1; page <= 3; ++page) {
    TrpOutlineNode::Make(report, "Page " + IntToStr(page), ntPage, page);
    report->SettlePageEntries();
    copies.push_back(root->ActiveCopy());
  }
  TrpOutlineNode::Make(report, "again", ntPage, 2);
  report->SettlePageEntries();
  TrpOutlineNode::Make(report, "Page 4", ntPage, 4);   // not settled yet
  const TrpOutlineEntryPtr last = root->ActiveCopy();
  EXPECT_EQ(report->ChildNodeCount(), 1);
  EXPECT_EQ(EntryText(*copies[0]), "[Main[Page 1]]");
  EXPECT_EQ(EntryText(*copies[2]), "[Main[Page 1 Page 2 Page 3]]");
  EXPECT_EQ(EntryText(*last), "[Main[Page 1 Page 2 Page 3 Page 4]]");
  EXPECT_EQ(last->Children[0]->Children.SharedCount(), 3u);
  EXPECT_EQ(last->Children[0]->Children[0], copies[0]->Children[0]->Children[0]);
  report->SetActive(false);
  EXPECT_EQ(EntryText(*root->ActiveCopy()), "[Page 1 Page 2 Page 3 Page 4]");
}

TEST(OutlineCopy, ANodeCountsItsChildrenThatWaitForPageEntries) {
  TrpOutlineReportNodeCreator creator(nullptr);
  TrpOutlineNodePtr parent(TrpOutlineNode::Make(nullptr, "", ntRoot, -1));
  TrpOutlineNodePtr other(TrpOutlineNode::Make(nullptr, "", ntRoot, -1));
  TrpOutlineNode* child = TrpOutlineNode::Make(parent.get(), "A", ntGroup, 1);
  EXPECT_FALSE(parent->HasWaitingChild());
  child->SetNodeCreator(&creator);
  EXPECT_TRUE(parent->HasWaitingChild());
  child->SetParentNode(other.get());   // the wait moves with the child
  EXPECT_FALSE(parent->HasWaitingChild());
  EXPECT_TRUE(other->HasWaitingChild());
  FreeObject(child);   // a freed child waits no more
  EXPECT_FALSE(other->HasWaitingChild());
}

TEST_F(OutlineTest, TheCommandCopiesComparesAndStreamsItsTree) {
  TrpOutlineNodePtr root(TrpOutlineNode::Make(nullptr, "", ntRoot, -1));
  TrpOutlineNode* report = TrpOutlineNode::Make(root.get(), "Main", ntReport, 1);
  TrpOutlineNode::Make(report, "A", ntGroup, 1);
  PagePtr page = MakeTestPage(1, 1);
  auto* command = new TrpOutlineDrawCommand(nullptr);
  command->SetOutlineTree(CopyOutlineTree(root.get()).release());
  command->SetCompleted(true);
  command->SetPage(page.get());

  TrpOutlineDrawCommand copy(nullptr);
  copy.Assign(command);
  EXPECT_TRUE(copy.IsEqual(command));
  EXPECT_NE(copy.OutlineTree(), command->OutlineTree());
  copy.OutlineTree()->OutlineChild(0)->OutlineChild(0)->SetCaption("B");
  EXPECT_FALSE(copy.IsEqual(command));
  copy.Assign(command);
  copy.SetCompleted(false);
  EXPECT_FALSE(copy.IsEqual(command));

  // Read back, the tree is the command's again, not a page's command.
  TMemoryStream stream;
  stream.WriteComponent(page.get());
  stream.SetPosition(0);
  PagePtr read(NewObject<TrpPage>(nullptr));
  stream.ReadComponent(read.get());
  ASSERT_EQ(read->GetDrawCommandCount(), 1);
  const auto* back = dynamic_cast<const TrpOutlineDrawCommand*>(read->GetOutlineDrawCommand());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->IsEqual(command));
  EXPECT_EQ(PageDumpText(read.get()), PageDumpText(page.get()));
}

// A stream that fails inside the tree's root, after the root became the command's tree: the
// reader frees the root it made, and the command, told so, frees nothing twice (cut at every
// byte of the root's properties; the test runs under AddressSanitizer).
TEST_F(OutlineTest, ATreeFreedByAFailedReadIsForgottenByItsCommand) {
  PagePtr page = MakeTestPage(1, 1);
  auto* command = new TrpOutlineDrawCommand(nullptr);
  TrpOutlineNodePtr root(TrpOutlineNode::Make(nullptr, "Root caption", ntRoot, -1));
  TrpOutlineNode::Make(root.get(), "Main", ntReport, 1);
  command->SetOutlineTree(root.release());
  command->SetPage(page.get());
  TMemoryStream stream;
  stream.WriteComponent(page.get());
  const std::string bytes(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
  const std::size_t caption = bytes.find("Root caption");
  ASSERT_NE(caption, std::string::npos);
  for (std::size_t cut = caption - 8; cut < caption + 24; ++cut) {
    TMemoryStream damaged;
    damaged.WriteBuffer(bytes.data(), static_cast<Integer>(cut));
    damaged.SetPosition(0);
    PagePtr read(NewObject<TrpPage>(nullptr));
    EXPECT_THROW(damaged.ReadComponent(read.get()), Exception) << "cut at " << cut;
  }

  // Freed by its holder's neighbour directly: the command holds no tree any more.
  TrpOutlineDrawCommand alone(nullptr);
  alone.SetOutlineTree(TrpOutlineNode::Make(nullptr, "", ntRoot, -1));
  FreeObject(alone.OutlineTree());
  EXPECT_EQ(alone.OutlineTree(), nullptr);
}

TEST_F(OutlineTest, TheErrorTexts) {
  TrpOutline outline(nullptr);
  try {
    outline.Initialize();
    FAIL() << "no error";
  } catch (const EOutlineError& e) {
    EXPECT_EQ(e.Message(), "TrpOutline.Initialize: Report is nil.");
  }
  TrpDetailBand band(nullptr);
  try {
    outline.CreateNodeCreator(&band, nullptr);
    FAIL() << "no error";
  } catch (const EOutlineError& e) {
    EXPECT_EQ(e.Message(),
              "TrpOutline.CreateNodeCreator: The outline participant does not support the IrpOutlineParticipant "
              "interface.");
  }
  // A report creator told of a generation start without its outline, then without its participant.
  TrpOutlineReportNodeCreator creator(nullptr);
  for (const char* expected : {"TrpOutlineReportNodeCreator.EventNotify: Outline is nil",
                               "TrpOutlineReportNodeCreator.EventNotify: NodeCreatorComponent is nil"}) {
    try {
      creator.EventNotify(nullptr, 91, nullptr);
      FAIL() << "no error";
    } catch (const EOutlineError& e) {
      EXPECT_EQ(e.Message(), expected);
    }
    creator.Setup(nullptr, nullptr, &outline);
  }
}

}  // namespace
