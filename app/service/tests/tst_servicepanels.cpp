/*
 * Loads the two event test panels from their QML over the real service presenter and checks that
 * they build their content without a warning. initTestCase() registers usePresentation() once as
 * an engine setup; init() then builds a fixture unit for each row and publishes it through g_unit,
 * where the setup function finds the presentation for a new engine. The unit has to outlive the
 * engine, so engines stay local to a test and cleanup() drops the unit afterwards. A separate test
 * writes pictures on request.
 */
#include "itemtree.h"
#include "serviceunit.h"

#include <componentsetup.h>
#include <qmltestsupport.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include <memory>

using namespace ServiceTest;

namespace {

// Not owned. It is a global because the engine setup is a plain function with no test object to
// ask, and it is null outside the span from init() to cleanup().
Unit *g_unit = nullptr; // the unit of the running test

void usePresentation(QQmlEngine *engine)
{
    if (!g_unit)
        return;
    // The panels use the "Pelmora" module's items too.
    g_unit->pm.registerQmlTypes(engine);
    // The panels look this name up while they are created, so it has to be set before a component
    // is loaded.
    engine->rootContext()->setContextProperty(QStringLiteral("Presentation"), &g_unit->pm);
}

} // namespace

class tst_ServicePanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    // Each panel loads in a fresh engine with the real presenter over the
    // fixture unit, builds what it shows, and reports nothing.
    void loads_data();
    void loads();
    // PNGs of both panels for a person to look at, only when
    // VCE_SCREENSHOTS names a folder (run under xvfb-run).
    void screenshots();

private:
    std::unique_ptr<Unit> m_unit;
};

void tst_ServicePanels::initTestCase()
{
    QmlTestSupport::useComponentLibrary();
    QmlTestSupport::addEngineSetup(usePresentation);
}

void tst_ServicePanels::init()
{
    m_unit = std::make_unique<Unit>();
    m_unit->buildFixtureUnit();
    g_unit = m_unit.get();
}

void tst_ServicePanels::cleanup()
{
    // Cleared before the unit is deleted, so the setup function cannot pick up a dangling pointer.
    g_unit = nullptr;
    m_unit.reset();
}

void tst_ServicePanels::loads_data()
{
    QTest::addColumn<QString>("file");
    // The presenter's item index: -1 for none, 0 for the batch test, 1 for the sequential test.
    QTest::addColumn<int>("activeItem");
    QTest::newRow("batch, idle") << "BatchEventTestPanel.qml" << -1;
    QTest::newRow("batch, running") << "BatchEventTestPanel.qml" << 0;
    QTest::newRow("sequential, idle") << "SequentialEventTestPanel.qml" << -1;
    QTest::newRow("sequential, running") << "SequentialEventTestPanel.qml" << 1;
}

void tst_ServicePanels::loads()
{
    QFETCH(QString, file);
    QFETCH(int, activeItem);

    App::ServicePresenter &service = *m_unit->service;
    service.setActiveItem(activeItem);
    // The test is started before the panel exists, so the panel has to show a state it finds and
    // cannot count on a change signal.
    if (activeItem == App::ServicePresenter::SequentialEventTest)
        service.startSequentialTest();

    QQmlEngine engine;
    QmlTestSupport::setupEngine(&engine);
    // In place before the component is loaded, so that warnings from loading and creation are
    // collected too.
    auto *collector = new QmlTestSupport::WarningCollector(&engine);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/App/Panels/") + file));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // Declared after the engine and therefore destroyed before it.
    std::unique_ptr<QObject> panel(component.create());
    QVERIFY2(panel, qPrintable(component.errorString()));

    if (file.startsWith(QLatin1String("Batch"))) {
        // The batch panel builds its sections behind a message and hides it when done, so the
        // checks below hold only after this signal. The spy is connected after create(), which
        // means the signal has to come from the event loop, within 2 seconds.
        QSignalSpy hidden(m_unit->shell, &Pelmora::IShellPresenter::hideMessagePanel);
        QVERIFY(hidden.wait(2000));
        QCOMPARE(panel->property("components").toList().size(), 8);
        // One box per event of the first component, the transformer.
        auto *root = qobject_cast<QQuickItem *>(panel.get());
        // Boxes are numbered from 0, so with n events box n - 1 must exist and box n must not.
        // That pins the number without counting the boxes.
        const int events = service.eventListForComp(ServiceTest::component(3, 0)).size();
        QVERIFY(findItem(root, QStringLiteral("event_0_%1").arg(events - 1)));
        QVERIFY(!findItem(root, QStringLiteral("event_0_%1").arg(events)));
    } else {
        QQuickItem *status = findItem(qobject_cast<QQuickItem *>(panel.get()), QStringLiteral("testStatus"));
        QVERIFY(status);
        QCOMPARE(status->property("text").toString(),
                 QStringLiteral("Status: ") + (activeItem < 0 ? QStringLiteral("Inactive") : QStringLiteral("Active")));
    }
    // Runs what is still queued, so that late warnings are in the list before it is read.
    QCoreApplication::processEvents();
    QVERIFY2(collector->warnings.isEmpty(), qPrintable(QmlTestSupport::describe(collector->warnings)));
}

void tst_ServicePanels::screenshots()
{
    const QString folder = qEnvironmentVariable("VCE_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("set VCE_SCREENSHOTS to a folder to write the panels' PNGs");

    App::ServicePresenter &service = *m_unit->service;
    // Board numbers with the names the pictures show for them.
    const QList<QPair<int, QString>> names{{1, QStringLiteral("Utility")}, {2, QStringLiteral("Generator")},
                                           {3, QStringLiteral("Transformer")}, {5, QStringLiteral("Panel East")},
                                           {6, QStringLiteral("Panel West")}, {17, QStringLiteral("SFM 1")},
                                           {18, QStringLiteral("SFM 2")}};
    for (const auto &name : names)
        m_unit->object(name.first)->setName(name.second);
    // The batch panel with the transformer's events, some of them ticked.
    const QByteArray batch = "import QtQuick 2.4\n"
                             "import QelSkin 1.0\n"
                             "import \"qrc:/App/Panels\"\n"
                             "BatchEventTestPanel {\n"
                             "    width: 800; height: 480\n"
                             // Built at once instead of behind the message.
                             "    function reset() {\n"
                             "        rebuild()\n"
                             "        var first = components[0]\n"
                             "        first.selections[0] = true\n"
                             "        first.selections[2] = true\n"
                             "        components = components.slice()\n"
                             "        updateAnySelected()\n"
                             "        opener.start()\n"
                             "    }\n"
                             "    Timer {\n"
                             "        id: opener\n"
                             "        interval: 50\n"
                             "        onTriggered: {\n"
                             "            var still = Object.assign({}, Skin.body.expandablePanel, { animationDuration: 0 })\n"
                             "            for (var i = 0; i < 2; ++i) {\n"
                             "                findSection(i).skin = still\n"
                             "                findSection(i).expand()\n"
                             "            }\n"
                             "        }\n"
                             "    }\n"
                             "    function findSection(i) {\n"
                             "        var stack = [this]\n"
                             "        while (stack.length) {\n"
                             "            var item = stack.pop()\n"
                             "            if (item.objectName === \"component_\" + i) return item\n"
                             "            for (var c = 0; c < item.children.length; ++c) stack.push(item.children[c])\n"
                             "        }\n"
                             "        return null\n"
                             "    }\n"
                             "}\n";
    QString error;
    // The batch text replaces reset() to build at once, ticks the events 0 and 2, and assigns a
    // copy of components, because a change inside a JavaScript array notifies no binding. Its
    // timer opens the first two sections 50 ms later, with an animation time of 0 so that they do
    // not pass through half-open steps.
    QVERIFY2(QmlTestSupport::saveScreenshot(QUrl(QStringLiteral("qrc:/screenshots/Batch.qml")), batch,
                                            folder + QStringLiteral("/BatchEventTestPanel.png"), QSize(800, 480),
                                            &error),
             qPrintable(error));
    // Success alone is not enough: any text left in error fails the test too.
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The sequential panel a few entries into a paused test.
    service.setActiveItem(App::ServicePresenter::SequentialEventTest);
    // The machine takes steps only while paused, so the order is start, pause, move. Four steps
    // from index 0 show the fifth entry.
    service.startSequentialTest();
    service.setTestPaused(true);
    service.adjustSequentialTest(4);
    QVERIFY2(QmlTestSupport::saveScreenshot(QUrl(QStringLiteral("qrc:/App/Panels/SequentialEventTestPanel.qml")),
                                            QByteArray(), folder + QStringLiteral("/SequentialEventTestPanel.png"),
                                            QSize(800, 480), &error),
             qPrintable(error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

QTEST_MAIN(tst_ServicePanels)
#include "tst_servicepanels.moc"
