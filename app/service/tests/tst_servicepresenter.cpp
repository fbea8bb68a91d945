/*
 * Checks the service presenter by what it leaves behind: the stored event test and system info
 * records, the audit log, the shell's message signal and the lists and texts meant for the panels.
 * Each test gets a new Unit from init(), and those that need components add the fixture boards to
 * it. Batch tests set flags in the record, in a block of 700 per component, while sequential tests
 * go through the presenter's machine, whose end clears the active item. Starting and writing
 * depend on the shell's role, which the tests change in place.
 */
#include "serviceunit.h"

#include <breaker.h>
#include <input.h>

#include <QtTest>

#include <memory>

using namespace ServiceTest;
using App::ServicePresenter;

namespace {

// Builds one entry in the form executeBatchTest() takes. The events are a QVariant and not a list,
// so that a test can pass a QVariantList as well as a wrapped QList<int>.
QVariantMap batchEntry(const QVariantMap &comp, const QVariant &events, const QVariant &selections)
{
    return {{QStringLiteral("name"), QStringLiteral("component")},
            {QStringLiteral("comp"), comp},
            {QStringLiteral("events"), events},
            {QStringLiteral("selections"), selections}};
}

// Offsets of every set flag byte of the stored record.
QList<int> setFlagOffsets()
{
    auto record = std::make_unique<EventTestRecord>();
    Unit::readRecord(record.get());
    QList<int> offsets;
    // An offset is block * 700 + code, so code 20 in block 1 shows up as 720. Going through the
    // whole array also catches a flag that lands in the wrong place.
    for (int i = 0; i < int(sizeof record->eventFlags); ++i) {
        if (record->eventFlags[i])
            offsets.append(i);
    }
    return offsets;
}

// Tells whether a write took place, even one that stores the same flags again.
quint16 recordCounter()
{
    auto record = std::make_unique<EventTestRecord>();
    return Unit::readRecord(record.get())->counter;
}

// Read from the shared system info record, so the tests see what was stored and not what the
// presenter remembers.
int testModeActive()
{
    SystemInfoRecord info;
    GblDataReadSystemInfoRecord(&info);
    return info.testModeActive;
}

// Gives board/slot texts such as 19/2 in list order, which keeps a failed comparison readable. A
// missing key would read as 0.
QStringList describe(const QVariantList &components)
{
    QStringList out;
    for (const QVariant &c : components) {
        const QVariantMap map = c.toMap();
        out << QStringLiteral("%1/%2").arg(map.value(QStringLiteral("board")).toInt())
                       .arg(map.value(QStringLiteral("slot")).toInt());
    }
    return out;
}

} // namespace

class tst_ServicePresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Where one event's flag lands, for every kind of component; codes
    // outside 0 to 699 and components without a block write and read
    // nothing (a negative code would land before the flags).
    void flags_data();
    void flags();
    // The batch record: a fresh record in batch form whose words from byte
    // 38500 stay 0; events and selections pair up to the shorter list,
    // malformed entries are skipped, and a second identical write still
    // moves the counter.
    void batchRecord();
    // Test Mode Active follows the active item, with audit 100 and 101 for
    // the batch test; starting and writing flags need the service role,
    // stopping does not.
    void activeItemAndRole();
    // Testable components in test order; an empty unit has none.
    void componentList();
    void componentNames();
    // Events offered per component kind and option.
    void eventLists();
    void eventNames();
    // Remaining time texts.
    void timeRemaining_data();
    void timeRemaining();
    // The sequential test through the presenter: counts, status words,
    // the machine's end clearing the active item.
    void sequentialTest();
    void itemsAndTitle();
    // Two configuration changes 1500 ms apart abort once, 2000 ms after
    // the first, and tell the user.
    void abortTimer();

private:
    // The service, shell and audit log that the tests refer to belong to this unit, so such
    // references are good only within one test.
    std::unique_ptr<Unit> m_unit;
};

void tst_ServicePresenter::init()
{
    m_unit = std::make_unique<Unit>();
}

void tst_ServicePresenter::cleanup()
{
    m_unit.reset();
}

void tst_ServicePresenter::flags_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("offset"); // -1: refused

    // The transformer has block 0, and the panel boards start with board 5 in block 1. Board 9 is
    // then block 5, and 5 * 700 + 20 = 3520.
    QTest::newRow("code 20, PBM board 9") << 9 << -1 << 20 << 3520;
    QTest::newRow("code 0, transformer") << 3 << 0 << 0 << 0;
    QTest::newRow("code 699, transformer") << 3 << 0 << 699 << 699;
    QTest::newRow("code -1") << 3 << 0 << -1 << -1;
    QTest::newRow("code 700") << 3 << 0 << 700 << -1;
    QTest::newRow("board 4") << 4 << 0 << 5 << -1;
    QTest::newRow("SFM panel board 17") << 17 << -1 << 5 << 13 * 700 + 5;
    // Id 35 lands in block 54, at 54 * 700 + 5 = 37805. Id 36 would need the next block, from
    // 38500 on, and is refused.
    QTest::newRow("subfeed logical id 35") << 19 << 1 << 5 << 54 * 700 + 5;
    QTest::newRow("subfeed logical id 36") << 19 << 2 << 5 << -1;
    QTest::newRow("subfeed slot 13") << 19 << 13 << 5 << -1;
    QTest::newRow("system board") << 0 << 0 << 5 << -1;
}

void tst_ServicePresenter::flags()
{
    QFETCH(int, board);
    QFETCH(int, slot);
    QFETCH(int, code);
    QFETCH(int, offset);

    // Done for each row, though only the 17/-1 row needs it: without a panel board there the
    // component would be of another kind. The record below gives breakers 1 and 2 of board 19 the
    // logical ids 35 and 36.
    m_unit->panelBoard(17, 1);
    BoardEnableRecord enable;
    enable.boardEnabled = 1;
    enable.logicalIdMap[1] = 35;
    enable.logicalIdMap[2] = 36;
    QCOMPARE(GblDataWriteBoardEnableRecord(&enable, 19), 0);
    ServicePresenter &service = *m_unit->service;
    const QVariantMap comp = component(board, slot);
    const quint16 before = recordCounter();

    service.adjustBatchTest(comp, code, true);
    QCOMPARE(setFlagOffsets(), offset < 0 ? QList<int>() : QList<int>{offset});
    QCOMPARE(service.eventActive(comp, code), offset >= 0);
    // A refused flag must not even cause a write of the unchanged record, so the counter moves
    // only for an accepted one.
    QCOMPARE(recordCounter() != before, offset >= 0);

    // The batch form writes the same flag, and clearing it leaves none.
    service.executeBatchTest({batchEntry(comp, QVariantList{code}, QVariantList{true})});
    QCOMPARE(setFlagOffsets(), offset < 0 ? QList<int>() : QList<int>{offset});
    service.adjustBatchTest(comp, code, false);
    QVERIFY(setFlagOffsets().isEmpty());
    QVERIFY(!service.eventActive(comp, code));
}

void tst_ServicePresenter::batchRecord()
{
    ServicePresenter &service = *m_unit->service;
    // Leaves a record with a flag, a component, a slot and an event set, as if from an earlier
    // test. The batch write has to replace all of it, so none of these values may show up below.
    auto stale = std::make_unique<EventTestRecord>();
    stale->setFlag(1, 7, true);
    stale->component = 5;
    stale->slot = 2;
    stale->event = 233;
    GblDataWriteEventTestRecord(stale.get());

    const QVariantMap xfm = component(3, 0);
    const QVariantMap pbm = component(5, -1);
    // For the transformer, 12 is selected, 13 is not, and 14 has no selection to pair with, which
    // leaves offset 12. The panel board is block 1, so 20 and 22 give 720 and 722; the text "21"
    // is no number and 800 lies outside 0 to 699, so both are skipped.
    const QVariantList data{
        // QList<int> as eventListForComp gives it; one selection short.
        batchEntry(xfm, QVariant::fromValue(QList<int>{12, 13, 14}), QVariantList{true, false}),
        batchEntry(pbm, QVariantList{20, QStringLiteral("21"), 800, 22}, QVariantList{true, true, true, true}),
        QVariantMap{{QStringLiteral("comp"), pbm}}, // no events or selections
        QStringLiteral("not an entry"),
    };
    service.executeBatchTest(data);
    QCOMPARE(setFlagOffsets(), (QList<int>{12, 720, 722}));
    auto record = std::make_unique<EventTestRecord>();
    Unit::readRecord(record.get());
    QCOMPARE(record->component, 0);
    QCOMPARE(record->slot, 0);
    QCOMPARE(record->event, 0);

    // The second write stores the same flags, so only the counter can show that it happened.
    const quint16 first = record->counter;
    service.executeBatchTest(data);
    QVERIFY(recordCounter() != first);
    QCOMPARE(setFlagOffsets(), (QList<int>{12, 720, 722}));

    // Below the service role nothing is written.
    m_unit->shell->role = Pelmora::IShellPresenter::AdminRole;
    // Read after the role has changed, as neither of the next two calls may write. Flag 12 still
    // being set shows that clearing needs the role too.
    const quint16 counter = recordCounter();
    service.executeBatchTest({});
    service.adjustBatchTest(xfm, 12, false);
    QCOMPARE(recordCounter(), counter);
    QCOMPARE(setFlagOffsets(), (QList<int>{12, 720, 722}));
}

void tst_ServicePresenter::activeItemAndRole()
{
    ServicePresenter &service = *m_unit->service;
    // A reference into the unit's log, so each comparison below covers everything logged since the
    // test began.
    QList<int> &audit = m_unit->audit->types;
    QCOMPARE(service.activeItem(), -1);
    QCOMPARE(testModeActive(), 0);
    QCOMPARE(service.testStatus(), QStringLiteral("Inactive"));

    service.setActiveItem(ServicePresenter::BatchEventTest);
    QCOMPARE(testModeActive(), 1);
    QCOMPARE(service.testStatus(), QStringLiteral("Inhibited"));
    service.setActiveItem(-1);
    QCOMPARE(testModeActive(), 0);
    QCOMPARE(audit, (QList<int>{100, 101}));

    m_unit->shell->role = Pelmora::IShellPresenter::AdminRole;
    // Both tests are refused below the service role, and the active item stays at -1.
    for (int row : {0, 1}) {
        service.setActiveItem(row);
        QCOMPARE(service.activeItem(), -1);
    }
    // A direct start, without an active item, must not get past the role either.
    service.startSequentialTest();
    QCOMPARE(service.machine().state(), int(Model::STATE_IDLE));
    QCOMPARE(testModeActive(), 0);
    QCOMPARE(audit, (QList<int>{100, 101}));

    // A test started by the service role is ended by anyone.
    m_unit->shell->role = Pelmora::IShellPresenter::ServiceRole;
    service.setActiveItem(ServicePresenter::BatchEventTest);
    m_unit->shell->role = Pelmora::IShellPresenter::ObserverRole;
    service.setActiveItem(-1);
    QCOMPARE(service.activeItem(), -1);
    QCOMPARE(testModeActive(), 0);
    QCOMPARE(audit, (QList<int>{100, 101, 100, 101}));
}

void tst_ServicePresenter::componentList()
{
    ServicePresenter &service = *m_unit->service;
    // Asked before the fixture is built, while the unit is still empty.
    QVERIFY(service.componentList().isEmpty());

    m_unit->buildFixtureUnit();
    m_unit->enable(4); // the second transformer has no flags and is not offered
    // Board 4 was enabled after the fixture had made its objects. They are made again so that its
    // absence from the list means it was left out, not merely unknown.
    m_unit->createObjects();
    // The order goes by kind, the transformer, panel boards, subfeed panel boards and subfeeds,
    // and not by board number: 6 comes before 5, and 19/2 before 20/1.
    QCOMPARE(describe(service.componentList()),
             QStringList({"3/0", "6/-1", "5/-1", "18/-1", "17/-1", "19/2", "20/1", "19/1"}));
}

void tst_ServicePresenter::componentNames()
{
    m_unit->buildFixtureUnit();
    ServicePresenter &service = *m_unit->service;
    m_unit->object(6)->setName(QStringLiteral("Panel West"));
    m_unit->object(3)->setName(QStringLiteral("Transformer"));
    m_unit->object(19)->breaker(2)->setName(QStringLiteral("Sub 2"));
    QCOMPARE(service.componentName(component(6, -1)), QStringLiteral("Panel West"));
    QCOMPARE(service.componentName(component(3, 0)), QStringLiteral("Transformer"));
    QCOMPARE(service.componentName(component(19, 2)), QStringLiteral("Sub 2"));
    QCOMPARE(service.componentName(component(19, 7)), QString()); // no such breaker
    // Slot 0 is no breaker. Like a breaker that does not exist it gives an empty name, not the
    // board's name.
    QCOMPARE(service.componentName(component(19, 0)), QString());
}

void tst_ServicePresenter::eventLists()
{
    m_unit->buildFixtureUnit();
    ServicePresenter &service = *m_unit->service;
    // These come first in the list of each kind of component below. Comparing lists checks the
    // order as well, so the pieces have to be joined in the order the presenter gives them.
    const QList<int> common{2, 5, 12, 13, 14, 19, 20, 21, 22};

    const QList<int> pbm = common + QList<int>({207, 201, 200, 206, 203, 202, 204, 205, 209, 210, 211, 212, 233, 232, 234});
    QCOMPARE(service.eventListForComp(component(5, -1)), pbm);
    // An option of the system changes another component's list: with four-pole breakers the panel
    // board offers 237 and 236 as well, at the end.
    m_unit->setOption(0, Presenter::FourPoleBreakers);
    QCOMPARE(service.eventListForComp(component(5, -1)), pbm + QList<int>({237, 236}));

    // The subfeed's own neutral switch decides 341; a subfeed panel board
    // is never offered it.
    const QList<int> sfmTail{333, 332, 334};
    const QList<int> last{335, 337, 338, 339, 340};
    const QList<int> subfeed = common + QList<int>{307, 301, 300, 306} + sfmTail;
    QCOMPARE(service.eventListForComp(component(19, 2)), subfeed + last);
    // Set for breaker 2 alone, through the offset of its own settings. 341 then appears between
    // sfmTail and last for 19/2, while 19/1 keeps its list.
    m_unit->setOption(19, m_unit->configuration->getBreakerSettingOffset(Board(19), 2) + Presenter::NeutralSwitched);
    QCOMPARE(service.eventListForComp(component(19, 2)), subfeed + QList<int>{341} + last);
    QCOMPARE(service.eventListForComp(component(19, 1)), subfeed + last);
    m_unit->setOption(17, Presenter::NeutralSwitched);
    const QList<int> sfmPanel({307, 301, 300, 306, 303, 302, 304, 313, 305, 309, 310, 311, 312});
    QCOMPARE(service.eventListForComp(component(17, -1)), common + sfmPanel + sfmTail + last);

    // The transformer: both inputs, options and the contacts in use.
    m_unit->setOption(3, Presenter::XfmrInstalled);
    // The two contacts put to use here bring the events 601 and 609, at the end of the list.
    m_unit->settings.put(QStringLiteral("All"), m_unit->settings.keyForSetting(157), QStringLiteral("Alarm"));
    m_unit->settings.put(QStringLiteral("All"), m_unit->settings.keyForSetting(155), QStringLiteral("Event"));
    const QList<int> xfm({127, 128, 129, 110, 111, 112, 116, 117, 118, 119, 120,
                          130, 131, 132, 133, 134, 135, 121, 122, 123, 124, 125,
                          114, 100, 101, 106, 126, 103, 102, 104, 105, 108, 107, 109, 601, 609});
    QCOMPARE(service.eventListForComp(component(3, 0)), common + xfm);
}

void tst_ServicePresenter::eventNames()
{
    m_unit->buildFixtureUnit();
    ServicePresenter &service = *m_unit->service;
    model::Input *input = m_unit->data->inputBoard(0);
    QVERIFY(input);
    input->setName(QStringLiteral("Utility"));

    // "Input Undervoltage" loses its "Input ": the input's own name or
    // "Input " goes in front.
    input->dualInput.setValue(true);
    // A dual input may add to the name it was given, so only the start is fixed here and the next
    // check takes the whole name() as its prefix.
    QVERIFY(input->name().startsWith(QStringLiteral("Utility")));
    QCOMPARE(service.eventName(component(3, 0), 127), input->name() + QStringLiteral(" Undervoltage"));
    input->dualInput.setValue(false);
    QCOMPARE(service.eventName(component(3, 0), 127), QStringLiteral("Input Undervoltage"));
    QCOMPARE(service.eventName(component(3, 0), 110), QStringLiteral("Input Invalid Phase Rotation"));

    // The component decides the wording of a code: 332 starts with Subfeed for panel board 17 but
    // with Phase for the subfeed 19/1.
    QCOMPARE(service.eventName(component(17, -1), 332), QStringLiteral("Subfeed Overcurrent Fault"));
    QCOMPARE(service.eventName(component(19, 1), 332), QStringLiteral("Phase Overcurrent Fault"));
    QCOMPARE(service.eventName(component(3, 0), 20),
             QStringLiteral("EIB ") + m_unit->data->eventLongDescription(20));
    QCOMPARE(service.eventName(component(3, 0), 237), QStringLiteral("Branch Neutral Overcurrent Warning"));
    QCOMPARE(service.eventName(component(3, 0), -3), QString());
}

void tst_ServicePresenter::timeRemaining_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // Zero has a text of its own. Otherwise the text begins with the largest unit that is not
    // zero, and the units below it are written even when they are 0, as the row for 3600 shows.
    QTest::newRow("none") << qint64(0) << "---";
    QTest::newRow("seconds") << qint64(9) << "09 seconds";
    QTest::newRow("minutes") << qint64(61) << "01 minutes, 01 seconds";
    QTest::newRow("hours") << qint64(3600) << "01 hours, 00 minutes, 00 seconds";
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit.
    QTest::newRow("days") << qint64(90061) << "01 days, 01 hours, 01 minutes, 01 seconds";
    // Two digits are the minimum width, not a limit, so 100 days is not cut.
    QTest::newRow("hundred days") << qint64(100 * 86400 + 59) << "100 days, 00 hours, 00 minutes, 59 seconds";
}

void tst_ServicePresenter::timeRemaining()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(ServicePresenter::formatTimeRemaining(seconds), text);
}

void tst_ServicePresenter::sequentialTest()
{
    m_unit->buildFixtureUnit();
    ServicePresenter &service = *m_unit->service;
    Model::SequentialEventTestSM &machine = service.machine();
    const int count = machine.entries().size();
    // The steps further down need a plan longer than the positions they visit, so a fixture that
    // yields hardly any entries fails here first.
    QVERIFY(count > 20);
    QCOMPARE(service.numberOfEventsRemaining(), count);
    service.setEventHoldTime(3);
    // Hold time times events left: 30 events at 3 seconds would be 90 seconds, shown as 01
    // minutes, 30 seconds.
    QCOMPARE(service.testTimeRemaining(), ServicePresenter::formatTimeRemaining(3 * count));

    // Connected before the first change, because the signals are counted over the whole test.
    QSignalSpy active(&service, &ServicePresenter::activeItemChanged);
    service.setActiveItem(ServicePresenter::SequentialEventTest);
    service.startSequentialTest();
    QCOMPARE(testModeActive(), 1);
    QCOMPARE(service.numberOfEventsRemaining(), count); // the first entry is current
    QCOMPARE(service.testStatus(), QStringLiteral("Active"));
    QCOMPARE(service.activeEvent(), service.eventName(component(0, -1), 2));

    service.setTestPaused(true);
    QCOMPARE(service.testStatus(), QStringLiteral("Paused"));
    // Paused on the first entry, so there is nothing to go back to.
    QVERIFY(!service.prevAllowed());
    QVERIFY(service.nextAllowed());
    service.adjustSequentialTest(3);
    QCOMPARE(machine.index(), 3);
    // The current entry still counts as remaining: at index 3 of 30 entries 27 are left, and at
    // index 0 all 30.
    QCOMPARE(service.numberOfEventsRemaining(), count - 3);
    service.adjustSequentialTest(-2);
    QCOMPARE(machine.index(), 1);
    // Far more steps than entries: at most one walk over the list.
    service.adjustSequentialTest(-1000000);
    QCOMPARE(machine.index(), 0);
    service.setTestPaused(false);
    QCOMPARE(service.testStatus(), QStringLiteral("Active"));

    // Stopping through the active item stops the machine, which clears it.
    service.setActiveItem(-1);
    QCOMPARE(machine.state(), int(Model::STATE_IDLE));
    QCOMPARE(service.activeItem(), -1);
    QCOMPARE(testModeActive(), 0);
    // One signal for setting the item and one for clearing it; the machine's end must not add a
    // third.
    QCOMPARE(active.count(), 2);
    service.stopSequentialTest(); // refused by the idle machine
    // Start, pause, resume and stop log one type each. The steps taken while paused and the
    // refused stop log nothing.
    QCOMPARE(m_unit->audit->types, (QList<int>{102, 105, 106, 103}));
}

void tst_ServicePresenter::itemsAndTitle()
{
    ServicePresenter &service = *m_unit->service;
    QCOMPARE(service.items()->rowCount(), 2);
    QCOMPARE(service.title(), QStringLiteral("BATCH EVENT TEST"));
    QCOMPARE(service.item(), QUrl(QStringLiteral("qrc:/App/Panels/BatchEventTestPanel.qml")));
    service.setSelectedItem(1);
    QCOMPARE(service.title(), QStringLiteral("SEQUENTIAL EVENT TEST"));
    QCOMPARE(service.item(), QUrl(QStringLiteral("qrc:/App/Panels/SequentialEventTestPanel.qml")));
    // Row 2 is past the two items, so the title and the address become empty instead of staying
    // with the last panel.
    service.setSelectedItem(2);
    QCOMPARE(service.title(), QString());
    QCOMPARE(service.item(), QUrl());
}

void tst_ServicePresenter::abortTimer()
{
    ServicePresenter &service = *m_unit->service;
    QSignalSpy panels(m_unit->shell, &Pelmora::IShellPresenter::showMessagePanel);
    service.setActiveItem(ServicePresenter::BatchEventTest);

    QElapsedTimer clock;
    // Started before the request, so the measured time cannot come out shorter than the real
    // delay.
    clock.start();
    service.startAbortTimer();
    QTest::qWait(1500);
    // This must not restart the timer. If it did, the message would come 1500 + 2000 = 3500 ms
    // after the start, beyond the 2900 allowed below.
    service.startAbortTimer();
    QVERIFY(panels.wait(2000));
    QVERIFY2(clock.elapsed() >= 2000 && clock.elapsed() < 2900, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!service.abortTimer().isActive());
    // Two requests, but only one message.
    QCOMPARE(panels.count(), 1);
    QCOMPARE(panels.at(0).at(0).toString(), QStringLiteral("TEST ABORTED"));
    QCOMPARE(panels.at(0).at(1).toString(),
             QStringLiteral("Configuration has been changed while an event test is running.\n\n"
                            "Event test has been stopped"));
    const QVariantMap button = panels.at(0).at(2).toList().value(0).toMap();
    QCOMPARE(button.value(QStringLiteral("name")).toString(), QStringLiteral("Ok"));
    QCOMPARE(button.value(QStringLiteral("ActivePath")).toBool(), true);
    // A missing key reads as false too, so this holds whether keep is absent or set to false.
    QCOMPARE(button.value(QStringLiteral("keep")).toBool(), false);
    QCOMPARE(panels.at(0).at(3).toBool(), true);
    // The message goes together with a real stop: the active item is cleared, test mode is off and
    // the end of the batch test is logged as 101.
    QCOMPARE(service.activeItem(), -1);
    QCOMPARE(testModeActive(), 0);
    QCOMPARE(m_unit->audit->types, (QList<int>{100, 101}));
}

QTEST_MAIN(tst_ServicePresenter)
#include "tst_servicepresenter.moc"
