// Properties of the masked editor: what it holds and shows for the values and texts a program
// gives it.
//
// Classic masks are judged against a model of the classic mask written here from its documented
// rules (what each position takes, its case, saved literals, the blank character, blanks that
// lead): random masks, values made from the mask (each position given a character it takes, a
// blank at an optional one, literals or not) and some of them spoilt (a character put in, changed
// or added, the blank character given as a value).  A value the mask holds whole is held unmarked
// and equal to the value of the text the mask shows for it; one it does not is held and shown as
// given, marked.  The moves: a value given, a text given, the mask changed under the value (the
// value kept), the editor written to a form image and read back (read as its text is).  Failures
// shrink to a row of MaskEditTest.AValueTheMaskCannotHoldIsHeldAndShownWholeAndMarked.
//
// A few regular expressions are checked without a model: a value or text is held whole or as
// given and marked, never as another.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/variant/variant.h"
#include "platform/ui/forms/form.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// ---- The model of a classic mask ----

class ModelMask {
 public:
  enum class Kind { Literal, Digit, DigitOrSign, Letter, LetterOrDigit, Any };
  enum class Case { None, Upper, Lower };
  struct Item {
    Kind takes = Kind::Literal;
    char literal = 0;
    Case convert = Case::None;
    bool optional = false;
  };
  // Where each character of a fitted text went: the masked text, and per character its position
  // or -1 when no position took it.
  struct Fitted {
    std::string masked;
    std::vector<int> at;
  };

  // "!" first: blanks lead.  "0" "9" digit, "#" digit or sign, "L" "l" letter, "A" "a" letter or
  // digit, "C" "c" any (upper case required, lower case optional; "#" optional); ">" "<" "<>" the
  // case of the positions after; "\" the next character literal (ignored at the end); "/" ":" the
  // locale's separators; ";" ends the body only as ";S;B" or ";S" at the very end (S "0" saves no
  // literals, B the blank); anything else is a literal.
  explicit ModelMask(const std::string& Mask)
      : none_(Mask.find_first_not_of(std::string(" \t\n\f\r\0", 6)) == std::string::npos) {
    std::size_t i = 0;
    if (!Mask.empty() && Mask[0] == '!') {
      leading_ = true;
      i = 1;
    }
    Case convert = Case::None;
    for (; i < Mask.size(); ++i) {
      const char c = Mask[i];
      const std::size_t rest = Mask.size() - i - 1;
      if (c == ';' && (rest == 1 || rest == 3) && (Mask[i + 1] == '0' || Mask[i + 1] == '1') &&
          (rest == 1 || Mask[i + 2] == ';')) {
        save_ = Mask[i + 1] != '0';
        if (rest == 3) blank_ = Mask[i + 3];
        return;
      }
      const std::string editable = "09#LlAaCc";
      if (editable.find(c) != std::string::npos) {
        static const Kind kKinds[] = {Kind::Digit, Kind::Digit, Kind::DigitOrSign, Kind::Letter, Kind::Letter,
                                       Kind::LetterOrDigit, Kind::LetterOrDigit, Kind::Any, Kind::Any};
        const std::size_t k = editable.find(c);
        items_.push_back({kKinds[k], 0, convert, c == '9' || c == '#' || std::islower(static_cast<unsigned char>(c))});
      } else if (c == '>') {
        convert = Case::Upper;
      } else if (c == '<' && i + 1 < Mask.size() && Mask[i + 1] == '>') {
        convert = Case::None;
        ++i;
      } else if (c == '<') {
        convert = Case::Lower;
      } else if (c == '\\') {
        if (++i < Mask.size()) items_.push_back({Kind::Literal, Mask[i]});
      } else {
        items_.push_back({Kind::Literal, c == '/' ? FormatSettings.DateSeparator
                                          : c == ':' ? FormatSettings.TimeSeparator : c});
      }
    }
  }

  // A mask of nothing but blanks is no mask (the editor is a text editor), and one without a
  // position formats nothing: either holds any text as it is.
  bool None() const { return none_ || items_.empty(); }
  const std::vector<Item>& Items() const { return items_; }
  bool SavesLiterals() const { return save_; }
  char Blank() const { return blank_; }

  // Whether the item takes Ch, and Ch as it stands there (an editable position converts ASCII
  // letters to its case).
  static bool Takes(const Item& It, char& Ch) {
    const auto c = static_cast<unsigned char>(Ch);
    const bool digit = c >= '0' && c <= '9', letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    bool taken = false;
    switch (It.takes) {
      case Kind::Literal: return Ch == It.literal;
      case Kind::Digit: taken = digit; break;
      case Kind::DigitOrSign: taken = digit || Ch == '+' || Ch == '-'; break;
      case Kind::Letter: taken = letter; break;
      case Kind::LetterOrDigit: taken = letter || digit; break;
      case Kind::Any: taken = true; break;
    }
    if (taken && letter && It.convert == Case::Upper) Ch = char(std::toupper(c));
    if (taken && letter && It.convert == Case::Lower) Ch = char(std::tolower(c));
    return taken;
  }

  // Each character, read forwards (backwards when blanks lead), goes to the first position from
  // the cursor on that takes it, or leaves an editable position blank when it is a blank or a
  // space; a literal position is not offered when neither the mask nor the text holds literals.
  Fitted Fit(const std::string& Text, bool TextHasLiterals) const {
    Fitted f{EmptyText(), std::vector<int>(Text.size(), -1)};
    const int count = int(items_.size()), step = leading_ ? -1 : 1;
    int cursor = leading_ ? count - 1 : 0;
    for (std::size_t n = 0; n < Text.size(); ++n) {
      const std::size_t k = leading_ ? Text.size() - 1 - n : n;
      for (int i = cursor; i >= 0 && i < count; i += step) {
        const Item& it = items_[std::size_t(i)];
        const bool literal = it.takes == Kind::Literal;
        if (literal && !save_ && !TextHasLiterals) continue;
        char ch = Text[k];
        const bool takes = Takes(it, ch);
        if (!takes && (literal || (ch != blank_ && ch != ' '))) continue;
        if (takes) f.masked[std::size_t(i)] = ch;
        f.at[k] = i;
        cursor = i + step;
        break;
      }
    }
    return f;
  }

  // Blanks read as spaces; literals only when saved.
  std::string ValueText(const std::string& Masked) const {
    std::string value;
    for (std::size_t i = 0; i < items_.size() && i < Masked.size(); ++i) {
      if (items_[i].takes == Kind::Literal) {
        if (save_) value += Masked[i];
      } else {
        value += Masked[i] == blank_ ? ' ' : Masked[i];
      }
    }
    return value;
  }

  // A value (literals only as the mask saves them) is held whole when each of its characters found
  // a position and reads back as itself: the blank character at an editable position reads back
  // as a space.
  bool HoldsValue(const std::string& Value) const {
    const Fitted f = Fit(Value, false);
    for (std::size_t k = 0; k < Value.size(); ++k) {
      if (f.at[k] < 0) return false;
      const bool editable = items_[std::size_t(f.at[k])].takes != Kind::Literal;
      if (editable && Value[k] != ' ' && f.masked[std::size_t(f.at[k])] == blank_) return false;
    }
    return true;
  }
  // A text (as the display shows it: literals in place, blank characters blank) is held whole
  // when each of its characters found a position.
  bool HoldsText(const std::string& Text) const {
    const Fitted f = Fit(Text, true);
    for (const int at : f.at) {
      if (at < 0) return false;
    }
    return true;
  }
  std::string ValueOfValue(const std::string& Value) const { return ValueText(Fit(Value, false).masked); }
  std::string ValueOfText(const std::string& Text) const { return ValueText(Fit(Text, true).masked); }

 private:
  std::string EmptyText() const {
    std::string text;
    for (const Item& it : items_) text += it.takes == Kind::Literal ? it.literal : blank_;
    return text;
  }

  bool none_;
  std::vector<Item> items_;
  bool leading_ = false;
  bool save_ = true;
  char blank_ = '_';
};

// What the editor must hold: the edit value's text and the mark.
struct Held {
  std::string value;
  bool marked = false;
};

// A value given: empty stays empty; one the mask holds whole is held as the value of the text
// shown; any other as given, marked.
Held GivenValue(const ModelMask& Mask, const std::string& Value) {
  if (Value.empty() || Mask.None()) return {Value};
  if (Mask.HoldsValue(Value)) return {Mask.ValueOfValue(Value)};
  return {Value, true};
}

Held GivenText(const ModelMask& Mask, const std::string& Text) {
  if (Mask.None()) return {Text};
  if (Mask.HoldsText(Text)) return {Mask.ValueOfText(Text)};
  return {Text, true};
}

// The text an unfocused editor shows (and a form image carries): the value whole while marked,
// else the value text of the value fitted into the mask (blanks as spaces).
std::string Shown(const ModelMask& Mask, const Held& H) {
  return H.marked || Mask.None() ? H.value : Mask.ValueOfValue(H.value);
}

// ---- The editor ----

// The fixture's world (application, clock, driver), made for one generated case.
class MaskValueScene : public uitest::UiTest {
 public:
  void TestBody() override {}
  // An editor on a shown form; another editor holds the focus.
  TkxCustomMaskEdit* NewEditor(TkxEditMaskKind Kind, const std::string& Mask) {
    RegisterClasses({TkxMaskEdit::StaticClass()});
    form_ = NewForm("MaskForm");
    auto* other = new TkxMaskEdit(form_);
    other->SetName("Other");
    other->SetParent(form_);
    auto* edit = new TkxMaskEdit(form_);
    edit->SetName("Edit");
    edit->SetParent(form_);
    edit->SetBounds(10, 40, 150, 21);
    TkxCustomMaskEditProperties* properties = edit->ActiveProperties();
    properties->BeginUpdate();
    properties->SetMaskKind(Kind);
    properties->SetEditMask(Mask);
    properties->EndUpdate();
    edit->AssignEditValue(Variant(std::string()));   // not the name a new control shows as its text
    other->SetFocus();
    driver_->Settle();
    return edit;
  }
  // The form written to its image and read back as another form; its editor.
  TkxCustomMaskEdit* ReadBack() {
    std::string image = uitest::FormImageText(form_);
    const std::string name = "MaskForm" + std::to_string(++reads_);
    image.replace(image.find("object MaskForm"), std::string("object ").size() + form_->Name().size(),
                  "object " + name);
    form_ = ReadForm(image);
    return dynamic_cast<TkxCustomMaskEdit*>(form_->FindComponent("Edit"));
  }

 private:
  TForm* form_ = nullptr;
  int reads_ = 0;
};

// ---- Generators ----

// A classic mask built from the syntax's characters (a leading "!" and a field tail at times).
std::string GenerateMask() {
  const std::string body =
      *rc::gen::resize(12, rc::gen::container<std::string>(rc::gen::elementOf(std::string("0009#LlAaCc><\\-:/( _x;"))));
  const std::string tail =
      *rc::gen::elementOf(std::vector<std::string>{"", "", ";1;_", ";0;_", ";1;0", ";0;*", ";1; ", ";0", ";1"});
  return (*rc::gen::weightedElement<bool>({{4, false}, {1, true}}) ? "!" : "") + body + tail;
}

// A character the item takes, in a case its conversion may change (Thai bytes for "C").
char CharFor(const ModelMask::Item& It) {
  switch (It.takes) {
    case ModelMask::Kind::Literal: return It.literal;
    case ModelMask::Kind::Digit: return *rc::gen::inRange('0', char('9' + 1));
    case ModelMask::Kind::DigitOrSign: return *rc::gen::elementOf(std::string("0123456789+-"));
    case ModelMask::Kind::Letter: return *rc::gen::elementOf(std::string("aBxYzQ"));
    case ModelMask::Kind::LetterOrDigit: return *rc::gen::elementOf(std::string("a7Zq0"));
    case ModelMask::Kind::Any: return *rc::gen::elementOf(std::string("a Z5-_*\xA1\xD4\xE8"));
  }
  return ' ';
}

// A value made from the mask: each position its character (an optional one a blank at times; the
// literals kept when WithLiterals), cut short at times, and at times spoilt.
std::string GenerateValueFor(const ModelMask& Mask, bool WithLiterals) {
  std::string value;
  for (const ModelMask::Item& it : Mask.Items()) {
    if (it.takes == ModelMask::Kind::Literal) {
      if (WithLiterals) value += it.literal;
    } else {
      value += it.optional && *rc::gen::weightedElement<bool>({{4, false}, {1, true}}) ? ' ' : CharFor(it);
    }
  }
  if (!value.empty() && *rc::gen::weightedElement<bool>({{3, false}, {1, true}}))
    value.resize(*rc::gen::inRange<std::size_t>(0, value.size()));
  if (*rc::gen::weightedElement<bool>({{1, false}, {1, true}})) {
    const std::string spoilers = std::string("9x-_*:/ \xA1") + Mask.Blank();
    const char spoiler = *rc::gen::elementOf(spoilers);
    const std::size_t at = *rc::gen::inRange<std::size_t>(0, value.size() + 1);
    switch (*rc::gen::inRange(0, 3)) {
      case 0: value.insert(at, 1, spoiler); break;
      case 1: if (at < value.size()) value[at] = spoiler; break;
      default: value += spoiler; break;
    }
  }
  return value;
}

enum class Move { Value, Text, MaskChange, FormImage };

RC_GTEST_PROP(MaskEditValueProperties, AClassicMaskHoldsWhatItsModelSays, ()) {
  std::string mask = GenerateMask();
  ModelMask model(mask);
  MaskValueScene scene;
  TkxCustomMaskEdit* edit = scene.NewEditor(emkStandard, mask);
  Held expected;
  const int moves = *rc::gen::inRange(1, 5);
  for (int m = 0; m < moves; ++m) {
    const Move move = m == 0 ? *rc::gen::elementOf(std::vector<Move>{Move::Value, Move::Text})
                             : *rc::gen::elementOf(std::vector<Move>{Move::Value, Move::Text, Move::MaskChange,
                                                                     Move::FormImage});
    switch (move) {
      case Move::Value: {
        const std::string value = GenerateValueFor(model, model.SavesLiterals());
        RC_LOG() << "value '" << value << "' into '" << mask << "'\n";
        edit->AssignEditValue(Variant(value));
        expected = GivenValue(model, value);
        break;
      }
      case Move::Text: {
        const std::string text = GenerateValueFor(model, true);
        if (text.empty()) continue;
        RC_LOG() << "text '" << text << "' into '" << mask << "'\n";
        edit->SetText(text);
        // The text the editor shows already changes nothing (the empty value's blanks given as a
        // text leave the value empty).
        if (text != Shown(model, expected)) expected = GivenText(model, text);
        break;
      }
      case Move::MaskChange:
        mask = GenerateMask();
        model = ModelMask(mask);
        RC_LOG() << "mask '" << mask << "'\n";
        edit->ActiveProperties()->SetEditMask(mask);
        expected.marked = !expected.value.empty() && !model.None() && !model.HoldsValue(expected.value);
        break;
      case Move::FormImage:
        RC_LOG() << "form image\n";
        edit = scene.ReadBack();
        RC_ASSERT(edit != nullptr);
        expected = GivenText(model, Shown(model, expected));
        break;
    }
    RC_TAG(expected.marked ? "marked" : "held");
    RC_ASSERT(VarToStr(edit->GetEditValue()) == expected.value);
    RC_ASSERT(edit->IsTextOutsideMask() == expected.marked);
    RC_ASSERT(edit->GetDisplayedText() == Shown(model, expected));
  }
}

// ---- Regular expressions ----

// Every character of Given not in Skipped appears in Held, in order, ASCII letters in either case
// (the expressions match without regard to case): no character was dropped.
bool KeepsInOrder(const std::string& Held, const std::string& Given) {
  std::size_t at = 0;
  for (const char ch : Given) {
    while (at < Held.size() && std::toupper(static_cast<unsigned char>(Held[at])) !=
                                   std::toupper(static_cast<unsigned char>(ch)))
      ++at;
    if (at == Held.size()) return false;
    ++at;
  }
  return true;
}

RC_GTEST_PROP(MaskEditValueProperties, ARegularExpressionHoldsAValueWholeOrAsGivenNeverAsAnother, ()) {
  const auto [kind, mask] = *rc::gen::elementOf(std::vector<std::pair<TkxEditMaskKind, std::string>>{
      {emkRegExpr, "\\d+"},
      {emkRegExpr, "(0?[1-9]|1[012])"},
      {emkRegExpr, "[a-z]\\d*"},
      {emkRegExprEx, "'ID-'\\d\\d\\d"},
      {emkRegExprEx, "\\d\\d:\\d\\d"}});
  const std::string value = *rc::gen::resize(
      10, rc::gen::container<std::string>(rc::gen::elementOf(std::string("0123456789012abcXYZ-:ID \xA1"))));
  const bool asText = *rc::gen::arbitrary<bool>();
  MaskValueScene scene;
  TkxCustomMaskEdit* edit = scene.NewEditor(kind, mask);
  if (asText) edit->SetText(value);
  else edit->AssignEditValue(Variant(value));
  const std::string held = VarToStr(edit->GetEditValue());
  RC_TAG(edit->IsTextOutsideMask() ? "marked" : "held");
  if (edit->IsTextOutsideMask()) {
    RC_ASSERT(held == value);
    RC_ASSERT(edit->GetDisplayedText() == value);
    RC_ASSERT(edit->Text() == value);
    return;
  }
  RC_ASSERT(KeepsInOrder(held, value));
}

}  // namespace
