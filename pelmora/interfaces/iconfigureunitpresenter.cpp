/*
 * Connects the unit configuration screen to the ISettings store: queries and single writes are
 * forwarded by setting number, and the store's change and rollback signals are relayed to the
 * view. Several edits can be written together by setSettingValues(), which takes a list indexed by
 * setting number and sends each filled entry through setSettingValue(). The remaining methods are
 * hooks with permissive or empty defaults, so a subclass overrides just those it needs.
 */
#include "iconfigureunitpresenter.h"

#include "abstracttablemodel.h"
#include "isettings.h"
#include "presenterregistration.h"

namespace Pelmora {

// The settings object is used for the presenter's whole life and not owned, so it must outlive it.
IConfigureUnitPresenter::IConfigureUnitPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IConfigureUnitPresenter>("IConfigureUnitPresenter");
    connect(&m_settings, &ISettings::settingChanged, this, &IConfigureUnitPresenter::settingChanged);
    // Relayed as a signal of its own, so a view can treat a rollback apart from an ordinary
    // change.
    connect(&m_settings, &ISettings::settingRolledBack, this, &IConfigureUnitPresenter::settingRolledBack);
}

IConfigureUnitPresenter::~IConfigureUnitPresenter() = default;

// Accepts every list; a subclass that has rules across several settings overrides this.
bool IConfigureUnitPresenter::validate(const QVariantList &)
{
    return true;
}

void IConfigureUnitPresenter::saveComplete() {}

QString IConfigureUnitPresenter::saveQuestion(const QVariantList &)
{
    // An empty text, so by default there is nothing to ask.
    return {};
}

int IConfigureUnitPresenter::selectedItem() const
{
    return m_selectedItem;
}

void IConfigureUnitPresenter::setSelectedItem(int item)
{
    if (item == m_selectedItem)
        return;
    m_selectedItem = item;
    Q_EMIT selectedItemChanged();
}

QVariant IConfigureUnitPresenter::settingValue(int setting)
{
    return m_settings.settingValue(setting);
}

void IConfigureUnitPresenter::setSettingValue(int setting, const QVariant &value)
{
    m_settings.setSettingValue(setting, value);
}

QString IConfigureUnitPresenter::settingType(int setting)
{
    return m_settings.settingType(setting);
}

QString IConfigureUnitPresenter::settingLabel(int setting)
{
    return m_settings.settingLabel(setting);
}

QStringList IConfigureUnitPresenter::optionsForSetting(int setting)
{
    return m_settings.optionsForSetting(setting);
}

QString IConfigureUnitPresenter::suffixForSetting(int setting)
{
    return m_settings.suffixForSetting(setting);
}

int IConfigureUnitPresenter::visibilitySetting(int setting)
{
    return m_settings.visibilitySetting(setting);
}

double IConfigureUnitPresenter::minimumValue(int setting)
{
    return m_settings.minimumValue(setting);
}

double IConfigureUnitPresenter::maximumValue(int setting)
{
    return m_settings.maximumValue(setting);
}

QVariant IConfigureUnitPresenter::visibilityValue(int setting)
{
    return m_settings.visibilityValue(setting);
}

QVariant IConfigureUnitPresenter::valueForOption(int setting, int optionIndex)
{
    return m_settings.valueForOption(setting, optionIndex);
}

int IConfigureUnitPresenter::optionForValue(int setting, const QVariant &value)
{
    return m_settings.optionForValue(setting, value);
}

int IConfigureUnitPresenter::decimals(int setting)
{
    return m_settings.decimals(setting);
}

QString IConfigureUnitPresenter::regExValidator(int setting)
{
    return m_settings.regExValidator(setting);
}

QString IConfigureUnitPresenter::textRefusal(int setting, const QString &text)
{
    // This goes to the store's valueRefusal(), whereas the presenter's own valueRefusal() for a
    // setting number goes to writeRefusal(), which also considers what the unit holds. The two are
    // not interchangeable.
    return m_settings.valueRefusal(setting, text);
}

bool IConfigureUnitPresenter::textFits(int setting, const QString &text)
{
    return m_settings.textFits(setting, text);
}

QString IConfigureUnitPresenter::valueRefusal(int setting, const QVariant &value)
{
    // A row left as the unit holds it is no change.
    return m_settings.writeRefusal(setting, value);
}

QVariant IConfigureUnitPresenter::params(int setting)
{
    return m_settings.params(setting);
}

bool IConfigureUnitPresenter::readOnly(int setting)
{
    return m_settings.readOnly(setting);
}

QList<int> IConfigureUnitPresenter::settingsToUpdate(int)
{
    // No setting depends on another by default. A subclass that names some here must also override
    // settingValueUpdated(), which returns an invalid value.
    return {};
}

QVariant IConfigureUnitPresenter::settingValueUpdated(int, int, const QVariant &, const QVariantList &)
{
    return {};
}

// The position in the list is the setting number and an invalid entry means no change. With
// invalid, 5, invalid, 8 the settings 1 and 3 are written, in that order.
void IConfigureUnitPresenter::setSettingValues(const QVariantList &changedVals)
{
    for (int setting = 0; setting < changedVals.size(); ++setting) {
        // Tests for validity and not for emptiness, because a variant holding an empty string is
        // valid and has to be written when a text is cleared.
        if (changedVals.at(setting).isValid())
            setSettingValue(setting, changedVals.at(setting));
    }
}

// This overload is keyed by a string instead of a setting number. It does not ask the store and
// refuses nothing.
QString IConfigureUnitPresenter::valueRefusal(const QString &, const QVariant &) const
{
    return {};
}

// Permits every write by default; a subclass narrows this by name.
bool IConfigureUnitPresenter::writeAllowed(const QString &) const
{
    return true;
}

bool IConfigureUnitPresenter::enablesBoards() const
{
    return true;
}

} // namespace Pelmora
