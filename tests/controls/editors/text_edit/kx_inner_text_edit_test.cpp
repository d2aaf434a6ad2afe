// The inner text edit inside an editor: the caret index (an empty text answers 0), the IME
// counters and the saved selection, the dialog code, Tab and key routing, the clipboard and undo
// messages, the selection event, echo and alignment, the state routines around a key, the mouse
// leaving, and painting through a buffer on a composited background (a fake composition library
// and a fake visual-style library's buffered painting).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_inner_text_edit.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/shims/themes/desktop_composition.h"
#include "platform/shims/libraries/library_registry.h"
#include "platform/shims/themes/theme_provider.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/key_state.h"
#include "platform/user/painting/window_dc.h"
#include "tests/support/shims/fake_theme_provider.h"
#include "platform/ui/forms/form.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_window.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// An editor that logs what its inner edit hands it; the key handler may consume a key.
class TLoggingContainer : public TkxCustomEdit {
 public:
  TLoggingContainer(TComponent* AOwner, bool AIsInplace) : TkxCustomEdit(AOwner, AIsInplace) {}
  // None of these overrides calls the inherited method, so the clipboard and the text stay
  // untouched and the log shows just the routing.
  void CopyToClipboard() override { Log("copy"); }
  void CutToClipboard() override { Log("cut"); }
  void PasteFromClipboard() override { Log("paste"); }
  void ClearSelection() override { Log("clear"); }
  void AfterUndo() override { log.push_back("after undo"); }
  // The key is logged before it may be consumed. Setting the reference to NUL is how a handler
  // tells the inner edit to drop the character.
  void KeyPress(char& Key) override {
    log.push_back(std::string("key ") + Key);
    if (Key == consumedChar) Key = '\0';
  }
  char consumedChar = '\0';
  std::vector<std::string> log;

 private:
  // Notes whether the editor was marked as acting for the user at the moment of the call, which
  // could not be seen afterwards.
  void Log(const std::string& what) { log.push_back(what + (UserAction() ? " by the user" : "")); }
};

class InnerTextEditTest : public uitest::UiTest {
 protected:
  // Builds a new form, editor and inner edit on each call. form_ and container_ then point to the
  // newest set, so a test that loops reads the log of its current case.
  TkxCustomInnerTextEdit* NewInner(bool inplace = false) {
    form_ = NewForm("");
    container_ = new TLoggingContainer(form_, inplace);
    container_->SetAutoSize(false);   // the container measures no text of its own
    container_->SetParent(form_);
    container_->SetBounds(10, 10, 200, 21);
    auto* inner = new TkxCustomInnerTextEdit(container_);
    inner->SetParent(container_);
    inner->SetBounds(2, 2, 196, 17);
    container_->SetInnerControl(inner);
    driver_->Settle();
    return inner;
  }
  // Delivers the message straight to the inner edit's window and waits for the answer, bypassing
  // the queue, key translation and the form's own key handling.
  LRESULT Send(TkxCustomInnerTextEdit* inner, UINT msg, WPARAM w = 0, LPARAM l = 0) {
    return SendMessageA(inner->WindowHandle(), msg, w, l);
  }
  TForm* form_ = nullptr;
  TLoggingContainer* container_ = nullptr;
};

TEST_F(InnerTextEditTest, TheCaretIndexFollowsTheCaretAndIsZeroInAnEmptyText) {
  TkxCustomInnerTextEdit* inner = NewInner();
  // Positions past the last character answer -1, as the system edit documents; probes are counted.
  int probes = 0;
  // The former window procedure is kept for passing messages on and for restoring it at the end.
  TWndMethod original = inner->WindowProc;
  inner->WindowProc = [&probes, inner, original](TMessage& m) {
    if (m.Msg != EM_POSFROMCHAR) return original(m);
    ++probes;
    // For "abcdef" a probe at 6 answers -1, so a caret behind the last character cannot be found
    // by comparing positions alone.
    if (Integer(m.WParam) >= Integer(inner->Text().size())) m.Result = -1;
    else original(m);
  };
  inner->SetFocus();
  driver_->Settle();
  EXPECT_EQ(inner->GetCaretCharIndex(), 0);
  EXPECT_EQ(probes, 0) << "an empty text has no character to probe";
  inner->SetText("abcdef");
  for (Integer position = 0; position <= 6; ++position) {
    inner->SetSelStart(position);
    // Collapses the selection, so that its start and the caret are the same position.
    inner->SetSelLength(0);
    EXPECT_EQ(inner->GetCaretCharIndex(), position);
  }
  EXPECT_GT(probes, 0);
  // The replacement refers to the local counter, so it must be gone before the test returns and
  // the form sends its closing messages.
  inner->WindowProc = original;
}

// The two bytes of one character arrive as separate WM_CHAR messages. Until the second has come,
// selection calls are served from a saved copy, so that nobody sees or moves the caret between the
// halves.
TEST_F(InnerTextEditTest, ADoubleByteImeCharacterKeepsTheSavedSelectionUntilBothBytesCame) {
  TkxCustomInnerTextEdit* inner = NewInner();
  IkxInnerTextEdit* edit = inner->GetHelper();
  inner->SetText("abc");
  edit->SetSelStart(1);
  edit->SetSelLength(0);
  // The lead byte 0xA1 is in the high half and the trail byte 0xB2 in the low half; the trail byte
  // is the one remembered.
  Send(inner, WM_IME_CHAR, 0xA1B2);
  EXPECT_EQ(edit->GetImeLastChar(), char(0xB2));
  Send(inner, WM_CHAR, 0xA1);
  EXPECT_EQ(edit->GetSelStart(), 1) << "one byte still to come";
  EXPECT_EQ(edit->GetImeLastChar(), '\0');
  edit->SetSelStart(3);   // kept aside meanwhile
  Send(inner, WM_CHAR, 0xB2);
  EXPECT_EQ(edit->GetSelStart(), 3) << "both bytes came: the edit answers";
  // Three characters of "abc" plus the two bytes make five, as the text counts bytes.
  EXPECT_EQ(inner->Text().size(), 5u);
  // The high half is zero here, which marks a single-byte character.
  Send(inner, WM_IME_CHAR, 'x');
  EXPECT_EQ(edit->GetImeLastChar(), '\0') << "a single-byte character has no trail byte";
}

// The in-place flag decides who handles Tab, Enter and the like: an in-place editor claims them
// from the dialog handling, a standalone one leaves them to the form.
TEST_F(InnerTextEditTest, TheDialogCodeWantsCharactersAndInPlaceTabAndAllKeys) {
  for (bool inplace : {false, true}) {
    TkxCustomInnerTextEdit* inner = NewInner(inplace);
    const LRESULT code = Send(inner, WM_GETDLGCODE);
    EXPECT_TRUE(code & DLGC_WANTCHARS);
    EXPECT_EQ((code & DLGC_WANTALLKEYS) != 0, inplace);
    EXPECT_EQ((code & DLGC_WANTTAB) != 0, inplace) << "a standalone editor lets Tab move the focus";
    user::UpdateKeyState(user::KeyStateKind::Sync, VK_CONTROL, true, false);   // Ctrl+Tab is the form's
    EXPECT_FALSE(Send(inner, WM_GETDLGCODE) & DLGC_WANTTAB);
    // The simulated Ctrl would otherwise still be down when the next case asks for its dialog
    // code.
    user::ResetKeyState();
  }
}

TEST_F(InnerTextEditTest, TabInAnInPlaceEditorGoesToItsHostAndIsNeverTyped) {
  TkxCustomInnerTextEdit* inner = NewInner(true);
  std::vector<Word> hostKeys;
  container_->OnAfterKeyDown = [&](TObject*, Word& Key, TShiftState) {
    hostKeys.push_back(Key);
    Key = 0;   // the host moved to its next cell
  };
  inner->SetText("ab");
  inner->SetFocus();
  driver_->Settle();
  // A full key press through the driver, unlike Send, so the form's handling of Tab has its chance
  // to move the focus.
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(hostKeys, std::vector<Word>{VK_TAB});
  EXPECT_EQ(inner->Text(), "ab");
  EXPECT_TRUE(inner->Focused()) << "the host kept the focus where it was";
}

TEST_F(InnerTextEditTest, KeysGoToTheEditorFirstAndTabIsNeverTyped) {
  TkxCustomInnerTextEdit* inner = NewInner();
  inner->SetFocus();
  container_->consumedChar = 'b';
  driver_->Type("ab");
  // The flag describes the latest key: b sets it here, and the unconsumed c further down clears it
  // again.
  EXPECT_TRUE(inner->GetHelper()->GetKeyConsumed()) << "the editor consumed b";
  // Sent directly, since a pressed Tab could move the focus away before the inner edit saw a
  // character.
  Send(inner, WM_CHAR, '\t');
  EXPECT_EQ(inner->Text(), "a");
  EXPECT_EQ(container_->log, (std::vector<std::string>{"key a", "key b"})) << "the Tab reached no one";
  Send(inner, WM_CHAR, 'c');
  EXPECT_FALSE(inner->GetHelper()->GetKeyConsumed());
  EXPECT_EQ(inner->Text(), "ac");
}

// A key handler may free the editor (closing its form, say); the inner edit, freed with it, must
// not touch itself afterwards (the sanitizers watch).
TEST_F(InnerTextEditTest, AKeyHandlerThatFreesTheEditorLeavesTheInnerEditUntouched) {
  enum class Stage { Down, Press, Up };
  // One press of a key passes through all three stages. Each round frees the editor in a different
  // one, so the later stages then run with the editor already gone.
  for (Stage stage : {Stage::Down, Stage::Press, Stage::Up}) {
    TForm* form = NewForm("");
    auto* edit = new TkxTextEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 120, 21);
    driver_->Settle();
    edit->SetFocus();
    driver_->Settle();
    // Kept in a local of the test and not in the editor, so that it can still be read after the
    // editor has been deleted.
    bool freed = false;
    auto freeEdit = [&] {
      if (freed) return;
      freed = true;
      delete edit;
    };
    if (stage == Stage::Down) edit->OnKeyDown = [&](TObject*, Word&, TShiftState) { freeEdit(); };
    if (stage == Stage::Press) edit->OnKeyPress = [&](TObject*, char&) { freeEdit(); };
    if (stage == Stage::Up) edit->OnKeyUp = [&](TObject*, Word&, TShiftState) { freeEdit(); };
    driver_->PressKey('A');
    EXPECT_TRUE(freed) << int(stage);
    // Zero shows that the deleted editor also left its parent's list of controls.
    EXPECT_EQ(form->ControlCount(), 0) << int(stage);
  }
}

// The logging editor consumes neither key, as consumedChar is NUL, so it is the inner edit itself
// that holds them back after the editor has seen them.
TEST_F(InnerTextEditTest, EnterAndEscapeOfAnInPlaceEditorNeverReachTheEdit) {
  TkxCustomInnerTextEdit* inner = NewInner(true);
  inner->SetText("ab");
  for (char key : {'\r', '\x1b'}) Send(inner, WM_CHAR, WPARAM(Byte(key)));
  EXPECT_EQ(inner->Text(), "ab");
  EXPECT_EQ(container_->log.size(), 2u) << "the editor saw both";
}

TEST_F(InnerTextEditTest, ClipboardMessagesGoToTheEditorAsTheUsersAction) {
  struct Case {
    bool readOnly;
    UINT msg;
    std::vector<std::string> log;
  };
  // Read-only turns a cut into a copy, which changes no text, and drops paste and clear
  // altogether. Undo is logged without a user mark because AfterUndo does not go through Log.
  const Case cases[] = {
      {false, WM_CUT, {"cut by the user"}},        {true, WM_CUT, {"copy by the user"}},
      {false, WM_PASTE, {"paste by the user"}},    {true, WM_PASTE, {}},
      {false, WM_CLEAR, {"clear by the user"}},    {true, WM_CLEAR, {}},
      {false, WM_UNDO, {"after undo"}},
  };
  for (const Case& c : cases) {
    // A new editor for each message starts with an empty log and the user mark off.
    TkxCustomInnerTextEdit* inner = NewInner();
    inner->SetReadOnly(c.readOnly);
    Send(inner, c.msg);
    EXPECT_EQ(container_->log, c.log) << c.msg << (c.readOnly ? " read-only" : "");
    EXPECT_FALSE(container_->UserAction()) << "reset afterwards";
  }
}

TEST_F(InnerTextEditTest, SelectionEchoAndAlignment) {
  TkxCustomInnerTextEdit* inner = NewInner();
  IkxInnerTextEdit* edit = inner->GetHelper();
  int selChanges = 0;
  edit->SetOnSelChange(uitest::NotifyEvent([&](TObject*) { ++selChanges; }));
  inner->SetText("abcd");
  // The end is exclusive: 1 to 3 selects the characters at 1 and 2. The count of one also shows
  // that setting the text raised no event.
  Send(inner, EM_SETSEL, 1, 3);
  EXPECT_EQ(selChanges, 1);
  EXPECT_EQ(edit->GetSelText(), "bc");

  // The character set by the caller and the one the window shows are separate: password mode falls
  // back to "*" when none is set, and normal mode shows none but still remembers the caller's.
  struct Echo {
    TkxEditEchoMode mode;
    char own, shown;
  };
  for (const Echo& c : {Echo{eemPassword, '\0', '*'}, Echo{eemPassword, '#', '#'}, Echo{eemNormal, '#', '\0'}}) {
    edit->SetPasswordChar(c.own);
    edit->SetEchoMode(c.mode);
    EXPECT_EQ(inner->PasswordChar(), c.shown) << int(c.mode) << " " << c.own;
    EXPECT_EQ(edit->GetPasswordChar(), c.own);
  }

  // Kept to tell whether a change of alignment recreates the window, which would give it another
  // handle.
  const HWND window = inner->WindowHandle();
  container_->GetActiveProperties()->SetUseLeftAlignmentOnEditing(true);
  edit->SetAlignment(taRightJustify);
  EXPECT_EQ(edit->GetAlignment(), taLeftJustify);
  EXPECT_EQ(inner->WindowHandle(), window) << "nothing changed, nothing recreated";
  container_->GetActiveProperties()->SetUseLeftAlignmentOnEditing(false);
  // Set again after the property was switched off, so that this request is judged under the new
  // rule.
  edit->SetAlignment(taRightJustify);
  EXPECT_EQ(edit->GetAlignment(), taRightJustify);
  // The handle is asked for anew, because a change of alignment may replace the window and leave
  // the earlier handle stale.
  EXPECT_TRUE(GetWindowLongA(inner->WindowHandle(), GWL_STYLE) & ES_RIGHT);
}

// A state is saved before the key and compared after it. Selection always counts in these cases,
// text when it was saved, and then without regard to case.
TEST_F(InnerTextEditTest, TheStateRoutinesTellWhetherAKeyChangedTextOrSelection) {
  TkxCustomInnerTextEdit* inner = NewInner();
  IkxInnerTextEdit* edit = inner->GetHelper();
  inner->SetText("abc");
  edit->SetSelStart(1);
  struct Case {
    bool saveText;
    const char* newText;
    Integer newStart;
    bool changed;
  };
  const Case cases[] = {
      {true, "abc", 1, false}, {true, "ABC", 1, false},   // case alone is no change
      {true, "abd", 1, true},  {false, "abd", 1, false},  // the text is not compared when not saved
      {false, "abc", 2, true},
  };
  for (const Case& c : cases) {
    inner->SetText("abc");
    // Each case starts from "abc" with the caret at 1, whatever the case before left behind.
    edit->SetSelStart(1);
    TkxCustomInnerTextEditPrevState state;
    SaveInnerEditState(edit, c.saveText, state);
    inner->SetText(c.newText);
    // Placed explicitly after the text was replaced, as replacing it may move the caret and would
    // then blur which of the two caused the answer.
    edit->SetSelStart(c.newStart);
    EXPECT_EQ(HasInnerEditStateChanged(edit, state), c.changed) << c.newText << " " << c.newStart;
  }
}

TEST_F(InnerTextEditTest, TheMouseLeavingTheEditRefreshesTheEditorsHotState) {
  TkxCustomInnerTextEdit* inner = NewInner();
  driver_->MoveMouseTo(inner, TPoint{5, 5});
  driver_->Settle();
  ASSERT_TRUE(container_->GetViewInfo()->ContainerState.Contains(cstHot));
  SetCursorPos(0, 0);   // the cursor leaves without a message
  EXPECT_TRUE(container_->GetViewInfo()->ContainerState.Contains(cstHot)) << "not yet told";
  // The cursor has to be outside before this is sent: the message brings no position, and the
  // stale hot state is dropped when it arrives.
  Send(inner, CM_MOUSELEAVE);
  EXPECT_FALSE(container_->GetViewInfo()->ContainerState.Contains(cstHot));
}

// The visual-style library's buffered painting as far as the inner edit uses it: the buffer is a
// memory context over a bitmap of the target rectangle (logical coordinates those of the target),
// which ending the paint copies to the target.  Every call is logged.
struct TPaintBuffer {
  // The rectangle is held by value, since the caller's pointer need not last until the paint ends;
  // old is the bitmap the memory context was created with.
  HDC target, dc;
  RECT rect;
  HBITMAP bitmap, old;
};

// The fakes are plain functions called through exported addresses and have no object to log into,
// so the log is shared and each test clears it.
std::vector<std::string>& BufferLog() {
  static std::vector<std::string> log;
  return log;
}

// The caller draws into the context handed back in paintDC; the returned handle is the buffer
// record itself, which EndBuffer must receive to copy and free it.
HPAINTBUFFER BeginBuffer(HDC target, const RECT* rect, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC* paintDC) {
  auto* buffer = new TPaintBuffer{target, CreateCompatibleDC(target), *rect, nullptr, nullptr};
  buffer->bitmap = CreateCompatibleBitmap(target, rect->Right - rect->Left, rect->Bottom - rect->Top);
  buffer->old = HBITMAP(SelectObject(buffer->dc, buffer->bitmap));
  // Maps the rectangle's corner to the bitmap's first pixel: for a rectangle starting at (10, 5),
  // drawing at (10, 5) lands on pixel (0, 0).
  SetWindowOrgEx(buffer->dc, rect->Left, rect->Top, nullptr);
  *paintDC = buffer->dc;
  BufferLog().push_back("begin");
  return reinterpret_cast<HPAINTBUFFER>(buffer);
}

// Logs the request without changing the pixels; a null rectangle stands for the whole buffer.
HRESULT SetBufferAlpha(HPAINTBUFFER, const RECT* rect, BYTE alpha) {
  BufferLog().push_back("alpha " + std::to_string(alpha) + (rect == nullptr ? " all" : " part"));
  return S_OK;
}

HRESULT EndBuffer(HPAINTBUFFER handle, BOOL update) {
  auto* buffer = reinterpret_cast<TPaintBuffer*>(handle);
  const RECT& r = buffer->rect;
  // The source position is also the rectangle's corner, not (0, 0), because of the shifted origin
  // set in BeginBuffer.
  if (update) BitBlt(buffer->target, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, buffer->dc, r.Left, r.Top, SRCCOPY);
  // A bitmap cannot be deleted while it is selected into a context, so the original one goes back
  // first.
  SelectObject(buffer->dc, buffer->old);
  DeleteObject(buffer->bitmap);
  DeleteDC(buffer->dc);
  delete buffer;
  BufferLog().push_back(update ? "end" : "end without update");
  return S_OK;
}

class TBufferedPaintProvider final : public TThemeProvider {
 public:
  std::string_view Name() const override { return "buffered paint"; }
  bool Attach() override { return true; }
  FARPROC Export(std::string_view name) override { return FindLibraryExport(kExports, name); }
  void Detach() override {}

 private:
  static inline const TLibraryExport kExports[] = {
      {"BeginBufferedPaint", ExportAddress<BeginBufferedPaintProc>(&BeginBuffer)},
      {"BufferedPaintSetAlpha", ExportAddress<BufferedPaintSetAlphaProc>(&SetBufferAlpha)},
      {"EndBufferedPaint", ExportAddress<EndBufferedPaintProc>(&EndBuffer)}};
};

// Read anew on each call of CompositionEnabled, so a test can switch composition without loading
// the library again.
BOOL compositionOn = TRUE;

HRESULT CompositionEnabled(BOOL* enabled) {
  *enabled = compositionOn;
  return S_OK;
}

// The fakes are members and so are in place before the constructor's body loads the two libraries,
// and the destructor's body unloads them before the members go. Moving the loading into a member
// ahead of them would break this.
class GlassPaintTest : public InnerTextEditTest {
 protected:
  GlassPaintTest() {
    BufferLog().clear();
    kdUxTheme::kdUxThemeUnit.initialize();
    InitDwmApi(6);
  }
  ~GlassPaintTest() override {
    DoneDwmApi();
    kdUxTheme::kdUxThemeUnit.finalize();
  }
  // Paints the inner edit's client red behind the window's back.
  static void Scribble(TkxCustomInnerTextEdit* inner) {
    // Drawing through GetDC marks nothing for repainting, so the red stays until something else
    // asks for a paint.
    const HDC dc = GetDC(inner->WindowHandle());
    const TRect r = inner->ClientRect();
    const HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc, &r, red);
    DeleteObject(red);
    ReleaseDC(inner->WindowHandle(), dc);
  }
  // Counts exact matches, so blended edge pixels of a glyph are left out.
  Integer CountPixels(TkxCustomInnerTextEdit* inner, COLORREF color) const {
    Integer count = 0;
    for (Integer y = 0; y < inner->ClientHeight(); ++y)
      for (Integer x = 0; x < inner->ClientWidth(); ++x) count += driver_->Pixel(inner, x, y) == color ? 1 : 0;
    return count;
  }
  // The red component is the lowest byte of a COLORREF.
  static constexpr COLORREF kRed = 0x0000FF;

  // The provider and the library image are each declared before the scope that points to them, so
  // each outlives its scope.
  TBufferedPaintProvider provider_;
  fakes::ScopedThemeProvider scopedProvider_{&provider_};
  static inline const TLibraryExport kDwm[] = {
      {"DwmIsCompositionEnabled", ExportAddress<DwmIsCompositionEnabledProc>(&CompositionEnabled)}};
  TExportTableImage dwm_{kDwm};
  fakes::ScopedLibraryImage scopedDwm_{"DWMAPI.DLL", &dwm_};
};

TEST_F(GlassPaintTest, OnGlassTheEditPaintsThroughAnOpaqueBufferAndRepaintsAfterPaintingItsOwnWay) {
  struct Case {
    const char* what;
    bool composition, transparent, buffered;
  };
  // Buffering needs both composition and a transparent editor; the other two cases each take one
  // of them away.
  for (const Case& c : {Case{"a transparent editor under composition", true, true, true},
                        Case{"an opaque editor", true, false, false},
                        Case{"no composition", false, true, false}}) {
    SCOPED_TRACE(c.what);
    compositionOn = c.composition ? TRUE : FALSE;
    TkxCustomInnerTextEdit* inner = NewInner();
    container_->SetTransparent(c.transparent);
    inner->SetText("WWWW");
    inner->Invalidate();
    // Cleared after the creation's painting and the invalidation, so the log holds just what
    // Settle paints.
    BufferLog().clear();
    driver_->Settle();
    const std::vector<std::string> painted{"begin", "alpha 255 all", "end"};
    // A paint through the buffer asks the colours, which posts one more repaint the same way.
    EXPECT_EQ(BufferLog(), c.buffered ? (std::vector<std::string>{"begin", "alpha 255 all", "end", "begin",
                                                                  "alpha 255 all", "end"})
                                      : std::vector<std::string>{});
    // Remembered as the measure of a full drawing of the text, to compare with after the repaint.
    const Integer textPixels = CountPixels(inner, clBlack);
    EXPECT_GT(textPixels, 0) << "the text is drawn either way";

    // The edit paints outside WM_PAINT and asks its colours: on glass the whole client area is
    // repainted through the buffer once.
    Scribble(inner);
    BufferLog().clear();
    const HDC dc = GetDC(inner->WindowHandle());
    // The two colour requests come before any message is processed, so their repaints must merge
    // into one, which runs in Settle.
    Send(inner, CN_CTLCOLOREDIT, WPARAM(dc), LPARAM(inner->WindowHandle()));
    Send(inner, CN_CTLCOLORSTATIC, WPARAM(dc), LPARAM(inner->WindowHandle()));
    ReleaseDC(inner->WindowHandle(), dc);
    driver_->Settle();
    EXPECT_EQ(BufferLog(), c.buffered ? painted : std::vector<std::string>{}) << "one repaint for both";
    // Red left on glass would mean a partial repaint. Without buffering the red must cover width
    // times height pixels, which shows that asking for the colours triggered no paint.
    if (c.buffered) {
      EXPECT_EQ(CountPixels(inner, kRed), 0) << "repainted whole";
      EXPECT_EQ(CountPixels(inner, clBlack), textPixels);
    } else {
      EXPECT_EQ(CountPixels(inner, kRed), inner->ClientWidth() * inner->ClientHeight()) << "nothing repainted";
    }
    // Each case made its own form, and its windows should not lie over those of the next when
    // pixels are read.
    delete form_;
  }
  // The flag is global, so it returns to its initial value for the tests that follow.
  compositionOn = TRUE;
}

}  // namespace
