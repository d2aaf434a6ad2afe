#include "platform/ui/controls/control_accessibility.h"

#include <string_view>
#include <vector>

#include "platform/classes/type_info/property_table.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/controls/focus_labels.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/controls/hints.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/standard_controls/list_box_accessibility.h"

namespace {

struct TRoleByName {
  std::string_view ending;
  LONG role;
};
// Checked in this order on each class of the chain, the control's own first.
constexpr TRoleByName kRolesByName[] = {
    {"CheckBox", ROLE_SYSTEM_CHECKBUTTON}, {"RadioButton", ROLE_SYSTEM_RADIOBUTTON},
    {"RadioGroup", ROLE_SYSTEM_GROUPING},  {"GroupBox", ROLE_SYSTEM_GROUPING},
    {"Label", ROLE_SYSTEM_STATICTEXT},     {"Button", ROLE_SYSTEM_PUSHBUTTON},
    {"Btn", ROLE_SYSTEM_PUSHBUTTON},       {"ComboBox", ROLE_SYSTEM_COMBOBOX},
    {"ListBox", ROLE_SYSTEM_LIST},         {"Edit", ROLE_SYSTEM_TEXT},
    {"Memo", ROLE_SYSTEM_TEXT},            {"Grid", ROLE_SYSTEM_TABLE},
    {"TreeView", ROLE_SYSTEM_OUTLINE},     {"StatusBar", ROLE_SYSTEM_STATUSBAR},
};

const TPropInfo* PublishedOf(const TObject* object, std::string_view name, TTypeKind kind) {
  const TPropInfo* prop = GetPropInfo(object, name);
  return prop != nullptr && prop->Kind() == kind ? prop : nullptr;
}

std::optional<std::string> StringProp(const TObject* object, std::string_view name) {
  const TPropInfo* prop = PublishedOf(object, name, tkLString);
  if (prop == nullptr) prop = PublishedOf(object, name, tkString);
  if (prop == nullptr) return std::nullopt;
  return GetStrProp(object, prop);
}

bool FlagProp(const TObject* object, std::string_view name) {
  const TPropInfo* prop = PublishedOf(object, name, tkEnumeration);
  return prop != nullptr && GetOrdProp(object, prop) != 0;
}

bool IsCheckable(LONG role) { return role == ROLE_SYSTEM_CHECKBUTTON || role == ROLE_SYSTEM_RADIOBUTTON; }

// A control a reader takes for a label: one without a window, or one whose class says label.
bool ReadsAsLabel(const TControl* control) {
  return dynamic_cast<const TWinControl*>(control) == nullptr ||
         AccessibleRoleOf(control) == ROLE_SYSTEM_STATICTEXT;
}

// A radio button or push button just before a field on its line names the field too: the field
// completes its choice ("Pages" and the pages typed beside it) or holds what the button chooses
// (the e-mail dialog's "Attach..." standing where the attachments' label would).
bool IsChoice(const TControl* control) {
  if (dynamic_cast<const TWinControl*>(control) == nullptr) return false;
  const LONG role = AccessibleRoleOf(control);
  return role == ROLE_SYSTEM_RADIOBUTTON || role == ROLE_SYSTEM_PUSHBUTTON;
}

// Where a control's label is: beside it on its line, to the left of a field (the nearest; a label
// or a choice), else just above it (a label overlapping it across, its middle above the control's
// top and at most its own height of space between them); to the right of a check box or radio
// button without a caption, at most the box's height away.
class TLabelSearch {
 public:
  TLabelSearch(const TRect& place, bool checkable) : place_(place), checkable_(checkable) {}

  // A choice (a radio button) names a field only from beside it.
  void Consider(const TRect& r, const std::string& caption, bool choice) {
    const Integer middle = (r.Top + r.Bottom) / 2;
    const bool onLine = middle >= place_.Top && middle < place_.Bottom;
    if (checkable_) {
      const bool after = r.Left >= place_.Right && r.Left - place_.Right <= place_.Height();
      if (onLine && after && (!beside_ || r.Left < besideEdge_)) Take(beside_, besideEdge_, caption, r.Left);
    } else if (onLine && r.Right <= place_.Left) {
      if (!beside_ || r.Right > besideEdge_) Take(beside_, besideEdge_, caption, r.Right);
    } else if (!choice && middle < place_.Top && place_.Top - r.Bottom <= r.Height() && r.Left < place_.Right &&
               r.Right > place_.Left && (!above_ || middle > aboveMiddle_)) {
      Take(above_, aboveMiddle_, caption, middle);
    }
  }
  std::optional<std::string> Found() const { return beside_ ? beside_ : above_; }

 private:
  static void Take(std::optional<std::string>& slot, Integer& edge, const std::string& caption, Integer at) {
    slot = caption;
    edge = at;
  }

  TRect place_;
  bool checkable_;
  std::optional<std::string> beside_, above_;
  Integer besideEdge_ = 0, aboveMiddle_ = 0;
};

// The caption of the visible label nearby (TLabelSearch).
std::optional<std::string> NearbyLabelCaption(const TWinControl* control, bool checkable) {
  const TWinControl* parent = control->Parent();
  TLabelSearch search(control->BoundsRect(), checkable);
  for (Integer i = 0; i < parent->ControlCount(); ++i) {
    const TControl* sibling = parent->Controls(i);
    const bool choice = !checkable && IsChoice(sibling);
    if (sibling == control || !sibling->Visible() || !(ReadsAsLabel(sibling) || choice)) continue;
    const std::optional<std::string> caption = StringProp(sibling, "Caption");
    if (caption && !caption->empty()) search.Consider(sibling->BoundsRect(), *caption, choice);
  }
  return search.Found();
}

// A text naming a control, and whether its access key acts on the control: a label's does when
// the label's FocusControl is the control (it gives the control the keys), the caption of a
// button, check box or radio button does (it presses, ticks or checks it); a label or radio
// button that only stands beside the control names it without a key.
struct TNaming {
  std::optional<std::string> Text;
  bool KeyActs = false;
};

// Whether an editor of role `outer` names the inner control of role `inner` it is made of: one of
// the same role, or a combo box's text field.
bool NamesItsInnerControl(LONG outer, LONG inner) {
  return outer == inner || (outer == ROLE_SYSTEM_COMBOBOX && inner == ROLE_SYSTEM_TEXT);
}

// The caption of the control's label: a sibling whose published FocusControl is the control, else
// the name the program gave it (AccessibleName), else the label nearby; the inner control of an
// editor of the same role (or a combo box's text field) takes the editor's name; a field nothing
// else names takes the caption of the group box it lies in (the payroll tool's company grid).
TNaming LabelCaption(const TWinControl* control, LONG role) {
  const TWinControl* parent = control->Parent();
  if (parent == nullptr) return {};
  if (const std::vector<TControl*> labels = FocusLabelsOf(control); !labels.empty())
    return {StringProp(labels.front(), "Caption"), true};
  if (!control->AccessibleName().empty()) return {control->AccessibleName(), false};
  if (std::optional<std::string> caption = NearbyLabelCaption(control, IsCheckable(role))) return {caption, false};
  const LONG parentRole = AccessibleRoleOf(parent);
  if (parent->Parent() != nullptr && NamesItsInnerControl(parentRole, role)) return LabelCaption(parent, parentRole);
  if (parentRole == ROLE_SYSTEM_GROUPING) {
    if (std::optional<std::string> caption = StringProp(parent, "Caption"); caption && !caption->empty())
      return {caption, false};
  }
  return {};
}

bool NamedByLabel(LONG role) {
  return role == ROLE_SYSTEM_TEXT || role == ROLE_SYSTEM_COMBOBOX || role == ROLE_SYSTEM_LIST ||
         role == ROLE_SYSTEM_TABLE || role == ROLE_SYSTEM_OUTLINE;
}

// The text naming the control: a field's label, else its Caption; a check box or radio button
// whose caption is a label beside it is named by that label.
TNaming Caption(const TWinControl* control, LONG role) {
  if (NamedByLabel(role)) {
    if (TNaming label = LabelCaption(control, role); label.Text) return label;
  }
  std::optional<std::string> caption = StringProp(control, "Caption");
  if (IsCheckable(role) && (!caption || caption->empty())) {
    if (TNaming label = LabelCaption(control, role); label.Text) return label;
  }
  return {caption, IsCheckable(role) || role == ROLE_SYSTEM_PUSHBUTTON};
}

// A window of the platform's own classes that no control stands for: a combo box's dropped list,
// a list named as its combo box; a combo box's edit, where the keys are while it has them, its
// text field named as its combo box (it was a panel named by its text: "panel PDF").
bool DescribePlatformWindow(HWND hwnd, TAccDescription& d) {
  if (IsListBoxWindow(hwnd)) {
    d.Role = ROLE_SYSTEM_LIST;
    if (HWND combo = ComboBoxOfList(hwnd)) d.Name = DescribeWindow(combo).Name;
    return true;
  }
  const HWND parent = GetAncestor(hwnd, GA_PARENT);
  const TWinControl* combo = parent != nullptr ? FindControl(parent) : nullptr;
  if (combo == nullptr || AccessibleRoleOf(combo) != ROLE_SYSTEM_COMBOBOX) return false;
  d.Role = ROLE_SYSTEM_TEXT;
  d.Name = DescribeWindow(parent).Name;
  d.Value = WindowText(hwnd);
  return true;
}

// The controls without a window that a reader knows by role and caption, in the parent's order.
std::vector<TControl*> ReadableGraphics(const TWinControl* parent) {
  std::vector<TControl*> found;
  for (Integer i = 0; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    if (dynamic_cast<TWinControl*>(child) != nullptr || !child->Visible() ||
        AccessibleRoleOf(child) == ROLE_SYSTEM_CLIENT)
      continue;
    const std::optional<std::string> caption = StringProp(child, "Caption");
    if (caption && !caption->empty()) found.push_back(child);
  }
  return found;
}

std::size_t CountItems(HWND hwnd) {
  TWinControl* control = FindControl(hwnd);
  if (control == nullptr) return IsListBoxWindow(hwnd) ? ListBoxItemCount(hwnd) : 0;
  return std::size_t(std::max<Integer>(control->AccessibleItemCount(), 0));
}

bool DescribeItem(HWND hwnd, std::size_t index, TAccItem& item) {
  TWinControl* control = FindControl(hwnd);
  if (control == nullptr) return IsListBoxWindow(hwnd) && DescribeListBoxItem(hwnd, index, item);
  return control->DescribeAccessibleItem(Integer(index), item);
}

std::optional<std::size_t> FocusedItem(HWND hwnd) {
  TWinControl* control = FindControl(hwnd);
  if (control == nullptr) return IsListBoxWindow(hwnd) ? FocusedListBoxItem(hwnd) : std::nullopt;
  const Integer index = control->FocusedAccessibleItem();
  return index >= 0 ? std::optional<std::size_t>(std::size_t(index)) : std::nullopt;
}

constexpr TAccItemLister kControlItems{&CountItems, &DescribeItem, &FocusedItem};

}  // namespace

LONG AccessibleRoleOf(const TControl* control) {
  for (TClass cls = control->ClassType(); cls != nullptr; cls = cls->ClassParent())
    for (const TRoleByName& r : kRolesByName)
      if (cls->ClassName().ends_with(r.ending)) return r.role;
  return ROLE_SYSTEM_CLIENT;
}

const TAccItemLister* ControlItemLister() { return &kControlItems; }

bool DescribeControl(HWND hwnd, TAccDescription& d) {
  TWinControl* control = FindControl(hwnd);
  if (control == nullptr) return DescribePlatformWindow(hwnd, d);
  const bool topLevel = GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow();
  d.Role = topLevel ? TopLevelRole(hwnd) : AccessibleRoleOf(control);
  TNaming naming = Caption(control, d.Role);
  if (!naming.Text || naming.Text->empty()) {
    if (std::string hint = GetShortHint(control->Hint()); !hint.empty()) naming = {hint, false};
  }
  if (!naming.Text && !NamedByLabel(d.Role)) naming = {control->Text(), false};
  char16_t key = 0;
  if (naming.Text) d.Name = StripAccelerator(Cp874ToUtf16(*naming.Text), &key);
  if (naming.KeyActs) d.Accelerator = key;
  if (d.Role == ROLE_SYSTEM_TEXT || d.Role == ROLE_SYSTEM_COMBOBOX) d.Value = Cp874ToUtf16(control->Text());
  if (FlagProp(control, "Checked")) d.State |= STATE_SYSTEM_CHECKED;
  if (FlagProp(control, "ReadOnly")) d.State |= STATE_SYSTEM_READONLY;
  control->DescribeAccessible(d);
  return true;
}

void TWinControl::DescribeAccessible(TAccDescription&) {}

Integer TWinControl::AccessibleItemCount() { return Integer(ReadableGraphics(this).size()); }

bool TWinControl::DescribeAccessibleItem(Integer Index, TAccItem& Item) {
  const std::vector<TControl*> graphics = ReadableGraphics(this);
  if (Index < 0 || std::size_t(Index) >= graphics.size()) return false;
  const TControl* control = graphics[std::size_t(Index)];
  Item.Description.Role = AccessibleRoleOf(control);
  // A label's access key acts on its FocusControl, not on the label.
  char16_t key = 0;
  Item.Description.Name = StripAccelerator(Cp874ToUtf16(StringProp(control, "Caption").value_or("")), &key);
  if (Item.Description.Role == ROLE_SYSTEM_PUSHBUTTON) Item.Description.Accelerator = key;
  if (!control->Enabled()) Item.Description.State |= STATE_SYSTEM_UNAVAILABLE;
  Item.Bounds = control->BoundsRect();
  return true;
}

Integer TWinControl::FocusedAccessibleItem() {
  const std::optional<std::size_t> index = FirstFocusedItem(WindowHandle());
  return index ? Integer(*index) : -1;
}

void TWinControl::DoAccessibleItemAction(Integer) {}

void TWinControl::DoAccessibleAction() {}
