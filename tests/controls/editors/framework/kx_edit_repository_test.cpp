// The editor repository: watchers told of property changes and of an item going away (last first,
// also when one unregisters on the way), items joining and leaving their repository, freeing a
// repository, the children handed to a form writer, name prefixes; the placeholder data binding.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/framework/kx_edit_repository.h"
#include "controls/editors/masks/kx_edit_errors.h"
#include "controls/foundation/classes/kx_classes.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/components/basic_action.h"
#include "platform/ui/forms/form.h"
#include "tests/support/ui/ui_test_fixture.h"

// An item kind for another editor: its own properties class and a class name that names its kind.
class TkxEditRepositoryProbeItem : public TkxEditRepositoryItem {
  PR_CLASS(TkxEditRepositoryProbeItem, TkxEditRepositoryItem)

 public:
  // The properties are made again here because the base constructor cannot reach this class's
  // GetPropertiesClass; without the call the item would keep properties of the base kind.
  explicit TkxEditRepositoryProbeItem(TComponent* AOwner) : TkxEditRepositoryItem(AOwner) { RecreateProperties(); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override {
    return [](TPersistent* AOwner) -> TkxCustomEditProperties* {
      auto* properties = new TkxCustomEditProperties(AOwner);
      properties->SetValidateOnEnter(true);   // tells this class's properties apart
      return properties;
    };
  }
};
PR_IMPLEMENT_CLASS(TkxEditRepositoryProbeItem)

// An item class whose name does not name its kind.
class TOtherProbeItem : public TkxEditRepositoryItem {
  // The name lacks the leading TkxEditRepository that the other item classes share, and that is
  // what GetNamePrefix needs to find a kind.
  PR_CLASS(TOtherProbeItem, TkxEditRepositoryItem)

 public:
  using TkxEditRepositoryItem::TkxEditRepositoryItem;
};
PR_IMPLEMENT_CLASS(TOtherProbeItem)

// Properties of an editor family below the base, and an editor of that family counting the
// properties changes it applies.
class TLinkProbeProperties : public TkxCustomEditProperties {
  PR_CLASS(TLinkProbeProperties, TkxCustomEditProperties)

 public:
  using TkxCustomEditProperties::TkxCustomEditProperties;
  // The probe item and the probe editor both use this factory, so the item's properties are of the
  // class the editor works with. That makes the item acceptable to the editor, whereas an item
  // with plain TkxCustomEditProperties is refused.
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TLinkProbeProperties(AOwner); }
};
PR_IMPLEMENT_CLASS(TLinkProbeProperties)

class TkxEditRepositoryLinkProbeItem : public TkxEditRepositoryItem {
  PR_CLASS(TkxEditRepositoryLinkProbeItem, TkxEditRepositoryItem)

 public:
  explicit TkxEditRepositoryLinkProbeItem(TComponent* AOwner) : TkxEditRepositoryItem(AOwner) {
    RecreateProperties();
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TLinkProbeProperties::Create; }
};
PR_IMPLEMENT_CLASS(TkxEditRepositoryLinkProbeItem)

class TLinkProbeEdit : public TkxCustomEdit {
  PR_CLASS(TLinkProbeEdit, TkxCustomEdit)

 public:
  // The factory is passed as an argument, since an override in this class could not be reached
  // while the base constructor runs.
  explicit TLinkProbeEdit(TComponent* AOwner) : TkxCustomEdit(AOwner, false, &TLinkProbeProperties::Create) {}
  void PropertiesChanged(TObject* Sender) override {
    // An editor's own properties report through this method too, so the sender is compared to
    // count the linked item's changes alone. The call is then passed on, which keeps the editor's
    // normal handling in place.
    if (Sender == RepositoryProperties()) ++itemChanges;
    TkxCustomEdit::PropertiesChanged(Sender);
  }
  int itemChanges = 0;
};
PR_IMPLEMENT_CLASS(TLinkProbeEdit)

// A drop-down editor of the test's own: closing its popup reports why, as the drop-down editors do.
class TFakeDropDownEdit : public TLinkProbeEdit {
 public:
  using TLinkProbeEdit::TLinkProbeEdit;
  void ClosePopup(Byte AReason) { DoClosePopup(AReason); }
};

// A source that has no data and is read-only, and the binding that asks for it.
class TNoDataProvider : public TkxCustomEditDefaultValuesProvider {
 public:
  using TkxCustomEditDefaultValuesProvider::TkxCustomEditDefaultValuesProvider;
  bool HasAvailableData() override { return false; }
  bool IsDefaultReadOnly() override { return true; }
};

class TNoDataBinding : public TkxEditDataBinding {
 public:
  using TkxEditDataBinding::TkxEditDataBinding;
  // The constructors are inherited and nothing is recreated here, so this override takes effect
  // when the provider is asked for after construction; during the base constructor it could not be
  // reached.
  TkxEditDefaultValuesProviderClass GetDefaultValuesProviderClass() const override {
    return [](TPersistent* AOwner) -> TkxCustomEditDefaultValuesProvider* { return new TNoDataProvider(AOwner); };
  }
};

namespace {

// A watcher that logs what it hears and may unregister itself or another while it is told.
class TWatcher : public IkxEditRepositoryItemWatcher {
 public:
  TWatcher(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  // The interface's reference counting is switched off: -1 is returned and nothing is counted or
  // freed. Watchers here are local variables, so their scope sets their lifetime, and one that is
  // still registered has to outlive the item.
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  void ItemRemoved(TkxEditRepositoryItem* Sender) override {
    log_.push_back(name_ + " removed");
    // The watcher unregisters in the middle of the item's own notification loop, which therefore
    // has to cope with a list that shrinks under it. Logging comes first, so the log shows who was
    // told and not who was left.
    Sender->RemoveWatcher(this);
    if (alsoRemove != nullptr) Sender->RemoveWatcher(alsoRemove);
  }
  void ItemPropertiesChanged(TkxEditRepositoryItem* Sender) override {
    log_.push_back(name_ + " changed");
    // Unlike on removal, the watcher itself stays registered after a change and hears the next
    // one.
    if (alsoRemove != nullptr) Sender->RemoveWatcher(alsoRemove);
  }
  IkxEditRepositoryItemWatcher* alsoRemove = nullptr;

 private:
  std::string name_;
  // A reference, so the log must be declared before the watchers that write to it.
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

// Watchers a and b are registered in that order and told in reverse. The second AddWatcher(&a)
// neither adds an entry nor moves a, as the single "a changed" at the end shows. Two settings
// inside an update reach each watcher as one notification.
TEST(EditRepository, AChangeOfAnItemsPropertiesReachesEachWatcherOnceLastFirst) {
  Log log;
  TWatcher a("a", log), b("b", log);   // outlive the item
  TkxEditRepository repository(nullptr);
  TkxEditRepositoryItem* item = repository.CreateItem(ClassOf<TkxEditRepositoryItem>());
  item->AddWatcher(&a);
  item->AddWatcher(&b);
  item->AddWatcher(&a);   // once only
  item->Properties()->SetAutoSelect(false);
  EXPECT_EQ(log, (Log{"b changed", "a changed"}));
  log.clear();
  item->Properties()->BeginUpdate();
  item->Properties()->SetReadOnly(true);
  item->Properties()->SetMaxValue(3);
  item->Properties()->EndUpdate(true);
  EXPECT_EQ(log, (Log{"b changed", "a changed"}));
  log.clear();
  b.alsoRemove = &a;   // a is dropped before its turn
  item->Properties()->SetTransparent(true);
  EXPECT_EQ(log, (Log{"b changed"}));
}

// The order of registration is a, b, c, so c is told first. It removes itself and then b, and the
// loop goes on with a: b is dropped without being told, and a is neither skipped nor told twice.
TEST(EditRepository, FreeingAnItemTellsEveryWatcherThenLeavesTheRepository) {
  Log log;
  TWatcher a("a", log), b("b", log), c("c", log);
  TkxEditRepository repository(nullptr);
  TkxEditRepositoryItem* item = repository.CreateItem(ClassOf<TkxEditRepositoryItem>());
  TkxEditRepositoryItem* other = repository.CreateItem(ClassOf<TkxEditRepositoryItem>());
  item->AddWatcher(&a);
  item->AddWatcher(&b);
  item->AddWatcher(&c);
  c.alsoRemove = &b;   // one watcher unregistering another on the way
  FreeObject(item);
  EXPECT_EQ(log, (Log{"c removed", "a removed"}));
  ASSERT_EQ(repository.Count(), 1);
  EXPECT_EQ(repository.Items(0), other);
  // One item is left, so index 1 is just past the end and raises instead of returning null.
  EXPECT_THROW(repository.Items(1), EListError);
}

// One item has the form as its owner and the other does not, but the repository frees both, the
// last one first, as the order of the log shows.
TEST(EditRepository, FreeingTheRepositoryFreesItsItemsWhoeverOwnsThem) {
  TComponent form(nullptr);
  Log log;
  TWatcher a("a", log), b("b", log);
  {
    TkxEditRepository repository(nullptr);
    repository.CreateItem(ClassOf<TkxEditRepositoryItem>())->AddWatcher(&a);
    TkxEditRepositoryItem* onForm = repository.CreateItemEx(ClassOf<TkxEditRepositoryItem>(), &form);
    onForm->AddWatcher(&b);
    EXPECT_EQ(onForm->Owner(), &form);
    EXPECT_EQ(form.ComponentCount(), 1);
  }
  EXPECT_EQ(log, (Log{"b removed", "a removed"}));
  // The item freed by the repository has also left its owner's list, so the form does not free it
  // a second time.
  EXPECT_EQ(form.ComponentCount(), 0);
}

TEST(EditRepository, ItemsMoveBetweenRepositoriesAndTheWriterGetsThoseOfTheRoot) {
  TComponent form(nullptr);
  // The first repository is owned by the form but lives on the stack, so it must be destroyed
  // before the form would free what it owns. Declaring it after the form gives that order.
  TkxEditRepository first(&form), second(nullptr);
  TkxEditRepositoryItem* mine = first.CreateItemEx(ClassOf<TkxEditRepositoryItem>(), &form);
  TkxEditRepositoryItem* foreign = first.CreateItem(ClassOf<TkxEditRepositoryItem>());
  std::vector<TComponent*> children;
  // GetChildren hands over the items owned by the root that is passed in. Both items are in the
  // repository, but foreign is not owned by the form and is left out.
  first.GetChildren([&](TComponent* Child) { children.push_back(Child); }, &form);
  EXPECT_EQ(children, (std::vector<TComponent*>{mine}));
  EXPECT_TRUE(mine->HasParent());
  EXPECT_EQ(mine->GetParentComponent(), &first);
  // Setting another repository as parent is a move: the item leaves the first, whose count drops
  // from 2 to 1, and joins the second.
  mine->SetParentComponent(&second);
  EXPECT_EQ(mine->Repository(), &second);
  EXPECT_EQ(first.Count(), 1);
  EXPECT_EQ(second.Count(), 1);
  foreign->IncludeState(csLoading);   // the reader joins it after reading instead
  foreign->SetParentComponent(&second);
  EXPECT_EQ(foreign->Repository(), &first);
  // Without a repository the item has no parent, but it still belongs to the form, which frees it.
  mine->SetRepository(nullptr);
  EXPECT_FALSE(mine->HasParent());
  EXPECT_EQ(second.Count(), 0);
}

// CreateItem takes a class at run time, so it has to check that the class is an item class. A
// refused class raises EInvalidCast and leaves the count at 1, with nothing half added.
TEST(EditRepository, AnItemClassMakesItsEditorsPropertiesAndRefusesNoItemClass) {
  TkxEditRepository repository(nullptr);
  TkxEditRepositoryItem* item = repository.CreateItem(ClassOf<TkxEditRepositoryProbeItem>());
  EXPECT_TRUE(item->Properties()->ValidateOnEnter());
  EXPECT_EQ(GetPersistentOwner(item->Properties()), item);
  EXPECT_THROW(repository.CreateItem(ClassOf<TkxEditRepository>()), EInvalidCast);
  EXPECT_EQ(repository.Count(), 1);
}

// The kind is the class name without its leading TkxEditRepository, and the repository's name goes
// in front: TkxEditRepositoryProbeItem in "Repo" gives "RepoProbeItem". A class name without that
// start contributes nothing, which leaves "Repo" or an empty string.
TEST(EditRepository, NamePrefix) {
  struct Case {
    const char* what;
    TClass itemClass;
    bool inRepository;
    const char* expected;
  };
  const Case cases[] = {
      {"kind, repository", ClassOf<TkxEditRepositoryProbeItem>(), true, "RepoProbeItem"},
      {"kind alone", ClassOf<TkxEditRepositoryProbeItem>(), false, "ProbeItem"},
      {"base class, repository", ClassOf<TkxEditRepositoryItem>(), true, "RepoItem"},
      {"no kind, repository", ClassOf<TOtherProbeItem>(), true, "Repo"},
      {"no kind alone", ClassOf<TOtherProbeItem>(), false, ""},
  };
  TkxEditRepository repository(nullptr);
  repository.SetName("Repo");
  for (const Case& c : cases) {
    // The item has no owner and is destroyed at the end of each turn. It thereby leaves the
    // repository, which frees the items it still holds and must not find this one there.
    std::unique_ptr<TkxEditRepositoryItem> item(CreateInstance<TkxEditRepositoryItem>(c.itemClass, nullptr));
    if (c.inRepository) item->SetRepository(&repository);
    // The text put in beforehand shows that the argument is overwritten even when the resulting
    // prefix is empty.
    std::string prefix = "stale";
    item->GetNamePrefix(prefix);
    EXPECT_EQ(prefix, c.expected) << c.what;
  }
}

class EditorLinkTest : public uitest::UiTest {
 protected:
  EditorLinkTest() : form_(NewForm("LinkForm")) {
    // The loop variable is a reference to the pointer, so the new editors are stored in edits_ and
    // not in a copy. The form owns them and the repository, hence the plain pointers.
    for (TLinkProbeEdit*& edit : edits_) {
      edit = new TLinkProbeEdit(form_);
      edit->SetParent(form_);
    }
    item_ = repository_->CreateItem(ClassOf<TkxEditRepositoryLinkProbeItem>());
  }
  TForm* form_;
  // Members are initialised in the order of declaration, so form_ must stay above this line: the
  // repository takes it as its owner.
  TkxEditRepository* repository_ = new TkxEditRepository(form_);
  TkxEditRepositoryItem* item_ = nullptr;
  TLinkProbeEdit* edits_[2] = {};
};

// Linking makes an editor a watcher of the item and switches its active properties to the item's.
// When the item is freed, both editors hear of it, drop the link and fall back to their own
// properties, so no pointer to the freed item remains.
TEST_F(EditorLinkTest, FreeingAnItemTwoEditorsUseLeavesBothOnTheirOwnProperties) {
  for (TLinkProbeEdit* edit : edits_) edit->SetRepositoryItem(item_);
  EXPECT_EQ(item_->WatcherCount(), 2);
  for (TLinkProbeEdit* edit : edits_) EXPECT_EQ(edit->GetActiveProperties(), item_->Properties());
  FreeObject(item_);
  for (TLinkProbeEdit* edit : edits_) {
    EXPECT_EQ(edit->RepositoryItem(), nullptr);
    EXPECT_EQ(edit->GetActiveProperties(), edit->Properties());
    EXPECT_TRUE(edit->Properties()->OnPropertiesChanged) << "the own properties report again";
  }
}

TEST_F(EditorLinkTest, AnItemsChangeReachesEachEditorOnce) {
  for (TLinkProbeEdit* edit : edits_) edit->SetRepositoryItem(item_);
  // The counters are set back because linking may itself bring a report from the item's
  // properties; the test is about the change that follows.
  for (TLinkProbeEdit* edit : edits_) edit->itemChanges = 0;
  item_->Properties()->SetReadOnly(true);
  for (TLinkProbeEdit* edit : edits_) EXPECT_EQ(edit->itemChanges, 1);
  edits_[0]->SetRepositoryItem(nullptr);
  item_->Properties()->SetReadOnly(false);
  // The unlinked editor stays at 1 while the other goes from 1 to 2, so unlinking took one watcher
  // away and left the other in place.
  EXPECT_EQ(edits_[0]->itemChanges, 1) << "unlinked";
  EXPECT_EQ(edits_[1]->itemChanges, 2);
  EXPECT_EQ(item_->WatcherCount(), 1);
  FreeObject(edits_[1]);   // a freed editor leaves the item's watchers
  EXPECT_EQ(item_->WatcherCount(), 0);
}

// The item's properties are shared, so a report through them would normally reach both editors.
// New defaults in one editor's binding concern that editor alone: its count becomes 1 and the
// other's stays 0.
TEST_F(EditorLinkTest, NewDefaultsOfOneEditorsBindingReachThatEditorAlone) {
  for (TLinkProbeEdit* edit : edits_) edit->SetRepositoryItem(item_);
  for (TLinkProbeEdit* edit : edits_) edit->itemChanges = 0;
  edits_[0]->DataBinding()->DefaultValuesChanged();
  EXPECT_EQ(edits_[0]->itemChanges, 1);
  EXPECT_EQ(edits_[1]->itemChanges, 0);
  // The shared properties must not be left marked as being inside their change handler once the
  // single editor has been told.
  EXPECT_FALSE(item_->Properties()->IsInChangeHandler());
  // Only an editor's own properties are told of a new provider.
  int ownChanges = 0;
  edits_[1]->SetRepositoryItem(nullptr);
  // This replaces the handler by which the editor listens to its own properties, so the count is
  // of direct reports from them.
  edits_[1]->Properties()->OnPropertiesChanged = [&](TObject*) { ++ownChanges; };
  edits_[1]->Properties()->SetDefaultValuesProvider(edits_[1]->DataBinding()->GetDefaultValuesProvider());
  EXPECT_EQ(ownChanges, 1);
  // The binding of a standalone editor: data available and modifiable, nothing stored.
  TkxEditDataBinding* binding = edits_[1]->DataBinding();
  EXPECT_TRUE(binding->DataAvailable());
  EXPECT_TRUE(binding->GetDefaultValuesProvider()->AllowsModification());
  binding->SetStoredValue(Variant(5));
  // The value passed in is dropped. The check accepts both Null and Empty, because it matters that
  // 5 is not returned and not which of the two blanks is.
  EXPECT_TRUE(binding->GetStoredValue().IsNull() || binding->GetStoredValue().IsEmpty());
}

// The item is checked before anything is changed. After the exception the editor is still linked
// to the old item and still watches it, and the refused item has gained no watcher.
TEST_F(EditorLinkTest, AnUnacceptableItemRaisesAndKeepsTheOld) {
  TLinkProbeEdit* edit = edits_[0];
  edit->SetRepositoryItem(item_);
  TkxEditRepositoryItem* plain = repository_->CreateItem(ClassOf<TkxEditRepositoryItem>());
  // A try block is used instead of EXPECT_THROW because the text of the message is checked as
  // well.
  try {
    edit->SetRepositoryItem(plain);
    ADD_FAILURE() << "accepted";
  } catch (const EkxEditError& e) {
    EXPECT_EQ(std::string(e.what()), "The repository item is not acceptable");
  }
  EXPECT_EQ(edit->RepositoryItem(), item_);
  EXPECT_EQ(edit->GetActiveProperties(), item_->Properties());
  EXPECT_EQ(plain->WatcherCount(), 0);
  EXPECT_EQ(item_->WatcherCount(), 1);
  EXPECT_FALSE(edit->CanAcceptRepositoryItem(plain));
  EXPECT_TRUE(edit->CanAcceptRepositoryItem(nullptr)) << "no item: the own properties";
}

TEST_F(EditorLinkTest, AClosingPopupTellsTheOwnPropertiesThenTheItems) {
  auto* edit = new TFakeDropDownEdit(form_);
  edit->SetParent(form_);
  Log log;
  const auto closed = [&](const std::string& whose) {
    // The returned handler outlives the call that made it, so whose and edit are captured by copy;
    // a reference to the parameter would dangle. The log is a reference, as the handlers must
    // write to the one the test reads. A wrong sender lengthens the entry and so fails the
    // comparison.
    return [&log, edit, whose](TObject* Sender, Byte AReason) {
      log.push_back(whose + " " + std::to_string(AReason) + (Sender == edit ? "" : " from another sender"));
    };
  };
  edit->Properties()->OnClosePopup = closed("own");
  item_->Properties()->OnClosePopup = closed("item");
  edit->SetRepositoryItem(item_);
  edit->ClosePopup(3);
  EXPECT_EQ(log, (Log{"own 3", "item 3"}));
  log.clear();
  edit->SetRepositoryItem(nullptr);
  edit->ClosePopup(4);
  EXPECT_EQ(log, Log{"own 4"}) << "without an item only the own properties hear it";
  log.clear();
  // With the first handler empty, the popup must still reach the item's handler: an unassigned one
  // is passed over and does not end the sequence.
  edit->Properties()->OnClosePopup = nullptr;
  edit->SetRepositoryItem(item_);
  edit->ClosePopup(1);
  EXPECT_EQ(log, Log{"item 1"}) << "an unassigned handler is skipped";
}

TEST_F(EditorLinkTest, TheItemLinkIsStoredByNameAndReadBack) {
  // The item gets the form as its owner, unlike item_ of the fixture, so that it is written with
  // the form and can be found there by name after reading.
  TkxEditRepositoryItem* item = repository_->CreateItemEx(ClassOf<TkxEditRepositoryLinkProbeItem>(), form_);
  repository_->SetName("Repo");
  item->SetName("Item1");
  edits_[0]->SetName("Edit0");
  edits_[1]->SetName("Edit1");
  // One editor is linked and the other is not, so the image must mention the link exactly once;
  // comparing find with rfind checks that.
  edits_[0]->SetRepositoryItem(item);
  const std::string image = uitest::FormImageText(form_);
  EXPECT_NE(image.find("RepositoryItem = Item1"), std::string::npos) << image;
  EXPECT_EQ(image.find("RepositoryItem"), image.rfind("RepositoryItem")) << "no link, nothing stored";

  // The reader creates components from the class names in the image, so these classes have to be
  // registered before the form is read.
  RegisterClasses({ClassOf<TkxEditRepository>(), ClassOf<TkxEditRepositoryLinkProbeItem>(), ClassOf<TLinkProbeEdit>()});
  // The image was taken under the form's earlier name. Renaming the original keeps it from sharing
  // that name with the copy while both are alive.
  form_->SetName("Written");
  TForm* copy = ReadForm(image);
  auto* readItem = dynamic_cast<TkxEditRepositoryItem*>(copy->FindComponent("Item1"));
  auto* linked = dynamic_cast<TkxCustomEdit*>(copy->FindComponent("Edit0"));
  auto* unlinked = dynamic_cast<TkxCustomEdit*>(copy->FindComponent("Edit1"));
  ASSERT_TRUE(readItem != nullptr && linked != nullptr && unlinked != nullptr) << image;
  EXPECT_EQ(readItem->Repository(), copy->FindComponent("Repo"));
  EXPECT_EQ(linked->RepositoryItem(), readItem);
  EXPECT_EQ(linked->GetActiveProperties(), readItem->Properties());
  // Reading restores the live connection and not just the pointer: the linked editor is registered
  // as a watcher of the item that was read.
  EXPECT_EQ(readItem->WatcherCount(), 1);
  EXPECT_EQ(unlinked->RepositoryItem(), nullptr);
}

TEST_F(EditorLinkTest, ABindingAnswersFromTheProviderOfItsClassAndHandlesNoAction) {
  TNoDataBinding binding(edits_[0]);
  EXPECT_FALSE(binding.DataAvailable());
  TkxCustomEditProperties properties(nullptr);
  // The same provider answers in two ways: the binding asks it about data, and properties attached
  // to it take its read-only state as their default.
  properties.SetDefaultValuesProvider(binding.GetDefaultValuesProvider());
  EXPECT_TRUE(properties.ReadOnly()) << "the read-only source's default";
  properties.SetDefaultValuesProvider(nullptr);
  TBasicAction action(nullptr);
  // The cast gives both list elements the same pointer type; without it the type of the braced
  // list could not be deduced. The loop covers the derived binding and the one an ordinary editor
  // has.
  for (TkxEditDataBinding* b : {static_cast<TkxEditDataBinding*>(&binding), edits_[0]->DataBinding()}) {
    EXPECT_FALSE(b->ExecuteEditAction(&action));
    EXPECT_FALSE(b->UpdateEditAction(&action));
  }
  EXPECT_TRUE(edits_[0]->DataBinding()->DataAvailable()) << "the base provider has data";
}

// The second SetReadOnly(true) changes nothing, so OnDataSetChanged is called once. The other two
// handlers stay silent until their Notify methods are called, which leaves their counts at 1.
TEST(DataBinding, ReadOnlyChangesTellTheOwnerOnce) {
  TComponent owner(nullptr);
  TkxDataBinding binding(&owner, &owner);
  int dataSetChanges = 0, dataChanges = 0, updates = 0;
  binding.OnDataSetChanged = [&] { ++dataSetChanges; };
  binding.OnDataChanged = [&] { ++dataChanges; };
  binding.OnUpdateData = [&] { ++updates; };
  EXPECT_TRUE(binding.CanModify());
  binding.SetReadOnly(true);
  binding.SetReadOnly(true);
  EXPECT_EQ(dataSetChanges, 1);
  EXPECT_FALSE(binding.CanModify());
  EXPECT_FALSE(binding.CanModifySource());
  EXPECT_TRUE(binding.IsSourceReadOnly());
  binding.NotifyDataChanged();
  binding.NotifyUpdateData();
  EXPECT_EQ(dataChanges, 1);
  EXPECT_EQ(updates, 1);
  // No action is passed here, and the binding answers false, meaning not handled.
  EXPECT_FALSE(binding.ExecuteAction(nullptr));
  EXPECT_EQ(GetPersistentOwner(&binding), &owner);
  EXPECT_EQ(binding.DataComponent(), &owner);
}

}  // namespace
