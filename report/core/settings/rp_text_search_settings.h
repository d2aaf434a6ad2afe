// TrpTextSearchSettings: the text search options a report carries and its preview copies: whether
// the preview offers text search at all, the text its find box shows at first (message 1069 in
// the report's language, reloaded by LanguageChanged), and the matching and display options.
//
// The settings own a walkie-talkie communicator: objects that keep a reference to a settings object
// (search engines, the search preview) link themselves to it and so hear when the settings go.
// Invariant: the walkie-talkie exists for the settings' whole life; one freed from outside is
// replaced at once by a new one (its links have already heard of the removal).
//
// The feature's exceptions are declared here too; every message begins "Class.Operation: ".
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/persistent.h"
#include "report/core/types/rp_exceptions.h"

class TrpCommunicator;

PR_DECLARE_EXCEPTION(ESearchError, EDuvudiDuzoderError);
PR_DECLARE_EXCEPTION(ESearchPreviewError, ESearchError);
PR_DECLARE_EXCEPTION(ESearchEngineError, ESearchError);
PR_DECLARE_EXCEPTION(ESearchHighlightError, ESearchError);
PR_DECLARE_EXCEPTION(ERichTextHighlightError, ESearchError);

class TrpTextSearchSettings : public TPersistent {
  PR_CLASS(TrpTextSearchSettings, TPersistent)

 public:
  TrpTextSearchSettings();
  ~TrpTextSearchSettings() override;
  // From other text search settings: every option, Visible as stored (without the Enabled rule).
  void Assign(TPersistent* Source) override;

  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool Value) { caseSensitive_ = Value; }
  const std::string& DefaultString() const { return defaultString_; }
  void SetDefaultString(const std::string& Value) { defaultString_ = Value; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value) { enabled_ = Value; }
  bool SearchFromCurrentPage() const { return searchFromCurrentPage_; }
  void SetSearchFromCurrentPage(bool Value) { searchFromCurrentPage_ = Value; }
  bool ShowAll() const { return showAll_; }
  void SetShowAll(bool Value) { showAll_ = Value; }
  bool Visible() const { return visible_; }
  // Stores Value only while Enabled; False otherwise.
  void SetVisible(bool Value) { visible_ = enabled_ && Value; }
  bool WholeWord() const { return wholeWord_; }
  void SetWholeWord(bool Value) { wholeWord_ = Value; }
  TrpCommunicator* WalkieTalkie() const { return walkieTalkie_.get(); }

  // The default find text becomes message 1069 of the current language.
  void LanguageChanged();

 protected:
  // The walkie-talkie's notifications: on its removal other than by these settings' destructor a
  // new walkie-talkie takes its place.
  virtual void WalkieTalkieNotifyEvent(TObject* Sender, TrpCommunicator* Communicator, Byte Operation);

 private:
  void MakeWalkieTalkie();

  bool caseSensitive_ = false;
  std::string defaultString_;
  bool enabled_ = true;
  bool searchFromCurrentPage_ = false;
  bool showAll_ = false;
  bool visible_ = false;
  bool wholeWord_ = false;
  std::unique_ptr<TrpCommunicator, TObjectDeleter> walkieTalkie_;
};
