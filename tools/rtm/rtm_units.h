// The units rtm initializes: the report library whole, its components, devices and file formats,
// so that every class a template or an archived page names can be read.
#pragma once

// With Printing also the printer's and the printer device's units, which take the print spooler
// set before the call.
void InitializeRtmUnits(bool Printing);
