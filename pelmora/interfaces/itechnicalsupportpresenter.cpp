/*
 * Turns settings into the texts of the support screen without keeping copies: each getter reads
 * its setting at the moment of the call. Changes travel the other way, from settingChanged through
 * handleSettingChanged to the signal of the property concerned, after which QML calls the getter
 * again. A new text therefore needs both a getter and a case in that switch, or the screen keeps
 * showing the old value.
 */
#include "itechnicalsupportpresenter.h"

#include "isettings.h"
#include "presenterregistration.h"

namespace Pelmora {

ITechnicalSupportPresenter::ITechnicalSupportPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<ITechnicalSupportPresenter>("ITechnicalSupportPresenter");
    // Connected in the constructor, so changes are announced without waiting for init.
    connect(&m_settings, &ISettings::settingChanged, this, &ITechnicalSupportPresenter::handleSettingChanged);
}

ITechnicalSupportPresenter::~ITechnicalSupportPresenter() = default;

void ITechnicalSupportPresenter::handleLanguageChanged()
{
    // These five signals cover all the properties; contactChanged alone stands for the six contact
    // texts.
    Q_EMIT contactChanged();
    Q_EMIT tagChanged();
    Q_EMIT siteChanged();
    Q_EMIT nextServiceDateChanged();
    Q_EMIT warrantyExpirationDateChanged();
}

QString ITechnicalSupportPresenter::text(int setting) const
{
    // An invalid variant, or one that cannot be converted, becomes an empty string.
    return m_settings.settingValue(setting).toString();
}

QString ITechnicalSupportPresenter::tag() const
{
    return text(ISettings::TagNumber);
}

QString ITechnicalSupportPresenter::site() const
{
    return text(ISettings::LocationId);
}

QString ITechnicalSupportPresenter::nextServiceDate() const
{
    return text(ISettings::NextServiceDate);
}

QString ITechnicalSupportPresenter::warrantyExpirationDate() const
{
    return text(ISettings::WarrantyExpiration);
}

QString ITechnicalSupportPresenter::webSiteContactInformation() const
{
    return text(ISettings::ServiceWebSiteContactInformation);
}

QString ITechnicalSupportPresenter::monitoringContactInformation() const
{
    return text(ISettings::ServiceMonitoringContactInformation);
}

QString ITechnicalSupportPresenter::localDivisionName() const
{
    return text(ISettings::ServiceLocalName);
}

QString ITechnicalSupportPresenter::localContactInformation() const
{
    return text(ISettings::ServiceLocalContactInformation);
}

QString ITechnicalSupportPresenter::localOrsanaDivisionName() const
{
    return text(ISettings::OrsanaServiceLocalName);
}

QString ITechnicalSupportPresenter::localOrsanaContactInformation() const
{
    return text(ISettings::OrsanaServiceLocalContactInformation);
}

void ITechnicalSupportPresenter::handleSettingChanged(int setting)
{
    switch (setting) {
    case ISettings::TagNumber:
        Q_EMIT tagChanged();
        break;
    case ISettings::LocationId:
        Q_EMIT siteChanged();
        break;
    case ISettings::NextServiceDate:
        Q_EMIT nextServiceDateChanged();
        break;
    case ISettings::WarrantyExpiration:
        Q_EMIT warrantyExpirationDateChanged();
        break;
    // Six settings share one signal, so a change to ServiceLocalName alone also makes QML read the
    // other five contact texts again.
    case ISettings::OrsanaServiceLocalContactInformation:
    case ISettings::OrsanaServiceLocalName:
    case ISettings::ServiceWebSiteContactInformation:
    case ISettings::ServiceMonitoringContactInformation:
    case ISettings::ServiceLocalContactInformation:
    case ISettings::ServiceLocalName:
        Q_EMIT contactChanged();
        break;
    // Settings that this screen does not show pass through here without a signal.
    default:
        break;
    }
}

} // namespace Pelmora
