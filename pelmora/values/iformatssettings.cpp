/*
 * Presents three settings as positions in their option lists, while the settings themselves hold
 * the values behind those positions. Most getters ask the settings again at each call; the date
 * and time format strings are cached instead, filled by init() and refreshed by
 * onSettingChanged(). The date and time setters just write to the settings, and the cache follows
 * when settingChanged() comes back, which requires init() to have made the connection.
 */
#include "iformatssettings.h"

#include "isettings.h"
#include "valueqmltypes.h"

namespace Pelmora {

namespace {

QString optionAt(const QStringList &options, int position)
{
    // Covers the position -1 of a stored value that is no option; QStringList::at() must not be
    // given an index outside the list.
    return position >= 0 && position < options.size() ? options.at(position) : QString();
}

} // namespace

IFormatsSettings::IFormatsSettings(ISettings &settings) : m_settings(settings)
{
    registerFormatsSettingsQmlType();
}

IFormatsSettings::~IFormatsSettings() = default;

// Meant to run once: a second call would add a second connection, and each change would then be
// handled twice.
void IFormatsSettings::init()
{
    connect(&m_settings, &ISettings::settingChanged, this, &IFormatsSettings::onSettingChanged);
    // Both strings are filled before the first signal, so a receiver that reads them back gets the
    // current formats.
    m_dateFormatString = formatAt(ISettings::DateFormat, dateFormat());
    m_timeFormatString = formatAt(ISettings::TimeFormat, timeFormat());
    Q_EMIT dateFormatChanged();
    Q_EMIT timeFormatChanged();
    Q_EMIT measurementChanged();
}

int IFormatsSettings::dateFormat() const
{
    return m_settings.optionForValue(ISettings::DateFormat,
                                     m_settings.settingValue(ISettings::DateFormat), false);
}

int IFormatsSettings::timeFormat() const
{
    return m_settings.optionForValue(ISettings::TimeFormat,
                                     m_settings.settingValue(ISettings::TimeFormat), false);
}

int IFormatsSettings::measurement() const
{
    return m_settings.optionForValue(ISettings::MeasurementSystem,
                                     m_settings.settingValue(ISettings::MeasurementSystem), false);
}

QStringList IFormatsSettings::dateFormats() const
{
    return m_settings.optionsForSetting(ISettings::DateFormat);
}

QStringList IFormatsSettings::timeFormats() const
{
    return m_settings.optionsForSetting(ISettings::TimeFormat);
}

QStringList IFormatsSettings::measurements() const
{
    return m_settings.optionsForSetting(ISettings::MeasurementSystem);
}

QString IFormatsSettings::dateFormatLabel() const
{
    return m_settings.settingLabel(ISettings::DateFormat, true);
}

QString IFormatsSettings::timeFormatLabel() const
{
    return m_settings.settingLabel(ISettings::TimeFormat, true);
}

QString IFormatsSettings::measurementLabel() const
{
    return m_settings.settingLabel(ISettings::MeasurementSystem, true);
}

QString IFormatsSettings::dateFormatString() const
{
    return m_dateFormatString;
}

QString IFormatsSettings::timeFormatString() const
{
    return m_timeFormatString;
}

QString IFormatsSettings::measurementString() const
{
    // Looked up at each call rather than cached, so it follows the stored choice without a
    // refresh.
    return optionAt(measurements(), measurement());
}

void IFormatsSettings::setDateFormat(int option)
{
    m_settings.setSettingValue(ISettings::DateFormat,
                               m_settings.valueForOption(ISettings::DateFormat, option));
}

void IFormatsSettings::setTimeFormat(int option)
{
    m_settings.setSettingValue(ISettings::TimeFormat,
                               m_settings.valueForOption(ISettings::TimeFormat, option));
}

void IFormatsSettings::setMeasurement(int option)
{
    m_settings.setSettingValue(ISettings::MeasurementSystem,
                               m_settings.valueForOption(ISettings::MeasurementSystem, option));
    // measurementString is bound to this signal, and onSettingChanged() sends just the display
    // signal for this setting.
    Q_EMIT measurementChanged();
}

QString IFormatsSettings::formatDate(const QDateTime &dateTime) const
{
    // Converted before the date is taken, since the day can differ: 23:30 UTC on 1 May is already
    // 2 May at UTC+2.
    return dateTime.toLocalTime().date().toString(dateFormatString());
}

QString IFormatsSettings::formatTime(const QDateTime &dateTime) const
{
    return dateTime.toLocalTime().time().toString(timeFormatString());
}

double IFormatsSettings::toFahrenheit(double celsius) const
{
    // Evaluated from the left in floating point: 20 * 9 / 5 + 32 gives 68. Written as 9 / 5 first,
    // the integer division would yield 1.
    return celsius * 9 / 5 + 32;
}

double IFormatsSettings::fromFahrenheit(double fahrenheit) const
{
    // The reverse: 68 - 32 is 36, times 5 is 180, divided by 9 is 20. A bracketed 5 / 9 would be
    // 0.
    return (fahrenheit - 32) * 5 / 9;
}

// A stored format that is none of the options has the position -1 and shows
// nothing until one is chosen; that is no out-of-range lookup to report.
QString IFormatsSettings::formatAt(int setting, int position) const
{
    if (position < 0)
        return {};
    return m_settings.valueForOption(setting, position).toString();
}

// The cached string is compared with the stored format, not with the shown
// option: a translated option list would otherwise announce every unchanged
// format as changed. An unchanged format is announced for display only.
void IFormatsSettings::onSettingChanged(int setting)
{
    switch (setting) {
    case ISettings::DateFormat: {
        const QString format = formatAt(ISettings::DateFormat, dateFormat());
        if (m_dateFormatString != format) {
            // The cache is updated before the signal, because receivers read the string back
            // through dateFormatString().
            m_dateFormatString = format;
            Q_EMIT dateFormatChanged();
        }
        Q_EMIT dateFormatChangedDisplay();
        break;
    }
    case ISettings::TimeFormat: {
        const QString format = formatAt(ISettings::TimeFormat, timeFormat());
        if (m_timeFormatString != format) {
            m_timeFormatString = format;
            Q_EMIT timeFormatChanged();
        }
        Q_EMIT timeFormatChangedDisplay();
        break;
    }
    // There is no cached string to compare here, so each report of this setting is passed on.
    case ISettings::MeasurementSystem:
        Q_EMIT measurementChangedDisplay();
        break;
    case ISettings::TimeZone:
        Q_EMIT timeZoneChanged();
        break;
    default:
        break;
    }
}

} // namespace Pelmora
