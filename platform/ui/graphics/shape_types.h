// The shapes a shape control or a report shape draws, as the component stream names them.
#pragma once

#include "platform/classes/type_info/type_info.h"

PR_ENUM(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)
