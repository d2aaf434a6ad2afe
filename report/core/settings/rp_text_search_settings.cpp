#include "report/core/settings/rp_text_search_settings.h"

#include "platform/classes/type_info/publisher.h"
#include "report/core/types/rp_messages.h"

PR_PUBLISH(TrpTextSearchSettings) {
  p.Property("DefaultString", &TrpTextSearchSettings::DefaultString, &TrpTextSearchSettings::SetDefaultString);
  p.Property("Enabled", &TrpTextSearchSettings::Enabled, &TrpTextSearchSettings::SetEnabled).Default(true);
}

TrpTextSearchSettings::TrpTextSearchSettings() { LanguageChanged(); }

void TrpTextSearchSettings::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpTextSearchSettings*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  enabled_ = other->enabled_;
  defaultString_ = other->defaultString_;
}

void TrpTextSearchSettings::LanguageChanged() { defaultString_ = LoadMessageText(1069); }
