// A set-up unit whose settings file holds values outside the editor's rules
// (an older file, one the unit's own read-back wrote, one edited by hand),
// over the real start-up: every reader (screens, records, frames, exports)
// reads a value as it is held and converts it as its record or frame takes
// it; only a value that is no value of its kind (no number, an option not
// in its list) reads as its default, alike for every reader, and is named
// once in the log at the start. The unit's own export imported back onto
// itself changes nothing.

#include "programtestmain.h"
#include "unitstate.h"

#include <apppresentationmanager.h>
#include <canmessage.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <iimportsettingspresenter.h>
#include <ioutputcontactsettingspresenter.h>
#include <ishellpresenter.h>
#include <settings.h>
#include <settingsfixture.h>

#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using App::Program;
using App::Settings;
using Pelmora::ISettings;
using Unit = App::ConfigureUnitPresenter;
using Board = App::ConfigureUnitPresenter::UnitBoards;
namespace Warnings = ProgramWindow::Warnings;

namespace {

const int branch = 37 * 1 + 1; // the offset of branch breaker 1's block

QString boardKey(Board board, int setting)
{
    return Unit::settingGroup(board, setting) + QLatin1Char('/') + Unit::settingKey(setting);
}

// The unit: input 1, XFM 1 and panel board 1A enabled, one branch breaker
// on the panel; values held outside the editor's rules, and values that are
// no value of their kind.
bool writeHeldValues(const QString &file)
{
    return editEncrypted(file, {
        {QStringLiteral("All/SettingsFormatVersion"), 4},
        {QStringLiteral("All/GettingStartedVisible"), false},
        {boardKey(Board(1), Unit::Enabled), QStringLiteral("Yes")},
        {boardKey(Board(3), Unit::Enabled), QStringLiteral("Yes")},
        {boardKey(Board(5), Unit::Enabled), QStringLiteral("Yes")},
        {boardKey(Board(5), Unit::PanelInstalled), QStringLiteral("Yes")},
        {boardKey(Board(5), branch + Unit::BreakerEnabled), QStringLiteral("Yes")},
        // Outside the editor's ranges and steps: values all the same.
        {boardKey(Board(0), Unit::COVLevel), QStringLiteral("2.5")},
        {boardKey(Board(0), Unit::FrequencyDeviationThreshold), QStringLiteral("0.55")},
        {boardKey(Board(3), Unit::XfmrOutputPowerRating), QStringLiteral("112.5")},
        {boardKey(Board(5), branch + Unit::BreakerRating), QStringLiteral("100.5")},
        {QStringLiteral("All/OutputContact1HoldDuration"), QStringLiteral("4.96")},
        {QStringLiteral("All/Thresholds/BottomCritical"), QStringLiteral("50000")},
        // No value of their kind.
        {boardKey(Board(0), Unit::Frequency), QStringLiteral("55 Hz")},
        {QStringLiteral("All/AutoLogoutTimer"), QStringLiteral("7")},
        {QStringLiteral("All/Thresholds/TopWarning"), QStringLiteral("abc")},
    });
}

} // namespace

class tst_HeldValues : public QObject
{
    Q_OBJECT
public:
    explicit tst_HeldValues(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // The screens' presenters read the values as held.
    void screensReadWhatIsHeld();
    // The records committed at the start convert the held values as the
    // records take them: tenths after half a step, whole numbers cut.
    void recordsConvertWhatIsHeld();
    // The hold time the screen shows is the one the frame sends.
    void holdTimeShownIsSent();
    // A value that is no value of its kind reads as the default for the
    // screens, the records, the timers and the export alike, and is named
    // once, at the start.
    void noValueOfItsKindReadsAsDefault();
    // The unit's own export, imported back onto it, changes nothing.
    void ownExportChangesNothing();
    // A CT's auto-zero level is bounded by what its record holds: 1e39 (no
    // float) and -5 are refused by a Save and by an import, and leave the
    // store and the records as they were.
    void autoZeroLevelBounded_data();
    void autoZeroLevelBounded();

private:
    Unit *unit() const { return qobject_cast<Unit *>(p.manager->configureUnitPresenter()); }

    Program &p;
    QStringList m_startWarnings;
    QtMessageHandler m_outerHandler = nullptr;
};

void tst_HeldValues::initTestCase()
{
    // What the start-up logged, before Qt Test put its own handler in front.
    m_startWarnings = Warnings::list;
    Warnings::list.clear();
    m_outerHandler = Warnings::install();
    QVERIFY(p.settings->unitSetUp());
}

void tst_HeldValues::cleanupTestCase()
{
    Warnings::restore(m_outerHandler);
}

void tst_HeldValues::screensReadWhatIsHeld()
{
    Unit *configure = unit();
    QVERIFY(configure);
    QCOMPARE(configure->settingValue(Unit::SYSTEM, Unit::COVLevel), QVariant(2.5));
    QCOMPARE(configure->settingValue(Unit::SYSTEM, Unit::FrequencyDeviationThreshold), QVariant(0.55));
    QCOMPARE(configure->settingValue(Unit::START_XFM, Unit::XfmrOutputPowerRating), QVariant(112.5));
    QCOMPARE(configure->settingValue(Board(5), branch + Unit::BreakerRating), QVariant(100.5));
    // The system settings screen reads them through the store.
    QCOMPARE(p.settings->settingValue(Settings::SystemFrequencyDeviationSetpoint), QVariant(0.55));
    QCOMPARE(p.settings->thresholdValue(Settings::BottomCritical), 50000.0);
    // The configure unit screen's rows, the system board selected.
    configure->setSelectedItem(0);
    QCOMPARE(configure->selectedBoard(), Unit::SYSTEM);
    QCOMPARE(configure->settingValue(int(Unit::COVLevel)), QVariant(2.5));
    QVERIFY(Warnings::list.isEmpty());
}

void tst_HeldValues::recordsConvertWhatIsHeld()
{
    XfmUnitConfig xfm{};
    QCOMPARE(GblDataReadXfmUnitConfig(&xfm, 0), 0);
    QCOMPARE(int(xfm.meteringUpdatePercent), 25);
    QCOMPARE(int(xfm.outputFreqDeviationSetpoint), 6);
    QCOMPARE(int(xfm.mainPowerRating), 112);
    PbmUnitConfig pbm{};
    QCOMPARE(GblDataReadPbmUnitConfig(&pbm, 0), 0);
    QCOMPARE(int(pbm.meteringUpdatePercent), 25);
    PbmPanelConfig panel{};
    QCOMPARE(GblDataReadPbmPanelConfig(&panel, 0), 0);
    QCOMPARE(int(panel.freqDeviationSetpoint), 6);
    QCOMPARE(int(panel.breakerCount), 1);
    QCOMPARE(int(panel.breakers[0].breakerRating), 100);
    QCOMPARE(int(panel.breakers[0].phaseCurrentMultiplier), 100);
}

void tst_HeldValues::holdTimeShownIsSent()
{
    Pelmora::IOutputContactSettingsPresenter *contacts = p.manager->outputContactSettingsPresenter();
    contacts->setSelectedOutputContact(0);
    const double shown = contacts->selectedOutputContactDelayTime();
    QList<CanMessage> frames;
    p.model->setFrameObserver([&frames](const CanMessage &frame) { frames.append(frame); });
    QVERIFY(p.model->sendContactConfiguration());
    p.model->setFrameObserver(nullptr);
    QCOMPARE(frames.size(), 1);
    // In tenths of a second: 4.96 s is sent as 5.0 s, and shown so.
    const int sent = frames.first().data[6];
    QCOMPARE(sent, 50);
    QCOMPARE(shown, sent / 10.0);
}

void tst_HeldValues::noValueOfItsKindReadsAsDefault()
{
    Unit *configure = unit();
    const QVariant frequency = configure->defaultValue(Unit::SYSTEM, Unit::Frequency);
    QCOMPARE(frequency, QVariant(QStringLiteral("60 Hz")));
    QCOMPARE(configure->settingValue(Unit::SYSTEM, Unit::Frequency), frequency);
    QCOMPARE(p.settings->settingValue(Settings::SystemFrequency), frequency);
    XfmUnitConfig xfm{};
    QCOMPARE(GblDataReadXfmUnitConfig(&xfm, 0), 0);
    QCOMPARE(int(xfm.nominalFrequency), 600);

    // The auto-logout timer: the option the screen shows is the time the
    // timer counts.
    const QVariant seconds = p.settings->settingValue(ISettings::AutoLogoutTimer);
    QCOMPARE(seconds, p.settings->defaultValueForSetting(ISettings::AutoLogoutTimer));
    const int shown = p.settings->optionForValue(ISettings::AutoLogoutTimer, seconds, QVariantList());
    QCOMPARE(p.settings->valueForOption(ISettings::AutoLogoutTimer, shown), seconds);
    QQuickItem *monitor = ProgramWindow::findItem(p.view->rootObject(), QStringLiteral("activityMonitor"));
    QVERIFY(monitor);
    QCOMPARE(monitor->property("autoLogoutSeconds").toInt(), seconds.toInt());

    QCOMPARE(p.settings->thresholdValue(Settings::TopWarning), 8000.0);

    // The export holds what is read.
    QTemporaryDir folder;
    const QString exported = folder.filePath(QStringLiteral("unit.ini"));
    QVERIFY(p.settings->exportAllSettings(QStringLiteral("INI"), exported));
    DecryptedIni ini(exported);
    QCOMPARE(ini->value(QStringLiteral("SYSTEM/Frequency")), frequency);
    QCOMPARE(ini->value(QStringLiteral("All/AutoLogoutTimer")).toInt(), seconds.toInt());
    QCOMPARE(ini->value(QStringLiteral("Thresholds/TopWarning")).toDouble(), 8000.0);
    QCOMPARE(ini->value(QStringLiteral("SYSTEM/COVLevel")).toDouble(), 2.5);

    // Named once, at the start; reading them again logs nothing.
    const auto named = [this](const QString &what) {
        return m_startWarnings.filter(what).size();
    };
    QCOMPARE(named(QStringLiteral("\"55 Hz\"")), 1);
    QCOMPARE(named(QStringLiteral("AutoLogoutTimer")), 1);
    QCOMPARE(named(QStringLiteral("TopWarning")), 1);
    QVERIFY2(m_startWarnings.size() == 3, qPrintable(m_startWarnings.join(QLatin1Char('\n'))));
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));
}

void tst_HeldValues::ownExportChangesNothing()
{
    QVERIFY(p.manager->shellPresenter()->login(QStringLiteral("9071")));
    const UnitState held = unitState(*p.settings, Records::Unit, Store::Held);
    const UnitState read = unitState(*p.settings, Records::Unit, Store::Export);
    QTemporaryDir folder;
    const QString exported = folder.filePath(QStringLiteral("own.ini"));
    QVERIFY(p.settings->exportAllSettings(QStringLiteral("INI"), exported));

    Pelmora::IImportSettingsPresenter *importer = p.manager->importSettingsPresenter();
    QVERIFY2(importer->importSettings(0, exported), qPrintable(importer->importResults()));
    QCOMPARE(importer->importResults(), QString());
    // The clock is set to the file's time, as every full import sets it.
    UnitState heldAfter = unitState(*p.settings, Records::Unit, Store::Held);
    const QString clock = QStringLiteral("All/UTCTime");
    heldAfter.settings.remove(clock);
    if (held.settings.contains(clock))
        heldAfter.settings.insert(clock, held.settings.value(clock));
    QVERIFY2(heldAfter == held, qPrintable(differences(held, heldAfter)));
    const UnitState readAfter = unitState(*p.settings, Records::Unit, Store::Export);
    QVERIFY2(readAfter == read, qPrintable(differences(read, readAfter)));
    QCOMPARE(unit()->settingValue(Unit::SYSTEM, Unit::COVLevel), QVariant(2.5));
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));
}

void tst_HeldValues::autoZeroLevelBounded_data()
{
    QTest::addColumn<QVariant>("level");
    QTest::newRow("1e39") << QVariant(1e39);
    QTest::newRow("-5") << QVariant(-5.0);
}

void tst_HeldValues::autoZeroLevelBounded()
{
    QFETCH(QVariant, level);
    QVERIFY(p.manager->shellPresenter()->login(QStringLiteral("9071")));
    const int setting = Unit::StartXFMCtMainsConfig + 1 + Unit::AutoZeroLevel - Unit::CtLabel;
    const QString key = boardKey(Unit::START_XFM, setting);
    const UnitState before = unitState(*p.settings, Records::Unit, Store::Held);

    QVariantList changes;
    for (int s = 0; s < setting; ++s)
        changes.append(QVariant());
    changes.append(level);
    QVERIFY(!unit()->saveBoardSettings(Unit::START_XFM, changes));
    QVERIFY2(unit()->lastValidationResults(Unit::START_XFM).contains(QStringLiteral("outside its range")),
             qPrintable(unit()->lastValidationResults(Unit::START_XFM)));
    QVERIFY2(unitState(*p.settings, Records::Unit, Store::Held) == before,
             qPrintable(differences(before, unitState(*p.settings, Records::Unit, Store::Held))));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("edited.ini"));
    QVERIFY(p.settings->exportAllSettings(QStringLiteral("INI"), file));
    QVERIFY(editEncrypted(file, {{key, level}}));
    Pelmora::IImportSettingsPresenter *importer = p.manager->importSettingsPresenter();
    QVERIFY(!importer->importSettings(0, file));
    const QString results = importer->importResults();
    QVERIFY2(results.contains(QStringLiteral("Auto-Zero Level")) && results.contains(QStringLiteral("outside its range")),
             qPrintable(results));
    QVERIFY2(unitState(*p.settings, Records::Unit, Store::Held) == before,
             qPrintable(differences(before, unitState(*p.settings, Records::Unit, Store::Held))));
    Warnings::list.clear();
}

int main(int argc, char *argv[])
{
    return ProgramWindow::runProgramTests<tst_HeldValues>(argc, argv, [](const QString &scratch) {
        if (!writeHeldValues(scratch + QStringLiteral("/work/qv6-ui.ini")))
            qFatal("Cannot write the settings file to start with");
    });
}

#include "tst_heldvalues.moc"
