// TrpTextSearchSettings: whether the preview offers text search, and the text its find box shows
// at first (message 1069 in the report's language, reloaded by LanguageChanged).
#pragma once

#include <string>

#include "platform/classes/components/persistent.h"

class TrpTextSearchSettings : public TPersistent {
  PR_CLASS(TrpTextSearchSettings, TPersistent)

 public:
  TrpTextSearchSettings();
  // From other text search settings: both values.
  void Assign(TPersistent* Source) override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value) { enabled_ = Value; }
  const std::string& DefaultString() const { return defaultString_; }
  void SetDefaultString(const std::string& Value) { defaultString_ = Value; }
  // The default find text becomes message 1069 of the current language.
  void LanguageChanged();

 private:
  bool enabled_ = true;
  std::string defaultString_;
};
