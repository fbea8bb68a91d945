#pragma once

#include <QList>
#include <QObject>
#include <QQmlError>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>

QT_BEGIN_NAMESPACE
class QQmlEngine;
class QQuickView;
class QTextStream;
QT_END_NAMESPACE

// Shared by the QML tests of every library: which QML files the build ships,
// how a test engine is prepared, and how warnings are caught.
namespace QmlTestSupport {

using EngineSetup = std::function<void(QQmlEngine *)>;

// Steps run on every fresh test engine, in the order added: import paths,
// a library's registrations, stand-in context objects.
void addEngineSetup(const EngineSetup &setup);
void setupEngine(QQmlEngine *engine);

// Resource folders (":/qml/QelComponents") or file folders that hold shipped QML.
void addQmlRoot(const QString &folder);
QStringList qmlRoots();

// Every .qml file below the roots, sorted; singletons ("pragma Singleton")
// are left out, as they load through their module.
QStringList shippedQmlFiles(const QStringList &roots = qmlRoots());
QUrl urlOf(const QString &file);

// Initial properties for files that need inputs, by file name.
void setInitialProperties(const QString &fileName, const QVariantMap &properties);
QVariantMap initialProperties(const QString &file);

// A document that creates a file which cannot stand alone (a control's
// style needs the control it styles), by file name. It is loaded in place
// of the file, from the file's folder, so it reaches the file by its name.
void setHostDocument(const QString &fileName, const QByteArray &qml);
QByteArray hostDocument(const QString &file);

// Every "Skin.a.b" path written in the files (function calls end a path).
QMap<QString, QStringList> skinPaths(const QStringList &files);

QString describe(const QList<QQmlError> &errors);

// Creates the file in a fresh, set-up engine with its initial properties and
// lets pending work run; false with the errors and warnings when anything
// was reported.
bool loadsCleanly(const QString &file, QString *message);

// Collects everything the engine reports while it lives.
class WarningCollector : public QObject
{
    Q_OBJECT
public:
    explicit WarningCollector(QQmlEngine *engine);
    QList<QQmlError> warnings;
};

// Loads a QML file (or an inline document when qml is not empty) into a
// window of the given size and saves what it shows as PNG.
bool saveScreenshot(const QUrl &source, const QByteArray &qml, const QString &pngFile, const QSize &size,
                    QString *errorMessage);

// For the screenshot programs that draw screens over live presenters.
// Runs the event loop for rounds of 20 ms, so that bindings, images and
// timers settle.
void settle(int rounds);
// Loads url into view at 1280 x 800 and shows it; load errors go to err.
bool showScreen(QQuickView &view, const QUrl &url, QTextStream &err);
// Grabs what the window shows, waiting for it to be exposed, and writes it
// as PNG; a failure goes to err.
bool saveWindow(QQuickView &view, const QString &pngFile, QTextStream &err);

} // namespace QmlTestSupport
