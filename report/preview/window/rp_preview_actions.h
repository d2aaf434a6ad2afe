// The actions of a report preview, by code: the codes are stored in the toolbar buttons' Tag.
#pragma once

#include "platform/classes/type_info/type_info.h"

PR_ENUM(TrpPreviewActionType, paPrint, paEmail, paAutoSearch, paTextSearch, paWholePage, paPageWidth, pa100Percent,
        paFirstPage, paPriorPage, paNextPage, paLastPage, paCancel, paClose)
