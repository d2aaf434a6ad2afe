/*
 * Runs a control with 8-bit message handling over a Unicode window, so that its text and typed
 * characters stay wide. CreateWideWindowHandle makes the window from a wide copy of the control's
 * class, and InstallWideTrap then hooks the window procedure, the control's WindowProc and its
 * default procedure. A message passes these three in that order, and wide characters are packed
 * for the 8-bit handlers in the second and unpacked in the third. When the window is destroyed,
 * its text goes to a TWideCaptionHolder owned by the control, from which the next window is
 * filled.
 */
#include "grid/controls/zav_uni.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "grid/controls/zav_uni_publishing.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/os/files/os_error.h"
#include "platform/os/system/thread.h"
#include "platform/shims/libraries/input_method.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/windows/global_atoms.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

PR_IMPLEMENT_CLASS(TWideCaptionHolder)
PR_IMPLEMENT_CLASS(TCustomUNIEdit)

TWideCaptionHolder::TWideCaptionHolder(TComponent* AOwner) : TComponent(AOwner) {}

namespace {

// One per trapped window; the thunks are the procedures standing at the window and as the
// control's default procedure.
struct TWinControlTrap {
  WNDPROC WindowThunk = nullptr;
  WNDPROC DefaultThunk = nullptr;
  TWinControl* Control = nullptr;
  HWND Handle = nullptr;
  WNDPROC SavedWindowProcedure = nullptr;
  WNDPROC SavedDefaultProcedure = nullptr;
  TWndMethod SavedMessageHandler;
  UINT WindowMessage = 0;   // the message the window procedure is delivering, 0 when none
};

// The global atom, added on first use and deleted when the program ends.
struct TrapAtomHolder {
  ATOM atom;
  // The process id in the name gives each running process its own atom.
  TrapAtomHolder()
      : atom(GlobalAddAtomA(("WinControlTrap.UnicodeClass." + std::to_string(GetCurrentProcessId())).c_str())) {}
  ~TrapAtomHolder() { GlobalDeleteAtom(atom); }
};

// The property functions take an atom in place of a name when it is passed as a pointer whose
// value is the atom itself.
const char* TrapKey() { return reinterpret_cast<const char*>(std::uintptr_t(TrapAtom())); }

TWinControlTrap* TrapOf(HWND Window) { return static_cast<TWinControlTrap*>(GetPropA(Window, TrapKey())); }

// The owners of the traps installed, by window (the window's property names its trap).  Never
// destroyed at exit: a window the platform destroys then may still reach its trap.
std::unordered_map<HWND, std::unique_ptr<TWinControlTrap>>& Traps() {
  static auto& traps = *new std::unordered_map<HWND, std::unique_ptr<TWinControlTrap>>();
  return traps;
}

// A thunk runs while its trap is removed (the window's destruction): it is freed at the next
// removal, never from inside itself.
std::vector<WNDPROC>& RetiredThunks() {
  static std::vector<WNDPROC> thunks;
  return thunks;
}

// Called by InstallWideTrap before it makes new thunks, so a retired thunk stays valid from the
// removal of its trap until the next installation.
void FreeRetiredThunks() {
  for (WNDPROC thunk : RetiredThunks()) FreeObjectInstance(thunk);
  RetiredThunks().clear();
}

// The character messages the key handlers see: the window's and the one the application offers
// the control first.
bool IsCharMessage(UINT Msg) { return Msg == WM_CHAR || Msg == CN_BASE + WM_CHAR; }

// The window goes: its wide text is kept (unless the control goes too) and the trap removed, then
// the window's own procedure sees the message through the 8-bit interface.
void TrapHandleDestroy(TWinControlTrap& Trap, TMessage& Message) {
  // Both are copied out first, because Trap must not be read once the removal below has erased it.
  const WNDPROC saved = Trap.SavedWindowProcedure;
  const HWND handle = Trap.Handle;
  SaveWideTextAndRemoveTrap(Trap.Control);   // frees Trap
  Message.Result = CallWindowProcA(saved, handle, Message.Msg, Message.WParam, Message.LParam);
}

void TrapWindowProcedure(TWinControlTrap& Trap, TMessage& Message) {
  if (Message.Msg == WM_DESTROY) return TrapHandleDestroy(Trap, Message);
  // A finished composition stops here: its characters have already been sent to the window as
  // WM_CHAR messages, which come through this procedure one by one.
  if (HandleImeComposition(Trap.Handle, Message)) return;
  // Tells TrapMessageHandler that the next message it gets came through the window and was not
  // handed to WindowProc directly.
  Trap.WindowMessage = Message.Msg;
  Message.Result = CallWindowProcW(Trap.SavedWindowProcedure, Trap.Handle, Message.Msg, Message.WParam, Message.LParam);
}

// A text message given straight to the control carries 8-bit text, so it is sent to the window
// with SendMessageA, which converts it for the wide window. It then comes back through
// TrapWindowProcedure with the mark set and goes on to the saved handler; without the mark it
// would be sent again endlessly.
void TrapMessageHandler(TWinControlTrap& Trap, TMessage& Message) {
  const UINT delivered = Trap.WindowMessage;
  // Cleared before the handler runs, so that messages the handler itself performs on the control
  // count as direct ones.
  Trap.WindowMessage = 0;
  if (delivered == 0 && IsTextMessage(Message.Msg)) {
    Message.Result = SendMessageA(Trap.Handle, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  if (IsCharMessage(Message.Msg)) StashWideChar(Message);
  Trap.SavedMessageHandler(Message);
}

void TrapDefaultProcedure(TWinControlTrap& Trap, TMessage& Message) {
  if (IsCharMessage(Message.Msg)) RestoreWideChar(Message);
  Message.Result = CallWindowProcW(Trap.SavedDefaultProcedure, Trap.Handle, Message.Msg, Message.WParam, Message.LParam);
}

// The wide class derived from the control's registered 8-bit class; registered once.
std::u16string WideClassFor(const TCreateParams& Params) {
  const std::u16string name = Cp874ToUtf16(Params.WinClassName + ".UnicodeClass");
  WNDCLASSEXW wide{};
  wide.cbSize = sizeof wide;
  if (GetClassInfoExW(nullptr, name.c_str(), &wide) != FALSE) return name;
  WNDCLASSEXA ansi{};
  ansi.cbSize = sizeof ansi;
  GetClassInfoExA(nullptr, Params.WinClassName.c_str(), &ansi);
  wide = WNDCLASSEXW{sizeof wide, ansi.style, ansi.lpfnWndProc, ansi.cbClsExtra, ansi.cbWndExtra, ansi.hInstance,
                     ansi.hIcon, ansi.hCursor, ansi.hbrBackground, nullptr, name.c_str(), ansi.hIconSm};
  if (RegisterClassExW(&wide) == 0)
    throw EOutOfResources("Cannot register window class " + Utf16ToCp874(name) + " (error " +
                          std::to_string(GetLastError()) + ")");
  return name;
}

}  // namespace

bool IsTextMessage(UINT Msg) { return Msg == WM_SETTEXT || Msg == WM_GETTEXT || Msg == WM_GETTEXTLENGTH; }

// Packs a character above 255 so that 8-bit handlers see 0xFF in the low word: 0x0E01 becomes
// 0x0E0100FF. A packed value passes through again unchanged, since its low word is below 256.
void StashWideChar(TMessage& Message) {
  const WPARAM ch = Message.WParam & 0xFFFF;
  if (ch >= 256) Message.WParam = (ch << 16) | 0xFF;
}

// Undoes StashWideChar unless a handler replaced the character: 0x0E0100FF gives 0x0E01, but if
// the low word was changed to 0x41 the result is 0x41, and 0 stays 0. A plain 0xFF has no high
// word and is kept.
void RestoreWideChar(TMessage& Message) {
  const WPARAM high = (Message.WParam >> 16) & 0xFFFF;
  const WPARAM low = Message.WParam & 0xFFFF;
  Message.WParam = high != 0 && low == 0xFF ? high : low;
}

bool HandleImeComposition(HWND Window, const TMessage& Message) {
  if (Message.Msg != WM_IME_COMPOSITION || (Message.LParam & GCS_RESULTSTR) == 0) return false;
  HIMC context = ImmGetContext(Window);
  if (context == nullptr) return false;
  // The first call only asks for the size in bytes, so 6 bytes make 3 UTF-16 units. An error
  // (negative) or zero size gives an empty string, and the message still counts as handled.
  const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
  std::u16string result(std::size_t(bytes > 0 ? bytes / 2 : 0), u'\0');
  if (!result.empty()) ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), DWORD(result.size() * 2));
  ImmReleaseContext(Window, context);
  // A character outside the basic plane goes out as two messages, one for each surrogate.
  for (char16_t unit : result) SendMessageW(Window, WM_CHAR, WPARAM(unit), 1);
  return true;
}

ATOM TrapAtom() {
  static TrapAtomHolder holder;
  return holder.atom;
}

TWideCaptionHolder* FindWideCaptionHolder(const TWinControl* Control) {
  for (Integer i = 0; i < Control->ComponentCount(); ++i)
    if (auto* holder = dynamic_cast<TWideCaptionHolder*>(Control->Components(i))) return holder;
  return nullptr;
}

// Initial counts only when the control has no holder yet; an existing one keeps its text. The
// control owns the new holder.
TWideCaptionHolder* GetWideCaptionHolder(TWinControl* Control, const WideString& Initial) {
  if (TWideCaptionHolder* found = FindWideCaptionHolder(Control)) return found;
  auto* holder = new TWideCaptionHolder(Control);
  holder->WideCaption = Initial;
  return holder;
}

void InstallWideTrap(TWinControl* Control) {
  HWND handle = Control->WindowHandle();
  if (handle == nullptr || IsWindowUnicode(handle) == FALSE) return;
  FreeRetiredThunks();
  std::unique_ptr<TWinControlTrap>& owner = Traps()[handle];
  owner = std::make_unique<TWinControlTrap>();
  TWinControlTrap* trap = owner.get();
  SetPropA(handle, TrapKey(), trap);
  trap->Control = Control;
  trap->Handle = handle;
  // The three originals must be read before the thunks below replace them, or the trap would call
  // itself.
  trap->SavedWindowProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC));
  trap->SavedDefaultProcedure = Control->DefWndProc();
  trap->SavedMessageHandler = Control->WindowProc;
  TWndMethod window;
  // The lambdas hold a bare pointer, valid only while Traps() keeps the entry for this window.
  window = [trap](TMessage& m) { TrapWindowProcedure(*trap, m); };
  trap->WindowThunk = MakeObjectInstance(window);
  SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(trap->WindowThunk));
  TWndMethod fallback;
  fallback = [trap](TMessage& m) { TrapDefaultProcedure(*trap, m); };
  trap->DefaultThunk = MakeObjectInstance(fallback);
  Control->SetDefWndProc(trap->DefaultThunk);
  Control->WindowProc = [trap](TMessage& m) { TrapMessageHandler(*trap, m); };
}

// Does nothing without a window or a trap. The values saved at installation are put back, so a
// handler or procedure set over the trap since then is dropped as well.
void RemoveWideTrap(TWinControl* Control) {
  HWND handle = Control->WindowHandle();
  if (handle == nullptr) return;
  TWinControlTrap* trap = TrapOf(handle);
  if (trap == nullptr) return;
  RemovePropA(handle, TrapKey());
  Control->WindowProc = trap->SavedMessageHandler;
  Control->SetDefWndProc(trap->SavedDefaultProcedure);
  SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(trap->SavedWindowProcedure));
  RetiredThunks().push_back(trap->WindowThunk);
  RetiredThunks().push_back(trap->DefaultThunk);
  // Comes last, since this frees the trap the lines above read from.
  Traps().erase(handle);
}

// The text has to be read while the window still exists. A control being destroyed gets no holder,
// as no later window will need the text.
void SaveWideTextAndRemoveTrap(TWinControl* Control) {
  if (!Control->ComponentState().Contains(csDestroying))
    GetWideCaptionHolder(Control, WideString())->WideCaption = GetWideText(Control);
  RemoveWideTrap(Control);
}

void CreateWideWindowHandle(TWinControl* Control, const TCreateParams& Params, const char16_t* SubClass) {
  WNDCLASSEXW system{};
  system.cbSize = sizeof system;
  // The procedure of SubClass, or DefWindowProcW without one, becomes the control's default
  // procedure. It must be set before InstallWideTrap, which saves it as the one to call for
  // unhandled messages.
  if (SubClass != nullptr && GetClassInfoExW(nullptr, SubClass, &system) != FALSE)
    Control->SetDefWndProc(system.lpfnWndProc);
  else
    Control->SetDefWndProc(&DefWindowProcW);
  const std::u16string wideClass = WideClassFor(Params);
  HWND handle = CreateWindowExW(Params.ExStyle, wideClass.c_str(), nullptr, Params.Style, Params.X, Params.Y,
                                Params.Width, Params.Height, Params.WndParent, nullptr, nullptr, Params.Param);
  if (handle == nullptr) return;
  // Binding the control set its procedure through the 8-bit interface: set it again as wide.
  SetWindowLongPtrW(handle, GWLP_WNDPROC, GetWindowLongPtrA(handle, GWLP_WNDPROC));
  // Depends on the step above: the trap is installed only on a window for which IsWindowUnicode
  // holds.
  InstallWideTrap(Control);
  // Params.Caption is used only for a control without a holder; otherwise the text saved from the
  // earlier window, or set before there was one, wins.
  SetWideText(Control, GetWideCaptionHolder(Control, Cp874ToUtf16(Params.Caption))->WideCaption);
}

WideString GetWideText(const TWinControl* Control) {
  HWND handle = Control->WindowHandle();
  if (handle != nullptr && IsWindowUnicode(handle) != FALSE) {
    // One unit more than the length leaves room for the terminating null; the resize then cuts the
    // string to the count really copied.
    std::u16string text(std::size_t(GetWindowTextLengthW(handle)) + 1, u'\0');
    text.resize(std::size_t(GetWindowTextW(handle, text.data(), int(text.size()))));
    return text;
  }
  const TWideCaptionHolder* holder = FindWideCaptionHolder(Control);
  return holder != nullptr ? holder->WideCaption : Cp874ToUtf16(Control->Text());
}

void SetWideText(TWinControl* Control, const WideString& Text) {
  HWND handle = Control->WindowHandle();
  if (handle != nullptr && IsWindowUnicode(handle) != FALSE) {
    // Equal text is not written again, so no CM_TEXTCHANGED is sent for it.
    if (GetWideText(Control) == Text) return;
    SetWindowTextW(handle, Text.c_str());
    Control->Perform(CM_TEXTCHANGED, 0, 0);
    return;
  }
  Control->SetText(Utf16ToCp874(Text));
  // The holder keeps the characters that code page 874 cannot express, and CreateWideWindowHandle
  // later fills the window from it.
  GetWideCaptionHolder(Control, Text)->WideCaption = Text;
}

PR_PUBLISH(TZavUniEdit) { PublishUniEditMembers<TUniPublished::Edit>(p); }

TCustomUNIEdit::TCustomUNIEdit(TComponent* AOwner) : TCustomEdit(AOwner) { Font()->SetCharset(255); }

void TCustomUNIEdit::CreateWindowHandle(const TCreateParams& Params) {
  // With "EDIT" the system edit's wide procedure does the default handling, though the window's
  // class is derived from the control's own.
  CreateWideWindowHandle(this, Params, u"EDIT");
}
