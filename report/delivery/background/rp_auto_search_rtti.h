// TrpAutoSearchRTTI: carries a report's auto-search criteria from the report on the screen to a
// background print request, and from the request to the report printed on the worker, through
// the report's auto-search interface (IrpAutoSearchProvider).  A producer without the interface
// has no criteria.
#pragma once

#include "platform/core/runtime/types.h"

class IrpAutoSearchProvider;
class TComponent;
class TrpAutoSearchField;
class TrpAutoSearchGroups;

class TrpAutoSearchRTTI {
 public:
  TrpAutoSearchRTTI() = delete;

  static Integer GetAutoSearchFieldCount(TComponent* Producer);
  // Nil without the interface.
  static TrpAutoSearchField* GetAutoSearchField(TComponent* Producer, Integer Index);
  static bool HasAutoSearchFields(TComponent* Producer) { return GetAutoSearchFieldCount(Producer) != 0; }
  // Groups := a copy (no owner, which the caller frees through Groups->GetFields) of each of
  // Producer's criteria, with the values the user entered.
  static void CopyAutoSearchFieldsToGroups(TComponent* Producer, TrpAutoSearchGroups* Groups);
  // Producer's criteria take the values of the criteria of Groups, in order; a producer without
  // criteria of its own gets one made for each.  A producer whose criteria differ in number raises
  // EBackgroundPrintError "TrpAutoSearchRTTI.CopyAutoSearchFields: The report in the background
  // thread has different autosearch fields than the request."  The criteria of Groups are freed
  // afterwards in every case.
  static void CopyAutoSearchFields(TComponent* Producer, TrpAutoSearchGroups* Groups);

 private:
  static IrpAutoSearchProvider* ProviderOf(TComponent* Producer);
  // Target takes every value of Source, then the values a user enters through their writers.
  static void TakeCriterion(TrpAutoSearchField* Target, TrpAutoSearchField* Source);
};
