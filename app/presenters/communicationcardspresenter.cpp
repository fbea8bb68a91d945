/*
 * Lists the communication cards in operation, shows the selected one's fields and writes edits
 * back to its record. Changes in the card objects rebuild the list, and m_shownCards translates a
 * row into a card number, since cards without an operating state are left out. Accepted edits
 * gather in m_pending, and each one restarts a single-shot timer whose slot writes them together.
 * init() makes the connections to the cards, so the data model's about object must be there by
 * then.
 */
#include "communicationcardspresenter.h"

#include "logging.h"

#include <about.h>
#include <commcardobject.h>
#include <datamodel.h>
#include <gbldata.h>
#include <presentationmanager.h>
#include <recordtext.h>
#include <rolegate.h>

#include <tableitem.h>

namespace App {

namespace {

// Cards are numbered 0 and 1, and the same numbers are passed to the record functions.
constexpr int NumCards = 2;

bool isEditableField(int field)
{
    // Relies on the editable fields standing next to each other in the interface's enum, from the
    // network mode to the gateway.
    return field >= Pelmora::ICommunicationCardsPresenter::NetworkMode
            && field <= Pelmora::ICommunicationCardsPresenter::Ipv4DefaultGateway;
}

} // namespace

CommunicationCardsPresenter::CommunicationCardsPresenter(Model::DataModel *model)
    : m_model(model)
{
    m_saveTimer.setInterval(SaveDelayMs);
    // Single-shot, so one series of edits leads to one save.
    m_saveTimer.setSingleShot(true);
    connect(&m_saveTimer, &QTimer::timeout, this, &CommunicationCardsPresenter::onSaveCompleteTimer);
}

CommunicationCardsPresenter::~CommunicationCardsPresenter() = default;

void CommunicationCardsPresenter::init()
{
    setSelectedCard(-1);
    setCardListHeaders();
    updateCommCardList();
    translateCommCardsDetails();

    for (int card = 0; card < NumCards; ++card) {
        model::CommCardObject *object = cardObject(card);
        if (!object)
            continue;
        // Connected ahead of the values below, which include the operating state too: the list is
        // rebuilt first, and the details are then announced for the new rows.
        connect(&object->operatingState, &Pelmora::Value::changed, this,
                &CommunicationCardsPresenter::updateCommCardList);
        connect(object, &model::ModelObject::changed, this, &CommunicationCardsPresenter::updateCommCardList);
        const Pelmora::Value *shown[] = {&object->operatingState, &object->nodeId,   &object->firmwareVersion,
                                         &object->serialNumber,   &object->macAddress, &object->ipNetworkMode,
                                         &object->ipAddress,      &object->ipGateway, &object->ipSubnetMask};
        for (const Pelmora::Value *value : shown) {
            connect(value, &Pelmora::Value::changed, this,
                    &CommunicationCardsPresenter::translateCommCardsDetails);
        }
    }
    // Connected last, so the selection changes made during init() do not come back here; the
    // details were already announced directly above.
    connect(this, &ICommunicationCardsPresenter::selectedCardChanged, this,
            &CommunicationCardsPresenter::updateCommCardDetail);
}

void CommunicationCardsPresenter::handleLanguageChanged()
{
    setCardListHeaders();
    updateCommCardList();
    translateCommCardsDetails();
}

QAbstractItemModel *CommunicationCardsPresenter::communicationCardsListModel()
{
    return &m_cardList;
}

QVariant CommunicationCardsPresenter::settingValue(int field)
{
    // With no card selected the answer is an invalid QVariant.
    const model::CommCardObject *card = selectedCardObject();
    if (!card)
        return {};
    switch (field) {
    case OperatingState:
        return card->operatingState.valueStr();
    case NodeId:
        return QString::number(card->nodeId.value());
    case FirmwareVersion:
        return card->firmwareVersion.value();
    case SerialNumber:
        return card->serialNumber.value();
    case MacAddress:
        return card->macAddress.value();
    case NetworkMode:
        return card->ipNetworkMode.valueStr();
    case Ipv4Address:
        return card->ipAddress.value();
    case Ipv4SubnetMask:
        return card->ipSubnetMask.value();
    case Ipv4DefaultGateway:
        return card->ipGateway.value();
    default:
        return {};
    }
}

bool CommunicationCardsPresenter::setSettingValue(int field, const QVariant &value)
{
    // The row is turned into a card number at once, and the edit is kept under that number. A list
    // rebuilt before the save can therefore not send it to another card.
    const int card = cardOfRow(selectedCard());
    if (card < 0 || !isEditableField(field) || readOnly(field))
        return false;

    const QString text = value.toString();
    int networkMode = -1;
    if (field == NetworkMode) {
        networkMode = networkModeOption(value);
        if (networkMode < 0) {
            qCWarning(lcPresenters) << "Communication card: refused network mode" << text;
            return false;
        }
    } else if (const QString refusal = textRefusal(field, text); !refusal.isEmpty()) {
        qCWarning(lcPresenters) << "Communication card: refused address" << text << "for field" << field << ":"
                                << refusal;
        return false;
    }

    // Edits are saved to the card they were made for.
    if (m_pending.card >= 0 && m_pending.card != card) {
        // The timer's slot is called directly: with an edit for card 0 waiting and one for card 1
        // arriving, card 0 is written now and m_pending is emptied before the new edit goes in.
        m_saveTimer.stop();
        onSaveCompleteTimer();
    }
    m_pending.card = card;
    switch (field) {
    case NetworkMode:
        m_pending.networkMode = networkMode;
        break;
    case Ipv4Address:
        m_pending.address = text;
        break;
    case Ipv4SubnetMask:
        m_pending.subnetMask = text;
        break;
    // Takes the one editable field left, the gateway. A further editable field needs a case of its
    // own, or its text would be stored as the gateway.
    default:
        m_pending.gateway = text;
        break;
    }
    // Starting a running timer restarts it, so the save waits until SaveDelayMs have passed since
    // the last edit.
    m_saveTimer.start();
    // True means accepted, not written. settingValue() reads the card object, so it shows the new
    // value only once that object has it.
    return true;
}

bool CommunicationCardsPresenter::readOnly(int field) const
{
    // The role is checked first; without the permission even the network fields are read-only.
    if (!Pelmora::RoleGate::allows(m_model ? m_model->presentationManager() : nullptr,
                                   Pelmora::IShellPresenter::ChangeCommunicationCards))
        return true;
    return !isEditableField(field);
}

int CommunicationCardsPresenter::listStatus(int operatingState)
{
    // Gives the status code for a list row: operating state 3 gives 1, and a state not named here,
    // such as 7, gives 3. updateCommCardList() drops states of 0 or less before asking.
    switch (operatingState) {
    case 1: // Normal
        return 0;
    case 2: // Reboot Required
    case 3: // Reboot In Progress
        return 1;
    default:
        return 3;
    }
}

int CommunicationCardsPresenter::cardOfRow(int row) const
{
    // If only card 1 is shown, m_shownCards is {1}: row 0 gives card 1, while row 1 and row -1
    // give -1.
    return row >= 0 && row < m_shownCards.size() ? m_shownCards.at(row) : -1;
}

void CommunicationCardsPresenter::updateCommCardList()
{
    // Both lists are emptied and refilled together, because a row's position in one must be its
    // position in the other.
    m_cardList.clear();
    m_shownCards.clear();
    for (int card = 0; card < NumCards; ++card) {
        const model::CommCardObject *object = cardObject(card);
        if (!object || object->operatingState.value() <= 0)
            continue;
        auto *row = new QelModels::TableItem(1);
        row->setData(0, listStatus(object->operatingState.value()), CommListModel::StatusRole);
        row->setData(0, object->name(), CommListModel::NameRole);
        m_cardList.appendRow(row);
        m_shownCards.append(card);
    }
    // Rows may have moved, so the selection starts again at the first row, or at -1 when no card
    // is listed.
    setSelectedCard(m_shownCards.isEmpty() ? -1 : 0);
}

void CommunicationCardsPresenter::translateCommCardsDetails()
{
    if (m_shownCards.isEmpty()) {
        setSelectedCard(-1);
        return;
    }
    // Brings a selection beyond the last row back to the first one before the field is announced.
    if (selectedCard() >= m_shownCards.size())
        setSelectedCard(0);
    // This is the only field announced, whichever of the connected values changed.
    Q_EMIT settingChanged(OperatingState);
}

void CommunicationCardsPresenter::updateCommCardDetail(int)
{
    // The row passed by the signal is not needed, as the selection is read from selectedCard().
    translateCommCardsDetails();
}

void CommunicationCardsPresenter::onSaveCompleteTimer()
{
    // Copied and reset before anything can fail, so later edits start from a blank set and a
    // failed save is not tried again.
    const PendingSave pending = m_pending;
    m_pending = PendingSave();
    const model::CommCardObject *object = cardObject(pending.card);
    if (!object)
        return;

    CommCardRecord record;
    // The existing record is read first, so that the members not set below are written back as
    // they were.
    if (GblDataReadCommCardRecord(&record, unsigned(pending.card)) != 0) {
        qCWarning(lcPresenters) << "Communication card" << pending.card << "record unreadable; nothing saved";
        return;
    }
    record.ipv4ReqSaveSettings = 1;
    record.ipv4EnableSet = 1;
    // A negative mode means it was not edited, and the card's present mode is used.
    record.ipv4ModeAddrSet = quint16(pending.networkMode >= 0 ? pending.networkMode : object->ipNetworkMode.value());
    // An empty text means the field was not edited. If only the gateway was changed, the address
    // and the subnet mask come from the card, so the record gets a complete set each time.
    const QString address = pending.address.isEmpty() ? object->ipAddress.value() : pending.address;
    const QString gateway = pending.gateway.isEmpty() ? object->ipGateway.value() : pending.gateway;
    const QString subnetMask = pending.subnetMask.isEmpty() ? object->ipSubnetMask.value() : pending.subnetMask;
    setRecordUtf8(record.ipv4AddrNicSet, address);
    setRecordUtf8(record.ipv4AddrGatewaySet, gateway);
    setRecordUtf8(record.ipv4AddrSubmaskSet, subnetMask);
    if (GblDataWriteCommCardRecord(&record, unsigned(pending.card)) != 0)
        qCWarning(lcPresenters) << "Communication card" << pending.card << "record not written";
}

void CommunicationCardsPresenter::setCardListHeaders()
{
    m_cardList.setHeaderData(0, Qt::Horizontal, tr("Status"), Qt::DisplayRole);
    m_cardList.setHeaderData(1, Qt::Horizontal, tr("Name"), Qt::DisplayRole);
}

model::CommCardObject *CommunicationCardsPresenter::cardObject(int card) const
{
    if (!m_model || !m_model->about())
        return nullptr;
    return m_model->about()->commCards.value(card);
}

model::CommCardObject *CommunicationCardsPresenter::selectedCardObject() const
{
    const int card = cardOfRow(selectedCard());
    // Null both when no row is selected and when the card has no object.
    return card >= 0 ? cardObject(card) : nullptr;
}

int CommunicationCardsPresenter::networkModeOption(const QVariant &value) const
{
    // The browser hands the option text in the current language; the
    // stored English text is accepted too.
    const int translated = optionForValue(NetworkMode, value);
    // The position in the list serves as the mode number; if neither text matches, the result is
    // -1 and setSettingValue() refuses the edit.
    return translated >= 0 ? translated : valuesForSetting(NetworkMode).indexOf(value.toString());
}

} // namespace App
