// Every QML file of the program's resources loads in a fresh engine over
// the program's presenters, runs its start-up timers and reports nothing.
#include "appqmlunit.h"

#include <apppresentationmanager.h>
#include <componentsetup.h>
#include <qmltestsupport.h>

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using namespace QmlTestSupport;

namespace {

// Hosts the program's QML files one at a time in throwaway engines, while a single AppQmlUnit
// lives from initTestCase() to cleanupTestCase(). This pointer lets the engine set-up callback
// reach that unit, so an engine prepared by setupEngine() gets the same presenters. The loading
// test and the screenshots steer what a file shows through the presenter's selectedBoardId, set
// before the file is created and put back to 23 at their end. The translation test instead
// installs its own translator before it opens the meter tab.
AppQmlUnit *g_unit = nullptr;

// The pop-up layer the files reach by id, and the file in a loader.
QByteArray host(const QString &url)
{
    // The Loader creates its file in a context below this document's, which is why the file can
    // resolve the id flyoutFog. The z of 99 keeps that layer above the loaded content.
    return QStringLiteral("import QtQuick 2.4\n"
                          "import QelComponents 1.0\n"
                          "Item {\n"
                          "    width: 1024; height: 768\n"
                          "    Item { id: holder; anchors.fill: parent; Loader { objectName: \"loader\"; anchors.fill: parent; source: \"%1\" } }\n"
                          "    FlyoutFog { id: flyoutFog; anchors.fill: parent; z: 99 }\n"
                          "}\n")
            .arg(url)
            .toUtf8();
}

// A translation of every text that lupdate finds in the given files, each
// marked: what a translator made from them would hold, nothing more.
class ExtractedTextsTranslator : public QTranslator
{
public:
    // No source text may begin with this prefix, or an untranslated text would pass for a
    // translated one.
    static constexpr const char *mark = "[t] ";

    // Runs lupdate into a temporary .ts file and reads the context and source pairs back into
    // m_texts. On failure it returns false with the reason in *error.
    bool extract(const QStringList &files, QString *error)
    {
        // Declared before the QFile, so on return the file is closed first and the folder is
        // deleted after it.
        QTemporaryDir dir;
        const QString ts = dir.filePath(QStringLiteral("texts.ts"));
        QProcess lupdate;
        lupdate.start(QStringLiteral(VCE_LUPDATE), files + QStringList{QStringLiteral("-silent"), QStringLiteral("-ts"), ts});
        // False here also covers a program that could not be started, not just one that ran past
        // two minutes.
        if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
            *error = QString::fromLocal8Bit(lupdate.readAllStandardError());
            return false;
        }
        QFile file(ts);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = file.errorString();
            return false;
        }
        QXmlStreamReader xml(&file);
        QString context;
        // A .ts file gives a context's name ahead of its messages, so the last name read applies
        // to each source that follows. The name "MeterTab" and then the source "Reset" store
        // "MeterTab\nReset"; the line break keeps context and text from running together.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("source"))
                m_texts.insert(context + QLatin1Char('\n') + xml.readElementText());
        }
        // atEnd() also turns true on a parse error, so the loop's end alone does not show that the
        // whole file was read.
        if (xml.hasError()) {
            *error = xml.errorString();
            return false;
        }
        return true;
    }
    // The base class judges by loaded .qm data, and there is none here, so it would call this
    // translator empty.
    bool isEmpty() const override { return m_texts.isEmpty(); }
    // A null string tells Qt that this translator has no entry, and the source text is then shown
    // without the mark. A text found under a different context counts as missing too. The
    // disambiguation and the plural number are ignored.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QString text = QString::fromUtf8(source);
        return m_texts.contains(QString::fromUtf8(context) + QLatin1Char('\n') + text)
                ? QLatin1String(mark) + text
                : QString();
    }

private:
    QSet<QString> m_texts;
};

} // namespace

class tst_AppQml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void foundFiles();
    void loads_data();
    void loads();
    // Every title, text and button of the meter tab's reset confirmations
    // is found by lupdate in the context the tab translates it in.
    void meterResetConfirmationsTranslate();
    // PNGs for a person to look at, only when VCE_SCREENSHOTS names a
    // folder (run under xvfb-run).
    void screenshots();

private:
    // Owns the unit; g_unit only borrows it.
    std::unique_ptr<AppQmlUnit> m_unit;
};

void tst_AppQml::initTestCase()
{
    useComponentLibrary();
    m_unit = std::make_unique<AppQmlUnit>();
    g_unit = m_unit.get();
    // The callback captures nothing and looks g_unit up on each call, so one that comes after
    // cleanupTestCase() attaches nothing.
    addEngineSetup([](QQmlEngine *engine) {
        if (g_unit)
            g_unit->attach(engine);
    });
}

void tst_AppQml::cleanupTestCase()
{
    // Cleared before the unit is destroyed, so the callback cannot reach a dead object.
    g_unit = nullptr;
    m_unit.reset();
}

// loads_data() builds its rows from the same listing, so a file missing there would merely have no
// row and fail nothing. Naming a few known files here turns an empty or partial listing into a
// failure.
void tst_AppQml::foundFiles()
{
    const QStringList files = shippedQmlFiles({QStringLiteral(":/App")});
    for (const char *file : {":/App/OneLine/UnitOneLine.qml", ":/App/OneLine/PanelOneLine.qml",
                             ":/App/Panels/StatusDetailsPanel.qml", ":/App/AddBreakerWizard/BreakerWizard.qml"})
        QVERIFY2(files.contains(QString::fromLatin1(file)), file);
}

void tst_AppQml::loads_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("board");
    // Scenes and panels read the selected board: each file is loaded with
    // a panel board selected, and the ones that differ by board kind also
    // with the others.
    for (const QString &file : shippedQmlFiles({QStringLiteral(":/App")})) {
        // remove() edits in place, so it works on a copy; the row still needs the full resource
        // path.
        const QString name = QString(file).remove(QStringLiteral(":/App/"));
        QTest::newRow(qPrintable(name + QStringLiteral(", panel board"))) << file << 6;
        // OneLine/UnitOneLine.qml gets one row, with board 6. Panels/StatusDetailsPanel.qml gets
        // five, with boards 6, 1, 3, 18 and 17.
        if (name.startsWith(QLatin1String("Panels/")) || name.startsWith(QLatin1String("AddBreakerWizard/B"))) {
            QTest::newRow(qPrintable(name + QStringLiteral(", input"))) << file << 1;
            QTest::newRow(qPrintable(name + QStringLiteral(", transformer"))) << file << 3;
            QTest::newRow(qPrintable(name + QStringLiteral(", subfeed module"))) << file << 18;
            QTest::newRow(qPrintable(name + QStringLiteral(", panel-type subfeed module"))) << file << 17;
        }
    }
}

void tst_AppQml::loads()
{
    QFETCH(QString, file);
    QFETCH(int, board);
    // Selected before the file exists, so its bindings see this board from their first evaluation.
    m_unit->program.manager->oneLinePresenter()->setProperty("selectedBoardId", board);

    QQmlEngine engine;
    setupEngine(&engine);
    auto *collector = new WarningCollector(&engine);
    QQmlComponent component(&engine);
    // The address only names the inline text: relative URLs resolve against it and messages quote
    // it.
    component.setData(host(urlOf(file).toString()), QUrl(QStringLiteral("qrc:/test/Host.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // Declared after the engine, so the objects go first even when a failed check returns early.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *loader = root->findChild<QObject *>(QStringLiteral("loader"));
    QVERIFY(loader);
    // Waits for any state but loading. A failed load ends the wait as well, and the next check
    // then reports it through the missing item and the collected warnings.
    QTRY_VERIFY2(loader->property("status").toInt() != 2, "still loading"); // Loader.Loading
    QVERIFY2(loader->property("item").value<QObject *>(), qPrintable(describe(collector->warnings)));
    // The 1 ms build steps and the 300 ms table refreshes.
    QTest::qWait(400);
    QVERIFY2(collector->warnings.isEmpty(), qPrintable(describe(collector->warnings)));
    // Destroyed before the board changes back, so the loaded file does not react to the switch.
    root.reset();
    m_unit->program.manager->oneLinePresenter()->setProperty("selectedBoardId", 23);
}

void tst_AppQml::meterResetConfirmationsTranslate()
{
    ExtractedTextsTranslator translator;
    QString error;
    const QString panels = QStringLiteral(VCE_APP_QML_DIR "/Panels/");
    QVERIFY2(translator.extract({panels + QStringLiteral("MeterResets.js"), panels + QStringLiteral("MeterTab.qml")},
                                &error),
             qPrintable(error));
    // Installed before the engine is created, so the tab's texts are already translated when first
    // evaluated.
    QCoreApplication::installTranslator(&translator);
    // A failed QVERIFY leaves the function at once; the guard still takes the translator out, and
    // does so before the translator itself is destroyed.
    const auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    QQmlEngine engine;
    setupEngine(&engine);
    auto *collector = new WarningCollector(&engine);
    QQmlComponent component(&engine);
    component.setData(host(QStringLiteral("qrc:/App/Panels/MeterTab.qml")), QUrl(QStringLiteral("qrc:/test/Host.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *loader = root->findChild<QObject *>(QStringLiteral("loader"));
    QTRY_VERIFY(loader->property("item").value<QObject *>());
    QObject *tab = loader->property("item").value<QObject *>();

    // Collected over all twelve combinations, so one run names every text that lacks a
    // translation.
    QStringList untranslated;
    const QString mark = QLatin1String(ExtractedTextsTranslator::mark);
    // A named target: the line naming it is translated too.
    const QVariantMap target{{QStringLiteral("board"), 6}, {QStringLiteral("item"), 0},
                             {QStringLiteral("name"), QStringLiteral("Panel West")}};
    for (const char *kind : {"energy", "peakDemand", "peakCurrent"}) {
        for (const char *which : {"panelBoard", "breaker", "system", "global"}) {
            QVariant box;
            // Functions written in QML take and return QVariant, so each argument has to be
            // wrapped for the call to match.
            QVERIFY(QMetaObject::invokeMethod(tab, "confirm", Q_RETURN_ARG(QVariant, box),
                                              Q_ARG(QVariant, QString::fromLatin1(kind)),
                                              Q_ARG(QVariant, QString::fromLatin1(which)),
                                              Q_ARG(QVariant, target)));
            QObject *confirmation = box.value<QObject *>();
            QVERIFY(confirmation);
            // Title, text and button names share one check. An empty string fails it too, as it
            // lacks the mark.
            QStringList shown{confirmation->property("title").toString(), confirmation->property("text").toString()};
            for (const QVariant &button : confirmation->property("buttonModel").toList())
                shown << button.toMap().value(QStringLiteral("name")).toString();
            for (const QString &text : qAsConst(shown)) {
                if (!text.startsWith(mark))
                    untranslated << QStringLiteral("%1/%2: %3").arg(QLatin1String(kind), QLatin1String(which),
                                                                    text.left(40));
            }
            // Deleted here so that no confirmation stays open over the next one.
            delete confirmation;
        }
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
    QVERIFY2(collector->warnings.isEmpty(), qPrintable(describe(collector->warnings)));
}

void tst_AppQml::screenshots()
{
    const QString folder = qEnvironmentVariable("VCE_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("VCE_SCREENSHOTS names no folder");
    QDir().mkpath(folder);
    // The name becomes the PNG's file name and the body is QML placed inside the root rectangle.
    // The size sets both that rectangle and the picture.
    struct Shot
    {
        const char *name;
        int board;
        const char *body;
        QSize size;
    };
    const Shot shots[] = {
        {"unit-oneline", 23, "Loader { source: \"qrc:/App/OneLine/UnitOneLine.qml\" }", QSize(400, 360)},
        {"panel-side-by-side", 6,
         "Flickable { anchors.fill: parent; contentHeight: 820; Loader { source: \"qrc:/App/OneLine/PanelOneLine.qml\" } }",
         QSize(400, 820)},
        {"status-details", 6,
         "Loader { height: parent.height; source: \"qrc:/App/Panels/StatusDetailsPanel.qml\" }", QSize(520, 560)},
        {"base-status-panel", 6,
         "Loader { anchors.fill: parent; source: \"qrc:/App/Panels/BaseStatusPanel.qml\"; "
         "onLoaded: item.isOverlay = true }",
         QSize(1000, 620)},
        {"wizard-position", 6,
         "Loader { anchors.fill: parent; source: \"qrc:/App/AddBreakerWizard/BreakerWizard.qml\"; "
         "onLoaded: { item.numberPolesSelected(2); item.next() } }",
         QSize(1100, 760)},
    };
    for (const Shot &shot : shots) {
        m_unit->program.manager->oneLinePresenter()->setProperty("selectedBoardId", shot.board);
        // For "unit-oneline" this yields a rectangle with "width: 400; height: 360". The FlyoutFog
        // follows the body, so as a later sibling it is drawn above it.
        const QByteArray qml = QByteArray("import QtQuick 2.4\nimport QelComponents 1.0\n"
                                          "Rectangle { color: \"#1E2A33\"; width: ")
                + QByteArray::number(shot.size.width()) + "; height: " + QByteArray::number(shot.size.height())
                + "\n    " + shot.body + "\n    FlyoutFog { id: flyoutFog; anchors.fill: parent }\n}\n";
        QString error;
        const QString png = folder + QLatin1Char('/') + QLatin1String(shot.name) + QStringLiteral(".png");
        QVERIFY2(saveScreenshot(QUrl(QStringLiteral("qrc:/test/Shot.qml")), qml, png, shot.size, &error),
                 qPrintable(error));
    }
    m_unit->program.manager->oneLinePresenter()->setProperty("selectedBoardId", 23);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included below.
QTEST_MAIN(tst_AppQml)

#include "tst_appqml.moc"
