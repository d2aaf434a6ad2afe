// IrpAutoSearchProvider: what a report offers about its auto-search criteria (background printing
// copies them, the dialog reads them).  Not reference counted.
#pragma once

#include <string>

#include "platform/classes/components/interface.h"
#include "report/core/types/rp_types.h"

class TrpAutoSearchField;

// Callers reach the criteria by index through the first two methods; the two Create methods each
// hand back the field object that they make.
class IrpAutoSearchProvider : public IInterface {
 public:
  virtual Integer GetAutoSearchFieldCount() const = 0;
  virtual TrpAutoSearchField* GetAutoSearchField(Integer Index) const = 0;
  // Names a data pipeline and a field; unlike CreateAutoSearchField it takes no alias and no data
  // type.
  virtual TrpAutoSearchField* CreateAutoSearchCriteria(const std::string& DataPipelineName,
                                                       const std::string& FieldName, TrpSearchOperatorType Operator,
                                                       const std::string& Expression, bool Mandatory) = 0;
  virtual TrpAutoSearchField* CreateAutoSearchField(const std::string& TableName, const std::string& FieldName,
                                                    const std::string& FieldAlias, TrpDataType DataType,
                                                    TrpSearchOperatorType Operator, const std::string& Expression,
                                                    bool Mandatory) = 0;

 protected:
  // Protected and not virtual: code that holds only this interface cannot delete through it, so
  // the object's lifetime stays with its holder.
  ~IrpAutoSearchProvider() = default;
};
