// The published lists of the grid library's own controls: a form image in which a control has
// every published property away from its default reads back into the same control and is written
// again byte for byte, and between them the images name every property the control stores.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "grid/controls/grid_combo.h"
#include "grid/controls/zav_edit.h"
#include "grid/controls/zav_spin_edit.h"
#include "grid/controls/zav_uni_combo.h"
#include "grid/controls/zav_uni_edit_btn.h"
#include "grid/string_grid/editing/grid_combo_editor.h"
#include "grid/string_grid/editing/grid_uni_combo.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/standard_controls/owner_draw_item.h"
#include "platform/ui/controls/size_constraints.h"
#include "tests/support/ui/ui_test_fixture.h"

// The root of the images: a published handler for each event signature the controls publish.
class TPublishedListForm : public TForm {
  PR_CLASS(TPublishedListForm, TForm)

 public:
  explicit TPublishedListForm(TComponent* AOwner) : TForm(AOwner, CreateNewTag{}) {}

  // The bodies stay empty because no test fires these events; an event only has to be bound to
  // something the root publishes. One handler can serve several events of the same signature, as
  // HandleEndDrag does for OnEndDrag and OnEndDock.
  void HandleNotify(TObject*) {}
  void HandleKey(TObject*, Word&, TShiftState) {}
  void HandleKeyPress(TObject*, char&) {}
  void HandleMouse(TObject*, TMouseButton, TShiftState, Integer, Integer) {}
  void HandleMouseMove(TObject*, TShiftState, Integer, Integer) {}
  void HandleDragDrop(TObject*, TObject*, Integer, Integer) {}
  void HandleDragOver(TObject*, TObject*, Integer, Integer, TDragState, bool&) {}
  void HandleEndDrag(TObject*, TObject*, Integer, Integer) {}
  void HandleStartDrag(TObject*, TDragObject*&) {}
  void HandleStartDock(TObject*, TDragDockObject*&) {}
  void HandleDrawItem(TWinControl*, Integer, TRect, TOwnerDrawState) {}
  void HandleMeasureItem(TWinControl*, Integer, Integer&) {}
};

// An event is stored under its handler's name and found again by that name on the root being read,
// so each handler the set-up functions bind needs an entry here.
PR_PUBLISH(TPublishedListForm) {
  p.Method("HandleNotify", &TPublishedListForm::HandleNotify);
  p.Method("HandleKey", &TPublishedListForm::HandleKey);
  p.Method("HandleKeyPress", &TPublishedListForm::HandleKeyPress);
  p.Method("HandleMouse", &TPublishedListForm::HandleMouse);
  p.Method("HandleMouseMove", &TPublishedListForm::HandleMouseMove);
  p.Method("HandleDragDrop", &TPublishedListForm::HandleDragDrop);
  p.Method("HandleDragOver", &TPublishedListForm::HandleDragOver);
  p.Method("HandleEndDrag", &TPublishedListForm::HandleEndDrag);
  p.Method("HandleStartDrag", &TPublishedListForm::HandleStartDrag);
  p.Method("HandleStartDock", &TPublishedListForm::HandleStartDock);
  p.Method("HandleDrawItem", &TPublishedListForm::HandleDrawItem);
  p.Method("HandleMeasureItem", &TPublishedListForm::HandleMeasureItem);
}

namespace published_lists {

using Form = TPublishedListForm;

// Fits code page 874, so it can pass through the 8-bit view of a wide list as well as the wide
// one.
const std::u16string kThai = u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35";   // สวัสดี
const std::u16string kOutside = u"\u4E2D\u6587";                        // 中文: not in code page 874

// How a control of the table is set away from its defaults; Parents: the Parent* switches on
// (which keeps the colour, font, 3D look, hint flag and reading order they cover from being
// stored), else the control's own values.
using TSetUp = std::function<void(TControl* Control, Form* Root, bool Parents)>;

// Sets what the controls share through TControl and TWinControl; the other set-up functions build
// on it. It may set members that a class does not publish, since the tests ask for the published
// ones alone. It needs NewRoot's PopupMenu1 on the root: without it PopupMenu would stay null and
// go unnamed in the image.
void SetControlMembers(TControl* C, Form* Root, bool Parents) {
  C->SetAnchors(TAnchors{akLeft, akBottom});
  C->SetTag(7);
  C->SetCursor(crCross);
  C->SetHint("hint");
  C->SetHelpContext(5);
  // A member of a sub-object is written under a dotted name, Constraints.MaxWidth, which is why
  // the round trip also looks for a property name followed by a dot.
  C->Constraints()->SetMaxWidth(400);
  C->SetDragCursor(crHandPoint);
  C->SetDragKind(dkDock);
  C->SetDragMode(dmAutomatic);
  C->SetEnabled(false);
  C->SetPopupMenu(static_cast<TPopupMenu*>(Root->FindComponent("PopupMenu1")));
  C->SetVisible(false);
  // A colour taken from the parent is not stored, so one image cannot show everything. The round
  // trip runs both branches and pools the names it finds.
  if (Parents) {
    C->SetParentColor(true);
  } else {
    C->SetBiDiMode(bdRightToLeft);
    // Has to follow SetEnabled(false): a flat combo box takes its parent's colour when it is
    // disabled, and the combo boxes are still flat at this point, so a colour set earlier would be
    // replaced.
    C->SetColor(clYellow);
    C->Font()->SetName("Arial");
    C->Font()->SetHeight(-13);
    C->SetShowHint(true);
    if (auto* win = dynamic_cast<TWinControl*>(C)) win->SetCtl3D(false);
  }
  if (auto* win = dynamic_cast<TWinControl*>(C)) {
    // Flips the value instead of setting a fixed one, so a new control ends up away from its
    // default whichever way its class starts.
    win->SetTabStop(!win->TabStop());
    win->OnEnter.Bind(Root, &Form::HandleNotify);
    win->OnExit.Bind(Root, &Form::HandleNotify);
    win->OnKeyDown.Bind(Root, &Form::HandleKey);
    win->OnKeyPress.Bind(Root, &Form::HandleKeyPress);
    win->OnKeyUp.Bind(Root, &Form::HandleKey);
  }
  C->OnClick.Bind(Root, &Form::HandleNotify);
  C->OnDblClick.Bind(Root, &Form::HandleNotify);
  C->OnDragDrop.Bind(Root, &Form::HandleDragDrop);
  C->OnDragOver.Bind(Root, &Form::HandleDragOver);
  C->OnEndDrag.Bind(Root, &Form::HandleEndDrag);
  C->OnStartDrag.Bind(Root, &Form::HandleStartDrag);
  C->OnEndDock.Bind(Root, &Form::HandleEndDrag);
  C->OnStartDock.Bind(Root, &Form::HandleStartDock);
  C->OnMouseDown.Bind(Root, &Form::HandleMouse);
  C->OnMouseMove.Bind(Root, &Form::HandleMouseMove);
  C->OnMouseUp.Bind(Root, &Form::HandleMouse);
}

void SetEditMembers(TCustomEdit* E, Form* Root, bool Parents) {
  SetControlMembers(E, Root, Parents);
  E->SetAutoSelect(false);
  E->SetAutoSize(true);
  E->SetBorderStyle(bsNone);
  E->SetCharCase(ecUpperCase);
  E->SetHideSelection(false);
  E->SetMaxLength(20);
  E->SetPasswordChar('*');
  E->SetReadOnly(true);
  E->OnChange.Bind(Root, &Form::HandleNotify);
}

template <class C>
void SetEditWithButtonMembers(C* E, Form* Root, bool Parents) {
  SetEditMembers(E, Root, Parents);
  E->SetButtonCaption("...");
  E->SetButtonWidth(20);
  E->SetEditorEnabled(false);
  TBitmap glyph;
  glyph.SetSize(4, 3);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect(TRect{0, 0, 4, 3});
  E->SetGlyph(&glyph);
  E->SetIsWinXP(true);
  E->SetRightAlign(true);
  E->OnClickBtn.Bind(Root, &Form::HandleNotify);
}

void SetComboMembers(TCustomComboBox* B, Form* Root, bool Parents) {
  SetControlMembers(B, Root, Parents);
  B->SetStyle(csSimple);
  B->SetDropDownCount(12);
  B->SetItemHeight(20);
  B->SetMaxLength(30);
  B->SetSorted(true);
  B->OnChange.Bind(Root, &Form::HandleNotify);
  B->OnDrawItem.Bind(Root, &Form::HandleDrawItem);
  B->OnDropDown.Bind(Root, &Form::HandleNotify);
  B->OnMeasureItem.Bind(Root, &Form::HandleMeasureItem);
}

template <class C>
void SetGridComboMembers(C* B, Form* Root, bool Parents) {
  SetComboMembers(B, Root, Parents);
  B->SetAutoFocus(true);
  // Has to lie within 14 to 32, the range the combo boxes' setter keeps to: 20 is stored as it is,
  // where 40 would become 32.
  B->SetButtonWidth(20);
  // Flat starts true for these combo boxes, so false is the value away from the default. Switching
  // it off also turns Ctl3D on, after SetControlMembers has already dealt with that property.
  B->SetFlat(false);
  B->SetEtched(true);
  B->SetFocusBorder(true);
  B->SetDropWidth(200);
}

// One row of the round trip. setUp casts the control down to its class without a check, so cls and
// the cast must agree in each row.
struct TControlCase {
  const char* name;
  TClass cls;
  TSetUp setUp;
};

// A control added here also has to be registered in the fixture's constructor, or the reader
// cannot make it from its class name. Its documented names belong in
// EachControlPublishesItsDocumentedList.
std::vector<TControlCase> Cases() {
  return {
      {"edit with a button", TZavEditBtn::StaticClass(),
       [](TControl* C, Form* Root, bool Parents) {
         auto* e = static_cast<TZavEditBtn*>(C);
         SetEditWithButtonMembers(e, Root, Parents);
         e->SetText("12");
       }},
      {"unit edit", TZavUnitEditBtn::StaticClass(),
       [](TControl* C, Form* Root, bool Parents) {
         auto* e = static_cast<TZavUnitEditBtn*>(C);
         SetEditWithButtonMembers(e, Root, Parents);
         e->SetText("12");
         TStringList units;
         units.Add("m");
         units.Add("cm");
         e->SetUnits(&units);
         e->SetUnitID("cm");
         e->SetUnitSpace(24);
       }},
      {"wide edit with a button", TZavUniEditBtn::StaticClass(),
       [](TControl* C, Form* Root, bool Parents) {
         auto* e = static_cast<TZavUniEditBtn*>(C);
         SetEditWithButtonMembers(e, Root, Parents);
         // The second part has no place in code page 874, so this text survives the round trip
         // only if the image keeps it wide.
         e->SetText(kThai + u" " + kOutside);
       }},
      {"edit button", TZavEditButton::StaticClass(),
       [](TControl* C, Form* Root, bool Parents) {
         auto* b = static_cast<TZavEditButton*>(C);
         SetControlMembers(b, Root, Parents);
         b->SetAlign(alBottom);
         b->SetButtonCaption("...");
         b->SetFlat(true);
         // A reference to another component is stored by name, so the image read back must hold
         // Focus1 too; NewRoot puts it on the root for this.
         b->SetFocusControl(static_cast<TWinControl*>(Root->FindComponent("Focus1")));
         TBitmap glyph;
         glyph.SetSize(6, 2);
         b->SetGlyph(&glyph);
         b->SetNumGlyphs(2);
         b->OnClick.Bind(Root, &Form::HandleNotify);
       }},
      {"spin edit", TZavSpinEdit::StaticClass(),
       [](TControl* C, Form* Root, bool Parents) {
         auto* s = static_cast<TZavSpinEdit*>(C);
         SetEditMembers(s, Root, Parents);
         s->SetDirection(spHorizontal);
         s->SetMinValue(5);
         s->SetMaxValue(50);
         s->SetMinFloatValue(1.5);
         s->SetMaxFloatValue(9.5);
         s->SetMinDateValue(40000);
         s->SetMaxDateValue(50000);
         s->SetIncrement(5);
         s->SetIncrementFloat(0.5);
         s->SetEditorEnabled(false);
         s->SetPrecision(2);
         s->SetReturnIsTab(true);
         s->SetSpinFlat(true);
         s->SetSpinTransparent(true);
         s->SetEditAlign(eaRight);
         s->SetExcelStyleDecimalSeparator(true);
         // The value of the spin type is the text; the others follow from it (a time read as a
         // number gives the lower bound, a number read as a time nothing).
         if (Parents) {
           // The type is set before the value, so that the value is written as text of that type.
           // The two runs cover a time and a float between them; 0.25 of a day is six hours.
           s->SetSpinType(sptTime);
           s->SetTimeValue(0.25);
         } else {
           s->SetSpinType(sptFloat);
           // Lies inside the float range of 1.5 to 9.5 and needs no more than the two decimals set
           // by SetPrecision(2), so neither a bound nor rounding changes it.
           s->SetFloatValue(2.25);
         }
       }},
      {"combo box", TPSGComboBox::StaticClass(),
       [](TControl* C, Form* Root, bool Parents) {
         auto* b = static_cast<TPSGComboBox*>(C);
         SetGridComboMembers(b, Root, Parents);
         // SetComboMembers has already switched Sorted on, so these two, added out of order, stand
         // as alpha and beta in the image, and reading must leave them so.
         b->Items()->Add("beta");
         b->Items()->Add("alpha");
         // Not one of the items: a csSimple combo box has an edit field, so the text stands apart
         // from the list and must be stored by itself.
         b->SetText("gamma");
       }},
      {"wide combo box", TPSGUniComboBox::StaticClass(),
       [](TControl* C, Form* Root, bool Parents) {
         auto* b = static_cast<TPSGUniComboBox*>(C);
         SetGridComboMembers(b, Root, Parents);
         b->SetImeMode(imClose);
         b->SetImeName("Thai");
         b->Items()->Add(kThai);
         b->Items()->Add(kOutside);
         b->SetText(kThai);
       }},
  };
}

class PublishedListsTest : public uitest::UiTest {
 protected:
  PublishedListsTest() {
    // Reading an image makes each component from its class name, so the classes named inside the
    // root have to be registered, the pop-up menu's included. The root's own class is left out
    // because the reader is handed a finished root.
    RegisterClasses({TPopupMenu::StaticClass(), TZavEditBtn::StaticClass(), TZavUnitEditBtn::StaticClass(),
                     TZavUniEditBtn::StaticClass(), TZavEditButton::StaticClass(), TZavSpinEdit::StaticClass(),
                     TPSGComboBox::StaticClass(), TPSGUniComboBox::StaticClass()});
  }

  // An empty root, which images are read into.
  static std::unique_ptr<Form> EmptyRoot() {
    auto root = std::make_unique<Form>(Application);
    root->SetName("ListForm");
    return root;
  }
  // A root holding a pop-up menu, a control to focus and one control of the class named Control1.
  static std::unique_ptr<Form> NewRoot(TClass Cls) {
    std::unique_ptr<Form> root = EmptyRoot();
    // The root owns the three components, so freeing the root frees them. Their names must be the
    // ones that the set-up functions and Control1 look up.
    auto* menu = new TPopupMenu(root.get());
    menu->SetName("PopupMenu1");
    auto* focus = new TZavEditButton(root.get());
    focus->SetName("Focus1");
    focus->SetParent(root.get());
    auto* control = CreateInstance<TControl>(Cls, root.get());
    control->SetName("Control1");
    control->SetParent(root.get());
    return root;
  }
  static TControl* Control1(Form* Root) { return static_cast<TControl*>(Root->FindComponent("Control1")); }

  // The block of Control1 in a written image, its own lines only.
  static std::string Block(const std::string& Image) {
    // Components of the root are indented by two spaces and their properties by four, so the first
    // "end" at two spaces closes Control1, and a deeper one does not cut the block short. An image
    // without Control1 gives an empty string.
    const std::size_t start = Image.find("  object Control1: ");
    return start == std::string::npos ? "" : Image.substr(start, Image.find("\r\n  end\r\n", start) - start);
  }
};

TEST_F(PublishedListsTest, AnImageNamingEveryPublishedPropertyReadsBackAndIsWrittenAgainTheSame) {
  for (const TControlCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::set<std::string> named;
    for (bool parents : {false, true}) {
      SCOPED_TRACE(parents ? "parent switches on" : "own values");
      std::unique_ptr<Form> written = NewRoot(c.cls);
      c.setUp(Control1(written.get()), written.get(), parents);
      const std::string image = uitest::FormImageText(written.get());
      written.reset();   // the image names its components

      std::unique_ptr<Form> read = EmptyRoot();
      uitest::ReadFormImageText(image, read.get());
      ASSERT_NE(Control1(read.get()), nullptr);
      // Compares the second writing with the first instead of comparing properties one by one: a
      // value lost or changed in reading shows up as a difference in the text.
      EXPECT_EQ(uitest::FormImageText(read.get()), image);

      const std::string block = Block(image);
      for (const TPropInfo& prop : GetPropInfos(c.cls)) {
        // The line break and four spaces in front keep Color from matching inside ParentColor, and
        // the " = " behind keeps Increment from matching IncrementFloat. The dotted form catches
        // properties written through their members, such as Font.Name.
        if (block.find("\r\n    " + prop.Name + " = ") != std::string::npos ||
            block.find("\r\n    " + prop.Name + ".") != std::string::npos)
          named.insert(prop.Name);
      }
    }
    for (const TPropInfo& prop : GetPropInfos(c.cls)) {
      // Properties that are read-only or never stored cannot be expected in an image and are
      // passed over. The check comes after both runs, so a stored property added to a class
      // without a set-up call here fails by name.
      if (prop.Stored != TStoredKind::Never && prop.Writable) {
        EXPECT_TRUE(named.count(prop.Name) != 0) << prop.Name << " is never named";
      }
    }
  }
}

// The lists the controls are documented to publish: a form image naming any of these must load,
// so each is in the class's table (the round trip above then covers every entry of it).
TEST_F(PublishedListsTest, EachControlPublishesItsDocumentedList) {
  // What the edits and the combo boxes publish alike; the edits add the anchors, constraints and
  // mouse events, which the combo boxes' lists leave out.
  const std::vector<std::string> control{"Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font", "Height",
                                         "Hint", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint",
                                         "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "Width",
                                         "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag",
                                         "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnStartDrag"};
  const std::vector<std::string> edit{"Anchors", "Constraints", "OnMouseDown", "OnMouseMove", "OnMouseUp",
                                      "AutoSelect", "AutoSize", "BorderStyle", "MaxLength", "ReadOnly", "Text",
                                      "OnChange"};
  const std::vector<std::string> editBtn{"RightAlign", "EditorEnabled", "OnClickBtn", "ButtonWidth", "IsWinXP",
                                         "Glyph", "ButtonCaption"};
  const std::vector<std::string> combo{"Style", "DropDownCount", "ItemHeight", "Items", "MaxLength", "Sorted",
                                       "Text", "OnChange", "OnDrawItem", "OnDropDown", "OnMeasureItem",
                                       "AutoFocus", "ButtonWidth", "Flat", "Etched", "FocusBorder", "DropWidth"};
  struct TListCase {
    TClass cls;
    std::vector<std::vector<std::string>> lists;
  };
  // The edit button has a short list of its own and shares none of the parts; the other classes
  // put theirs together from the common list and the parts that fit.
  const std::vector<TListCase> cases{
      {TZavEditBtn::StaticClass(), {control, edit, editBtn}},
      {TZavUnitEditBtn::StaticClass(), {control, edit, editBtn, {"UnitID", "Units", "UnitSpace"}}},
      {TZavUniEditBtn::StaticClass(), {control, edit, editBtn}},
      {TZavEditButton::StaticClass(),
       {{"FocusControl", "OnClick", "Flat", "Glyph", "NumGlyphs", "ButtonCaption", "Align", "Enabled",
         "Visible", "Hint", "PopupMenu"}}},
      {TZavSpinEdit::StaticClass(),
       {control, edit,
        {"MinValue", "MaxValue", "MinFloatValue", "MaxFloatValue", "MinDateValue", "MaxDateValue", "Increment",
         "IncrementFloat", "EditorEnabled", "Direction", "SpinType", "Precision", "ReturnIsTab",
         "ExcelStyleDecimalSeparator", "SpinFlat", "SpinTransparent", "EditAlign", "Value", "FloatValue",
         "DateValue", "TimeValue"}}},
      {TPSGComboBox::StaticClass(), {control, combo, {"Version"}}},
      {TPSGUniComboBox::StaticClass(), {control, combo, {"ImeMode", "ImeName"}}},
  };
  for (const TListCase& c : cases) {
    SCOPED_TRACE(c.cls->ClassName());
    for (const auto& list : c.lists) {
      // Works one way only: a listed name missing from the class's table fails, while a published
      // property outside the lists passes.
      for (const std::string& name : list) EXPECT_TRUE(IsPublishedProp(c.cls, name)) << name;
    }
  }
}

TEST_F(PublishedListsTest, AWideComboKeepsThaiAndOtherItemsAndItsTextThroughItsImage) {
  std::unique_ptr<Form> written = NewRoot(TPSGUniComboBox::StaticClass());
  auto* combo = static_cast<TPSGUniComboBox*>(Control1(written.get()));
  combo->Items()->Add(kThai);
  combo->Items()->Add(kOutside);
  // Mixes both strings, 2 + 6 characters, and is not one of the items. Sorted is not switched on
  // here, unlike in Cases, so the items must come back in the order they were added.
  combo->SetText(kOutside + kThai);
  const std::string image = uitest::FormImageText(written.get());
  written.reset();
  EXPECT_NE(image.find("Items.WideStrings = ("), std::string::npos) << image;
  EXPECT_EQ(image.find("AnsiStrings"), std::string::npos) << "the 8-bit view is never stored";

  std::unique_ptr<Form> read = EmptyRoot();
  uitest::ReadFormImageText(image, read.get());
  auto* back = static_cast<TPSGUniComboBox*>(Control1(read.get()));
  ASSERT_EQ(back->Items()->Count(), 2);
  EXPECT_EQ(back->Items()->Strings(0), kThai);
  EXPECT_EQ(back->Items()->Strings(1), kOutside);
  EXPECT_EQ(back->Text(), kOutside + kThai);
}

// An image may name the 8-bit view of a wide list: its lines become the items, in code page 874.
TEST_F(PublishedListsTest, AnImageNamingTheEightBitViewFillsTheWideItems) {
  std::unique_ptr<Form> root = EmptyRoot();
  // The image is an 8-bit string, so the Thai text goes in as code page 874 bytes, one for each of
  // its six characters.
  const std::string thai = Utf16ToCp874(kThai);
  // Written by hand because a combo box's own image names the wide view; the 8-bit one is read but
  // never stored.
  uitest::ReadFormImageText("object ListForm: TPublishedListForm\r\n"
                            "  object Control1: TPSGUniComboBox\r\n"
                            "    Items.AnsiStrings.Strings = (\r\n      'one'\r\n      '" +
                                thai + "')\r\n  end\r\nend\r\n",
                            root.get());
  auto* combo = static_cast<TPSGUniComboBox*>(Control1(root.get()));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->Items()->Count(), 2);
  EXPECT_EQ(combo->Items()->Strings(0), u"one");
  EXPECT_EQ(combo->Items()->Strings(1), kThai);
}

// The grid's combo editors publish OnReturnKey as the event Return fires.
TEST_F(PublishedListsTest, TheGridsComboEditorsPublishOnReturnKey) {
  // The combo boxes are declared after the grid, so they are destroyed before it, while the grid
  // they were given still exists.
  TProStringGrid grid(nullptr);
  TGridCombo combo(&grid);
  TGridUniCombo uniCombo(&grid);
  const TPropInfo* plain = GetPropInfo(&combo, "OnReturnKey");
  const TPropInfo* wide = GetPropInfo(&uniCombo, "OnReturnKey");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(wide, nullptr);
  // Compares addresses, so the table entry has to lead to this object's own OnReturnKey; another
  // event of the same type would not pass.
  EXPECT_EQ(plain->Thunks.EventOf(&combo, *plain), &combo.OnReturnKey);
  EXPECT_EQ(wide->Thunks.EventOf(&uniCombo, *wide), &uniCombo.OnReturnKey);
}

}  // namespace published_lists
