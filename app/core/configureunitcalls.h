#pragma once

#include <iconfigureunitpresenter.h>
#include <unitconfiguration.h>

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace App {

// The unit configuration presenter as the settings store and the import use
// it: its board-level operations, answering empty while there is no
// presenter or after it was deleted.
class ConfigureUnitCalls
{
public:
    explicit ConfigureUnitCalls(Pelmora::IConfigureUnitPresenter *presenter = nullptr);

    // Any presenter of the interface answers the interface's questions; the
    // board-level operations need the program's unit configuration
    // presenter.
    void setPresenter(Pelmora::IConfigureUnitPresenter *presenter);
    Pelmora::IConfigureUnitPresenter *presenter() const { return m_presenter; }
    UnitConfiguration *unit() const { return m_presenter ? m_unit : nullptr; }
    bool isValid() const { return unit() != nullptr; }

    QVariant settingValue(int board, int setting) const;
    QVariant defaultValue(int board, int setting) const;
    void setSettingValue(int board, int setting, const QVariant &value) const;
    bool validate(int board, const QVariantList &changedVals, bool import, bool forceAll) const;
    // The unit configuration's validateImport: the boards refused.
    QList<int> validateImport(const QMap<int, QVariantList> &values, bool judgeOnly) const;
    // The unit configuration's storeImport: the boards failing their check
    // on what was stored.
    QStringList storeImport(const QMap<int, QVariantList> &values, const QMap<int, QVariantList> &held) const;
    bool saveSystemSettings(const QVariantList &changedVals) const;
    QString lastValidationResults(int board) const;
    void saveComplete(int board, bool import) const;
    bool isPanelBoard(int board) const;
    int getBreakerSettingOffset(int board, int slot) const;
    QStringList optionsForSelectedBoard(int setting) const;
    int optionForValue(int setting, const QVariant &value, const QVariantList &changedVals = {}) const;
    QVariant valueForOption(int setting, int optionIndex, const QVariantList &changedVals = {}) const;
    bool readOnly(int setting, const QVariantList &changedVals = {}) const;

    // True when the option of the board's stored Enabled is not the first.
    bool isEnabledInConfiguration(int board) const;

private:
    static UnitIndex::UnitBoards board(int number)
    {
        return UnitIndex::UnitBoards(number);
    }

    QPointer<Pelmora::IConfigureUnitPresenter> m_presenter;
    UnitConfiguration *m_unit = nullptr; // valid while m_presenter lives
};

} // namespace App
