#pragma once

#include "ipresenter.h"

#include <QAbstractItemModel>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace Pelmora {

// Presenter of the communication cards screen; a settings source over the
// nine fields of the selected card.
class PELMORA_EXPORT ICommunicationCardsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *communicationCardsListModel READ communicationCardsListModel CONSTANT)
    Q_PROPERTY(int selectedCard READ selectedCard WRITE setSelectedCard NOTIFY selectedCardChanged)
    Q_PROPERTY(QVariantList commSettingsFields READ commSettingsFields NOTIFY commSettingsFieldsChanged)
public:
    enum CardField {
        OperatingState = 0,
        NodeId,
        FirmwareVersion,
        SerialNumber,
        MacAddress,
        NetworkMode,
        Ipv4Address,
        Ipv4SubnetMask,
        Ipv4DefaultGateway,
        NumCardFields
    };

    ICommunicationCardsPresenter();
    ~ICommunicationCardsPresenter() override;

    virtual QAbstractItemModel *communicationCardsListModel() = 0;
    virtual void setSelectedCard(int index);
    // -1 while no card is selected.
    virtual int selectedCard() const;
    virtual QVariantList commSettingsFields() const;
    Q_INVOKABLE virtual QVariant settingValue(int field) = 0;
    Q_INVOKABLE virtual bool setSettingValue(int field, const QVariant &value) = 0;
    Q_INVOKABLE virtual QString settingType(int field) const;
    Q_INVOKABLE virtual QString settingLabel(int field) const;
    Q_INVOKABLE virtual QStringList optionsForSetting(int field) const;
    Q_INVOKABLE virtual QStringList valuesForSetting(int field) const;
    Q_INVOKABLE virtual QString suffixForSetting(int field) const;
    Q_INVOKABLE virtual int visibilitySetting(int field) const;
    Q_INVOKABLE virtual double minimumValue(int field) const;
    Q_INVOKABLE virtual double maximumValue(int field) const;
    Q_INVOKABLE virtual QVariant visibilityValue(int field) const;
    Q_INVOKABLE virtual QVariant valueForOption(int field, int optionIndex) const;
    Q_INVOKABLE virtual int optionForValue(int field, const QVariant &value) const;
    Q_INVOKABLE virtual QVariant params(int field) const;
    Q_INVOKABLE virtual bool readOnly(int field) const;
    Q_INVOKABLE virtual QString regExValidator(int field) const;
    // Why `text` may not be a field's value, empty when it may: an address
    // or a gateway is dotted IPv4, the subnet mask a contiguous one. The
    // field's row asks it as the setter does; other fields have no rule.
    Q_INVOKABLE virtual QString textRefusal(int field, const QString &text) const;
    Q_INVOKABLE virtual int decimals(int field) const;
    Q_INVOKABLE virtual QList<int> settingsToUpdate(int field) const;
    Q_INVOKABLE virtual QVariant settingValueUpdated(int settingToUpdate, int settingUpdated,
                                                     const QVariant &settingValue,
                                                     const QVariantList &changedVals) const;

Q_SIGNALS:
    void selectedCardChanged(int index);
    void commSettingsFieldsChanged();
    // Emitted by the program when a field of the selected card changes.
    void settingChanged(int setting);

private:
    int m_selectedCard = -1;
};

} // namespace Pelmora
