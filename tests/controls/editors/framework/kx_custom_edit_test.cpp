// The editor base, driven through a small editor of the test's own that keeps its display text:
// the unit start's cursor, the editing cycle as an event log (Escape, validation on Enter and on
// leaving, change-event locking, read-only keys), embedded buttons under real mouse and key input,
// the wheel rule and auto size.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/framework/kx_edit_repository.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/variant/variant.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/icons/icon.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/classes/components/basic_action.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/actions/shortcuts.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/module_instance.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/user_types.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/ui/ui_test_fixture.h"

// A text of 13 pixels' height, whatever the value; the value to draw goes to the editor's log.
class TTextHeightViewData : public TkxCustomEditViewData {
 public:
  using TkxCustomEditViewData::TkxCustomEditViewData;
  // The width of 0 leaves only the height to count, and 13 is the figure the auto-size test builds
  // on: 2 + 13 + 2 gives an editor 17 pixels high.
  TSize CalculateContentSize(TCanvas*, const Variant&, const TkxEditSizeProperties&) override { return {0, 13}; }
  // Declared here and defined further down, because the body casts to TTextKeepingEdit, which has
  // to be a complete type by then.
  void EditValueToDrawValue(TCanvas*, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) override;
};

// Properties of a typing editor: validation runs, Escape restores, a value set is compared.
class TTypingProperties : public TkxCustomEditProperties {
  PR_CLASS(TTypingProperties, TkxCustomEditProperties)

 public:
  using TkxCustomEditProperties::TkxCustomEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TTypingProperties(AOwner); }
  bool CanValidate() const override { return true; }
  bool AllowsTyping() const override { return true; }
  bool ComparesOnValueSet() const override { return true; }
  // The lambda states the base pointer as its return type; left to deduction it would return
  // TTextHeightViewData*, which is not the signature a view-data factory declares. It captures
  // nothing, so it depends on no particular properties object.
  TkxCustomEditViewDataClass GetViewDataClass() const override {
    return [](TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
              bool AIsInplace) -> TkxCustomEditViewData* {
      return new TTextHeightViewData(AProperties, AStyle, AIsInplace);
    };
  }
};

PR_IMPLEMENT_CLASS(TTypingProperties)

// An editor keeping its display text itself: typed characters join it, Delete clears it, the edit
// value shows as its text.  Every step it takes is logged.
class TTextKeepingEdit : public TkxCustomEdit {
 public:
  // The fourth base argument, null here, is the place where TInnerEditEdit passes its inner
  // control's factory. Without one, typed keys arrive at this editor's own window and end in
  // DoEditKeyPress. A null ABinding leaves the editor without a binding of the test's own.
  explicit TTextKeepingEdit(TComponent* AOwner, bool AIsInplace = false, TkxEditDataBindingClass ABinding = nullptr)
      : TkxCustomEdit(AOwner, AIsInplace, &TTypingProperties::Create, nullptr, ABinding) {}

  std::string ReadDisplayText() override { return text; }
  // This and SynchronizeDisplayValue both overwrite `text`, one from a value handed in and one
  // from the current edit value. A test can therefore set `text` to "stale" and see from its
  // content whether the editor refreshed the display.
  void ApplyDisplayValue(const Variant& Value) override { text = VarToStr(Value); }
  void SynchronizeDisplayValue() override { text = VarToStr(GetEditValue()); }
  void SelectAllText() override { log.push_back("select all"); }
  void UpdateDisplayText() override { ++displayUpdates; }
  using TkxCustomEdit::ShouldValidateOnFocusChange;
  // The comparison with Properties() keeps notices from a linked repository item's properties out
  // of the count. Counting comes before the base call, so a notice is counted whatever the base
  // then does with it.
  void PropertiesChanged(TObject* Sender) override {
    if (Sender == Properties()) ++ownPropertiesChanges;
    TkxCustomEdit::PropertiesChanged(Sender);
  }

  bool UsesParentBackground() override { return parentBackground; }
  void CopyToClipboard() override { log.push_back("copy"); }
  void CutToClipboard() override { log.push_back("cut"); }
  void PasteFromClipboard() override { log.push_back("paste"); }

  std::string text;
  // One list takes both the steps logged by the overrides and the events logged by the handlers
  // the tests install, so comparing it with an expected list checks their order as well as their
  // number.
  std::vector<std::string> log;
  bool parentBackground = false;
  bool fillAfterPaint = false;   // the whole client black after each paint
  int displayUpdates = 0;
  int ownPropertiesChanges = 0;

 protected:
  void SetDisplayValueCore(const Variant& Value) override { AssignEditValueQuietly(Value); }
  // The fill has to follow the base paint, or the base would draw over it. In the paint-copy test
  // the black then shows exactly where painting was still allowed to reach.
  void Paint() override {
    TkxCustomEdit::Paint();
    if (fillAfterPaint) KxCanvas()->FillSolidRect(ClientRect(), clBlack);
  }
  // The cast matters where char is signed: '\xe9' would be -23 and fail the comparison, while as
  // an unsigned char it is 233 and counts as changing the value. Control characters, below 32, do
  // not.
  bool IsValueChangingChar(char Key) override { return static_cast<unsigned char>(Key) >= 32; }
  // Only a key that changes the value without producing a character needs naming here; printable
  // characters are judged by IsValueChangingChar.
  bool IsValueChangingKey(Word Key, TShiftState) override { return Key == VK_DELETE; }
  // The base goes first and may set Key to 0, which means the character is swallowed: nothing is
  // logged and the text stays. A control character that survives is logged but not added, so
  // Escape gives "char Esc" and leaves `text` alone. For a printable one the text and the modified
  // flag are set before NotifyChange, so a change handler already sees the new state.
  void DoEditKeyPress(char& Key) override {
    TkxCustomEdit::DoEditKeyPress(Key);
    if (Key == 0) return;
    log.push_back(std::string("char ") + (Key == 27 ? std::string("Esc") : std::string(1, Key)));
    if (static_cast<unsigned char>(Key) < 32) return;
    text += Key;
    SetEditModified(true);
    NotifyChange();
  }
};

// The cast yields null when the view info has no editor or has one of another class, and then
// nothing is logged. A "draw" entry thus proves that a value went through this conversion for a
// TTextKeepingEdit.
void TTextHeightViewData::EditValueToDrawValue(TCanvas*, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) {
  if (auto* edit = dynamic_cast<TTextKeepingEdit*>(AViewInfo.Edit)) edit->log.push_back("draw " + VarToStr(AEditValue));
}

// A provider of stored values, as a binding to a data store has.
class TStoreProvider : public TkxCustomEditDefaultValuesProvider {
 public:
  using TkxCustomEditDefaultValuesProvider::TkxCustomEditDefaultValuesProvider;
  bool IsStorageBacked() override { return true; }
};

// A binding to a store of the test's own: its display value is "stored"; it takes actions while
// `takesActions` is set, logging each it is asked.
class TStoreBinding : public TkxEditDataBinding {
 public:
  using TkxEditDataBinding::TkxEditDataBinding;
  static TkxEditDataBinding* Create(TkxCustomEdit* AEdit) { return new TStoreBinding(AEdit); }
  TkxEditDefaultValuesProviderClass GetDefaultValuesProviderClass() const override {
    return [](TPersistent* AOwner) -> TkxCustomEditDefaultValuesProvider* { return new TStoreProvider(AOwner); };
  }
  // A fixed text that no test assigns as an edit value, so "draw stored" in a log can only have
  // come from the binding.
  Variant GetDisplayValue() override { return Variant(std::string("stored")); }
  bool ExecuteEditAction(TBasicAction*) override { return Asked("binding executes"); }
  bool UpdateEditAction(TBasicAction*) override { return Asked("binding updates"); }
  bool takesActions = false;

 private:
  // The question is logged before the answer is given, so a refusal leaves a trace too. The
  // unchecked cast requires the binding's editor to be a TTextKeepingEdit. TPlainEdit is also
  // paired with this binding, and works with it because its test sends it no action.
  bool Asked(const char* what) {
    static_cast<TTextKeepingEdit*>(Edit())->log.push_back(what);
    return takesActions;
  }
};

class TStoredEdit : public TTextKeepingEdit {
 public:
  explicit TStoredEdit(TComponent* AOwner) : TTextKeepingEdit(AOwner, false, &TStoreBinding::Create) {}
  // The cast holds because the constructor fixes TStoreBinding as the binding class.
  TStoreBinding* Binding() const { return static_cast<TStoreBinding*>(DataBinding()); }
};

// An action that works on one target it accepts, logging it in the editor's log.
class TEditTargetAction : public TBasicAction {
 public:
  explicit TEditTargetAction(TComponent* AOwner) : TBasicAction(AOwner) {}
  // With Accepted null the action refuses every real target. ExecuteTarget and UpdateTarget
  // dereference Accepted without a test, so they rely on this check having matched a target first.
  bool HandlesTarget(TObject* Target) override { return Target == Accepted; }
  void ExecuteTarget(TObject*) override { Accepted->log.push_back("target executes"); }
  void UpdateTarget(TObject*) override { Accepted->log.push_back("target updates"); }
  TTextKeepingEdit* Accepted = nullptr;
};

// An inner control of the test's own: it keeps a text that typed characters join and reports
// each change; the editor reaches it through IkxCustomInnerEdit.
class TTestInnerEdit : public TWinControl, public IkxCustomInnerEdit {
 public:
  explicit TTestInnerEdit(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }
  // The editor becomes the component owner, and GetInnerControlContainer depends on that: it casts
  // Owner() to TkxContainer without checking. The control must therefore not be created with any
  // other kind of owner.
  static TWinControl* Create(TkxCustomEdit* AOwner) { return new TTestInnerEdit(AOwner); }

  TWinControl* GetInnerControlOwnControl() override { return this; }
  TkxContainer* GetInnerControlContainer() override { return static_cast<TkxContainer*>(Owner()); }
  LRESULT CallDefWndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override { return Perform(Msg, WParam, LParam); }
  Variant GetEditValue() override { return Variant(text); }
  TNotifyEvent GetOnChange() override { return onChange; }
  bool GetReadOnly() override { return readOnly; }
  void LockBounds(bool) override {}
  void SafelySetFocus() override { SetFocus(); }
  void SetEditValue(const Variant& Value) override { text = VarToStr(Value); }
  void SetParent(TWinControl* AParent) override { TWinControl::SetParent(AParent); }
  void SetOnChange(const TNotifyEvent& Value) override { onChange = Value; }
  void SetReadOnly(bool Value) override { readOnly = Value; }

  // The text is extended before the report, so a handler reading GetEditValue sees the new
  // character. onChange is called without a test for being set, so SetOnChange has to come before
  // the first key. Control characters would join the text as well, since nothing filters them.
  void KeyPress(char& Key) override {
    TWinControl::KeyPress(Key);
    text += Key;
    onChange(this);
  }

  std::string text;
  // Only recorded: KeyPress does not look at it. It lets a test see that the editor passes its own
  // read-only state on.
  bool readOnly = false;
  TNotifyEvent onChange;
};

// Properties whose editors follow the inner text for OnChange.
class TSplittingProperties : public TTypingProperties {
  PR_CLASS(TSplittingProperties, TTypingProperties)

 public:
  using TTypingProperties::TTypingProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TSplittingProperties(AOwner); }
  bool SplitsChangeNotifications() const override { return true; }
};

PR_IMPLEMENT_CLASS(TSplittingProperties)

// An editor with the test's inner control; it logs the characters its hooked inner window
// procedure sees.
class TInnerEditEdit : public TkxCustomEdit {
 public:
  TInnerEditEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomEdit(AOwner, AIsInplace, &TSplittingProperties::Create, &TTestInnerEdit::Create) {}
  // Dereferences InnerEdit(), which becomes null once the inner control is deleted, so a test that
  // deletes it must not call this afterwards.
  TTestInnerEdit* Inner() const { return static_cast<TTestInnerEdit*>(InnerEdit()->GetInnerControlOwnControl()); }
  // Only characters that travel through the editor's hook are logged, and before the base handles
  // them. A character that reaches the inner control while the log stays the same therefore shows
  // that the hook is gone.
  void InnerEditWndProc(TMessage& Message) override {
    if (Message.Msg == WM_CHAR) log.push_back("hooked char " + std::string(1, char(Message.WParam)));
    TkxCustomEdit::InnerEditWndProc(Message);
  }
  std::vector<std::string> log;
};

// An in-place editor with per-activation data whose resets it logs.
class TEditDataEdit : public TTextKeepingEdit {
 public:
  TEditDataEdit(TComponent* AOwner) : TTextKeepingEdit(AOwner, true) {}
  TkxCustomEditDataClass GetEditDataClass() const override {
    return [](TkxCustomEdit* AEdit) { return new TkxCustomEditData(AEdit); };
  }
  // Counts the requests and leaves the base out, so `resets` tells how often the data asked this
  // particular editor to clear.
  void ClearEditData() override { ++resets; }
  int resets = 0;
};

namespace {

class CustomEditTest : public uitest::UiTest {
 protected:
  // A shown form with the editor at (10, 10), 100 x 21, and an ordinary second control.
  TTextKeepingEdit* NewEdit() {
    // Each call replaces form_, edit and other_. A test that calls this in a loop deletes form_ at
    // the end of the round, which takes the two editors with it, since the form owns them.
    form_ = NewForm("EditForm");
    auto* edit = new TTextKeepingEdit(form_);
    edit->SetName("Edit1");
    edit->SetParent(form_);
    // Auto size goes off before the bounds are set; otherwise the height of 21 would give way to
    // the automatic one of 17, and the button rectangles the tests expect would no longer fit.
    edit->SetAutoSize(false);
    edit->SetBounds(10, 10, 100, 21);
    // A plain library editor, so it writes nothing to the first editor's log. The tests use it as
    // the place the focus moves to.
    other_ = new TkxCustomEdit(form_);
    other_->SetName("Other");
    other_->SetParent(form_);
    other_->SetBounds(10, 50, 100, 21);
    TkxCustomEditProperties* properties = edit->Properties();
    // The handlers sit on the editor's own properties. They stay in force when a repository item
    // is linked, which is why a click on an item's button appears in the log under "button" as
    // well.
    properties->OnChange = [this, edit](TObject*) { edit->log.push_back("change"); };
    properties->OnEditValueChanged = [edit](TObject*) { edit->log.push_back("value changed"); };
    properties->OnButtonClick = [edit](TObject*, Integer AIndex) {
      edit->log.push_back("button " + std::to_string(AIndex));
    };
    driver_->Settle();
    return edit;
  }
  TForm* form_ = nullptr;
  TkxCustomEdit* other_ = nullptr;
  // Passed by reference to PrepareForClick, ActivateByKey and SimulateMouseClick. It starts empty;
  // PrepareForClick fills it for an editor that has a data class. The fixture, not the editor,
  // owns the object.
  std::unique_ptr<TkxCustomEditData> editData;   // the host's per-activation data
};

using Log = std::vector<std::string>;

TEST_F(CustomEditTest, TheUnitStartRegistersTheMouseWheelCursor) {
  // Run explicitly so that the registration is known to have happened, whatever ran earlier in the
  // process.
  kxEditUnit.initialize();
  const HCURSOR cursor = Screen->Cursors(crKxEditMouseWheel);
  ASSERT_NE(cursor, nullptr);
  // LoadCursor hands out a shared handle, so loading the same resource again gives an equal one
  // and handles can be compared directly.
  EXPECT_EQ(cursor, LoadCursorA(HInstance, "KXEDIT_MOUSEWHEEL"));
  EXPECT_NE(cursor, Screen->Cursors(crDefault));
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 15u);
  EXPECT_EQ(info.yHotspot, 15u);
  // GetIconInfo creates copies of both bitmaps, and the caller has to delete them. The cursor
  // itself is shared and is left alone.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
}

TEST_F(CustomEditTest, LockedChangeEventsFireOnceOrNotAtAll) {
  struct Case {
    bool invoke;
    Log events;
  };
  for (const Case& c : {Case{true, {"change", "value changed"}}, Case{false, {}}}) {
    TTextKeepingEdit* edit = NewEdit();
    edit->LockChangeEvents(true);
    // Ten assignments make the difference plain: an event kept for each would give twenty entries
    // on unlocking, where two or none are expected.
    for (int i = 1; i <= 10; ++i) edit->AssignEditValue(Variant(i));
    EXPECT_EQ(edit->log, Log{}) << "nothing fires while locked";
    edit->LockChangeEvents(false, c.invoke);
    EXPECT_EQ(edit->log, c.events) << "invoke " << c.invoke;
    // The lock holds back the events only. The value and its display follow every assignment, so
    // the last of the ten is showing.
    EXPECT_EQ(edit->text, "10");
    edit->log.clear();
    edit->AssignEditValue(Variant(11));
    // The order differs from the one after unlocking: a direct assignment reports the value first
    // and the change second, while the held-back pair arrives as "change", then "value changed".
    EXPECT_EQ(edit->log, (Log{"value changed", "change"})) << "unlocked, each change fires";
    delete form_;
  }
}

TEST_F(CustomEditTest, AShownEditorLaysOutItsButtonsInItsViewInfo) {
  TTextKeepingEdit* edit = NewEdit();
  edit->Properties()->Buttons()->Add()->SetKind(bkEllipsis);
  driver_->Settle();
  TkxCustomEditViewInfo* info = edit->GetViewInfo();
  ASSERT_EQ(info->ButtonCount(), 1);
  // The numbers follow from a 100 x 21 editor with a border of 2: the inside runs from 2 to 98
  // across and 2 to 19 down. A button 16 wide at the right edge starts at 98 - 16 = 82, and the
  // text area ends where it begins.
  EXPECT_EQ(info->Button(0).Bounds, (TRect{82, 2, 98, 19}));
  EXPECT_EQ(info->ClientRect, (TRect{2, 2, 82, 19}));
  EXPECT_NE(dynamic_cast<TkxEditStyle*>(edit->GetStyle()), nullptr) << "an editor's styles are edit styles";
}

TEST_F(CustomEditTest, ARepositoryItemOfAnotherPropertiesClassIsRefused) {
  TTextKeepingEdit* edit = NewEdit();
  // An object of the base class, while this editor's own properties are TTypingProperties. That
  // difference in class is what gets the link refused.
  TkxCustomEditProperties foreign(nullptr);
  try {
    edit->LinkRepositoryProperties(&foreign);
    ADD_FAILURE() << "accepted";
  } catch (const EkxEditError& e) {
    EXPECT_EQ(std::string(e.what()), "The repository item is not acceptable");
  }
  EXPECT_EQ(edit->GetActiveProperties(), edit->Properties()) << "the old link stays";

  // This object lives on the stack and the form outlives the test body, so the link has to be cut,
  // as the last step does, before the object goes out of scope.
  TTypingProperties shared(nullptr);
  shared.OnButtonClick = [edit](TObject*, Integer AIndex) { edit->log.push_back("shared " + std::to_string(AIndex)); };
  // The default button is the one Ctrl+Enter clicks. The editor's own collection is empty, so the
  // click below can only concern this button.
  shared.Buttons()->Add()->SetDefault(true);
  edit->LinkRepositoryProperties(&shared);
  EXPECT_EQ(edit->GetActiveProperties(), &shared);
  driver_->Settle();
  ASSERT_EQ(edit->GetViewInfo()->ButtonCount(), 1) << "laid out from the item's properties";
  edit->SetFocus();
  driver_->PressKey(VK_RETURN, {ssCtrl});
  EXPECT_EQ(edit->log, (Log{"button 0", "shared 0"})) << "the own handler first, then the item's";
  edit->LinkRepositoryProperties(nullptr);
  EXPECT_EQ(edit->GetActiveProperties(), edit->Properties());
}

TEST_F(CustomEditTest, EscapeRestoresTheEntryValueAndSwallowsItsCharacter) {
  TTextKeepingEdit* edit = NewEdit();
  // Assigned before the focus arrives, so "xy" is the value at entry and the one Escape has to
  // bring back. Typing then makes "xyab".
  edit->AssignEditValue(Variant("xy"));
  edit->SetFocus();
  driver_->Settle();
  driver_->Type("ab");
  EXPECT_EQ(edit->text, "xyab");
  EXPECT_TRUE(edit->EditModified());
  // Cleared so that the comparison after Escape covers that key alone, without the entries of the
  // two typed characters.
  edit->log.clear();
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(edit->text, "xy");
  EXPECT_EQ(edit->GetEditValue().AsString(), "xy");
  EXPECT_FALSE(edit->EditModified());
  EXPECT_EQ(edit->log, (Log{"select all"})) << "no Escape character reaches the editor";
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(edit->log.back(), "char Esc") << "an Escape with nothing to revert is an ordinary key";
}

TEST_F(CustomEditTest, ARefusedValueRaisesAndKeepsTheFocus) {
  struct Case {
    const char* name;
    std::string handlerText;
    std::string shown;
  };
  const Case cases[] = {
      {"the handler's text", "Not a name.", "Not a name."},
      // The box ends a sentence with a full stop.
      {"the default text", "", "Invalid input value. Use escape key to abandon changes."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextKeepingEdit* edit = NewEdit();
    edit->Properties()->SetValidateOnEnter(true);
    // The same handler serves both halves of the round. While this is true every value is refused;
    // turning it off later lets the same typed text through without typing it again.
    bool refuse = true;
    edit->Properties()->OnValidate = [&](TObject* Sender, Variant&, std::string& ErrorText, bool& Error) {
      EXPECT_EQ(Sender, edit);
      if (!refuse) return;
      Error = true;
      // With no text of its own the handler leaves ErrorText as it was passed in, which is how the
      // second case comes to show the default message.
      if (!c.handlerText.empty()) ErrorText = c.handlerText;
    };
    edit->SetFocus();
    driver_->Settle();
    driver_->Type("ab");
    edit->log.clear();
    // Boxes are counted from this starting point because the transcript keeps the entries of
    // earlier rounds.
    const std::size_t boxes = driver_->Transcript().size();

    // The answer has to be arranged before the key is pressed: the message box opens while the key
    // is being handled, and the test regains control only after the box has closed.
    driver_->AnswerNextMessageBox(IDOK);
    driver_->PressKey(VK_RETURN);
    ASSERT_EQ(driver_->Transcript().size(), boxes + 1) << "Enter";
    EXPECT_EQ(driver_->Transcript().back().Text, c.shown);
    EXPECT_EQ(driver_->FocusedControl(), edit);
    // Stops the test on an empty log, because front() on an empty vector is undefined.
    ASSERT_FALSE(edit->log.empty());
    EXPECT_EQ(edit->log.front(), "select all") << "the text is selected";
    EXPECT_TRUE(edit->EditModified());

    driver_->AnswerNextMessageBox(IDOK);
    other_->SetFocus();
    driver_->Settle();
    ASSERT_EQ(driver_->Transcript().size(), boxes + 2) << "leaving";
    EXPECT_EQ(driver_->Transcript().back().Text, c.shown);
    EXPECT_EQ(driver_->FocusedControl(), edit) << "the focus stays";
    EXPECT_TRUE(edit->EditModified()) << "the modified flags are restored";
    // No value was ever assigned, so null means that "ab" is still only display text and neither
    // Enter nor the attempt to leave stored it.
    EXPECT_EQ(edit->GetEditValue().IsNull(), true) << "nothing was taken";

    refuse = false;
    other_->SetFocus();
    driver_->Settle();
    EXPECT_EQ(driver_->FocusedControl(), other_);
    EXPECT_EQ(edit->GetEditValue().AsString(), "ab") << "a valid value is taken on leaving";
    EXPECT_FALSE(edit->EditModified());
    delete form_;
  }
}

TEST_F(CustomEditTest, AReadOnlyEditorHandsValueChangingKeysToTheHost) {
  TTextKeepingEdit* edit = NewEdit();
  edit->AssignEditValue(Variant("kept"));
  edit->Properties()->SetReadOnly(true);
  // Kept apart from the editor's log so that the log can be required to stay empty. VK_DELETE is
  // 46, so the expected list is the single entry "46"; typing "z" adds nothing to it.
  Log afterKeyDown;
  edit->OnAfterKeyDown = [&](TObject*, Word& Key, TShiftState) { afterKeyDown.push_back(std::to_string(Key)); };
  edit->SetFocus();
  driver_->Settle();
  edit->log.clear();
  driver_->PressKey(VK_DELETE);
  driver_->Type("z");
  EXPECT_EQ(afterKeyDown, (Log{std::to_string(VK_DELETE)}));
  EXPECT_EQ(edit->text, "kept");
  EXPECT_EQ(edit->log, Log{}) << "no character and no change event";
  EXPECT_FALSE(edit->EditModified());
}

TEST_F(CustomEditTest, ButtonsClickOnReleaseOverThemselves) {
  TTextKeepingEdit* edit = NewEdit();
  TkxEditButtons* buttons = edit->Properties()->Buttons();
  buttons->Add()->SetKind(bkEllipsis);   // collection index 0 at (66, 82)
  // The hidden button takes an index but no room. The two visible ones fill 2 x 16 pixels up to
  // the edge at 98, while the clicks still report 0 and 2.
  buttons->Add()->SetVisible(false);
  buttons->Add()->SetKind(bkEllipsis);   // collection index 2 at (82, 98)
  driver_->Settle();
  const TPoint first{70, 10}, last{90, 10}, text{20, 10};

  driver_->ClickAt(edit, last);
  EXPECT_EQ(edit->log, (Log{"button 2"})) << "the collection index, not the visible one";
  edit->log.clear();
  // Moves the clock on so that the next press counts as a fresh one and not as the second half of
  // a double click with the click just made.
  clock_.Advance(1000);

  driver_->PressMouse(edit, first);
  driver_->MoveMouseTo(edit, text);
  driver_->ReleaseMouse();
  EXPECT_EQ(edit->log, Log{}) << "released elsewhere";
  driver_->PressMouse(edit, first);
  driver_->MoveMouseTo(edit, last);
  driver_->ReleaseMouse();
  EXPECT_EQ(edit->log, Log{}) << "released over another button";
  clock_.Advance(1000);

  // Here the clock is left alone between the clicks on purpose: the second arrives as a double
  // click and must still count as a click of the button.
  driver_->ClickAt(edit, first);
  driver_->ClickAt(edit, first);
  EXPECT_EQ(edit->log, (Log{"button 0", "button 0"})) << "a double click clicks twice";
}

TEST_F(CustomEditTest, KeysClickTheDefaultAndTheAcceleratedButton) {
  TTextKeepingEdit* edit = NewEdit();
  TkxEditButtons* buttons = edit->Properties()->Buttons();
  buttons->Add()->SetKind(bkEllipsis);
  TkxEditButton* go = buttons->Add();
  go->SetKind(bkText);
  // The ampersand marks G as the accelerator, which makes Alt+G click this button, index 1. The
  // default flag goes to the next button, so the two ways of clicking can be told apart by index.
  go->SetCaption("&Go");
  buttons->Add()->SetDefault(true);
  edit->SetFocus();
  driver_->Settle();
  edit->log.clear();

  driver_->PressKey(VK_RETURN, {ssCtrl});
  EXPECT_EQ(edit->log, (Log{"button 2"})) << "Ctrl+Enter";
  edit->log.clear();
  // Ctrl+Enter worked above without any click key being set; now plain Enter takes the role.
  // DoEditKeyPress would log a carriage return that got through, so an exact match of the log also
  // shows that the character was swallowed.
  edit->Properties()->SetClickKey(ShortCut(VK_RETURN, {}));
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(edit->log, (Log{"button 2"})) << "a click key's character does not reach the editor";
  edit->log.clear();
  driver_->PressKey('G', {ssAlt});
  EXPECT_EQ(edit->log, (Log{"button 1"})) << "the accelerator";
  edit->log.clear();
  go->SetEnabled(false);
  driver_->Settle();
  driver_->PressKey('G', {ssAlt});
  EXPECT_EQ(edit->log, Log{}) << "a disabled button's accelerator";
}

TEST_F(CustomEditTest, ASimulatedClickThenARealOneIsADoubleClick) {
  struct Case {
    const char* name;
    UInt64 wait;
    int doubleClicks;
  };
  for (const Case& c : {Case{"within the double-click time", 100, 1}, Case{"after it", 2000, 0}}) {
    SCOPED_TRACE(c.name);
    TTextKeepingEdit* edit = NewEdit();
    int doubleClicks = 0;
    edit->OnDblClick = [&](TObject*) { ++doubleClicks; };
    edit->SimulateMouseClick({ssLeft}, 30, 20, editData);   // the parent's (20, 10) of the editor
    // The simulated click leaves a timer running, and a real click that comes while it runs is
    // taken as the second of a pair. Waiting 100 keeps the pair together; waiting 2000 lets the
    // timer run out, and the click counts as single.
    EXPECT_TRUE(edit->DoubleClickTimerRunning());
    clock_.Advance(c.wait);
    driver_->Settle();
    driver_->ClickAt(edit, TPoint{20, 10});
    EXPECT_EQ(doubleClicks, c.doubleClicks);
    delete form_;
    // Lets the double-click time of this round's real click pass, so that it cannot pair up with
    // the first click of the next round.
    clock_.Advance(2000);
  }
}

TEST_F(CustomEditTest, AnInPlaceEditorTakesTheWheelOnlyWhenAsked) {
  struct Case {
    bool inplace, useWheel, ctrl, takes;
  };
  // The four rows follow one rule: a standalone editor takes the wheel, while an in-place one
  // needs UseMouseWheel or Ctrl, and either of them is enough.
  const Case cases[] = {
      {false, false, false, true}, {true, true, false, true}, {true, false, true, true}, {true, false, false, false},
  };
  for (const Case& c : cases) {
    // No owner, parent or window is needed, because the answer depends only on the in-place flag,
    // the property and the shift state.
    TTextKeepingEdit edit(nullptr, c.inplace);
    edit.Properties()->SetUseMouseWheel(c.useWheel);
    EXPECT_EQ(edit.CanProcessMouseWheel(c.ctrl ? TShiftState{ssCtrl} : TShiftState{}), c.takes)
        << "in place " << c.inplace << ", UseMouseWheel " << c.useWheel << ", Ctrl " << c.ctrl;
  }
}

// The lines of the editor's object in a form image.
std::string EditorImage(const std::string& formImage) {
  // Cutting the image down to one object keeps the other control's Height line out of the
  // searches. The object has to be present, since substr throws when the start was not found. The
  // cut ends at the first "end" after the start, wherever that occurs, so a name or value
  // containing those letters would shorten it.
  const std::size_t begin = formImage.find("object Edit1");
  return formImage.substr(begin, formImage.find("end", begin) - begin);
}

TEST_F(CustomEditTest, AnAutoSizedHeightIsNotStoredAndIsRecomputedOnLoad) {
  TTextKeepingEdit* edit = NewEdit();
  EXPECT_NE(EditorImage(uitest::FormImageText(form_)).find("Height = 21"), std::string::npos)
      << "a fixed height is stored";
  edit->SetAutoSize(true);
  driver_->Settle();
  const Integer autoHeight = 2 + 13 + 2;   // the border above and below the text
  EXPECT_EQ(edit->Height(), autoHeight);
  // Setting a height is not an error while auto size is on; the editor goes straight back to 17.
  edit->SetHeight(50);
  EXPECT_EQ(edit->Height(), autoHeight) << "the automatic height wins";
  const std::string image = EditorImage(uitest::FormImageText(form_));
  EXPECT_EQ(image.find("Height"), std::string::npos) << image;
  // The width is still written, so it is the automatic height alone that is left out and not the
  // bounds as a whole.
  EXPECT_NE(image.find("Width = 100"), std::string::npos) << image;

  // The image carries a height that disagrees with the automatic one. The width of 120 shows that
  // the image was read, so the height of 17 is a result of recomputing and not of a skipped read.
  uitest::ReadFormImageText("object Edit1: TTextKeepingEdit\n  Height = 60\n  Width = 120\nend\n", edit);
  EXPECT_EQ(edit->Width(), 120);
  EXPECT_EQ(edit->Height(), autoHeight) << "recomputed on load";
}

TEST_F(CustomEditTest, TheBackgroundKindFollowsPlaceTransparencyAndParent) {
  struct Case {
    const char* name;
    bool inplace, handler, transparent, parentBackground, native;
    Integer kind;
  };
  // In place, a handler that takes the job gives 0, transparency gives 2 and neither gives 3.
  // Standalone, transparency gives 4 even when the parent's background is in use as well; after
  // that come the parent's background with 5, native drawing with 3 and the classic look with 1.
  const Case cases[] = {
      {"in place with a host's handler", true, true, false, false, false, 0},
      {"in place, transparent", true, false, true, false, false, 2},
      {"in place", true, false, false, false, false, 3},
      {"a transparent control", false, false, true, true, false, 4},
      {"a control on its parent's background", false, false, false, true, false, 5},
      {"a classic control", false, false, false, false, false, 1},
      {"a native control", false, false, false, false, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextKeepingEdit edit(nullptr, c.inplace);
    edit.SetTransparent(c.transparent);
    edit.parentBackground = c.parentBackground;
    TkxCustomEditViewInfo& info = *edit.GetViewInfo();
    // These fields are set by hand, since the editor has no parent here and GetBackgroundKind is
    // asked directly, without a paint.
    info.IsInplace = c.inplace;
    info.NativeStyle = c.native;
    // The handler is installed in every case and only its AHandled answer varies, so having a
    // handler is not enough: it has to say that it did the drawing.
    info.CustomBackgroundHandler = [&](TObject*, TkxCanvas*, bool& AHandled) { AHandled = c.handler; };
    EXPECT_EQ(info.GetBackgroundKind(), c.kind);
    // Kinds 1 and 3 are the opaque ones; every other kind in the table counts as a transparent
    // background.
    EXPECT_EQ(info.HasTransparentBackground(), c.kind != 1 && c.kind != 3);
    EXPECT_EQ(edit.IsTransparentStandalone(), c.transparent && !c.inplace);
  }
}

TEST_F(CustomEditTest, ClipboardMessagesRespectReadOnly) {
  struct Case {
    UINT message;
    bool readOnly;
    Log log;
  };
  // Read-only leaves copying alone, turns a cut into a copy so that the text still reaches the
  // clipboard, and drops a paste without a trace.
  const Case cases[] = {
      {WM_COPY, false, {"copy"}}, {WM_COPY, true, {"copy"}},  {WM_CUT, false, {"cut"}},
      {WM_CUT, true, {"copy"}},   {WM_PASTE, false, {"paste"}}, {WM_PASTE, true, {}},
  };
  TTextKeepingEdit* edit = NewEdit();
  for (const Case& c : cases) {
    edit->Properties()->SetReadOnly(c.readOnly);
    edit->log.clear();
    edit->Perform(c.message, 0, 0);
    EXPECT_EQ(edit->log, c.log) << "message " << c.message << ", read-only " << c.readOnly;
  }
}

TEST_F(CustomEditTest, AnInPlaceEditorActivatedByAKeyTypesIt) {
  form_ = NewForm("HostForm");
  auto* edit = new TTextKeepingEdit(form_, true);
  edit->SetParent(form_);
  edit->SetBounds(0, 0, 80, 18);
  // Hidden at the start, so that the visibility checked later is the work of ActivateByKey.
  edit->SetVisible(false);
  driver_->Settle();
  edit->ActivateByKey('q', editData);
  driver_->Settle();
  EXPECT_TRUE(edit->Visible());
  EXPECT_EQ(driver_->FocusedControl(), edit);
  EXPECT_EQ(edit->text, "q");
  // The selection comes before the character, the order in which a typed key replaces the old
  // content. SelectAllText only logs in this class, so "q" stands alone because the text was empty
  // to begin with.
  EXPECT_EQ(edit->log, (Log{"select all", "char q"}));
}

TEST_F(CustomEditTest, TheInnerEditIsBoundToTheEditorAndFollowsItsReadOnlyState) {
  form_ = NewForm("InnerForm");
  auto* edit = new TInnerEditEdit(form_, false);
  edit->SetParent(form_);
  edit->SetBounds(10, 10, 100, 21);
  TTestInnerEdit* inner = edit->Inner();
  EXPECT_EQ(inner->Owner(), edit);
  EXPECT_EQ(inner->Parent(), edit);
  EXPECT_EQ(edit->InnerControl(), inner);
  EXPECT_FALSE(inner->ParentShowHint());
  EXPECT_FALSE(edit->IsInnerEditUnavailable());
  // True comes first because the inner control starts out writable: beginning with false would
  // pass even if nothing were handed on.
  for (bool readOnly : {true, false}) {
    edit->Properties()->SetReadOnly(readOnly);
    EXPECT_EQ(inner->readOnly, readOnly);
  }
  edit->AdjustInnerEditPosition();
  const TRect client = edit->GetViewInfo()->ClientRect;
  EXPECT_EQ(inner->BoundsRect(), client);
  // The inner control is deleted behind the editor's back. The editor has to drop its pointer, or
  // later calls would go to a destroyed object.
  delete inner;
  EXPECT_EQ(edit->InnerEdit(), nullptr);
  EXPECT_TRUE(edit->IsInnerEditUnavailable());
}

TEST_F(CustomEditTest, AKeyActivatesAnInPlaceEditorThroughItsHookedInnerEdit) {
  form_ = NewForm("HostForm");
  auto* edit = new TInnerEditEdit(form_, true);
  int changes = 0;
  edit->Properties()->OnChange = [&](TObject*) { ++changes; };
  edit->SetParent(form_);
  edit->SetBounds(0, 0, 80, 18);
  edit->SetVisible(false);
  driver_->Settle();
  edit->ActivateByKey('q', editData);
  driver_->Settle();
  EXPECT_EQ(edit->Inner()->text, "q");
  EXPECT_EQ(edit->log, (Log{"hooked char q"}));
  // One character gives one OnChange, although both the inner control and the editor could have
  // reported it.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(driver_->FocusedControl(), edit->Inner());
  EXPECT_TRUE(edit->EditModified());
  // Sent straight to the inner control after activation. It still joins the text, making "qr",
  // while the log stays as it was.
  edit->Inner()->Perform(WM_CHAR, 'r', 0);
  EXPECT_EQ(edit->Inner()->text, "qr");
  EXPECT_EQ(edit->log, (Log{"hooked char q"})) << "the window procedure is restored";
}

TEST_F(CustomEditTest, PerActivationDataIsResetOnceAndOutlivesItsEditor) {
  form_ = NewForm("HostForm");
  auto* edit = new TEditDataEdit(form_);
  edit->SetParent(form_);
  edit->SetBounds(0, 0, 80, 18);
  driver_->Settle();
  edit->PrepareForClick(editData);
  ASSERT_NE(editData, nullptr);
  EXPECT_EQ(edit->EditData(), editData.get());
  EXPECT_EQ(editData->Edit(), edit);
  // Preparing has already carried out the reset, so the flag is down. That is why preparing again
  // with the same data leaves the count at 1.
  EXPECT_FALSE(editData->NeedsReset());
  edit->PrepareForClick(editData);   // the same data again: no reset
  EXPECT_EQ(edit->resets, 1);
  editData->Clear();
  EXPECT_EQ(edit->resets, 2);

  auto* second = new TEditDataEdit(form_);
  second->SetParent(form_);
  // The object is handed over, not replaced: its editor pointer moves to the second editor. From
  // here on a Clear raises only the second count, and the first stays at 2.
  second->PrepareForClick(editData);   // the data now serves the second editor
  EXPECT_EQ(editData->Edit(), second);
  editData->Clear();
  EXPECT_EQ(second->resets, 1);
  EXPECT_EQ(edit->resets, 2);
  // Deleting the editor makes the data forget it, and further down destroying the data makes the
  // editor forget that in turn. Neither side may keep a pointer to the other, because either can
  // go first.
  delete second;
  EXPECT_EQ(editData->Edit(), nullptr);
  editData->Clear();   // no editor to reset

  edit->PrepareForClick(editData);
  editData.reset();
  EXPECT_EQ(edit->EditData(), nullptr);
}

// Whether typed text is taken when the focus leaves without an exit: a modal form closing with a
// result other than Cancel hides its editor without one; a lone editor of a form losing the focus
// within its top-level window asks for it too (here the form's own window takes the focus, whose
// exit then takes the text whatever the rule says, so the rule's answer is asked for).
TEST_F(CustomEditTest, AFocusChangeValidatesWhenNoExitWillFollow) {
  struct Case {
    const char* name;
    bool modal;
    bool alone;
    TModalResult result;   // modal: how the form closes
    bool validates;
  };
  const Case cases[] = {
      {"a modal form closed with OK", true, false, mrOk, true},
      {"a modal form cancelled", true, false, mrCancel, false},
      {"a lone editor losing the focus to its form", false, true, mrNone, true},
      {"an editor with a neighbour losing the focus to its form", false, false, mrNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A form meant for ShowModal is not shown here, since ShowModal does the showing itself.
    TForm* form = NewForm("FocusForm", !c.modal);
    auto* edit = new TTextKeepingEdit(form);
    edit->SetParent(form);
    edit->SetAutoSize(false);
    edit->SetBounds(10, 10, 100, 21);
    if (!c.alone) {
      auto* neighbour = new TkxCustomEdit(form);
      neighbour->SetParent(form);
      neighbour->SetBounds(10, 50, 100, 21);
    }
    int updatesWhileFocused = 0;
    const auto typeAndLeave = [&](TTestDriver& d) {
      edit->SetFocus();
      d.Settle();
      d.Type("ab");
      // Taken after typing and before leaving, which splits the refreshes into those of entering
      // and those of leaving. It is compared as a lower bound, so extra refreshes do no harm.
      updatesWhileFocused = edit->displayUpdates;
      // A modal form closes as soon as it has a result. In the other cases the Windows function
      // gives the focus to the form's own window, so no other control receives it.
      if (c.modal) form->SetModalResult(c.result);
      else SetFocus(form->WindowHandle());
      d.Settle();
    };
    if (c.modal) {
      // Registered before ShowModal, which returns only after the form has closed; the typing and
      // closing must run from inside it.
      driver_->OnNextModal([&](TCustomForm&, TTestDriver& d) { typeAndLeave(d); });
      EXPECT_EQ(form->ShowModal(), c.result);
      EXPECT_EQ(edit->GetEditValue().IsNull(), !c.validates);
      if (c.validates) {
        EXPECT_EQ(VarToStr(edit->GetEditValue()), "ab");
      }
    } else {
      driver_->Settle();
      typeAndLeave(*driver_);
      EXPECT_NE(driver_->FocusedControl(), edit);
      EXPECT_EQ(edit->ShouldValidateOnFocusChange(), c.validates);
    }
    EXPECT_GE(updatesWhileFocused, 1) << "entering refreshed the display";
    EXPECT_GT(edit->displayUpdates, updatesWhileFocused) << "leaving refreshed the display";
    delete form;
  }
}

TEST_F(CustomEditTest, TheFirstParentMakesTheEditorTakeItsSettingsIn) {
  TForm* form = NewForm("ParentForm");
  auto* edit = new TTextKeepingEdit(form);
  edit->AssignEditValueQuietly(Variant(std::string("x")));
  edit->text = "stale";
  // A starting figure and not an assumed zero, because building the editor may already have sent
  // notices.
  const int changesBefore = edit->ownPropertiesChanges;
  edit->SetParent(form);
  EXPECT_EQ(edit->ownPropertiesChanges, changesBefore + 1);
  EXPECT_EQ(edit->text, "x") << "the display follows the value";
  edit->SetParent(nullptr);
  edit->text = "stale";
  edit->SetParent(form);
  // Taking the editor off its parent and putting it back runs nothing again: the count stands
  // still, and the stale text stays although the value is "x".
  EXPECT_EQ(edit->ownPropertiesChanges, changesBefore + 1) << "only the first parent";
  EXPECT_EQ(edit->text, "stale");
  delete form;
}

TEST_F(CustomEditTest, EditorsAndOnlyEditorsAnswerTheEditorInterface) {
  TTextKeepingEdit* edit = NewEdit();
  auto* container = new TkxContainer(form_);
  const std::pair<TControl*, bool> cases[] = {{edit, true}, {other_, true}, {container, false}, {form_, false}};
  for (const auto& [control, isEditor] : cases) EXPECT_EQ(Supports<IkxEditControl>(control) != nullptr, isEditor);
  delete form_;
}

// NewEdit is called here for form_ and other_; the editor it returns plays no part.
TEST_F(CustomEditTest, ARepositoryItemTakenFromItsOwnerIsForgotten) {
  NewEdit();
  auto* item = new TkxEditRepositoryItem(form_);
  other_->SetRepositoryItem(item);
  ASSERT_EQ(other_->GetActiveProperties(), item->Properties());
  // Once removed, the item no longer belongs to the form, so the form's destructor will not free
  // it and the test deletes it itself. Removal alone, with the item still alive, must already make
  // the editor drop the link.
  form_->RemoveComponent(item);
  EXPECT_EQ(other_->RepositoryItem(), nullptr);
  EXPECT_EQ(other_->GetActiveProperties(), other_->Properties());
  delete item;
  delete form_;
}

// An in-place editor stays out of its host's way: the host leaves the tab order while the editor
// shows and does not hear the editor's context-menu message; a standalone editor does neither.
TEST_F(CustomEditTest, AnInPlaceEditorKeepsItsHostOutOfTheTabOrderAndTheContextMenu) {
  struct Case {
    const char* name;
    bool inplace;
    bool visible;
    bool hostInTabOrder;
    bool hostHearsContextMenu;
  };
  const Case cases[] = {
      {"in place, shown", true, true, false, false},
      {"in place, hidden", true, false, true, false},
      {"standalone", false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = NewForm("HostForm");
    auto* host = new TWinControl(form);
    host->SetParent(form);
    host->SetBounds(0, 0, 200, 100);
    int hostContextMenus = 0;
    // The original procedure is kept for two uses: the counting handler passes every message on to
    // it, so the host behaves as usual, and it is put back at the end of the round.
    const TWndMethod hostProc = host->WindowProc;
    host->WindowProc = [&](TMessage& Message) {
      if (Message.Msg == WM_CONTEXTMENU) ++hostContextMenus;
      hostProc(Message);
    };
    auto* edit = new TTextKeepingEdit(form, c.inplace);
    edit->SetParent(host);
    edit->SetBounds(10, 10, 100, 21);
    edit->SetVisible(c.visible);
    driver_->Settle();
    std::vector<TWinControl*> order;
    form->GetTabOrderList(order);
    EXPECT_EQ(std::count(order.begin(), order.end(), host), c.hostInTabOrder ? 1 : 0);
    SendMessageA(edit->Handle(), WM_CONTEXTMENU, WPARAM(edit->Handle()), MAKELPARAM(20, 20));
    // Only whether the host heard the message is compared, not how often, so repeated delivery
    // does not matter. A hidden in-place editor keeps the message to itself too, although its host
    // is back in the tab order.
    EXPECT_EQ(hostContextMenus > 0, c.hostHearsContextMenu);
    // The counting handler refers to this round's local variables, so it is taken off before the
    // form is destroyed and sends its last messages.
    host->WindowProc = hostProc;
    delete form;
  }
}

// The window layer gives the focus back to a remade window; the editor passes it to its inner edit.
TEST_F(CustomEditTest, AWindowMadeAgainWhileFocusedFocusesTheInnerEdit) {
  TForm* form = NewForm("InnerForm");
  auto* edit = new TInnerEditEdit(form, false);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 100, 21);
  driver_->Settle();
  edit->SetFocus();
  driver_->Settle();
  ASSERT_EQ(GetFocus(), edit->Inner()->Handle());
  edit->RecreateWnd();
  driver_->Settle();
  // The handle is asked for again, not kept from before: destroying a window destroys its child
  // windows, so the inner control gets a new one as well.
  EXPECT_EQ(GetFocus(), edit->Inner()->Handle());
  delete form;
}

TEST_F(CustomEditTest, ReadingHeightMakesTheWindowSoThatAutoSizingHasRun) {
  // The form is not shown, because showing it would create the windows and there would be no
  // unsized state left to observe.
  TForm* form = NewForm("HeightForm", false);
  auto* edit = new TTextKeepingEdit(form);
  edit->SetParent(form);
  const Integer unsized = edit->Height();
  ASSERT_FALSE(edit->HandleAllocated());
  // Height() above returned the stored number and created nothing, while GetHeight() creates the
  // window first. That gives auto sizing its chance to run before the number is returned.
  const Integer read = edit->GetHeight();
  EXPECT_TRUE(edit->HandleAllocated());
  Integer w = edit->Width(), h = 0;
  // Computes the expected height separately from the stored bounds. The check against `unsized`
  // makes sure that the two heights differ, since otherwise the test would prove nothing.
  edit->CalculateAutoSize(w, h);
  EXPECT_NE(read, unsized);
  EXPECT_EQ(read, h) << "the auto-sized height";
  auto* orphan = new TTextKeepingEdit(form);
  orphan->GetHeight();
  EXPECT_FALSE(orphan->HandleAllocated()) << "no parent chain to hold a window";
  // Switching auto size on makes the window too, and sizes the editor at once.
  auto* later = new TTextKeepingEdit(form);
  later->SetAutoSize(false);
  later->SetParent(form);
  // Put back to the unsized height so that the change made by switching auto size on can be seen.
  later->SetHeight(unsized);
  ASSERT_FALSE(later->HandleAllocated());
  later->SetAutoSize(true);
  EXPECT_TRUE(later->HandleAllocated());
  EXPECT_EQ(later->Height(), h);
  delete form;
}

TEST_F(CustomEditTest, TheViewInfoFollowsTheCursorWithoutAMouseMessage) {
  TTextKeepingEdit* edit = NewEdit();
  edit->Properties()->Buttons()->Add();
  driver_->Settle();
  ASSERT_EQ(edit->GetViewInfo()->ButtonCount(), 1);
  const TRect b = edit->GetViewInfo()->Button(0).Bounds;
  // The middle of the button, in screen coordinates because SetCursorPos works in those.
  const TPoint over = edit->ClientToScreen(TPoint{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
  const TPoint away = edit->ClientToScreen(TPoint{2, 2});
  struct Case {
    TPoint cursor;
    Integer hotButton;
  };
  for (const Case& c : {Case{over, 0}, Case{away, -1}}) {
    SetCursorPos(c.cursor.X, c.cursor.Y);
    // The view info has to read the cursor position itself, since no mouse message has been
    // processed since the cursor moved. Index 0 is the button under it, and -1 means that none is
    // hot.
    edit->RecalcViewInfoAtCursor();
    EXPECT_EQ(edit->GetViewInfo()->HotButton, c.hotButton);
  }
  delete form_;
}

TEST_F(CustomEditTest, AViewDataGetsNoEditorWhileTheInnerEditIsGone) {
  TForm* form = NewForm("ViewDataForm");
  auto* edit = new TInnerEditEdit(form, false);
  edit->SetParent(form);
  EXPECT_EQ(edit->CreateViewData()->Edit, edit);
  delete edit->Inner();
  // Confirms the state the last check depends on: the editor object is still alive, but its view
  // data must no longer point to it.
  ASSERT_TRUE(edit->IsInnerEditUnavailable());
  EXPECT_EQ(edit->CreateViewData()->Edit, nullptr);
  delete form;
}

TEST_F(CustomEditTest, AnActionTheEditorDoesNotTakeGoesToItsBinding) {
  TForm* form = NewForm("ActionForm");
  auto* edit = new TStoredEdit(form);
  edit->SetParent(form);
  auto* action = new TEditTargetAction(form);
  struct Case {
    bool targetsEditor, bindingTakes, execute, taken;
    Log log;
  };
  // The first two rows have both sides willing, and the single log entry shows that the binding is
  // not even asked once the editor has taken the action. In the others the binding is asked once,
  // and its answer is the result.
  const Case cases[] = {
      {true, true, true, true, {"target executes"}},
      {true, true, false, true, {"target updates"}},
      {false, true, true, true, {"binding executes"}},
      {false, false, true, false, {"binding executes"}},
      {false, true, false, true, {"binding updates"}},
      {false, false, false, false, {"binding updates"}},
  };
  for (const Case& c : cases) {
    edit->log.clear();
    action->Accepted = c.targetsEditor ? edit : nullptr;
    edit->Binding()->takesActions = c.bindingTakes;
    EXPECT_EQ(c.execute ? edit->ExecuteAction(action) : edit->UpdateAction(action), c.taken)
        << c.targetsEditor << c.bindingTakes << c.execute;
    EXPECT_EQ(edit->log, c.log);
  }
  delete form;
}

TEST_F(CustomEditTest, ACopyOfAStoredEditorPaintsTheBindingsDisplayValueAndExcludesItsClient) {
  TForm* form = NewForm("PaintForm");
  auto* stored = new TStoredEdit(form);
  auto* plain = new TTextKeepingEdit(form);
  // A braced list in a range-for must hold a single type, hence the cast of the first pointer to
  // the common base.
  for (TTextKeepingEdit* edit : {static_cast<TTextKeepingEdit*>(stored), plain}) {
    edit->SetParent(form);
    edit->SetAutoSize(false);
    edit->SetBounds(10, 10, 60, 21);
    // clRed is 0x0000FF as a COLORREF, so an untouched background reads as that value at the
    // centre and the black fill as 0.
    edit->GetStyle()->SetColor(clRed);
  }
  form->Show();
  driver_->Settle();
  stored->log.clear();
  stored->Repaint();   // an ordinary paint shows the editor's own view info
  driver_->Settle();
  EXPECT_EQ(stored->log, Log{});

  struct Case {
    TTextKeepingEdit* edit;
    bool fill;
    Log log;
    COLORREF centre;   // what the copy shows at the editor's centre
  };
  // With the fill on, the two editors part ways: the stored one's client area is already excluded
  // from drawing, so its centre stays red, while the plain one turns black. The log separates them
  // too, as only the stored editor draws a value for the copy.
  const Case cases[] = {
      {stored, false, {"draw stored"}, 0x0000FF},
      {stored, true, {"draw stored"}, 0x0000FF},   // the excluded client keeps the painted picture
      {plain, false, {}, 0x0000FF},
      {plain, true, {}, 0x000000},
  };
  for (const Case& c : cases) {
    c.edit->fillAfterPaint = c.fill;
    c.edit->log.clear();
    TestCanvas surface(80, 40);
    c.edit->PaintTo(surface.dc(), 5, 7);
    EXPECT_EQ(c.edit->log, c.log);
    // The copy is placed at (5, 7), so the middle of a 60 x 21 editor, (30, 10), falls on (35, 17)
    // of the surface.
    EXPECT_EQ(surface.At(5 + 30, 7 + 10), c.centre) << surface.Picture();
    EXPECT_EQ(surface.At(2, 2), COLORREF(0xFFFFFF));   // nothing outside the copy's place
  }
  EXPECT_EQ(stored->GetViewInfo()->Bounds, (TRect{0, 0, 60, 21}));   // the editor's own view info stays
  delete form;
}

// An editor that logs the bracket around each post of its value.
class TPostingEdit : public TTextKeepingEdit {
 public:
  using TTextKeepingEdit::TTextKeepingEdit;
  using TkxCustomEdit::CanRevertValue;
  using TkxCustomEdit::WantsTabKey;

 protected:
  // Logged before the base acts, so the entry marks the very start of the bracket. EndValuePosting
  // logs in the same way, before the base closes it.
  void BeginValuePosting() override {
    log.push_back("begin posting");
    TTextKeepingEdit::BeginValuePosting();
  }
  void EndValuePosting() override {
    log.push_back("end posting");
    TTextKeepingEdit::EndValuePosting();
  }
};

TEST_F(CustomEditTest, APostIsBracketedAlsoWhenTheHostRaises) {
  for (bool raises : {false, true}) {
    TPostingEdit edit(nullptr, true);
    edit.OnPostEditValue = [&](TObject*) {
      edit.log.push_back("post");
      if (raises) throw Exception("the host refused");
    };
    edit.InternalPostEditValue(false);   // an in-place editor swallows what its host raises
    // The same list is expected in both rounds: the closing step has to run even when the handler
    // throws, or the editor would be left in its posting state.
    EXPECT_EQ(edit.log, (Log{"begin posting", "post", "end posting"})) << "raises " << raises;
  }
}

// Editors whose properties take no typing, with and without a store behind them.
class TPlainEdit : public TkxCustomEdit {
 public:
  explicit TPlainEdit(TComponent* AOwner, TkxEditDataBindingClass ABinding = nullptr)
      : TkxCustomEdit(AOwner, false, &TkxCustomEditProperties::Create, nullptr, ABinding) {}
  using TkxCustomEdit::CanRevertValue;
};

// Four editors cover the rule: typing without a store, and a store without typing, each allow a
// revert; having neither does not. The in-place editor serves for the Tab key only.
TEST_F(CustomEditTest, EscapeMayRevertWithAStoreOrTypingAndTabIsAnInPlaceEditorsKey) {
  TPostingEdit typing(nullptr), inplace(nullptr, true);
  TPlainEdit stored(nullptr, &TStoreBinding::Create), plain(nullptr);
  EXPECT_TRUE(typing.CanRevertValue()) << "typed text returns to the value of entry";
  EXPECT_FALSE(typing.HasDataStorage());
  EXPECT_TRUE(stored.CanRevertValue()) << "the store keeps the value";
  EXPECT_TRUE(stored.HasDataStorage());
  EXPECT_FALSE(plain.CanRevertValue()) << "neither";
  EXPECT_FALSE(typing.WantsTabKey());
  EXPECT_TRUE(inplace.WantsTabKey());
  EXPECT_FALSE(typing.TabKeyMovesFocus()) << "an editor moves the focus on Tab itself";
}

TEST_F(CustomEditTest, FocusWithinTheFormAndOwnWindows) {
  TTextKeepingEdit* edit = NewEdit();
  edit->SetFocus();
  driver_->Settle();
  EXPECT_TRUE(edit->HasFocusWithinForm());
  other_->SetFocus();
  driver_->Settle();
  EXPECT_FALSE(edit->HasFocusWithinForm());
  // A form not shown keeps its active control without focusing it.
  TForm* hidden = NewForm("Hidden", false);
  auto* inner = new TInnerEditEdit(hidden, false);
  inner->SetParent(hidden);
  hidden->SetActiveControl(inner->Inner());
  EXPECT_FALSE(inner->Focused());
  EXPECT_TRUE(inner->HasFocusWithinForm()) << "its inner control is the form's active control";
  hidden->SetActiveControl(nullptr);
  EXPECT_FALSE(inner->HasFocusWithinForm());

  // Creates the windows first, since the comparisons that follow need real handles. The editor's
  // own window and its inner one count as its own; the form it sits on, a control on another form
  // and a null handle do not.
  inner->Inner()->HandleNeeded();
  EXPECT_TRUE(inner->IsOwnChildWindow(inner->WindowHandle()));
  EXPECT_TRUE(inner->IsOwnChildWindow(inner->Inner()->WindowHandle()));
  EXPECT_FALSE(inner->IsOwnChildWindow(hidden->WindowHandle()));
  EXPECT_FALSE(inner->IsOwnChildWindow(other_->WindowHandle()));
  EXPECT_FALSE(inner->IsOwnChildWindow(nullptr));
  delete hidden;
}

TEST_F(CustomEditTest, InPlaceLayoutsTakeTheMetricsCachedWhenTheEditorWasMade) {
  struct Case {
    bool inplace;
    TRect offsets;   // left, top, right, bottom
  };
  // TRect serves here only as a holder for four offsets. The bottom one is the only one that
  // differs, 1 in place against 3 standalone.
  for (const Case& c : {Case{true, {1, 1, 1, 1}}, Case{false, {1, 1, 1, 3}}}) {
    TTextKeepingEdit edit(nullptr, c.inplace);
    const std::unique_ptr<TkxCustomEditViewData> data = edit.CreateViewData();
    const TkxEditMetrics& m = data->EditorMetrics;
    EXPECT_EQ((TRect{m.ContentOffsetLeft, m.ContentOffsetTop, m.ContentOffsetRight, m.ContentOffsetBottom}),
              c.offsets)
        << "in place " << c.inplace;
    // With 1 on the left and 1 on the right, this comes to 3 - 1 - 1 = 1 in both cases.
    EXPECT_EQ(m.WidthCorrection, 3 - c.offsets.Left - c.offsets.Right);
    EXPECT_EQ(m.Flags, 2) << "a pressed button's content moves";
  }
}

TEST_F(CustomEditTest, TheButtonsLookFollowsTheFirstButtonsStyleOrTheInPlaceStyle) {
  TTextKeepingEdit* edit = NewEdit();
  EXPECT_EQ(GetButtonsLookAndFeelKind(edit), lfStandard) << "no buttons";
  edit->Properties()->Buttons()->Add();
  struct Case {
    TkxEditButtonStyle style;
    TkxLookAndFeelKind kind;
  };
  for (const Case& c : {Case{btsFlat, lfFlat}, Case{btsHotFlat, lfFlat}, Case{bts3D, lfStandard},
                        Case{btsOffice11, lfOffice11}}) {
    // The style is cast because SetButtonStyle belongs to the editor style class. Settling
    // afterwards lets the laid-out button take on the new style before the question is asked.
    static_cast<TkxCustomEditStyle*>(edit->GetStyle())->SetButtonStyle(c.style);
    driver_->Settle();
    EXPECT_EQ(GetButtonsLookAndFeelKind(edit), c.kind) << int(c.style);
  }
  // This editor has no buttons at all, yet the answer is not lfStandard as it was for the
  // standalone one without buttons: in place, the style's look and feel decides.
  TTextKeepingEdit inplace(nullptr, true);
  inplace.GetStyle()->LookAndFeel()->SetKind(lfUltraFlat);
  EXPECT_EQ(GetButtonsLookAndFeelKind(&inplace), lfUltraFlat) << "in place: the style's look";
}

TEST(EditUnitRoutines, ShiftOfAButtonLargerSizeAndBlankCharacters) {
  struct ButtonCase {
    TMouseButton platform;
    TkxMouseButton library;
    TShiftState shift;
  };
  const ButtonCase buttons[] = {
      {mbLeft, kxmbLeft, {ssLeft}}, {mbRight, kxmbRight, {ssRight}}, {mbMiddle, kxmbMiddle, {ssMiddle}}};
  for (const ButtonCase& c : buttons) {
    EXPECT_EQ(MouseButtonToShift(c.platform), c.shift);
    EXPECT_EQ(EditMouseButtonToShift(c.library), c.shift);
    EXPECT_EQ(Integer(c.library), MouseButtonToContainerButton(c.platform));   // the container's codes
  }
  // No button gives the empty set, so the result can be combined with other shift states without
  // adding anything.
  EXPECT_EQ(EditMouseButtonToShift(kxmbNone), TShiftState{});
  TSize a{10, 30};
  // Each dimension takes the larger of the two values on its own: 10 against 20 gives 20, and 30
  // against 5 keeps 30.
  EnlargeSize(a, TSize{20, 5});
  EXPECT_EQ(a.cx, 20);
  EXPECT_EQ(a.cy, 30);
  for (char ch : {'\0', '\t', '\n', '\f', '\r', ' '}) EXPECT_TRUE(IsBlankChar(ch)) << int(ch);
  // The vertical tab is not blank here, although the standard isspace accepts it, so the routine
  // cannot simply be replaced by that function. The no-break space '\xa0' is not blank either.
  for (char ch : {'\v', '\x1f', '!', 'a', '\xa0'}) EXPECT_FALSE(IsBlankChar(ch)) << int(ch);
}

// The region routines on rectangles, and the message routines through the editor's key handling.
TEST_F(CustomEditTest, RegionAndMessageRoutines) {
  struct RegionCase {
    TRect target, source;
    bool targetEmpty;
    TRect union_;   // the box after AddRegion
  };
  const RegionCase regions[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}, true, {0, 0, 0, 0}},
      {{0, 0, 0, 0}, {2, 3, 5, 7}, true, {2, 3, 5, 7}},
      {{0, 0, 4, 4}, {2, 2, 10, 6}, false, {0, 0, 10, 6}},
      {{1, 1, 2, 2}, {5, 5, 5, 9}, false, {1, 1, 2, 2}},   // an empty source adds nothing
  };
  for (const RegionCase& c : regions) {
    HRGN target = CreateRectRgnIndirect(&c.target), source = CreateRectRgnIndirect(&c.source);
    EXPECT_EQ(IsRegionEmpty(target), c.targetEmpty);
    AddRegion(target, source);
    TRect box{};
    // Only the bounding box is compared, not the shape: (0, 0, 4, 4) joined with (2, 2, 10, 6) is
    // not a rectangle, but its box is (0, 0, 10, 6).
    GetRgnBox(target, &box);
    EXPECT_EQ(box, c.union_);
    EXPECT_EQ(IsRegionEmpty(target), c.union_.Right == c.union_.Left);
    // Both regions still belong to the test after AddRegion, so each round deletes the two it
    // created.
    DeleteObject(target);
    DeleteObject(source);
  }

  TTextKeepingEdit* edit = NewEdit();
  edit->AssignEditValue(Variant(std::string("v")));
  edit->SetFocus();
  driver_->Settle();
  struct MessageCase {
    const char* name;
    std::function<void()> send;
    std::string text;
    bool modified;
  };
  // The rows depend on their order: the second needs the modified text "vq" that the first leaves
  // behind, because Escape with nothing modified restores nothing.
  const MessageCase messages[] = {
      {"a character joins the text", [&] { SendCharMessage(edit, 'q'); }, "vq", true},
      {"Escape after it restores the value", [&] { SendKeyDownMessage(edit, VK_ESCAPE); }, "v", false},
  };
  for (const MessageCase& c : messages) {
    SCOPED_TRACE(c.name);
    c.send();
    EXPECT_EQ(edit->text, c.text);
    EXPECT_EQ(edit->EditModified(), c.modified);
  }
  delete form_;
}

}  // namespace
