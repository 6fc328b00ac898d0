/*
 * Registers Constants as a component with no properties or operations.
 */
#include "game/state/Constants.h"

#include "platform/core/ComponentRegistry.h"

TIDY_REGISTER_COMPONENT(Constants, t) {}
