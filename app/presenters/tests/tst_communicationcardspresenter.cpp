/*
 * Drives the communication cards presenter through a fixture model and checks it at three points:
 * the card list with its selection, the setting values and their refusals, and the bytes of the
 * card records. Tests call the presenter's init(), let cards report a state, and set a role where
 * edits matter. An accepted edit does not reach the record at once: it waits for one pending card
 * while a timer runs, and a save then writes a whole request. Tests of finished saves therefore
 * watch the record's counter before they compare its contents.
 */
#include "commcardreport.h"
#include "presenterfixture.h"

#include <about.h>
#include <commcardobject.h>
#include <communicationcardspresenter.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>

using Cards = App::CommunicationCardsPresenter;

namespace {

// Returns a copy of the record as it is at the time of the call, so a value kept from before an
// edit does not follow later saves. Call it again to see them.
CommCardRecord cardRecord(int card)
{
    CommCardRecord record;
    GblDataReadCommCardRecord(&record, unsigned(card));
    return record;
}

// Takes in the whole object, including any padding, so a comparison also catches changes to fields
// that no test names.
QByteArray recordBytes(const CommCardRecord &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

// A 16-byte request field: the text, then zeros.
QByteArray padded(const char *text)
{
    QByteArray bytes(text);
    bytes.append(QByteArray(16 - bytes.size(), '\0'));
    return bytes;
}

} // namespace

// QtTest calls init() and cleanup() around every test function and around each data row, so no
// selection, role or waiting edit passes from one row to the next.
class tst_CommunicationCardsPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // With no card reporting a state the list is empty and nothing is
    // selected; a card that starts reporting is listed and selected.
    void cardsAppearInTheList();
    // Rows follow the operating states: status lamp, name, card behind it.
    void listRows_data();
    void listRows();
    // The details are the selected card's values; a vanished row moves
    // the selection.
    void details();
    // Observers and operators edit nothing; the others only fields 5-8.
    void editableByRole_data();
    void editableByRole();
    // Only option texts, dotted IPv4 addresses without leading zeros and
    // contiguous masks are taken; nothing else reaches the record.
    void acceptedValues_data();
    void acceptedValues();
    // One address edit writes a complete request with the card's own
    // values for the rest; the record's other bytes stay.
    void addressEditWritesCompleteRequest();
    // Edits close together give one write; afterwards nothing waits.
    void editsCoalesce();
    // Edits are written to the card they were made for.
    void editsFollowTheirCard();

private:
    // Shows card `card` with state and identity.
    void report(int card, int state, const QString &name);
    // `card` is the card's own number, not its row in the list; at() needs it to be within the
    // model's cards.
    model::CommCardObject *cardObject(int card) const { return m_fixture->model->about()->commCards.at(card); }
    // Finds the timer through the QObject tree, so the presenter must keep its save timer as a
    // child, and as its only QTimer, for the tests to watch the right one.
    QTimer *saveTimer() const { return m_cards->findChild<QTimer *>(); }

    std::unique_ptr<PresenterFixture> m_fixture;
    Cards *m_cards = nullptr; // owned by the fixture's manager
};

void tst_CommunicationCardsPresenter::init()
{
    m_fixture = std::make_unique<PresenterFixture>();
    // The presenter works on the fixture's model, so the fixture has to exist first. Registering
    // it hands it to the manager that will delete it.
    m_cards = new Cards(m_fixture->model.get());
    m_fixture->pm->registerCommunicationCardsPresenter(m_cards);
}

void tst_CommunicationCardsPresenter::cleanup()
{
    // Deletes the presenter along with the fixture; the raw pointer dangles from here until it is
    // cleared.
    m_fixture.reset();
    m_cards = nullptr;
}

void tst_CommunicationCardsPresenter::report(int card, int state, const QString &name)
{
    reportCommCard(*cardObject(card), card, state, name);
}

void tst_CommunicationCardsPresenter::cardsAppearInTheList()
{
    QAbstractItemModel *list = m_cards->communicationCardsListModel();
    // Attached before any row exists, so that it checks the model's signals and indexes during the
    // insertions too, not just the final rows.
    QAbstractItemModelTester tester(list);
    m_cards->init();

    QCOMPARE(list->rowCount(), 0);
    QCOMPARE(m_cards->selectedCard(), -1);
    // Fields run from 0 to 8; -1 and 9 are the nearest numbers outside.
    for (int field = -1; field <= 9; ++field)
        QVERIFY2(!m_cards->settingValue(field).isValid(), qPrintable(QString::number(field)));
    QCOMPARE(list->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Status"));
    QCOMPARE(list->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(list->roleNames().value(App::CommListModel::NameRole), QByteArray("name"));
    QCOMPARE(list->roleNames().value(App::CommListModel::StatusRole), QByteArray("status"));

    QSignalSpy selected(m_cards, &Pelmora::ICommunicationCardsPresenter::selectedCardChanged);
    report(0, 1, QStringLiteral("Web Card"));
    QCOMPARE(list->rowCount(), 1);
    // The lamp value is not the operating state: state 1, "Normal", shows as 0.
    QCOMPARE(list->index(0, 0).data(App::CommListModel::StatusRole).toInt(), 0);
    QCOMPARE(list->index(0, 0).data(App::CommListModel::NameRole).toString(), QStringLiteral("Web Card"));
    QCOMPARE(m_cards->selectedCard(), 0);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(m_cards->settingValue(Cards::OperatingState).toString(), QStringLiteral("Normal"));
}

void tst_CommunicationCardsPresenter::listRows_data()
{
    QTest::addColumn<int>("state0");
    QTest::addColumn<int>("state1");
    QTest::addColumn<QList<int>>("cards");
    QTest::addColumn<QList<int>>("statuses");

    // A card in state 0 gets no row, state 1 gives status 0, and states 2 and 3 give status 1.
    // Entry n of both lists belongs to row n, so they must be equally long.
    QTest::newRow("both normal") << 1 << 1 << QList<int>{0, 1} << QList<int>{0, 0};
    QTest::newRow("card 1 alone, reboot required") << 0 << 2 << QList<int>{1} << QList<int>{1};
    QTest::newRow("reboot in progress, normal") << 3 << 1 << QList<int>{0, 1} << QList<int>{1, 0};
    QTest::newRow("neither") << 0 << 0 << QList<int>{} << QList<int>{};
}

void tst_CommunicationCardsPresenter::listRows()
{
    QFETCH(int, state0);
    QFETCH(int, state1);
    QFETCH(QList<int>, cards);
    QFETCH(QList<int>, statuses);

    QAbstractItemModel *list = m_cards->communicationCardsListModel();
    QAbstractItemModelTester tester(list);
    m_cards->init();
    report(0, state0, QStringLiteral("Card A"));
    report(1, state1, QStringLiteral("Card B"));

    QCOMPARE(list->rowCount(), cards.size());
    for (int row = 0; row < cards.size(); ++row) {
        const QModelIndex cell = list->index(row, 0);
        QCOMPARE(m_cards->cardOfRow(row), cards.at(row));
        QCOMPARE(cell.data(App::CommListModel::StatusRole).toInt(), statuses.at(row));
        QCOMPARE(cell.data(App::CommListModel::NameRole).toString(),
                 cards.at(row) == 0 ? QStringLiteral("Card A") : QStringLiteral("Card B"));
    }
    // One past the last row; with an empty list this asks for row 0.
    QCOMPARE(m_cards->cardOfRow(cards.size()), -1);
    // The selection is a row, not a card number: with card 1 alone in the list it is 0, while
    // cardOfRow(0) is 1.
    QCOMPARE(m_cards->selectedCard(), cards.isEmpty() ? -1 : 0);
}

void tst_CommunicationCardsPresenter::details()
{
    m_cards->init();
    report(0, 0, QStringLiteral("Card A"));
    report(1, 2, QStringLiteral("Card B"));

    // Card 0 reports no state, so row 0 is card 1.
    const QStringList expected = {QStringLiteral("Reboot Required"), QStringLiteral("41"), QStringLiteral("2.1.0"),
                                  QStringLiteral("SN-1"), QStringLiteral("00:1B:44:11:3A:B1"),
                                  QStringLiteral("DHCP"), QStringLiteral("10.0.1.5"),
                                  QStringLiteral("255.255.0.0"), QStringLiteral("10.0.1.1")};
    // The position in the list is the field number: 0 is the operating state, 5 the network mode,
    // and 6 to 8 are address, mask and gateway.
    for (int field = 0; field < expected.size(); ++field)
        QCOMPARE(m_cards->settingValue(field).toString(), expected.at(field));
    QVERIFY(!m_cards->settingValue(9).isValid());
    // The browser shows the combo fields through the interface's options.
    QCOMPARE(m_cards->optionForValue(Cards::OperatingState, m_cards->settingValue(Cards::OperatingState)), 2);
    // DHCP is option 1, the same number a save puts into ipv4ModeAddrSet, where Static is 0 and
    // BOOTP 2.
    QCOMPARE(m_cards->optionForValue(Cards::NetworkMode, m_cards->settingValue(Cards::NetworkMode)), 1);

    QSignalSpy changed(m_cards, &Pelmora::ICommunicationCardsPresenter::settingChanged);
    // Changed in the model, not through the presenter. The signal's first argument is then 0,
    // which fits the card's row and neither its number 1 nor the field number 6.
    cardObject(1)->ipAddress.setValue(QStringLiteral("10.0.1.6"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 0);
    QCOMPARE(m_cards->settingValue(Cards::Ipv4Address).toString(), QStringLiteral("10.0.1.6"));

    // Card 0 now takes row 0 and card 1 moves to row 1, which is selected. When card 1 stops
    // reporting, the selection falls back to row 0 and node 40; when card 0 goes too, it becomes
    // -1.
    cardObject(0)->operatingState.setValue(1);
    m_cards->setSelectedCard(1);
    cardObject(1)->operatingState.setValue(0);
    QCOMPARE(m_cards->communicationCardsListModel()->rowCount(), 1);
    QCOMPARE(m_cards->selectedCard(), 0);
    QCOMPARE(m_cards->settingValue(Cards::NodeId).toString(), QStringLiteral("40"));
    cardObject(0)->operatingState.setValue(0);
    QCOMPARE(m_cards->selectedCard(), -1);
    QVERIFY(!m_cards->settingValue(Cards::NodeId).isValid());
}

void tst_CommunicationCardsPresenter::editableByRole_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<bool>("mayEdit");

    QTest::newRow("observer") << Pelmora::IShellPresenter::ObserverRole << false;
    QTest::newRow("operator") << Pelmora::IShellPresenter::OperatorRole << false;
    QTest::newRow("administrator") << Pelmora::IShellPresenter::AdminRole << true;
    QTest::newRow("service") << Pelmora::IShellPresenter::ServiceRole << true;
}

void tst_CommunicationCardsPresenter::editableByRole()
{
    QFETCH(Role, role);
    QFETCH(bool, mayEdit);

    m_cards->init();
    report(0, 1, QStringLiteral("Card A"));
    m_fixture->setRole(role);
    const QByteArray before = recordBytes(cardRecord(0));

    // A value each field would take if it were editable.
    const QStringList values = {QStringLiteral("Normal"), QStringLiteral("7"), QStringLiteral("3.0"),
                                QStringLiteral("SN"), QStringLiteral("00:00:00:00:00:01"),
                                QStringLiteral("Static"), QStringLiteral("192.168.0.2"),
                                QStringLiteral("255.255.255.0"), QStringLiteral("192.168.0.1")};
    for (int field = 0; field < values.size(); ++field) {
        // Fields 0 to 4 stay read-only for every role: an administrator is refused field 4 and may
        // set field 5.
        const bool editable = mayEdit && field >= Cards::NetworkMode;
        QCOMPARE(m_cards->readOnly(field), !editable);
        QCOMPARE(m_cards->setSettingValue(field, values.at(field)), editable);
    }
    // Accepted edits are only waiting at this point, so the editing roles are checked by pending
    // card and timer, and the record is compared only where nothing was taken.
    QCOMPARE(m_cards->pendingCard(), mayEdit ? 0 : -1);
    QCOMPARE(saveTimer()->isActive(), mayEdit);
    if (!mayEdit)
        QCOMPARE(recordBytes(cardRecord(0)), before);
}

void tst_CommunicationCardsPresenter::acceptedValues_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("Static") << 5 << QVariant(QStringLiteral("Static")) << true;
    QTest::newRow("BOOTP") << 5 << QVariant(QStringLiteral("BOOTP")) << true;
    QTest::newRow("static") << 5 << QVariant(QStringLiteral("static")) << false;
    QTest::newRow("unknown mode") << 5 << QVariant(QStringLiteral("Auto")) << false;
    // 1 is the option number of DHCP, but a mode is taken only as its text.
    QTest::newRow("option index") << 5 << QVariant(1) << false;
    QTest::newRow("empty mode") << 5 << QVariant(QString()) << false;
    QTest::newRow("address") << 6 << QVariant(QStringLiteral("192.168.10.200")) << true;
    QTest::newRow("all zeros") << 6 << QVariant(QStringLiteral("0.0.0.0")) << true;
    QTest::newRow("broadcast mask") << 7 << QVariant(QStringLiteral("255.255.255.255")) << true;
    // 240 is 11110000 in binary, so the mask is 20 ones followed by zeros. In the next two rows a
    // one comes after a zero.
    QTest::newRow("mask") << 7 << QVariant(QStringLiteral("255.255.240.0")) << true;
    QTest::newRow("mask with a gap") << 7 << QVariant(QStringLiteral("255.0.255.0")) << false;
    QTest::newRow("mask with a low bit") << 7 << QVariant(QStringLiteral("255.255.255.1")) << false;
    // In a regular expression `$` also matches before a final newline, so a check that relies on
    // it alone would let this text through.
    QTest::newRow("address with a final newline") << 6 << QVariant(QStringLiteral("10.0.0.1\n")) << false;
    QTest::newRow("mask with a final newline") << 7 << QVariant(QStringLiteral("255.255.255.0\n")) << false;
    QTest::newRow("gateway with a new group") << 8 << QVariant(QStringLiteral("10.0.0.1\n[eth9]")) << false;
    // At 15 characters this would fit the 16-byte field, so length alone cannot refuse it. Some
    // address parsers read 010 as octal 8.
    QTest::newRow("leading zeros") << 6 << QVariant(QStringLiteral("010.000.000.001")) << false;
    QTest::newRow("leading zero") << 8 << QVariant(QStringLiteral("10.0.0.01")) << false;
    QTest::newRow("three parts") << 6 << QVariant(QStringLiteral("192.168.1")) << false;
    QTest::newRow("five parts") << 6 << QVariant(QStringLiteral("1.2.3.4.5")) << false;
    QTest::newRow("part above 255") << 7 << QVariant(QStringLiteral("255.256.0.0")) << false;
    QTest::newRow("four digits") << 8 << QVariant(QStringLiteral("1.2.3.0004")) << false;
    QTest::newRow("space") << 8 << QVariant(QStringLiteral(" 10.0.0.1")) << false;
    QTest::newRow("name") << 8 << QVariant(QStringLiteral("gateway.local")) << false;
    // 17 characters, more than the request field holds, as well as one part too many.
    QTest::newRow("long text") << 6 << QVariant(QStringLiteral("192.168.100.100.1")) << false;
    QTest::newRow("empty address") << 6 << QVariant(QString()) << false;
    QTest::newRow("read-only field") << 4 << QVariant(QStringLiteral("00:00:00:00:00:01")) << false;
    QTest::newRow("field 9") << 9 << QVariant(QStringLiteral("10.0.0.1")) << false;
    QTest::newRow("field -1") << -1 << QVariant(QStringLiteral("10.0.0.1")) << false;
}

void tst_CommunicationCardsPresenter::acceptedValues()
{
    QFETCH(int, field);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);

    m_cards->init();
    // This role may edit, so a refusal here comes from the missing card, the field or the value,
    // not from the user.
    m_fixture->setRole(Pelmora::IShellPresenter::ServiceRole);
    // Without a selected card nothing is taken.
    QCOMPARE(m_cards->setSettingValue(field, value), false);

    report(0, 1, QStringLiteral("Card A"));
    const QByteArray before = recordBytes(cardRecord(0));
    // The address rows judge a text as the setter does.
    if (field >= Cards::Ipv4Address && field <= Cards::Ipv4DefaultGateway)
        QCOMPARE(m_cards->textRefusal(field, value.toString()).isEmpty(), accepted);
    QCOMPARE(m_cards->setSettingValue(field, value), accepted);
    QCOMPARE(saveTimer()->isActive(), accepted);
    if (!accepted) {
        // Runs the save by hand instead of waiting for the timer, which shows that a refused value
        // left nothing behind to be written.
        m_cards->onSaveCompleteTimer();
        QCOMPARE(recordBytes(cardRecord(0)), before);
    }
}

void tst_CommunicationCardsPresenter::addressEditWritesCompleteRequest()
{
    m_cards->init();
    report(0, 1, QStringLiteral("Card A"));
    m_fixture->setRole(Pelmora::IShellPresenter::AdminRole);

    // Whatever the record held before stays, except the request fields.
    CommCardRecord expected = cardRecord(0);
    std::memset(static_cast<void *>(&expected), 0x5a, sizeof expected - sizeof expected.counter);
    GblDataWriteCommCardRecord(&expected, 0);
    // The filled record is already stored; from here on `expected` describes it as it must be
    // after the save.
    expected.ipv4ReqSaveSettings = 1;
    expected.ipv4EnableSet = 1;
    expected.ipv4ModeAddrSet = 1; // the card's DHCP
    std::memcpy(expected.ipv4AddrNicSet, padded("192.168.1.20").constData(), 16);
    std::memcpy(expected.ipv4AddrSubmaskSet, padded("255.255.0.0").constData(), 16);
    std::memcpy(expected.ipv4AddrGatewaySet, padded("10.0.0.1").constData(), 16);
    // The sum is an int, so the cast is needed to wrap 65535 to 0 as a 16-bit counter does.
    expected.counter = quint16(expected.counter + 1);

    QVERIFY(m_cards->setSettingValue(Cards::Ipv4Address, QStringLiteral("192.168.1.20")));
    // Keeps the event loop running until the save timer has fired and the counter moves; a plain
    // compare would see the record before the save.
    QTRY_COMPARE(cardRecord(0).counter, expected.counter);
    QCOMPARE(recordBytes(cardRecord(0)), recordBytes(expected));
}

void tst_CommunicationCardsPresenter::editsCoalesce()
{
    m_cards->init();
    report(0, 1, QStringLiteral("Card A"));
    m_fixture->setRole(Pelmora::IShellPresenter::ServiceRole);
    // Later counters are measured from this value, so the test assumes no particular start.
    const quint16 counter = cardRecord(0).counter;

    QVERIFY(m_cards->setSettingValue(Cards::NetworkMode, QStringLiteral("Static")));
    QVERIFY(m_cards->setSettingValue(Cards::Ipv4SubnetMask, QStringLiteral("255.255.255.0")));
    QVERIFY(m_cards->setSettingValue(Cards::Ipv4DefaultGateway, QStringLiteral("192.168.5.1")));
    QTRY_COMPARE(cardRecord(0).counter, quint16(counter + 1));
    // An idle timer and no pending card mean that no second or third write can still follow from
    // these edits.
    QVERIFY(!saveTimer()->isActive());
    QCOMPARE(m_cards->pendingCard(), -1);

    CommCardRecord record = cardRecord(0);
    QCOMPARE(record.ipv4ModeAddrSet, quint16(0));
    // Not edited, so the card's own address. The conversion stops at the first zero byte and
    // ignores the padding.
    QCOMPARE(QByteArray(record.ipv4AddrNicSet), QByteArray("10.0.0.5"));
    QCOMPARE(QByteArray(record.ipv4AddrSubmaskSet), QByteArray("255.255.255.0"));
    QCOMPARE(QByteArray(record.ipv4AddrGatewaySet), QByteArray("192.168.5.1"));

    // The next save starts from the card's values again, not the last edits.
    QVERIFY(m_cards->setSettingValue(Cards::Ipv4Address, QStringLiteral("192.168.5.9")));
    QTRY_COMPARE(cardRecord(0).counter, quint16(counter + 2));
    record = cardRecord(0);
    QCOMPARE(record.ipv4ModeAddrSet, quint16(1));
    QCOMPARE(QByteArray(record.ipv4AddrNicSet), QByteArray("192.168.5.9"));
    QCOMPARE(QByteArray(record.ipv4AddrSubmaskSet), QByteArray("255.255.0.0"));
    QCOMPARE(QByteArray(record.ipv4AddrGatewaySet), QByteArray("10.0.0.1"));
}

void tst_CommunicationCardsPresenter::editsFollowTheirCard()
{
    m_cards->init();
    report(0, 1, QStringLiteral("Card A"));
    report(1, 1, QStringLiteral("Card B"));
    m_fixture->setRole(Pelmora::IShellPresenter::AdminRole);
    const CommCardRecord card0 = cardRecord(0);
    const CommCardRecord card1 = cardRecord(1);

    // Edited on card 0, saved after card 1 was selected.
    QVERIFY(m_cards->setSettingValue(Cards::Ipv4Address, QStringLiteral("172.16.0.10")));
    m_cards->setSelectedCard(1);
    QTRY_COMPARE(cardRecord(0).counter, quint16(card0.counter + 1));
    QCOMPARE(QByteArray(cardRecord(0).ipv4AddrNicSet), QByteArray("172.16.0.10"));
    QCOMPARE(recordBytes(cardRecord(1)), recordBytes(card1));

    // An edit for card 1 while card 0's edit waits saves card 0 first.
    m_cards->setSelectedCard(0);
    QVERIFY(m_cards->setSettingValue(Cards::NetworkMode, QStringLiteral("BOOTP")));
    m_cards->setSelectedCard(1);
    QVERIFY(m_cards->setSettingValue(Cards::Ipv4DefaultGateway, QStringLiteral("172.16.1.254")));
    // Compared without waiting: the setter for card 1 has to save card 0 before it returns, since
    // only one card's edits can be pending.
    QCOMPARE(cardRecord(0).counter, quint16(card0.counter + 2));
    QCOMPARE(cardRecord(0).ipv4ModeAddrSet, quint16(2));
    QCOMPARE(cardRecord(1).counter, card1.counter);
    QCOMPARE(m_cards->pendingCard(), 1);

    QTRY_COMPARE(cardRecord(1).counter, quint16(card1.counter + 1));
    const CommCardRecord saved = cardRecord(1);
    QCOMPARE(saved.ipv4ModeAddrSet, quint16(1));
    QCOMPARE(QByteArray(saved.ipv4AddrNicSet), QByteArray("10.0.1.5"));
    QCOMPARE(QByteArray(saved.ipv4AddrGatewaySet), QByteArray("172.16.1.254"));
    // The timer that saved card 1 must not write card 0 a third time.
    QCOMPARE(cardRecord(0).counter, quint16(card0.counter + 2));
}

// Creates a QCoreApplication, which gives the save timer its event loop and needs no display. The
// moc include below is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_CommunicationCardsPresenter)

#include "tst_communicationcardspresenter.moc"
