// The auto-search criteria of a report applied to rtm's text pipelines: once the criteria's values
// are known (entered in the auto-search dialog, or as the template stores them), each text
// pipeline a criterion names (DataPipelineName, ignoring case) reads a copy of its file that holds
// only the records every such criterion accepts.  Criteria showing all values, disabled ones and
// those without a value (blank and not blank need none) accept every record.
//
// A criterion of a number or date type compares values as the field reads them: a number, date or
// time field's value (a date field's day numbers, docs/format-text-pipeline.md) and, where the
// field cannot read a record's text, the criterion's own reading of it (TextToValue: a date in the
// locale's form, as before); a text neither can read raises the pipeline's "Invalid Value: FIELD =
// 'TEXT'".  Its values are its own reading of its items, else the field's (a day number); both
// taken as the field takes a value (a date field's whole day, a time field's time of day).  Over a
// string or Boolean field it reads the record's text as before.  A criterion of any other type
// compares texts ignoring the case of A-Z.  "Begins with" compares the start of the text.  An empty
// field text is accepted only by the negative operators (not equal, does not begin with, not
// between, not in the list) and by "is blank".
#pragma once

#include <map>
#include <string>
#include <vector>

class TComponent;
class TrpAutoSearchField;
class TrpReport;
class TrpTextPipeline;

class TRtmSearchFilter {
 public:
  TRtmSearchFilter() = default;
  // Removes the copies made.
  ~TRtmSearchFilter();
  TRtmSearchFilter(const TRtmSearchFilter&) = delete;
  TRtmSearchFilter& operator=(const TRtmSearchFilter&) = delete;

  // Points each text pipeline of Owner that a criterion of Report narrows at its filtered copy.
  // Each application filters the pipeline's own file (the one it named before the first), so a
  // second search is not made over the first one's result; a pipeline no longer narrowed reads its
  // own file again.
  void Apply(TComponent* Owner, TrpReport* Report);
  // The file Pipeline reads as the user named it: its own, not the filtered copy it reads now.
  std::string OwnFileName(const TrpTextPipeline* Pipeline) const;
  // Whether the criteria narrowed Pipeline to no record.
  bool AcceptedNone(const TrpTextPipeline* Pipeline) const;
  // Whether FileName is a filtered copy a filter of this process made (and has not removed yet).
  static bool IsCopy(const std::string& FileName);

 private:
  std::vector<std::string> copies_;
  std::map<const TrpTextPipeline*, std::string> originals_;
  std::map<const TrpTextPipeline*, bool> acceptedNone_;
};
