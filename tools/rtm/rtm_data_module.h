// The data rtm reads with --data: a data module, a component stream (either form) of one or more
// data pipelines with their fields and links, read into the report's owner before the template so
// that the template's names resolve.  It is read as a template is (report/core/templates): each
// object checked where it stands (a criterion, a parameter or another pipeline inside a pipeline
// is refused, as a label is), values it cannot keep said, and a failed read leaves nothing of it;
// its warnings and errors are told as the template's are (RtmLoadNamed reads both).
#pragma once

#include <string>

class TComponent;
class TrpTemplate;

// Loads Template from FileName (a program path), as rtm reads each file it is given: warnings on
// standard error after the file's name, every error naming the file.  Messages as
// command_line_path.h shows them.
void RtmLoadNamed(TrpTemplate& Template, const std::string& FileName);

// Reads FileName (a program path) into Root.  Every error names the file, and the line
// (text form) or offset (binary form) it concerns: "data/x.dfm: Criterion1: a TrpAutoSearchField
// cannot stand inside Employees, a TrpTextPipeline on line 9".  Warnings go to standard error, and
// so do the lines of UTF-8 data its text pipelines read that hold characters code page 874 lacks.
void RtmReadDataModule(TComponent* Root, const std::string& FileName);
