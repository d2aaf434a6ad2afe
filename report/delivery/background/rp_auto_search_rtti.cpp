/*
 * Moves auto-search criteria between a producer and a TrpAutoSearchGroups through the producer's
 * IrpAutoSearchProvider interface. CopyAutoSearchFieldsToGroups fills the groups with ownerless
 * copies, and CopyAutoSearchFields later writes their values into another producer and frees them.
 * Both copy through TakeCriterion, so a criterion is carried over the same way in either
 * direction.
 */
#include "report/delivery/background/rp_auto_search_rtti.h"

#include <vector>

#include "platform/classes/components/component.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/autosearch/rp_auto_search_groups.h"
#include "report/core/objects/rp_auto_search_provider.h"
#include "report/core/types/rp_exceptions.h"

IrpAutoSearchProvider* TrpAutoSearchRTTI::ProviderOf(TComponent* Producer) {
  // The cast gives nullptr for a null Producer as well as for one without the interface, so the
  // callers need a single test.
  return dynamic_cast<IrpAutoSearchProvider*>(Producer);
}

Integer TrpAutoSearchRTTI::GetAutoSearchFieldCount(TComponent* Producer) {
  const IrpAutoSearchProvider* provider = ProviderOf(Producer);
  return provider != nullptr ? provider->GetAutoSearchFieldCount() : 0;
}

TrpAutoSearchField* TrpAutoSearchRTTI::GetAutoSearchField(TComponent* Producer, Integer Index) {
  const IrpAutoSearchProvider* provider = ProviderOf(Producer);
  return provider != nullptr ? provider->GetAutoSearchField(Index) : nullptr;
}

void TrpAutoSearchRTTI::TakeCriterion(TrpAutoSearchField* Target, TrpAutoSearchField* Source) {
  Target->Assign(Source);
  Target->AssignValues(Source);
}

void TrpAutoSearchRTTI::CopyAutoSearchFieldsToGroups(TComponent* Producer, TrpAutoSearchGroups* Groups) {
  std::vector<TrpAutoSearchField*> copies;
  for (Integer i = 0; i < GetAutoSearchFieldCount(Producer); ++i) {
    auto* copy = new TrpAutoSearchField(nullptr);
    copies.push_back(copy);
    TakeCriterion(copy, GetAutoSearchField(Producer, i));
  }
  Groups->BuildGroups(copies);
}

void TrpAutoSearchRTTI::CopyAutoSearchFields(TComponent* Producer, TrpAutoSearchGroups* Groups) {
  std::vector<TrpAutoSearchField*> fields;
  Groups->GetFields(fields);
  // The guard stands before the provider lookup so that the early returns and the exception below
  // free the fields too.
  ScopeExit freeFields([&fields] {
    for (TrpAutoSearchField* field : fields) FreeObject(field);
  });
  IrpAutoSearchProvider* provider = ProviderOf(Producer);
  if (fields.empty() || provider == nullptr) return;
  const Integer own = provider->GetAutoSearchFieldCount();
  if (own == 0) {
    // The new field gets its definition from the arguments, then TakeCriterion adds the rest,
    // including the entered values.
    for (TrpAutoSearchField* field : fields)
      TakeCriterion(provider->CreateAutoSearchField(field->TableName(), field->FieldName(), field->FieldAlias(),
                                                    field->DataType(), field->SearchOperator(),
                                                    field->SearchExpression(), field->Mandatory()),
                    field);
    return;
  }
  // Fields are paired by position, so the counts must agree before anything is written: 3 own
  // fields against 2 in the request raise with the producer still unchanged.
  if (own != static_cast<Integer>(fields.size()))
    throw EBackgroundPrintError(
        "TrpAutoSearchRTTI.CopyAutoSearchFields: The report in the background thread has different autosearch "
        "fields than the request.");
  for (Integer i = 0; i < own; ++i) TakeCriterion(provider->GetAutoSearchField(i), fields[i]);
}
