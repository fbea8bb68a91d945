#include "aboutpresenter.h"

#include "isettings.h"

namespace App {

using Pelmora::ISettings;

AboutPresenter::AboutPresenter(Model::DataModel *model, ISettings *settings)
    : m_versions(model, this, 0)
    , m_settings(settings)
{
    if (m_settings)
        connect(m_settings, &ISettings::settingChanged, this, &AboutPresenter::onSettingChanged);
}

AboutPresenter::~AboutPresenter() = default;

void AboutPresenter::handleLanguageChanged()
{
    IAboutPresenter::handleLanguageChanged();
    m_versions.handleLanguageChanged();
    m_versions.refresh();
}

QString AboutPresenter::settingText(int setting) const
{
    return m_settings ? m_settings->settingValue(setting).toString() : QString();
}

QString AboutPresenter::serialNumber() const
{
    return settingText(ISettings::SerialNumber);
}

QString AboutPresenter::model() const
{
    return settingText(ISettings::ModelType);
}

QString AboutPresenter::namePlateRating() const
{
    return settingText(ISettings::KvaRating);
}

QString AboutPresenter::configuredCapacity() const
{
    return settingText(ISettings::KvaCapacity);
}

QString AboutPresenter::modelNumber() const
{
    return settingText(ISettings::ModelNumber);
}

QString AboutPresenter::legalNotices() const
{
    return tr("<html>Copyright \u00a9 Vandrel. All rights reserved.<br/>"
              "Vandrel and the Vandrel logo are trademarks of Vandrel.<br/>"
              "All other trademarks are the property of their respective owners.</html>");
}

QAbstractItemModel *AboutPresenter::componentVersions()
{
    return &m_versions;
}

QList<int> AboutPresenter::sectionsSize() const
{
    return {80, 420};
}

void AboutPresenter::onSettingChanged(int setting)
{
    switch (setting) {
    case ISettings::KvaRating:
        Q_EMIT namePlateRatingChanged();
        break;
    case ISettings::KvaCapacity:
        Q_EMIT configuredCapacityChanged();
        break;
    case ISettings::ModelNumber:
        Q_EMIT modelNumberChanged();
        break;
    case ISettings::ModelType:
        Q_EMIT modelChanged();
        break;
    case ISettings::SerialNumber:
        Q_EMIT serialNumberChanged();
        break;
    default:
        break;
    }
}

} // namespace App
