/*
 * Defines the one GUI space, whose transform starts as the identity.
 */
#include "runner/platform/gui_space.h"

GuiSpace g_GuiSpace;
