/*
 * Routes the messages of an EDIT window to the EditControl kept in its extra bytes. Two thin entry
 * procedures lead into EditProc and differ only in the flag that says whether the caller's text is
 * UTF-16 or code page 874. EditProc sorts messages by group into helpers, which unpack the
 * parameters, call the control and pack its answer. Text is converted at this edge, so the control
 * receives and returns UTF-16. WM_NCCREATE has to come first, because a window without a control
 * gets default handling.
 */
#include "platform/window_classes/edit/edit_window.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/painting/painting.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_context_menu.h"
#include "platform/window_classes/edit/edit_control.h"

namespace {

using edit::EditControl;

// Window extra bytes: the EditControl, made at WM_NCCREATE and freed at WM_NCDESTROY.
constexpr int kControlIndex = 0;

// Null before Create has stored a control and after Destroy has zeroed the slot. EditProc tests
// for this before it uses the control.
EditControl* ControlOf(HWND w) { return reinterpret_cast<EditControl*>(GetWindowLongPtrA(w, kControlIndex)); }

// The macros sign-extend each word, so a point left of or above the client area stays negative
// during a drag: a low word of 0xFFFF gives X = -1.
TPoint PointOf(LPARAM lParam) { return TPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The default procedure must match the caller's form, since some messages carry text pointers in
// lParam.
LRESULT Default(HWND w, bool wide, UINT message, WPARAM wParam, LPARAM lParam) {
  return wide ? DefWindowProcW(w, message, wParam, lParam) : DefWindowProcA(w, message, wParam, lParam);
}

// A text handed in by the caller: UTF-16 from a wide caller, code page 874 from an 8-bit one.
std::u16string TextIn(LPARAM text, bool wide) {
  // A null pointer counts as empty text, so WM_SETTEXT with a null lParam sets an empty text.
  if (text == 0) return {};
  return wide ? std::u16string(reinterpret_cast<const char16_t*>(text))
              : Cp874ToUtf16(reinterpret_cast<const char*>(text));
}

// Copies up to room units of a text into the caller's buffer, in the caller's form; the count copied.
std::size_t CopyOut(std::u16string_view text, std::size_t room, LPARAM buffer, bool wide) {
  // The count is in the caller's own units, UTF-16 units here and bytes below. No terminator is
  // written; a caller that needs one adds it, as GetText does.
  if (wide) {
    const std::size_t count = std::min(text.size(), room);
    std::memcpy(reinterpret_cast<char16_t*>(buffer), text.data(), count * sizeof(char16_t));
    return count;
  }
  // Conversion comes before the cut, so room limits the bytes really written.
  const std::string bytes = Utf16ToCp874(text);
  const std::size_t count = std::min(bytes.size(), room);
  std::memcpy(reinterpret_cast<char*>(buffer), bytes.data(), count);
  return count;
}

LRESULT GetText(const EditControl& edit, WPARAM size, LPARAM buffer, bool wide) {
  // The size includes the terminator, and a zero size must stop here because size - 1 would wrap
  // to a huge count. With size 5 and the text "abcdefg", four characters are copied, the
  // terminator goes to index 4 and 4 is returned.
  if (size == 0 || buffer == 0) return 0;
  const std::size_t count = CopyOut(edit.Buffer().Text(), std::size_t(size) - 1, buffer, wide);
  if (wide) reinterpret_cast<char16_t*>(buffer)[count] = u'\0';
  else reinterpret_cast<char*>(buffer)[count] = '\0';
  return LRESULT(count);
}

LRESULT TextLength(const EditControl& edit, bool wide) {
  // An 8-bit caller gets the length of the converted text, which is the count GetText can copy for
  // it given enough room.
  const std::u16string& text = edit.Buffer().Text();
  return wide ? LRESULT(text.size()) : LRESULT(Utf16ToCp874(text).size());
}

// EM_GETLINE: the buffer's first word gives its size in characters; the line is copied without a
// terminator.
LRESULT GetLine(const EditControl& edit, WPARAM line, LPARAM buffer, bool wide) {
  if (buffer == 0) return 0;
  WORD size = 0;
  // The size has to be read before CopyOut overwrites the same bytes. Copying it out with memcpy
  // makes no demand on the buffer's alignment.
  std::memcpy(&size, reinterpret_cast<const void*>(buffer), sizeof size);
  return LRESULT(CopyOut(edit.LineText(int(line)), size, buffer, wide));
}

LRESULT Paint(HWND w, EditControl& edit, WPARAM dc) {
  user::PaintClient(w, dc, [&edit](HDC paintDc) { edit.Paint(paintDc); });
  return 0;
}

LRESULT Mouse(HWND w, bool wide, EditControl& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: edit.MouseDown(PointOf(lParam), (wParam & MK_SHIFT) != 0, false); return 0;
    // A double click is passed on with Shift as not held, whatever wParam says.
    case WM_LBUTTONDBLCLK: edit.MouseDown(PointOf(lParam), false, true); return 0;
    case WM_MOUSEMOVE: edit.MouseMove(PointOf(lParam)); return 0;
    case WM_LBUTTONUP: edit.MouseUp(); return 0;
  }
  return Default(w, wide, message, wParam, lParam);
}

LRESULT Geometry(EditControl& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case EM_GETRECT: *reinterpret_cast<TRect*>(lParam) = edit.FormatRect(); return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
      // Both messages make the same change; the flag is true for EM_SETRECT alone, as EM_SETRECTNP
      // is the form that does not repaint.
      edit.SetFormatRect(reinterpret_cast<const TRect*>(lParam), message == EM_SETRECT);
      return 0;
    case EM_SETMARGINS: edit.SetMargins(wParam, LOWORD(lParam), HIWORD(lParam)); return 0;
    case EM_GETMARGINS: return MAKELONG(edit.Margins().first, edit.Margins().second);
    case EM_POSFROMCHAR: {
      // The end of the text is still a valid position: with 5 characters, 5 is answered and 6
      // gives -1.
      if (int(wParam) > edit.Buffer().Size()) return -1;
      const TPoint p = edit.PosFromChar(int(wParam));
      // Each coordinate is cut to 16 bits, so a negative one must be read back as a signed word: X
      // = -3 is returned as 0xFFFD.
      return MAKELONG(WORD(p.X), WORD(p.Y));
    }
    case EM_CHARFROMPOS: {
      const std::pair<int, int> at = edit.CharFromPos(PointOf(lParam));
      return MAKELONG(WORD(at.first), WORD(at.second));
    }
  }
  return 0;
}

LRESULT Lines(EditControl& edit, bool wide, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case EM_GETLINECOUNT: return edit.LineCount();
    case EM_LINEINDEX: return edit.LineIndex(int(wParam));
    case EM_LINEFROMCHAR: return edit.LineFromChar(int(wParam));
    case EM_LINELENGTH: return edit.LineLength(int(wParam));
    case EM_GETLINE: return GetLine(edit, wParam, lParam, wide);
    case EM_GETFIRSTVISIBLELINE: return edit.FirstVisibleLine();
    case EM_LINESCROLL: edit.LineScroll(int(wParam), int(lParam)); return TRUE;
    case EM_SCROLLCARET: edit.ScrollCaret(); return TRUE;
  }
  return 0;
}

LRESULT Selection(EditControl& edit, bool wide, UINT message, WPARAM wParam, LPARAM lParam) {
  const edit::EditBuffer& buffer = edit.Buffer();
  switch (message) {
    case EM_GETSEL:
      // Either pointer may be null, and a caller that passes one gets the full 32-bit offset.
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = DWORD(buffer.SelStart());
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = DWORD(buffer.SelEnd());
      // The packed result holds 16 bits per end and is capped instead of wrapped. A selection from
      // 70000 to 70010 returns 0xFFFF in both words, while the pointers above receive the exact
      // offsets.
      return MAKELONG(WORD(std::min(buffer.SelStart(), 0xFFFF)), WORD(std::min(buffer.SelEnd(), 0xFFFF)));
    case EM_SETSEL: edit.SetSel(int(wParam), int(lParam)); return 0;
    case EM_REPLACESEL: edit.ReplaceSel(TextIn(lParam, wide), wParam != 0); return 0;
    case EM_GETMODIFY: return buffer.Modified();
    case EM_SETMODIFY: edit.SetModified(wParam != 0); return 0;
    case EM_CANUNDO: return buffer.CanUndo();
    case EM_UNDO:
    case WM_UNDO: return edit.Undo();
    case EM_EMPTYUNDOBUFFER: edit.EmptyUndo(); return 0;
    case EM_LIMITTEXT: edit.SetLimit(int(wParam)); return 0;
    case EM_GETLIMITTEXT: return buffer.Limit();
    case EM_SETPASSWORDCHAR:
      // For an 8-bit caller only the low byte of wParam counts, and it is converted so that the
      // control holds a UTF-16 unit in both cases.
      edit.SetPasswordChar(wide ? char16_t(wParam) : Cp874ToUnicode(static_cast<unsigned char>(wParam)));
      return 0;
    case EM_GETPASSWORDCHAR:
      // The unsigned cast keeps bytes from 0x80 up positive in the result: 0xA1 is returned as
      // 161, not -95.
      return wide ? LRESULT(edit.PasswordChar()) : static_cast<unsigned char>(UnicodeToCp874(edit.PasswordChar()));
    case EM_SETREADONLY: edit.SetReadOnly(wParam != 0); return TRUE;
  }
  return 0;
}

// EditProc ends here for every message its switch does not name, so this also passes unrelated
// messages on to the default procedure.
LRESULT Text(HWND w, bool wide, EditControl& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETTEXT: return GetText(edit, wParam, lParam, wide);
    case WM_GETTEXTLENGTH: return TextLength(edit, wide);
    case WM_SETTEXT: edit.SetText(TextIn(lParam, wide)); return TRUE;
    case WM_CUT: edit.Cut(); return 0;
    case WM_COPY: edit.Copy(); return 0;
    case WM_PASTE: edit.Paste(); return 0;
    case WM_CLEAR: edit.Clear(); return 0;
  }
  return Default(w, wide, message, wParam, lParam);
}

LRESULT Create(HWND w, bool wide, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stays null when there is no creation record, which TextIn turns into an empty initial text.
  LPARAM name = 0;
  if (lParam != 0) {
    name = wide ? reinterpret_cast<LPARAM>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpszName)
                : reinterpret_cast<LPARAM>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpszName);
  }
  auto edit = std::make_unique<EditControl>(w, TextIn(name, wide), wide);
  // Ownership moves to the window here, and Destroy takes it back. The pointer is stored before
  // the default handling, so a message sent to the window from there already finds its control.
  SetWindowLongPtrA(w, kControlIndex, reinterpret_cast<LONG_PTR>(edit.release()));
  return Default(w, wide, message, wParam, lParam);
}

LRESULT Destroy(HWND w, bool wide, UINT message, WPARAM wParam, LPARAM lParam) {
  // The control is freed when this function returns, after the default handling. The slot is
  // zeroed first, so a message arriving in between sees no control and gets default handling
  // instead of a dying object.
  std::unique_ptr<EditControl> edit(ControlOf(w));
  SetWindowLongPtrA(w, kControlIndex, 0);
  return Default(w, wide, message, wParam, lParam);
}

LRESULT DialogCode(HWND w) {
  const DWORD style = DWORD(GetWindowLongPtrA(w, GWL_STYLE));
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  // A multi-line control asks for all keys, so that a dialog leaves Enter to it instead of
  // pressing the default button. The style is read on each query, so a changed style counts from
  // the next one.
  if ((style & ES_MULTILINE) != 0) code |= DLGC_WANTALLKEYS;
  return code;
}

// The character of a WM_CHAR as the caller typed it: a UTF-16 unit, or a code page 874 byte.
char16_t CharIn(WPARAM wParam, bool wide) {
  // The cast drops all but the low byte before the lookup: the byte 0xA1 becomes U+0E01.
  return wide ? char16_t(wParam) : Cp874ToUnicode(static_cast<unsigned char>(wParam));
}

LRESULT EditProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam, bool wide) {
  // Handled before the lookup, because this message is what makes the control.
  if (message == WM_NCCREATE) return Create(w, wide, message, wParam, lParam);
  EditControl* edit = ControlOf(w);
  if (edit == nullptr) return Default(w, wide, message, wParam, lParam);
  switch (message) {
    // The control no longer exists after this call, so edit must not be used past it.
    case WM_NCDESTROY: return Destroy(w, wide, message, wParam, lParam);
    case WM_PAINT:
    case WM_PRINTCLIENT: return Paint(w, *edit, wParam);
    // Reports the background as erased without drawing, which leaves the whole client area to
    // EditControl::Paint.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return Mouse(w, wide, *edit, message, wParam, lParam);
    case WM_CAPTURECHANGED: edit->CaptureLost(); return 0;
    case WM_CONTEXTMENU: ShowEditContextMenu(w, lParam); return 0;
    case WM_KEYDOWN: edit->KeyDown(wParam); return 0;
    case WM_CHAR: edit->Char(CharIn(wParam, wide)); return 0;
    case WM_SETFOCUS: edit->FocusGained(); return 0;
    case WM_KILLFOCUS: edit->FocusLost(); return 0;
    case WM_GETDLGCODE: return DialogCode(w);
    case WM_ENABLE: InvalidateRect(w, nullptr, TRUE); return 0;
    case WM_SIZE:
    // This is the call an EM_SETRECT with a null lParam makes, the request for the default
    // rectangle. A rectangle set earlier by a program is therefore given up when the size or style
    // changes.
    case WM_STYLECHANGED: edit->SetFormatRect(nullptr, true); return 0;
    case WM_SETFONT: edit->SetFont(reinterpret_cast<HFONT>(wParam), lParam != 0); return 0;
    case WM_GETFONT: return LRESULT(edit->Font());
    // The thumb position is the signed high word, so it ranges from -32768 to 32767.
    case WM_VSCROLL: edit->OnScrollBar(SB_VERT, LOWORD(wParam), short(HIWORD(wParam))); return 0;
    case WM_HSCROLL: edit->OnScrollBar(SB_HORZ, LOWORD(wParam), short(HIWORD(wParam))); return 0;
    // The wheel distance is signed: a high word of 0xFF88 is -120, one notch towards the user.
    case WM_MOUSEWHEEL: edit->OnWheel(short(HIWORD(wParam))); return 0;
    case EM_GETRECT:
    case EM_SETRECT:
    case EM_SETRECTNP:
    case EM_SETMARGINS:
    case EM_GETMARGINS:
    case EM_POSFROMCHAR:
    case EM_CHARFROMPOS: return Geometry(*edit, message, wParam, lParam);
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
    case EM_LINELENGTH:
    case EM_GETLINE:
    case EM_GETFIRSTVISIBLELINE:
    case EM_LINESCROLL:
    case EM_SCROLLCARET: return Lines(*edit, wide, message, wParam, lParam);
    case EM_GETSEL:
    case EM_SETSEL:
    case EM_REPLACESEL:
    case EM_GETMODIFY:
    case EM_SETMODIFY:
    case EM_CANUNDO:
    case EM_UNDO:
    case WM_UNDO:
    case EM_EMPTYUNDOBUFFER:
    case EM_LIMITTEXT:
    case EM_GETLIMITTEXT:
    case EM_SETPASSWORDCHAR:
    case EM_GETPASSWORDCHAR:
    case EM_SETREADONLY: return Selection(*edit, wide, message, wParam, lParam);
  }
  return Text(w, wide, *edit, message, wParam, lParam);
}

}  // namespace

void RegisterEditClass() {
  // The extra bytes hold exactly one pointer, at kControlIndex; another per-window value needs
  // this size raised. CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive at all.
  WNDCLASSEXA wc = user::ClassRecord("EDIT", &EditWindowProc, CS_DBLCLKS | CS_PARENTDC, int(sizeof(LONG_PTR)));
  wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
  user::EnsureClassRegistered(wc, &EditWindowProcW);
}

LRESULT EditWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  return EditProc(w, message, wParam, lParam, false);
}

LRESULT EditWindowProcW(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  return EditProc(w, message, wParam, lParam, true);
}
