/*
 * Prepares QML engines for tests, loads components in them and turns what they show into PNG
 * files. Setup steps, QML roots, initial properties and host documents sit in process-wide lists
 * and maps, which must be filled before the loading functions read them. loadsCleanly() and
 * saveScreenshot() build their own engine, run setupEngine() on it and attach a WarningCollector
 * before loading, so warnings raised during creation are caught too. showScreen() and saveWindow()
 * work instead on a view that the caller owns and has prepared.
 */
#include "qmltestsupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace QmlTestSupport {

namespace {

QList<EngineSetup> &setups()
{
    static QList<EngineSetup> list;
    return list;
}

QStringList &roots()
{
    static QStringList list;
    return list;
}

QHash<QString, QVariantMap> &properties()
{
    static QHash<QString, QVariantMap> map;
    return map;
}

QHash<QString, QByteArray> &hosts()
{
    static QHash<QString, QByteArray> map;
    return map;
}

QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void addEngineSetup(const EngineSetup &setup)
{
    setups().append(setup);
}

void setupEngine(QQmlEngine *engine)
{
    for (const EngineSetup &setup : qAsConst(setups()))
        setup(engine);
}

void addQmlRoot(const QString &folder)
{
    // A folder listed twice would make shippedQmlFiles() return its files twice.
    if (!roots().contains(folder))
        roots().append(folder);
}

QStringList qmlRoots()
{
    return roots();
}

QStringList shippedQmlFiles(const QStringList &folders)
{
    QStringList files;
    for (const QString &folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            static const QRegularExpression singleton(QStringLiteral("^\\s*pragma\\s+Singleton"),
                                                      QRegularExpression::MultilineOption);
            if (!singleton.match(QString::fromUtf8(readAll(file))).hasMatch())
                files.append(file);
        }
    }
    // QDirIterator promises no order; sorting keeps the result the same between runs.
    files.sort();
    return files;
}

QUrl urlOf(const QString &file)
{
    // ":/qml/A.qml" becomes "qrc:/qml/A.qml", the form in which the engine loads resources.
    if (file.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + file);
    return QUrl::fromLocalFile(file);
}

void setInitialProperties(const QString &fileName, const QVariantMap &props)
{
    properties().insert(fileName, props);
}

QVariantMap initialProperties(const QString &file)
{
    // The key is the bare file name, so equally named files in different folders share one entry;
    // an unknown name gives an empty map.
    return properties().value(QFileInfo(file).fileName());
}

void setHostDocument(const QString &fileName, const QByteArray &qml)
{
    hosts().insert(fileName, qml);
}

QByteArray hostDocument(const QString &file)
{
    return hosts().value(QFileInfo(file).fileName());
}

QMap<QString, QStringList> skinPaths(const QStringList &files)
{
    // "Skin" as a word, not "panelSkin" or "Skin" inside a longer name.
    static const QRegularExpression path(QStringLiteral("(?<![\\w.])Skin((?:\\.[A-Za-z_]\\w*)+)"));
    static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    QMap<QString, QStringList> found;
    for (const QString &file : files) {
        const QString text = QString::fromUtf8(readAll(file)).remove(comment);
        auto it = path.globalMatch(text);
        while (it.hasNext()) {
            // The capture holds the rest with its leading dot: "Skin.text.color" gives
            // ".text.color", and the prefix makes it whole again.
            const QString p = QStringLiteral("Skin") + it.next().captured(1);
            const QString name = QFileInfo(file).fileName();
            if (!found[p].contains(name))
                found[p].append(name);
        }
    }
    return found;
}

QString describe(const QList<QQmlError> &errors)
{
    QStringList lines;
    for (const QQmlError &error : errors)
        lines.append(error.toString());
    return lines.join(QLatin1Char('\n'));
}

bool loadsCleanly(const QString &file, QString *message)
{
    QQmlEngine engine;
    setupEngine(&engine);
    // The engine is the collector's parent and deletes it, so the warnings stay readable until
    // this function returns.
    auto *collector = new WarningCollector(&engine);
    QQmlComponent component(&engine);
    const QByteArray host = hostDocument(file);
    // With a host, the URL keeps the file's folder, so relative names resolve there, while the
    // suffix keeps it distinct from the file itself.
    if (host.isEmpty())
        component.loadUrl(urlOf(file));
    else
        component.setData(host, urlOf(file + QStringLiteral(".host.qml")));
    if (!component.isReady()) {
        *message = component.errorString();
        return false;
    }
    // Declared after the engine, so the object is destroyed before it.
    std::unique_ptr<QObject> object(component.createWithInitialProperties(initialProperties(file)));
    if (!object) {
        *message = component.errorString();
        return false;
    }
    QCoreApplication::processEvents();
    *message = describe(collector->warnings);
    return collector->warnings.isEmpty();
}

WarningCollector::WarningCollector(QQmlEngine *engine)
    : QObject(engine)
{
    connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &w) { warnings += w; });
}

namespace {

QImage grab(QQuickView &view)
{
    QImage image = view.grabWindow();
    // The offscreen platform with the software renderer has no window
    // contents to hand out; its screen can still compose them.
    if (image.isNull() && view.screen())
        image = view.screen()->grabWindow(view.winId(), 0, 0, view.width(), view.height()).toImage();
    return image;
}

} // namespace

bool saveScreenshot(const QUrl &source, const QByteArray &qml, const QString &pngFile, const QSize &size,
                    QString *errorMessage)
{
    QQuickView view;
    setupEngine(view.engine());
    // On the stack although the engine is its parent: declared after the view, it is destroyed
    // first and leaves the engine's child list in time.
    WarningCollector collector(view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(QColor(QStringLiteral("#1E2A33")));
    if (qml.isEmpty()) {
        view.setSource(source);
    } else {
        QQmlComponent component(view.engine());
        component.setData(qml, source);
        QObject *root = component.create();
        auto *item = qobject_cast<QQuickItem *>(root);
        // The cast gives null both for a failed creation and for a root that is no QQuickItem;
        // deleting a null root does nothing.
        if (!item) {
            delete root;
            *errorMessage = component.errorString();
            return false;
        }
        view.setContent(source, &component, item);
    }
    if (view.status() == QQuickView::Error || !view.rootObject()) {
        *errorMessage = describe(view.errors());
        return false;
    }
    QSize windowSize = size;
    // A default QSize is -1 x -1 and so not valid. Each side then takes the implicit size, or the
    // set size when that is 0, but at least 1 pixel.
    if (!windowSize.isValid()) {
        const QQuickItem *root = view.rootObject();
        windowSize = QSize(qMax(1, int(root->implicitWidth() ? root->implicitWidth() : root->width())),
                           qMax(1, int(root->implicitHeight() ? root->implicitHeight() : root->height())));
    }
    view.resize(windowSize);
    bool swapped = false;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&swapped] { swapped = true; });
    view.show();
    // Wait for a first frame, then let images load and canvases paint.
    for (int i = 0; i < 100 && !(view.isExposed() && swapped); ++i) {
        // At most 100 waits of 10 ms, about a second; without a frame by then, the code goes on
        // and the grab decides.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const QImage image = grab(view);
    if (image.isNull()) {
        *errorMessage = QStringLiteral("could not grab the window (exposed %1, frame %2)").arg(view.isExposed()).arg(swapped);
        return false;
    }
    if (!image.save(pngFile, "PNG")) {
        *errorMessage = QStringLiteral("could not write %1").arg(pngFile);
        return false;
    }
    // Warnings do not fail the screenshot: the text is filled but the result stays true, so
    // callers must go by the return value.
    if (!collector.warnings.isEmpty())
        *errorMessage = describe(collector.warnings);
    return true;
}

void settle(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

bool showScreen(QQuickView &view, const QUrl &url, QTextStream &err)
{
    view.setSource(url);
    // A local or qrc URL is loaded inside setSource(), so a state other than Ready counts as
    // failure here.
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            err << error.toString() << '\n';
        return false;
    }
    view.resize(1280, 800);
    view.show();
    return true;
}

bool saveWindow(QQuickView &view, const QString &pngFile, QTextStream &err)
{
    // A window not yet exposed grabs nothing.
    QImage image = grab(view);
    // Up to 50 rounds of 20 ms, about a second. If the image stays null, save() returns false and
    // the error below is reported.
    for (int i = 0; image.isNull() && i < 50; ++i) {
        settle(1);
        image = grab(view);
    }
    if (image.save(pngFile, "PNG"))
        return true;
    err << "could not write " << pngFile << '\n';
    return false;
}

} // namespace QmlTestSupport
