// TrpRelative: moves within the parent's list, child order restored from a stream, Transfer,
// ChangeOwner and the freeing of children; TrpTreeNode: its walks, clones and description.
#include "report/core/objects/rp_relative.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "report/core/objects/rp_tree_node.h"
#include "report/core/objects/rp_tree_node_rtti.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// A relative that publishes Position (as the pipeline fields do) and its children's ordering, and
// logs its destruction: its name and whether its parent was freeing its children then.
class TTestRelative : public TrpRelative {
  PR_CLASS(TTestRelative, TrpRelative)

 public:
  explicit TTestRelative(TComponent* AOwner) : TrpRelative(AOwner) {}
  // The body runs before the base destructor, so Parent() still answers here. "+" marks an object
  // freed by its parent, "-" one that went on its own or had no parent.
  ~TTestRelative() override {
    if (FreeLog != nullptr) FreeLog->push_back(Name() + (Parent() != nullptr && Parent()->FreeingChildren() ? "+" : "-"));
  }
  bool Ordered() const { return OrderedChildren(); }
  void SetOrdered(bool Value) { SetOrderedChildren(Value); }
  std::vector<std::string>* FreeLog = nullptr;
};

// Publishing lets the object text used below set both values by name: Position arrives through
// SetPosition, Ordered through SetOrdered.
PR_PUBLISH(TTestRelative) {
  p.Property("Position", &TTestRelative::Position, &TTestRelative::SetPosition);
  p.Property("Ordered", &TTestRelative::Ordered, &TTestRelative::SetOrdered).Default(false);
}

// Owner and parent are separate links, and either may be null. SetParent appends, so the order of
// the calls becomes the order of the children.
TTestRelative* NewRelative(TComponent* owner, const std::string& name, TrpRelative* parent = nullptr) {
  auto* relative = new TTestRelative(owner);
  relative->SetName(name);
  relative->SetParent(parent);
  return relative;
}

// Joins the names without a separator, which is unambiguous only while the names are single
// letters.
std::string ChildNames(const TrpRelative* parent) {
  std::string names;
  for (Integer i = 0; i < parent->ChildCount(); ++i) names += parent->Children(i)->Name();
  return names;
}

class RelativeTest : public ::testing::Test {
 protected:
  // The class is registered so that a stream can create child objects from the class name in its
  // text. The tree is P with A, B and C at 0, 1 and 2, all owned by owner_, so root_ is never
  // deleted by hand.
  RelativeTest() {
    RegisterClass(TTestRelative::StaticClass());
    root_ = NewRelative(&owner_, "P");
    for (const char* name : {"A", "B", "C"}) NewRelative(&owner_, name, root_);
  }
  TComponent owner_{nullptr};
  TTestRelative* root_ = nullptr;
};

TEST_F(RelativeTest, ChangePositionClampsToTheListAndIgnoresTheOwnIndex) {
  struct Case {
    Integer newIndex;
    const char* order;
  };
  // B starts at 1 in each pass. -5 is clamped to 0 and gives B A C, 100 is clamped to the last
  // index 2 and gives A C B, and 1 is B's own index, so nothing moves.
  for (const Case& c : {Case{-5, "BAC"}, Case{100, "ACB"}, Case{1, "ABC"}, Case{2, "ACB"}}) {
    SCOPED_TRACE(c.newIndex);
    TrpRelative* b = root_->Children(1);
    b->ChangePosition(c.newIndex);
    EXPECT_EQ(ChildNames(root_), c.order);
    b->ChangePosition(1);   // back to A B C
  }
  // Without a parent there is no list to move in: the call has no effect and both indexes read -1.
  TTestRelative loose(nullptr);
  loose.ChangePosition(3);
  EXPECT_EQ(loose.Index(), -1);
  EXPECT_EQ(loose.Position(), -1);
}

TEST_F(RelativeTest, SettingTheCurrentParentMovesToTheEnd) {
  // Setting the same parent is not a no-op: A is taken out and appended, so A B C becomes B C A.
  root_->Children(0)->SetParent(root_);
  EXPECT_EQ(ChildNames(root_), "BCA");
  // Index 1 now holds C, not B. Changing its type takes it out and appends it, so B C A becomes B
  // A C.
  TrpRelative* c = root_->Children(1);
  c->SetChildType(7);   // re-added too
  EXPECT_EQ(ChildNames(root_), "BAC");
  EXPECT_EQ(c->ChildType(), 7);
}

TEST_F(RelativeTest, StoredPositionsOrderTheChildrenOfAnOrderedParentOnly) {
  struct Case {
    bool ordered;
    const char* positions[3];
    const char* order;
  };
  // The positions belong to A, B and C in that order. 2, 0, 1 therefore puts B first, C second and
  // A last, while a parent that is not ordered keeps the order in which the children were read.
  const Case cases[] = {
      {true, {"2", "0", "1"}, "BCA"},
      {false, {"2", "0", "1"}, "ABC"},
      // -1 and Count are out of range: A and C stay where B's move leaves them.
      {true, {"-1", "0", "3"}, "BAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    TTestRelative parent(nullptr);
    // Ordered is written ahead of the child objects, so the parent knows its mode before the first
    // child is read.
    std::string text = std::string("object P: TTestRelative\n  Ordered = ") + (c.ordered ? "True" : "False") + "\n";
    for (int i = 0; i < 3; ++i)
      text += std::string("  object ") + "ABC"[i] + ": TTestRelative\n    Position = " + c.positions[i] + "\n  end\n";
    text += "end\n";
    uitest::ReadFormImageText(text, &parent);
    EXPECT_EQ(ChildNames(&parent), c.order);
    // A is looked up by name because its index differs from case to case.
    Integer a = -1;
    for (Integer i = 0; i < parent.ChildCount(); ++i)
      if (parent.Children(i)->Name() == "A") a = parent.Children(i)->GetStoredPosition();
    EXPECT_EQ(a, std::stoi(c.positions[0]));   // what the stream said, not the live index
  }
}

TEST_F(RelativeTest, TransferTakesOverTheChildrenInOrderAndFreesTheOwnOnes) {
  TComponent otherOwner(nullptr);
  std::vector<std::string> freed;
  // X is the target's own child. Its log entry "X+" shows that Transfer frees it, and does so
  // while the target is marked as freeing its children.
  TTestRelative* target = NewRelative(&otherOwner, "T");
  NewRelative(&otherOwner, "X", target)->FreeLog = &freed;
  // C belongs to someone else and keeps its owner.
  TComponent thirdOwner(nullptr);
  root_->Children(2)->ChangeOwner(&thirdOwner);
  // The pointers are taken before the transfer, since root_ has no children to ask for afterwards.
  TrpRelative* a = root_->Children(0);
  TrpRelative* c = root_->Children(2);

  // A had the same owner as root_ and so passes to the target's owner. C's owner differs from that
  // of root_, so C changes only its parent.
  target->Transfer(root_);
  EXPECT_EQ(root_->ChildCount(), 0);
  EXPECT_EQ(ChildNames(target), "ABC");
  EXPECT_EQ(freed, std::vector<std::string>{"X+"});
  EXPECT_EQ(a->Owner(), &otherOwner);
  EXPECT_EQ(c->Owner(), &thirdOwner);
  EXPECT_EQ(a->Parent(), target);

  target->Transfer(&otherOwner);   // not a relative: nothing happens
  EXPECT_EQ(ChildNames(target), "ABC");
}

TEST_F(RelativeTest, ChangeOwnerCarriesExactlyTheChildrenOfTheOldOwner) {
  // B is handed to thirdOwner first, and G is placed under A, so the move has both a child to skip
  // and a second level to reach.
  TComponent newOwner(nullptr), thirdOwner(nullptr);
  TrpRelative* b = root_->Children(1);
  b->ChangeOwner(&thirdOwner);
  TTestRelative* grandchild = NewRelative(&owner_, "G", root_->Children(0));

  root_->ChangeOwner(&owner_);   // the current owner: nothing moves
  EXPECT_EQ(root_->Children(0)->Owner(), &owner_);

  root_->ChangeOwner(&newOwner);
  EXPECT_EQ(root_->Owner(), &newOwner);
  EXPECT_EQ(root_->Children(0)->Owner(), &newOwner);
  EXPECT_EQ(grandchild->Owner(), &newOwner);
  EXPECT_EQ(b->Owner(), &thirdOwner);
  EXPECT_EQ(root_->Children(2)->Owner(), &newOwner);
  // owner_ held P, A, C and G once B had left. Zero shows that all four went over, the grandchild
  // included.
  EXPECT_EQ(owner_.ComponentCount(), 0);
}

TEST_F(RelativeTest, FreeingAParentFreesItsChildrenLastFirst) {
  std::vector<std::string> freed;
  auto parent = std::make_unique<TTestRelative>(nullptr);
  // The children have no owner, so only the parent can free them.
  for (const char* name : {"A", "B", "C", "D", "E"}) NewRelative(nullptr, name, parent.get())->FreeLog = &freed;
  parent.reset();
  EXPECT_EQ(freed, (std::vector<std::string>{"E+", "D+", "C+", "B+", "A+"}));
}

TEST_F(RelativeTest, ChangesClimbToTheRoot) {
  // Counts the notifications that arrive at the top. A change to B passes through root_ and must
  // reach top exactly once.
  struct Counting : TTestRelative {
    using TTestRelative::TTestRelative;
    void AfterChange() override { ++changes; }
    int changes = 0;
  };
  Counting top(nullptr);
  root_->SetParent(&top);
  root_->Children(1)->Change();
  EXPECT_EQ(top.changes, 1);
  // A parent frees its children, and top is a local while root_ belongs to owner_. The link is cut
  // before top goes out of scope.
  root_->SetParent(nullptr);
}

// A tree node whose Assign fails for a source named "Bad": a clone that meets it must fail whole.
class TFragileNode : public TrpTreeNode {
  PR_CLASS(TFragileNode, TrpTreeNode)

 public:
  explicit TFragileNode(TComponent* AOwner) : TrpTreeNode(AOwner) {}
  // Throws before the base class copies anything. The name tested is that of the source, so a
  // clone fails when it reaches the node called "Bad".
  void Assign(TPersistent* Source) override {
    if (auto* node = dynamic_cast<TFragileNode*>(Source); node != nullptr && node->Name() == "Bad")
      throw EConvertError("cannot copy Bad");
    TrpTreeNode::Assign(Source);
  }
};

PR_IMPLEMENT_CLASS(TFragileNode)

// R(A(A1, A2), B), named, owned by nothing.
class TreeNodeTest : public ::testing::Test {
 protected:
  TreeNodeTest() {
    for (const char* name : {"R", "A", "A1", "A2", "B"}) {
      // release() gives up the ownership: from here on the tree itself keeps the nodes alive, and
      // the map only finds them.
      nodes_[name] = std::make_unique<TFragileNode>(nullptr).release();
      nodes_[name]->SetName(name);
    }
    N("A")->SetParentNode(N("R"));
    N("A1")->SetParentNode(N("A"));
    N("A2")->SetParentNode(N("A"));
    N("B")->SetParentNode(N("R"));
  }
  // Deleting R frees the nodes below it. A test that moves a node out of R's tree has to put it
  // back, or see to its freeing itself.
  ~TreeNodeTest() override { delete N("R"); }
  TrpTreeNode* N(const std::string& name) { return nodes_.at(name); }
  static std::string NameOf(const TrpTreeNode* node) { return node != nullptr ? node->Name() : "nil"; }
  std::map<std::string, TrpTreeNode*> nodes_;
};

TEST_F(TreeNodeTest, WalksVisitThePreOrderBothWays) {
  std::string forward;
  for (const TrpTreeNode* node = N("R"); node != nullptr; node = node->GetNext()) forward += NameOf(node) + " ";
  EXPECT_EQ(forward, "R A A1 A2 B ");
  struct Case {
    const char* node;
    std::string previous, nextSibling, previousSibling, lastDescendent;
    Integer level, all;
  };
  // R is level 0, and the last number counts descendants at any depth: 4 for R, 2 for A. The node
  // before B is A2, the last descendant of its previous sibling, not A itself. A leaf has no last
  // descendant.
  const Case cases[] = {
      {"R", "nil", "nil", "nil", "B", 0, 4},   {"A", "R", "B", "nil", "A2", 1, 2},
      {"A1", "A", "A2", "nil", "nil", 2, 0}, {"A2", "A1", "nil", "A1", "nil", 2, 0},
      {"B", "A2", "nil", "A", "nil", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    TrpTreeNode* node = N(c.node);
    EXPECT_EQ(NameOf(node->GetPrevious()), c.previous);
    EXPECT_EQ(NameOf(node->GetNextSibling()), c.nextSibling);
    EXPECT_EQ(NameOf(node->GetPreviousSibling()), c.previousSibling);
    EXPECT_EQ(NameOf(node->GetLastChildDescendent()), c.lastDescendent);
    EXPECT_EQ(node->Level(), c.level);
    EXPECT_EQ(node->AbsoluteChildNodeCount(), c.all);
  }
  // Under a relative that is no tree node: a root of its own subtree.
  TTestRelative plain(nullptr);
  // A keeps a parent, but ParentNode is null because that parent is no tree node. A's subtree is
  // thus closed: the walk from A2 ends instead of climbing past A.
  N("A")->SetParent(&plain);
  EXPECT_EQ(N("A")->Level(), 0);
  EXPECT_EQ(N("A")->ParentNode(), nullptr);
  EXPECT_EQ(N("A")->GetNextSibling(), nullptr);
  EXPECT_EQ(NameOf(N("A2")->GetNext()), "nil");
  // A goes back before plain is destroyed and frees its children. It is appended after B, so the
  // move to 0 restores the order A, B.
  N("A")->SetParentNode(N("R"));
  N("A")->ChangePosition(0);
}

TEST_F(TreeNodeTest, ClonesCopyANodeOrASubtreeAndAFailingCloneLeavesTheTree) {
  auto target = std::make_unique<TFragileNode>(nullptr);
  // Without recursion only A itself is copied, so the clone has no children although A has two.
  TrpTreeNode* one = N("A")->CloneNode(target.get(), false);
  EXPECT_EQ(one->ClassType(), TFragileNode::StaticClass());
  EXPECT_EQ(one->ParentNode(), target.get());
  EXPECT_EQ(one->ChildNodeCount(), 0);
  TrpTreeNode* whole = N("R")->CloneNode(target.get(), true);
  EXPECT_EQ(target->ChildNodeCount(), 2);
  EXPECT_EQ(whole->AbsoluteChildNodeCount(), 4);
  EXPECT_EQ(whole->GetFirstChild()->ChildNodeCount(), 2);
  EXPECT_EQ(whole->GetLastChild()->ChildNodeCount(), 0);
  // Only the node's name changes; the map still finds it under "A2".
  N("A2")->SetName("Bad");
  EXPECT_THROW(N("R")->CloneNode(target.get(), true), EConvertError);
  EXPECT_EQ(target->ChildNodeCount(), 2);
  // Six is the single copy of A plus the copy of R with its four descendants. The failed clone met
  // "Bad" below R and A and left no partial copy behind.
  EXPECT_EQ(target->AbsoluteChildNodeCount(), 6);
  // Add makes a node of the same class as the last child.
  TrpTreeNode* added = N("B")->Add();
  EXPECT_EQ(added->ClassType(), TFragileNode::StaticClass());
  EXPECT_EQ(N("B")->GetLastChild(), added);
  // The added node has B as its owner as well as its parent.
  EXPECT_EQ(added->Owner(), N("B"));
}

TEST_F(TreeNodeTest, TheScriptingDescriptionWalksAndClones) {
  const TscRTTI& description = TscTrpTreeNodeRTTI::Class();
  TscValue value;
  // Property names are matched without regard to case, as "level" and the upper-case name below
  // show.
  ASSERT_TRUE(description.GetPropValue(N("A1"), "level", value));
  EXPECT_EQ(value.IntegerValue, 2);
  ASSERT_TRUE(description.GetPropValue(N("R"), "ABSOLUTECHILDNODECOUNT", value));
  EXPECT_EQ(value.IntegerValue, 4);
  TObject* found = nullptr;
  TscParamList result;
  // A method's result is written through a pointer in the parameter list. GetPrevious takes no
  // arguments, so Result sits at index 0.
  result.AddParam("Result", sdtClass, TrpTreeNode::StaticClass());
  result.SetValuePointer(0, &found);
  ASSERT_TRUE(description.CallMethod(N("B"), "GetPrevious", &result, 0));
  EXPECT_EQ(found, N("A2"));
  auto params = description.GetParams("CloneNode");
  ASSERT_NE(params, nullptr);
  ASSERT_EQ(params->Count(), 2);
  EXPECT_EQ(params->GetParamRec(0).Name, "aNewParent");
  TObject* parent = N("B");
  bool recurse = true;
  TObject* clone = nullptr;
  // The described list holds just the two arguments. The result slot has to be appended and lands
  // at index 2.
  params->AddParam("Result", sdtClass, TrpTreeNode::StaticClass());
  params->SetValuePointer(0, &parent);
  params->SetValuePointer(1, &recurse);
  params->SetValuePointer(2, &clone);
  ASSERT_TRUE(description.CallMethod(N("A"), "CloneNode", params.get(), 0));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(N("B")->GetFirstChild(), clone);
  EXPECT_EQ(static_cast<TrpTreeNode*>(clone)->ChildNodeCount(), 2);
  TscValue parentValue;
  // Writing the property moves the node: B goes from level 1 below R to level 2 below A.
  parentValue.ObjectValue = N("A");
  ASSERT_TRUE(description.SetPropValue(N("B"), "ParentNode", parentValue));
  EXPECT_EQ(N("B")->Level(), 2);
  TscPropRec rec;
  EXPECT_FALSE(description.GetPropRec(TrpTreeNode::StaticClass(), "NoSuchName", rec));
}

}  // namespace
