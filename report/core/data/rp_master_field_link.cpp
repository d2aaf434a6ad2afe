/*
 * Publishes the link's key fields and comparison settings by name, bound straight to the data
 * members, so writing one runs no setter.
 */
#include "report/core/data/rp_master_field_link.h"

#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TrpMasterFieldLink) {
  p.Property("MasterFieldName", &TrpMasterFieldLink::MasterFieldName);
  p.Property("DetailFieldName", &TrpMasterFieldLink::DetailFieldName);
  p.Property("DetailSortOrder", &TrpMasterFieldLink::DetailSortOrder).NoDefault();
  // This default and the next repeat the class's initial values; change both sides together.
  p.Property("IsCaseSensitive", &TrpMasterFieldLink::IsCaseSensitive).Default(false);
  p.Property("CollationType", &TrpMasterFieldLink::CollationType).Default(ctANSI);
  p.Property("GuidCollationType", &TrpMasterFieldLink::GuidCollationType).NoDefault();
}
