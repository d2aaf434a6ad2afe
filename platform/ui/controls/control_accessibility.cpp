#include "platform/ui/controls/control_accessibility.h"

#include <string_view>

#include "platform/classes/type_info/property_table.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/controls/win_control.h"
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
    {"Button", ROLE_SYSTEM_PUSHBUTTON},    {"Btn", ROLE_SYSTEM_PUSHBUTTON},
    {"ComboBox", ROLE_SYSTEM_COMBOBOX},    {"ListBox", ROLE_SYSTEM_LIST},
    {"Edit", ROLE_SYSTEM_TEXT},            {"Memo", ROLE_SYSTEM_TEXT},
    {"Grid", ROLE_SYSTEM_TABLE},           {"TreeView", ROLE_SYSTEM_OUTLINE},
    {"StatusBar", ROLE_SYSTEM_STATUSBAR},
};

LONG RoleOfClass(TClass cls) {
  for (; cls != nullptr; cls = cls->ClassParent())
    for (const TRoleByName& r : kRolesByName)
      if (cls->ClassName().ends_with(r.ending)) return r.role;
  return ROLE_SYSTEM_CLIENT;
}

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

// The caption of the control's label: a sibling whose published FocusControl is the control; else
// the nearest captioned control without a window (a label) on the control's line, to its left.
std::optional<std::string> LabelCaption(const TWinControl* control) {
  const TWinControl* parent = control->Parent();
  if (parent == nullptr) return std::nullopt;
  const TRect place = control->BoundsRect();
  std::optional<std::string> beside;
  Integer besideRight = 0;
  for (Integer i = 0; i < parent->ControlCount(); ++i) {
    const TControl* sibling = parent->Controls(i);
    const TPropInfo* focus = PublishedOf(sibling, "FocusControl", tkClass);
    if (focus != nullptr && GetObjectProp(sibling, focus) == control) return StringProp(sibling, "Caption");
    const TRect r = sibling->BoundsRect();
    const Integer middle = (r.Top + r.Bottom) / 2;
    if (dynamic_cast<const TWinControl*>(sibling) != nullptr || !sibling->Visible() || r.Right > place.Left ||
        middle < place.Top || middle >= place.Bottom || (beside && r.Right <= besideRight))
      continue;
    if (std::optional<std::string> caption = StringProp(sibling, "Caption")) {
      beside = caption;
      besideRight = r.Right;
    }
  }
  return beside;
}

bool NamedByLabel(LONG role) {
  return role == ROLE_SYSTEM_TEXT || role == ROLE_SYSTEM_COMBOBOX || role == ROLE_SYSTEM_LIST ||
         role == ROLE_SYSTEM_TABLE || role == ROLE_SYSTEM_OUTLINE;
}

}  // namespace

bool DescribeControl(HWND hwnd, TAccDescription& d) {
  const TWinControl* control = FindControl(hwnd);
  if (control == nullptr) return false;
  const bool topLevel = control->Parent() == nullptr;
  d.Role = topLevel ? TopLevelRole(hwnd) : RoleOfClass(control->ClassType());
  std::optional<std::string> caption = NamedByLabel(d.Role) ? LabelCaption(control) : std::nullopt;
  if (!caption) caption = StringProp(control, "Caption");
  if (!caption && !NamedByLabel(d.Role)) caption = control->Text();
  if (caption) d.Name = StripAccelerator(Cp874ToUtf16(*caption), &d.Accelerator);
  if (d.Role == ROLE_SYSTEM_TEXT || d.Role == ROLE_SYSTEM_COMBOBOX) d.Value = Cp874ToUtf16(control->Text());
  if (FlagProp(control, "Checked")) d.State |= STATE_SYSTEM_CHECKED;
  if (FlagProp(control, "ReadOnly")) d.State |= STATE_SYSTEM_READONLY;
  return true;
}
