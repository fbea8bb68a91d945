#pragma once

#include "componentversionmodel.h"
#include "iaboutpresenter.h"

namespace Model {
class DataModel;
}

namespace Pelmora {
class ISettings;
}

namespace App {

// The About screen: the unit's identification read from the settings each
// time it is asked for, the legal notice, and one firmware version per
// component (the same table heads the log, event-log and metering exports).
class AboutPresenter : public Pelmora::IAboutPresenter
{
    Q_OBJECT
public:
    // Neither the data model nor the settings are owned; both must outlive
    // the presenter.
    AboutPresenter(Model::DataModel *model, Pelmora::ISettings *settings);
    ~AboutPresenter() override;

    // Besides the interface's signals, the version table takes its header
    // and component names in the new language.
    void handleLanguageChanged() override;

    QString serialNumber() const override;
    QString model() const override;
    QString namePlateRating() const override;
    QString configuredCapacity() const override;
    QString modelNumber() const override;
    QString legalNotices() const override;
    QAbstractItemModel *componentVersions() override;
    QList<int> sectionsSize() const override;

private Q_SLOTS:
    // Announces the property whose setting changed; other settings are
    // none of the screen's business.
    void onSettingChanged(int setting);
    // The transformer's rating stands in for a rating the model number
    // does not give.
    void onValueChanged(const QString &group, const QString &key);

private:
    QString settingText(int setting) const;
    QString ratingText(int setting) const;

    ComponentVersionModel m_versions; // About mode: one row per component
    Model::DataModel *m_model;        // not owned
    Pelmora::ISettings *m_settings;   // not owned
};

} // namespace App
