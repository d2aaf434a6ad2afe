/*
 * Holds the class macro for the occurrence, whose members are inline.
 */
#include "report/preview/text_search/rp_text_search_occurrence.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpTextSearchOccurrence)
