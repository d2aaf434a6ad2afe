// The hyperlink edit (unit kxHyperLinkEdit): a text editor whose text is a link, drawn underlined in
// the link colour.  A prefix ("http://" by default) is put in front of a text that lacks it, on
// validation (upAlways) or only when the link is opened (upOnlyOnExecute); the start key (Ctrl+Enter),
// a double click, or a single click with SingleClick open the link through the shell (ShellExecuteA
// "open"), unless an OnStartClick handler takes over.  With SingleClick the editor shows the hand
// cursor (crKxHandPoint) and tracks the hot state.
//
// Streaming: AutoComplete is never written (it is UsePrefix seen as a Boolean); Prefix is written,
// as the extra property "Prefix", only when it differs from the default text.
#pragma once

#include <string>

#include "controls/editors/framework/kx_edit_styles.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/graphics/cursors.h"

PR_ENUM(TkxHyperLinkEditUsePrefix, upAlways, upOnlyOnExecute, upNever)

// The hyperlink edit's texts (numbers 65120 to 65122).
inline constexpr TResStringRec sHyperLinkEditRegistryText = {
    65120, "HyperLink|Represents a text editor with hyperlink functionality"};
inline constexpr TResStringRec sHyperLinkEditDefaultPrefix = {65121, "http://"};

class TkxCustomHyperLinkEditProperties : public TkxCustomTextEditProperties {
  PR_CLASS(TkxCustomHyperLinkEditProperties, TkxCustomTextEditProperties)

 public:
  explicit TkxCustomHyperLinkEditProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomHyperLinkEditProperties(AOwner); }

  TColor LinkColor() const { return linkColor_; }
  void SetLinkColor(TColor Value);
  const std::string& Prefix() const { return prefix_; }
  void SetPrefix(const std::string& Value) { prefix_ = Value; }
  bool SingleClick() const { return singleClick_; }
  void SetSingleClick(bool Value);
  TShortCut StartKey() const { return startKey_; }
  void SetStartKey(TShortCut Value) { startKey_ = Value; }
  TkxHyperLinkEditUsePrefix UsePrefix() const { return usePrefix_; }
  void SetUsePrefix(TkxHyperLinkEditUsePrefix Value) { usePrefix_ = Value; }
  // True unless UsePrefix is upNever; True sets upAlways, False upNever.
  bool AutoComplete() const { return usePrefix_ != upNever; }
  void SetAutoComplete(bool Value) { usePrefix_ = Value ? upAlways : upNever; }

  TNotifyEvent OnStartClick;

  // The trimmed text, with Prefix in front when both are non-empty and the text does not start
  // with it (case-sensitive), trimmed again.
  virtual std::string AddPrefix(const std::string& AText) const;

  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;
  // With upAlways the display value first takes the prefix.
  void ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error, TkxCustomEdit* AEdit) override;
  // Bit 0 (1) is added with SingleClick.
  Word GetButtonsFeatureFlags() const override;
  TkxContainerStyleClass GetStyleClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  TClass GetEditClass() const override;

 private:
  TColor linkColor_ = clBlue;
  std::string prefix_;
  bool singleClick_ = false;
  TShortCut startKey_ = 16397;   // Ctrl+Enter
  TkxHyperLinkEditUsePrefix usePrefix_ = upAlways;
};

class TkxHyperLinkEditProperties : public TkxCustomHyperLinkEditProperties {
  PR_CLASS(TkxHyperLinkEditProperties, TkxCustomHyperLinkEditProperties)

 public:
  using TkxCustomHyperLinkEditProperties::TkxCustomHyperLinkEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxHyperLinkEditProperties(AOwner); }
};

// The link's look: the editor's LinkColor (clBlue without an editor) unless the style is accessed
// directly, always underlined.
class TkxHyperLinkStyle : public TkxEditStyle {
  PR_CLASS(TkxHyperLinkStyle, TkxEditStyle)

 public:
  using TkxEditStyle::TkxEditStyle;
  static TkxContainerStyle* Create(TPersistent* AOwner, Byte AState, TkxContainerStyle* AParentStyle,
                                   bool ADirectAccess) {
    return new TkxHyperLinkStyle(AOwner, AState, AParentStyle, ADirectAccess);
  }
  TColor GetTextColor() const override;
  TFontStyles GetTextStyle() const override;
};

class TkxHyperLinkEditViewInfo : public TkxCustomTextEditViewInfo {
  PR_CLASS(TkxHyperLinkEditViewInfo, TkxCustomTextEditViewInfo)

 public:
  static TkxContainerViewInfo* Create() { return new TkxHyperLinkEditViewInfo(); }
  // Without an editor (painted by a host) the font is underlined and takes LinkColor, or the
  // normal text colour while selected.
  void DrawText(TkxCanvas& Canvas) override;
  TColor LinkColor = clBlue;
};

class TkxCustomHyperLinkEdit : public TkxCustomTextEdit {
  PR_CLASS(TkxCustomHyperLinkEdit, TkxCustomTextEdit)

 public:
  explicit TkxCustomHyperLinkEdit(TComponent* AOwner) : TkxCustomHyperLinkEdit(AOwner, false) {}
  TkxCustomHyperLinkEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomHyperLinkEdit(AOwner, AIsInplace, &TkxCustomHyperLinkEditProperties::Create) {}

  TkxCustomHyperLinkEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomHyperLinkEditProperties*>(GetActiveProperties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override {
    return &TkxCustomHyperLinkEditProperties::Create;
  }

  // The start handlers (own, then the repository item's); without any, the trimmed display text
  // (with the prefix unless upNever) is opened by the shell when not empty.
  virtual void StartLink();

  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoMouseEnter(TControl* AControl) override;
  void DoMouseLeave(TControl* AControl) override;
  void PropertiesChanged(TObject* Sender) override;
  void PrepareForClick(std::unique_ptr<TkxCustomEditData>& EditData) override;
  void SelectAllText() override;

 protected:
  TkxCustomHyperLinkEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);

 private:
  void ShowHandCursor();
  TCursor savedCursor_ = crDefault;
  bool handShown_ = false;
};

class TkxHyperLinkEdit : public TkxCustomHyperLinkEdit {
  PR_CLASS(TkxHyperLinkEdit, TkxCustomHyperLinkEdit)

 public:
  explicit TkxHyperLinkEdit(TComponent* AOwner)
      : TkxCustomHyperLinkEdit(AOwner, false, &TkxHyperLinkEditProperties::Create) {}

  TkxHyperLinkEditProperties* Properties() const {
    return static_cast<TkxHyperLinkEditProperties*>(TkxCustomEdit::Properties());
  }
  void SetProperties(TkxHyperLinkEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxHyperLinkEditProperties::Create; }
};

class TkxFilterHyperLinkEditHelper : public TkxFilterTextEditHelper {
  PR_CLASS(TkxFilterHyperLinkEditHelper, TkxFilterTextEditHelper)

 public:
  TClass GetFilterEditorClass() const override;
};

extern const Unit kxHyperLinkEditUnit;
