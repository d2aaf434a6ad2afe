// TWideStrings over a plain list: line splitting and joining, case-blind finding against exact
// equality, objects travelling with their items, updates, the 8-bit view, assigning to and from
// 8-bit lists, and streaming as "WideStrings".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/lists/wide_strings.h"
#include "platform/core/runtime/exceptions.h"
#include "stream_fixtures.h"

namespace {

// The items in a vector; SetUpdateState calls are logged.
class TVectorWideStrings : public TWideStrings {
 public:
  // The three editing overrides log nothing themselves, so updates shows only the SetUpdateState
  // calls made by the base class.
  void Clear() override { items.clear(); }
  // Index must name an existing item: the iterator arithmetic isn't checked, unlike the at() calls
  // in the accessors below.
  void Delete(Integer Index) override { items.erase(items.begin() + Index); }
  // A new item starts with a null object because Insert receives only text; PutObject attaches an
  // object afterwards. Index may equal the size, which appends.
  void Insert(Integer Index, const WideString& S) override { items.insert(items.begin() + Index, {S, nullptr}); }

  std::vector<std::pair<WideString, TObject*>> items;
  std::vector<bool> updates;

 protected:
  // at() throws std::out_of_range for a bad index, and a negative one becomes a huge size_t, so it
  // is caught as well.
  WideString Get(Integer Index) const override { return items.at(size_t(Index)).first; }
  Integer GetCount() const override { return Integer(items.size()); }
  TObject* GetObject(Integer Index) const override { return items.at(size_t(Index)).second; }
  void PutObject(Integer Index, TObject* AObject) override { items.at(size_t(Index)).second = AObject; }
  void SetUpdateState(bool Updating) override { updates.push_back(Updating); }
};

// Reads through the public Count and Strings, so the comparisons see what a caller of TWideStrings
// sees.
std::vector<WideString> Texts(const TWideStrings& list) {
  std::vector<WideString> texts;
  for (Integer i = 0; i < list.Count(); ++i) texts.push_back(list.Strings(i));
  return texts;
}

TEST(WideStringsText, SplitsAtEveryLineBreakAndJoinsWithCrLf) {
  const struct {
    std::u16string text;
    std::vector<WideString> items;
  } cases[] = {
      {u"a\r\nb\nc\u2028d", {u"a", u"b", u"c", u"d"}},
      {u"a\rb\vc\fd\u2029e", {u"a", u"b", u"c", u"d", u"e"}},
      {u"a\r\n", {u"a"}},                               // a final break adds no empty item
      {u"a\r\n\r\nb", {u"a", u"", u"b"}},               // an empty line between stays
      {u"a\n\rb", {u"a", u"", u"b"}},                   // LF CR is two breaks
      {std::u16string(u"a\0b", 3), {u"a"}},             // the text ends at NUL
      {u"", {}},
  };
  for (const auto& c : cases) {
    TVectorWideStrings list;
    // Writing items directly leaves the update log empty, and the old item shows that SetText
    // replaces the content instead of appending to it.
    list.items = {{u"old", nullptr}};
    list.SetText(c.text);
    EXPECT_EQ(Texts(list), c.items);
    // The order matters: true opens the update and false closes it. A separate update for clearing
    // or for one of the lines would make the log longer.
    EXPECT_EQ(list.updates, (std::vector<bool>{true, false})) << "one update around the whole split";
  }
  TVectorWideStrings list;
  // The lone LF comes back as CR LF, and the last item gets a break although the input had none
  // after x.
  list.SetText(u"\u4E2D\nx");
  EXPECT_EQ(list.Text(), u"\u4E2D\r\nx\r\n");
}

TEST(WideStringsFind, IndexOfIgnoresCaseWhileEqualsDoesNot) {
  TVectorWideStrings a, b;
  // The accented letter differs only in case between the lists (U+00C9 and U+00E9), so the match
  // must fold case beyond ASCII.
  a.SetText(u"Apple\n\u00C9clair");
  b.SetText(u"apple\n\u00E9clair");
  EXPECT_EQ(a.IndexOf(u"APPLE"), 0);
  EXPECT_EQ(a.IndexOf(u"\u00E9CLAIR"), 1);
  EXPECT_EQ(a.IndexOf(u"pear"), -1);
  EXPECT_FALSE(a.Equals(&b));
  // The same list now gets identical text, which shows that case alone made the first comparison
  // fail.
  b.SetText(u"Apple\n\u00C9clair");
  EXPECT_TRUE(a.Equals(&b));
}

TEST(WideStringsObjects, ObjectsTravelWithTheirItems) {
  // The list holds plain pointers and frees none of these; they are declared before it and so
  // outlive it.
  TObject one, two, three;
  TVectorWideStrings list;
  list.AddObject(u"one", &one);
  list.AddObject(u"two", &two);
  list.AddObject(u"three", &three);
  list.Exchange(0, 2);
  EXPECT_EQ(Texts(list), (std::vector<WideString>{u"three", u"two", u"one"}));
  EXPECT_EQ(list.Objects(0), &three);
  EXPECT_EQ(list.Objects(2), &one);
  // Taking three out of three, two, one leaves two, one; putting it back at index 2 gives two,
  // one, three.
  list.Move(0, 2);
  EXPECT_EQ(Texts(list), (std::vector<WideString>{u"two", u"one", u"three"}));
  EXPECT_EQ(list.Objects(2), &three);
  // After the move, index 1 holds the item one, so its object must still be &one once the text
  // changes.
  list.SetStrings(1, u"uno");
  EXPECT_EQ(list.Objects(1), &one) << "replacing a text keeps its object";
  // Drops what the earlier edits logged, so that only the nested pair below is counted.
  list.updates.clear();
  list.BeginUpdate();
  // Updates nest: the inner begin and end report nothing, and only the outermost pair reaches
  // SetUpdateState.
  list.BeginUpdate();
  list.EndUpdate();
  list.EndUpdate();
  EXPECT_EQ(list.updates, (std::vector<bool>{true, false}));
}

TEST(WideStringsAnsi, TheEightBitViewAndAssigningBothWays) {
  TVectorWideStrings wide;
  // U+0E01 has a code page 874 byte, 0xA1, while U+4E2D has none and shows as a question mark.
  wide.SetText(u"a\u0E01\n\u4E2D");
  TStrings* view = wide.AnsiStrings();
  EXPECT_EQ(view->Count(), 2);
  EXPECT_EQ(view->Strings(0), std::string("a\xA1"));   // ko kai in code page 874
  EXPECT_EQ(view->Strings(1), "?");
  // The view writes through to the wide list: byte 0xA2 arrives there as U+0E02 at index 2.
  view->Add("\xA2");
  EXPECT_EQ(wide.Strings(2), u"\u0E02");

  TObject object;
  TStringList ansi;
  ansi.AddObject("\xA1", &object);
  ansi.Add("b");
  wide.Assign(&ansi);
  EXPECT_EQ(Texts(wide), (std::vector<WideString>{u"\u0E01", u"b"}));
  EXPECT_EQ(wide.Objects(0), &object);

  // Going to 8 bits loses text: U+4E2D reaches the 8-bit list as a question mark, while the wide
  // copy below keeps it.
  wide.SetText(u"x\n\u4E2D");
  ansi.Assign(&wide);
  EXPECT_EQ(ansi.Text(), "x\r\n?\r\n");
  TVectorWideStrings copy;
  copy.Assign(&wide);
  EXPECT_TRUE(copy.Equals(&wide));
  EXPECT_THROW(wide.Assign(nullptr), EConvertError);
}

// A component publishing a wide list, to stream it.
class TWideHolder : public TComponent {
  PR_CLASS(TWideHolder, TComponent)

 public:
  explicit TWideHolder(TComponent* AOwner) : TComponent(AOwner) {}
  TWideStrings* Items() const { return items_.get(); }
  // Copies the content into the holder's own list, so the caller keeps ownership of Value and
  // items_ is never replaced.
  void SetItems(TWideStrings* Value) { items_->Assign(Value); }

 private:
  std::unique_ptr<TVectorWideStrings> items_ = std::make_unique<TVectorWideStrings>();
};

}  // namespace

PR_PUBLISH(TWideHolder) { p.Property("Items", &TWideHolder::Items, &TWideHolder::SetItems); }

namespace {

TEST(WideStringsStreaming, ItemsRoundTripAsWideStringsAndAnEmptyListIsNotWritten) {
  // The reader is given no root instance, so it has to find the class by the name in the stream;
  // registration must come first.
  RegisterClasses({TWideHolder::StaticClass()});
  TWideHolder holder(nullptr);
  holder.SetName("Holder");
  // Written before any item is added, to show that an empty list leaves no WideStrings entry in
  // the bytes.
  const std::string empty = WriteComponentBytes(&holder);
  EXPECT_EQ(empty.find("WideStrings"), std::string::npos);
  // U+1F600 takes two UTF-16 units, so the round trip also covers a surrogate pair.
  holder.Items()->SetText(u"plain\n\u4E2D\U0001F600");
  const std::string bytes = WriteComponentBytes(&holder);
  EXPECT_NE(bytes.find("Items.WideStrings"), std::string::npos);
  auto read = ReadComponentBytes(bytes);
  auto* copy = dynamic_cast<TWideHolder*>(read.get());
  // Stops the test here on a wrong class, since copy is dereferenced below.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Texts(*copy->Items()), (std::vector<WideString>{u"plain", u"\u4E2D\U0001F600"}));
}

}  // namespace
