#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace Pelmora {

class ISettings;

// Presenter of the unit properties screen: a list of units and the settings
// of the selected one. A settings source that forwards every operation to
// the settings interface unless overridden.
class PELMORA_EXPORT IUnitSettingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *unitListModel READ unitListModel CONSTANT)
    Q_PROPERTY(int selectedUnit READ selectedUnit WRITE setSelectedUnit NOTIFY selectedUnitChanged)
    Q_PROPERTY(QString selectedUnitName READ selectedUnitName NOTIFY selectedUnitChanged)
    Q_PROPERTY(QVariantList unitSettingsFields READ unitSettingsFields NOTIFY selectedUnitChanged)
public:
    explicit IUnitSettingsPresenter(ISettings &settings);
    ~IUnitSettingsPresenter() override;

    // The unit list's texts are read again.
    void handleLanguageChanged() override;

    virtual QelModels::AbstractTableModel *unitListModel() = 0;
    virtual QString selectedUnitName() = 0;
    // The setting numbers shown for the selected unit.
    virtual QVariantList unitSettingsFields() = 0;

    int selectedUnit() const { return m_selectedUnit; }
    void setSelectedUnit(int unit);

public Q_SLOTS:
    virtual QVariant settingValue(int setting);
    // The settings' answer: whether the value was stored.
    virtual bool setSettingValue(int setting, const QVariant &value);
    virtual QString settingType(int setting);
    // The custom label when one is set.
    virtual QString settingLabel(int setting);
    virtual QStringList optionsForSetting(int setting);
    virtual QString suffixForSetting(int setting);
    virtual int visibilitySetting(int setting);
    virtual double minimumValue(int setting);
    virtual double maximumValue(int setting);
    virtual QVariant visibilityValue(int setting);
    virtual QVariant valueForOption(int setting, int optionIndex);
    // Compares with the stored (untranslated) option values.
    virtual int optionForValue(int setting, const QVariant &value);
    virtual int decimals(int setting);
    virtual QString regExValidator(int setting);
    // The store's rule of a text and its room, which the screen and its
    // keyboard ask.
    virtual QString textRefusal(int setting, const QString &text);
    virtual bool textFits(int setting, const QString &text);
    // The store's rule of a value, which the screen's number rows ask.
    virtual QString valueRefusal(int setting, const QVariant &value);
    virtual QVariant params(int setting);

Q_SIGNALS:
    void selectedUnitChanged(int index);

protected:
    ISettings &m_settings;

private:
    int m_selectedUnit = 0;
};

} // namespace Pelmora
