/*
 * Builds the library's message dialogs from a dialog type and a set of buttons. Two constant
 * tables, indexed by the enum values, supply captions, names, results and icons. The constructor
 * turns the set into an ordered list, picks the default and cancel buttons by preference and
 * leaves the layout to the base class.
 */
#include "platform/ui/dialogs/message_form.h"

#include <algorithm>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/forms/application.h"

PR_IMPLEMENT_CLASS(TMessageForm)

namespace {

struct ButtonKind {
  const char* caption;
  const char* name;
  TModalResult result;
};

// By TMsgDlgBtn, in its order.
constexpr ButtonKind kButtonKinds[] = {
    {"&Yes", "Yes", mrYes},           {"&No", "No", mrNo},
    {"OK", "OK", mrOk},               {"Cancel", "Cancel", mrCancel},
    {"&Abort", "Abort", mrAbort},     {"&Retry", "Retry", mrRetry},
    {"&Ignore", "Ignore", mrIgnore},  {"&All", "All", mrAll},
    {"N&o to All", "NoToAll", mrNoToAll}, {"Yes to &All", "YesToAll", mrYesToAll},
    {"&Help", "Help", mrNone},
};
// The constructor counts up to this value and uses it to index kButtonKinds, so a new kind needs a
// table entry at its enum position, and this constant must name the last one.
constexpr TMsgDlgBtn kLastButton = mbHelp;

struct TypeLook {
  const char* caption;
  TMessageIcon icon;
};

// By TMsgDlgType; mtCustom takes the application's title.
constexpr TypeLook kTypeLooks[] = {
    {"Warning", TMessageIcon::Exclamation},  {"Error", TMessageIcon::Stop},
    {"Information", TMessageIcon::Information}, {"Confirmation", TMessageIcon::Question},
    {"", TMessageIcon::None},
};

std::string CaptionOf(TMsgDlgType type) {
  // Without an Application object the caption is empty.
  if (type == mtCustom) return Application != nullptr ? Application->Title() : std::string();
  return kTypeLooks[type].caption;
}

// The first of the preferred kinds that the dialog shows, as an index among its buttons.
std::size_t IndexOfFirst(const std::vector<TMsgDlgBtn>& shown, std::initializer_list<TMsgDlgBtn> preferred,
                         std::size_t none) {
  // The order of preference outranks the order on screen. For Yes, No, Cancel the default search
  // finds no OK and takes Yes at index 0; the cancel search takes Cancel at index 2.
  for (TMsgDlgBtn kind : preferred) {
    const auto found = std::find(shown.begin(), shown.end(), kind);
    if (found != shown.end()) return std::size_t(found - shown.begin());
  }
  return none;
}

}  // namespace

TMessageForm::TMessageForm(TComponent* AOwner, const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
    : TMessageFormBase(AOwner, Msg, CaptionOf(DlgType)), dlgType_(DlgType) {
  std::vector<TMsgDlgBtn> shown;
  std::vector<TMessageButtonSpec> specs;
  // Walking the enum fixes the button order. Both lists grow together, so an index found in shown
  // also fits specs.
  for (int kind = 0; kind <= int(kLastButton); ++kind) {
    if (!Buttons.Contains(TMsgDlgBtn(kind))) continue;
    shown.push_back(TMsgDlgBtn(kind));
    specs.push_back({kButtonKinds[kind].caption, kButtonKinds[kind].name, kButtonKinds[kind].result});
  }
  const std::size_t defaultIndex = IndexOfFirst(shown, {mbOK, mbYes, mbRetry}, 0);
  // The size of the list stands for no match: Abort, Retry, Ignore gives 3, while its default is
  // Retry at index 1.
  const std::size_t cancelIndex = IndexOfFirst(shown, {mbCancel, mbNo, mbOK}, shown.size());
  BuildLayout(kTypeLooks[DlgType].icon, specs, defaultIndex, cancelIndex);
}
