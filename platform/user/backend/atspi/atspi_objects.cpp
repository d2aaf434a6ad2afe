// The toolkit objects over the platform's accessible objects; see atspi_objects.h.
#include "platform/user/backend/atspi/atspi_objects.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/shims/accessibility/accessibility_library.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

#include "platform/user/backend/atspi/atspi_library.h"   // last: GLib defines TRUE and FALSE

namespace atspi {
namespace {

const TAtspiLibrary* L = nullptr;

// One toolkit object: the accessible object it answers from (a counted reference; none for the
// application object), the parent the bus learnt it under, and the texts handed out last (the
// toolkit's getters answer texts the object keeps).
struct TObject {
  AtkObject parent;
  IAccessible* accessible;
  AtkObject* knownParent;
  gchar* name;
  gchar* description;
  gchar* actionName;
  gchar* keyBinding;
  gchar* lastText;   // an object with text: the text the bus was last told of
  LONG lastState;
};
struct TObjectClass {
  AtkObjectClass parent;
};

std::string programName;
AtkObject* root = nullptr;
// The toolkit objects made, each holding one reference here, by the accessible object they answer
// from; the ones made for windows also by window.  Objects whose accessible object is gone (a
// closed popup menu's items) are let go at the next dispatch after a popup closes or a window goes.
std::map<IAccessible*, TObject*> objects;
std::map<HWND, TObject*> windows;
AtkObject* focused = nullptr;
AtkObject* active = nullptr;   // the top-level window last told active
bool sweepWanted = false;
GObjectClass* parentClass = nullptr;

TObject* Of(AtkObject* object) { return reinterpret_cast<TObject*>(object); }
TObject* Of(gpointer object) { return static_cast<TObject*>(object); }

void Keep(gchar*& slot, const std::string& text) {
  L->g_free(slot);
  slot = (L->g_strdup)(text.c_str());
}

std::string Utf8(const TOleText& text) { return text ? Utf16ToUtf8(*text) : std::string(); }

// --- the platform's answers ---

const VARIANT kSelf = VariantOfI4(CHILDID_SELF);

LONG RoleOf(IAccessible* a) {
  VARIANT role;
  return SUCCEEDED(a->get_accRole(kSelf, role)) && role.vt == VT_I4 ? role.lVal : ROLE_SYSTEM_CLIENT;
}

// Whether the object is gone (its calls answer E_FAIL).
bool Gone(IAccessible* a) {
  LONG count = 0;
  return a->get_accChildCount(&count) == E_FAIL;
}

LONG StateOf(IAccessible* a) {
  VARIANT state;
  return SUCCEEDED(a->get_accState(kSelf, state)) && state.vt == VT_I4 ? state.lVal : 0;
}

// The top-level window an object stands for (its standard object), null for any other object.
HWND TopLevelWindowOf(IAccessible* a) {
  auto* standard = Supports<TStandardAccessible>(a);
  const HWND window = standard != nullptr ? standard->Window() : nullptr;
  return window != nullptr && GetAncestor(window, GA_ROOT) == window ? window : nullptr;
}

// A window the mouse passes through (a popup menu's shadow) is decoration, not an object.
bool Decoration(HWND w) {
  TRect r{};
  GetWindowRect(w, &r);
  const LPARAM centre = MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  return SendMessageW(w, WM_NCHITTEST, 0, centre) == HTTRANSPARENT;
}

std::vector<IAccessible*> TopLevelObjects() {
  std::vector<IAccessible*> found;
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    if ((GetWindowLongPtrA(w, GWL_STYLE) & WS_VISIBLE) == 0 || Decoration(w)) continue;
    TInterfacePtr<IOleDispatch> object;
    if (FAILED(AccessibleObjectFromWindow(w, DWORD(OBJID_CLIENT), IID_IAccessible, object))) continue;
    if (auto* a = Supports<IAccessible>(object.get())) found.push_back(a);
  }
  return found;
}

// The object a standard object stands behind: a window with an object of its own is that object
// to the bus, so a parent walk passes over its standard object.
TInterfacePtr<IOleDispatch> BusParentOf(IAccessible* a) {
  TInterfacePtr<IOleDispatch> parent;
  if (FAILED(a->get_accParent(parent)) || !parent) return nullptr;
  auto* standard = Supports<TStandardAccessible>(parent.get());
  if (standard == nullptr || standard->Window() == nullptr) return parent;
  TInterfacePtr<IOleDispatch> client;
  if (SUCCEEDED(AccessibleObjectFromWindow(standard->Window(), DWORD(OBJID_CLIENT), IID_IAccessible, client)) &&
      client.get() != parent.get())
    return BusParentOf(standard);
  return parent;
}

// --- the toolkit's object ---

AtkObject* Wrap(IAccessible* a, AtkObject* parent);

AtkRole ToolkitRole(LONG role) {
  switch (role) {
    case ROLE_SYSTEM_MENUBAR: return ATK_ROLE_MENU_BAR;
    case ROLE_SYSTEM_ALERT: return ATK_ROLE_ALERT;
    case ROLE_SYSTEM_DOCUMENT: return ATK_ROLE_DOCUMENT_FRAME;
    case ROLE_SYSTEM_CELL: return ATK_ROLE_TABLE_CELL;
    case ROLE_SYSTEM_OUTLINEITEM: return ATK_ROLE_TREE_ITEM;
    case ROLE_SYSTEM_WINDOW: return ATK_ROLE_FRAME;
    case ROLE_SYSTEM_MENUPOPUP: return ATK_ROLE_MENU;
    case ROLE_SYSTEM_MENUITEM: return ATK_ROLE_MENU_ITEM;
    case IA2_ROLE_CHECK_MENU_ITEM: return ATK_ROLE_CHECK_MENU_ITEM;
    case ROLE_SYSTEM_DIALOG: return ATK_ROLE_DIALOG;
    case ROLE_SYSTEM_GROUPING: return ATK_ROLE_GROUPING;
    case ROLE_SYSTEM_SEPARATOR: return ATK_ROLE_SEPARATOR;
    case ROLE_SYSTEM_TOOLBAR: return ATK_ROLE_TOOL_BAR;
    case ROLE_SYSTEM_STATUSBAR: return ATK_ROLE_STATUSBAR;
    case ROLE_SYSTEM_TABLE: return ATK_ROLE_TABLE;
    case ROLE_SYSTEM_LIST: return ATK_ROLE_LIST;
    case ROLE_SYSTEM_LISTITEM: return ATK_ROLE_LIST_ITEM;
    case ROLE_SYSTEM_OUTLINE: return ATK_ROLE_TREE;
    case ROLE_SYSTEM_STATICTEXT: return ATK_ROLE_LABEL;
    case ROLE_SYSTEM_TEXT: return ATK_ROLE_TEXT;
    case ROLE_SYSTEM_PUSHBUTTON:
    case ROLE_SYSTEM_BUTTONMENU: return ATK_ROLE_PUSH_BUTTON;
    case ROLE_SYSTEM_CHECKBUTTON: return ATK_ROLE_CHECK_BOX;
    case ROLE_SYSTEM_RADIOBUTTON: return ATK_ROLE_RADIO_BUTTON;
    case ROLE_SYSTEM_COMBOBOX: return ATK_ROLE_COMBO_BOX;
    case ROLE_SYSTEM_PAGETABLIST: return ATK_ROLE_PAGE_TAB_LIST;
    default: return ATK_ROLE_PANEL;
  }
}

struct TStateBit {
  LONG platform;
  AtkStateType toolkit;
};
// Platform states announced as they change.  Not the focus: the focus events alone tell it
// (AnnounceFocus), so a check box ticked by its access key is heard gaining the focus once, not
// again with its "checked".
constexpr TStateBit kAnnouncedStates[] = {
    {STATE_SYSTEM_CHECKED, ATK_STATE_CHECKED},     {STATE_SYSTEM_PRESSED, ATK_STATE_PRESSED},
    {STATE_SYSTEM_HOTTRACKED, ATK_STATE_SELECTED}, {STATE_SYSTEM_UNAVAILABLE, ATK_STATE_ENABLED},
    {STATE_SYSTEM_INVISIBLE, ATK_STATE_SHOWING},   {STATE_SYSTEM_SELECTED, ATK_STATE_SELECTED},
    {STATE_SYSTEM_EXPANDED, ATK_STATE_EXPANDED},
};

void AddStates(AtkStateSet* set, LONG state, LONG role) {
  auto add = [&](AtkStateType type) { L->atk_state_set_add_state(set, type); };
  if ((state & STATE_SYSTEM_UNAVAILABLE) == 0) {
    add(ATK_STATE_ENABLED);
    add(ATK_STATE_SENSITIVE);
  }
  if ((state & STATE_SYSTEM_INVISIBLE) == 0) {
    add(ATK_STATE_VISIBLE);
    add(ATK_STATE_SHOWING);
  }
  if (state & STATE_SYSTEM_FOCUSABLE) add(ATK_STATE_FOCUSABLE);
  if (state & STATE_SYSTEM_FOCUSED) add(ATK_STATE_FOCUSED);
  if (state & STATE_SYSTEM_CHECKED) add(ATK_STATE_CHECKED);
  if (state & STATE_SYSTEM_PRESSED) add(ATK_STATE_PRESSED);
  if (state & STATE_SYSTEM_HOTTRACKED) add(ATK_STATE_SELECTED);
  if (state & STATE_SYSTEM_HASPOPUP) add(ATK_STATE_HAS_POPUP);
  if (state & STATE_SYSTEM_SELECTED) add(ATK_STATE_SELECTED);
  if (state & STATE_SYSTEM_SELECTABLE) add(ATK_STATE_SELECTABLE);
  if (state & (STATE_SYSTEM_EXPANDED | STATE_SYSTEM_COLLAPSED)) add(ATK_STATE_EXPANDABLE);
  if (state & STATE_SYSTEM_EXPANDED) add(ATK_STATE_EXPANDED);
  if (role == ROLE_SYSTEM_CHECKBUTTON || role == ROLE_SYSTEM_RADIOBUTTON || role == IA2_ROLE_CHECK_MENU_ITEM)
    add(ATK_STATE_CHECKABLE);
  if (role == ROLE_SYSTEM_TEXT && (state & STATE_SYSTEM_READONLY) == 0) add(ATK_STATE_EDITABLE);
  if (role == ROLE_SYSTEM_TEXT || role == ROLE_SYSTEM_COMBOBOX) add(ATK_STATE_SINGLE_LINE);
}

// The name as the bus is told it: a menu item's without the shortcut after its Tab.
std::string NameOf(IAccessible* a) {
  TOleText name;
  a->get_accName(kSelf, name);
  const std::string text = Utf8(name);
  return text.substr(0, text.find('\t'));
}

const gchar* GetName(AtkObject* object) {
  TObject* o = Of(object);
  if (o->accessible == nullptr) return programName.c_str();
  Keep(o->name, NameOf(o->accessible));
  return o->name;
}

const gchar* GetDescription(AtkObject* object) {
  TObject* o = Of(object);
  TOleText description;
  if (o->accessible != nullptr) o->accessible->get_accDescription(kSelf, description);
  Keep(o->description, Utf8(description));
  return o->description;
}

AtkRole GetRole(AtkObject* object) {
  TObject* o = Of(object);
  return o->accessible == nullptr ? ATK_ROLE_APPLICATION : ToolkitRole(RoleOf(o->accessible));
}

AtkStateSet* RefStateSet(AtkObject* object) {
  TObject* o = Of(object);
  AtkStateSet* set = L->atk_state_set_new();
  if (o->accessible == nullptr) return set;
  if (Gone(o->accessible)) {
    L->atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  // One object has the focus at a time, the one last announced (a toolbar's item in its menu mode,
  // not the page whose window still has the keyboard focus meanwhile).  The platform's focused
  // top-level window is the active one: the control inside it has the keyboard.
  LONG state = StateOf(o->accessible);
  if (focused != nullptr && object != focused) state &= ~STATE_SYSTEM_FOCUSED;
  if (const HWND window = TopLevelWindowOf(o->accessible)) {
    if (GetActiveWindow() == window) L->atk_state_set_add_state(set, ATK_STATE_ACTIVE);
    if (GetFocus() != window) state &= ~STATE_SYSTEM_FOCUSED;
  }
  AddStates(set, state, RoleOf(o->accessible));
  return set;
}

gint GetNChildren(AtkObject* object) {
  TObject* o = Of(object);
  if (o->accessible == nullptr) return gint(TopLevelObjects().size());
  LONG count = 0;
  return SUCCEEDED(o->accessible->get_accChildCount(&count)) ? gint(count) : 0;
}

AtkObject* ChildAt(AtkObject* object, gint index) {
  TObject* o = Of(object);
  if (o->accessible == nullptr) {
    const std::vector<IAccessible*> tops = TopLevelObjects();
    return index >= 0 && size_t(index) < tops.size() ? Wrap(tops[size_t(index)], object) : nullptr;
  }
  TInterfacePtr<IOleDispatch> child;
  if (o->accessible->get_accChild(VariantOfI4(index + 1), child) != S_OK) return nullptr;
  auto* a = Supports<IAccessible>(child.get());
  return a != nullptr ? Wrap(a, object) : nullptr;
}

AtkObject* RefChild(AtkObject* object, gint index) {
  AtkObject* child = ChildAt(object, index);
  if (child != nullptr) (L->g_object_ref)(child);
  return child;
}

AtkObject* GetParent(AtkObject* object) {
  TObject* o = Of(object);
  if (o->accessible == nullptr) return nullptr;
  if (o->knownParent != nullptr) return o->knownParent;
  TInterfacePtr<IOleDispatch> parent = BusParentOf(o->accessible);
  auto* a = Supports<IAccessible>(parent.get());
  o->knownParent = a != nullptr ? Wrap(a, nullptr) : root;
  return o->knownParent;
}

gint GetIndexInParent(AtkObject* object) {
  AtkObject* parent = GetParent(object);
  if (parent == nullptr) return -1;
  const gint count = GetNChildren(parent);
  for (gint i = 0; i < count; ++i)
    if (ChildAt(parent, i) == object) return i;
  return -1;
}

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType) {
  TObject* o = Of(static_cast<gpointer>(component));
  LONG left = 0, top = 0, w = 0, h = 0;
  if (o->accessible != nullptr) o->accessible->accLocation(&left, &top, &w, &h, kSelf);
  *x = left;
  *y = top;
  *width = w;
  *height = h;
}

// An object's one action: its default action (a check box's "Check", what its access key does
// too); without one, taking the keys ("Focus") when it has a keyboard shortcut (a field's label's
// access key does just that), so that the toolkit offers the shortcut as the action's key binding.
constexpr char16_t kFocusAction[] = u"Focus";

std::optional<std::u16string> ActionOf(IAccessible* a) {
  TOleText text;
  if (a == nullptr) return std::nullopt;
  if (a->get_accDefaultAction(kSelf, text) == S_OK) return text;
  if (a->get_accKeyboardShortcut(kSelf, text) == S_OK) return kFocusAction;
  return std::nullopt;
}

gint GetNActions(AtkAction* action) { return ActionOf(Of(static_cast<gpointer>(action))->accessible) ? 1 : 0; }

const gchar* GetActionName(AtkAction* action, gint) {
  TObject* o = Of(static_cast<gpointer>(action));
  Keep(o->actionName, Utf8(ActionOf(o->accessible)));
  return o->actionName;
}

const gchar* GetKeyBinding(AtkAction* action, gint) {
  TObject* o = Of(static_cast<gpointer>(action));
  TOleText text;
  if (o->accessible != nullptr) o->accessible->get_accKeyboardShortcut(kSelf, text);
  Keep(o->keyBinding, Utf8(text));
  return o->keyBinding;
}

gboolean DoAction(AtkAction* action, gint index) {
  IAccessible* a = Of(static_cast<gpointer>(action))->accessible;
  if (index != 0 || !ActionOf(a)) return FALSE;
  TOleText text;
  if (a->get_accDefaultAction(kSelf, text) == S_OK) return a->accDoDefaultAction(kSelf) == S_OK;
  return a->accSelect(SELFLAG_TAKEFOCUS, kSelf) == S_OK;
}

void Finalize(GObject* object) {
  TObject* o = Of(static_cast<gpointer>(object));
  if (o->accessible != nullptr) o->accessible->_Release();
  L->g_free(o->name);
  L->g_free(o->description);
  L->g_free(o->actionName);
  L->g_free(o->keyBinding);
  L->g_free(o->lastText);
  parentClass->finalize(object);
}

void ClassInit(gpointer klass, gpointer) {
  parentClass = static_cast<GObjectClass*>(L->g_type_class_peek_parent(klass));
  static_cast<GObjectClass*>(klass)->finalize = &Finalize;
  auto* c = static_cast<AtkObjectClass*>(klass);
  c->get_name = &GetName;
  c->get_description = &GetDescription;
  c->get_role = &GetRole;
  c->ref_state_set = &RefStateSet;
  c->get_n_children = &GetNChildren;
  c->ref_child = &RefChild;
  c->get_parent = &GetParent;
  c->get_index_in_parent = &GetIndexInParent;
}

void ComponentInit(gpointer iface, gpointer) { static_cast<AtkComponentIface*>(iface)->get_extents = &GetExtents; }

void ActionInit(gpointer iface, gpointer) {
  auto* a = static_cast<AtkActionIface*>(iface);
  a->get_n_actions = &GetNActions;
  a->get_name = &GetActionName;
  a->get_keybinding = &GetKeyBinding;
  a->do_action = &DoAction;
}

// The objects that offer the toolkit's text: a text's, a combo box's and a document's value (the
// preview's page: its texts in reading order), a label's name.
bool HasText(LONG role) {
  return role == ROLE_SYSTEM_TEXT || role == ROLE_SYSTEM_COMBOBOX || role == ROLE_SYSTEM_STATICTEXT ||
         role == ROLE_SYSTEM_DOCUMENT;
}

std::u16string TextOf(IAccessible* a) {
  TOleText text;
  if (RoleOf(a) == ROLE_SYSTEM_STATICTEXT)
    a->get_accName(kSelf, text);
  else
    a->get_accValue(kSelf, text);
  return text.value_or(u"");
}

// An object's text as the toolkit's: characters are code points of the UTF-8 text; end -1 is the
// end.
std::u32string ValueText(AtkText* text) {
  TObject* o = Of(static_cast<gpointer>(text));
  std::u32string points;
  if (o->accessible == nullptr) return points;
  for (char16_t c : TextOf(o->accessible)) points += char32_t(c);   // the platform's texts are BMP only
  return points;
}

gchar* GetText(AtkText* text, gint start, gint end) {
  const std::u32string points = ValueText(text);
  const size_t from = std::min(size_t(std::max(start, 0)), points.size());
  const size_t to = end < 0 ? points.size() : std::clamp(size_t(end), from, points.size());
  std::u16string part;
  for (size_t i = from; i < to; ++i) part += char16_t(points[i]);
  return (L->g_strdup)(Utf16ToUtf8(part).c_str());
}

gint GetCharacterCount(AtkText* text) { return gint(ValueText(text).size()); }

gint GetCaretOffset(AtkText*) { return 0; }

void TextInit(gpointer iface, gpointer) {
  auto* t = static_cast<AtkTextIface*>(iface);
  t->get_text = &GetText;
  t->get_character_count = &GetCharacterCount;
  t->get_caret_offset = &GetCaretOffset;
}

GType ObjectType() {
  static GType type = 0;
  if (type != 0) return type;
  GTypeInfo info{};
  info.class_size = sizeof(TObjectClass);
  info.class_init = &ClassInit;
  info.instance_size = sizeof(TObject);
  type = L->g_type_register_static(L->atk_object_get_type(), "PrAccessible", &info, GTypeFlags(0));
  const GInterfaceInfo component{&ComponentInit, nullptr, nullptr};
  L->g_type_add_interface_static(type, L->atk_component_get_type(), &component);
  const GInterfaceInfo action{&ActionInit, nullptr, nullptr};
  L->g_type_add_interface_static(type, L->atk_action_get_type(), &action);
  return type;
}

// A type of objects that offer one more interface of the toolkit's, its methods set by `init`.
GType DerivedObjectType(const char* name, GType offered, GInterfaceInitFunc init) {
  GTypeInfo info{};
  info.class_size = sizeof(TObjectClass);
  info.instance_size = sizeof(TObject);
  const GType type = L->g_type_register_static(ObjectType(), name, &info, GTypeFlags(0));
  const GInterfaceInfo added{init, nullptr, nullptr};
  L->g_type_add_interface_static(type, offered, &added);
  return type;
}

// The objects of top-level windows are the toolkit's windows: their activation is told as the
// window's signals ("activate", "deactivate"), which the bus bridge sends as window events.
GType WindowObjectType() {
  static const GType type = DerivedObjectType("PrAccessibleWindow", L->atk_window_get_type(), nullptr);
  return type;
}

// The objects with text (HasText) offer it as the toolkit's text too.
GType TextObjectType() {
  static const GType type = DerivedObjectType("PrAccessibleText", L->atk_text_get_type(), &TextInit);
  return type;
}

AtkObject* NewObject(IAccessible* a) {
  const bool text = a != nullptr && HasText(RoleOf(a));
  const GType type = text ? TextObjectType() : a != nullptr && TopLevelWindowOf(a) != nullptr ? WindowObjectType() : ObjectType();
  auto* o = static_cast<TObject*>(L->g_object_new(type, nullptr));
  o->accessible = a;
  if (a != nullptr) a->_AddRef();
  if (text) Keep(o->lastText, Utf16ToUtf8(TextOf(a)));
  return &o->parent;
}

// The one toolkit object of `a`; `parent` is where the bus met it (null: found on demand).
AtkObject* Wrap(IAccessible* a, AtkObject* parent) {
  auto found = objects.find(a);
  TObject* o = found != objects.end() ? found->second : Of(NewObject(a));
  if (found == objects.end()) {
    objects.emplace(a, o);
    if (auto* standard = Supports<TStandardAccessible>(a); standard != nullptr && standard->Window() != nullptr)
      windows[standard->Window()] = o;
    o->lastState = StateOf(a);
  }
  if (parent != nullptr) o->knownParent = parent;
  return &o->parent;
}

// Lets go of the objects whose accessible object is gone: they are defunct to whoever still holds
// them, and nothing here points at them any more.
void SweepGone() {
  std::vector<TObject*> gone;
  for (auto it = objects.begin(); it != objects.end();) {
    if (Gone(it->first)) {
      gone.push_back(it->second);
      it = objects.erase(it);
    } else {
      ++it;
    }
  }
  auto isGone = [&](const TObject* o) { return std::find(gone.begin(), gone.end(), o) != gone.end(); };
  std::erase_if(windows, [&](const auto& entry) { return isGone(entry.second); });
  for (auto& [accessible, o] : objects)
    if (o->knownParent != nullptr && isGone(Of(o->knownParent))) o->knownParent = nullptr;
  for (TObject* o : gone) {
    o->knownParent = nullptr;
    if (focused == &o->parent) focused = nullptr;
    if (active == &o->parent) active = nullptr;
    L->atk_object_notify_state_change(&o->parent, ATK_STATE_DEFUNCT, TRUE);
    L->g_object_unref(o);
  }
}

AtkObject* GetRoot() { return root; }
const gchar* ToolkitName() { return "pr"; }
const gchar* ToolkitVersion() { return "1"; }

// The bridge's own complaints (no bus at the address given, the bus gone) are not the user's
// business: the program goes on without screen readers, as it does without a bus.
void Unheard(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace

bool StartToolkit(const std::string& name) {
  L = AtspiLibrary();
  if (L == nullptr) return false;
  for (const char* domain : {"dbind", "atk-bridge"})
    L->g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO),
                         &Unheard, nullptr);
  programName = name;
  auto* util = static_cast<AtkUtilClass*>(L->g_type_class_ref(L->atk_util_get_type()));
  util->get_root = &GetRoot;
  util->get_toolkit_name = &ToolkitName;
  util->get_toolkit_version = &ToolkitVersion;
  root = NewObject(nullptr);
  return L->atk_bridge_adaptor_init(nullptr, nullptr) == 0;
}

AtkObject* ToolkitObjectOf(IAccessible* object) { return Wrap(object, nullptr); }

AtkObject* ChangedToolkitObjectOf(IAccessible* object) {
  const bool made = !objects.contains(object);
  AtkObject* toolkit = Wrap(object, nullptr);
  if (made && Of(toolkit)->lastText != nullptr) Keep(Of(toolkit)->lastText, "");
  return toolkit;
}

AtkObject* KnownToolkitObjectOf(HWND hwnd) {
  auto found = windows.find(hwnd);
  return found != windows.end() ? &found->second->parent : nullptr;
}

void ForgetWindow(HWND hwnd) {
  windows.erase(hwnd);
  sweepWanted = true;
}

void ForgetGone() { sweepWanted = true; }

void RememberWindow(HWND hwnd, AtkObject* object) { windows[hwnd] = Of(object); }

void AnnounceFocus(AtkObject* object) {
  GetParent(object);
  // An item's object stands for a place: after its list lost an item the place holds another, whose
  // name the reader must have before it hears the focus (it keeps the names it was told).
  TObject* o = Of(object);
  if (o->accessible != nullptr && o->name != nullptr && NameOf(o->accessible) != o->name) AnnounceNameChange(object);
  if (focused != nullptr && focused != object) L->atk_object_notify_state_change(focused, ATK_STATE_FOCUSED, FALSE);
  focused = object;
  L->atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
  if (L->atk_focus_tracker_notify != nullptr) L->atk_focus_tracker_notify(object);
}

void AnnounceActivation(AtkObject* object) {
  // Only a top-level window's object is a toolkit window (a window with an object of its own is
  // not told active).
  if (object != nullptr && (Of(object)->accessible == nullptr || TopLevelWindowOf(Of(object)->accessible) == nullptr))
    object = nullptr;
  if (object == active) return;
  for (const auto& [told, now] : {std::pair{active, false}, std::pair{object, true}}) {
    if (told == nullptr) continue;
    L->atk_object_notify_state_change(told, ATK_STATE_ACTIVE, now ? TRUE : FALSE);
    L->g_signal_emit_by_name(told, now ? "activate" : "deactivate");
  }
  active = object;
}

void AnnounceNameChange(AtkObject* object) { L->g_object_notify(reinterpret_cast<GObject*>(object), "accessible-name"); }

void AnnounceDescriptionChange(AtkObject* object) {
  L->g_object_notify(reinterpret_cast<GObject*>(object), "accessible-description");
}

// UTF-8 text's length in code points, the toolkit's characters.
gint CodePoints(const std::string& text) {
  return gint(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void AnnounceTextChange(AtkObject* object) {
  TObject* o = Of(object);
  if (o->lastText == nullptr || o->accessible == nullptr) return;   // an object without text
  const std::string before = o->lastText;
  const std::string now = Utf16ToUtf8(TextOf(o->accessible));
  if (now == before) return;
  Keep(o->lastText, now);
  if (!before.empty()) L->g_signal_emit_by_name(object, "text-remove", 0, CodePoints(before), before.c_str());
  if (!now.empty()) L->g_signal_emit_by_name(object, "text-insert", 0, CodePoints(now), now.c_str());
}

void AnnounceStateChange(AtkObject* object) {
  TObject* o = Of(object);
  if (o->accessible == nullptr) return;
  const LONG now = StateOf(o->accessible);
  for (const TStateBit& bit : kAnnouncedStates) {
    if (((now ^ o->lastState) & bit.platform) == 0) continue;
    // ENABLED and SHOWING are the opposites of the platform's UNAVAILABLE and INVISIBLE.
    const bool set = (now & bit.platform) != 0;
    const bool inverse = bit.platform == STATE_SYSTEM_UNAVAILABLE || bit.platform == STATE_SYSTEM_INVISIBLE;
    L->atk_object_notify_state_change(object, bit.toolkit, set != inverse);
  }
  o->lastState = now;
}

void AnnounceTopLevel(AtkObject* object, bool shown) {
  Of(object)->knownParent = root;
  const gint index = shown ? GetIndexInParent(object) : -1;
  L->g_signal_emit_by_name(root, shown ? "children-changed::add" : "children-changed::remove", index, object);
}

void DispatchBus() {
  if (L == nullptr) return;
  if (std::exchange(sweepWanted, false)) SweepGone();
  for (int i = 0; i < 64 && L->g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

}  // namespace atspi
