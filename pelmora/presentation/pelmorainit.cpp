#include "pelmorainit.h"

#include "dischargegraphscene.h"
#include "onelinescene.h"
#include "powerline.h"
#include "presentationlogging.h"
#include "qmlregistration.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqml.h>

PelmoraInit::PelmoraInit()
    : QObject(nullptr)
{
}

PelmoraInit::~PelmoraInit() = default;

void PelmoraInit::registerQmlTypes(QQmlEngine *engine)
{
    // The library's QML module under the resource prefix "/Pelmora" is
    // compiled into this shared library and registered when it is loaded.

    // The model bases in "QelModels" 1.0 and "QelDataModels" 1.0.
    QelModels::registerQmlTypes();

    // The painted items of the one-line diagram and the discharge graph.
    qmlRegisterType<Pelmora::OneLineScene>("Pelmora", 1, 0, "OneLineSceneCpp");
    qmlRegisterType<Pelmora::PowerLine>("Pelmora", 1, 0, "PowerLineCpp");
    qmlRegisterType<Pelmora::DischargeGraphScene>("Pelmora", 1, 0, "DischargeGraphSceneCpp");

    // Registered only once the content manager is part of the library's
    // resources; QML would otherwise fail on first use of the singleton.
    const QString contentManager = QStringLiteral(":/Pelmora/Util/ContentManager.qml");
    if (QFile::exists(contentManager)) {
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/Pelmora/Util/ContentManager.qml")),
                                 "QelComponents", 1, 0, "ContentManager");
    }

#ifdef PELMORA_HAS_QELCOMPONENTS
    m_components.registerQmlTypes(engine);
#endif

    // The application directory, never the working directory: a plug-in
    // dropped in whatever folder the program starts from must not be loaded.
    engine->addPluginPath(QCoreApplication::applicationDirPath());
    engine->addImportPath(QStringLiteral(":/qml"));
    engine->addImportPath(QStringLiteral(":/"));
}

void PelmoraInit::registerTools(QQmlContext *context)
{
#ifdef PELMORA_HAS_QELCOMPONENTS
    m_components.registerTools(context);
#else
    Q_UNUSED(context)
#endif
}

void PelmoraInit::setLanguage(const QString &localeCode)
{
#ifdef PELMORA_HAS_QELCOMPONENTS
    m_components.setLanguage(localeCode);
#else
    Q_UNUSED(localeCode)
#endif
}
