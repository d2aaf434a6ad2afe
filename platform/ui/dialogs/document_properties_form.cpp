/*
 * Builds a modal form from a list of printer properties and writes the user's choices back on OK.
 * The constructor lays out one label and drop-down list per property, sizes the client area to
 * fit, then places the buttons against that size. Rows are matched by index alone: the n-th list
 * belongs to the n-th property, so the vector must keep its order and length while the form is
 * open. Nothing is written to the properties before OK is clicked.
 */
#include "platform/ui/dialogs/document_properties_form.h"

#include <algorithm>
#include <cctype>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "platform/ui/standard_controls/label.h"

PR_IMPLEMENT_CLASS(TDocumentPropertiesForm)

namespace {

constexpr Integer kMargin = 10;
constexpr Integer kRowPitch = 27;
constexpr Integer kComboHeight = 21;
constexpr Integer kMinComboWidth = 160;
constexpr Integer kDropButtonRoom = 30;  // the list's button and the field's borders
constexpr Integer kButtonWidth = 75, kButtonHeight = 25, kButtonGap = 6;

// "print-color-mode" as "PrintColorMode".
std::string NamePart(const std::string& OptionName) {
  std::string Part;
  bool wordStart = true;
  for (const char c : OptionName) {
    // Any character that is not a letter or digit is dropped and makes the next kept one upper
    // case. The casts matter because the cctype functions are undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      wordStart = true;
      continue;
    }
    Part += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return Part;
}

// Text with "&" before its first letter that no earlier caption took as its accelerator, and ":".
std::string AcceleratedLabel(const std::string& Text, std::string& TakenKeys) {
  std::string caption = Text;
  // "Media" first gives "&Media:" and takes m; a later "Media source" then finds m taken and gives
  // "M&edia source:". When every letter is taken, the text gets only the colon. Keys are compared
  // in lower case, since accelerators ignore case.
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const auto key = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i])));
    if (!std::isalpha(static_cast<unsigned char>(key)) || TakenKeys.find(key) != std::string::npos) continue;
    TakenKeys += key;
    caption.insert(i, "&");
    break;
  }
  return caption + ":";
}

}  // namespace

// Properties is held by reference, so the caller's vector must outlive the form.
TDocumentPropertiesForm::TDocumentPropertiesForm(TComponent* AOwner, const std::string& Printer,
                                                 std::vector<TDocumentProperty>& Properties)
    : TForm(AOwner, CreateNewTag{}), properties_(Properties) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption(Printer + " Document Properties");
  // Rows come first: BuildButtons positions from the client size that BuildRows sets.
  BuildRows();
  BuildButtons();
}

void TDocumentPropertiesForm::BuildRows() {
  // A one-pixel bitmap supplies a canvas for measuring text in the form's font; nothing is drawn
  // on it.
  TBitmap probe;
  probe.SetSize(1, 1);
  probe.Canvas()->SetFont(Font());
  TCanvas* canvas = probe.Canvas();
  std::string takenKeys;
  Integer labelWidth = 0, comboWidth = kMinComboWidth;
  std::vector<TLabel*> labels;
  for (const TDocumentProperty& property : properties_) {
    const std::string part = NamePart(property.Option.Name);
    auto* label = new TLabel(this);
    label->SetName(part + "Label");
    label->SetParent(this);
    label->SetCaption(AcceleratedLabel(property.Option.Text, takenKeys));
    // Measured without the "&", which marks the accelerator and takes no width on screen.
    labelWidth = std::max(labelWidth, canvas->TextWidth(property.Option.Text + ":"));
    labels.push_back(label);
    auto* combo = new TComboBox(this);
    combo->SetName(part + "Combo");
    combo->SetParent(this);
    combo->SetStyle(csDropDownList);
    for (const TPrintChoice& choice : property.Option.Choices) {
      combo->Items()->Add(choice.Text);
      comboWidth = std::max(comboWidth, canvas->TextWidth(choice.Text) + kDropButtonRoom);
    }
    // A Chosen value that matches no choice gives index -1, so the list starts with nothing
    // selected.
    const auto chosen = std::find_if(property.Option.Choices.begin(), property.Option.Choices.end(),
                                     [&](const TPrintChoice& choice) { return choice.Value == property.Chosen; });
    combo->SetItemIndex(chosen != property.Option.Choices.end() ? Integer(chosen - property.Option.Choices.begin()) : -1);
    // Lets the label's accelerator move the focus to its list, as a label cannot take it.
    label->SetFocusControl(combo);
    combos_.push_back(combo);
  }
  // Positions wait until all rows are measured, since the widest text sets both columns. With
  // labels 80 wide and lists 160, the lists start at 100 and the client is 270 wide; three rows
  // make it 10 + 81 + 10 + 25 + 10 = 136 high.
  const Integer comboLeft = kMargin + labelWidth + kMargin;
  for (std::size_t row = 0; row < combos_.size(); ++row) {
    const Integer top = kMargin + Integer(row) * kRowPitch;
    // Three pixels less at top and bottom centre the label on its list.
    labels[row]->SetBounds(kMargin, top + 3, labelWidth, kComboHeight - 6);
    combos_[row]->SetBounds(comboLeft, top, comboWidth, kComboHeight);
  }
  SetClientWidth(comboLeft + comboWidth + kMargin);
  SetClientHeight(kMargin + Integer(combos_.size()) * kRowPitch + kMargin + kButtonHeight + kMargin);
  if (!combos_.empty()) SetActiveControl(combos_.front());
}

void TDocumentPropertiesForm::BuildButtons() {
  // In a 270 x 136 client, top is 101, Cancel starts at 185 and OK at 104.
  const Integer top = ClientHeight() - kMargin - kButtonHeight;
  const Integer cancelLeft = ClientWidth() - kMargin - kButtonWidth;
  auto* ok = new TButton(this);
  ok->SetName("OKButton");
  ok->SetParent(this);
  ok->SetCaption("OK");
  ok->SetDefault(true);
  ok->SetBounds(cancelLeft - kButtonGap - kButtonWidth, top, kButtonWidth, kButtonHeight);
  // OK gets a handler instead of a modal result because the choices must be stored before the form
  // closes.
  ok->OnClick = [this](TObject*) { OkClick(); };
  auto* cancel = new TButton(this);
  cancel->SetName("CancelButton");
  cancel->SetParent(this);
  cancel->SetCaption("Cancel");
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  cancel->SetBounds(cancelLeft, top, kButtonWidth, kButtonHeight);
}

void TDocumentPropertiesForm::OkClick() {
  for (std::size_t row = 0; row < combos_.size(); ++row) {
    const Integer index = combos_[row]->ItemIndex();
    const std::vector<TPrintChoice>& choices = properties_[row].Option.Choices;
    // A list left without a selection has index -1, so its property keeps the value it came with.
    if (index >= 0 && index < Integer(choices.size())) properties_[row].Chosen = choices[std::size_t(index)].Value;
  }
  SetModalResult(mrOk);
}

bool DocumentPropertiesDialog(void* /*Owner*/, const std::string& Printer, std::vector<TDocumentProperty>& Properties) {
  // The form lives on the stack without an owner, so it is destroyed on return, after ShowModal
  // has finished with the caller's vector.
  TDocumentPropertiesForm form(nullptr, Printer, Properties);
  return form.ShowModal() == mrOk;
}
