/*
 * Checks the smaller presenter interfaces and the CSV output helpers with fake presenters and fake
 * settings. A presenter test typically writes a value to the settings or to a presenter property,
 * then looks at which signals came out, in what order, and what the property reads afterwards.
 * RecordingSettings stands between a presenter and the stored values and notes the queries it
 * receives. Small models from table() feed the title and language tests, while the CSV tests
 * compare the written text with literal strings.
 */
#include "fakepresenters.h"
#include "fakesettings.h"

#include "componentversionblock.h"
#include "csvfield.h"
#include "itechnicalsupportpresenter.h"
#include "presentationmanager.h"
#include "tableitem.h"
#include "tablemodel.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextStream>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Pelmora;

namespace {

// Settings that record how the presenters call them and refuse to store
// one setting.
class RecordingSettings : public FakeSettings
{
public:
    // Starts at -1 so that a test has to name a setting before its writes are refused.
    int refused = -1;
    // One entry per recorded query, in call order, so a test can compare the whole conversation at
    // once.
    QStringList calls;

    bool setSettingValue(int setting, const QVariant &value) override
    {
        // Returns before the base class is reached, so a refused value leaves the fake store as it
        // was and the caller sees false.
        if (setting == refused)
            return false;
        return FakeSettings::setSettingValue(setting, value);
    }
    QStringList optionsForSetting(int setting, const QVariantList &changedVals) const override
    {
        // The size of changedVals goes into the entry, so a trailing 0 shows that no pending edits
        // were handed over.
        record(QStringLiteral("options %1 %2").arg(setting).arg(changedVals.size()));
        return FakeSettings::optionsForSetting(setting, changedVals);
    }
    QVariant valueForOption(int setting, int option, const QVariantList &changedVals) const override
    {
        record(QStringLiteral("value %1 %2 %3").arg(setting).arg(option).arg(changedVals.size()));
        return FakeSettings::valueForOption(setting, option, changedVals);
    }
    int optionForValue(int setting, const QVariant &value, bool translated,
                       const QVariantList &changedVals) const override
    {
        // The flag is spelled out to tell a lookup by stored value from one by translated text. A
        // query for setting 5, value 1, without edits is noted as "option 5 1 stored 0".
        record(QStringLiteral("option %1 %2 %3 %4")
                   .arg(setting)
                   .arg(value.toString())
                   .arg(translated ? "translated" : "stored")
                   .arg(changedVals.size()));
        return FakeSettings::optionForValue(setting, value, translated, changedVals);
    }

private:
    // The overridden queries are const, so the cast is what lets them append to calls. This is
    // valid as long as the settings object itself is not declared const, as in
    // unitSettingsForwarding().
    void record(const QString &call) const { const_cast<RecordingSettings *>(this)->calls << call; }
};

// Whether a property read gives the value written; enumerations compare as
// their numbers.
bool sameValue(const QVariant &read, const QVariant &written)
{
    // Lists are taken out of both variants and compared element by element, so the result does not
    // depend on how QVariant converts or compares this type.
    if (written.userType() == qMetaTypeId<QList<int>>())
        return read.value<QList<int>>() == written.value<QList<int>>();
    // convert() changes the variant in place, so it works on a copy. An enumeration that reads as
    // its own type becomes the int 2 before it is compared with a written 2; a read that cannot be
    // converted counts as different.
    QVariant converted = read;
    return converted.convert(written.userType()) && converted == written;
}

// A one-column table of the given texts.
std::unique_ptr<QelModels::TableModel> table(const QStringList &texts)
{
    // The caller owns the model. Presenters are given the bare pointer, so the returned object has
    // to stay alive while they use it; the tests declare the tables before the presenters for that
    // reason.
    auto model = std::make_unique<QelModels::TableModel>(1);
    for (const QString &text : texts) {
        auto *row = new QelModels::TableItem(1);
        row->setData(0, text, Qt::DisplayRole);
        model->appendRow(row);
    }
    return model;
}

} // namespace

// QTest runs the private slots as tests; a slot ending in _data fills the rows for the slot of the
// same name, which then runs once per row. One object serves the whole run, so its members are
// shared between tests.
class tst_MinorPresenters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A setting change announces the one property that shows it.
    void technicalSupportSettingSignals_data();
    void technicalSupportSettingSignals();
    // A language change announces every text, contacts first.
    void technicalSupportLanguage();
    // The unit settings ask the settings for labels, options and storage.
    void unitSettingsForwarding();
    // The title is the selected event's first cell, empty past the table.
    void performanceMonitorTitle_data();
    void performanceMonitorTitle();
    // Setters store a new value and announce it once; the same value is
    // not announced.
    void settersAnnounceChanges_data();
    void settersAnnounceChanges();
    // Language changes reach the presenters' tables.
    void languageReachesTables();
    // Checks starting values on newly built presenters, before a setter has run. It covers
    // components, run hours, unit operations and the About sections as well as the battery and
    // energy presenters.
    void batteryDefaults();
    // Comma-separated fields are quoted only when they must be.
    void csvQuoting_data();
    void csvQuoting();
    // The version block: headers and cells, each followed by a comma.
    void componentVersionBlock();

private:
    FakeSettings m_settings; // outlives the presenters of the data tables
};

void tst_MinorPresenters::technicalSupportSettingSignals_data()
{
    // The settings are given as plain numbers, so the rows tie each property to the number itself
    // and not to an enumerator.
    QTest::addColumn<int>("setting");
    QTest::addColumn<QStringList>("signalNames");
    QTest::addColumn<QString>("property");
    // Six settings share this one signal, so for them the property column is what tells whether
    // the right text was updated.
    const QStringList contact{QStringLiteral("contactChanged")};
    QTest::newRow("local contact (75)") << 75 << contact << "localContactInformation";
    QTest::newRow("local name (76)") << 76 << contact << "localDivisionName";
    QTest::newRow("web site (73)") << 73 << contact << "webSiteContactInformation";
    QTest::newRow("monitoring (74)") << 74 << contact << "monitoringContactInformation";
    QTest::newRow("remote-service contact (47)") << 47 << contact << "localOrsanaContactInformation";
    QTest::newRow("remote-service name (48)") << 48 << contact << "localOrsanaDivisionName";
    QTest::newRow("tag (82)") << 82 << QStringList{"tagChanged"} << "tag";
    QTest::newRow("site (49)") << 49 << QStringList{"siteChanged"} << "site";
    QTest::newRow("next service (62)") << 62 << QStringList{"nextServiceDateChanged"} << "nextServiceDate";
    QTest::newRow("warranty (93)") << 93 << QStringList{"warrantyExpirationDateChanged"} << "warrantyExpirationDate";
    // The counterexample: this setting must cause no signal at all, and the empty property name
    // skips the read at the end of the test.
    QTest::newRow("unit name (91)") << 91 << QStringList() << "";
}

// Records the names of the support presenter's signals in emission order.
static void recordSignals(ITechnicalSupportPresenter &support, QStringList &emitted)
{
    using P = ITechnicalSupportPresenter;
    const std::pair<void (P::*)(), const char *> signalNames[] = {
        {&P::contactChanged, "contactChanged"},
        {&P::tagChanged, "tagChanged"},
        {&P::siteChanged, "siteChanged"},
        {&P::nextServiceDateChanged, "nextServiceDateChanged"},
        {&P::warrantyExpirationDateChanged, "warrantyExpirationDateChanged"},
    };
    // All signals write to one list. Separate spies would give counts but not the order between
    // different signals, which technicalSupportLanguage() compares.
    for (const auto &signal : signalNames) {
        const QString name = QString::fromLatin1(signal.second);
        // The name is copied into the lambda because it ends with the loop pass; the list is
        // captured by reference, so it must exist whenever the presenter emits.
        QObject::connect(&support, signal.first, &support, [&emitted, name] { emitted << name; });
    }
}

void tst_MinorPresenters::technicalSupportSettingSignals()
{
    QFETCH(int, setting);
    QFETCH(QStringList, signalNames);
    QFETCH(QString, property);
    FakeSettings settings;
    ITechnicalSupportPresenter support(settings);
    QStringList emitted;
    recordSignals(support, emitted);
    // The value goes straight into the settings, not through the presenter, so the signals below
    // show that the presenter listens to its store.
    QVERIFY(settings.setSettingValue(setting, QStringLiteral("written")));
    // Comparing the whole list also fails on a repeated signal or on one meant for another
    // property.
    QCOMPARE(emitted, signalNames);
    if (!property.isEmpty())
        QCOMPARE(support.property(property.toLatin1().constData()).toString(), QStringLiteral("written"));
}

void tst_MinorPresenters::technicalSupportLanguage()
{
    FakeSettings settings;
    ITechnicalSupportPresenter support(settings);
    QStringList emitted;
    recordSignals(support, emitted);
    support.handleLanguageChanged();
    // contactChanged appears once although six settings feed it: one signal covers the whole
    // contact group.
    QCOMPARE(emitted, (QStringList{"contactChanged", "tagChanged", "siteChanged", "nextServiceDateChanged",
                                   "warrantyExpirationDateChanged"}));
}

void tst_MinorPresenters::unitSettingsForwarding()
{
    RecordingSettings settings;
    FakeUnitSettingsPresenter units(settings);
    const int setting = ISettings::UnitName;
    // The expected label is taken from the settings, so the test does not depend on the wording of
    // the fake's labels.
    const QString plainLabel = settings.settingLabel(setting, false);
    QCOMPARE(units.settingLabel(setting), plainLabel);
    settings.setCustomLabel(ISettings::CustomLabelsName,
                            qMakePair(settings.keyForSetting(setting), QVariant(QStringLiteral("Site name"))));
    QCOMPARE(units.settingLabel(setting), QStringLiteral("Site name"));

    // Options are matched against the stored values, without pending edits.
    const int combo = ISettings::AudibleAlarm;
    const QStringList options = units.optionsForSetting(combo);
    QVERIFY(!options.isEmpty());
    // Option 1 is turned into its stored value and back again; getting 1 back shows that both
    // directions use the same option list.
    const QVariant stored = units.valueForOption(combo, 1);
    QCOMPARE(units.optionForValue(combo, stored), 1);
    // Exactly three entries are expected: the label queries above are not recorded, and options,
    // value and option lookups each reach the settings once.
    QCOMPARE(settings.calls, (QStringList{QStringLiteral("options %1 0").arg(combo),
                                          QStringLiteral("value %1 1 0").arg(combo),
                                          QStringLiteral("option %1 %2 stored 0").arg(combo).arg(stored.toString())}));

    // The store's answer comes back.
    settings.refused = ISettings::TagNumber;
    // RecordingSettings answers false for this one setting, and the presenter has to hand that
    // answer on. The next write succeeds, so the refusal is tied to the setting and not to the
    // presenter.
    QVERIFY(!units.setSettingValue(ISettings::TagNumber, QStringLiteral("T-1")));
    QVERIFY(units.setSettingValue(ISettings::LocationId, QStringLiteral("Hall 2")));
    QCOMPARE(units.settingValue(ISettings::LocationId), QVariant(QStringLiteral("Hall 2")));
    QVERIFY(settings.storedSetting(ISettings::TagNumber).isNull());

    // Only the unit list's own signal: no setting change is passed on.
    QSignalSpy selected(&units, &IUnitSettingsPresenter::selectedUnitChanged);
    // indexOfSignal() gives a negative number when the class has no signal with that signature.
    QVERIFY(units.metaObject()->indexOfSignal("settingChanged(int)") < 0);
    units.setSelectedUnit(2);
    units.setSelectedUnit(2);
    // The second call repeats the value 2, so one signal is left, carrying the new selection.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 2);
}

void tst_MinorPresenters::performanceMonitorTitle_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("title");
    // The table has two rows, so 0 and 1 are the ends of the valid range, and 2 and -1 are the
    // nearest values outside it.
    QTest::newRow("first") << 0 << "Overload";
    QTest::newRow("last") << 1 << "Transfer";
    QTest::newRow("past the last row") << 2 << "";
    QTest::newRow("none selected") << -1 << "";
}

void tst_MinorPresenters::performanceMonitorTitle()
{
    QFETCH(int, event);
    QFETCH(QString, title);
    const auto events = table({QStringLiteral("Overload"), QStringLiteral("Transfer")});
    FakeUPSPerformanceMonitorPresenter monitor;
    QCOMPARE(monitor.title(), QString()); // no table yet
    monitor.events = events.get();
    monitor.setSelectedEvent(event);
    // Read by property name, the way a QML binding reaches it: event 1 gives "Transfer", event 2
    // gives an empty text.
    QCOMPARE(monitor.property("title").toString(), title);
}

void tst_MinorPresenters::settersAnnounceChanges_data()
{
    // Each row holds its own new presenter, so a value written in one row cannot be the starting
    // value of another, even where two rows use the same class.
    QTest::addColumn<QSharedPointer<QObject>>("presenter");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    // Wraps the bare pointer at once, so the row owns the presenter and deletes it with the test
    // data.
    auto row = [](const char *name, QObject *presenter, const char *property, const QVariant &value) {
        QTest::newRow(name) << QSharedPointer<QObject>(presenter) << QByteArray(property) << value;
    };
    row("factory defaults item", new FakeFactoryDefaults, "selectedItem", 2);
    row("scheduler item", new FakeSchedulerPresenter, "selectedItem", 2);
    row("service history event", new FakeServiceHistoryPresenter, "selectedEvent", 2);
    row("system operation", new FakeSystemOperationsPresenter, "selectedOperation", 2);
    row("run hours component", new FakeTotalRunHoursPresenter, "selectedComponent", 2);
    row("run hours comments", new FakeTotalRunHoursPresenter, "showComponentCommentsEdit", true);
    row("transfer item", new FakeTransferPresenter, "selectedItem", 2);
    row("unit operation", new FakeUnitOperationsPresenter, "selectedOperation", 2);
    row("performance event", new FakeUPSPerformanceMonitorPresenter, "selectedEvent", 2);
    row("component id", new FakeComponentsPresenter, "selectedComponentId", QStringLiteral("pbm-1"));
    // This flag starts as true, unlike the one of the same name on the run hours presenter, so the
    // value that counts as a change is false.
    row("component comments", new FakeComponentsPresenter, "showComponentCommentsEdit", false);
    row("parameter", new FakeParameterInformationPanelPresenter, "parameter", 9);
    row("battery operation", new FakeBatteryOperationsPresenter, "selectedOperation", 2);
    row("battery reading", new FakeBatteryReadingsPresenter, "selectedReading", 0);
    row("battery cycle records", new FakeBatteryReadingsPresenter, "allCycleRecordsVisible", true);
    row("battery log range", new FakeBatteryLogPresenter, "range", 3);
    // fromValue() keeps the type QList<int>, which is what sends this row through the list branch
    // of sameValue().
    row("battery log sections", new FakeBatteryLogPresenter, "sectionSizes", QVariant::fromValue(QList<int>{50, -1}));
    row("energy log range", new FakeEnergyLogPresenter, "range", 1);
    // The presenter lives on in the row after this function has returned, so its settings must be
    // a member; a local object would be gone by the time the row runs.
    row("unit", new FakeUnitSettingsPresenter(m_settings), "selectedUnit", 2);
}

void tst_MinorPresenters::settersAnnounceChanges()
{
    QFETCH(QSharedPointer<QObject>, presenter);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    const QMetaObject *meta = presenter->metaObject();
    // A misspelt property name gives an invalid QMetaProperty, which is not writable, so the row
    // fails at the next check instead of passing unnoticed.
    const QMetaProperty metaProperty = meta->property(meta->indexOfProperty(property.constData()));
    QVERIFY(metaProperty.isWritable());
    QVERIFY(metaProperty.hasNotifySignal());
    QSignalSpy notified(presenter.data(), metaProperty.notifySignal());
    // The row's value must differ from the starting value, otherwise the first write would be no
    // change and the count below would mean nothing.
    QVERIFY(!sameValue(presenter->property(property.constData()), value));
    // The same value is written twice: the first write must store and announce it, the second must
    // stay silent, which leaves a count of 1.
    QVERIFY(presenter->setProperty(property.constData(), value));
    QVERIFY(presenter->setProperty(property.constData(), value));
    QCOMPARE(notified.count(), 1);
    QVERIFY(sameValue(presenter->property(property.constData()), value));
}

void tst_MinorPresenters::languageReachesTables()
{
    const auto list = table({QStringLiteral("a")});
    const auto remaining = table({QStringLiteral("b")});
    FakeBatteryReadingsPresenter readings;
    readings.tables[0] = list.get();
    readings.tables[1] = remaining.get();
    // A dataChanged signal from the table is the evidence that the language change reached it.
    QSignalSpy listRead(list.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy remainingRead(remaining.get(), &QAbstractItemModel::dataChanged);
    readings.handleLanguageChanged(); // two of its four tables missing
    QCOMPARE(listRead.count(), 1);
    QCOMPARE(remainingRead.count(), 1);

    FakeSettings settings;
    FakeUnitSettingsPresenter units(settings);
    units.handleLanguageChanged(); // no unit list
    units.units = list.get();
    units.handleLanguageChanged();
    // The same spy runs through the whole test, so its count grows by one per presenter: 1 after
    // the readings, 2 here, 3 after the monitor.
    QCOMPARE(listRead.count(), 2);

    FakeUPSPerformanceMonitorPresenter monitor;
    monitor.events = list.get();
    monitor.handleLanguageChanged();
    QCOMPARE(listRead.count(), 3);
}

void tst_MinorPresenters::batteryDefaults()
{
    FakeBatteryReadingsPresenter readings;
    QCOMPARE(readings.selectedReading(), IBatteryReadingsPresenter::BatteryTimeRemaining);
    QVERIFY(!readings.allCycleRecordsVisible());
    QCOMPARE(FakeBatteryLogPresenter().range(), IBatteryLogPresenter::LastHour);
    QCOMPARE(FakeBatteryLogPresenter().sectionSizes(), QList<int>());
    QCOMPARE(FakeEnergyLogPresenter().range(), IEnergyLogPresenter::LastHour);
    FakeComponentsPresenter components;
    // An invalid variant means that no component is selected, which is distinct from an empty id.
    QVERIFY(!components.selectedComponentId().isValid());
    QVERIFY(components.showComponentCommentsEdit());
    QVERIFY(!FakeTotalRunHoursPresenter().showComponentCommentsEdit());
    QVERIFY(FakeUnitOperationsPresenter().resetFaultBodyText().endsWith(QLatin1String("support at:\n\n")));
    QVERIFY(FakeAboutPresenter().sectionsSize().isEmpty());
}

void tst_MinorPresenters::csvQuoting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    // Commas, quotes, line feeds and carriage returns call for quoting. Plain text passes
    // unchanged, and an empty text stays empty without a pair of quotes.
    QTest::newRow("plain") << "PBM 1" << "PBM 1";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("comma") << "1,2" << "\"1,2\"";
    // The quote inside the text is doubled and the whole is wrapped, so 5" bay becomes "5"" bay".
    QTest::newRow("quote") << "5\" bay" << "\"5\"\" bay\"";
    QTest::newRow("line feed") << "a\nb" << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb" << "\"a\rb\"";
}

void tst_MinorPresenters::csvQuoting()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(csvField(text), field);
}

void tst_MinorPresenters::componentVersionBlock()
{
    QStandardItemModel versions(0, 2);
    versions.setHorizontalHeaderLabels({QStringLiteral("Comp."), QStringLiteral("Version")});
    versions.appendRow({new QStandardItem(QStringLiteral("Display")), new QStandardItem(QStringLiteral("1.2"))});
    // This row combines a cell that needs quoting with an empty one, which shows up as two commas
    // in a row at the end of its line.
    versions.appendRow({new QStandardItem(QStringLiteral("PBM 1, A")), new QStandardItem(QString())});
    QString text;
    QTextStream stream(&text);
    writeComponentVersionBlock(stream, &versions);
    // QTextStream buffers its output, so the string is complete only after the flush.
    stream.flush();
    QCOMPARE(text, QStringLiteral("Comp.,Version,\nDisplay,1.2,\n\"PBM 1, A\",,\n"));

    // Through the presentation manager: the About presenter's table, or
    // nothing without one.
    FakeSettings settings;
    PresentationManager manager(settings);
    // The stream stays attached to the same string. Its buffer was flushed above, so clearing the
    // string leaves nothing of the first block behind.
    text.clear();
    writeComponentVersionBlock(stream, manager);
    // The cast selects the overload that takes a model, here with no model to write.
    writeComponentVersionBlock(stream, static_cast<QAbstractItemModel *>(nullptr));
    stream.flush();
    QCOMPARE(text, QString());
    auto *about = new FakeAboutPresenter;
    about->versions = &versions;
    manager.registerAboutPresenter(about);
    writeComponentVersionBlock(stream, manager);
    stream.flush();
    // The cells were compared in full above, so the header line is enough to show that the manager
    // led to this table.
    QVERIFY(text.startsWith(QLatin1String("Comp.,Version,\n")));
}

// The tests need no GUI application object. The .moc include that follows is required because a
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_MinorPresenters)
#include "tst_minorpresenters.moc"
