// The messages a report's run lets in between its steps (the engine between the objects and bands
// it lays out, the screen device as its status changes), so that the interface answers while pages
// are made.  While they are handled the run is on beneath them: its producer, publisher and devices
// are in use, and a handler must leave them whole (the preview form, with its viewer and screen
// device, must not be freed then: the preview's close waits, docs/report-preview.md).
#pragma once

// The application's pending messages, handled as the run's: RunLetsMessagesIn holds meanwhile.
void ProcessMessagesOfTheRun();
// Whether the calling thread handles messages from inside a run now.
bool RunLetsMessagesIn();
