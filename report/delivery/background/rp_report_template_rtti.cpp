/*
 * Moves a report's state between its template and a stream. Both public methods find the template
 * with TemplateOf, do nothing on null, and transfer inside Quietly, whose restore runs even when
 * the transfer throws.
 */
#include "report/delivery/background/rp_report_template_rtti.h"

#include "platform/classes/components/component.h"
#include "platform/classes/streams/stream.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/core/scripting/sc_rtti.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/templates/rp_template.h"

TrpTemplate* TrpReportTemplateRTTI::TemplateOf(TComponent* Producer) {
  if (Producer == nullptr) return nullptr;
  const TscRTTIClass description = GetRTTI(Producer->ClassType());
  if (description == nullptr) return nullptr;
  TscValue value;
  if (!description->GetPropValue(Producer, "Template", value)) return nullptr;
  // An object of another class gives null, so the callers treat the report as one without a
  // template.
  return dynamic_cast<TrpTemplate*>(value.ObjectValue);
}

namespace {

// Runs Transfer with Template's broadcast events off, and puts them back however it ends.
template <class F>
void Quietly(TrpTemplate* Template, F Transfer) {
  // The earlier value is kept so that a template already silent stays silent.
  const bool broadcast = Template->BroadcastEvents();
  Template->SetBroadcastEvents(false);
  ScopeExit restore([&] { Template->SetBroadcastEvents(broadcast); });
  Transfer();
}

}  // namespace

void TrpReportTemplateRTTI::SaveTemplate(TComponent* Producer, TStream* Stream) {
  if (TrpTemplate* reportTemplate = TemplateOf(Producer))
    Quietly(reportTemplate, [&] { reportTemplate->SaveToStream(Stream); });
}

void TrpReportTemplateRTTI::LoadTemplate(TComponent* Producer, TStream* Stream) {
  if (TrpTemplate* reportTemplate = TemplateOf(Producer)) {
    Quietly(reportTemplate, [&] {
      // A stream SaveTemplate has just filled stands at its end, where nothing is left to load.
      Stream->SetPosition(0);
      reportTemplate->LoadFromStream(Stream);
    });
  }
}
