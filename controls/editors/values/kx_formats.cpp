/*
 * Derives the editors' date, time and currency formats from FormatSettings and passes changes on
 * to listeners. Refresh reads the plain settings, and RebuildMasks parses the patterns into
 * layouts before it builds the mask and display strings from them. A regional change travels from
 * the message window through WindowProcedure to HandleMessage, which reloads FormatSettings,
 * refreshes the values and only then notifies. A time change only notifies. The listener list
 * decides whether the message window exists, and one file-level pointer says which controller the
 * rest of the program sees.
 */
#include "controls/editors/values/kx_formats.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "controls/editors/masks/kx_smart_input_expression.h"
#include "controls/editors/values/kx_date_utils.h"
#include "controls/editors/values/kx_format_builders.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/runtime/units.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"

namespace {

// Set by the first controller constructed and cleared by that one's destructor. It may point to a
// controller created elsewhere, which madeController then does not own.
TkxFormatController* theController = nullptr;
// The controller GetFormatController made (and the unit's end frees).
std::unique_ptr<TkxFormatController> madeController;

// The null test must come before strcmp, because LParam is read as a pointer to text. The
// comparison is case-sensitive.
bool IsIntlChange(const TMessage& Message) {
  const char* section = reinterpret_cast<const char*>(Message.LParam);
  return Message.WParam == 0 && section != nullptr && std::strcmp(section, "intl") == 0;
}

}  // namespace

TkxFormatController::TkxFormatController() {
  // Registered before Refresh, so a call to GetFormatController made during Refresh finds this
  // object instead of constructing another.
  if (theController == nullptr) theController = this;
  Refresh();
}

TkxFormatController::~TkxFormatController() {
  // The window's handler captures this, so the window has to go before the object does.
  if (messageWindow_ != nullptr) DeallocateHWnd(messageWindow_);
  if (theController == this) theController = nullptr;
}

void TkxFormatController::Refresh() {
  if (!PinnedCurrencyFormat) CurrencyText = BuildCurrencyFormat();
  if (!PinnedWeekStart) WeekStartDay = ReadLocaleFirstDayOfWeek();
  RebuildMasks();
  DateEditText = BuildDateEditText(FormatSettings.ShortDateFormat);
}

void TkxFormatController::RebuildMasks() {
  BuildFormatInfo(FormatSettings.ShortDateFormat, DateLayout);
  BuildFormatInfo(FormatSettings.LongTimeFormat, TimeLayout);
  BuildFormatInfo(FormatSettings.ShortDateFormat + " " + FormatSettings.LongTimeFormat, DateTimeLayout);
  // Follows the locale even when ClassicDateMask is pinned and keeps its own text.
  GeneratedDateMask = BuildClassicMask(DateLayout);
  if (!PinnedClassicDateMask) ClassicDateMask = GeneratedDateMask;
  // Built even when the date mask is pinned, because the date-time mask below starts from it. A
  // pinned DateRegExprMask therefore does not flow into DateTimeRegExprMask.
  const std::string dateMask = BuildRegExprMask(DateLayout, TkxFormatGroup::Date);
  if (!PinnedDateRegExprMask) {
    DateRegExprMask = dateMask;
    BuildSmartInputExpression(DateRegExprMask, false);
  }
  if (!PinnedDateTimeRegExprMask) {
    // For a date mask D and a time mask T this gives D ' '(T)?, with the blank outside the
    // optional group.
    DateTimeRegExprMask = dateMask + " ' '(" + BuildRegExprMask(TimeLayout, TkxFormatGroup::Time) + ")?";
    BuildSmartInputExpression(DateTimeRegExprMask, true);
  }
  if (!PinnedClassicDateTimeMask) ClassicDateTimeMask = BuildClassicMask(DateTimeLayout);
  DateDisplayFormat = BuildDisplayFormat(DateLayout);
  DateTimeDisplayFormat = BuildDisplayFormat(DateTimeLayout);
}

void TkxFormatController::AddListener(IkxFormatListener* Listener) {
  // Adding a listener twice has no effect, so one RemoveListener is enough to take it out.
  if (std::find(listeners_.begin(), listeners_.end(), Listener) != listeners_.end()) return;
  if (listeners_.empty()) {
    TWndMethod method;
    method = [this](TMessage& m) { WindowProcedure(m); };
    messageWindow_ = AllocateHWnd(method);
  }
  listeners_.push_back(Listener);
}

void TkxFormatController::RemoveListener(IkxFormatListener* Listener) {
  const auto found = std::find(listeners_.begin(), listeners_.end(), Listener);
  // Removing an unknown listener changes nothing. Removing the last one destroys the window, and
  // the null handle keeps the destructor from destroying it again.
  if (found == listeners_.end()) return;
  listeners_.erase(found);
  if (listeners_.empty() && messageWindow_ != nullptr) {
    DeallocateHWnd(messageWindow_);
    messageWindow_ = nullptr;
  }
}

void TkxFormatController::WindowProcedure(TMessage& Message) {
  try {
    HandleMessage(Message);
  } catch (...) {
    // With no Application there is nobody to report to, so the exception goes on to the caller;
    // otherwise it ends here.
    if (Application == nullptr) throw;
    Application->HandleException(nullptr);
  }
}

void TkxFormatController::HandleMessage(TMessage& Message) {
  // Without an Application the settings are reloaded. When UpdateFormatSettings answers false, an
  // "intl" change falls through to DefWindowProcA like any other message.
  const bool reloads = Application == nullptr || Application->UpdateFormatSettings();
  if (Message.Msg == WM_WININICHANGE && IsIntlChange(Message) && reloads) {
    // The order matters: Refresh derives its values from FormatSettings, and listeners read those
    // values when they are told.
    GetFormatSettings();
    Refresh();
    NotifyFormatChanged();
    Message.Result = 0;
  } else if (Message.Msg == WM_TIMECHANGE) {
    NotifyTimeChanged();
    Message.Result = 0;
  } else {
    Message.Result = DefWindowProcA(messageWindow_, Message.Msg, Message.WParam, Message.LParam);
  }
}

// Listeners may remove themselves while being told: a copy is walked, and one removed meanwhile
// is skipped.
void TkxFormatController::NotifyFormatChanged() {
  const std::vector<IkxFormatListener*> listeners = listeners_;
  for (IkxFormatListener* listener : listeners)
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) listener->FormatChanged();
}

void TkxFormatController::NotifyTimeChanged() {
  const std::vector<IkxFormatListener*> listeners = listeners_;
  for (IkxFormatListener* listener : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
    // The cast goes sideways, from one interface to another of the same object; a listener without
    // the second interface gives null and is passed over.
    if (auto* timeListener = dynamic_cast<IkxTimeChangeListener*>(listener)) timeListener->TimeChanged();
  }
}

TkxFormatController* GetFormatController() {
  // The constructor sets theController itself, so the pointer returned below is filled even though
  // only madeController is assigned here.
  if (theController == nullptr) madeController = std::make_unique<TkxFormatController>();
  return theController;
}

TkxFormatController* FindFormatController() { return theController; }

const Unit kxFormatsUnit{"kxFormats", nullptr, [] { madeController.reset(); }};
