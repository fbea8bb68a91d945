/*
 * Connects the component library to a QML engine and context, then serves as the "controller"
 * object that QML calls. Type registration works on the engine, while the context properties
 * expose objects this instance owns. The keyboard plugin is static and shared by all instances;
 * the outside resource is tracked per instance.
 */
#include "qelcomponents.h"

#include "columnrolesproxymodel.h"
#include "helpmanager.h"
#include "logging.h"
#include "sortproxymodel.h"

#include <expandablelistproxymodel.h>
#include <filterproxymodel.h>
#include <maliitkeyboardplugin.h>
#include <qelskin.h>
#include <treedatamodel.h>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QResource>
#include <QTextBoundaryFinder>
#include <QValidator>

// Resources live in this shared library; these re-register them after a
// caller unregistered them (registering twice does nothing).
static void initResources()
{
    // Q_INIT_RESOURCE declares a function of its own, so it must be used outside any namespace.
    Q_INIT_RESOURCE(datetimepicker);
    Q_INIT_RESOURCE(keyboard);
    Q_INIT_RESOURCE(keyboarddata);
}

MaliitKeyboardPlugin QelComponents::m_maliit;

QelComponents::QelComponents()
    : m_helpManager(new qel::HelpManager(this))
{
}

QelComponents::~QelComponents()
{
    // Empty when registerQmlTypes() never ran. Path and root must equal those used to register.
    if (!m_outsideResource.isEmpty())
        QResource::unregisterResource(m_outsideResource, QString());
    // Deleting a child removes it from its parent, so QObject's destructor does not delete it
    // again.
    delete m_helpManager;
}

QString QelComponents::outsideResourceFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/QelComponents.rcc");
}

void QelComponents::registerQmlTypes(QQmlEngine *engine)
{
    // Optional: without it the module is served from the compiled-in resources.
    if (m_outsideResource.isEmpty()) {
        // The stored path doubles as the "already done" mark, so a call for a second engine does
        // not register the file again. It is kept even if registration fails.
        m_outsideResource = outsideResourceFile();
        QResource::registerResource(m_outsideResource, QString());
    }
    initResources();
    QelSkin::registerQmlTypes();
    m_maliit.initializeEngine(engine, "MaliitKeyboard");

    const char *uri = "QelComponents";
    qmlRegisterUncreatableType<QAbstractItemModel>(uri, 1, 0, "QAbstractItemModel",
                                                   QStringLiteral("Cannot instance abstract model"));
    qmlRegisterType<qel::SortProxyModel>(uri, 1, 0, "SortProxyModel");
    qmlRegisterType<qel::ColumnRolesProxyModel>(uri, 1, 0, "ColumnRolesProxyModel");
    qmlRegisterType<qel::ExpandableListProxyModel>(uri, 1, 0, "ExpandableListProxyModel");
    qmlRegisterType<QelModels::FilterProxyModel>(uri, 1, 0, "FilterProxyModel");
    qmlRegisterType<qel::TreeDataModel>(uri, 1, 0, "TreeDataModel");
}

void QelComponents::registerTools(QQmlContext *context)
{
    if (!context) {
        qCWarning(lcComponents) << "no QML context for the component layer";
        return;
    }
    // The context takes no ownership of these objects, so this instance must outlive the QML that
    // uses them.
    context->setContextProperty(QStringLiteral("controller"), this);
    context->setContextProperty(QStringLiteral("customLabelsModel"), &m_customLabelsModel);
    context->setContextProperty(QStringLiteral("helpManager"), m_helpManager);
    context->setContextProperty(QStringLiteral("appVersionStr"), QStringLiteral("0.00.00X"));
    context->setContextProperty(QStringLiteral("appVersionCommit"), QStringLiteral("0000000"));
    context->setContextProperty(QStringLiteral("appBuildDateStr"), QStringLiteral("00000000:000000"));
}

bool QelComponents::validate(QObject *validator, const QString &str) const
{
    const auto *v = qobject_cast<const QValidator *>(validator);
    if (!v)
        return false;
    // validate() takes its text by reference and may change it; the copy keeps such changes from
    // the caller.
    QString text = str;
    int position = 0;
    return v->validate(text, position) != QValidator::Invalid;
}

// For "e", a combining accent and "x", the boundaries are 0, 2 and 3: from 1 moves back to 0,
// while 2 stays. With no earlier boundary the finder returns -1, which becomes 0.
int QelComponents::characterStart(const QString &text, int from) const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(qBound(0, from, text.size()));
    return finder.isAtBoundary() ? finder.position() : qMax(0, finder.toPreviousBoundary());
}

// The mirror of characterStart(): in the same text, to 1 moves on to 2. With no later boundary the
// result is the text's length.
int QelComponents::characterEnd(const QString &text, int to) const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(qBound(0, to, text.size()));
    if (finder.isAtBoundary())
        return finder.position();
    const int end = finder.toNextBoundary();
    return end < 0 ? text.size() : end;
}

QObject *QelComponents::filterModel(QAbstractItemModel *_model) const
{
    // Created without a parent, since QML takes ownership of a returned object only if it has
    // none.
    auto *proxy = new QelModels::FilterProxyModel;
    proxy->setSourceModel(_model);
    return proxy;
}

QObject *QelComponents::expandableListModel(QAbstractItemModel *_model) const
{
    auto *proxy = new qel::ExpandableListProxyModel;
    proxy->setSourceModel(_model);
    return proxy;
}

void QelComponents::setLanguage(const QString &localeCode)
{
    m_helpManager->setLanguage(localeCode);
}
