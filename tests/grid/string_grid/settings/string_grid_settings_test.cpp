// The string grid's object and its settings: the values a new grid and new settings objects have
// (the published defaults agree with them), what each settings class's Assign copies and refuses,
// the setters with effects, the published events, loading and assigning a grid.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "grid/foundation/text/file_version_ms.h"
#include "grid/foundation/markup/picture_container.h"
#include "grid/foundation/markup/pro_hint_info.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/editing/cell_checker.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "grid/string_grid/settings/background.h"
#include "grid/string_grid/settings/balloon_settings.h"
#include "grid/string_grid/settings/bands.h"
#include "grid/string_grid/settings/cell_node.h"
#include "grid/string_grid/settings/column_size.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/drag_drop_settings.h"
#include "grid/string_grid/settings/drag_scroll_options.h"
#include "grid/string_grid/settings/grid_progress_appearance.h"
#include "grid/string_grid/settings/grouping_settings.h"
#include "grid/string_grid/settings/html_settings.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "grid/string_grid/settings/print_settings.h"
#include "grid/string_grid/settings/show_modified.h"
#include "grid/string_grid/settings/size_while_typing.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/os/files/file_version.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/windows/atom_table.h"
#include "platform/user/painting/painting.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Every ordinal property of Object's published table that has a default holds that default.
void ExpectPublishedDefaults(TObject* Object) {
  // The trace names the class, because one caller runs this over a whole list of settings objects
  // and a bare property name would not say which of them failed.
  SCOPED_TRACE(Object->ClassName());
  for (const TPropInfo& prop : GetPropInfos(Object->ClassType())) {
    // A property without a stored default or without an ordinal getter has nothing to compare
    // here. That leaves out strings, so the tests that call this check values such as Version and
    // DateFormat by hand.
    if (prop.Default == NoDefault || prop.Thunks.GetOrd == nullptr) continue;
    // The tab order a control takes from its parent; the scroll width is the system's bar width
    // (17 as the stored default, 16 in the classic metrics here).
    if (prop.Name == "TabOrder" || prop.Name == "ScrollWidth") continue;
    // A form image leaves out a property that stands at its default. If a constructor set another
    // value, a property holding the published default would be left out on writing and come back
    // with the constructor's value on reading.
    EXPECT_EQ(GetOrdProp(Object, &prop), prop.Default) << prop.Name;
  }
}

// The names of the published properties of Object whose ordinal value differs from Source's.
std::set<std::string> Differing(TObject* Object, TObject* Source) {
  // The table is Object's and its accessors are applied to Source as well, so both must be of the
  // same class. Strings are not compared and nested settings objects are not entered.
  std::set<std::string> names;
  for (const TPropInfo& prop : GetPropInfos(Object->ClassType()))
    if (prop.Thunks.GetOrd != nullptr && GetOrdProp(Object, &prop) != GetOrdProp(Source, &prop))
      names.insert(prop.Name);
  return names;
}

// Sets every Boolean published property of Object to its opposite and every other ordinal one to
// a value other than its current one.
void ChangeEveryOrdinal(TObject* Object) {
  for (const TPropInfo& prop : GetPropInfos(Object->ClassType())) {
    // Read-only properties are passed over, as there is no setter to call for them.
    if (prop.Thunks.GetOrd == nullptr || !prop.Writable) continue;
    const Int64 value = GetOrdProp(Object, &prop);
    // Booleans count as enumerations here, so one rule serves both: 0 becomes 1 and anything else
    // becomes 0, which keeps an enumeration in range even when it stood at its last value. Other
    // ordinals go up by one, so a NodeIndent of 12 becomes 13.
    SetOrdProp(Object, &prop, prop.PropType->Kind == tkEnumeration ? (value == 0 ? 1 : 0) : value + 1);
  }
}

using SettingsTest = StringGridTest;

// The values are spelled out because many of them, such as the strings and the font names, are out
// of reach of the sweep that closes the test.
TEST_F(SettingsTest, ANewGridHasThePublishedValues) {
  TTestStringGrid* grid = NewGrid();
  EXPECT_EQ(grid->ColCount(), 5);
  EXPECT_EQ(grid->RowCount(), 10);
  EXPECT_EQ(grid->FixedCols(), 1);
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_EQ(grid->DefaultRowHeight(), 21);
  EXPECT_EQ(grid->FixedRowHeight(), 21);
  EXPECT_EQ(grid->FixedColWidth(), 64);
  EXPECT_EQ(grid->Width(), 400);
  EXPECT_EQ(grid->Height(), 250);
  EXPECT_EQ(grid->Look(), glXP);
  // A TColor keeps red in its lowest byte, so 0xEACAB6 is red B6, green CA and blue EA.
  EXPECT_EQ(grid->SelectionColor(), 0xEACAB6);
  EXPECT_EQ(grid->HintColor(), clInfoBk);
  EXPECT_EQ(grid->FloatFormat(), "%.2f");
  EXPECT_EQ(grid->Version(), "3.5.3.1");
  // Each part of the version takes one byte: 3, 5, 3 and 1 give 0x03050301. This number and the
  // text above have to change together.
  EXPECT_EQ(grid->GetVersionNumber(), 0x03050301);
  EXPECT_EQ(grid->CheckTrueText(), "Y");
  EXPECT_EQ(grid->CheckFalseText(), "N");
  EXPECT_EQ(grid->Delimiter(), '\0');
  EXPECT_TRUE(grid->IncludeFixedCells());
  EXPECT_TRUE(grid->LoadFirstLine());
  EXPECT_FALSE(grid->TildeLineBreaks());
  EXPECT_TRUE(grid->SaveWithFormat());
  EXPECT_TRUE(grid->SaveWithTags());
  EXPECT_EQ(grid->FixedFont()->Name(), "Tahoma");
  EXPECT_TRUE(grid->FixedFont()->Style().Contains(fsBold));
  EXPECT_TRUE(grid->ActiveCellFont()->Style().Contains(fsBold));
  EXPECT_EQ(grid->FixedGradientFrom(), 0xFFFFFF);
  // clBtnFace is a system colour index and the grid holds a resolved RGB value, so the two compare
  // equal only after ColorToRGB.
  EXPECT_EQ(grid->FixedGradientTo(), static_cast<TColor>(ColorToRGB(clBtnFace)));
  EXPECT_TRUE(grid->ControlStyle().Contains(csAcceptsControls));
  // No file carries version information here, which counts as the newer common controls.
  EXPECT_TRUE(grid->IsComCtl6());
  EXPECT_EQ(grid->WheelMessage(), 0x20Au);
  EXPECT_EQ(grid->WheelScrollLines(), 3);
  ExpectPublishedDefaults(grid);
}

// The common-controls check reads a version that no file has here: -1, whatever the file.
// Files carry no version here, but for the common-controls library built into the platform.
TEST_F(SettingsTest, OnlyTheCommonControlsHaveAVersionToRead) {
  // The major number sits in the high word and the minor one in the low word; a version 6.10 would
  // read as 0x0006000A.
  EXPECT_EQ(GetFileVersionMS("COMCTL32.DLL"), (kCommonControlsVersion.Major << 16) | kCommonControlsVersion.Minor);
  // The running program's file exists but has no version to read, so -1 here means "no version"
  // and not just "no such file".
  EXPECT_EQ(GetFileVersionMS("/proc/self/exe"), -1);
  EXPECT_EQ(GetFileVersionMS(""), -1);
}

// The objects are taken from a grid, not built alone, so a value that the grid's own construction
// changes would show as well.
TEST_F(SettingsTest, NewSettingsObjectsHoldTheirPublishedDefaults) {
  TTestStringGrid* grid = NewGrid();
  // The sweep does not descend into nested objects, so the Delays and Margins of DragScrollOptions
  // are listed beside their parent. A new settings class has to be added here to be covered.
  for (TObject* settings : std::initializer_list<TObject*>{grid->CellNode(),
                                                           grid->SizeWhileTyping(),
                                                           grid->MouseActions(),
                                                           grid->ColumnSize(),
                                                           grid->Navigation(),
                                                           grid->HTMLSettings(),
                                                           grid->PrintSettings(),
                                                           grid->SortSettings(),
                                                           grid->ControlLook(),
                                                           grid->Grouping(),
                                                           grid->DragDropSettings(),
                                                           grid->Balloon(),
                                                           grid->ShowModified(),
                                                           grid->DragScrollOptions(),
                                                           grid->DragScrollOptions()->Delays(),
                                                           grid->DragScrollOptions()->Margins(),
                                                           grid->BackGround(),
                                                           grid->Bands(),
                                                           grid->ProgressAppearance(),
                                                           grid->FloatingFooter()})
    ExpectPublishedDefaults(settings);
  EXPECT_EQ(grid->CellNode()->NodeType(), cnXP);
  EXPECT_EQ(grid->CellNode()->NodeIndent(), 12);
  EXPECT_EQ(grid->CellNode()->TreeColor(), 0x808080);
  EXPECT_TRUE(grid->CellNode()->ShowTree() && grid->CellNode()->ShowTreeFull());
  EXPECT_EQ(grid->PrintSettings()->DateFormat(), "dd/mm/yyyy");
  EXPECT_EQ(grid->PrintSettings()->PageNumSep(), "/");
  EXPECT_EQ(grid->PrintSettings()->Borders(), pbSingle);
  EXPECT_TRUE(grid->PrintSettings()->Centered() && grid->PrintSettings()->UseDisplayFont());
  EXPECT_EQ(grid->ColumnSize()->StretchColumn(), -1);
  EXPECT_EQ(grid->ControlLook()->ControlStyle(), ProGrid::csWinXP);
  EXPECT_EQ(grid->ControlLook()->CheckSize(), 15);
  EXPECT_EQ(grid->DragScrollOptions()->Delays()->InitialDelay(), 1000);
  EXPECT_EQ(grid->DragScrollOptions()->Margins()->LeftMargin(), 50);
  EXPECT_EQ(grid->ProgressAppearance()->Level2Color(), 0x53A9FF);
  EXPECT_EQ(grid->ProgressAppearance()->Steps(), 11);
  EXPECT_EQ(grid->Bands()->PrimaryColor(), clInfoBk);
  // The total is the primary length plus the secondary length, 1 + 1 for a new grid.
  EXPECT_EQ(grid->Bands()->TotalLength(), 2);
  EXPECT_EQ(grid->BackGround()->ColorTo(), clBtnFace);
  EXPECT_TRUE(grid->FloatingFooter()->AutoCalculate());
  EXPECT_EQ(grid->FloatingFooter()->FooterStyle(), fsFixedLastRow);
}

// The navigation object is built without a grid, so the switches found on are the ones its own
// constructor sets.
TEST_F(SettingsTest, ANewNavigationHasExactlyItsSixSwitchesOn) {
  TNavigation navigation;
  std::set<std::string> on;
  // Booleans share their kind with real enumerations. Comparing the type with TypeInfo<bool>() as
  // well keeps an enumeration that stands at a non-zero value from being counted as a switch.
  for (const TPropInfo& prop : GetPropInfos(navigation.ClassType()))
    if (prop.PropType->Kind == tkEnumeration && prop.PropType == TypeInfo<bool>() && GetOrdProp(&navigation, &prop))
      on.insert(prop.Name);
  // Comparing whole sets fails both for a switch that is missing and for an extra one that is on.
  EXPECT_EQ(on, (std::set<std::string>{"AllowClipboardColGrow", "AllowClipboardRowGrow", "AllowCtrlEnter",
                                       "CopyHTMLTagsToClipboard", "EditSelectAll", "SkipFixedCells"}));
}

// For each settings class the source's ordinals are moved away from the target's, then assigned.
// Whatever still differs was not copied, and that remainder must be exactly the set listed in the
// case.
TEST_F(SettingsTest, AssignCopiesTheListedPropertiesAndIgnoresOtherSources) {
  TTestStringGrid* source = NewGrid();
  TTestStringGrid* target = NewGrid();
  const struct {
    const char* what;
    // The object is fetched through a function so that one case can pick the same settings from
    // the source grid and from the target grid.
    std::function<TPersistent*(TProStringGrid*)> settings;
    std::set<std::string> kept;   // published ordinal properties Assign leaves alone
  } cases[] = {
      {"Navigation", [](TProStringGrid* g) { return g->Navigation(); }, {}},
      {"CellNode", [](TProStringGrid* g) { return g->CellNode(); }, {}},
      {"HTMLSettings", [](TProStringGrid* g) { return g->HTMLSettings(); }, {}},
      {"PrintSettings", [](TProStringGrid* g) { return g->PrintSettings(); }, {}},
      {"SortSettings", [](TProStringGrid* g) { return g->SortSettings(); }, {}},
      {"MouseActions", [](TProStringGrid* g) { return g->MouseActions(); }, {"HotmailRowSelect", "SizeFixedRow"}},
      {"ControlLook",
       [](TProStringGrid* g) { return g->ControlLook(); },
       {"DropDownAlwaysVisible", "FlatButton", "NoDisabledCheckRadioLook", "NoDisabledButtonLook", "ProgressXP",
        "FixedGradientFrom", "FixedGradientTo"}},
      {"Grouping",
       [](TProStringGrid* g) { return g->Grouping(); },
       {"HeaderLineColor", "HeaderLineWidth", "Summary", "SummaryLineColor", "SummaryLineWidth"}},
      {"Balloon", [](TProStringGrid* g) { return g->Balloon(); }, {"Transparency"}},
      {"ShowModified", [](TProStringGrid* g) { return g->ShowModified(); }, {}},
      {"Bands", [](TProStringGrid* g) { return g->Bands(); }, {}},
      {"ProgressAppearance", [](TProStringGrid* g) { return g->ProgressAppearance(); }, {}},
      {"DragScrollOptions", [](TProStringGrid* g) { return g->DragScrollOptions(); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPersistent* from = c.settings(source);
    TPersistent* to = c.settings(target);
    // SortSettings.Row must stay below FixedRows; 1 fixed row allows only 0.
    source->SetFixedRows(2);
    // Both grids start with equal settings, so without this step the comparison after Assign would
    // find no difference even if nothing were copied.
    ChangeEveryOrdinal(from);
    // The second fixed row was needed only while Row went from 0 to 1; the later cases work on a
    // source with its usual single fixed row.
    source->SetFixedRows(1);
    to->Assign(from);
    // The check is exact in both directions: a property that Assign stops copying appears in the
    // difference, and a kept one that it starts to copy disappears from it.
    EXPECT_EQ(Differing(to, from), c.kept);
    if (to == target->PrintSettings()) continue;   // refuses another class (below)
    TFont font;
    // The set is taken again just before the foreign Assign, so the check after it shows that a
    // TFont neither changes a property nor raises an error.
    const std::set<std::string> before = Differing(to, from);
    to->Assign(&font);   // another class: ignored
    EXPECT_EQ(Differing(to, from), before);
  }
  auto* delays = target->DragScrollOptions()->Delays();
  EXPECT_EQ(delays->RepeatDelay(), source->DragScrollOptions()->Delays()->RepeatDelay());
}

// There are two ways of refusing. PrintSettings casts its source and raises EInvalidCast for a
// wrong class. The other two end in the general TPersistent behaviour, which raises EConvertError
// whatever the source is.
TEST_F(SettingsTest, PrintSettingsRefuseAnotherClassAndTheTwoPlainOnesHaveNoAssign) {
  TTestStringGrid* grid = NewGrid();
  TFont font;
  EXPECT_THROW(grid->PrintSettings()->Assign(&font), EInvalidCast);
  // The source has the very class of the target and is still refused, so the error comes from the
  // lack of an Assign and not from a class mismatch.
  TSizeWhileTyping typing;
  EXPECT_THROW(grid->SizeWhileTyping()->Assign(&typing), EConvertError);
  EXPECT_THROW(grid->ColumnSize()->Assign(grid->ColumnSize()), EConvertError);
}

// Both switches are set in the source. DisjunctRowSelect arriving shows that the Assign took
// place, so HotmailRowSelect staying false in the target is a property left out and not a copy
// that failed.
TEST_F(SettingsTest, MouseActionsAssignKeepsHotmailRowSelectAndRunsNoSetter) {
  TTestStringGrid* source = NewGrid();
  TTestStringGrid* target = NewGrid();
  source->MouseActions()->SetHotmailRowSelect(true);
  source->MouseActions()->SetDisjunctRowSelect(true);
  target->MouseActions()->Assign(source->MouseActions());
  EXPECT_FALSE(target->MouseActions()->HotmailRowSelect());
  EXPECT_TRUE(target->MouseActions()->DisjunctRowSelect());
}

TEST_F(SettingsTest, TheDisjunctSelectionsExcludeEachOtherOnlyInTheDesigner) {
  TTestStringGrid* grid = NewGrid();
  TMouseActions* actions = grid->MouseActions();
  actions->SetDisjunctColSelect(true);
  actions->SetDisjunctCellSelect(true);
  // At run time the three setters simply store, so the last one set leaves the two before it on.
  actions->SetDisjunctRowSelect(true);
  EXPECT_TRUE(actions->DisjunctColSelect() && actions->DisjunctCellSelect());
  grid->SetDesigning(true);
  // DisjunctRowSelect is true already, yet setting it again in the designer clears the other two.
  // The exclusion therefore runs for each true value that is set and not just for a change.
  actions->SetDisjunctRowSelect(true);
  EXPECT_FALSE(actions->DisjunctColSelect() || actions->DisjunctCellSelect());
  // Now the cell selection is the one set, and the row selection gives way to it.
  actions->SetDisjunctCellSelect(true);
  EXPECT_FALSE(actions->DisjunctRowSelect());
  actions->SetDisjunctColSelect(false);   // switching one off leaves the others
  EXPECT_TRUE(actions->DisjunctCellSelect());
  grid->SetDesigning(false);
}

TEST_F(SettingsTest, SetterEffects) {
  TTestStringGrid* grid = NewGrid();
  // SortSettings.Row stays below FixedRows.
  grid->SortSettings()->SetRow(0);
  // The error is caught by hand because its text is checked too; ADD_FAILURE is reached only when
  // SetRow returns normally.
  try {
    grid->SortSettings()->SetRow(1);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Sort row should be smaller than number of fixed rows");
  }
  // The refused row was not stored: the check comes before the assignment, and the old value 0
  // stands.
  EXPECT_EQ(grid->SortSettings()->Row(), 0);
  // FixedGradientTo: clNone is stored but not handed to the grid; a system colour arrives as RGB.
  grid->ControlLook()->SetFixedGradientTo(clNone);
  EXPECT_EQ(grid->ControlLook()->FixedGradientTo(), clNone);
  // The look now holds clNone while the grid still shows the colour it was created with, so the
  // two values may differ after this setter.
  EXPECT_EQ(grid->FixedGradientTo(), static_cast<TColor>(ColorToRGB(clBtnFace)));
  grid->ControlLook()->SetFixedGradientFrom(clWindowText);
  EXPECT_EQ(grid->FixedGradientFrom(), static_cast<TColor>(ColorToRGB(clWindowText)));
  // Bands: the total follows the lengths.
  grid->Bands()->SetPrimaryLength(3);
  // 3 primary rows plus the 1 secondary row of a new grid.
  EXPECT_EQ(grid->Bands()->TotalLength(), 4);
  // ProgressAppearance: OnChange for a new value only; Assign fires once.
  int changes = 0;
  TGridProgressAppearance appearance;
  appearance.OnChange = [&](TObject*) { ++changes; };
  // 11 is the value a new object has, so this sets nothing new and must stay silent.
  appearance.SetSteps(11);
  EXPECT_EQ(changes, 0);
  appearance.SetSteps(12);
  EXPECT_EQ(changes, 1);
  // The grid's appearance still has its defaults, so Assign takes Steps from 12 back to 11. It
  // copies several properties but raises the count by just one.
  appearance.Assign(grid->ProgressAppearance());
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(appearance.Steps(), 11);
  // Balloon.Enable and ShowModified.Color fire their events; Assign does not.
  int enables = 0;
  TBalloonSettings balloon;
  // The handler counts a call only when the sender is the balloon itself, so a wrong sender would
  // show as a missing count.
  balloon.OnEnableChange = [&](TObject* sender) { enables += sender == &balloon; };
  balloon.SetEnable(true);
  // The grid's balloon is not enabled, so this turns Enable off again. The count stays at 1
  // because Assign does not go through the event.
  balloon.Assign(grid->Balloon());
  EXPECT_EQ(enables, 1);
  EXPECT_FALSE(balloon.Enable());
  int colours = 0;
  // This replaces whatever handler the grid's own object had, so from here on its changes reach
  // the counter alone.
  grid->ShowModified()->OnChange = [&](TObject*) { ++colours; };
  grid->ShowModified()->SetEnabled(true);
  grid->ShowModified()->SetColor(clRed);
  // Two setters ran, but Enabled does not fire the event; the single count is the colour's.
  EXPECT_EQ(colours, 1);
}

TEST_F(SettingsTest, RepaintingSettersInvalidateTheGridAndTheQuietOnesDoNot) {
  TTestStringGrid* grid = NewGrid(true);
  // The cases run in this order on one grid and build on each other. PrimaryLength repaints
  // because the bands were made active just before, and the second SortSettings.Show is
  // "unchanged" because the first one set it. Moving a case can change what it should expect.
  const struct {
    const char* what;
    std::function<void()> change;
    bool repaints;
  } cases[] = {
      {"Bands.Active", [&] { grid->Bands()->SetActive(true); }, true},
      {"Bands.PrimaryLength while active", [&] { grid->Bands()->SetPrimaryLength(2); }, true},
      {"SortSettings.Show", [&] { grid->SortSettings()->SetShow(true); }, true},
      {"SortSettings.Show unchanged", [&] { grid->SortSettings()->SetShow(true); }, false},
      {"CellNode.NodeIndent unchanged", [&] { grid->CellNode()->SetNodeIndent(12); }, false},
      {"CellNode.NodeIndent", [&] { grid->CellNode()->SetNodeIndent(14); }, true},
      {"CellNode.Color unchanged", [&] { grid->CellNode()->SetColor(clSilver); }, true},
      {"ControlLook.CheckSize", [&] { grid->ControlLook()->SetCheckSize(13); }, true},
      {"ControlLook.ProgressBorderColor", [&] { grid->ControlLook()->SetProgressBorderColor(clRed); }, false},
      {"MouseActions.HotmailRowSelect", [&] { grid->MouseActions()->SetHotmailRowSelect(true); }, true},
      {"BackGround.Display", [&] { grid->BackGround()->SetDisplay(bdFixed); }, true},
      {"Grouping.HeaderColor", [&] { grid->Grouping()->SetHeaderColor(clRed); }, false},
      {"ProgressAppearance.Steps", [&] { grid->ProgressAppearance()->SetSteps(3); }, true},
      {"FixedFont", [&] { grid->FixedFont()->SetSize(12); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    driver_->Settle();
    // This empties the window's update region, so whatever is found below was added by the change
    // under test. It has to come after Settle, which may itself leave something invalid.
    ValidateRect(grid->WindowHandle(), nullptr);
    c.change();
    TRect update{};
    // GetUpdateRect returns non-zero when the update region is not empty. Comparing with FALSE
    // turns that into a bool that can be matched with the expectation, and the last argument asks
    // for no background erase.
    EXPECT_EQ(GetUpdateRect(grid->WindowHandle(), &update, FALSE) != FALSE, c.repaints);
  }
  grid->Bands()->SetActive(false);
  driver_->Settle();
  // Switching the bands off may itself invalidate the window, so the region is emptied again
  // before the quiet setter runs.
  ValidateRect(grid->WindowHandle(), nullptr);
  grid->Bands()->SetPrimaryLength(3);   // inactive bands: no repaint
  TRect update{};
  EXPECT_FALSE(GetUpdateRect(grid->WindowHandle(), &update, FALSE));
}

// Settings objects stand without a grid: they tell whoever owns them of a change through OnChange
// only, and ask their owner what they must know (SortSettings' row limit) through an event.
TEST(SettingsOnChangeTest, SettingsTellTheirOwnerThroughOnChangeAlone) {
  int changes = 0;
  // One counter serves all the objects below; it is set back to 0 before each new one, so every
  // expected number belongs to one object.
  const auto count = [&](TObject*) { ++changes; };
  TBands bands;
  bands.OnChange = count;
  bands.SetPrimaryColor(clRed);   // inactive: nothing
  bands.SetActive(true);
  bands.SetSecondaryLength(3);
  // The two are SetActive and SetSecondaryLength, which already finds the bands active.
  EXPECT_EQ(changes, 2);
  changes = 0;
  TBackGround background;
  background.OnChange = count;
  background.SetColor(clRed);
  TBitmap picture;
  background.SetBitmap(&picture);
  EXPECT_EQ(changes, 2);
  changes = 0;
  TCellNode node;
  node.OnChange = count;
  node.SetNodeIndent(12);   // unchanged: nothing
  node.SetNodeIndent(14);
  node.SetColor(clSilver);
  // The new indent and the colour are counted; the indent of 12 that the node already had is not.
  EXPECT_EQ(changes, 2);
  changes = 0;
  // Without an owner there is no designer state to ask for, so the disjunct setters must cope with
  // null and take the run-time path.
  TMouseActions actions(nullptr);
  actions.OnChange = count;
  actions.SetHotmailRowSelect(true);
  actions.SetDisjunctRowSelect(true);   // no owner in the designer: only stored
  EXPECT_EQ(changes, 1);
  changes = 0;
  TDragDropSettings dragDrop;
  dragDrop.OnChange = count;
  dragDrop.SetOleDropTarget(true);
  dragDrop.SetOleAcceptText(false);
  // Of the two drop settings only one reports its change; the other is stored quietly.
  EXPECT_EQ(changes, 1);
}

TEST(SettingsOnChangeTest, ControlLookSaysWhichKindOfChangeItReports) {
  TControlLook look;
  std::vector<TControlLookChange> seen;
  // LastChange is read inside the handler because the next change overwrites it. An owner that
  // wants to know the kind of change has to ask during the call.
  look.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &look);
    seen.push_back(look.LastChange());
  };
  look.SetCheckSize(12);
  look.SetFixedGradientFrom(clRed);
  look.SetFixedGradientTo(clNone);   // stored only
  look.SetFixedGradientTo(clBlue);
  // Four setters give three entries, in the order of the calls; the clNone in between leaves no
  // trace.
  EXPECT_EQ(seen, (std::vector<TControlLookChange>{TControlLookChange::Look, TControlLookChange::FixedGradientFrom,
                                                   TControlLookChange::FixedGradientTo}));
}

TEST(SettingsOnChangeTest, SortRowLimitComesFromTheOwner) {
  TSortSettings sort;
  sort.SetRow(5);   // no owner asked: no limit
  EXPECT_EQ(sort.Row(), 5);
  // The owner answers through the reference parameter. With 2 fixed rows the rows 0 and 1 are
  // allowed, so 1 passes, 2 throws and the stored row stays 1.
  sort.OnGetFixedRows = [](TObject*, Integer& FixedRows) { FixedRows = 2; };
  sort.SetRow(1);
  EXPECT_THROW(sort.SetRow(2), Exception);
  EXPECT_EQ(sort.Row(), 1);
}

TEST_F(SettingsTest, TheGridPublishesItsHundredAndNineteenEvents) {
  TTestStringGrid* grid = NewGrid();
  // The events the base class TStringGrid already publishes are collected first and taken out, so
  // the number covers just those the grid adds. OnResize belongs to them, as the base class does
  // not publish it.
  std::set<std::string> own;
  std::set<std::string> inherited;
  for (const TPropInfo& prop : GetPropInfos(TStringGrid::StaticClass()))
    if (prop.PropType->Kind == tkMethod) inherited.insert(prop.Name);
  for (const TPropInfo& prop : GetPropInfos(grid->ClassType()))
    if (prop.PropType->Kind == tkMethod && !inherited.contains(prop.Name)) own.insert(prop.Name);
  // The exact number is part of the test: publishing or dropping an event has to change it here
  // too.
  EXPECT_EQ(own.size(), 119u);
  for (const char* name : {"OnAutoAdvance", "OnLoadCell", "OnCellsChanged", "OnResize", "OnOleDropFile"})
    EXPECT_TRUE(own.contains(name)) << name;
}

TEST_F(SettingsTest, IntegralHeightKeepsWholeDefaultRows) {
  TTestStringGrid* grid = NewGrid();
  grid->SetBorderStyle(bsSingle);
  grid->SetColCount(2);   // every column shows: no horizontal bar counts
  grid->SetIntegralHeight(true);
  // With a border the results are whole rows of 21 plus 4: 88 is 4 x 21 + 4, 109 is 5 x 21 + 4 and
  // 130 is 6 x 21 + 4. The step to five rows lies between 106 and 107, so the grid can come out
  // slightly taller than asked, as 107 gives 109.
  const struct { Integer asked, expected; } cases[] = {{100, 88}, {106, 88}, {107, 109}, {129, 130}};
  for (const auto& c : cases) {
    grid->SetBounds(0, 0, 300, c.asked);
    EXPECT_EQ(grid->Height(), c.expected) << c.asked;
  }
  // Without a border nothing is added, and the height is cut down to the rows that fit: 4 x 21 =
  // 84.
  grid->SetBorderStyle(bsNone);
  grid->SetBounds(0, 0, 300, 100);
  EXPECT_EQ(grid->Height(), 84);   // 100 - (100 mod 21)
  grid->SetIntegralHeight(false);
  grid->SetBounds(0, 0, 300, 100);
  EXPECT_EQ(grid->Height(), 100);
}

TEST_F(SettingsTest, ScrollBarAlwaysKeepsAFittingBarShownButDisabled) {
  TTestStringGrid* grid = NewGrid(true);
  grid->SetRowCount(3);   // every row fits
  const HWND window = grid->WindowHandle();
  // The window style tells whether the bar is present; it says nothing about whether the bar is
  // enabled, which is tested separately.
  auto verticalShown = [&] { return (GetWindowLongA(window, GWL_STYLE) & WS_VSCROLL) != 0; };
  grid->SetScrollBarAlways(saVert);
  grid->UpdateScrollBarsAlways(false);
  EXPECT_TRUE(verticalShown());
  // EnableScrollBar returns non-zero only when it changes the arrows' state. A false result
  // therefore means that they were disabled before the call.
  EXPECT_FALSE(EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH));   // disabled already
  grid->SetRowCount(60);   // no longer fits: enabled again
  // A true result means the bar was enabled until now. The call also disables it, so the test
  // itself changes the state here.
  EXPECT_TRUE(EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH));
  grid->SetRowCount(3);
  grid->SetScrollBarAlways(saNone);
  grid->UpdateScrollBarsAlways(true);
  EXPECT_FALSE(verticalShown());
}

TEST_F(SettingsTest, LoadedTurnsTheAlwaysShownEditorIntoAlwaysEditAndRecordsTheCounts) {
  TTestStringGrid* grid = NewGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goEditing, goAlwaysShowEditor});
  // The count is moved away from its default of 1, so the 2 found in SavedFixedRows at the end
  // must have been recorded by Loaded or later.
  grid->SetFixedRows(2);
  // No form image is read here, so the test makes the call that normally ends loading.
  grid->Loaded();
  EXPECT_FALSE(grid->Options().Contains(goAlwaysShowEditor));
  EXPECT_TRUE(grid->Navigation()->AlwaysEdit());
  EXPECT_TRUE(grid->IsLoaded());
  EXPECT_EQ(grid->MinColWidth(), 10);
  EXPECT_EQ(grid->MinRowHeight(), 21);
  EXPECT_EQ(grid->SavedFixedRows(), 2);
}

// The unit's own start-up and shut-down, called directly: the tests' forms unit stays up.
TEST(GridUnitTest, TheStartUpSetsUpOleAndRegistersWhatTheGridNamesAndTheShutDownUndoesIt) {
  // If OLE were already set up on this thread, the checks after the start-up and the shut-down
  // would prove nothing, so the test stops at once.
  ASSERT_FALSE(ole::OleInitializedOnThisThread());
  ProGridUnit.initialize();
  EXPECT_TRUE(ole::OleInitializedOnThisThread());
  EXPECT_EQ(GetClass("TProStringGrid"), TProStringGrid::StaticClass());
  EXPECT_TRUE(DatePickerAvailable);   // the platform's common controls have the picker
  // Registered by the start-up itself, before anything asks for the numbers.
  const ATOM cells = user::AtomTable::Instance().Find("TProStringGrid Cells");
  // Find only looks a name up and gives 0 when it is missing. The functions that hand out the
  // numbers are called after this, so that they cannot be what registered the names.
  const ATOM editDone = user::AtomTable::Instance().Find("GridEditDone");
  EXPECT_NE(cells, 0);
  EXPECT_NE(editDone, 0);
  EXPECT_EQ(GridCellsClipboardFormat(), cells);
  EXPECT_EQ(GridEditDoneMessage(), editDone);

  // OLE and the class registry outlive a single test. Without the shut-down, later tests would
  // find TProStringGrid registered, and a second run of this one would stop at its first line.
  ProGridUnit.finalize();
  EXPECT_FALSE(ole::OleInitializedOnThisThread());
  EXPECT_EQ(GetClass("TProStringGrid"), nullptr);
}

TEST(GridUnitTest, AnOleSetUpFailureStopsTheStartUp) {
  // Both results count as success: S_FALSE means that OLE was already initialised on the thread.
  // An exception from either call would fail the test.
  CheckOleStarted(S_OK);
  CheckOleStarted(S_FALSE);
  const struct {
    HRESULT result;
    const char* text;
  } failures[] = {{E_INVALIDARG, "OleInitialize failed ($80070057) ("}, {HRESULT(2), "OleInitialize failed ($2) ("}};
  for (const auto& failure : failures) {
    try {
      CheckOleStarted(failure.result);
      ADD_FAILURE() << "no assertion failure for " << failure.text;
    } catch (const EAssertionFailed& e) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test;
      // what follows the opening bracket is left open.
      EXPECT_EQ(e.Message().rfind(failure.text, 0), 0u) << e.Message();
    }
  }
}

// The image holds what differs from the defaults. Properties of a settings object are written
// under the grid with a dotted name, such as Navigation.AdvanceOnEnter.
TEST_F(SettingsTest, AGridWritesItsSettingsInItsFormImage) {
  TTestStringGrid* grid = NewGrid();
  grid->SetName("Grid1");
  grid->SetColCount(7);
  grid->Navigation()->SetAdvanceOnEnter(true);
  grid->FloatingFooter()->SetCalculateHiddenRows(true);
  grid->ControlLook()->SetControlStyle(ProGrid::csDAV);
  const std::string image = uitest::FormImageText(grid);
  EXPECT_NE(image.find("object Grid1: TProStringGrid"), std::string::npos) << image;
  EXPECT_NE(image.find("ColCount = 7"), std::string::npos);
  EXPECT_EQ(image.find("RowCount"), std::string::npos);   // at its default
  EXPECT_NE(image.find("Navigation.AdvanceOnEnter = True"), std::string::npos);
  EXPECT_NE(image.find("ControlLook.ControlStyle = csDAV"), std::string::npos);
  EXPECT_NE(image.find("FloatingFooter.CalculateHiddenRows = True"), std::string::npos);
}

TEST_F(SettingsTest, TheCellCheckerIsWrittenByNameAndReadBackAsTheFormsChecker) {
  TTestStringGrid* grid = NewGrid();
  grid->SetName("Grid1");
  // The checker belongs to the form, as the grid does. The form frees it, and a reference written
  // by name is looked up among the form's components.
  auto* checker = new TProStringGridCheck(grid->Owner());
  checker->SetName("Checker1");
  grid->SetCellChecker(checker);
  // The whole form is written, not just the grid, because the checker has to be in the image for
  // the name to be resolved again.
  const std::string image = uitest::FormImageText(grid->Owner());
  EXPECT_NE(image.find("CellChecker = Checker1"), std::string::npos) << image;

  // Read as a form of another name: the first one still exists.
  std::string copy = image;
  // Only the first occurrence is replaced, which is the form's name in the heading of the image.
  copy.replace(copy.find(grid->Owner()->Name()), grid->Owner()->Name().size(), "ReadForm");
  // The reader finds a class by the name in the image, so both must be registered before reading.
  // They are taken out right afterwards because the registry is shared with the other tests.
  RegisterClasses({TProStringGrid::StaticClass(), TProStringGridCheck::StaticClass()});
  TForm* read = ReadForm(copy);
  UnRegisterClasses({TProStringGrid::StaticClass(), TProStringGridCheck::StaticClass()});
  auto* readGrid = dynamic_cast<TProStringGrid*>(read->FindComponent("Grid1"));
  ASSERT_NE(readGrid, nullptr);
  EXPECT_EQ(readGrid->CellChecker(), read->FindComponent("Checker1"));
  // Two null pointers would also satisfy the comparison above, so the reference is checked on its
  // own.
  EXPECT_NE(readGrid->CellChecker(), nullptr);
}

TEST_F(SettingsTest, AssigningAGridCopiesItsCellsAndSizesAndNothingElseIsTaken) {
  TTestStringGrid* source = NewGrid();
  TTestStringGrid* target = NewGrid();
  Fill(source, {{"a", "b"}, {"", "line 1\r\nline 2"}});
  source->SetColCount(3);
  source->SetRowCount(4);
  source->SetDefaultColWidth(30);
  source->SetColWidths(2, 77);
  source->SetMultilinecells(true);
  // The target gets the switch by hand, so the comparison of the two-line cell does not depend on
  // whether Assign carries it over.
  target->SetMultilinecells(true);
  source->Navigation()->SetAllowInsertRow(true);
  target->Assign(source);
  EXPECT_EQ(target->ColCount(), 3);
  EXPECT_EQ(target->RowCount(), 4);
  // Column 2 has a width of its own and column 1 has the default of 30; both kinds must arrive.
  EXPECT_EQ(target->ColWidths(2), 77);
  EXPECT_EQ(target->ColWidths(1), 30);
  EXPECT_EQ(Column(target, 1, 0, 1), (std::vector<std::string>{"b", "line 1\r\nline 2"}));
  EXPECT_TRUE(target->Navigation()->AllowInsertRow());
  TFont font;
  // A source of another class is ignored without an error, and the cells copied before stay.
  target->Assign(&font);
  EXPECT_EQ(target->GetCellText(0, 0), "a");
}

TEST_F(SettingsTest, TheFooterSettersMoveTheFooterRowReservation) {
  TTestStringGrid* grid = NewGrid(true);
  TFloatingFooter* footer = grid->FloatingFooter();
  // The cases follow one another on the same footer. FixedFooters and the reserved last row do not
  // move together: switching the style while visible clears the reservation but leaves the count
  // at 1, and going back to the last-row style reserves the row while the count is 0.
  const struct {
    const char* what;
    std::function<void()> change;
    Integer fixedFooters;
    bool reserved;
    Integer panelHeight;
  } cases[] = {
      {"visible in the last-row style", [&] { footer->SetVisible(true); }, 1, true, 20},
      {"switched to a preview style", [&] { footer->SetFooterStyle(fsColumnPreview); }, 1, false, 20},
      {"hidden in it", [&] { footer->SetVisible(false); }, 0, false, 0},
      {"made visible again", [&] { footer->SetVisible(true); }, 0, false, 20},
      {"back to the last-row style", [&] { footer->SetFooterStyle(fsFixedLastRow); }, 0, true, 20},
      {"hidden", [&] { footer->SetVisible(false); }, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(grid->FixedFooters(), c.fixedFooters);
    EXPECT_EQ(grid->LastRowIsFooter(), c.reserved);
    EXPECT_EQ(grid->FooterPanel()->Height(), c.panelHeight);
    EXPECT_EQ(grid->FooterPanel()->Visible(), footer->Visible());
  }
  // The footer is hidden at this point and still takes the new default row height.
  grid->SetDefaultRowHeight(30);
  EXPECT_EQ(footer->Height(), 30);
}

// The office hint, the picture container (by name) and the filter switch are published.
TEST_F(SettingsTest, OfficeHintPictureContainerAndFilterActiveGoThroughTheFormImage) {
  TTestStringGrid* grid = NewGrid();
  grid->SetName("Grid1");
  // The container is owned by the form, so it is written beside the grid and can be found by its
  // name when the copy is read.
  auto* pictures = new TPictureContainer(grid->Owner());
  pictures->SetName("Pictures1");
  grid->SetPictureContainer(pictures);
  grid->OfficeHint()->SetTitle("About");
  grid->SetFilterActive(true);
  // The three properties take three forms in the text: a reference by component name, a quoted
  // string under a dotted name and a plain switch.
  const std::string image = uitest::FormImageText(grid->Owner());
  EXPECT_NE(image.find("PictureContainer = Pictures1"), std::string::npos) << image;
  EXPECT_NE(image.find("OfficeHint.Title = 'About'"), std::string::npos) << image;
  EXPECT_NE(image.find("FilterActive = True"), std::string::npos) << image;

  std::string copy = image;
  copy.replace(copy.find(grid->Owner()->Name()), grid->Owner()->Name().size(), "ReadForm");
  // The picture container's class is needed here in addition to the grid's, or the reader could
  // not create Pictures1 and the grid's reference would have nothing to point to.
  RegisterClasses({TProStringGrid::StaticClass(), TPictureContainer::StaticClass()});
  TForm* read = ReadForm(copy);
  UnRegisterClasses({TProStringGrid::StaticClass(), TPictureContainer::StaticClass()});
  auto* readGrid = dynamic_cast<TProStringGrid*>(read->FindComponent("Grid1"));
  ASSERT_NE(readGrid, nullptr);
  EXPECT_EQ(readGrid->PictureContainer(), read->FindComponent("Pictures1"));
  // This rules out that the check above passed because both sides were null.
  EXPECT_NE(readGrid->PictureContainer(), nullptr);
  EXPECT_EQ(readGrid->OfficeHint()->Title(), "About");
  EXPECT_TRUE(readGrid->FilterActive());
}

}   // namespace
}   // namespace gridtest
