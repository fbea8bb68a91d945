#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace Pelmora {

class ISettings;

// Presenter of the unit-configuration screen; a settings source that
// forwards every operation to the settings interface unless overridden.
class PELMORA_EXPORT IConfigureUnitPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *items READ items CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY selectedItemChanged)
    Q_PROPERTY(QVariantList detailsModel READ detailsModel NOTIFY selectedItemChanged)
public:
    explicit IConfigureUnitPresenter(ISettings &settings);
    ~IConfigureUnitPresenter() override;

    Q_INVOKABLE virtual bool validate(const QVariantList &changedVals);
    Q_INVOKABLE virtual void saveComplete();
    // The question to ask before saving these pending values, naming the
    // configuration the save would discard; empty when it discards nothing.
    Q_INVOKABLE virtual QString saveQuestion(const QVariantList &changedVals);
    virtual int selectedItem() const;
    virtual void setSelectedItem(int item);
    virtual QelModels::AbstractTableModel *items() = 0;
    virtual QString title() = 0;
    virtual QVariantList detailsModel() = 0;
    Q_INVOKABLE virtual QVariant settingValue(int setting);
    Q_INVOKABLE virtual void setSettingValue(int setting, const QVariant &value);
    // Stores the pending values of one save (indexed by setting; an
    // undefined entry is no part of it) that validate() passed. Here each
    // one by setSettingValue, in the order of the numbers.
    Q_INVOKABLE virtual void setSettingValues(const QVariantList &changedVals);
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
    Q_INVOKABLE virtual int decimals(int setting);
    Q_INVOKABLE virtual QString regExValidator(int setting);
    // The text rule of a setting, which the screen and its keyboard ask:
    // why `text` may not be stored, empty when it may; whether it fits the
    // setting's room. Here the settings store's.
    Q_INVOKABLE virtual QString textRefusal(int setting, const QString &text);
    Q_INVOKABLE virtual bool textFits(int setting, const QString &text);
    // The value rule of a setting, which the screen's number rows ask: why
    // `value` may not be stored, empty when it may. Here the settings
    // store's.
    Q_INVOKABLE virtual QString valueRefusal(int setting, const QVariant &value);
    Q_INVOKABLE virtual QVariant params(int setting);
    Q_INVOKABLE virtual bool readOnly(int setting);
    Q_INVOKABLE virtual QList<int> settingsToUpdate(int setting);
    Q_INVOKABLE virtual QVariant settingValueUpdated(int settingToUpdate, int settingUpdated,
                                                     const QVariant &settingValue,
                                                     const QVariantList &changedVals);
    // Whether the settings store may write at `path` (a group and key as
    // QSettings joins them) now; the program's presenter judges the groups
    // of the unit configuration by role. Every path here.
    virtual bool writeAllowed(const QString &path) const;
    // Whether the unit's configuration enables a board, which sets the unit
    // up for the role rules (RoleGate::unitNeverSetUp). Always, here.
    virtual bool enablesBoards() const;
    // Why the settings store may not take `value` at `path` (a group and
    // key as QSettings joins them) of the unit configuration, judged with
    // what the store holds; empty when it may. Nothing is refused here.
    virtual QString valueRefusal(const QString &path, const QVariant &value) const;

Q_SIGNALS:
    // Also emitted after the settings of the selected item's board changed,
    // so that the views read them again.
    void selectedItemChanged();
    void settingChanged(int setting);
    void settingRolledBack(int setting);
    // A board's settings were committed to or refreshed from its records.
    void panelConfigUpdateComplete(int board);

protected:
    ISettings &m_settings;

private:
    int m_selectedItem = 0;
};

} // namespace Pelmora
