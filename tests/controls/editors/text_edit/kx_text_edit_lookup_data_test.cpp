// The text editor's lookup without a list box: prefix search from the start or after the current
// item, the not-found rule of each editing style, moving by key, and the current key with the
// selection it fires.  Then a lookup naming a list class: the list it makes and sets up, moving
// the highlight of a shown list, the list's item changes and clicks reaching the lookup, and the
// mouse over the list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_edit_list_box.h"
#include "controls/editors/text_edit/kx_text_edit_lookup_data.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/variant/variant.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/forms/form.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// Text properties whose editing style the test chooses (list styles come from drop-down editors).
class TStyledTextProperties : public TkxCustomTextEditProperties {
  PR_CLASS(TStyledTextProperties, TkxCustomTextEditProperties)

 public:
  using TkxCustomTextEditProperties::TkxCustomTextEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TStyledTextProperties(AOwner); }
  TkxTextEntryStyle GetEditingStyle() const override { return style; }
  TkxTextEntryStyle style = tesFreeText;
};

// An editor owning a lookup; it logs the incremental-search-typing flag the lookup sets.
class TLookupHostEdit : public TkxCustomEdit, public IkxLookupOwner {
 public:
  explicit TLookupHostEdit(TComponent* AOwner) : TkxCustomEdit(AOwner, false, &TStyledTextProperties::Create) {}
  TStyledTextProperties* TextProperties() const { return static_cast<TStyledTextProperties*>(Properties()); }
  void SetIncrementalSearchTyping(bool Value) override { typing.push_back(Value); }
  std::vector<bool> typing;
};

}  // namespace

PR_IMPLEMENT_CLASS(TStyledTextProperties)

namespace {

class TextEditLookupData : public uitest::UiTest {
 protected:
  TextEditLookupData() {
    form_ = NewForm("LookupForm", false);
    edit_ = new TLookupHostEdit(form_);
    edit_->SetParent(form_);
    lookup_.reset(static_cast<TkxCustomTextEditLookupData*>(edit_->TextProperties()->GetLookupDataClass()(edit_)));
    lookup_->OnSelectItem = [this](TObject* Sender) {
      EXPECT_EQ(Sender, lookup_.get());
      ++selections_;
    };
  }
  ~TextEditLookupData() override {
    lookup_.reset();
    delete form_;
  }

  void SetItems(std::initializer_list<std::string> items) {
    for (const std::string& item : items) edit_->TextProperties()->LookupItems()->Add(item);
  }
  void SetItemCount(Integer count) {
    for (Integer i = 0; i < count; ++i) edit_->TextProperties()->LookupItems()->Add("item " + std::to_string(i));
  }
  IkxTextEditLookupData& Lookup() { return *lookup_; }
  Integer CurrentKey() {
    Variant key;
    Lookup().GetCurrentKey(key);
    return key.AsInteger();
  }

  TForm* form_ = nullptr;
  TLookupHostEdit* edit_ = nullptr;
  std::unique_ptr<TkxCustomTextEditLookupData> lookup_;
  int selections_ = 0;
};

TEST_F(TextEditLookupData, LocateFindsAPrefixInTheItemsOwnCaseAndNeverWraps) {
  struct Case {
    TkxTextEntryStyle style;
    Integer current;   // current and highlighted item before the search
    std::string text;
    bool fromCurrent;
    bool found;
    std::string text_after, tail;
    Integer current_after;
  };
  const Case cases[] = {
      {tesFreeText, -1, "ap", false, true, "Ap", "ple", 0},
      {tesFreeText, -1, "APR", false, true, "apr", "icot", 1},
      {tesFreeText, 0, "ap", true, true, "ap", "ricot", 1},        // after the current Apple
      {tesFreeText, 1, "ap", true, false, "ap", "", -1},           // after apricot: nothing, no wrap
      {tesFreeText, 0, "pear", false, false, "pear", "", -1},      // free text forgets the current item
      {tesListAssisted, 0, "", false, false, "", "", -1},          // an empty text resets
      {tesListAssisted, 0, "pear", false, false, "pear", "", 0},   // any other miss keeps
      {tesListOnly, 0, "", false, false, "", "", 0},               // list-only keeps
      {tesListOnly, 0, "pear", false, false, "pear", "", 0},
  };
  SetItems({"Apple", "apricot"});
  for (const Case& c : cases) {
    edit_->TextProperties()->style = c.style;
    lookup_->SetCurrentIndex(c.current);
    std::string text = c.text, tail;
    EXPECT_EQ(Lookup().Locate(text, tail, c.fromCurrent), c.found) << c.text << " from " << c.current;
    EXPECT_EQ(text, c.text_after) << c.text;
    EXPECT_EQ(tail, c.tail) << c.text;
    EXPECT_EQ(CurrentKey(), c.current_after) << c.text << " style " << c.style;
  }
}

TEST_F(TextEditLookupData, GoMovesByDirectionAndSelectsAtOnceWithoutAList) {
  struct Case {
    Integer count, from;
    TkxLookupGoDirection direction;
    bool circular;
    Integer to;
  };
  const Case cases[] = {
      {20, -1, lgPageDown, false, 7},   // a page is 8 rows: from none to the eighth item
      {20, 10, lgPageDown, false, 17}, {20, 15, lgPageDown, false, 19}, {20, 19, lgPageDown, true, 0},
      {20, 19, lgNext, false, 19},      {20, 19, lgNext, true, 0},      {20, 4, lgNext, false, 5},
      {20, 0, lgPrevious, false, 0},    {20, 0, lgPrevious, true, 19},  {20, 10, lgPageUp, false, 3},
      {20, 2, lgPageUp, false, 0},      {20, 0, lgPageUp, true, 19},    {20, -1, lgPageUp, false, -1},
      {20, -1, lgPageUp, true, 19},     {20, 5, lgFirst, false, 0},     {20, 5, lgLast, false, 19},
      {5, -1, lgPageDown, false, 4},
  };
  for (const Case& c : cases) {
    edit_->TextProperties()->LookupItems()->Clear();
    SetItemCount(c.count);
    lookup_->SetCurrentIndex(c.from);
    selections_ = 0;
    Lookup().Go(c.direction, c.circular);
    EXPECT_EQ(CurrentKey(), c.to) << "from " << c.from << " direction " << c.direction << " circular " << c.circular;
    EXPECT_EQ(lookup_->ItemIndex(), c.to);
    // Staying on an item selects it again, since the editor's empty text is not the item's.
    EXPECT_EQ(selections_, c.to != -1 || c.from != -1 ? 1 : 0) << "from " << c.from << " direction " << c.direction;
  }
  edit_->TextProperties()->LookupItems()->Clear();
  selections_ = 0;
  Lookup().Go(lgNext, true);
  EXPECT_EQ(selections_, 0) << "nothing to move through";
  EXPECT_TRUE(Lookup().IsEmpty());
}

TEST_F(TextEditLookupData, SetCurrentKeySelectsOnAChangeOrWhenTheTextDiffersFromTheItem) {
  struct Case {
    Integer from;
    Variant key;
    std::string text;   // the editor's text
    Integer current_after;
    int selections;
  };
  const Case cases[] = {
      {0, Variant(5), "Apple", 0, 0},      // beyond the count: nothing
      {0, Variant(-2), "Apple", 0, 0},
      {0, Variant("x"), "Apple", 0, 0},    // not an index
      {0, Null(), "Apple", 0, 0},
      {0, Variant(Int64(0x100000001)), "Apple", 0, 0},   // beyond 32 bits: does not wrap to item 1
      {0, Variant("2"), "Apple", 2, 1},    // a text holding an index
      {0, Variant(1), "Apple", 1, 1},      // a new item
      {1, Variant(1), "apricot", 1, 0},    // the same item showing its text
      {1, Variant(1), "APRICOT", 1, 1},    // the text compares with its case
      {1, Variant(-1), "apricot", -1, 1},  // back to none
      {-1, Variant(-1), "", -1, 0},
  };
  SetItems({"Apple", "apricot", "banana"});
  for (const Case& c : cases) {
    lookup_->SetCurrentIndex(c.from);
    edit_->SetText(c.text);
    selections_ = 0;
    edit_->typing.clear();
    Lookup().SetCurrentKey(c.key);
    EXPECT_EQ(CurrentKey(), c.current_after) << VarToStr(c.key) << " from " << c.from;
    EXPECT_EQ(selections_, c.selections) << VarToStr(c.key) << " from " << c.from << " text " << c.text;
    EXPECT_EQ(edit_->typing, (std::vector<bool>{true, false})) << "the editor's flag is raised and put back";
  }
}

TEST_F(TextEditLookupData, TheCurrentKeyFollowsTheTextAndItemsAreFoundIgnoringCase) {
  SetItems({"Apple", "apricot", "banana"});
  EXPECT_EQ(lookup_->FindItem("BANANA"), 2);
  EXPECT_TRUE(Lookup().ContainsText("APPLE"));
  EXPECT_FALSE(Lookup().ContainsText("App"));
  std::string shown = "?";
  Lookup().GetDisplayText(Variant(3), shown);
  EXPECT_EQ(shown, "");
  Lookup().GetDisplayText(Variant(1), shown);
  EXPECT_EQ(shown, "apricot");

  edit_->SetText("APRICOT");
  Lookup().SyncFromText();
  EXPECT_EQ(CurrentKey(), 1);
  EXPECT_EQ(edit_->Text(), "APRICOT") << "the text itself is not changed";
  edit_->SetText("cherry");
  Lookup().SyncFromText();
  EXPECT_EQ(CurrentKey(), -1) << "free text: a text of no item leaves no current item";

  // With the exact lookup a whole item is needed; a prefix is not enough.
  edit_->TextProperties()->SetExactLookup(true);
  edit_->SetText("ban");
  Lookup().SyncFromText();
  EXPECT_EQ(CurrentKey(), -1);
  edit_->SetText("Banana");
  Lookup().SyncFromText();
  EXPECT_EQ(CurrentKey(), 2);
}

TEST_F(TextEditLookupData, SelectItemConfirmsTheHighlightedItemAndReappliesTheCurrentOne) {
  SetItems({"Apple", "apricot"});
  Lookup().SelectItem();
  EXPECT_EQ(selections_, 0) << "nothing highlighted";
  lookup_->SetCurrentIndex(1);
  edit_->SetText("apricot");
  Lookup().SelectItem();
  EXPECT_EQ(selections_, 1) << "choosing the current item again applies it again";
  EXPECT_FALSE(Lookup().IsMouseOverList(TPoint{0, 0}));
  EXPECT_EQ(Lookup().GetList(), nullptr);
  const TSize size = Lookup().GetVisualAreaPreferredSize();
  EXPECT_EQ(size.cx + size.cy, 0);
}

// A list that logs what it had when the lookup called ListInitialized.
class TLoggingList : public TkxCustomEditListBox {
 public:
  using TkxCustomEditListBox::TkxCustomEditListBox;
  static TkxCustomEditListBox* Create(TComponent* AOwner) { return new TLoggingList(AOwner); }
  void ListInitialized() override {
    initializedCount = Items()->Count();
    initializedIndex = ItemIndex();
    initializedParent = Parent();
  }
  Integer initializedCount = -2, initializedIndex = -2;
  TWinControl* initializedParent = nullptr;
};

class TListLookup : public TkxCustomTextEditLookupData {
 public:
  using TkxCustomTextEditLookupData::TkxCustomTextEditLookupData;
  TkxEditListBoxClass GetListBoxClass() override { return &TLoggingList::Create; }
};

class TextEditLookupWithList : public TextEditLookupData {
 protected:
  TextEditLookupWithList() {
    lookup_ = std::make_unique<TListLookup>(edit_);
    lookup_->OnSelectItem = [this](TObject*) { ++selections_; };
    form_->SetClientWidth(300);
    form_->SetClientHeight(240);
    form_->Show();
  }
  TLoggingList* List() { return static_cast<TLoggingList*>(Lookup().GetList()); }
  // A shown list at (3, 3), 100 x 50, over ten items.
  void ShowList() {
    SetItemCount(10);
    Lookup().InitializeVisualArea(form_);
    Lookup().SetVisualAreaBounds(TRect{3, 3, 103, 53});
    List()->Show();
  }
};

TEST_F(TextEditLookupWithList, CreateListBoxSetsTheListUpThenFollowsTheText) {
  edit_->GetCurrentStyle()->SetColor(clYellow);
  edit_->GetCurrentStyle()->Font()->SetSize(14);
  SetItems({"Apple", "apricot", "banana", "cherry"});
  lookup_->SetCurrentIndex(1);
  edit_->SetText("banana");
  Lookup().InitializeVisualArea(form_);
  TLoggingList* list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Owner(), form_);
  EXPECT_EQ(list->Color(), clYellow);
  EXPECT_EQ(list->Font()->Size(), 14);
  EXPECT_EQ(list->Canvas()->Font()->Size(), 14);
  EXPECT_EQ(list->initializedParent, form_);
  EXPECT_EQ(list->initializedCount, 4);
  EXPECT_EQ(list->initializedIndex, 1) << "the highlight is given before the text is followed";
  EXPECT_EQ(list->ItemIndex(), 2) << "then the text moves it";
  EXPECT_EQ(CurrentKey(), 2);

  // The count follows the items; the list reports its clicks back as the highlight.
  edit_->TextProperties()->LookupItems()->Add("damson");
  Lookup().UpdateList();
  EXPECT_EQ(list->Items()->Count(), 5);
  list->SetItemIndex(4);
  EXPECT_EQ(lookup_->ItemIndex(), 4);
  EXPECT_EQ(CurrentKey(), 2) << "the list's highlight is not the current item";

  // A second call makes no second list; freeing the list with its owner forgets it.
  Lookup().InitializeVisualArea(form_);
  EXPECT_EQ(List(), list);
  delete list;
  EXPECT_EQ(Lookup().GetList(), nullptr);
  EXPECT_FALSE(Lookup().IsMouseOverList(TPoint{0, 0}));
  Lookup().Go(lgFirst, false);
  EXPECT_EQ(CurrentKey(), 0) << "without the list the item is selected at once";
}

TEST_F(TextEditLookupWithList, GoOnAShownListMovesOnlyTheHighlightUnlessTheTextShouldFollow) {
  struct Case {
    bool updateText, agrees;
    bool textFollows;
  };
  const Case cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  ShowList();
  bool agrees = true;
  edit_->OnEditing = [&agrees](TObject*, bool& CanEdit) { CanEdit = agrees; };
  for (const Case& c : cases) {
    edit_->TextProperties()->SetUpdateTextOnListNavigation(c.updateText);
    agrees = c.agrees;
    lookup_->SetCurrentIndex(2);
    selections_ = 0;
    Lookup().Go(lgNext, false);
    EXPECT_EQ(List()->ItemIndex(), 3) << "update " << c.updateText << " agrees " << c.agrees;
    EXPECT_EQ(lookup_->ItemIndex(), 3);
    EXPECT_EQ(CurrentKey(), c.textFollows ? 3 : 2) << "update " << c.updateText << " agrees " << c.agrees;
    EXPECT_EQ(selections_, c.textFollows ? 1 : 0);
  }

  // Confirming applies the highlighted item.
  edit_->TextProperties()->SetUpdateTextOnListNavigation(false);
  agrees = true;
  lookup_->SetCurrentIndex(2);
  Lookup().Go(lgPageDown, false);
  EXPECT_EQ(CurrentKey(), 2);
  selections_ = 0;
  Lookup().SelectItem();
  EXPECT_EQ(CurrentKey(), 9);
  EXPECT_EQ(selections_, 1);

  // A hidden list moves the current item at once.
  List()->Hide();
  Lookup().Go(lgFirst, false);
  EXPECT_EQ(CurrentKey(), 0);
  // No highlight: the list passes item 0 and ends with none.
  lookup_->SetCurrentIndex(-1);
  EXPECT_EQ(List()->ItemIndex(), -1);
}

TEST_F(TextEditLookupWithList, ItemIndexAndClicksOnAListOfAThousandItemsMoveTheLookupsHighlight) {
  SetItemCount(1000);
  Lookup().InitializeVisualArea(form_);
  Lookup().SetVisualAreaBounds(TRect{3, 3, 123, 203});
  TLoggingList* list = List();
  list->Show();
  driver_->Settle();
  ASSERT_EQ(list->Items()->Count(), 1000);
  const Integer current = CurrentKey();
  list->SetItemIndex(950);
  EXPECT_EQ(lookup_->ItemIndex(), 950);
  list->SetTopIndex(400);
  const Integer row = list->GetItemHeight(-1);
  driver_->ClickAt(list, TPoint{10, 2 * row + row / 2});
  EXPECT_EQ(list->ItemIndex(), 402);
  EXPECT_EQ(lookup_->ItemIndex(), 402) << "the click reached the lookup";
  EXPECT_EQ(CurrentKey(), current) << "only the highlight moves";
}

TEST_F(TextEditLookupWithList, TheMouseIsOverTheListInsideItsClientRectangle) {
  ShowList();
  const TPoint origin = List()->ClientToScreen(TPoint{0, 0});
  const struct {
    Integer x, y;
    bool over;
  } cases[] = {{0, 0, true},   {-1, 0, false}, {0, -1, false}, {99, 49, true},
               {100, 49, false}, {99, 50, false}, {102, 10, false}, {10, 52, false}};
  for (const auto& c : cases)
    EXPECT_EQ(Lookup().IsMouseOverList(TPoint{origin.X + c.x, origin.Y + c.y}), c.over) << c.x << ", " << c.y;
}

}  // namespace
