/*
 * Holds an auto-search criterion's operator words and joins field, operator and expression into
 * its description.
 */
#include "report/core/seams/rp_auto_search_field.h"

#include <array>

PR_IMPLEMENT_CLASS(TrpAutoSearchField)

namespace {

// GetDescription indexes this table by the operator's numeric value, so the words must keep the
// enumeration's order.
constexpr std::array<const char*, 14> kAutoSearchOperatorWords = {
    "=", "<>", "<", "<=", ">", ">=", "like", "not like", "between", "not between", "in", "not in", "is blank",
    "is not blank"};

}  // namespace

std::string TrpAutoSearchField::GetDescription() const {
  const std::string& field = fieldAlias_.empty() ? fieldName_ : fieldAlias_;
  std::string text = (isFirst_ ? "Where " : "and ") + field + " " +
                     kAutoSearchOperatorWords[static_cast<std::size_t>(searchOperator_)];
  // The two blank tests take no value, so any stored expression stays out of the text.
  if (searchOperator_ != soBlank && searchOperator_ != soNotBlank) text += " " + searchExpression_;
  return text;
}
