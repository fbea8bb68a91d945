/*
 * Checks a family of presenters whose item models are empty placeholders: they must offer valid
 * but empty models, refuse exports, and ignore certain writes without announcing them. A table of
 * named factories lists the presenters, and the data-driven tests carry an index into it, build
 * the presenter from the factory and work on it through its properties and invokable methods. The
 * remaining tests create concrete classes directly. They cover the placeholder model itself, its
 * use and lifetime under a QML engine, and the few selections and ranges that do take a new value.
 * A fresh in-memory store before each test row shows whether anything was written.
 */
#include "backupandrestorepresenter.h"
#include "batteryinformationpanelpresenter.h"
#include "batterylogpresenter.h"
#include "batteryoperationspresenter.h"
#include "batteryreadingspresenter.h"
#include "batterysettingspresenter.h"
#include "componentspresenter.h"
#include <dummyitemmodel.h>
#include "energylogpresenter.h"
#include "factorydefaults.h"
#include "memorysettings.h"
#include "outputpresenter.h"
#include "schedulerpresenter.h"
#include "servicehistorypresenter.h"
#include "sparepartspresenter.h"
#include "systemoperationspresenter.h"
#include "thresholdspresenter.h"
#include "totalrunhourspresenter.h"
#include "transferpresenter.h"
#include "unitsettingspresenter.h"
#include "upsperformancemonitorpresenter.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace App;

namespace {

using Factory = std::function<Pelmora::IPresenter *(Pelmora::ISettings &)>;

// Ignores the settings argument, so that presenters with and without a store share one factory
// signature. The caller owns the returned object.
template<typename T>
Factory make()
{
    return [](Pelmora::ISettings &) -> Pelmora::IPresenter * { return new T; };
}

// For presenters constructed on a store. The store passed in must outlive the presenter; the tests
// pass the fixture's store and destroy the presenter at the end of the same test.
template<typename T>
Factory makeWithSettings()
{
    return [](Pelmora::ISettings &settings) -> Pelmora::IPresenter * { return new T(settings); };
}

// One presenter under test. Test rows refer to it by its position in presenterCases().
struct PresenterCase
{
    // Serves as the row's tag and as the key by which the export and write rows find their
    // presenter, so a changed name has to be changed there too.
    const char *name;
    Factory factory;
    // Counted per property: a model offered through two properties counts twice.
    int models; // item models among the presenter's properties
};

const std::vector<PresenterCase> &presenterCases()
{
    // Built on the first call and kept for the whole run, so an index put into a row by a _data
    // function still means the same presenter when the test runs.
    static const std::vector<PresenterCase> cases = {
        {"battery log", make<BatteryLogPresenter>(), 1},
        {"battery operations", make<BatteryOperationsPresenter>(), 1},
        {"battery readings", make<BatteryReadingsPresenter>(), 4},
        {"components", make<ComponentsPresenter>(), 2},
        {"energy log", make<EnergyLogPresenter>(), 1},
        {"output", make<OutputPresenter>(), 0},
        {"service history", make<ServiceHistoryPresenter>(), 2},
        {"spare parts", make<SparePartsPresenter>(), 1},
        {"thresholds", make<ThresholdsPresenter>(), 1},
        {"unit settings", makeWithSettings<UnitSettingsPresenter>(), 1},
        {"transfer", make<TransferPresenter>(), 1},
        {"performance monitor", make<UPSPerformanceMonitorPresenter>(), 2},
        {"total run hours", make<TotalRunHoursPresenter>(), 2},
        {"system operations", make<SystemOperationsPresenter>(), 1},
        {"scheduler", make<SchedulerPresenter>(), 1},
        {"factory defaults", make<FactoryDefaults>(), 1},
        {"backup and restore", make<BackupAndRestorePresenter>(), 0},
        {"battery settings", makeWithSettings<BatterySettingsPresenter>(), 1},
        {"battery information panel", make<BatteryInformationPanelPresenter>(), 2},
    };
    return cases;
}

// Every item model the presenter offers through a property.
QList<QAbstractItemModel *> propertyModels(QObject &presenter)
{
    QList<QAbstractItemModel *> models;
    const QMetaObject *meta = presenter.metaObject();
    // Starts at 0, not at propertyOffset(), so inherited properties are included.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Skips numbers, texts and the like. The flag is known only for registered pointer types,
        // which is why initTestCase() registers the model base class.
        if (!(QMetaType::typeFlags(property.userType()) & QMetaType::PointerToQObject))
            continue;
        // A null pointer or an object that is no item model is logged and left out, so the number
        // of models found falls short of the number in the table.
        if (auto *model = qobject_cast<QAbstractItemModel *>(property.read(&presenter).value<QObject *>()))
            models << model;
        else
            qWarning() << "property" << property.name() << "holds no item model";
    }
    return models;
}

// Expressions see the root context's properties. A failed expression is logged, and its result is
// left for the caller's comparison to reject.
QVariant evaluate(QQmlEngine &engine, const QString &expression)
{
    QQmlExpression qml(engine.rootContext(), nullptr, expression);
    const QVariant result = qml.evaluate();
    if (qml.hasError())
        qWarning() << qml.error().toString();
    return result;
}

} // namespace

class tst_PlaceholderPresenters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    // The placeholder has no rows and no columns; its header is an empty
    // text, not an invalid value, also when QML asks without a role.
    void placeholderIsEmpty();
    void placeholderFromQml();
    // A placeholder handed out by a QML call is not QML's to delete.
    void placeholderSurvivesQmlGarbageCollection();

    // Every model a presenter offers exists and is empty, also after init
    // and a language change.
    void everyModelIsEmpty_data();
    void everyModelIsEmpty();

    // The four exports refuse and write nothing, whatever they are asked.
    void exportsWriteNothing_data();
    void exportsWriteNothing();

    // Writes that the unit has no place for change nothing and announce
    // nothing.
    void writesChangeNothing_data();
    void writesChangeNothing();

    // The unit settings screen names the unit name and DNS server settings
    // but neither reads nor stores them.
    void unitSettings();
    // A new component selection announces a new comment.
    void componentSelection();
    // Ranges are the interface's: a repeated range is announced once.
    void logRanges();

private:
    std::unique_ptr<MemorySettings> m_settings;
};

void tst_PlaceholderPresenters::initTestCase()
{
    // As the QML engine does: properties typed with the forward-declared
    // base are readable before any engine exists.
    qRegisterMetaType<QAbstractItemModel *>();
    // The headerDataChanged signal carries an orientation, and a signal spy can record only
    // arguments of registered types.
    qRegisterMetaType<Qt::Orientation>();
}

void tst_PlaceholderPresenters::init()
{
    // The list of written settings starts empty for each row, which the checks for zero writes
    // rely on.
    m_settings = std::make_unique<MemorySettings>();
}

void tst_PlaceholderPresenters::placeholderIsEmpty()
{
    QelModels::DummyItemModel model;
    // Checks the model's basic consistency at once and again on each change it signals, and
    // reports a violation as a test failure.
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.parent(), nullptr);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    // In a model without rows index(0, 0) is itself an invalid index, so this asks for data at no
    // position.
    QVERIFY(!model.data(model.index(0, 0)).isValid());
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const QVariant header = model.headerData(0, orientation);
        // The type matters here: an invalid QVariant also converts to an empty text, so the text
        // comparison alone would not tell the two apart.
        QCOMPARE(header.userType(), int(QMetaType::QString));
        QCOMPARE(header.toString(), QString());
        // Section 3 lies outside a model with no columns, and the role is not the display role;
        // the answer is still a text.
        QCOMPARE(model.headerData(3, orientation, Qt::ToolTipRole).userType(), int(QMetaType::QString));
    }
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    model.handleLanguageChanged();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(headers.count(), 0);
}

void tst_PlaceholderPresenters::placeholderFromQml()
{
    QelModels::DummyItemModel model;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("placeholder"), &model);
    QCOMPARE(evaluate(engine, QStringLiteral("placeholder.rowCount()")), QVariant(0));
    QCOMPARE(evaluate(engine, QStringLiteral("placeholder.columnCount()")), QVariant(0));
    // Leaves out the role to use the default argument. An invalid value would arrive in QML as
    // undefined and give "undefined" here.
    QCOMPARE(evaluate(engine, QStringLiteral("typeof placeholder.headerData(0, Qt.Horizontal)")),
             QVariant(QStringLiteral("string")));
    QCOMPARE(evaluate(engine, QStringLiteral("placeholder.headerData(2, Qt.Vertical, Qt.DisplayRole)")),
             QVariant(QString()));
    // The counterpart to the header: data() does answer an invalid value, and QML sees that as
    // undefined.
    QCOMPARE(evaluate(engine, QStringLiteral("placeholder.data(placeholder.index(0, 0)) === undefined")),
             QVariant(true));
}

void tst_PlaceholderPresenters::placeholderSurvivesQmlGarbageCollection()
{
    BatteryInformationPanelPresenter presenter;
    // A QPointer turns null when its object is deleted, which is what the checks at the end look
    // at. Section 0 is a real section, -1 an index outside them.
    QPointer<QelModels::AbstractTableModel> section = presenter.model(0);
    QPointer<QelModels::AbstractTableModel> placeholder = presenter.model(-1);
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("panel"), &presenter);
        // The calls are what matters, not the sum: a parentless QObject returned from an invokable
        // method passes into the QML engine's ownership unless the C++ side claims it.
        QCOMPARE(evaluate(engine, QStringLiteral("panel.model(0).rowCount() + panel.model(-1).rowCount()")),
                 QVariant(0));
        engine.collectGarbage();
        // The engine deletes collected objects with deleteLater(), so a wrong deletion shows only
        // after these events are delivered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Once more after the closing brace, because destroying the engine also releases the objects
    // it owns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(section);
    QVERIFY(placeholder);
    QCOMPARE(presenter.modelCounts(), 2);
}

void tst_PlaceholderPresenters::everyModelIsEmpty_data()
{
    QTest::addColumn<int>("index");
    // The row holds the index because PresenterCase is not a registered meta type and cannot be a
    // column itself.
    for (size_t i = 0; i < presenterCases().size(); ++i)
        QTest::newRow(presenterCases()[i].name) << int(i);
}

void tst_PlaceholderPresenters::everyModelIsEmpty()
{
    QFETCH(int, index);
    const PresenterCase &row = presenterCases()[size_t(index)];
    std::unique_ptr<Pelmora::IPresenter> presenter(row.factory(*m_settings));
    presenter->init();
    presenter->handleLanguageChanged();

    const QList<QAbstractItemModel *> models = propertyModels(*presenter);
    // Compared before the loop: with a missing model the loop would just run fewer times and pass.
    QCOMPARE(models.size(), row.models);
    for (QAbstractItemModel *model : models) {
        QAbstractItemModelTester tester(model);
        QCOMPARE(model->rowCount(), 0);
    }
}

void tst_PlaceholderPresenters::exportsWriteNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("format");
    // These texts must match the names in presenterCases() exactly.
    const QStringList exporting = {QStringLiteral("battery log"), QStringLiteral("battery readings"),
                                   QStringLiteral("energy log"), QStringLiteral("output")};
    int found = 0;
    for (size_t i = 0; i < presenterCases().size(); ++i) {
        const char *name = presenterCases()[i].name;
        if (!exporting.contains(QLatin1String(name)))
            continue;
        ++found;
        QTest::addRow("%s, CSV", name) << int(i) << QStringLiteral("export") << QStringLiteral("CSV");
        QTest::addRow("%s, no format", name) << int(i) << QStringLiteral("export.txt") << QString();
    }
    // Catches a name in the list that matches no presenter, which would otherwise drop its rows
    // silently. Four matches give eight rows, two for each presenter.
    QCOMPARE(found, exporting.size());
}

void tst_PlaceholderPresenters::exportsWriteNothing()
{
    QFETCH(int, index);
    QFETCH(QString, fileName);
    QFETCH(QString, format);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::unique_ptr<Pelmora::IPresenter> presenter(presenterCases()[size_t(index)].factory(*m_settings));

    QCOMPARE(presenter->property("exportFormats").toStringList(), QStringList());
    // Starts as true so that the check below passes only if the call really returned false.
    bool written = true;
    // Called by name because the factory hands out the base interface. The argument types must
    // match the method's signature, or the call is not made and returns false.
    QVERIFY(QMetaObject::invokeMethod(presenter.get(), "exportFile", Q_RETURN_ARG(bool, written),
                                      Q_ARG(QString, fileName), Q_ARG(QString, dir.path()),
                                      Q_ARG(QString, format)));
    QVERIFY(!written);
    // Lists files and directories alike, leaving out "." and "..", which are always there and
    // would make the list non-empty.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_PlaceholderPresenters::writesChangeNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    const auto add = [](const char *presenter, const char *property, const QVariant &value) {
        const auto &cases = presenterCases();
        const auto it = std::find_if(cases.begin(), cases.end(),
                                     [&](const PresenterCase &c) { return qstrcmp(c.name, presenter) == 0; });
        // On a failure this returns from the lambda only: the failure is recorded, and the
        // remaining rows are still added.
        QVERIFY(it != cases.end());
        QTest::addRow("%s: %s", presenter, property) << int(it - cases.begin()) << QByteArray(property) << value;
    };
    // Each value has to differ from what a newly built presenter answers, or the test stops at its
    // own precondition. For autoScalePreffered this means that false is the change.
    add("total run hours", "selectedComponent", 3);
    add("components", "comment", QStringLiteral("replaced"));
    add("thresholds", "selectedThresholdValue", 7);
    add("scheduler", "dayOfMonth", 12);
    add("scheduler", "dayOfYear", QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    add("battery settings", "serial", QStringLiteral("B-1"));
    add("battery settings", "model", QStringLiteral("M"));
    add("battery settings", "manufacturer", QStringLiteral("Maker"));
    add("battery settings", "autoScalePreffered", false);
    add("battery settings", "topYBound", 5.5);
    add("battery settings", "bottomYBound", 1.5);
    add("battery settings", "leftXBound", 2.0);
    add("battery settings", "rightXBound", 9.0);
}

void tst_PlaceholderPresenters::writesChangeNothing()
{
    QFETCH(int, index);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    std::unique_ptr<Pelmora::IPresenter> presenter(presenterCases()[size_t(index)].factory(*m_settings));
    // An unknown name gives index -1 and an invalid property, which the next check reports as not
    // writable.
    const QMetaProperty meta = presenter->metaObject()->property(presenter->metaObject()->indexOfProperty(property));
    QVERIFY(meta.isWritable());
    QVERIFY(meta.hasNotifySignal());
    QSignalSpy notified(presenter.get(), meta.notifySignal());
    const QVariant before = meta.read(presenter.get());
    // If the presenter already held this value, an accepted write would look the same as an
    // ignored one.
    QVERIFY(before != value);

    // True says only that the setter could be called with this type; whether the value was taken
    // shows in the next comparison.
    QVERIFY(meta.write(presenter.get(), value));
    QCOMPARE(meta.read(presenter.get()), before);
    QCOMPARE(notified.count(), 0);
    QCOMPARE(m_settings->written.size(), 0);
}

void tst_PlaceholderPresenters::unitSettings()
{
    // Filled in so that an empty answer from the presenter can be told from an empty store.
    m_settings->stored.insert(QStringLiteral("All/UnitName"), QStringLiteral("PDU-7"));
    UnitSettingsPresenter presenter(*m_settings);
    presenter.init();
    QCOMPARE(presenter.property("unitSettingsFields").toList(), QVariantList({91, 33}));
    QCOMPARE(presenter.selectedUnitName(), QString());

    // The control for the loop below: the store itself does answer the unit name, so the invalid
    // answers come from the presenter.
    QVERIFY(m_settings->settingValue(Pelmora::ISettings::UnitName).isValid());
    for (int setting : {int(Pelmora::ISettings::UnitName), int(Pelmora::ISettings::DnsServer), -1, 9999})
        QVERIFY(!presenter.settingValue(setting).isValid());

    // Together with the list of written settings this shows that a refused write neither reaches
    // the store nor is signalled by it.
    QSignalSpy changed(m_settings.get(), &Pelmora::ISettings::settingChanged);
    QVERIFY(!presenter.setSettingValue(Pelmora::ISettings::UnitName, QStringLiteral("other")));
    QVERIFY(!presenter.setSettingValue(Pelmora::ISettings::DnsServer, QStringLiteral("10.0.0.1")));
    QCOMPARE(m_settings->written.size(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_settings->stored.value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("PDU-7")));
}

void tst_PlaceholderPresenters::componentSelection()
{
    ComponentsPresenter presenter;
    QSignalSpy comment(&presenter, &ComponentsPresenter::commentChanged);
    presenter.setSelectedComponentId(4);
    QCOMPARE(comment.count(), 1);
    presenter.setSelectedComponentId(4);
    // Setting the same id again adds no announcement, so the count stays at 1.
    QCOMPARE(comment.count(), 1);
    presenter.changeSelectedComponentId(2);
    // The call with 2 leaves the selection alone: the id is still the 4 set before, and the
    // current index is 0.
    QCOMPARE(presenter.selectedComponentId(), QVariant(4));
    QCOMPARE(presenter.currentIndex(), 0);
}

void tst_PlaceholderPresenters::logRanges()
{
    BatteryLogPresenter battery;
    QSignalSpy batteryGraph(&battery, &BatteryLogPresenter::batteryLogGraphChanged);
    battery.setRange(BatteryLogPresenter::LastDay);
    battery.setRange(BatteryLogPresenter::LastDay);
    // Two calls, one signal: the first changes the range, the second repeats it. The graph image
    // stays an empty URL even though a change was announced.
    QCOMPARE(batteryGraph.count(), 1);
    QCOMPARE(battery.range(), BatteryLogPresenter::LastDay);
    QCOMPARE(battery.batteryLogGraphImage(), QUrl());

    EnergyLogPresenter energy;
    QSignalSpy energyGraph(&energy, &EnergyLogPresenter::energyLogGraphChanged);
    energy.setRange(EnergyLogPresenter::LastWeek);
    energy.setRange(EnergyLogPresenter::LastWeek);
    QCOMPARE(energyGraph.count(), 1);
    QCOMPARE(energy.range(), EnergyLogPresenter::LastWeek);
}

QTEST_MAIN(tst_PlaceholderPresenters)
#include "tst_placeholderpresenters.moc"
