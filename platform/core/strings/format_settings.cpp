/*
 * Defines the shared settings object, which starts with its member defaults.
 */
#include "platform/core/strings/format_settings.h"

TFormatSettings FormatSettings;
