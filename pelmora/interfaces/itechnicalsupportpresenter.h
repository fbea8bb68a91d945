#pragma once

#include "ipresenter.h"

#include <QString>

namespace Pelmora {

class ISettings;

// Presenter of the technical support screen: the unit's site, tag, service
// dates and support contacts, read from the settings; built as it is by
// the program.
class PELMORA_EXPORT ITechnicalSupportPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QString tag READ tag NOTIFY tagChanged)
    Q_PROPERTY(QString site READ site NOTIFY siteChanged)
    Q_PROPERTY(QString nextServiceDate READ nextServiceDate NOTIFY nextServiceDateChanged)
    Q_PROPERTY(QString warrantyExpirationDate READ warrantyExpirationDate NOTIFY warrantyExpirationDateChanged)
    Q_PROPERTY(QString webSiteContactInformation READ webSiteContactInformation NOTIFY contactChanged)
    Q_PROPERTY(QString monitoringContactInformation READ monitoringContactInformation NOTIFY contactChanged)
    Q_PROPERTY(QString localDivisionName READ localDivisionName NOTIFY contactChanged)
    Q_PROPERTY(QString localContactInformation READ localContactInformation NOTIFY contactChanged)
    Q_PROPERTY(QString localOrsanaDivisionName READ localOrsanaDivisionName NOTIFY contactChanged)
    Q_PROPERTY(QString localOrsanaContactInformation READ localOrsanaContactInformation NOTIFY contactChanged)
public:
    explicit ITechnicalSupportPresenter(ISettings &settings);
    ~ITechnicalSupportPresenter() override;

    // Every text may have been translated anew.
    void handleLanguageChanged() override;

    virtual QString tag() const;
    virtual QString site() const;
    virtual QString nextServiceDate() const;
    virtual QString warrantyExpirationDate() const;
    virtual QString webSiteContactInformation() const;
    virtual QString monitoringContactInformation() const;
    virtual QString localDivisionName() const;
    virtual QString localContactInformation() const;
    virtual QString localOrsanaDivisionName() const;
    virtual QString localOrsanaContactInformation() const;

public Q_SLOTS:
    // Announces the property that shows the setting, if any.
    void handleSettingChanged(int setting);

Q_SIGNALS:
    void contactChanged();
    void tagChanged();
    void siteChanged();
    void nextServiceDateChanged();
    void warrantyExpirationDateChanged();

protected:
    ISettings &m_settings;

private:
    QString text(int setting) const;
};

} // namespace Pelmora
