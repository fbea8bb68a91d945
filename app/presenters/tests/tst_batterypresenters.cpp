/*
 * Checks three battery presenters on their own, without a presentation manager: the settings
 * screen, the readings screen and the information panel. Each test builds its presenter locally,
 * so no state passes between tests. The settings tests work partly through property names, as a
 * QML screen would, and compare panel URLs, field lists and change signals. The information panel
 * tests are about ownership: they keep guarded pointers to the sections and check when these are
 * deleted and what the accessors return afterwards.
 */
#include "batteryinformationpanelpresenter.h"
#include "batteryreadingspresenter.h"
#include "batterysettingspresenter.h"
#include "memorysettings.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using App::BatteryInformationPanelPresenter;
using App::BatteryReadingsPresenter;
using App::BatterySettingsPresenter;

class tst_BatteryPresenters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each settings entry opens its panel; unknown entries the empty one.
    void settingsPanels_data();
    void settingsPanels();
    // The basic panel lists the battery identification settings, which are
    // read and written through the settings; the other panels list none.
    void settingsFields();
    // The readings screen opens on the time remaining.
    void readingsStartAtTimeRemaining();

    // Two sections after construction; anything outside them is the
    // placeholder.
    void panelSections();
    // Clearing deletes the sections; new ones can be added again.
    void clearAllDeletesSections();
    // The destructor deletes whatever sections are held.
    void destructorDeletesSections();
};

// Entries 0, 3 and 4 have panels of their own. The gaps between them, the number past the end and
// -1 must all fall back to the empty panel.
void tst_BatteryPresenters::settingsPanels_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("panel");
    const QString empty = QStringLiteral("qrc:/Pelmora/Panels/EmptyPanel.qml");
    QTest::newRow("0 basic") << 0 << "qrc:/Pelmora/Panels/BasicSettingsPanel.qml";
    QTest::newRow("1") << 1 << empty;
    QTest::newRow("2") << 2 << empty;
    QTest::newRow("3 discharge settings") << 3 << "qrc:/Pelmora/Panels/EndOfDischargeSettings.qml";
    QTest::newRow("4 discharge graph") << 4 << "qrc:/Pelmora/Panels/EndOfDischargeGraph.qml";
    QTest::newRow("5") << 5 << empty;
    QTest::newRow("-1") << -1 << empty;
}

void tst_BatteryPresenters::settingsPanels()
{
    QFETCH(int, setting);
    QFETCH(QString, panel);
    MemorySettings settings;
    BatterySettingsPresenter presenter(settings);
    presenter.init();
    // Start elsewhere so that every row, 0 included, is a change.
    presenter.setSelectedSetting(99);
    QSignalSpy changed(&presenter, &BatterySettingsPresenter::selectedSettingsChanged);
    // setProperty() returns true only for a declared, writable property, so this also covers the
    // binding name used from QML.
    QVERIFY(presenter.setProperty("selectedSetting", setting));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(presenter.property("selectedSettingsPanel").toUrl(), QUrl(panel));
}

void tst_BatteryPresenters::settingsFields()
{
    MemorySettings settings;
    BatterySettingsPresenter presenter(settings);
    presenter.init();
    // The order counts as well as the content, since the lists are compared element by element.
    QCOMPARE(presenter.basicSettingsFields(), QVariantList({4, 5, 6, 7, 9}));
    for (const char *fields : {"autoBatteryTestSettingsFields", "manualBatteryTestSettingsFields",
                               "equalizeChargeSettingsFields", "lowBatteryWarningSettingsFields",
                               "batteryTempDisconnectSettingsFields"}) {
        // The property name is passed as the message, so a failure tells which list was not empty.
        QVERIFY2(presenter.property(fields).toList().isEmpty(), fields);
    }
    QCOMPARE(presenter.breakerPointsCount(), 0);
    // With no breaker points, index 0 is already out of range: the writes of 480 and 30 are
    // dropped and both reads give 0.
    presenter.setVoltageForBreakerPoint(0, 480);
    presenter.setRunTimeForBreakerPoint(0, 30);
    QCOMPARE(presenter.getVoltageForBreakerPoint(0), 0);
    QCOMPARE(presenter.getRunTimeForBreakerPoint(0), 0);

    // The spy is created only now, so the count of 1 covers the single write below and nothing
    // earlier.
    QSignalSpy changed(&presenter, &BatterySettingsPresenter::settingChanged);
    presenter.setSettingValue(Pelmora::ISettings::BatteryManufacturer, QStringLiteral("Maker"));
    QCOMPARE(presenter.settingValue(Pelmora::ISettings::BatteryManufacturer), QVariant(QStringLiteral("Maker")));
    QCOMPARE(changed.count(), 1);
}

// The row and reading conversions are checked in opposite directions: row 1 is the cycle monitor,
// and the time remaining is row 0.
void tst_BatteryPresenters::readingsStartAtTimeRemaining()
{
    BatteryReadingsPresenter presenter;
    QCOMPARE(presenter.selectedReading(), BatteryReadingsPresenter::BatteryTimeRemaining);
    QCOMPARE(presenter.readingListRowToReading(1), BatteryReadingsPresenter::BatteryCycleMonitor);
    QCOMPARE(presenter.readingToReadingListRow(BatteryReadingsPresenter::BatteryTimeRemaining), 0);
}

void tst_BatteryPresenters::panelSections()
{
    BatteryInformationPanelPresenter presenter;
    // An index out of range yields a shared empty model, not null. Its address is kept so that
    // later calls can be compared with it.
    QAbstractItemModel *const placeholder = presenter.model(-1);
    QVERIFY(placeholder);
    QCOMPARE(placeholder->rowCount(), 0);

    QCOMPARE(presenter.modelCounts(), 2);
    QCOMPARE(presenter.head(), presenter.model(0));
    QCOMPARE(presenter.cabinets(), presenter.model(1));
    QVERIFY(presenter.head() != presenter.cabinets());
    QVERIFY(presenter.head() != placeholder && presenter.cabinets() != placeholder);
    // Index 2 is the first one past the two sections.
    QCOMPARE(presenter.model(2), placeholder);
    QCOMPARE(presenter.head()->rowCount(), 0);
    QCOMPARE(presenter.sectionHeight(0), 150);
    QCOMPARE(presenter.sectionHeight(1), 100);
    QCOMPARE(presenter.header(0), QString());
}

void tst_BatteryPresenters::clearAllDeletesSections()
{
    BatteryInformationPanelPresenter presenter;
    QAbstractItemModel *const placeholder = presenter.model(-1);
    // A QPointer turns null when its object is destroyed, so it can be tested after the clear,
    // where a plain pointer would dangle.
    QPointer<QelModels::AbstractTableModel> head = presenter.head();
    QPointer<QelModels::AbstractTableModel> cabinets = presenter.cabinets();

    presenter.clearAll();
    QCOMPARE(presenter.modelCounts(), 0);
    // No event loop runs in between, so the sections must be deleted within clearAll() and not by
    // a deferred delete.
    QVERIFY(!head);
    QVERIFY(!cabinets);
    // The named accessors fall back to the placeholder too, so callers still get a usable model
    // after a clear.
    QCOMPARE(presenter.head(), placeholder);
    QCOMPARE(presenter.cabinets(), placeholder);
    QCOMPARE(presenter.model(0), placeholder);

    // Each call appends two sections and keeps those already there, so two calls after the clear
    // give 4.
    presenter.initModels();
    presenter.initModels();
    QCOMPARE(presenter.modelCounts(), 4);
    // A set drops duplicates, so a size of 4 proves that the four sections are distinct objects.
    QSet<QAbstractItemModel *> sections;
    for (int i = 0; i < 4; ++i)
        sections.insert(presenter.model(i));
    QCOMPARE(sections.size(), 4);
    QVERIFY(!sections.contains(placeholder));
    QCOMPARE(presenter.model(4), placeholder);
}

void tst_BatteryPresenters::destructorDeletesSections()
{
    // Held by a unique_ptr so that the test chooses the moment of destruction and can look at the
    // sections afterwards.
    auto presenter = std::make_unique<BatteryInformationPanelPresenter>();
    presenter->clearAll();
    presenter->initModels();
    presenter->initModels();
    // Three calls give 3 x 2 = 6 sections, so a destructor that deleted only the first head and
    // cabinets would be caught.
    presenter->initModels();
    QList<QPointer<QelModels::AbstractTableModel>> sections;
    for (int i = 0; i < presenter->modelCounts(); ++i)
        sections << presenter->model(i);
    QCOMPARE(sections.size(), 6);

    presenter.reset();
    for (const auto &section : sections)
        QVERIFY(!section);
}

QTEST_MAIN(tst_BatteryPresenters)
#include "tst_batterypresenters.moc"
