#pragma once

#include "ipresenter.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Pelmora {

class ISettings;

// The display formats: date format, time format and measurement system,
// read from and stored through the settings. Keeps the current date and time
// format strings ready, follows the settings' changes once init() ran, and
// converts temperatures. The time zone is only reported.
class PELMORA_EXPORT IFormatsSettings : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QString dateFormatLabel READ dateFormatLabel CONSTANT)
    Q_PROPERTY(QString timeFormatLabel READ timeFormatLabel CONSTANT)
    Q_PROPERTY(QString measurementLabel READ measurementLabel CONSTANT)
    Q_PROPERTY(QStringList dateFormats READ dateFormats CONSTANT)
    Q_PROPERTY(QStringList timeFormats READ timeFormats CONSTANT)
    Q_PROPERTY(QStringList measurements READ measurements CONSTANT)
    Q_PROPERTY(int dateFormat READ dateFormat WRITE setDateFormat NOTIFY dateFormatChangedDisplay)
    Q_PROPERTY(int timeFormat READ timeFormat WRITE setTimeFormat NOTIFY timeFormatChangedDisplay)
    Q_PROPERTY(int measurement READ measurement WRITE setMeasurement NOTIFY measurementChangedDisplay)
    Q_PROPERTY(QString dateFormatString READ dateFormatString NOTIFY dateFormatChanged)
    Q_PROPERTY(QString timeFormatString READ timeFormatString NOTIFY timeFormatChanged)
    Q_PROPERTY(QString measurementString READ measurementString NOTIFY measurementChanged)
public:
    // Positions of the measurement-system options.
    static constexpr int Imperial = 0;
    static constexpr int Metric = 1;

    // settings must outlive this object.
    explicit IFormatsSettings(ISettings &settings);
    ~IFormatsSettings() override;

    void init() override;

    // Positions of the stored choices among their options; -1 for a stored
    // value that is none of them.
    virtual int dateFormat() const;
    virtual int timeFormat() const;
    virtual int measurement() const;
    virtual QStringList dateFormats() const;
    virtual QStringList timeFormats() const;
    virtual QStringList measurements() const;
    virtual QString dateFormatLabel() const;
    virtual QString timeFormatLabel() const;
    virtual QString measurementLabel() const;
    // Empty until init(), and for a stored format that is no option.
    virtual QString dateFormatString() const;
    virtual QString timeFormatString() const;
    virtual QString measurementString() const;

    // The date or time of the date-time in local time.
    QString formatDate(const QDateTime &dateTime) const;
    QString formatTime(const QDateTime &dateTime) const;

    Q_INVOKABLE double toFahrenheit(double celsius) const;
    Q_INVOKABLE double fromFahrenheit(double fahrenheit) const;

public Q_SLOTS:
    // Store the option at the position; the announcements follow from the
    // settings' settingChanged().
    virtual void setDateFormat(int option);
    virtual void setTimeFormat(int option);
    virtual void setMeasurement(int option);

Q_SIGNALS:
    void dateFormatChanged();
    void timeFormatChanged();
    void measurementChanged();
    void timeZoneChanged();
    void dateFormatChangedDisplay();
    void timeFormatChangedDisplay();
    void measurementChangedDisplay();

protected Q_SLOTS:
    void onSettingChanged(int setting);

private:
    // The stored format of the option at the position; empty outside the list.
    QString formatAt(int setting, int position) const;

    ISettings &m_settings; // not owned
    QString m_dateFormatString;
    QString m_timeFormatString;
};

} // namespace Pelmora
