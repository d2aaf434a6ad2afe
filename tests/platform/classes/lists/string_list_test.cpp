/*
 * Checks the string list as text and as a container: joining and splitting with delimiters and
 * line ends, sorted insertion, name=value lines, files, change events and attached objects. Many
 * tests go both ways, setting a text and reading the items, or filling the items and reading the
 * text. Delimiter, quote character, sorting and duplicate mode are states of the list that alter
 * what later calls do, so the tests set them before adding strings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "tests/support/os/temp_folder.h"

namespace {

std::vector<std::string> ListItems(const TStrings& list) {
  std::vector<std::string> items;
  for (Integer i = 0; i < list.Count(); ++i) items.push_back(list.Strings(i));
  return items;
}

// Clears first and then adds one by one, so the list's own rules for adding apply.
void Fill(TStrings& list, const std::vector<std::string>& items) {
  list.Clear();
  for (const auto& s : items) list.Add(s);
}

TEST(StringListCommaText, JoinsAndQuotesWhatNeedsIt) {
  // Thai letters are bytes above 0x7F in code page 874; the case below shows that such bytes alone
  // do not call for quotes.
  const std::string thai("รหัส"_cp874);
  struct Case {
    std::vector<std::string> items;
    std::string text;
  };
  const Case cases[] = {
      {{"a", "b c", "d\"e", ""}, R"(a,"b c","d""e",)"},   // an empty string is quoted only alone
      {{""}, R"("")"},
      {{}, ""},
      {{"x,y", "tab\there"}, "\"x,y\",\"tab\there\""},
      {{thai, "1"}, thai + ",1"},
  };
  for (const Case& c : cases) {
    TStringList list;
    Fill(list, c.items);
    EXPECT_EQ(list.CommaText(), c.text);
  }
}

// Both commas and blanks separate, but only commas create empty items: "a," gives two items, three
// blanks give none. Blanks around a comma disappear, a doubled quote inside quotes stands for one,
// and a quote left open runs to the end of the text.
TEST(StringListCommaText, SplitsAtCommasAndBlanksOutsideQuotes) {
  struct Case {
    std::string text;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {R"(a, "b c" ,d)", {"a", "b c", "d"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {R"("x""y",z)", {"x\"y", "z"}},
      {"one two", {"one", "two"}},
      {R"("unterminated)", {"unterminated"}},
      {"   ", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    TStringList list;
    // The old item shows that setting the text replaces the content, also when the new text is
    // empty.
    list.Add("old");
    list.SetCommaText(c.text);
    EXPECT_EQ(ListItems(list), c.items) << c.text;
  }
}

TEST(StringListDelimitedText, OwnDelimiterAndQuoteRoundTrip) {
  TStringList list;
  list.SetDelimiter(';');
  list.SetQuoteChar('\'');
  const std::vector<std::string> items = {"a;b", "c", "it's", "two words", "", "x,y"};
  Fill(list, items);
  // What needs quoting follows the list's own pair: "a;b" holds the delimiter, "it's" doubles the
  // quote character, and "x,y" stays bare because the comma means nothing here.
  EXPECT_EQ(list.DelimitedText(), "'a;b';c;'it''s';'two words';;x,y");
  TStringList copy;
  copy.SetDelimiter(';');
  copy.SetQuoteChar('\'');
  copy.SetDelimitedText(list.DelimitedText());
  EXPECT_EQ(ListItems(copy), items);
  EXPECT_EQ(list.CommaText(), R"(a;b,c,it's,"two words",,"x,y")");   // CommaText keeps its own pair
  EXPECT_EQ(list.Delimiter(), ';');
}

TEST(SortedStringList, DuplicatesFollowTheirMode) {
  struct Case {
    TDuplicates mode;
    std::vector<std::string> items;
    Integer indexOfSecondB;   // what Add("B") answers
  };
  const Case cases[] = {
      {dupIgnore, {"a", "b", "c"}, 1},
      {dupAccept, {"a", "B", "b", "c"}, 1},
  };
  // The lists ignore case, so "B" equals "b". In ignore mode Add answers the index of the string
  // already there; in accept mode it inserts "B" in front of "b". Both times the answer is 1, and
  // only the items tell the modes apart.
  for (const Case& c : cases) {
    TStringList list;
    list.SetDuplicates(c.mode);
    list.SetSorted(true);
    for (const char* s : {"c", "a", "b"}) list.Add(s);
    EXPECT_EQ(list.Add("B"), c.indexOfSecondB);
    EXPECT_EQ(ListItems(list), c.items);
    Integer index = -1;
    EXPECT_TRUE(list.Find("C", index));
    EXPECT_EQ(index, static_cast<Integer>(c.items.size()) - 1);
    // On a miss, Find still sets the index to where the string would belong: "bb" falls just
    // before "c", the last item.
    EXPECT_FALSE(list.Find("bb", index));
    EXPECT_EQ(index, static_cast<Integer>(c.items.size()) - 1);
  }
  TStringList list;
  list.SetDuplicates(dupError);
  list.SetSorted(true);
  list.Add("b");
  try {
    list.Add("B");
    FAIL() << "no exception";
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "String list does not allow duplicates");
  }
  try {
    // Refused although "a" would sort to index 0 anyway: a sorted list does not take positions
    // from the caller.
    list.Insert(0, "a");
    FAIL() << "no exception";
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "Operation not allowed on sorted list");
  }
  EXPECT_THROW(list.SetStrings(0, "z"), EStringListError);
}

// Find relies on the order, so changing how strings compare has to sort the list again; otherwise
// some strings would be missed although they are present.
TEST(SortedStringList, SwitchingCaseSensitivityKeepsItSorted) {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(dupAccept);
  for (const char* s : {"b", "B", "a", "A"}) list.Add(s);
  list.SetCaseSensitive(true);
  for (Integer i = 0; i < list.Count(); ++i) {
    Integer index = -1;
    EXPECT_TRUE(list.Find(list.Strings(i), index)) << list.Strings(i);
    EXPECT_EQ(index, i);
  }
  EXPECT_EQ(list.IndexOf("a") == list.IndexOf("A"), false);
}

TEST(StringListNames, NamesValuesAndValueFromIndex) {
  TStringList list;
  Fill(list, {"a=1", "B=2=3", "c", "=empty"});
  EXPECT_EQ(list.Names(0), "a");
  EXPECT_EQ(list.Names(1), "B");
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.Values("b"), "2=3");
  EXPECT_EQ(list.Values("missing"), "");
  EXPECT_EQ(list.ValueFromIndex(1), "2=3");
  EXPECT_EQ(list.ValueFromIndex(3), "empty");
  EXPECT_EQ(list.IndexOfName("A"), 0);
  EXPECT_EQ(list.IndexOfName("c"), -1);
  // "c" has no separator and so does not count as a name; a new line "c=3" is appended and the old
  // "c" stays. An empty value removes the line "a=1", and "B" is replaced where it stands.
  list.SetValues("c", "3");
  list.SetValues("a", "");
  list.SetValues("B", "x");
  EXPECT_EQ(ListItems(list), (std::vector<std::string>{"B=x", "c", "=empty", "c=3"}));
  list.SetValueFromIndex(3, "4");
  EXPECT_EQ(list.Strings(3), "c=4");
  // The new separator applies to the lines already there as well, so "k:v" is now the line with
  // the name "k".
  list.SetNameValueSeparator(':');
  list.Add("k:v");
  EXPECT_EQ(list.Values("k"), "v");
}

TEST(StringListText, SplitsOnEveryLineEndAndJoinsWithCrLf) {
  TStringList list;
  list.SetText("a\r\nb\nc\rd");
  EXPECT_EQ(ListItems(list), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
  // The explicit length keeps the zero byte, at which a plain literal would end. The seven bytes
  // give two items, "x\0y" and an empty one; the last line end closes a line and does not open
  // another.
  list.SetText(std::string("x\0y\r\n\r\n", 7));
  EXPECT_EQ(ListItems(list), (std::vector<std::string>{std::string("x\0y", 3), ""}));
  list.SetText("");
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringListFiles, SaveWritesCrLfAndLoadAcceptsAnyLineEnd) {
  TempFolder folder;
  TStringList list;
  Fill(list, {"one", "two"});
  list.SaveToFile(folder / "out.txt");
  EXPECT_EQ(ReadRawFile(folder / "out.txt"), "one\r\ntwo\r\n");
  // Mixes LF and CRLF and leaves the last line without an end; "z" must still be loaded.
  WriteRawFile(folder / "in.txt", "x\ny\r\nz");
  list.LoadFromFile(folder / "in.txt");
  EXPECT_EQ(ListItems(list), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_THROW(list.LoadFromFile(folder / "missing.txt"), EFOpenError);
}

// OnChanging comes with the first BeginUpdate and OnChange with the last EndUpdate, so two nested
// pairs with an addition and a deletion raise each counter by one, from 1 to 2.
TEST(StringListEvents, UpdatesAreReportedOnceAroundTheOutermostPair) {
  TStringList list;
  int changing = 0, changed = 0;
  list.OnChanging = [&](TObject* sender) {
    EXPECT_EQ(sender, &list);
    ++changing;
  };
  list.OnChange = [&](TObject*) { ++changed; };
  list.Add("a");
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 1);
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add("b");
  list.Delete(0);
  list.EndUpdate();
  EXPECT_EQ(changed, 1);
  list.EndUpdate();
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(changed, 2);
  list.Clear();
  list.Clear();   // already empty: no change
  EXPECT_EQ(changed, 3);
}

TEST(StringListObjects, ObjectsTravelWithTheirStrings) {
  TStringList source;
  // These two lists serve merely as objects to point at; they live on the stack, so a list holding
  // them must not free them.
  TStringList a, b;
  source.AddObject("x", &a);
  source.AddObject("y", &b);
  // Exchange turns x, y into y, x and Move(1, 0) restores it; after each step the object must
  // still stand beside its own string.
  source.Exchange(0, 1);
  EXPECT_EQ(source.Objects(0), &b);
  source.Move(1, 0);
  EXPECT_EQ(source.Strings(0), "x");
  EXPECT_EQ(source.Objects(0), &a);
  TStringList copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.IndexOfObject(&b), 1);
  EXPECT_TRUE(copy.Equals(&source));
  // Index 2 is one past the last of the two items.
  EXPECT_THROW(copy.Objects(2), EStringListError);
  EXPECT_THROW(copy.Strings(-1), EStringListError);
}

}  // namespace
