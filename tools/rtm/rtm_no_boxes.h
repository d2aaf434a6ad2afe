// The boxes of a run no one can answer.  rtm shows a window only for preview and print --dialog (on
// the display, or played from a script); every other run shows none, with a display or without.  A
// modal form the libraries open during such a run (the no-data box a template's NoDataBehaviors
// ask for, the producer's "cannot print" warning) would wait for an answer that never comes: while
// a TRtmNoBoxes stands, each is closed as it opens (its close answer, as a click on its close
// button) and its text kept; the command names them on standard error and fails (Closed).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/forms/modal_observer.h"

class TRtmNoBoxes final : public TModalObserver {
 public:
  TRtmNoBoxes();
  ~TRtmNoBoxes() override;
  TRtmNoBoxes(const TRtmNoBoxes&) = delete;
  TRtmNoBoxes& operator=(const TRtmNoBoxes&) = delete;

  void ModalStarted(TCustomForm* Form) override;
  void ModalFinished(TCustomForm*) override {}
  // Whether boxes were closed: each named on standard error, "rtm: closed a box no one can answer
  // here: CAPTION: TEXT".
  bool Closed() const;

 private:
  std::vector<std::string> shown_;
};
