// Hooks through which the report core reaches the printers, publishers and print jobs of
// the output library, which stands above it.  the output library fills them at start-up (and clears them at
// shutdown); until then, and in programs without it, each answers as for "none":
//
//   global printer       nil
//   printer with setup   nil: no printer is made and no setup applied
//   publisher's devices  none
//   print job            none: a section that asks for a job of its own prints in the current one
//   device drawing       nothing is drawn
//   background printing  none: handing a job over raises EBackgroundPrintError
//
// Each setter answers the hook it replaces, so a test can put it back.  The hooks are called on the
// thread that generates the report and hold no lock.  The printer resolution, which the unit
// conversions below these hooks need, is a hook of its own (types/rp_printer_resolution.h, included
// here for the library that fills them all).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/runtime/types.h"
#include "report/core/types/rp_printer_resolution.h"

class TObject;
class TComponent;
class TrpDevice;
class TrpDrawCommand;
class TrpPageRequest;
class TrpPrinterSetup;

using TrpGlobalPrinterHook = std::function<TObject*()>;
// Applies Setup to Printer and answers it; with Printer nil, a new printer (the caller frees it
// with FreeObject) with Setup applied.
using TrpSetupPrinterHook = std::function<TObject*(TObject* Printer, TrpPrinterSetup* Setup)>;
// Appends the devices attached to Publisher.
using TrpPublisherDevicesHook = std::function<void(TObject* Publisher, std::vector<TObject*>& Devices)>;
// Starts a print job of its own for pages of Setup sent through Publisher; the job (a device owned
// by Owner) or nil.  The end hook ends and frees such a job.
using TrpStartPrintJobHook = std::function<TObject*(TComponent* Owner, TrpPrinterSetup* Setup, TObject* Publisher)>;
using TrpEndPrintJobHook = std::function<void(TObject* Job)>;
// Draws Command on Device (Redraw: again, with a newer value); whether anything was drawn.
using TrpDeviceDrawHook = std::function<bool(TrpDevice* Device, TrpDrawCommand* Command, bool Redraw)>;
// Queues a print job of Producer (a report) with the background print manager: the pages of
// Request (nil: all) on the device named DeviceType, with the file names given.
using TrpBackgroundPrintHook = std::function<void(TComponent* Producer, TrpPageRequest* Request, const std::string& DeviceType,
                                                  const std::string& ArchiveFileName, const std::string& TextFileName)>;

TrpGlobalPrinterHook SetGlobalPrinterHook(TrpGlobalPrinterHook Hook);
TrpSetupPrinterHook SetSetupPrinterHook(TrpSetupPrinterHook Hook);
TrpPublisherDevicesHook SetPublisherDevicesHook(TrpPublisherDevicesHook Hook);
TrpStartPrintJobHook SetStartPrintJobHook(TrpStartPrintJobHook Hook);
TrpEndPrintJobHook SetEndPrintJobHook(TrpEndPrintJobHook Hook);
TrpDeviceDrawHook SetDeviceDrawHook(TrpDeviceDrawHook Hook);
TrpBackgroundPrintHook SetBackgroundPrintHook(TrpBackgroundPrintHook Hook);

// The process-wide printer, nil when there is none.
TObject* GetGlobalPrinter();
// Printer (nil: a new one, the caller's to free) with Setup applied; nil without the hook.
TObject* SetupPrinter(TObject* Printer, TrpPrinterSetup* Setup);
void GetPublisherDevices(TObject* Publisher, std::vector<TObject*>& Devices);
TObject* StartPrintJob(TComponent* Owner, TrpPrinterSetup* Setup, TObject* Publisher);
void EndPrintJob(TObject* Job);
// A draw command drawing itself on a device; false without a device or hook.
bool DrawOnDevice(TrpDevice* Device, TrpDrawCommand* Command, bool Redraw);
// Hands a job to the background print manager; EBackgroundPrintError "TrpBackgroundPrintManager.Print:
// Background printing not supported for <class>" without one.
void PrintInBackgroundThread(TComponent* Producer, TrpPageRequest* Request, const std::string& DeviceType,
                             const std::string& ArchiveFileName, const std::string& TextFileName);
