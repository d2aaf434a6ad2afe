// The units rtm runs with: the report library with every component, device and output format it
// has, and no dialog (a template's read error ends the load instead of asking).  Shared with the
// template fuzz target, which reads templates as rtm does.
#pragma once

// Printing: the printer and printer device units too (they need the print spooler set first).
void InitializeRtmUnits(bool Printing);
