#include "tools/rtm/rtm_search_filter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/classes/components/component.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/reports/rp_report.h"
#include "report/core/utilities/rp_file_utils.h"

namespace {

bool RtmComparesAsValue(TrpDataType DataType) {
  switch (DataType) {
    case dtDate: case dtTime: case dtDateTime: case dtInteger: case dtLongint:
    case dtSingle: case dtDouble: case dtExtended: case dtCurrency:
      return true;
    default:
      return false;
  }
}

// Below zero, zero or above zero as Text is below, equal to or above Value.
int RtmCompare(const TrpAutoSearchField& Field, const std::string& Text, const std::string& Value) {
  if (!RtmComparesAsValue(Field.DataType())) return CompareText(Text, Value);
  const double text = Field.TextToValue(Text).AsDouble();
  const double value = Field.TextToValue(Value).AsDouble();
  return text < value ? -1 : (text > value ? 1 : 0);
}

bool RtmIsNegative(TrpSearchOperatorType Operator) {
  return Operator == soNotEqual || Operator == soNotLike || Operator == soNotBetween || Operator == soNotInList;
}

// The accepting test of the operator's positive form.
bool RtmPositiveMatch(const TrpAutoSearchField& Field, const std::string& Text, const TStringList& Values) {
  const std::string& first = Values.Strings(0);
  switch (Field.SearchOperator()) {
    case soEqual: case soNotEqual: return RtmCompare(Field, Text, first) == 0;
    case soLessThan: return RtmCompare(Field, Text, first) < 0;
    case soLessThanOrEqualTo: return RtmCompare(Field, Text, first) <= 0;
    case soGreaterThan: return RtmCompare(Field, Text, first) > 0;
    case soGreaterThanOrEqualTo: return RtmCompare(Field, Text, first) >= 0;
    case soLike: case soNotLike: return Text.size() >= first.size() && SameText(Text.substr(0, first.size()), first);
    case soBetween: case soNotBetween:
      return Values.Count() < 2 || (RtmCompare(Field, Text, first) >= 0 && RtmCompare(Field, Text, Values.Strings(1)) <= 0);
    default:
      for (Integer i = 0; i < Values.Count(); ++i)
        if (RtmCompare(Field, Text, Values.Strings(i)) == 0) return true;
      return false;
  }
}

bool RtmNarrows(const TrpAutoSearchField& Field) { return Field.CriteriaEnabled() && !Field.ShowAllValues(); }

// The pipeline a criterion names: its DataPipelineName, else (templates do not store that name) its
// TableName; a pipeline answers to its component name or its user name.
bool RtmNamesPipeline(const TrpAutoSearchField& Field, const TrpTextPipeline& Pipeline) {
  const std::string& name = Field.DataPipelineName().empty() ? Field.TableName() : Field.DataPipelineName();
  return SameText(Pipeline.Name(), name) || SameText(Pipeline.GetUserName(), name);
}

// The file's records: its lines, each with its line end (a record is a line ending at LF; the last
// needs none).
std::vector<std::string> RtmRecordLines(const std::string& FileName) {
  std::ifstream file(FileName, std::ios::binary);
  if (!file) throw Exception("Unable to read " + FileName);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(start, next - start));
    start = next;
  }
  return lines;
}

// Whether each record of Pipeline passes every one of Criteria.
std::vector<bool> RtmAcceptedRecords(TrpTextPipeline* Pipeline, const std::vector<TrpAutoSearchField*>& Criteria) {
  std::vector<bool> accepted;
  Pipeline->Open();
  Pipeline->First();
  while (!Pipeline->GetEOF()) {
    bool all = true;
    for (const TrpAutoSearchField* field : Criteria)
      all = all && RtmCriterionAccepts(*field, Pipeline->GetFieldAsString(field->FieldName()));
    accepted.push_back(all);
    Pipeline->Next();
  }
  Pipeline->Close();
  return accepted;
}

}  // namespace

bool RtmCriterionAccepts(const TrpAutoSearchField& Field, const std::string& Text) {
  const TrpSearchOperatorType searchOperator = Field.SearchOperator();
  if (searchOperator == soBlank) return Text.empty();
  if (searchOperator == soNotBlank) return !Text.empty();
  TStringList values;
  const bool list = searchOperator >= soBetween && searchOperator <= soNotInList;
  if (list) values.SetCommaText(Field.SearchExpression());
  else if (!Field.SearchExpression().empty()) values.Add(Field.SearchExpression());
  if (values.Count() == 0) return true;
  const bool negative = RtmIsNegative(searchOperator);
  if (Text.empty()) return negative;
  return RtmPositiveMatch(Field, Text, values) != negative;
}

TRtmSearchFilter::~TRtmSearchFilter() {
  for (const std::string& copy : copies_) std::remove(copy.c_str());
}

void TRtmSearchFilter::Apply(TComponent* Owner, TrpReport* Report) {
  std::map<TrpTextPipeline*, std::vector<TrpAutoSearchField*>> criteria;
  for (Integer i = 0; i < Report->GetAutoSearchFieldCount(); ++i) {
    TrpAutoSearchField* field = Report->GetAutoSearchField(i);
    if (!RtmNarrows(*field)) continue;
    for (Integer c = 0; c < Owner->ComponentCount(); ++c) {
      auto* pipeline = dynamic_cast<TrpTextPipeline*>(Owner->Components(c));
      if (pipeline != nullptr && RtmNamesPipeline(*field, *pipeline)) criteria[pipeline].push_back(field);
    }
  }
  // A pipeline a run left open keeps reading the file it opened: each is closed before it is
  // pointed elsewhere, and the next run opens what it names then.
  for (const auto& [constPipeline, original] : originals_) {
    auto* pipeline = const_cast<TrpTextPipeline*>(constPipeline);
    if (pipeline->GetActive()) pipeline->Close();
    pipeline->SetFileName(original);
  }
  acceptedNone_.clear();
  for (const auto& [pipeline, fields] : criteria) {
    if (pipeline->GetActive()) pipeline->Close();
    originals_.try_emplace(pipeline, pipeline->FileName());
    const std::vector<bool> accepted = RtmAcceptedRecords(pipeline, fields);
    acceptedNone_[pipeline] = std::find(accepted.begin(), accepted.end(), true) == accepted.end();
    const std::vector<std::string> lines = RtmRecordLines(pipeline->FileName());
    if (lines.size() != accepted.size())
      throw Exception(pipeline->FileName() + ": the records read do not match the file's lines");
    const std::string copy = GetTempFileName(GetTempFolder(), "rtm");
    if (copy.empty()) throw Exception("Unable to create a temporary file");
    copies_.push_back(copy);
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (accepted[i]) out << lines[i];
    if (!out.flush()) throw Exception("Unable to write " + copy);
    pipeline->SetFileName(copy);
  }
}

std::string TRtmSearchFilter::OwnFileName(const TrpTextPipeline* Pipeline) const {
  const auto original = originals_.find(Pipeline);
  return original != originals_.end() ? original->second : Pipeline->FileName();
}

bool TRtmSearchFilter::AcceptedNone(const TrpTextPipeline* Pipeline) const {
  const auto none = acceptedNone_.find(Pipeline);
  return none != acceptedNone_.end() && none->second;
}
