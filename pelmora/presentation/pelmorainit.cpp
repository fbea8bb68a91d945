#include "pelmorainit.h"

#include "dischargegraphscene.h"
#include "onelinescene.h"
#include "powerline.h"
#include "presentationlogging.h"
#include "qmlregistration.h"
#include "windowactivity.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqml.h>

PelmoraInit::PelmoraInit()
    : QObject(nullptr)
{
}

PelmoraInit::~PelmoraInit() = default;

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initPelmoraResources()
{
    Q_INIT_RESOURCE(pelmoraqml);
}

void PelmoraInit::registerQmlTypes(QQmlEngine *engine)
{
    // The library's QML module, under the resource prefix "/Pelmora".
    initPelmoraResources();

    // The model bases in "QelModels" 1.0 and "QelDataModels" 1.0.
    QelModels::registerQmlTypes();

    // The painted items of the one-line diagram and the discharge graph.
    qmlRegisterType<Pelmora::OneLineScene>("Pelmora", 1, 0, "OneLineSceneCpp");
    qmlRegisterType<Pelmora::PowerLine>("Pelmora", 1, 0, "PowerLineCpp");
    qmlRegisterType<Pelmora::DischargeGraphScene>("Pelmora", 1, 0, "DischargeGraphSceneCpp");
    // Input in the program's other windows, for the activity monitor.
    qmlRegisterType<Pelmora::WindowActivity>("Pelmora", 1, 0, "WindowActivity");

    // The content manager lives in the component layer's module.
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/Pelmora/Util/ContentManager.qml")),
                             "QelComponents", 1, 0, "ContentManager");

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
