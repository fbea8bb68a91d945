// The program started twice over the same settings file, as a user restarts
// it: the first run builds the unit from its model numbers (the transformer,
// its two inputs and one 42-pole panel side), the second finds every bus
// node marked as communicating by the start-up. The board lists of the
// update wizard and Initialize Boards hold the unit's boards only, Configure
// Unit every board with the unit's marked as enabled, in the first run once
// the unit is built and after the restart alike, and the status screen's bar
// gauge shows the same texts.
// The application object is the process's only QApplication at a time, so
// this test has its own main().

#include "runtimefolder.h"
#include "startup.h"

#include <appdata.h>
#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <gbldata.h>
#include <initboardspresenter.h>
#include <settings.h>
#include <statusbarcontrolpresenter.h>
#include <updatewizardpresenter.h>

#include <QtTest>

using App::Program;
using Unit = App::ConfigureUnitPresenter;

namespace {

QStringList rowTexts(QAbstractItemModel *rows, int column = 0)
{
    QStringList texts;
    for (int row = 0; rows && row < rows->rowCount(); ++row)
        texts << rows->index(row, column).data().toString();
    return texts;
}

Unit *configuration(const Program &p)
{
    return qobject_cast<Unit *>(p.manager->configureUnitPresenter());
}

// What the bar gauge of the status screen shows, by property name.
QStringList gaugeTexts(const QObject *bars)
{
    QStringList texts;
    const QMetaObject *meta = bars->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.type() == QVariant::String)
            texts << QLatin1String(property.name()) + QLatin1String(": ") + property.read(bars).toString();
    }
    return texts;
}

} // namespace

class tst_Restart : public QObject
{
    Q_OBJECT
public:
    tst_Restart(Program &program, bool restarted, QStringList &firstGauge)
        : p(program)
        , restarted(restarted)
        , firstGauge(firstGauge)
    {
    }

private Q_SLOTS:
    // After the restart every node is marked as communicating, the unit's
    // and the others.
    void everyNodeMarked();
    // Configure Unit: every board, those the configuration enables marked
    // so, the others as not enabled.
    void configureUnitList();
    // The update wizard: the unit's modules, a panel-board module once.
    void updateWizardList();
    // Initialize Boards: the display, then the unit's modules.
    void initializeBoardsList();
    // The bar gauge shows XFM 1's total line and phase values, before the
    // restart and after it alike.
    void statusGauge();

private:
    Program &p;
    const bool restarted;
    QStringList &firstGauge;
};

void tst_Restart::everyNodeMarked()
{
    if (!restarted)
        QSKIP("the first run changed the nodes of the boards it enabled");
    for (unsigned node : {4u, 5u, 24u, 25u, 32u, 37u}) {
        NodeStatusRecord record;
        QCOMPARE(GblDataReadNodeStatusRecord(&record, node), 0);
        QCOMPARE(record.communicationStatus, quint16(NodeStatusRecord::Communicating));
    }
}

void tst_Restart::configureUnitList()
{
    Unit *unit = configuration(p);
    QVERIFY(unit);
    QStringList enabled;
    const QStringList names = rowTexts(unit->items());
    const QStringList marks = rowTexts(unit->items(), 1);
    QCOMPARE(names.size(), int(Unit::NumBoards));
    for (int row = 0; row < names.size(); ++row) {
        if (marks.at(row) == QLatin1String("Enabled"))
            enabled << names.at(row);
        else if (row > 0)
            QCOMPARE(marks.at(row), QStringLiteral("Not enabled"));
    }
    QCOMPARE(enabled, (QStringList{"INPUT 1", "INPUT 2", "XFM 1", "PBM 1 - Unit and A Side"}));
}

void tst_Restart::updateWizardList()
{
    auto *wizard = qobject_cast<App::UpdateWizardPresenter *>(p.manager->updateWizardPresenter());
    QVERIFY(wizard);
    QCOMPARE(wizard->getBoardList(), (QList<int>{Unit::START_XFM, Unit::START_PBM}));
}

void tst_Restart::initializeBoardsList()
{
    auto *boards = qobject_cast<App::InitBoardsPresenter *>(p.manager->initBoardsPresenter());
    QVERIFY(boards);
    QCOMPARE(boards->rowBoards(), (QList<int>{0, Unit::START_XFM, Unit::START_PBM}));
    QCOMPARE(rowTexts(boards->boardList()).mid(1), (QStringList{"XFM 1", "PBM 1"}));
}

void tst_Restart::statusGauge()
{
    auto *bars = qobject_cast<App::StatusBarControlPresenter *>(p.manager->statusBarControlPresenter());
    QVERIFY(bars);
    QTRY_VERIFY(bars->topTitle().startsWith(QLatin1String("Total - ")));
    QCOMPARE(bars->firstAUnits(), QStringLiteral("V"));
    QCOMPARE(bars->secondAUnits(), QStringLiteral("A"));
    const QStringList texts = gaugeTexts(bars);
    if (!restarted)
        firstGauge = texts;
    else
        QCOMPARE(texts, firstGauge);
}

int main(int argc, char *argv[])
{
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(scratch.path());
    useRuntimeFolder(scratch.path());

    // The first run: the unit from its model numbers, as the welcome page's
    // wizard builds it, saved at the shut-down.
    int failures = 0;
    QStringList firstGauge;
    {
        Program first = App::startUp(argc, argv);
        first.settings->setSettingValue(Pelmora::ISettings::ModelNumber, QStringLiteral("QS23AAAAAAA3AAAA"));
        first.settings->setSettingValue(App::Settings::XfmrModelNumber, QStringLiteral("XXX23XXY41000000000"));
        if (Unit *unit = configuration(first))
            unit->executeCreateDefaultConfig();
        tst_Restart tests(first, false, firstGauge);
        failures += QTest::qExec(&tests, argc, argv);
        App::shutDown(first, 0);
    }

    Program second = App::startUp(argc, argv);
    tst_Restart tests(second, true, firstGauge);
    failures += QTest::qExec(&tests, argc, argv);
    App::shutDown(second, 0);
    QDir::setCurrent(previous);
    return failures;
}

#include "tst_restart.moc"
