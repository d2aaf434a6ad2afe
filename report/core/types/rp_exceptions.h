// The report library's exceptions: one base class, EDuvudiDuzoderError, and the kinds that callers
// tell apart.  None carries fields of its own; the message says what went wrong.
#pragma once

#include "platform/core/runtime/exceptions.h"

PR_DECLARE_EXCEPTION(EDuvudiDuzoderError, Exception);
PR_DECLARE_EXCEPTION(EInvalidPropertyError, EDuvudiDuzoderError);
PR_DECLARE_EXCEPTION(EDesignError, EDuvudiDuzoderError);
PR_DECLARE_EXCEPTION(EPrintError, EDuvudiDuzoderError);
PR_DECLARE_EXCEPTION(ETemplateLoadError, EDuvudiDuzoderError);
PR_DECLARE_EXCEPTION(ETemplateSaveError, EDuvudiDuzoderError);
PR_DECLARE_EXCEPTION(EInvalidTemplateError, EDuvudiDuzoderError);
PR_DECLARE_EXCEPTION(EParameterError, EDuvudiDuzoderError);
PR_DECLARE_EXCEPTION(EOutlineError, EDuvudiDuzoderError);
PR_DECLARE_EXCEPTION(EBackgroundPrintError, EDuvudiDuzoderError);
