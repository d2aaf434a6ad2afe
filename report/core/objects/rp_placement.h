// Where a report stream may nest a report object.  Read inside an object that cannot hold it (a
// band inside a band, a group inside a detail band, a region inside a region, a report inside a
// band), an object would join nothing and print nowhere; a second object where its holder keeps
// one (a second detail band, a second header band of a group, a second child report of a
// sub-report) would push the first out.  Either is refused while the stream is read, naming both
// objects; the template reader adds the line.  An object read inside something that is no report
// object (a form, a data module, no parent at all) is not judged here.
#pragma once

#include <string>

class TComponent;

// Whether Component belongs to a report's tree (a communicator: report, band, group, component).
bool IsReportObject(const TComponent* Component);

// EReadError "Title1: a TrpTitleBand cannot stand inside Detail1, a TrpDetailBand".
[[noreturn]] void RefuseMisplaced(const TComponent* Object, const TComponent* Parent);
// The same for an object read before its name is set, named Name.
[[noreturn]] void RefuseMisplaced(const std::string& Name, const TComponent* Object, const TComponent* Parent);

// EReadError "Detail2: Report1 already holds a TrpDetailBand, Detail1".
[[noreturn]] void RefuseSecond(const TComponent* Object, const TComponent* Holder, const TComponent* First);
