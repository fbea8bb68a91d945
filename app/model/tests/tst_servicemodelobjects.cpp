/*
 * Checks the service-side model objects: the system object, communication cards, remote service,
 * firmware versions and firmware update. Most tests build an object and compare its start values,
 * names and the text shown for a code. The FirmwareUpdate tests go further, as its getters create
 * a board's value on first request and return the same one afterwards. setStates writes into those
 * values, clearStates puts them back to -1 without replacing them, and postStates passes a write
 * to the thread of the object. Holders of such a pointer therefore keep seeing updates.
 */
#include <about.h>
#include <commcardobject.h>
#include <firmwareupdate.h>
#include <orsana.h>
#include <systemmodelobject.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using model::FirmwareUpdate;

class tst_ServiceModelObjects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The system object is the bare base: Name and State, state 3.
    void systemObject();
    // Card values: names, initial texts and the texts by value.
    void commCardNames();
    void commCardTexts_data();
    void commCardTexts();
    // Remote-service values: names, flag texts and the texts by value.
    void orsanaNames();
    void orsanaTexts_data();
    void orsanaTexts();
    // The version object lists Name, State and 120 named version values,
    // and owns its two cards.
    void aboutVersions();
    void aboutVersionNames_data();
    void aboutVersionNames();
    void aboutOwnsCards();
    // setStates writes the table its type names, creating the board's value.
    void setStates_data();
    void setStates();
    // A state table value is created once per board and kept.
    void stateValuesAreKept();
    // clearStates resets the values in place: holders never dangle.
    void clearStatesKeepsHoldersValid();
    // Progress and status go through the value setters.
    void progressAndStatus();
    // A state posted from a worker thread is applied later, on the main thread.
    void postFromWorkerThread();
};

void tst_ServiceModelObjects::systemObject()
{
    // Declared first and on the stack, so it deletes the system object when the test ends.
    QObject owner;
    auto *system = new model::SystemModelObject(&owner);
    QCOMPARE(system->parent(), &owner);
    QCOMPARE(system->values, (QList<Pelmora::Value *>{&system->nameValue, &system->state}));
    QCOMPARE(system->stateCode(), 3);
    // With no events counted, the inherited rule takes the state from 3 to 0.
    system->refreshState();
    QCOMPARE(system->stateCode(), 0);
}

void tst_ServiceModelObjects::commCardNames()
{
    model::CommCardObject card(nullptr, 1);
    QCOMPARE(card.index, 1);
    // Only two values are listed although the card has many more; the others are reached as
    // members.
    QCOMPARE(card.values.size(), 2);
    QCOMPARE(card.name(), QStringLiteral("?"));
    QCOMPARE(card.operatingState.shortName(), QStringLiteral("Op State"));
    QCOMPARE(card.ipGateway.name(), QStringLiteral("Current IPV4 Gateway"));
    QCOMPARE(card.ipGateway.shortName(), QStringLiteral("IP Def Gateway"));
    QCOMPARE(card.nodeId.name(), QStringLiteral("Node ID"));
    QCOMPARE(card.macAddress.valueStr(), QStringLiteral("?"));
    QCOMPARE(card.nodeId.value(), -1);
}

void tst_ServiceModelObjects::commCardTexts_data()
{
    QTest::addColumn<bool>("networkMode"); // else the operating state
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    // A negative value is not written by the test, so this row and "new network mode" show a fresh
    // card.
    QTest::newRow("new operating state") << false << -1 << "<Unknown>";
    // Code 0 is a reported state with the text "Unknown", while "<Unknown>" in angle brackets
    // stands for no code yet.
    QTest::newRow("operating 0") << false << 0 << "Unknown";
    QTest::newRow("operating 1") << false << 1 << "Normal";
    QTest::newRow("operating 2") << false << 2 << "Reboot Required";
    QTest::newRow("operating 3") << false << 3 << "Reboot In Progress";
    QTest::newRow("new network mode") << true << -1 << "<Unknown>";
    QTest::newRow("network 0") << true << 0 << "Static";
    QTest::newRow("network 1") << true << 1 << "DHCP";
    QTest::newRow("network 2") << true << 2 << "BOOTP";
}

void tst_ServiceModelObjects::commCardTexts()
{
    QFETCH(bool, networkMode);
    QFETCH(int, value);
    QFETCH(QString, text);

    model::CommCardObject card(nullptr, 0);
    // Both members share this type, so one reference serves either column choice.
    Pelmora::IntegerValueMsg &shown = networkMode ? card.ipNetworkMode : card.operatingState;
    if (value >= 0)
        shown.setValue(value);
    QCOMPARE(shown.valueStr(), text);
}

void tst_ServiceModelObjects::orsanaNames()
{
    model::Orsana orsana(nullptr);
    QCOMPARE(orsana.values.size(), 2);
    QCOMPARE(orsana.optionPresent.name(), QStringLiteral("Orsana.net option present"));
    QCOMPARE(orsana.optionPresent.shortName(), QStringLiteral("Option present"));
    QCOMPARE(orsana.connectionStatus.shortName(), QStringLiteral("Connection status"));
    QCOMPARE(orsana.callType.name(), QStringLiteral("Call Type"));
    QVERIFY(orsana.nextScheduledCall.dateTime.isNull());
    QCOMPARE(orsana.callRescheduledCountdown.range().maximum, 65535);
}

void tst_ServiceModelObjects::orsanaTexts_data()
{
    // The object is built anew for each row, so the table can only name a member; orsanaTexts maps
    // the name to its address.
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("value"); // -2: leave as constructed
    QTest::addColumn<QString>("text");

    QTest::newRow("present, false") << "optionPresent" << 0 << "Not present";
    QTest::newRow("present, true") << "optionPresent" << 1 << "Present";
    QTest::newRow("enabled, false") << "optionEnabled" << 0 << "Disabled";
    QTest::newRow("enabled, true") << "optionEnabled" << 1 << "Enabled";
    QTest::newRow("emergency, true") << "emergency" << 1 << "Enabled";
    QTest::newRow("mode, false") << "operationMode" << 0 << "Service";
    QTest::newRow("mode, true") << "operationMode" << 1 << "Sampling";
    // The marker for an untouched value is -2 here, because -1 is itself a tested input further
    // down.
    QTest::newRow("connection, new") << "connectionStatus" << -2 << "<Unknown>";
    QTest::newRow("connection 0") << "connectionStatus" << 0 << "Not Connected";
    QTest::newRow("connection 6") << "connectionStatus" << 6 << "Ups Online Session in progress";
    QTest::newRow("connection 9") << "connectionStatus" << 9 << "Sending measures";
    // Out-of-range codes are clamped by the value into its range.
    QTest::newRow("connection -1") << "connectionStatus" << -1 << "Not Connected";
    // Code 10 is held at 9, the last text, just as -1 above ends at 0.
    QTest::newRow("connection 10") << "connectionStatus" << 10 << "Sending measures";
    QTest::newRow("call type 0") << "callType" << 0 << "Undefined";
    QTest::newRow("call type 4") << "callType" << 4 << "Buffer full call";
}

void tst_ServiceModelObjects::orsanaTexts()
{
    QFETCH(QString, member);
    QFETCH(int, value);
    QFETCH(QString, text);

    model::Orsana orsana(nullptr);
    // The pointers lead into the local object, so the maps are of use only within this function.
    const QHash<QString, Pelmora::BooleanValue *> flags = {
        {QStringLiteral("optionPresent"), &orsana.optionPresent},
        {QStringLiteral("optionEnabled"), &orsana.optionEnabled},
        {QStringLiteral("emergency"), &orsana.emergency},
        {QStringLiteral("operationMode"), &orsana.operationMode}};
    const QHash<QString, Pelmora::IntegerValueMsg *> lists = {
        {QStringLiteral("connectionStatus"), &orsana.connectionStatus},
        {QStringLiteral("callType"), &orsana.callType}};

    Pelmora::Value *shown = nullptr;
    // Looking up an unknown name gives a null pointer, so the search moves on to the second map.
    if (auto *flag = flags.value(member)) {
        flag->setValue(value != 0);
        shown = flag;
    } else if (auto *list = lists.value(member)) {
        if (value != -2)
            list->setValue(value);
        shown = list;
    }
    // Stops on a member name that neither map knows, before the pointer is used.
    QVERIFY(shown);
    QCOMPARE(shown->valueStr(), text);
}

void tst_ServiceModelObjects::aboutVersions()
{
    model::About about(nullptr);
    // Two base values plus 24 components with 5 versions each: 2 + 24 * 5 = 122.
    QCOMPARE(about.values.size(), 122);
    QCOMPARE(about.values.at(0), &about.nameValue);
    QCOMPARE(about.values.at(1), &about.state);
    // A version sits at 2 + 5 * component + slot. That puts versions[1][0] at 2 + 5 + 0 = 7 and
    // the last one, versions[23][4], at 2 + 115 + 4 = 121.
    QCOMPARE(about.values.at(2), about.versions[0][0]);
    QCOMPARE(about.values.at(6), about.versions[0][4]);
    QCOMPARE(about.values.at(7), about.versions[1][0]);
    QCOMPARE(about.values.last(), about.versions[23][4]);
    for (const auto &component : about.versions) {
        for (const Pelmora::StringValue *slot : component)
            QCOMPARE(slot->valueStr(), QStringLiteral("?"));
    }
}

void tst_ServiceModelObjects::aboutVersionNames_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");

    // Components and slots count from 0 in the table but from 1 in the names. The short name drops
    // the space between the letters and the first number, and the word Firmware.
    QTest::newRow("first display board") << 0 << 0 << "VEXO 1 1 Firmware Version"
                                         << "VEXO1 1 Version";
    QTest::newRow("second display board") << 1 << 4 << "VEXO 2 5 Firmware Version"
                                          << "VEXO2 5 Version";
    QTest::newRow("first panel-board module") << 2 << 1 << "PBM 1 2 Firmware Version"
                                              << "PBM1 2 Version";
    // The number restarts within a group. Panel-board modules begin at component 2, so component 7
    // is 7 - 2 + 1 = 6, and slot 0 becomes 1.
    QTest::newRow("sixth panel-board module") << 7 << 0 << "PBM 6 1 Firmware Version"
                                              << "PBM6 1 Version";
    QTest::newRow("first subfeed module") << 8 << 2 << "SFM 1 3 Firmware Version"
                                          << "SFM1 3 Version";
    QTest::newRow("second transformer") << 15 << 3 << "XFM 2 4 Firmware Version"
                                        << "XFM2 4 Version";
    QTest::newRow("EIB board") << 16 << 0 << "EIB 1 1 Firmware Version" << "EIB1 1 Version";
    // Component 16 is the EIB, so the BAM modules count from 17: 23 - 17 + 1 = 7.
    QTest::newRow("last BAM module") << 23 << 4 << "BAM 7 5 Firmware Version"
                                     << "BAM7 5 Version";
}

void tst_ServiceModelObjects::aboutVersionNames()
{
    QFETCH(int, component);
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(QString, shortName);

    model::About about(nullptr);
    const Pelmora::StringValue *value = about.versions[std::size_t(component)][std::size_t(slot)];
    QCOMPARE(value->name(), name);
    QCOMPARE(value->shortName(), shortName);
}

void tst_ServiceModelObjects::aboutOwnsCards()
{
    // The cards are children of this object and not of the About object, so Qt's parent rule would
    // not delete them along with it. About has to do that itself.
    QObject owner;
    auto *about = new model::About(&owner);
    QCOMPARE(about->commCards.size(), 2);
    QCOMPARE(about->commCards.at(0)->index, 0);
    QCOMPARE(about->commCards.at(1)->index, 1);
    QCOMPARE(about->commCards.at(0)->parent(), &owner);
    // A QPointer turns null when its object is destroyed, which shows the deletion without
    // touching freed memory.
    QPointer<model::CommCardObject> card = about->commCards.at(1);
    delete about;
    QVERIFY(card.isNull());
    // An empty list shows that the other card has gone as well.
    QCOMPARE(owner.children().size(), 0);
}

void tst_ServiceModelObjects::setStates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cpuOne");
    QTest::addColumn<int>("cpuTwo");
    QTest::addColumn<int>("result");

    // The test writes 7 for each row. The type decides which of the three columns receives it, and
    // -1 marks a table left alone.
    QTest::newRow("cpu 1 state") << 0 << 7 << -1 << -1;
    QTest::newRow("cpu 2 state") << 1 << -1 << 7 << -1;
    QTest::newRow("update result") << 2 << -1 << -1 << 7;
    // A type outside 0 to 2 must neither write nor create anything.
    QTest::newRow("unknown type 3") << 3 << -1 << -1 << -1;
    QTest::newRow("negative type") << -1 << -1 << -1 << -1;
}

void tst_ServiceModelObjects::setStates()
{
    QFETCH(int, type);
    QFETCH(int, cpuOne);
    QFETCH(int, cpuTwo);
    QFETCH(int, result);

    FirmwareUpdate update(nullptr);
    QCOMPARE(update.values.size(), 2);
    // New values become children of the update object, so counting children shows how many were
    // created.
    const int before = update.children().size();
    update.postStates(type, 9, 7); // same thread: applied at once
    // Each comparison adds 0 or 1, which makes 1 for a known type and 0 for an unknown one.
    const int created = (cpuOne != -1) + (cpuTwo != -1) + (result != -1);
    // Has to come before the getters below, because they create missing values and would raise the
    // count.
    QCOMPARE(update.children().size(), before + created);
    QCOMPARE(update.cpuOneState(9)->value(), cpuOne);
    QCOMPARE(update.cpuTwoState(9)->value(), cpuTwo);
    QCOMPARE(update.updateResult(9)->value(), result);
    // A neighbouring board must stay unaffected by the write to board 9.
    QCOMPARE(update.cpuOneState(8)->value(), -1);
}

void tst_ServiceModelObjects::stateValuesAreKept()
{
    FirmwareUpdate update(nullptr);
    Pelmora::IntegerValue *first = update.cpuOneState(5);
    QCOMPARE(first->value(), -1);
    QCOMPARE(update.cpuOneState(5), first);
    // The same board has a separate value in each table, and each board has its own within a
    // table.
    QVERIFY(update.cpuTwoState(5) != first);
    QVERIFY(update.cpuOneState(6) != first);
    update.setStates(0, 5, 2);
    // Reads through the pointer taken before the write, which proves that setStates did not
    // replace the value.
    QCOMPARE(first->value(), 2);
}

void tst_ServiceModelObjects::clearStatesKeepsHoldersValid()
{
    FirmwareUpdate update(nullptr);
    update.setStates(0, 3, 4);
    update.setStates(2, 3, 1);
    // QPointers are used so that a deleted value shows up as null in the check below.
    QPointer<Pelmora::IntegerValue> held = update.cpuOneState(3);
    QPointer<Pelmora::IntegerValue> result = update.updateResult(3);
    QSignalSpy heldChanged(held.data(), &Pelmora::Value::changed);

    update.clearStates();
    // Carries out pending deleteLater calls now. Without this step, values merely scheduled for
    // deletion would still look alive to the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(held && result);
    QCOMPARE(held->value(), -1);
    QCOMPARE(result->value(), -1);
    // A single signal for the step from 4 to -1.
    QCOMPARE(heldChanged.count(), 1); // the view sees the reset

    // A new update writes into the value the view still holds.
    update.setStates(0, 3, 6);
    QCOMPARE(held->value(), 6);
    QCOMPARE(update.cpuOneState(3), held.data());
}

void tst_ServiceModelObjects::progressAndStatus()
{
    FirmwareUpdate update(nullptr);
    QCOMPARE(update.progress.value(), -1);
    QCOMPARE(update.status.valueStr(), QStringLiteral("?"));
    update.setProgress(40);
    update.setStatus(QStringLiteral("Flashing"));
    QCOMPARE(update.progress.value(), 40);
    QCOMPARE(update.status.valueStr(), QStringLiteral("Flashing"));
    // Progress is held to its upper limit, so 140 ends as 100.
    update.setProgress(140);
    QCOMPARE(update.progress.value(), 100);
}

void tst_ServiceModelObjects::postFromWorkerThread()
{
    FirmwareUpdate update(nullptr);
    // Taken on the main thread before the worker starts, so the value for board 12 exists when the
    // posts arrive.
    Pelmora::IntegerValue *held = update.cpuTwoState(12);
    QThread *appliedOn = nullptr;
    // A direct connection runs the lambda in the thread that emits, so it records where the write
    // happened. The default connection type would bring a signal from the worker back to this
    // thread and hide a wrong write.
    connect(held, &Pelmora::Value::changed, this,
            [&] { appliedOn = QThread::currentThread(); }, Qt::DirectConnection);

    // The lambda uses the update object by reference, so the worker has to finish before that
    // object goes out of scope; the wait below sees to that.
    std::unique_ptr<QThread> worker(QThread::create([&update] {
        update.postStates(1, 12, 3);
        update.postStates(2, 20, 1); // a board never seen before
    }));
    worker->start();
    // Waiting blocks this thread without running its event loop, so the posted states are still
    // queued afterwards.
    QVERIFY(worker->wait(5000));
    // Nothing was written from the worker itself.
    QCOMPARE(held->value(), -1);
    QVERIFY(!appliedOn);

    // Runs the event loop while it waits, which lets the queued writes be applied.
    QTRY_COMPARE(held->value(), 3);
    QCOMPARE(appliedOn, QThread::currentThread());
    // The getter would create a missing value with -1, so reading 1 proves that the second post
    // was applied too.
    Pelmora::IntegerValue *created = update.updateResult(20);
    QCOMPARE(created->value(), 1);
    // A QObject belongs to the thread that creates it, and a child must live in its parent's
    // thread. The value for board 20 therefore has to be created here and not in the worker.
    QCOMPARE(created->thread(), QThread::currentThread());
}

// The application object created by this main is also what lets the event loop deliver the posted
// calls in postFromWorkerThread.
QTEST_GUILESS_MAIN(tst_ServiceModelObjects)
#include "tst_servicemodelobjects.moc"
