// TrpDrawVariable: a text whose value may still change after its page was made (a total printed
// before its final value is known).
//
// With the look-ahead flag set it owns a listener (a communicator wanting event 67) that its
// component registers with itself.  Event 67 carries "aLookAheadKey", "aTraversalCount" and
// "aText": under the command's key, a count above the highest seen so far replaces the text;
// another key ends the listening for good (the listener leaves that sender).  A copy made by Assign listens to the same senders.
#pragma once

#include <memory>
#include <string>

#include "report/output/draw_commands/rp_draw_text.h"

class TrpCommunicator;
class TscParamList;

inline constexpr Integer kEventLookAheadValue = 67;

class TrpDrawVariable : public TrpDrawText {
  PR_CLASS(TrpDrawVariable, TrpDrawText)

 public:
  explicit TrpDrawVariable(TComponent* AOwner);
  ~TrpDrawVariable() override;
  void Assign(TPersistent* Source) override;

  bool IsLookAhead() const override { return lookAhead_; }
  bool IsLookAheadPending() override;

  bool LookAhead() const { return lookAhead_; }
  // True makes the listener (when there is none); False frees it.
  void SetLookAhead(bool Value);
  const std::string& LookAheadKey() const { return lookAheadKey_; }
  void SetLookAheadKey(const std::string& Value) { lookAheadKey_ = Value; }
  Integer TraversalCount() const { return traversalCount_; }
  void SetTraversalCount(Integer Value) { traversalCount_ = Value; }
  // What the component registers as a listener with itself; nil without the flag.
  TrpCommunicator* Listener() const { return listener_.get(); }

 private:
  // False once a value of another key ended the listening.
  bool LookAheadValueArrived(TscParamList* Params);

  bool lookAhead_ = false;
  std::string lookAheadKey_;
  Integer traversalCount_ = 0;
  std::unique_ptr<TrpCommunicator, TObjectDeleter> listener_;
};
