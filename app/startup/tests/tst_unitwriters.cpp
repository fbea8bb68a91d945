// The writers of the unit configuration in the running program, called by
// the observer. The unit is set up from its model numbers through the
// welcome page, as anyone may set up a unit never set up; before each call
// a service user names a panel board, so that a rebuild or a reset would
// show. Each
// entry point that QML reaches on the presenters that write the
// configuration is taken from their meta-objects: it is either a writer
// below, called as the observer, or known to write nothing. A writer added
// later that is neither fails the test until it is judged here.

#include "programtestmain.h"
#include "unitstate.h"

#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <igettingstartedwizardpresenter.h>
#include <importsettingspresenter.h>
#include <initboardspresenter.h>
#include <iservicepresenter.h>
#include <settings.h>
#include <settingsfixture.h>
#include <statuspresenter.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickItem>
#include <QtTest>

#include <functional>

using App::Program;
using Pelmora::IShellPresenter;
using Pelmora::ISettings;
using Unit = App::ConfigureUnitPresenter;
using ProgramWindow::findItem;
namespace Warnings = ProgramWindow::Warnings;

namespace {

const char servicePin[] = "9071";

// What QML may call on an object: its public invokables and slots, and the
// setters of its writable properties, beyond QObject's own.
QStringList entryPoints(const QObject *object)
{
    QStringList found;
    const QMetaObject *meta = object->metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.access() == QMetaMethod::Public
            && (method.methodType() == QMetaMethod::Slot || method.methodType() == QMetaMethod::Method))
            found << QString::fromLatin1(method.methodSignature());
    }
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isWritable())
            found << QStringLiteral("property ") + QLatin1String(property.name());
    }
    found.removeDuplicates();
    return found;
}

} // namespace

class tst_UnitWriters : public QObject
{
    Q_OBJECT
public:
    explicit tst_UnitWriters(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    // Every entry point of the presenters is a writer below or known to
    // write nothing, and every name here is one of theirs.
    void everyEntryPointIsJudged();
    // As the observer, a writer changes neither the store nor a record.
    void observerWritesNothing_data();
    void observerWritesNothing();

private:
    struct Writer
    {
        const char *name;
        const char *presenter;
        QStringList entryPoints; // of the presenter, as entryPoints() names them
        std::function<void()> prepare; // as the service user, before the state is taken
        std::function<void()> call; // as the observer
    };

    IShellPresenter *shell() const { return p.manager->shellPresenter(); }
    Unit *unit() const { return qobject_cast<Unit *>(p.manager->configureUnitPresenter()); }
    App::StatusPresenter *status() const { return p.manager->statusPresenter(); }
    QQuickItem *item(const char *name) const
    {
        return p.view->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
    }
    QQuickItem *messageBox() const { return item("shell")->property("messageBox").value<QQuickItem *>(); }
    QString messageText() const
    {
        return messageBox() ? findItem(messageBox(), QStringLiteral("text"))->property("text").toString() : QString();
    }
    QObject *presenter(const char *name) const;
    QMap<QString, QStringList> writesNothing() const;
    QList<Writer> writers();
    // Lets the timers of a call run out (a rebuild runs behind a message).
    void settle();
    void loginAsService() { QVERIFY(shell()->login(QString::fromLatin1(servicePin))); }
    // The unit's first panel board and the first breaker on it.
    Unit::UnitBoards panelBoard() const;
    int firstBreaker() const { return unit()->breakerList(panelBoard()).value(0, -1); }
    // The unit's row of a board in the configure unit screen's list.
    int rowOf(Unit::UnitBoards board) const;
    // A file exported from the unit with the panel board renamed.
    QString otherUnitsFile();
    // The name the observer's write gives the panel board in this row.
    QString observersName() const { return QStringLiteral("Observer ") + QString::number(m_row); }

    Program &p;
    int m_row = 0;
    QtMessageHandler m_outerHandler = nullptr;
    QTemporaryDir m_files;
};

QObject *tst_UnitWriters::presenter(const char *name) const
{
    return p.manager->property(name).value<QObject *>();
}

Unit::UnitBoards tst_UnitWriters::panelBoard() const
{
    for (int b = Unit::START_PBM; b <= Unit::PBMLAST; ++b) {
        if (unit()->isBoardEnabled(Unit::UnitBoards(b)) && unit()->isPanelBoard(Unit::UnitBoards(b)))
            return Unit::UnitBoards(b);
    }
    return Unit::NumBoards;
}

int tst_UnitWriters::rowOf(Unit::UnitBoards board) const
{
    int row = 0;
    for (int b = Unit::INPUT_1; b <= board; ++b) {
        if (unit()->isBoardEnabled(Unit::UnitBoards(b)))
            ++row;
    }
    return row;
}

QString tst_UnitWriters::otherUnitsFile()
{
    const QString file = m_files.filePath(QStringLiteral("other-unit-%1.ini").arg(m_row));
    if (QFileInfo::exists(file))
        return file;
    if (!p.settings->exportAllSettings(QStringLiteral("INI"), file))
        return {};
    QByteArray ini = decryptedText(file);
    const QByteArray name = unit()->settingValue(panelBoard(), Unit::BoardName).toString().toLatin1();
    if (!ini.contains(name))
        return {};
    ini.replace(name, observersName().toLatin1());
    return writeEncrypted(file, ini) ? file : QString();
}

void tst_UnitWriters::settle()
{
    // A message the call left is acknowledged, as a user would; a wait
    // message goes by itself.
    QTest::qWait(300);
    for (int round = 0; round < 50 && messageBox(); ++round) {
        if (QQuickItem *ok = findItem(messageBox(), QStringLiteral("button0")))
            ProgramWindow::click(p.view, ok);
        QTest::qWait(100);
    }
}

void tst_UnitWriters::initTestCase()
{
    m_outerHandler = Warnings::install();
    ProgramWindow::showProgramWindow(p);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);

    // The welcome page's wizard, as the observer fills it in: the model
    // numbers, saved, build the unit's configuration.
    Pelmora::IGettingStartedWizardPresenter *wizard = p.manager->gettingStartedWizardPresenter();
    QVERIFY(wizard->visible());
    p.settings->setUseSettingsCache(true);
    wizard->beginEditing();
    p.settings->setSettingValue(ISettings::ModelNumber, QStringLiteral("QS23AAAAAAA3AAAA"));
    p.settings->setSettingValue(App::Settings::XfmrModelNumber, QStringLiteral("XXX23XXY41000000000"));
    wizard->saveUnitSettings();
    p.settings->setUseSettingsCache(false);
    wizard->endEditing();
    QTRY_COMPARE(messageText(), QStringLiteral("Default configuration has been created."));
    QVERIFY(ProgramWindow::click(p.view, findItem(messageBox(), QStringLiteral("button0"))));
    QTRY_VERIFY(!messageBox());
    QVERIFY(QMetaObject::invokeMethod(item("gswLoader"), "hide"));
    QVERIFY(!wizard->visible());
    QVERIFY(panelBoard() != Unit::NumBoards);
    QVERIFY(firstBreaker() > 0);
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));
}

void tst_UnitWriters::cleanupTestCase()
{
    Warnings::restore(m_outerHandler);
}

void tst_UnitWriters::cleanup()
{
    if (shell()->userRole() != IShellPresenter::ObserverRole)
        shell()->logout();
    p.settings->setUseSettingsCache(false);
    Warnings::list.clear();
}

QMap<QString, QStringList> tst_UnitWriters::writesNothing() const
{
    // Look-ups and questions, the selection the screens make, and the
    // reactions to the store's and the bus's own signals.
    const QStringList settingsSource{
            QStringLiteral("settingValue(int)"), QStringLiteral("settingType(int)"),
            QStringLiteral("settingLabel(int)"), QStringLiteral("optionsForSetting(int)"),
            QStringLiteral("suffixForSetting(int)"), QStringLiteral("visibilitySetting(int)"),
            QStringLiteral("minimumValue(int)"), QStringLiteral("maximumValue(int)"),
            QStringLiteral("visibilityValue(int)"), QStringLiteral("valueForOption(int,int)"),
            QStringLiteral("optionForValue(int,QVariant)"), QStringLiteral("decimals(int)"),
            QStringLiteral("regExValidator(int)"), QStringLiteral("params(int)"), QStringLiteral("readOnly(int)"),
            QStringLiteral("settingsToUpdate(int)"), QStringLiteral("settingValueUpdated(int,int,QVariant,QVariantList)"),
            QStringLiteral("lastValidationResults()"), QStringLiteral("saveQuestion(QVariantList)"),
            QStringLiteral("indentLevel(int)"), QStringLiteral("property selectedItem")};
    return {
        {QStringLiteral("configureUnit"),
         settingsSource
                 + QStringList{
                         QStringLiteral("getBreakerSettingOffset(UnitBoards,int)"),
                         QStringLiteral("lastValidationResults(UnitBoards)"),
                         QStringLiteral("isPanelBoard(UnitBoards)"), QStringLiteral("is4Pole()"),
                         QStringLiteral("optionsForSetting(UnitBoards,int)"),
                         QStringLiteral("optionsForSetting(int,QVariantList)"),
                         QStringLiteral("valueForOption(UnitBoards,int,int)"),
                         QStringLiteral("valueForOption(int,int,QVariantList)"),
                         QStringLiteral("optionForValue(int,QVariant,QVariantList)"),
                         QStringLiteral("optionForValueBoard(UnitBoards,int,QVariant)"),
                         QStringLiteral("ctValueFromIndex(UnitBoards,int,int)"),
                         QStringLiteral("ctIndexFromValue(UnitBoards,int,QVariant)"),
                         QStringLiteral("getDefaultCTModuleForBreaker(UnitBoards,int,int,int)"),
                         QStringLiteral("decimalsRound(int)"), QStringLiteral("readOnly(int,QVariantList)"),
                         QStringLiteral("settingValueUpdatedBoard(UnitBoards,int,int,QVariant,QVariantList)"),
                         QStringLiteral("settingValueUpdatedBoard(UnitBoards,int,int,QVariant)"),
                         QStringLiteral("settingValueUpdated(int,int,QVariant)"),
                         QStringLiteral("settingsToUpdate(UnitBoards,int)"),
                         // The board list again, the labels' and the store's
                         // changes.
                         QStringLiteral("init()"), QStringLiteral("handleLabelChanged(QString)"),
                         QStringLiteral("valueChanged(QString,QString)"),
                         // Messages: the rebuild's result, the ratings'
                         // question (its Yes is a writer).
                         QStringLiteral("completeCreateDefaultConfig()"),
                         QStringLiteral("startUpdateDefaultRatingConfig()")}},
        {QStringLiteral("statusPresenter"),
         settingsSource
                 + QStringList{
                         QStringLiteral("getBoardList()"), QStringLiteral("breakerList()"),
                         QStringLiteral("isSlotAvailable(int,int)"), QStringLiteral("panelMainsRating()"),
                         QStringLiteral("panelLayout()"), QStringLiteral("numPanelPoles()"),
                         QStringLiteral("selectablePolePhasing()"), QStringLiteral("breakerRating(int)"),
                         QStringLiteral("numPoles(int)"), QStringLiteral("breakerState(int)"),
                         QStringLiteral("breakerNeutralLocation(int)"), QStringLiteral("breakerPolePhases(int)"),
                         QStringLiteral("getBreakerSettingOffset(int)"), QStringLiteral("getFullBreakerList()"),
                         QStringLiteral("onSelectedBoardChanged()"), QStringLiteral("processPanelConfigChanged(int)"),
                         QStringLiteral("valueChanged(QString,QString)"), QStringLiteral("handleNewMainsCreated(int)"),
                         QStringLiteral("property selectedGroup"), QStringLiteral("property selectedBoard"),
                         QStringLiteral("property isBreakerWizardActive"),
                         // Requests to the boards' meters, not the
                         // configuration.
                         QStringLiteral("meterResetkWH(int,int,bool,bool)"),
                         QStringLiteral("meterResetPeakDemand(int,int,bool,bool)"),
                         QStringLiteral("meterResetPeakCurrent(int,int,bool,bool)")}},
        {QStringLiteral("service"),
         {QStringLiteral("componentList()"), QStringLiteral("componentName(QVariantMap)"),
          QStringLiteral("eventListForComp(QVariantMap)"), QStringLiteral("eventName(QVariantMap,int)"),
          QStringLiteral("eventActive(QVariantMap,int)"), QStringLiteral("property selectedItem"),
          // A running test's hold time, pause, steps and end.
          QStringLiteral("property eventHoldTime"), QStringLiteral("property testPaused"),
          QStringLiteral("adjustSequentialTest(int)"), QStringLiteral("stopSequentialTest()"),
          QStringLiteral("startAbortTimer()"), QStringLiteral("abort()")}},
        {QStringLiteral("gettingStartedWizard"),
         {QStringLiteral("validateField(int,QString)"), QStringLiteral("saveQuestion()"),
          QStringLiteral("beginEditing()"), QStringLiteral("endEditing()"), QStringLiteral("onSettingsChanged(int)"),
          QStringLiteral("property locked")}},
        {QStringLiteral("importSettings"),
         {QStringLiteral("importSelectionTypes()"), QStringLiteral("importSelectionType(uint)"),
          QStringLiteral("importResults()"), QStringLiteral("importSettingsSubPanel(uint)"),
          QStringLiteral("importFileFilters()"), QStringLiteral("importFileRefusal(QString)"),
          QStringLiteral("importFiles()"), QStringLiteral("customPanelAllowed()"),
          QStringLiteral("customSubfeedAllowed()")}},
        {QStringLiteral("initBoards"),
         {QStringLiteral("parentType(QString)"), QStringLiteral("property selectedItem"),
          QStringLiteral("boardStateChanged(int)"), QStringLiteral("cleanupThread()")}},
    };
}

QList<tst_UnitWriters::Writer> tst_UnitWriters::writers()
{
    const auto none = [] {};
    const auto renamed = [this] {
        QVector<QVariant> changes(Unit::BoardName + 1);
        changes[Unit::BoardName] = observersName();
        return changes.toList();
    };
    const auto selectPanel = [this] {
        unit()->setSelectedItem(rowOf(panelBoard()));
        status()->setSelectedBoard(panelBoard());
        status()->setSelectedItem(0);
    };
    const QVariantMap transformer{{QStringLiteral("board"), int(Unit::START_XFM)}, {QStringLiteral("slot"), 0}};
    const auto cachedModelNumber = [this] {
        p.settings->setUseSettingsCache(true);
        p.settings->setSettingValue(ISettings::ModelNumber, QStringLiteral("QS23AAAAAAA3A%1").arg(m_row, 3, 10, QLatin1Char('0')));
    };
    return {
        {"a board's setting", "configureUnit", {QStringLiteral("setSettingValue(UnitBoards,int,QVariant)")}, none,
         [this] { unit()->setSettingValue(panelBoard(), Unit::BoardName, observersName()); }},
        {"a setting of the selected board", "configureUnit", {QStringLiteral("setSettingValue(int,QVariant)")},
         selectPanel, [this] { unit()->setSettingValue(Unit::BoardName, observersName()); }},
        {"validate and save the selected board", "configureUnit",
         {QStringLiteral("validate(QVariantList)"), QStringLiteral("saveComplete()")}, selectPanel,
         [this, renamed] {
             unit()->validate(renamed());
             unit()->saveComplete();
         }},
        {"validate and save a board", "configureUnit",
         {QStringLiteral("validate(UnitBoards,QVariantList,bool,bool)"),
          QStringLiteral("validate(UnitBoards,QVariantList,bool)"), QStringLiteral("validate(UnitBoards,QVariantList)"),
          QStringLiteral("saveComplete(UnitBoards,bool)"), QStringLiteral("saveComplete(UnitBoards)")},
         none,
         [this, renamed] {
             unit()->validate(panelBoard(), renamed(), false, false);
             unit()->saveComplete(panelBoard(), false);
         }},
        {"the ratings' defaults", "configureUnit", {QStringLiteral("updateDefaultConfigFromRating(QVariantList)")},
         [this] {
             // A rating changed behind the CTs' back.
             const int rating = unit()->settingValue(Unit::START_XFM, Unit::XfmrOutputCurrentRating).toInt();
             p.settings->setValue(Unit::settingGroup(Unit::START_XFM, Unit::XfmrOutputCurrentRating),
                                  Unit::settingKey(Unit::XfmrOutputCurrentRating), rating + 100);
         },
         [this] { unit()->updateDefaultConfigFromRating({int(Unit::START_XFM)}); }},
        {"the rebuild from the model numbers", "configureUnit", {QStringLiteral("createDefaultConfiguration()")},
         none,
         [this] {
             unit()->createDefaultConfiguration();
             settle();
         }},
        {"the rebuild's run", "configureUnit", {QStringLiteral("executeCreateDefaultConfig()")}, none,
         [this] {
             unit()->executeCreateDefaultConfig();
             settle();
         }},
        {"a board's setting on the status screen", "statusPresenter",
         {QStringLiteral("setSettingValue(int,QVariant)")}, selectPanel,
         [this] { status()->setSettingValue(Unit::BoardName, observersName()); }},
        {"validate and save on the status screen", "statusPresenter",
         {QStringLiteral("validate(QVariantList)"), QStringLiteral("saveComplete()")}, selectPanel,
         [this, renamed] {
             status()->validate(renamed());
             status()->saveComplete();
         }},
        {"delete a breaker", "statusPresenter", {QStringLiteral("deleteBreaker(int,int)")}, none,
         [this] { status()->deleteBreaker(panelBoard(), firstBreaker()); }},
        {"clear a panel", "statusPresenter", {QStringLiteral("clearPanel(int)")}, none,
         [this] { status()->clearPanel(panelBoard()); }},
        {"start an event test", "service", {QStringLiteral("property activeItem")},
         none, [this] { p.manager->servicePresenter()->setActiveItem(0); }},
        {"batch test flags", "service", {QStringLiteral("executeBatchTest(QVariantList)")}, none,
         [this, transformer] {
             QMetaObject::invokeMethod(
                     p.manager->servicePresenter(), "executeBatchTest",
                     Q_ARG(QVariantList, (QVariantList{QVariantMap{{QStringLiteral("comp"), transformer},
                                                                   {QStringLiteral("events"), QVariantList{100}},
                                                                   {QStringLiteral("selections"),
                                                                    QVariantList{true}}}})));
         }},
        {"a batch test flag", "service", {QStringLiteral("adjustBatchTest(QVariantMap,int,bool)")}, none,
         [this, transformer] {
             QMetaObject::invokeMethod(p.manager->servicePresenter(), "adjustBatchTest",
                                       Q_ARG(QVariantMap, transformer), Q_ARG(int, 100), Q_ARG(bool, true));
         }},
        {"the sequential test", "service", {QStringLiteral("startSequentialTest()")}, none,
         [this] { QMetaObject::invokeMethod(p.manager->servicePresenter(), "startSequentialTest"); }},
        {"the unit pages' save", "gettingStartedWizard", {QStringLiteral("saveUnitSettings()")}, none,
         [this, cachedModelNumber] {
             cachedModelNumber();
             p.manager->gettingStartedWizardPresenter()->saveUnitSettings();
             p.settings->setUseSettingsCache(false);
             settle();
         }},
        {"the network pages' save", "gettingStartedWizard", {QStringLiteral("saveNetworkSettings()")}, none,
         [this, cachedModelNumber] {
             cachedModelNumber();
             p.manager->gettingStartedWizardPresenter()->saveNetworkSettings();
             p.settings->setUseSettingsCache(false);
         }},
        {"the wizard's rebuild", "gettingStartedWizard", {QStringLiteral("createDefaultConfig()")}, none,
         [this] {
             QMetaObject::invokeMethod(p.manager->gettingStartedWizardPresenter(), "createDefaultConfig");
             settle();
         }},
        {"the welcome page's flag", "gettingStartedWizard",
         {QStringLiteral("setVisible(bool)"), QStringLiteral("property visible")}, none,
         [this] { p.manager->gettingStartedWizardPresenter()->setVisible(true); }},
        {"a full import", "importSettings", {QStringLiteral("importSettings(uint,QString)")}, none,
         [this] { p.manager->importSettingsPresenter()->importSettings(0, otherUnitsFile()); }},
        {"a chosen import", "importSettings",
         {QStringLiteral("importCustomSettings(QString,QVariantList,bool)"),
          QStringLiteral("importCustomSettings(QString,QVariantList)")},
         none,
         [this] {
             QVariantList all;
             for (int group = 0; group < App::ImportSettingsPresenter::NumImportSettings; ++group)
                 all.append(true);
             QMetaObject::invokeMethod(p.manager->importSettingsPresenter(), "importCustomSettings",
                                       Q_ARG(QString, otherUnitsFile()), Q_ARG(QVariantList, all), Q_ARG(bool, true));
         }},
        // The store's own ways into the configuration.
        {"a system setting through the store", "settings", {}, none,
         [this] {
             const int latching = App::Settings::SystemEventLatching;
             const QStringList options = p.settings->valuesForSetting(latching);
             const int current = options.indexOf(p.settings->settingValue(latching).toString());
             p.settings->setSettingValue(latching, options.value(current == 0 ? 1 : 0));
             p.settings->savePendingConfiguration();
         }},
        {"a key of a board's group", "settings", {}, none,
         [this] {
             p.settings->setValue(Unit::settingGroup(panelBoard(), Unit::BoardName), Unit::settingKey(Unit::BoardName),
                                  observersName());
         }},
        {"a board's group cleared", "settings", {}, none,
         [this] { p.settings->clearAllSettings(Unit::settingGroup(panelBoard(), Unit::BoardName)); }},
        {"initialize a board", "initBoards", {QStringLiteral("initializeBoard(int,QList<bool>)")}, none,
         [this] {
             auto *boards = qobject_cast<App::InitBoardsPresenter *>(p.manager->initBoardsPresenter());
             boards->setCompletionPause(10);
             boards->initializeBoard(qMax(1, boards->rowBoards().indexOf(panelBoard())), {true});
             QTest::qWait(200);
         }},
    };
}

void tst_UnitWriters::everyEntryPointIsJudged()
{
    const QMap<QString, QStringList> harmless = writesNothing();
    QMap<QString, QStringList> written;
    for (const Writer &writer : writers())
        written[QLatin1String(writer.presenter)] += writer.entryPoints;
    QStringList unjudged;
    QStringList unknown;
    for (auto it = harmless.cbegin(); it != harmless.cend(); ++it) {
        QObject *object = presenter(qPrintable(it.key()));
        QVERIFY2(object, qPrintable(it.key()));
        const QStringList found = entryPoints(object);
        for (const QString &entry : found) {
            if (!it.value().contains(entry) && !written.value(it.key()).contains(entry))
                unjudged << it.key() + QLatin1String(": ") + entry;
        }
        for (const QString &entry : it.value() + written.value(it.key())) {
            if (!found.contains(entry))
                unknown << it.key() + QLatin1String(": ") + entry;
        }
    }
    QVERIFY2(unjudged.isEmpty(), qPrintable(QStringLiteral("neither a writer nor known to write nothing:\n")
                                            + unjudged.join(QLatin1Char('\n'))));
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("no such entry point:\n") + unknown.join(QLatin1Char('\n'))));
}

void tst_UnitWriters::observerWritesNothing_data()
{
    QTest::addColumn<int>("index");
    const QList<Writer> all = writers();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all.at(i).name) << i;
}

void tst_UnitWriters::observerWritesNothing()
{
    QFETCH(int, index);
    m_row = index;
    const Writer writer = writers().at(index);
    // Each row from a name of its own, which a rebuild or a reset would
    // take away.
    loginAsService();
    unit()->setSettingValue(panelBoard(), Unit::BoardName, QStringLiteral("Service %1").arg(index));
    QVERIFY(unit()->validate(panelBoard(), {}, false, true));
    unit()->saveComplete(panelBoard(), false);
    writer.prepare();
    shell()->logout();
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    const UnitState before = unitState(*p.settings);

    writer.call();

    const UnitState after = unitState(*p.settings);
    QVERIFY2(after == before, qPrintable(differences(before, after)));
}

int main(int argc, char *argv[])
{
    return ProgramWindow::runProgramTests<tst_UnitWriters>(argc, argv);
}

#include "tst_unitwriters.moc"
