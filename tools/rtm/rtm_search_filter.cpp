#include "tools/rtm/rtm_search_filter.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <map>
#include <optional>

#include "platform/classes/components/component.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/data/rp_text_values.h"
#include "report/core/reports/rp_report.h"
#include "report/core/utilities/rp_file_utils.h"

namespace {

bool RtmIsValueType(TrpDataType DataType) {
  switch (DataType) {
    case dtDate: case dtTime: case dtDateTime: case dtInteger: case dtLongint:
    case dtSingle: case dtDouble: case dtExtended: case dtCurrency:
      return true;
    default:
      return false;
  }
}

bool RtmIsNegative(TrpSearchOperatorType Operator) {
  return Operator == soNotEqual || Operator == soNotLike || Operator == soNotBetween || Operator == soNotInList;
}

// One criterion over the records of its pipeline: how it reads and compares the field's values.
class TRtmCriterion {
 public:
  TRtmCriterion(const TrpAutoSearchField& Criterion, TrpTextPipeline& Pipeline)
      : criterion_(Criterion), pipeline_(Pipeline) {
    const TrpField* field = Pipeline.GetFieldForName(Criterion.FieldName());
    fieldType_ = field != nullptr ? field->DataType() : dtString;
    fieldReadsValues_ = IsTextValueType(fieldType_);
    byValue_ = RtmIsValueType(Criterion.DataType());
    const TrpSearchOperatorType searchOperator = Criterion.SearchOperator();
    if (searchOperator >= soBetween && searchOperator <= soNotInList) {
      TStringList items;
      items.SetCommaText(Criterion.SearchExpression());
      for (Integer i = 0; i < items.Count(); ++i) items_.push_back(items.Strings(i));
    } else if (!Criterion.SearchExpression().empty()) {
      items_.push_back(Criterion.SearchExpression());
    }
    if (!byValue_ || searchOperator == soLike || searchOperator == soNotLike) return;
    for (const std::string& item : items_) values_.push_back(ItemValue(item));
  }

  // Whether the pipeline's current record meets the criterion.
  bool Accepts() {
    const std::string text = pipeline_.GetFieldAsString(criterion_.FieldName());
    const TrpSearchOperatorType searchOperator = criterion_.SearchOperator();
    if (searchOperator == soBlank) return text.empty();
    if (searchOperator == soNotBlank) return !text.empty();
    if (items_.empty()) return true;
    const bool negative = RtmIsNegative(searchOperator);
    if (text.empty()) return negative;
    return PositiveMatch(text) != negative;
  }

 private:
  // Text as the criterion reads it (TextToValue of its number or date type).
  double CriterionValue(const std::string& Text) const { return criterion_.TextToValue(Text).AsDouble(); }

  // A number, date or time as the field takes it: a date field's whole day, a time field's time.
  double AsField(double Value) const {
    if (fieldType_ == dtDate) return std::trunc(Value);
    if (fieldType_ == dtTime) return Value - std::trunc(Value);
    return Value;
  }

  // One of the criterion's values: as it reads it (a date in the locale's form), else as the field
  // reads a text (a day number).
  double ItemValue(const std::string& Item) const {
    if (Item.empty()) throw Exception("The search value of " + criterion_.FieldName() + " is empty");
    try {
      return AsField(CriterionValue(Item));
    } catch (const Exception& e) {
      if (fieldReadsValues_) {
        try {
          return AsField(TextValue(fieldType_, Item).AsDouble());
        } catch (const Exception&) {
        }
      }
      throw Exception("The search value of " + criterion_.FieldName() + ": " + e.Message());
    }
  }

  // The current record's value, whose text (quotes stripped) is Text: as the field reads it, else
  // as the criterion does (so that dates in the locale's form compare as they did); "Invalid Value"
  // when neither can.
  double RecordValue(const std::string& Text) const {
    if (!fieldReadsValues_) {
      try {
        return CriterionValue(Text);
      } catch (const Exception&) {
        throw EDataError(InvalidValueText(criterion_.FieldName(), Text));
      }
    }
    try {
      return pipeline_.GetFieldValue(criterion_.FieldName()).AsDouble();
    } catch (const EDataError&) {
      try {
        return AsField(CriterionValue(Text));
      } catch (const Exception&) {
      }
      throw;
    }
  }

  // Below zero, zero or above zero as the record's text Text is below, equal to or above item I.
  int Compare(const std::string& Text, std::size_t I, std::optional<double>& Record) const {
    if (!byValue_) return CompareText(Text, items_[I]);
    if (!Record) Record = RecordValue(Text);
    const double value = values_[I];
    return *Record < value ? -1 : (*Record > value ? 1 : 0);
  }

  // The accepting test of the operator's positive form.
  bool PositiveMatch(const std::string& Text) const {
    std::optional<double> record;
    const std::string& first = items_.front();
    switch (criterion_.SearchOperator()) {
      case soEqual: case soNotEqual: return Compare(Text, 0, record) == 0;
      case soLessThan: return Compare(Text, 0, record) < 0;
      case soLessThanOrEqualTo: return Compare(Text, 0, record) <= 0;
      case soGreaterThan: return Compare(Text, 0, record) > 0;
      case soGreaterThanOrEqualTo: return Compare(Text, 0, record) >= 0;
      case soLike: case soNotLike: return Text.size() >= first.size() && SameText(Text.substr(0, first.size()), first);
      case soBetween: case soNotBetween:
        return items_.size() < 2 || (Compare(Text, 0, record) >= 0 && Compare(Text, 1, record) <= 0);
      default:
        for (std::size_t i = 0; i < items_.size(); ++i)
          if (Compare(Text, i, record) == 0) return true;
        return false;
    }
  }

  const TrpAutoSearchField& criterion_;
  TrpTextPipeline& pipeline_;
  TrpDataType fieldType_;
  bool fieldReadsValues_;   // a number, date or time field
  bool byValue_;            // a criterion of a number or date type: compared as numbers (days)
  std::vector<std::string> items_;
  std::vector<double> values_;
};

bool RtmNarrows(const TrpAutoSearchField& Field) { return Field.CriteriaEnabled() && !Field.ShowAllValues(); }

// The pipeline a criterion names: its DataPipelineName, else (templates do not store that name) its
// TableName; a pipeline answers to its component name or its user name.
bool RtmNamesPipeline(const TrpAutoSearchField& Field, const TrpTextPipeline& Pipeline) {
  const std::string& name = Field.DataPipelineName().empty() ? Field.TableName() : Field.DataPipelineName();
  return SameText(Pipeline.Name(), name) || SameText(Pipeline.GetUserName(), name);
}

// The records of Pipeline that every one of Criteria accepts, as the file holds them (line ends
// and the byte order mark before the first included): the filtered copy's bytes.  Taken from the
// reader, so that a copy is what the pipeline read whatever its line ends, and a stream is not read
// a second time.
struct TRtmAccepted {
  std::string bytes;
  bool none = true;
};

TRtmAccepted RtmAcceptedRecords(TrpTextPipeline* Pipeline, const std::vector<TrpAutoSearchField*>& Criteria) {
  // The criteria's values first: one that is no value is refused before any record is read.
  std::vector<TRtmCriterion> criteria;
  criteria.reserve(Criteria.size());
  for (const TrpAutoSearchField* field : Criteria) criteria.emplace_back(*field, *Pipeline);
  TRtmAccepted accepted;
  Pipeline->Open();
  accepted.bytes = Pipeline->Reader().Preamble();
  Pipeline->First();
  while (!Pipeline->GetEOF()) {
    bool all = true;
    for (TRtmCriterion& criterion : criteria) all = all && criterion.Accepts();
    if (all) {
      accepted.bytes += Pipeline->Reader().RecordBytes();
      accepted.none = false;
    }
    Pipeline->Next();
  }
  Pipeline->Close();
  return accepted;
}

// The copies every filter of the process made: a background print's filter works on its own thread.
std::mutex copiesLock;
std::set<std::string> allCopies;

}  // namespace

TRtmSearchFilter::~TRtmSearchFilter() {
  std::lock_guard lock(copiesLock);
  for (const std::string& copy : copies_) {
    std::remove(copy.c_str());
    allCopies.erase(copy);
  }
}

bool TRtmSearchFilter::IsCopy(const std::string& FileName) {
  std::lock_guard lock(copiesLock);
  return allCopies.contains(FileName);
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
    const TRtmAccepted accepted = RtmAcceptedRecords(pipeline, fields);
    acceptedNone_[pipeline] = accepted.none;
    const std::string copy = GetTempFileName(GetTempFolder(), "rtm");
    if (copy.empty()) throw Exception("Unable to create a temporary file");
    copies_.push_back(copy);
    {
      std::lock_guard lock(copiesLock);
      allCopies.insert(copy);
    }
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out << accepted.bytes;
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
