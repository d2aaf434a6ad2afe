// Properties of the masked editor over random classic masks and a few regular expressions: a value
// or text given is held whole or, when the mask cannot hold it, held and shown exactly as given and
// marked (and refused on request); it is never held as another value.  Failures shrink to a row
// of MaskEditTest.AValueTheMaskCannotHoldIsHeldAndShownWholeAndMarked.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "controls/editors/masks/kx_standard_mask.h"
#include "platform/core/variant/variant.h"
#include "platform/ui/forms/form.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// The fixture's world (application, clock, driver), made for one generated case.
class MaskValueScene : public uitest::UiTest {
 public:
  void TestBody() override {}
  // An editor on a shown form; the second editor holds the focus.
  TkxCustomMaskEdit* NewEditor(TkxEditMaskKind Kind, const std::string& Mask) {
    TForm* form = NewForm("");
    auto* other = new TkxCustomMaskEdit(form);
    other->SetParent(form);
    auto* edit = new TkxCustomMaskEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 40, 150, 21);
    TkxCustomMaskEditProperties* properties = edit->ActiveProperties();
    properties->BeginUpdate();
    properties->SetMaskKind(Kind);
    properties->SetEditMask(Mask);
    properties->EndUpdate();
    other->SetFocus();
    driver_->Settle();
    return edit;
  }
};

// A mask: a classic one built from the syntax's characters (a leading "!" and a field tail at
// times; the body holds no ";", so the tail alone sets the fields), or one of a few regular
// expressions.
std::pair<TkxEditMaskKind, std::string> GenerateMask() {
  if (*rc::gen::weightedElement<bool>({{3, false}, {1, true}})) {
    return *rc::gen::elementOf(std::vector<std::pair<TkxEditMaskKind, std::string>>{
        {emkRegExpr, "\\d+"},
        {emkRegExpr, "(0?[1-9]|1[012])"},
        {emkRegExpr, "[a-z]\\d*"},
        {emkRegExprEx, "'ID-'\\d\\d\\d"},
        {emkRegExprEx, "\\d\\d:\\d\\d"}});
  }
  const std::string body =
      *rc::gen::resize(12, rc::gen::container<std::string>(rc::gen::elementOf(std::string("0009#LlAaCc><\\-:/( _x"))));
  const std::string tail =
      *rc::gen::elementOf(std::vector<std::string>{"", "", ";1;_", ";0;_", ";1;0", ";0;*", ";1; ", ";0"});
  const bool leadingBlanks = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
  return {emkStandard, (leadingBlanks ? "!" : "") + body + tail};
}

// Digits alone half of the time (masks of digits hold many of them), else any of the characters a
// mask treats differently: Thai (code page 874) among them, a consonant, a vowel above and below it
// and a tone mark, one byte each.
std::string GenerateValue() {
  const bool digits = *rc::gen::arbitrary<bool>();
  const std::string chars = digits ? "0123456789" : "0123456789012345abcXYZ-:/ _*+.\xA1\xD4\xD8\xE8";
  return *rc::gen::resize(digits ? 14 : 20, rc::gen::container<std::string>(rc::gen::elementOf(chars)));
}

// Every character of Given not in Skipped appears in Held, in order, ASCII letters in either case
// (a mask converts their case): no character was dropped or turned into a blank.
bool KeepsInOrder(const std::string& Held, const std::string& Given, const std::string& Skipped = "") {
  std::size_t at = 0;
  for (const char ch : Given) {
    if (Skipped.find(ch) != std::string::npos) continue;
    while (at < Held.size() && std::toupper(static_cast<unsigned char>(Held[at])) !=
                                   std::toupper(static_cast<unsigned char>(ch)))
      ++at;
    if (at == Held.size()) return false;
    ++at;
  }
  return true;
}

// The literal characters of a classic mask that saves no literals ("-" of "#-;0;*"); else none.
std::string UnsavedLiterals(const std::string& Mask) {
  TkxStandardMask mask;
  mask.SetMask(Mask);
  std::string literals;
  for (Integer i = 0; i < mask.Count() && !mask.SaveLiterals(); ++i) {
    if (auto* literal = dynamic_cast<const TkxStandardMaskLiteralItem*>(&mask.PositionItems(i)))
      literals += literal->Literal();
  }
  return literals;
}

RC_GTEST_PROP(MaskEditValueProperties, AnEditValueIsHeldWholeOrRefusedOnRequestNeverAsAnother, ()) {
  const auto [kind, mask] = GenerateMask();
  const std::string value = GenerateValue();
  RC_TAG(kind == emkStandard ? "classic" : "regular expression");
  MaskValueScene scene;
  TkxCustomMaskEdit* edit = scene.NewEditor(kind, mask);
  const std::string before = VarToStr(edit->GetEditValue());
  bool refused = false;
  try {
    edit->AssignEditValueStrictly(Variant(value));
  } catch (const EkxMaskEditError&) {
    refused = true;
  }
  RC_TAG(refused ? "refused" : "held");
  if (refused) RC_ASSERT(VarToStr(edit->GetEditValue()) == before);
  edit->AssignEditValue(Variant(value));
  const std::string held = VarToStr(edit->GetEditValue());
  RC_ASSERT(edit->IsTextOutsideMask() == refused);
  if (refused) {
    RC_ASSERT(held == value);
    RC_ASSERT(edit->GetDisplayedText() == value);
    RC_ASSERT(edit->Text() == value);
    return;
  }
  RC_ASSERT(KeepsInOrder(held, value));
  RC_ASSERT(KeepsInOrder(edit->GetDisplayedText(), value));
  // What a program saved it gives back to the editor as it was saved.
  edit->AssignEditValue(Variant(held));
  RC_ASSERT(VarToStr(edit->GetEditValue()) == held);
  RC_ASSERT(!edit->IsTextOutsideMask());
}

RC_GTEST_PROP(MaskEditValueProperties, ATextIsHeldWholeOrAsGivenNeverAsAnother, ()) {
  const auto [kind, mask] = GenerateMask();
  const std::string text = GenerateValue();
  MaskValueScene scene;
  TkxCustomMaskEdit* edit = scene.NewEditor(kind, mask);
  edit->SetText(text);
  const std::string held = VarToStr(edit->GetEditValue());
  RC_TAG(edit->IsTextOutsideMask() ? "outside" : "held");
  if (edit->IsTextOutsideMask()) {
    RC_ASSERT(held == text);
    RC_ASSERT(edit->GetDisplayedText() == text);
    RC_ASSERT(edit->Text() == text);
    return;
  }
  // A text shows the mask's blanks as the blank character ("_", "*", "0" here) or a space, and its
  // literals, which are no part of the value when the mask saves none.
  RC_ASSERT(KeepsInOrder(held, text, kind == emkStandard ? " _*0" + UnsavedLiterals(mask) : ""));
}

}  // namespace
