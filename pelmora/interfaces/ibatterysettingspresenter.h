#pragma once

#include "ipresenter.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace Pelmora {

class ISettings;

// Presenter of the battery settings screens: a settings source over the
// settings interface, and the end-of-discharge curve.
class PELMORA_EXPORT IBatterySettingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int selectedSetting READ selectedSetting WRITE setSelectedSetting NOTIFY selectedSettingsChanged)
    Q_PROPERTY(int breakerPointsCount READ breakerPointsCount NOTIFY breakerPointsChanged)
    Q_PROPERTY(bool autoScalePreffered READ autoScalePreffered NOTIFY autoScalePrefferedChanged)
    Q_PROPERTY(double topYBound READ topYBound NOTIFY topYBoundChanged)
    Q_PROPERTY(double bottomYBound READ bottomYBound NOTIFY bottomYBoundChanged)
    Q_PROPERTY(double leftXBound READ leftXBound NOTIFY leftXBoundChanged)
    Q_PROPERTY(double rightXBound READ rightXBound NOTIFY rightXBoundChanged)
public:
    explicit IBatterySettingsPresenter(ISettings &settings);
    ~IBatterySettingsPresenter() override;

    void handleLanguageChanged() override;

    virtual int selectedSetting() const;
    virtual void setSelectedSetting(int setting);

    Q_INVOKABLE virtual QVariant settingValue(int setting);
    Q_INVOKABLE virtual void setSettingValue(int setting, const QVariant &value);
    Q_INVOKABLE virtual QString settingType(int setting);
    Q_INVOKABLE virtual QString settingLabel(int setting);
    Q_INVOKABLE virtual QStringList optionsForSetting(int setting);
    Q_INVOKABLE virtual QString suffixForSetting(int setting);
    Q_INVOKABLE virtual int visibilitySetting(int setting);
    Q_INVOKABLE virtual double minimumValue(int setting);
    Q_INVOKABLE virtual double maximumValue(int setting);
    Q_INVOKABLE virtual QVariant visibilityValue(int setting);
    Q_INVOKABLE virtual QVariant valueForOption(int setting, int optionIndex);
    Q_INVOKABLE virtual int optionForValue(int setting, const QVariant &value);
    Q_INVOKABLE virtual QVariant params(int setting);
    Q_INVOKABLE virtual bool readOnly(int setting);
    Q_INVOKABLE virtual QString regExValidator(int setting);
    Q_INVOKABLE virtual int decimals(int setting);
    Q_INVOKABLE virtual QList<int> settingsToUpdate(int setting);
    Q_INVOKABLE virtual QVariant settingValueUpdated(int settingToUpdate, int settingUpdated,
                                                     const QVariant &settingValue,
                                                     const QVariantList &changedVals);

    // End-of-discharge curve: x is the run time in minutes, y the voltage.
    virtual int breakerPointsCount() = 0;
    Q_INVOKABLE virtual int getVoltageForBreakerPoint(int index) = 0;
    Q_INVOKABLE virtual int getRunTimeForBreakerPoint(int index) = 0;
    virtual bool autoScalePreffered() = 0;
    virtual double topYBound() = 0;
    virtual double bottomYBound() = 0;
    virtual double leftXBound() = 0;
    virtual double rightXBound() = 0;

Q_SIGNALS:
    void selectedSettingsChanged();
    void settingChanged(int setting);
    void breakerPointsChanged();
    void autoScalePrefferedChanged(bool arg);
    void topYBoundChanged(double arg);
    void bottomYBoundChanged(double arg);
    void leftXBoundChanged(double arg);
    void rightXBoundChanged(double arg);

protected:
    ISettings &m_settings;

private:
    int m_selectedSetting = 0;
};

} // namespace Pelmora
