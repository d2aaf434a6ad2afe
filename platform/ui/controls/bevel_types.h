// The bevels a windowed control and a panel draw: which cut each ring has, and the kind of
// non-client bevel a windowed control asks for.
#pragma once

#include "platform/classes/type_info/type_info.h"

PR_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
PR_ENUM(TBevelKind, bkNone, bkTile, bkSoft, bkFlat)
