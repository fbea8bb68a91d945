#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPelmoraAuditLog)
Q_DECLARE_LOGGING_CATEGORY(lcPelmoraSharedModels)
