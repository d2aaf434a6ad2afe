#include "report/core/settings/rp_text_search_settings.h"

#include "platform/classes/components/object.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/types/rp_messages.h"

PR_PUBLISH(TrpTextSearchSettings) {
  using S = TrpTextSearchSettings;
  p.Property("CaseSensitive", &S::CaseSensitive, &S::SetCaseSensitive).Default(false);
  p.Property("DefaultString", &S::DefaultString, &S::SetDefaultString);
  p.Property("Enabled", &S::Enabled, &S::SetEnabled).Default(true);
  p.Property("ShowAll", &S::ShowAll, &S::SetShowAll).Default(false);
  p.Property("SearchFromCurrentPage", &S::SearchFromCurrentPage, &S::SetSearchFromCurrentPage).Default(false);
  p.Property("Visible", &S::Visible, &S::SetVisible).Default(false);
  p.Property("WholeWord", &S::WholeWord, &S::SetWholeWord).Default(false);
}

TrpTextSearchSettings::TrpTextSearchSettings() {
  LanguageChanged();
  MakeWalkieTalkie();
}

TrpTextSearchSettings::~TrpTextSearchSettings() {
  // Unhooked and cleared before it goes (reset), so that its own removal is not taken for a removal
  // from outside; its links hear that it goes.
  walkieTalkie_->OnNotify = nullptr;
  walkieTalkie_.reset();
}

void TrpTextSearchSettings::MakeWalkieTalkie() {
  walkieTalkie_.reset(new TrpCommunicator(nullptr));
  walkieTalkie_->AddNotify(walkieTalkie_.get());
  walkieTalkie_->OnNotify = [this](TObject* Sender, TrpCommunicator* Communicator, Byte Operation) {
    WalkieTalkieNotifyEvent(Sender, Communicator, Operation);
  };
}

void TrpTextSearchSettings::WalkieTalkieNotifyEvent(TObject* /*Sender*/, TrpCommunicator* Communicator,
                                                    Byte Operation) {
  if (Communicator != walkieTalkie_.get() || Operation != kNotifyRemove) return;
  // Freeing cannot be refused (the removal is heard inside the walkie-talkie's destructor, where
  // an exception would end the program): the settings take a new one, so that they never hold a
  // freed object, and their delete later frees the new one only.
  walkieTalkie_->OnNotify = nullptr;
  walkieTalkie_.release();   // the one freeing it frees it
  MakeWalkieTalkie();
}

void TrpTextSearchSettings::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpTextSearchSettings*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  caseSensitive_ = other->caseSensitive_;
  enabled_ = other->enabled_;
  defaultString_ = other->defaultString_;
  showAll_ = other->showAll_;
  searchFromCurrentPage_ = other->searchFromCurrentPage_;
  visible_ = other->visible_;
  wholeWord_ = other->wholeWord_;
}

void TrpTextSearchSettings::LanguageChanged() { defaultString_ = LoadMessageText(1069); }
