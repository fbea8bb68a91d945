/*
 * Interface for the battery settings screens. The queries and writes that take a setting number
 * have default bodies that use the shared ISettings, while the identity texts, the category list,
 * the field lists and the whole discharge curve are left to the subclass. Two kinds of number are
 * in use: selectedSetting is a category, and the query methods take the setting numbers that the
 * field lists hold.
 */
#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

namespace Pelmora {

// A forward declaration is enough, as this header uses ISettings only by reference; the calls and
// the signal connection need the full type and sit in the source file.
class ISettings;

// Presenter of the battery settings screens: a settings source over the
// settings interface, and the end-of-discharge curve.
class PELMORA_EXPORT IBatterySettingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *settingsListModel READ settingsListModel CONSTANT)
    Q_PROPERTY(QUrl selectedSettingsPanel READ selectedSettingsPanel NOTIFY selectedSettingsChanged)
    Q_PROPERTY(int selectedSetting READ selectedSetting WRITE setSelectedSetting NOTIFY selectedSettingsChanged)
    Q_PROPERTY(QString serial READ serial WRITE setSerial NOTIFY serialChanged)
    Q_PROPERTY(QString model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString manufacturer READ manufacturer WRITE setManufacturer NOTIFY manufacturerChanged)
    Q_PROPERTY(QVariantList basicSettingsFields READ basicSettingsFields NOTIFY selectedSettingsChanged)
    Q_PROPERTY(QVariantList autoBatteryTestSettingsFields READ autoBatteryTestSettingsFields
                   NOTIFY selectedSettingsChanged)
    Q_PROPERTY(QVariantList manualBatteryTestSettingsFields READ manualBatteryTestSettingsFields
                   NOTIFY selectedSettingsChanged)
    Q_PROPERTY(QVariantList equalizeChargeSettingsFields READ equalizeChargeSettingsFields
                   NOTIFY selectedSettingsChanged)
    Q_PROPERTY(QVariantList lowBatteryWarningSettingsFields READ lowBatteryWarningSettingsFields
                   NOTIFY selectedSettingsChanged)
    Q_PROPERTY(QVariantList batteryTempDisconnectSettingsFields READ batteryTempDisconnectSettingsFields
                   NOTIFY selectedSettingsChanged)
    Q_PROPERTY(int breakerPointsCount READ breakerPointsCount NOTIFY breakerPointsChanged)
    Q_PROPERTY(bool autoScalePreffered READ autoScalePreffered WRITE setAutoScalePreffered
                   NOTIFY autoScalePrefferedChanged)
    Q_PROPERTY(double topYBound READ topYBound WRITE setTopYBound NOTIFY topYBoundChanged)
    Q_PROPERTY(double bottomYBound READ bottomYBound WRITE setBottomYBound NOTIFY bottomYBoundChanged)
    Q_PROPERTY(double leftXBound READ leftXBound WRITE setLeftXBound NOTIFY leftXBoundChanged)
    Q_PROPERTY(double rightXBound READ rightXBound WRITE setRightXBound NOTIFY rightXBoundChanged)
    Q_PROPERTY(double maxYBound READ maxYBound CONSTANT)
    Q_PROPERTY(double minYBound READ minYBound CONSTANT)
    Q_PROPERTY(double maxXBound READ maxXBound CONSTANT)
    Q_PROPERTY(double minXBound READ minXBound CONSTANT)
public:
    explicit IBatterySettingsPresenter(ISettings &settings);
    ~IBatterySettingsPresenter() override;

    void handleLanguageChanged() override;

    // The battery setting categories.
    virtual QelModels::AbstractTableModel *settingsListModel() = 0;
    // The details panel of the selected category.
    virtual QUrl selectedSettingsPanel() = 0;
    virtual int selectedSetting() const;
    virtual void setSelectedSetting(int setting);
    virtual QString serial() = 0;
    virtual QString model() = 0;
    virtual QString manufacturer() = 0;
    // Nothing in the base class emits serialChanged(), modelChanged() or manufacturerChanged(), so
    // the implementation of each setter has to, or bound views keep the old text.
    virtual void setSerial(const QString &serial) = 0;
    virtual void setModel(const QString &model) = 0;
    virtual void setManufacturer(const QString &manufacturer) = 0;
    // The setting numbers each settings panel lists.
    virtual QVariantList basicSettingsFields() = 0;
    // Like the basic list, these are read again on selectedSettingsChanged(), so their contents
    // may vary with the selected category.
    virtual QVariantList autoBatteryTestSettingsFields() = 0;
    virtual QVariantList manualBatteryTestSettingsFields() = 0;
    virtual QVariantList equalizeChargeSettingsFields() = 0;
    virtual QVariantList lowBatteryWarningSettingsFields() = 0;
    virtual QVariantList batteryTempDisconnectSettingsFields() = 0;

    // From here to settingValueUpdated() these are invokable methods and not properties. QML
    // bindings do not follow them by themselves, so a view asks again when settingChanged()
    // arrives.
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
    // This method and optionForValue() run in opposite directions, from an option's index to its
    // value and from a value back to an index. A subclass that overrides one should keep the other
    // in agreement.
    Q_INVOKABLE virtual QVariant valueForOption(int setting, int optionIndex);
    Q_INVOKABLE virtual int optionForValue(int setting, const QVariant &value);
    Q_INVOKABLE virtual QVariant params(int setting);
    Q_INVOKABLE virtual bool readOnly(int setting);
    Q_INVOKABLE virtual QString regExValidator(int setting);
    Q_INVOKABLE virtual int decimals(int setting);
    // The store's rule of a value, which the screen's number rows ask: why
    // `value` may not be stored, empty when it may.
    Q_INVOKABLE virtual QString valueRefusal(int setting, const QVariant &value);
    Q_INVOKABLE virtual QList<int> settingsToUpdate(int setting);
    // The setting being recomputed comes first and the one that was edited second. Both are int,
    // so swapping them still compiles.
    Q_INVOKABLE virtual QVariant settingValueUpdated(int settingToUpdate, int settingUpdated,
                                                     const QVariant &settingValue,
                                                     const QVariantList &changedVals);

    // End-of-discharge curve: x is the run time in minutes, y the voltage.
    virtual int breakerPointsCount() = 0;
    // Points are reached by index, from 0 up to breakerPointsCount() - 1. They are read through
    // plain calls, so a graph has to fetch them again when breakerPointsChanged() arrives.
    Q_INVOKABLE virtual void setVoltageForBreakerPoint(int index, int voltage) = 0;
    Q_INVOKABLE virtual void setRunTimeForBreakerPoint(int index, int runTime) = 0;
    Q_INVOKABLE virtual int getVoltageForBreakerPoint(int index) = 0;
    Q_INVOKABLE virtual int getRunTimeForBreakerPoint(int index) = 0;
    // QML finds this property by the exact text of its name, so the spelling has to stay the same
    // in the property, the accessors, the signal and the views.
    virtual bool autoScalePreffered() = 0;
    virtual void setAutoScalePreffered(bool preferred) = 0;
    // These four bounds are doubles while the points are whole numbers, so a bound such as 12.5
    // can lie between the voltages 12 and 13. Unlike the outer limits further down, they can be
    // set and they notify.
    virtual double topYBound() = 0;
    virtual double bottomYBound() = 0;
    virtual double leftXBound() = 0;
    virtual double rightXBound() = 0;
    // Each bound setter has to emit its own changed signal with the new bound, since the base
    // class stores no bounds and emits nothing for them.
    virtual void setTopYBound(double bound) = 0;
    virtual void setBottomYBound(double bound) = 0;
    virtual void setLeftXBound(double bound) = 0;
    virtual void setRightXBound(double bound) = 0;
    // The graph's outer limits.
    virtual double maxYBound() = 0;
    // All four outer limits are CONSTANT properties: QML does not listen for changes, so a
    // subclass must keep them fixed for the life of the presenter.
    virtual double minYBound() = 0;
    virtual double maxXBound() = 0;
    virtual double minXBound() = 0;

Q_SIGNALS:
    // Shared by eight properties: the selected category, its panel and the six field lists. One
    // emission makes bindings read all of them again.
    void selectedSettingsChanged();
    void serialChanged();
    void modelChanged();
    void manufacturerChanged();
    // Carries the number of the changed setting, so a view can refresh that row alone. It is
    // relayed from the store and not emitted by setSettingValue().
    void settingChanged(int setting);
    void breakerPointsChanged();
    // From here on the signals carry the new value, so a slot can use it without calling the
    // getter.
    void autoScalePrefferedChanged(bool arg);
    void topYBoundChanged(double arg);
    void bottomYBoundChanged(double arg);
    void leftXBoundChanged(double arg);
    void rightXBoundChanged(double arg);

protected:
    // Bound once at construction and not owned, so the settings object must outlive this
    // presenter. Protected, so subclasses work on the same store as the default methods.
    ISettings &m_settings;

private:
    // Category 0 counts as selected from the start, so choosing 0 first emits no signal.
    int m_selectedSetting = 0;
};

} // namespace Pelmora
