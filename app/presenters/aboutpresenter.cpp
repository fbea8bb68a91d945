/*
 * Answers the About screen from the stored settings and turns setting changes into the matching
 * property signals. Texts are not cached: each getter reads its setting when asked, so a signal
 * only has to tell the view to ask again. The two ratings take a detour through ratingText(),
 * which may fall back on the transformer's rating in the data model. That is why they are
 * announced for more settings than their own.
 */
#include "aboutpresenter.h"

#include "isettings.h"

#include <configureunitpresenter.h>
#include <datamodel.h>

namespace App {

using Pelmora::ISettings;
using Unit = ConfigureUnitPresenter;

AboutPresenter::AboutPresenter(Model::DataModel *model, ISettings *settings)
    : m_versions(model, this, 0)
    , m_model(model)
    , m_settings(settings)
{
    // Without settings nothing is connected, and settingText() answers with empty strings.
    if (m_settings) {
        connect(m_settings, &ISettings::settingChanged, this, &AboutPresenter::onSettingChanged);
        connect(m_settings, &ISettings::valueChanged, this, &AboutPresenter::onValueChanged);
    }
}

AboutPresenter::~AboutPresenter() = default;

void AboutPresenter::handleLanguageChanged()
{
    IAboutPresenter::handleLanguageChanged();
    // The table takes its new texts first and is then refreshed.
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

// The rating in kVA: the stored one, unless it is missing or 0 (the model
// number gives none the editor knows); then a transformer unit's rating is
// its transformer's. Empty while the unit's rating is not known.
QString AboutPresenter::ratingText(int setting) const
{
    const QString stored = settingText(setting);
    bool number = false;
    const double value = stored.toDouble(&number);
    // A stored "150" is returned as it stands, and so is text that is not a number. An empty
    // string, "0" or a negative number goes on to the transformer's rating.
    if (!stored.isEmpty() && !(number && value <= 0))
        return stored;
    const Unit *unit = Unit::of(m_model);
    if (unit && unit->hasTransformer()) {
        // toInt() gives 0 for a value that is missing or not a number, so the check for more than
        // 0 also covers a transformer rating not yet known.
        const int kva = unit->settingValue(Unit::START_XFM, Unit::XfmrOutputPowerRating).toInt();
        if (kva > 0)
            return QString::number(kva);
    }
    return {};
}

QString AboutPresenter::namePlateRating() const
{
    return ratingText(ISettings::KvaRating);
}

QString AboutPresenter::configuredCapacity() const
{
    return ratingText(ISettings::KvaCapacity);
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

// The signals carry no value; the getters supply it when the view reads the property again.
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
        // Whether the unit has a transformer follows the model number.
        Q_EMIT namePlateRatingChanged();
        Q_EMIT configuredCapacityChanged();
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

void AboutPresenter::onValueChanged(const QString &group, const QString &key)
{
    // Group and key must both match, and they name the same setting that ratingText() falls back
    // on. If the fallback there changes, this test has to change with it.
    if (key == Unit::settingKey(Unit::XfmrOutputPowerRating)
        && group == Unit::settingGroup(Unit::START_XFM, Unit::XfmrOutputPowerRating)) {
        // Both are announced without checking whether the fallback is in use; if a stored rating
        // applies, the view just reads the same text again.
        Q_EMIT namePlateRatingChanged();
        Q_EMIT configuredCapacityChanged();
    }
}

} // namespace App
