#pragma once

// Every text of the unit configuration is translated in the presenter's
// context, including texts filled in before they are looked up.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace App {

inline QString unitConfigText(const char *text)
{
    return QCoreApplication::translate("App::ConfigureUnitPresenter", text);
}

inline QString unitConfigText(const QString &text)
{
    const QByteArray latin1 = text.toLatin1();
    return QCoreApplication::translate("App::ConfigureUnitPresenter", latin1.constData());
}

} // namespace App
