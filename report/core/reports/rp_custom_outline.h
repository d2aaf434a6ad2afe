// TrpCustomOutline: what a report asks of its outline, the tree of navigation entries (report,
// sections, groups, pages) built while it generates.  The output library's outline completes it
// and is found through the outline class seam (rp_report_classes.h).
//
// The report creates the outline on demand with itself as owner and report, binds
// OnOutlineNodeCreate to its own node-create operation, initialises it before each new generation
// and, at the end of every page, has it put a copy of its tree on the engine's working page.
#pragma once

#include "platform/classes/components/event.h"
#include "report/core/objects/rp_communicator.h"

class TrpCustomReport;
class TrpOutlineNode;

// Sender: the participant the entry is made for; aAccept False leaves the entry out.
using TrpOutlineNodeCreateEvent = Event<void(TObject* Sender, TrpOutlineNode* aNode, bool& aAccept)>;

class TrpCustomOutline : public TrpCommunicator {
  PR_CLASS(TrpCustomOutline, TrpCommunicator)

 public:
  explicit TrpCustomOutline(TComponent* AOwner) : TrpCommunicator(AOwner) {}

  // Starts a new tree for a new generation of the report.
  virtual void Initialize() = 0;
  // A copy of the tree as it stands goes onto the report engine's working page.
  virtual void AddOutlineDrawCommand() = 0;
  // Node as the object scripts receive (the node's class is the outline's).
  virtual TObject* NodeObject(TrpOutlineNode* Node) const = 0;
  // Fires OnOutlineNodeCreate when assigned.
  virtual void DoOutlineNodeCreate(TObject* Sender, TrpOutlineNode* Node, bool& Accept) {
    OnOutlineNodeCreate(Sender, Node, Accept);
  }

  TrpCustomReport* Report() const { return report_; }
  // Links the outline with Value for event notification (the old report lets go).
  void SetReport(TrpCustomReport* Value);

  TrpOutlineNodeCreateEvent OnOutlineNodeCreate;

  void Notify(TrpCommunicator* Sender, Byte Operation) override;

 private:
  TrpCustomReport* report_ = nullptr;
};
