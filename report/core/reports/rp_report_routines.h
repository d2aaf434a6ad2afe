// Routines of the report library that work across the objects of a report.
#pragma once

#include <string>

#include "platform/classes/components/object.h"

class TComponent;
class TrpCommunicator;
class TrpComponent;
class TrpCustomReport;
class TrpDataPipeline;
class TrpStretchable;

// A new component of ComponentClass for Report (a communicator, normally a report): made by the
// form designer when Report has one (a report without ReportDesigner has none), else by the class
// with no owner and given to Report's owner (Report itself when it has none); named uniquely
// (Report's GetUniqueName) and given Report's unique user name for it.  Nil when Report is nil or
// no communicator, or ComponentClass no component class.
TComponent* CreateReportComponent(TComponent* Report, TClass ComponentClass);
// Whether Component may shift relative to Target: always for nil; never for a region and a
// component inside it; never when Component is Target or lies on Target's chain of shift
// targets (so no link closes a cycle).
bool CanShiftRelativeTo(const TrpComponent* Component, const TrpStretchable* Target);
// True when Communicator is a report object whose user name begins with Prefix (letter case
// counts) and continues with a number above 0; Number is written whenever the prefix matched (0
// when the rest is no integer).
bool ExtractUserNameNumber(const std::string& Prefix, TObject* Communicator, Integer& Number);
// Whether a report enclosing Report (a child report) steps Pipeline record by record where Report's
// sub-report prints: Pipeline is that report's pipeline or its detail band's, and the sub-report
// lies in a band of it other than the title and summary (which print before its first record and
// after its last).  A child report over such a pipeline reads its master's current record; in a
// title or summary it runs the pipeline from its first record to its last, as over its own.
bool EnclosingReportSteps(const TrpCustomReport* Report, const TrpDataPipeline* Pipeline);
// Sent through the engines of the reports whose records an object kept together may read again:
// 144 as it saves the state it may go back to, 145 when it went back (the records it read since
// are read again where it prints them).  A sub-report kept together sends them through its child
// report's engine and those below, around a child page it may take back; a region kept together
// likewise for each sub-report it holds; a group kept together through its report's engine and
// those below.  The object kept together is the sender.  A total over a child's rows keeps what it
// held at 144, by sender, and goes back to it at 145, so that each row counts once, where it prints.
inline constexpr Integer kEventKeepTogetherSaved = 144;
inline constexpr Integer kEventKeepTogetherUndone = 145;
// EventID from Sender through the engines of Report and of every report below it.
void AnnounceKeepTogether(TrpCustomReport* Report, TrpCommunicator* Sender, Integer EventID);
// Whether Report's engine steps Pipeline record by record: it is Report's pipeline or its detail
// band's, and no enclosing report steps it (EnclosingReportSteps).
bool ReportSteps(const TrpCustomReport* Report, const TrpDataPipeline* Pipeline);
// The report of Report's tree whose engine steps Pipeline: Report itself when it does, else the
// first child report below it that does (in the order of their sub-reports, depth first); nil when
// none does.
TrpCustomReport* ReportStepping(TrpCustomReport* Report, const TrpDataPipeline* Pipeline);
// After a report is loaded under a locale whose decimal separator is not ".": in every tab stop
// position of every memo of the report's bands the first "." becomes that separator.  Nothing for
// anything but a custom report.
void FixMemoTabStops(TObject* Report);
