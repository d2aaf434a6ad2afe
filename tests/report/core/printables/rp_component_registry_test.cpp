// The report component registry: a class registered twice keeps one entry with the second values,
// unregistering touches the class registry and the entry, and without the unit's hooks both
// operations raise.
#include "report/core/printables/rp_component_registry.h"

#include <gtest/gtest.h>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/bands/rp_component.h"

namespace {

// A registrable class whose generation does nothing; the tests need just its class reference and
// its name.
class TRegLabel : public TrpComponent {
  PR_CLASS(TRegLabel, TrpComponent)

 public:
  explicit TRegLabel(TComponent* AOwner) : TrpComponent(AOwner) {}
  void Generate() override {}
};

class TRegShape : public TrpComponent {
  PR_CLASS(TRegShape, TrpComponent)

 public:
  explicit TRegShape(TComponent* AOwner) : TrpComponent(AOwner) {}
  void Generate() override {}
};

PR_IMPLEMENT_CLASS(TRegLabel)
PR_IMPLEMENT_CLASS(TRegShape)

// Runs each test with the registry's unit started, and stops it afterwards.
class ComponentRegistryTest : public ::testing::Test {
 protected:
  ComponentRegistryTest() { rpCmpRegUnit.initialize(); }
  ~ComponentRegistryTest() override { rpCmpRegUnit.finalize(); }
  // Looks the entry up by class name. The result is null when the unit is stopped and there is no
  // registry, and also when the class is not listed and IndexOf gives -1.
  static const TrpRegComponent* Entry(TClass cls) {
    TrpRegList* registry = ReportComponentRegistry();
    const Integer index = registry != nullptr ? registry->IndexOf(cls->ClassName()) : -1;
    return index >= 0 ? dynamic_cast<const TrpRegComponent*>(registry->Objects(index)) : nullptr;
  }
};

TEST_F(ComponentRegistryTest, ASecondRegistrationReplacesTheEntry) {
  RegisterReportComponent(TRegLabel::StaticClass(), "Standard Components", 0, 172, "", 0);
  // Each value after the class differs from the first call. The hint number going from 172 to 0
  // shows that the old values are replaced outright, not kept where the new one is zero.
  RegisterReportComponent(TRegLabel::StaticClass(), "Advanced Components", 4, 0, "Label", 7);
  ASSERT_EQ(ReportComponentRegistry()->Count(), 1);
  const TrpRegComponent* entry = Entry(TRegLabel::StaticClass());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->ComponentClass(), TRegLabel::StaticClass());
  EXPECT_EQ(entry->ToolbarName(), "Advanced Components");
  EXPECT_EQ(entry->ToolbarPosition(), 4);
  EXPECT_EQ(entry->HintMessage(), 0);
  EXPECT_EQ(entry->Hint(), "Label");
  EXPECT_EQ(entry->Instance(), 7U);
  EXPECT_EQ(GetClass("TRegLabel"), TRegLabel::StaticClass());

  // One call has to clear both places: the report registry's entry and the name lookup through
  // GetClass.
  UnregisterReportComponent(TRegLabel::StaticClass());
  EXPECT_EQ(ReportComponentRegistry()->Count(), 0);
  EXPECT_EQ(GetClass("TRegLabel"), nullptr);
}

TEST_F(ComponentRegistryTest, UnregisteringAnUnregisteredClassTouchesOnlyTheClassRegistry) {
  RegisterReportComponent(TRegLabel::StaticClass(), "Standard Components", 0, 172, "", 0);
  // The shape goes into the class registry alone, so the report registry has no entry to remove
  // for it.
  RegisterClass(TRegShape::StaticClass());
  UnregisterReportComponent(TRegShape::StaticClass());
  EXPECT_EQ(GetClass("TRegShape"), nullptr);
  EXPECT_EQ(ReportComponentRegistry()->Count(), 1);
  EXPECT_NE(GetClass("TRegLabel"), nullptr);
  // A null class is accepted without raising. The label is then unregistered so that it does not
  // stay in the class registry after this test.
  UnregisterReportComponent(nullptr);
  UnregisterReportComponent(TRegLabel::StaticClass());
}

TEST_F(ComponentRegistryTest, WithoutTheUnitBothOperationsRaise) {
  RegisterReportComponent(TRegLabel::StaticClass(), "Standard Components", 0, 172, "", 0);
  // Stopping the unit takes the registry away, and the accessor then returns null instead of an
  // empty list.
  rpCmpRegUnit.finalize();
  EXPECT_EQ(ReportComponentRegistry(), nullptr);
  // Turns a call into its error text. A call that raises nothing yields "no error", so the
  // comparison fails with a readable difference; exceptions of other types pass through.
  const auto message = [](auto&& call) {
    try {
      call();
    } catch (const EComponentError& e) {
      return std::string(e.Message());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([] { RegisterReportComponent(TRegShape::StaticClass(), "Standard Components", 1, 0, "", 0); }),
            "Unable to register component classes.");
  EXPECT_EQ(message([] { UnregisterReportComponent(TRegShape::StaticClass()); }),
            "Unable to unregister component classes.");
  // The unit is started again because the fixture's destructor will stop it once more. The label,
  // registered before the stop, is taken straight out of the class registry.
  rpCmpRegUnit.initialize();
  UnRegisterClass(TRegLabel::StaticClass());
}

}  // namespace
