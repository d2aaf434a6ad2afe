// TrpMasterFieldLink: one pair of key fields tying a detail pipeline (its parent) to its master.
// The detail reads its records in the order of DetailFieldName as DetailSortOrder says, whatever
// order its data holds; text keys compare as CollationType and IsCaseSensitive say, GUID keys as
// GuidCollationType says.
#pragma once

#include <string>

#include "report/core/objects/rp_relative.h"
#include "report/core/types/rp_types.h"

PR_ENUM(TrpCollationType, ctANSI, ctASCII, ctVariant)
PR_ENUM(TrpGuidCollationType, gcMSSQLServer, gcMSAccess, gcGuid, gcString)

class TrpMasterFieldLink : public TrpRelative {
  PR_CLASS(TrpMasterFieldLink, TrpRelative)

 public:
  explicit TrpMasterFieldLink(TComponent* AOwner) : TrpRelative(AOwner) {}

  std::string MasterFieldName;
  std::string DetailFieldName;
  TrpSortOrderType DetailSortOrder = soAscending;
  bool IsCaseSensitive = false;
  TrpCollationType CollationType = ctANSI;
  TrpGuidCollationType GuidCollationType = gcString;
};
