/*
 * Declares the log categories that the library's sources write to.
 */
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcComponents)
Q_DECLARE_LOGGING_CATEGORY(lcHelp)
