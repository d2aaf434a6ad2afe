/*
 * Publishes TImageList with an empty body, adding nothing of its own.
 */
#include "platform/ui/pictures/image_list.h"

#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TImageList) {}
