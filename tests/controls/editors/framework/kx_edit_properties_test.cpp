// Editor properties: change reports (one per real change, collapsed by updates, kept pending while
// locked or while the owner is destroyed), the bounds and their assigned flags, Assign, the
// alignment proxy with and without a values provider, the provider's lifetime, modifiability,
// validation handlers and the registry of properties classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/editors/framework/kx_edit_properties.h"
#include "platform/classes/components/component.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/variant/variant_access.h"

// Flags that publish the two bounds with the stored rule, as a text editor's do.
class TPropsTestValues : public TkxCustomEditPropertiesValues {
  PR_CLASS(TPropsTestValues, TkxCustomEditPropertiesValues)

 public:
  using TkxCustomEditPropertiesValues::TkxCustomEditPropertiesValues;
};

// Properties that publish their bounds and name their own flag class.
class TPropsTestProperties : public TkxCustomEditProperties {
  PR_CLASS(TPropsTestProperties, TkxCustomEditProperties)

 public:
  // While a base constructor runs, virtual calls resolve to the base class, so flags made there
  // cannot be of the class named below. Calling RecreateValuesFlagsAndButtons from this body,
  // where the override is reachable, gives the object its TPropsTestValues.
  explicit TPropsTestProperties(TPersistent* AOwner) : TkxCustomEditProperties(AOwner) { RecreateValuesFlagsAndButtons(); }
  TkxCustomEditPropertiesValuesClass GetValuesFlagsClass() const override {
    return [](TkxCustomEditProperties* AOwner) -> TkxCustomEditPropertiesValues* { return new TPropsTestValues(AOwner); };
  }
  Byte formatOptions = 0;
  bool externalWhenFocused = false;
  bool externalWhenUnfocused = false;
  Byte GetFormatSourceOptions() const override { return formatOptions; }
  // The two states have separate fields because UsesProviderDisplayFormat depends on how the
  // answers differ between a focused and an unfocused editor.
  bool HasExternalDisplayText(bool AEditFocused) const override {
    return AEditFocused ? externalWhenFocused : externalWhenUnfocused;
  }
};

// The flag class adds no property of its own, but it still has to be published to have type
// information under its own name.
PR_PUBLISH(TPropsTestValues) {}
PR_PUBLISH(TPropsTestProperties) {
  using P = TPropsTestProperties;
  // NoDefault leaves the decision to write the bound to the Stored method alone. Publishing the
  // bounds here also matters to the flags: IsMinValueStored on the flags stays false for the plain
  // base class, which does not publish MinValue, even after a bound of 0 is assigned.
  p.Property("MaxValue", &P::MaxValue, &P::SetMaxValue).NoDefault().Stored(&P::IsMaxValueStored);
  p.Property("MinValue", &P::MinValue, &P::SetMinValue).NoDefault().Stored(&P::IsMinValueStored);
}

namespace {

// A provider with chosen answers.
class TTestProvider : public TkxCustomEditDefaultValuesProvider {
 public:
  TTestProvider() : TkxCustomEditDefaultValuesProvider(nullptr) {}
  // Right is chosen because it differs from taLeftJustify, the answer without a provider, so a
  // test can tell which source an alignment came from.
  TAlignment horz = taRightJustify;
  double upper = 0, lower = 0;
  bool readOnly = false, allowsModification = true, canEnterEditMode = true;
  TAlignment GetDefaultHorzAlignment() override { return horz; }
  double GetDefaultUpperBound() override { return upper; }
  double GetDefaultLowerBound() override { return lower; }
  bool IsDefaultReadOnly() override { return readOnly; }
  bool AllowsModification() override { return allowsModification; }
  bool CanEnterEditMode() override { return canEnterEditMode; }
  // A display format for the argument True only (the plain display format, not the editing one).
  bool HasDisplayFormat(bool AEditing) override { return AEditing; }
};

// Properties whose change reports are counted.
struct Watched {
  // The handler is attached in the body, after props is built, so nothing reported during
  // construction is counted. It captures this, so a Watched object has to stay where it was
  // created: a copy's handler would still count into the first object.
  explicit Watched(TPersistent* AOwner = nullptr) : props(AOwner) {
    props.OnPropertiesChanged = [this](TObject* Sender) {
      // Checked on each report: the sender is the properties object itself, and IsInChangeHandler
      // is true for as long as the handler runs.
      EXPECT_EQ(Sender, &props);
      EXPECT_TRUE(props.IsInChangeHandler());
      ++changes;
    };
  }
  TPropsTestProperties props;
  int changes = 0;
};

// One table row: a label for failure messages, a call that changes a single setting, and whether
// repeating that call counts as a change. The lambdas in the table capture nothing, which is what
// lets them convert to a plain function pointer.
struct Setter {
  const char* what;
  void (*apply)(TkxCustomEditProperties&);
  bool repeatChangesAgain;   // the same call once more is a change too (a button is added)
};

// Ten settings, each a real change from a new object's values.
const Setter kTenSetters[] = {
    {"AutoSelect", [](TkxCustomEditProperties& p) { p.SetAutoSelect(false); }, false},
    {"ButtonsViewStyle", [](TkxCustomEditProperties& p) { p.SetButtonsViewStyle(bvsButtonsOnly); }, false},
    {"Transparent", [](TkxCustomEditProperties& p) { p.SetTransparent(true); }, false},
    {"UseLeftAlignmentOnEditing", [](TkxCustomEditProperties& p) { p.SetUseLeftAlignmentOnEditing(false); }, false},
    {"UseMouseWheel", [](TkxCustomEditProperties& p) { p.SetUseMouseWheel(false); }, false},
    {"MaxValue", [](TkxCustomEditProperties& p) { p.SetMaxValue(5); }, false},
    {"MinValue", [](TkxCustomEditProperties& p) { p.SetMinValue(-5); }, false},
    {"ReadOnly", [](TkxCustomEditProperties& p) { p.SetReadOnly(true); }, false},
    {"Alignment.Horz", [](TkxCustomEditProperties& p) { p.Alignment()->SetHorz(taRightJustify); }, false},
    {"Buttons", [](TkxCustomEditProperties& p) { p.Buttons()->Add(); }, true},
};

// Each row gets a fresh Watched, so the setting starts from its default and no earlier row can
// affect the count. The repeated call finds the value already set and the count stays at 1; for
// Buttons the second Add makes another button and the count goes to 2.
TEST(EditProperties, EachSettingReportsARealChangeOnce) {
  for (const Setter& s : kTenSetters) {
    Watched w;
    s.apply(w.props);
    EXPECT_EQ(w.changes, 1) << s.what;
    s.apply(w.props);
    EXPECT_EQ(w.changes, s.repeatChangesAgain ? 2 : 1) << s.what << " again";
  }
}

// Two BeginUpdate calls bring the count to 2. The ten setters then run silently, the first
// EndUpdate lowers the count to 1 and still reports nothing, and the second reaches 0, where its
// argument decides between one report and none.
TEST(EditProperties, AnUpdateCollapsesTenChangesIntoOneOrNone) {
  struct Case {
    bool invokeChanged;
    int expected;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    Watched w;
    w.props.BeginUpdate();
    w.props.BeginUpdate();
    for (const Setter& s : kTenSetters) s.apply(w.props);
    w.props.EndUpdate(true);   // the inner end reports nothing
    EXPECT_EQ(w.changes, 0);
    w.props.EndUpdate(c.invokeChanged);
    EXPECT_EQ(w.changes, c.expected) << c.invokeChanged;
    // Ending with false suppresses the report but does not forget the change: it stays pending.
    // Ending with true reports it and clears the pending mark.
    EXPECT_EQ(w.props.IsChangePending(), !c.invokeChanged);
    w.props.EndUpdate(true);   // unmatched: ignored, the count stays at 0
    EXPECT_EQ(w.props.UpdateCount(), 0);
    EXPECT_EQ(w.changes, c.expected);
  }
}

// Two states hold a report back: the explicit lock and an owner that is being destroyed. In both
// the change itself is accepted, the handler is not called and IsChangePending tells that
// something is still unreported.
TEST(EditProperties, AChangeWhileLockedOrWhileTheOwnerIsDestroyedStaysPending) {
  {
    Watched w;
    w.props.SetChangesLocked(true);
    EXPECT_TRUE(w.props.AreChangesLocked());
    w.props.SetAutoSelect(false);
    EXPECT_EQ(w.changes, 0);
    EXPECT_TRUE(w.props.IsChangePending());
  }
  // The owner is declared before the properties that point to it, so it is destroyed after them
  // and their owner pointer stays valid to the end.
  TComponent owner(nullptr);
  Watched w(&owner);
  owner.Destroying();
  w.props.SetAutoSelect(false);
  // The second change goes through an update, to show that EndUpdate(true) respects the owner's
  // state as well and is not a way round the check made for a direct change.
  w.props.BeginUpdate();
  w.props.SetTransparent(true);
  w.props.EndUpdate(true);
  EXPECT_EQ(w.changes, 0);
  EXPECT_TRUE(w.props.IsChangePending());
}

// These settings are stored without a report. A caller that needs to react to one of them cannot
// rely on OnPropertiesChanged.
TEST(EditProperties, PlainFieldsNotifyNothing) {
  Watched w;
  w.props.SetBeepOnError(true);
  w.props.SetClearKey(46);
  w.props.SetClickKey(13);
  w.props.SetImmediatePost(true);
  w.props.SetValidateOnEnter(true);
  EXPECT_EQ(w.changes, 0);
}

TEST(EditProperties, NewObjectDefaults) {
  TkxCustomEditProperties p(nullptr);
  // The shortcut is 16384, the Ctrl bit, plus 13, the code of Enter, which gives 16397.
  EXPECT_EQ(p.ClickKey(), 16397);   // Ctrl+Enter
  EXPECT_EQ(p.ClearKey(), 0);
  EXPECT_TRUE(p.AutoSelect());
  EXPECT_TRUE(p.UseMouseWheel());
  EXPECT_TRUE(p.UseLeftAlignmentOnEditing());
  EXPECT_FALSE(p.IsUseLeftAlignmentOnEditingStored());
  EXPECT_FALSE(p.ValidateOnEnter());
  EXPECT_FALSE(p.ReadOnly());
  EXPECT_EQ(p.ButtonsViewStyle(), bvsNormal);
  EXPECT_EQ(p.Buttons()->Count(), 0);
  EXPECT_EQ(p.GetButtonsFeatureFlags(), 0);
  EXPECT_FALSE(p.IsAlignmentStored());
  EXPECT_EQ(p.GetInvalidInputText(1), "Invalid input value. Use escape key to abandon changes");
  p.Buttons()->Add();
  EXPECT_EQ(p.GetButtonsFeatureFlags(), 32);
}

// An unassigned bound also reads as 0, so setting 0 is a change of the assigned flag and not of
// the number. That makes the first call a report and the second, with flag and value both in
// place, none. Setting 7 is a change of the number, and from then on the bound itself can be
// written, so the flag need not be.
TEST(EditProperties, MaxValueZeroOnANewObjectIsAssignedAndStored) {
  Watched w;
  EXPECT_FALSE(w.props.IsMaxValueStored());
  w.props.SetMaxValue(0);
  EXPECT_EQ(w.changes, 1);
  EXPECT_TRUE(w.props.AssignedValues()->MaxValue());
  EXPECT_TRUE(w.props.IsMaxValueStored());
  // The owner's property does not write a 0, so the flag carries it.
  EXPECT_TRUE(w.props.AssignedValues()->IsMaxValueStored());
  w.props.SetMaxValue(0);
  EXPECT_EQ(w.changes, 1);
  w.props.SetMaxValue(7);
  EXPECT_EQ(w.changes, 2);
  EXPECT_FALSE(w.props.AssignedValues()->IsMaxValueStored());
  // Properties that do not publish the bound leave the flag unstored.
  TkxCustomEditProperties plain(nullptr);
  // The same assignment of 0 on the base class: the bound is assigned, but the flag is not stored
  // because this class publishes no MinValue.
  plain.SetMinValue(0);
  EXPECT_FALSE(plain.AssignedValues()->IsMinValueStored());
}

// The flags object has no handler of its own; its changes arrive at the handler of the properties
// that own it. Setting ReadOnly to true twice gives one report, since the second call changes
// nothing.
TEST(EditProperties, FlagSettersReportThroughTheOwner) {
  Watched w;
  TkxCustomEditPropertiesValues* flags = w.props.AssignedValues();
  flags->SetReadOnly(true);
  flags->SetReadOnly(true);
  EXPECT_EQ(w.changes, 1);
  TkxCustomEditProperties source(nullptr);
  source.AssignedValues()->SetMaxValue(true);
  source.AssignedValues()->SetMinValue(true);
  // The source has MaxValue and MinValue set and ReadOnly clear, the target the reverse, so all
  // three flags flip. Assign groups them, and the count goes from 1 to 2 instead of to 4.
  flags->Assign(source.AssignedValues());   // three flags change, one report
  EXPECT_EQ(w.changes, 2);
  EXPECT_TRUE(flags->MaxValue() && flags->MinValue() && !flags->ReadOnly());
  // Clearing the two flags that are set is likewise grouped into a single report.
  flags->RestoreDefaults();
  EXPECT_EQ(w.changes, 3);
  EXPECT_FALSE(flags->MaxValue() || flags->MinValue() || flags->ReadOnly());
}

// Assign carries over whether a bound is assigned along with its value. The target starts with
// MinValue 3, the source has none assigned, so afterwards the target's MinValue is unassigned and
// reads 0 again, while MaxValue becomes assigned with 9.
TEST(EditProperties, AssignCopiesSettingsAndTheAssignedStateOfEachBound) {
  TPropsTestProperties source(nullptr);
  source.SetMaxValue(9);
  source.SetAutoSelect(false);
  source.SetClickKey(13);
  source.Buttons()->Add()->SetCaption("&Go");
  source.Alignment()->SetVert(taVCenter);
  int validations = 0;
  source.OnValidate = [&](TObject*, Variant&, std::string&, bool&) { ++validations; };
  source.OnClosePopup = [](TObject*, Byte) {};
  Watched w;
  w.props.SetMinValue(3);
  // SetMinValue has already reported once; the reset lets the next check count what Assign alone
  // reports.
  w.changes = 0;
  w.props.Assign(&source);
  EXPECT_EQ(w.changes, 1);
  EXPECT_FALSE(w.props.AssignedValues()->MinValue());
  EXPECT_EQ(w.props.MinValue(), 0);
  EXPECT_TRUE(w.props.AssignedValues()->MaxValue());
  EXPECT_EQ(w.props.MaxValue(), 9);
  EXPECT_FALSE(w.props.AutoSelect());
  EXPECT_EQ(w.props.ClickKey(), 13);
  ASSERT_EQ(w.props.Buttons()->Count(), 1);
  EXPECT_EQ(w.props.Buttons()->Items(0)->Caption(), "&Go");
  EXPECT_EQ(w.props.Alignment()->Vert(), taVCenter);
  // The source set Vert and left Horz unassigned, and the copy keeps that difference instead of
  // turning the left alignment it reads into an assigned one.
  EXPECT_FALSE(w.props.Alignment()->IsHorzAssigned());
  Variant value;
  std::string text;
  bool error = false;
  // The handler is called directly to prove that it was copied: the copy holds the same reference
  // to validations, so the counter of the source's handler goes up.
  w.props.OnValidate(nullptr, value, text, error);
  EXPECT_EQ(validations, 1);
  EXPECT_FALSE(w.props.OnClosePopup);   // not copied, nor the settings-changed handler
  EXPECT_TRUE(w.props.OnPropertiesChanged);
}

// Horz is looked up in a fixed order: an assigned value, then the provider's answer, then left.
// IsHorzAssigned follows the assignment alone, so a provider that answers right still leaves it
// false.
TEST(EditProperties, AlignmentHorzIsTheAssignedValueElseTheProvidersElseLeft) {
  struct Case {
    const char* what;
    bool withProvider;
    bool assignCentre;
    TAlignment expected;
  };
  const Case cases[] = {
      {"nothing", false, false, taLeftJustify},
      {"provider", true, false, taRightJustify},
      {"assigned", false, true, taCenter},
      {"assigned over provider", true, true, taCenter},
  };
  for (const Case& c : cases) {
    TTestProvider provider;
    TkxCustomEditProperties p(nullptr);
    // The value is assigned before the provider is attached, so the last row also shows that
    // attaching a provider does not displace an assigned value.
    if (c.assignCentre) p.Alignment()->SetHorz(taCenter);
    if (c.withProvider) p.SetDefaultValuesProvider(&provider);
    EXPECT_EQ(p.Alignment()->Horz(), c.expected) << c.what;
    EXPECT_EQ(p.Alignment()->IsHorzAssigned(), c.assignCentre) << c.what;
  }
}

// Setting Vert goes through the alignment proxy at a time when its Horz is the provider's right.
// If that Horz were saved together with Vert, it would outlive the provider; after the release
// Horz has to be left again, with the assigned Vert intact.
TEST(EditProperties, AnUnassignedHorzKeepsNoValueAProviderOnceGave) {
  TTestProvider provider;
  TkxCustomEditProperties p(nullptr);
  p.SetDefaultValuesProvider(&provider);
  p.Alignment()->SetVert(taBottomJustify);   // the proxy held the provider's Horz
  p.ReleaseDefaultValuesProvider();
  EXPECT_EQ(p.Alignment()->Horz(), taLeftJustify);
  EXPECT_EQ(p.GetEffectiveHorzAlignment(), taLeftJustify);
  EXPECT_EQ(p.Alignment()->Vert(), taBottomJustify);
}

// With csWriting set on the owner, Alignment() returns a detached object that holds just what was
// assigned. Otherwise the provider's Horz would look like a setting and be written into the form.
TEST(EditProperties, AFormWriterSeesOnlyTheStoredAlignment) {
  TTestProvider provider;
  TComponent owner(nullptr);
  Watched w(&owner);
  w.props.SetDefaultValuesProvider(&provider);
  w.props.Alignment()->SetVert(taVCenter);
  owner.IncludeState(csWriting);
  TkxEditAlignment* written = w.props.Alignment();
  EXPECT_FALSE(written->IsHorzAssigned());
  EXPECT_EQ(written->Vert(), taVCenter);
  // The count is taken here because the earlier SetVert has already reported; what matters is that
  // the next call adds nothing.
  const int changes = w.changes;
  written->SetVert(taBottomJustify);   // detached while writing
  EXPECT_EQ(w.changes, changes);
  owner.ExcludeState(csWriting);
  // Once writing ends the real alignment is back: Vert is the value from before the write,
  // untouched by the change to the detached object, and Horz comes from the provider again.
  EXPECT_EQ(w.props.Alignment()->Vert(), taVCenter);
  EXPECT_EQ(w.props.Alignment()->Horz(), taRightJustify);
}

// RestoreDefaults reports at most once. With both an alignment and a bound assigned, two things
// are undone but the count is 1; with nothing assigned there is no change and it stays 0.
TEST(EditProperties, RestoreDefaultsUnassignsAlignmentAndBoundsInOneReport) {
  struct Case {
    const char* what;
    bool alignment, bound;
    int expected;
  };
  const Case cases[] = {
      {"nothing assigned", false, false, 0},
      {"alignment only", true, false, 1},
      {"bound only", false, true, 1},
      {"both", true, true, 1},
  };
  for (const Case& c : cases) {
    Watched w;
    if (c.alignment) w.props.Alignment()->SetHorz(taRightJustify);
    if (c.bound) w.props.SetReadOnly(true);
    w.changes = 0;
    w.props.RestoreDefaults();
    EXPECT_EQ(w.changes, c.expected) << c.what;
    EXPECT_EQ(w.props.Alignment()->Horz(), taLeftJustify) << c.what;
    EXPECT_FALSE(w.props.IsAlignmentStored()) << c.what;
    EXPECT_FALSE(w.props.ReadOnly()) << c.what;
    EXPECT_FALSE(w.props.IsReadOnlyStored()) << c.what;
  }
}

// Attaching the provider makes its answers visible without assigning anything. A later setter
// assigns its bound, and from then on the provider is no longer asked for that one.
TEST(EditProperties, UnassignedBoundsAnswerFromTheProvider) {
  TTestProvider provider;
  provider.upper = 100;
  provider.lower = -100;
  provider.readOnly = true;
  Watched w;
  TkxCustomEditProperties& p = w.props;
  p.SetDefaultValuesProvider(&provider);
  EXPECT_EQ(w.changes, 0);   // only an editor owner is told of a new provider
  EXPECT_EQ(p.MaxValue(), 100);
  EXPECT_EQ(p.MinValue(), -100);
  EXPECT_TRUE(p.ReadOnly());
  p.SetMaxValue(3);
  // False is an assigned value here, not the absence of one, so it overrides the provider's true.
  p.SetReadOnly(false);
  EXPECT_EQ(p.MaxValue(), 3);
  EXPECT_FALSE(p.ReadOnly());
}

// An assigned ReadOnly decides alone. Without one, an attached provider must not be read-only,
// must allow modification and must be able to enter edit mode; without a provider the answer is
// yes. The third row makes the provider refuse in all three ways, and the assigned writable state
// still wins.
TEST(EditProperties, IsModifiable) {
  struct Case {
    const char* what;
    int readOnly;   // -1 not assigned
    bool withProvider, providerReadOnly, allowsModification, canEnterEditMode;
    bool expected;
  };
  const Case cases[] = {
      {"no provider", -1, false, false, true, true, true},
      {"assigned read-only", 1, false, false, true, true, false},
      {"assigned writable wins over provider", 0, true, true, false, false, true},
      {"provider allows", -1, true, false, true, true, true},
      {"provider read-only", -1, true, true, true, true, false},
      {"provider forbids modification", -1, true, false, false, true, false},
      {"provider cannot edit", -1, true, false, true, false, false},
      {"assigned read-only over provider", 1, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    TTestProvider provider;
    provider.readOnly = c.providerReadOnly;
    provider.allowsModification = c.allowsModification;
    provider.canEnterEditMode = c.canEnterEditMode;
    TkxCustomEditProperties p(nullptr);
    if (c.withProvider) p.SetDefaultValuesProvider(&provider);
    // The value -1 skips the call, because SetReadOnly(false) would assign the flag and give a
    // different case from leaving it unassigned.
    if (c.readOnly >= 0) p.SetReadOnly(c.readOnly == 1);
    EXPECT_EQ(p.IsModifiable(), c.expected) << c.what;
  }
}

// Bit 0 of the options asks for the provider's format and bit 1 selects the editing one. With
// options 1 the format is found; with 3 it is not. IsDisplayFormatFromProvider then depends on
// focus: the focused row gives false. UsesProviderDisplayFormat takes no focus argument and is
// true in the rows where external text exists unfocused but not focused.
TEST(EditProperties, DisplayFormatFromTheProvider) {
  struct Case {
    const char* what;
    Byte options;
    bool provider, focused, extFocused, extUnfocused;
    bool fromProvider, usesProvider;
  };
  // The provider has the plain display format only, so bit 1 (its editing format) finds none.
  const Case cases[] = {
      {"no option", 0, true, false, false, true, false, false},
      {"option", 1, true, false, false, true, true, true},
      {"option, focused", 1, true, true, false, true, false, true},
      {"editing format meant", 3, true, false, false, true, false, false},
      {"no provider", 1, false, false, false, true, false, false},
      {"external text when focused too", 1, true, false, true, true, true, false},
      {"no external text", 1, true, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    TTestProvider provider;
    TPropsTestProperties p(nullptr);
    p.formatOptions = c.options;
    p.externalWhenFocused = c.extFocused;
    p.externalWhenUnfocused = c.extUnfocused;
    if (c.provider) p.SetDefaultValuesProvider(&provider);
    EXPECT_EQ(p.IsDisplayFormatFromProvider(c.focused), c.fromProvider) << c.what;
    EXPECT_EQ(p.UsesProviderDisplayFormat(), c.usesProvider) << c.what;
  }
}

// A provider must not leave dangling pointers behind, whether it is detached by a call or
// destroyed. DetachFromAllProperties clears a and b together; then a alone is attached again, so
// that the end of the inner block has a pointer to clear.
TEST(EditProperties, AProviderLeavesEveryPropertiesObjectWhenDetachedOrFreed) {
  TkxCustomEditProperties a(nullptr), b(nullptr), other(nullptr);
  // Declared after other, so this provider too is destroyed before the properties that use it.
  TTestProvider otherProvider;
  other.SetDefaultValuesProvider(&otherProvider);
  {
    TTestProvider provider;
    a.SetDefaultValuesProvider(&provider);
    b.SetDefaultValuesProvider(&provider);
    provider.DetachFromAllProperties();
    EXPECT_EQ(a.GetDefaultValuesProvider(), nullptr);
    EXPECT_EQ(b.GetDefaultValuesProvider(), nullptr);
    a.SetDefaultValuesProvider(&provider);
  }
  EXPECT_EQ(a.GetDefaultValuesProvider(), nullptr);
  // The object attached to a different provider keeps it: the cleanup matches on the provider and
  // does not empty all properties objects.
  EXPECT_EQ(other.GetDefaultValuesProvider(), &otherProvider);
}

TEST(EditProperties, EveryLiveObjectIsListed) {
  // The list is shared by the whole process, so the checks are relative to the size found at the
  // start rather than to zero.
  const std::size_t before = EditPropertiesInstances().size();
  {
    TkxCustomEditProperties p(nullptr);
    ASSERT_EQ(EditPropertiesInstances().size(), before + 1);
    EXPECT_EQ(EditPropertiesInstances().back(), &p);
    // The temporary is listed while it lives but is destroyed at the end of this statement, so p
    // and the copy remain: before + 2. CreateInstanceOfSameClass is called through the derived
    // object and has to return its class, not the base.
    std::unique_ptr<TkxCustomEditProperties> copy = TPropsTestProperties(nullptr).CreateInstanceOfSameClass();
    EXPECT_EQ(copy->ClassType(), ClassOf<TPropsTestProperties>());
    EXPECT_EQ(EditPropertiesInstances().size(), before + 2);
  }
  EXPECT_EQ(EditPropertiesInstances().size(), before);
}

// Both handlers run even when the first reports an error. After an error a value that is still
// "typed" is replaced by the editor's text, while one that a handler changed to "fixed" is kept.
// Without an error the value stays as typed.
TEST(EditProperties, ValidationHandlersRunOwnThenSharedAndAKeptValueBecomesTheText) {
  struct Case {
    const char* what;
    bool ownError, sharedReplaces;
    std::string expectedValue;
  };
  const Case cases[] = {
      {"no error", false, false, "typed"},
      {"error, value kept", true, false, "shown text"},
      {"error, value replaced", true, true, "fixed"},
  };
  for (const Case& c : cases) {
    TkxCustomEditProperties own(nullptr), shared(nullptr);
    std::vector<std::string> calls;
    TObject sender;
    own.OnValidate = [&](TObject* Sender, Variant&, std::string&, bool& Error) {
      EXPECT_EQ(Sender, &sender);
      calls.push_back("own");
      // The shared handler does not touch its error argument, so the final error shows that the
      // state set here survives the second call.
      Error = c.ownError;
    };
    shared.OnValidate = [&](TObject*, Variant& DisplayValue, std::string&, bool&) {
      calls.push_back("shared");
      if (c.sharedReplaces) DisplayValue = Variant("fixed");
    };
    Variant value("typed");
    std::string errorText;
    bool error = false;
    // The text comes through a callback, standing in for the editor's displayed text, which lets
    // the test run without an editor.
    TkxCustomEditProperties::RunValidateEvent(&sender, &own, &shared, [] { return std::string("shown text"); }, value,
                                              errorText, error);
    EXPECT_EQ(calls, (std::vector<std::string>{"own", "shared"})) << c.what;
    EXPECT_EQ(error, c.ownError) << c.what;
    EXPECT_EQ(VarToStr(value), c.expectedValue) << c.what;
  }
}

// Comparison goes by variant value and not by type: an integer 3 equals a floating 3.0. Strings
// differ by case, and a number does not equal an empty variant.
TEST(EditProperties, EditValuesCompareAsVariants) {
  TkxCustomEditProperties p(nullptr);
  EXPECT_TRUE(p.AreEditValuesEqual(Variant(3), Variant(3.0)));
  EXPECT_TRUE(p.AreEditValuesEqual(Variant("a"), Variant("a")));
  EXPECT_FALSE(p.AreEditValuesEqual(Variant("a"), Variant("A")));
  EXPECT_FALSE(p.AreEditValuesEqual(Variant(1), Variant()));
}

TEST(EditProperties, RegistryIsMadeOnceAndKeptSortedByName) {
  // The registry is process-wide state. Freeing it first makes the counts below independent of
  // what was registered earlier.
  FreeEditPropertiesRegistry();
  TkxRegisteredClasses& registry = GetEditPropertiesRegistry();
  EXPECT_EQ(&GetEditPropertiesRegistry(), &registry);
  // The part before the bar becomes the entry name. TextEdit is registered first, yet ButtonEdit
  // ends up at index 0, so the order comes from the names and not from the calls.
  registry.RegisterClassWithText(ClassOf<TPropsTestProperties>(), "TextEdit|Represents a single line text editor");
  registry.RegisterClassWithText(ClassOf<TkxCustomEditProperties>(), "ButtonEdit|Represents an edit control");
  ASSERT_EQ(registry.Count(), 2);
  EXPECT_EQ(registry.GetEntryName(0), "ButtonEdit");
  EXPECT_EQ(registry.GetEntryName(1), "TextEdit");
  // This ends the life of the object behind the registry reference, so the next line asks for the
  // registry again and gets a new, empty one. The last call frees that one too and leaves no
  // entries to later tests.
  FreeEditPropertiesRegistry();
  EXPECT_EQ(GetEditPropertiesRegistry().Count(), 0);
  FreeEditPropertiesRegistry();
}

}  // namespace
