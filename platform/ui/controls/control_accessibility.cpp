#include "platform/ui/controls/control_accessibility.h"

#include <string_view>
#include <vector>

#include "platform/classes/type_info/property_table.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/dialogs/message_form_base.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/hints.h"
#include "platform/ui/scripts/scripted_box.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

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

// A control a reader takes for a label: one without a window, or one whose class says label.
bool ReadsAsLabel(const TControl* control) {
  return dynamic_cast<const TWinControl*>(control) == nullptr ||
         AccessibleRoleOf(control) == ROLE_SYSTEM_STATICTEXT;
}

// The caption of the visible label beside the control on its line, to its left (the nearest),
// else of the one just above it: overlapping it across, its middle above the control's top and at
// most its own height of space between them.
std::optional<std::string> NearbyLabelCaption(const TWinControl* control) {
  const TWinControl* parent = control->Parent();
  const TRect place = control->BoundsRect();
  std::optional<std::string> beside, above;
  Integer besideRight = 0, aboveMiddle = 0;
  for (Integer i = 0; i < parent->ControlCount(); ++i) {
    const TControl* sibling = parent->Controls(i);
    if (sibling == control || !sibling->Visible() || !ReadsAsLabel(sibling)) continue;
    std::optional<std::string> caption = StringProp(sibling, "Caption");
    if (!caption || caption->empty()) continue;
    const TRect r = sibling->BoundsRect();
    const Integer middle = (r.Top + r.Bottom) / 2;
    if (r.Right <= place.Left && middle >= place.Top && middle < place.Bottom) {
      if (!beside || r.Right > besideRight) {
        beside = caption;
        besideRight = r.Right;
      }
    } else if (middle < place.Top && place.Top - r.Bottom <= r.Height() && r.Left < place.Right &&
               r.Right > place.Left && (!above || middle > aboveMiddle)) {
      above = caption;
      aboveMiddle = middle;
    }
  }
  return beside ? beside : above;
}

// The caption of the control's label: a sibling whose published FocusControl is the control, else
// the label nearby; the inner control of an editor of the same role takes the editor's label.
std::optional<std::string> LabelCaption(const TWinControl* control) {
  const TWinControl* parent = control->Parent();
  if (parent == nullptr) return std::nullopt;
  for (Integer i = 0; i < parent->ControlCount(); ++i) {
    const TControl* sibling = parent->Controls(i);
    const TPropInfo* focus = PublishedOf(sibling, "FocusControl", tkClass);
    if (focus != nullptr && GetObjectProp(sibling, focus) == control) return StringProp(sibling, "Caption");
  }
  if (std::optional<std::string> caption = NearbyLabelCaption(control)) return caption;
  if (parent->Parent() != nullptr && AccessibleRoleOf(parent) == AccessibleRoleOf(control)) return LabelCaption(parent);
  return std::nullopt;
}

bool NamedByLabel(LONG role) {
  return role == ROLE_SYSTEM_TEXT || role == ROLE_SYSTEM_COMBOBOX || role == ROLE_SYSTEM_LIST ||
         role == ROLE_SYSTEM_TABLE || role == ROLE_SYSTEM_OUTLINE;
}

// A form's role: a message box an alert, a modal form a dialog, else the window layer's answer (a
// dialog over a shown owner, a window).
LONG FormRole(const TWinControl* form, HWND hwnd) {
  if (dynamic_cast<const TMessageFormBase*>(form) != nullptr || dynamic_cast<const TScriptedBox*>(form) != nullptr)
    return ROLE_SYSTEM_ALERT;
  const auto* custom = dynamic_cast<const TCustomForm*>(form);
  if (custom != nullptr && custom->FormState().Contains(fsModal)) return ROLE_SYSTEM_DIALOG;
  return TopLevelRole(hwnd);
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
  return control != nullptr ? std::size_t(std::max<Integer>(control->AccessibleItemCount(), 0)) : 0;
}

bool DescribeItem(HWND hwnd, std::size_t index, TAccItem& item) {
  TWinControl* control = FindControl(hwnd);
  return control != nullptr && control->DescribeAccessibleItem(Integer(index), item);
}

constexpr TAccItemLister kControlItems{&CountItems, &DescribeItem};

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
  if (control == nullptr) return false;
  const bool topLevel = GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow();
  d.Role = topLevel ? FormRole(control, hwnd) : AccessibleRoleOf(control);
  std::optional<std::string> caption = NamedByLabel(d.Role) ? LabelCaption(control) : std::nullopt;
  if (!caption) caption = StringProp(control, "Caption");
  if (!caption || caption->empty()) {
    if (std::string hint = GetShortHint(control->Hint()); !hint.empty()) caption = hint;
  }
  if (!caption && !NamedByLabel(d.Role)) caption = control->Text();
  if (caption) d.Name = StripAccelerator(Cp874ToUtf16(*caption), &d.Accelerator);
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
  Item.Description.Name =
      StripAccelerator(Cp874ToUtf16(StringProp(control, "Caption").value_or("")), &Item.Description.Accelerator);
  if (!control->Enabled()) Item.Description.State |= STATE_SYSTEM_UNAVAILABLE;
  Item.Bounds = control->BoundsRect();
  return true;
}

void TWinControl::DoAccessibleItemAction(Integer) {}
