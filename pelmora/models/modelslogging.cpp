#include "modelslogging.h"

Q_LOGGING_CATEGORY(lcPelmoraModels, "pelmora.models", QtInfoMsg)
