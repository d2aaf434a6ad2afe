// Variant values of the editor controls' settings (a check box's three values, a radio item's
// value) as component-stream properties: Null, False, True, integers, floats and strings are read
// by their value tags and written back in the same kinds.  A value of another type is written as
// its string form.
#pragma once

#include "platform/core/variant/variant.h"

class TReader;
class TWriter;

Variant ReadFilerVariant(TReader* Reader);
void WriteFilerVariant(TWriter* Writer, const Variant& Value);
