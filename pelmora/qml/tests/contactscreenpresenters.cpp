/*
 * Backs the card and contact screens with small list models, fixed card texts and contact values
 * held in members. A write accepted by a card is only logged and leaves the texts alone, while the
 * contact presenters also store a new message, type or delay. Values the test sets itself, through
 * store(), setFilters(), setReadOnly() or setStoredDelay(), leave no log entry. Where a change is
 * signalled, the new value is stored first, so a handler that reads back gets it.
 */
#include "contactscreenpresenters.h"

#include <tableitem.h>
#include <tablemodel.h>

#include <utility>

namespace PelmoraTest {

namespace {

// The card list's roles, as the program's list model names them.
class CardListModel : public QelModels::TableModel
{
public:
    CardListModel()
        : TableModel(2)
    {
    }
    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
        names.insert(360, "name");
        names.insert(361, "status");
        return names;
    }
};

// The caller owns the returned model; both contact presenters delete theirs in their destructors.
QelModels::TableModel *oneColumnList(const QStringList &rows)
{
    auto *model = new QelModels::TableModel(1);
    for (const QString &text : rows) {
        auto *row = new QelModels::TableItem(1);
        row->setData(0, text, Qt::DisplayRole);
        model->appendRow(row);
    }
    return model;
}

// Indexed by card, then by field number: cardValues[1].at(5) is "Static". Each list needs an entry
// for every field below NumCardFields, because settingValue() checks against that bound and not
// against the list's length.
const QStringList cardValues[2] = {
    {QStringLiteral("Normal"), QStringLiteral("40"), QStringLiteral("2.0.0"), QStringLiteral("SN-0"),
     QStringLiteral("00:1B:44:11:3A:B0"), QStringLiteral("DHCP"), QStringLiteral("10.0.0.5"),
     QStringLiteral("255.255.0.0"), QStringLiteral("10.0.0.1")},
    {QStringLiteral("Reboot Required"), QStringLiteral("41"), QStringLiteral("2.1.0"), QStringLiteral("SN-1"),
     QStringLiteral("00:1B:44:11:3A:B1"), QStringLiteral("Static"), QStringLiteral("10.0.1.5"),
     QStringLiteral("255.255.0.0"), QStringLiteral("10.0.1.1")}};

} // namespace

// The status role holds the card's index, so "Web Card" has status 0 and "Modbus Card" status 1.
// Without a shell nothing is connected, and readOnly() answers as for an observer.
TestCommunicationCardsPresenter::TestCommunicationCardsPresenter(Pelmora::IShellPresenter *shell)
    : m_cards(new CardListModel)
    , m_shell(shell)
{
    const QString names[2] = {QStringLiteral("Web Card"), QStringLiteral("Modbus Card")};
    for (int card = 0; card < 2; ++card) {
        auto *row = new QelModels::TableItem(1);
        row->setData(0, names[card], 360);
        row->setData(0, card, 361);
        m_cards->appendRow(row);
    }
    if (m_shell) {
        // The answers of readOnly() depend on the role, so a role change has to be announced. Only
        // the one field OperatingState is named in the signal. With `this` as context, the
        // connection ends with the presenter.
        connect(m_shell, &Pelmora::IShellPresenter::userRoleChanged, this,
                [this] { Q_EMIT settingChanged(OperatingState); });
    }
}

TestCommunicationCardsPresenter::~TestCommunicationCardsPresenter()
{
    delete m_cards;
}

QAbstractItemModel *TestCommunicationCardsPresenter::communicationCardsListModel()
{
    return m_cards;
}

QVariant TestCommunicationCardsPresenter::settingValue(int field)
{
    const int card = selectedCard();
    // Both indexes are checked before the lookup, since QStringList::at() must not be called out
    // of range. With no valid card or field the caller gets an invalid QVariant.
    if (card < 0 || card > 1 || field < 0 || field >= NumCardFields)
        return {};
    return cardValues[card].at(field);
}

bool TestCommunicationCardsPresenter::setSettingValue(int field, const QVariant &value)
{
    // A refused write returns before the log, so writes() holds accepted ones only. The check
    // itself goes through readOnly() and so also raises readOnlyQuestions().
    if (readOnly(field))
        return false;
    m_writes.append(QStringLiteral("%1=%2").arg(field).arg(value.toString()));
    return true;
}

bool TestCommunicationCardsPresenter::readOnly(int field) const
{
    // Counted even for fields that do not exist; the counter is mutable because this method is
    // const.
    ++m_readOnlyQuestions;
    const int role = m_shell ? m_shell->userRole() : Pelmora::IShellPresenter::ObserverRole;
    return role < Pelmora::IShellPresenter::AdminRole || field < NetworkMode || field >= NumCardFields;
}

TestInputContactSettingsPresenter::TestInputContactSettingsPresenter()
    : m_contacts(oneColumnList({QStringLiteral("Input Contact 1"), QStringLiteral("Input Contact 2")}))
{
}

TestInputContactSettingsPresenter::~TestInputContactSettingsPresenter()
{
    delete m_contacts;
}

QAbstractItemModel *TestInputContactSettingsPresenter::model() const
{
    return m_contacts;
}

void TestInputContactSettingsPresenter::setPreset(bool preset)
{
    // Only the request is logged: m_preset keeps its value and no signal follows.
    m_writes.append(QStringLiteral("preset=%1").arg(preset ? QStringLiteral("true") : QStringLiteral("false")));
}

// Each setter announces a stored change, as the program's presenter does
// when its settings store reports one.
void TestInputContactSettingsPresenter::setMessage(const QString &message)
{
    // Logged before the comparison, so writing an unchanged text still shows in writes() but sends
    // no signal.
    m_writes.append(QStringLiteral("message=%1").arg(message));
    // std::exchange stores the new text and hands back the old one for the comparison. From
    // "Disabled" to "Fan Fault" both signals go out; a second "Fan Fault" sends none.
    if (std::exchange(m_message, message) != message) {
        Q_EMIT messageChanged();
        Q_EMIT presetChanged();
    }
}

void TestInputContactSettingsPresenter::setContactType(const QString &type)
{
    m_writes.append(QStringLiteral("contactType=%1").arg(type));
    if (std::exchange(m_contactType, type) != type)
        Q_EMIT contactTypeChanged();
}

void TestInputContactSettingsPresenter::setDelay(double seconds)
{
    m_writes.append(QStringLiteral("delay=%1").arg(seconds));
    // qFuzzyCompare's tolerance shrinks with the smaller value and vanishes at 0, a valid delay
    // here, so both sides are raised by 1. Going from 5 to 0 compares 6 with 1 and signals; 0 to 0
    // compares 1 with 1 and does not.
    if (!qFuzzyCompare(std::exchange(m_delay, seconds) + 1, seconds + 1))
        Q_EMIT delayChanged();
}

QStringList TestInputContactSettingsPresenter::predefinedStrings() const
{
    return {QStringLiteral("Disabled"), QStringLiteral("TVSS Status"), QStringLiteral("Fan Fault")};
}

QStringList TestInputContactSettingsPresenter::predefinedTypes() const
{
    return {QStringLiteral("Form A"), QStringLiteral("Form B")};
}

void TestInputContactSettingsPresenter::store(const QString &message, const QString &contactType, double delay)
{
    m_message = message;
    m_contactType = contactType;
    m_delay = delay;
    // One signal stands for all three values, sent after the last is assigned so that no handler
    // sees a mix of old and new.
    Q_EMIT currentContactChanged();
}

TestOutputContactSettingsPresenter::TestOutputContactSettingsPresenter()
    : m_contacts(oneColumnList({QStringLiteral("Output Contact 1"), QStringLiteral("Output Contact 2")}))
{
}

TestOutputContactSettingsPresenter::~TestOutputContactSettingsPresenter()
{
    delete m_contacts;
}

QAbstractItemModel *TestOutputContactSettingsPresenter::outputContactListModel() const
{
    return m_contacts;
}

void TestOutputContactSettingsPresenter::setSelectedOutputContact(int index)
{
    if (index == selectedOutputContact())
        return;
    // Must come before the signals: selectedOutputContactName() is worked out from the selected
    // index. The delay is a single value shared by both contacts.
    IOutputContactSettingsPresenter::setSelectedOutputContact(index);
    Q_EMIT selectedOutputContactNameChanged();
    Q_EMIT selectedOutputContactDelayTimeChanged();
}

void TestOutputContactSettingsPresenter::setSelectedOutputContactDelayTime(double delayTime)
{
    m_writes.append(QStringLiteral("delay=%1").arg(delayTime));
    m_delay = delayTime;
    // Sent even when the delay is unchanged, unlike in the input contact's setDelay().
    Q_EMIT selectedOutputContactDelayTimeChanged();
}

QString TestOutputContactSettingsPresenter::selectedOutputContactName() const
{
    const int contact = selectedOutputContact();
    // Index 0 gives "Output Contact 1"; an index outside 0 and 1, such as -1, gives an empty name.
    return contact >= 0 && contact < 2 ? QStringLiteral("Output Contact %1").arg(contact + 1) : QString();
}

bool TestOutputContactSettingsPresenter::delayVisible(int curIndex) const
{
    // value() returns an empty string for an index outside the list, so no range check is needed.
    return m_filters.value(curIndex) == QLatin1String("EPO");
}

void TestOutputContactSettingsPresenter::setFilterActive(int index, bool newVal)
{
    m_writes.append(QStringLiteral("filter %1=%2").arg(index).arg(newVal ? 1 : 0));
    // One index marks the active filter, so activating 2 also deactivates 1. Passing false is
    // logged, as in "filter 1=0", but leaves m_active as it was.
    if (newVal)
        m_active = index;
}

void TestOutputContactSettingsPresenter::setFilters(const QStringList &filters, int active)
{
    m_filters = filters;
    m_active = active;
    Q_EMIT selectedOutputContactChanged(selectedOutputContact());
}

void TestOutputContactSettingsPresenter::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // The contact signal is sent again with the same index to make its listeners read
    // getReadOnly() anew.
    Q_EMIT selectedOutputContactChanged(selectedOutputContact());
}

void TestOutputContactSettingsPresenter::setStoredDelay(double delay)
{
    m_delay = delay;
    Q_EMIT selectedOutputContactDelayTimeChanged();
}

} // namespace PelmoraTest
