#pragma once

#include "commlistmodel.h"

#include <icommunicationcardspresenter.h>
#include <ishellpresenter.h>

#include <QList>
#include <QString>
#include <QTimer>

namespace Model {
class DataModel;
}

namespace model {
class CommCardObject;
}

namespace App {

// The unit's communication cards: the list of the cards that report an
// operating state, and the details of the selected one. An administrator
// or service user may request a new IPv4 configuration for a card; the
// request goes into the card's record 500 ms after the last edit, always
// complete (fields left alone keep the card's current values).
class CommunicationCardsPresenter : public Pelmora::ICommunicationCardsPresenter
{
    Q_OBJECT
public:
    static constexpr int SaveDelayMs = 500;

    explicit CommunicationCardsPresenter(Model::DataModel *model);
    ~CommunicationCardsPresenter() override;

    void init() override;
    void handleLanguageChanged() override;

    QAbstractItemModel *communicationCardsListModel() override;
    // The selected card's value of a field; invalid without a selected card
    // or for a field outside 0..8.
    QVariant settingValue(int field) override;
    // Accepts a network mode (one of the options), an address or gateway
    // (dotted IPv4 without leading zeros) or a contiguous subnet mask of
    // the selected card, when the user
    // may edit the field; false, with nothing stored, otherwise. Edits wait
    // for the save timer; an edit for another card first saves the waiting
    // ones.
    bool setSettingValue(int field, const QVariant &value) override;
    // Observers and operators may edit nothing, the others the network
    // mode and the three addresses. Without a shell nothing is editable.
    bool readOnly(int field) const override;

    // The status lamp of a card's operating state: 0 good, 1 warning,
    // 3 unknown.
    static int listStatus(int operatingState);
    // The card (0 or 1) shown in a row of the list; -1 for no row.
    int cardOfRow(int row) const;
    // The card whose edits wait for the save timer; -1 when none do.
    int pendingCard() const { return m_pending.card; }

public Q_SLOTS:
    void updateCommCardList();
    void translateCommCardsDetails();
    void updateCommCardDetail(int index);
    // Writes the waiting edits into their card's record.
    void onSaveCompleteTimer();

private:
    struct PendingSave
    {
        int card = -1;
        int networkMode = -1; // option position; -1 while not edited
        QString address;      // empty while not edited
        QString subnetMask;
        QString gateway;
    };

    void setCardListHeaders();
    model::CommCardObject *cardObject(int card) const;
    model::CommCardObject *selectedCardObject() const;
    int networkModeOption(const QVariant &value) const;

    Model::DataModel *m_model; // not owned
    CommListModel m_cardList{this};
    QList<int> m_shownCards;
    PendingSave m_pending;
    QTimer m_saveTimer{this};
};

} // namespace App
