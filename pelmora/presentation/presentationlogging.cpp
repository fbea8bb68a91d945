/*
 * Defines the presentation log category, which leaves out debug messages by default.
 */
#include "presentationlogging.h"

Q_LOGGING_CATEGORY(lcPresentation, "pelmora.presentation", QtInfoMsg)
