#include "report/core/reports/rp_report_routines.h"

#include <memory>

#include "platform/classes/component.h"
#include "platform/core/int_text.h"
#include "report/core/objects/rp_designer.h"
#include "report/core/reports/rp_custom_report.h"

TComponent* CreateReportComponent(TComponent* Report, TClass ComponentClass) {
  auto* report = dynamic_cast<TrpCommunicator*>(Report);
  if (report == nullptr || ComponentClass == nullptr || !ComponentClass->InheritsFrom(TComponent::StaticClass()))
    return nullptr;
  const auto* custom = dynamic_cast<TrpCustomReport*>(Report);
  TrpFormDesigner* designer =
      custom != nullptr && custom->ReportDesigner() == nullptr ? nullptr : report->GetFormDesigner();
  TComponent* component = nullptr;
  if (designer != nullptr) {
    component = designer->CreateComponent(ComponentClass, nullptr, -1, -1, -1, -1);
    if (component == nullptr) return nullptr;
    component->SetName(report->GetUniqueName(component));
  } else {
    std::unique_ptr<TComponent, TObjectDeleter> made(CreateInstance<TComponent>(ComponentClass, nullptr));
    made->SetName(report->GetUniqueName(made.get()));
    TComponent* owner = Report->Owner() != nullptr ? Report->Owner() : Report;
    owner->InsertComponent(made.get());
    component = made.release();
  }
  if (auto* communicator = dynamic_cast<TrpCommunicator*>(component))
    communicator->SetUserName(report->GetUniqueUserName(component));
  return component;
}

bool ExtractUserNameNumber(const std::string& Prefix, TObject* Communicator, Integer& Number) {
  const auto* communicator = dynamic_cast<TrpCommunicator*>(Communicator);
  if (communicator == nullptr) return false;
  const std::string name = communicator->GetUserName();
  if (name.compare(0, Prefix.size(), Prefix) != 0) return false;
  Number = StrToIntDef(std::string_view(name).substr(Prefix.size()), 0);
  return Number > 0;
}
