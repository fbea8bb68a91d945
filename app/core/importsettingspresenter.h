#pragma once

#include "configureunitcalls.h"

#include <iimportsettingspresenter.h>

#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariantList>

namespace Pelmora {
class PresentationManager;
}

namespace App {

class Settings;

// Imports settings from an encrypted settings or export file: opens it as a
// second, read-only settings store, checks its format version, gathers the
// selected groups, lets the unit configuration validate every affected board
// as the state the import leaves before anything is written, then writes
// the settings, the custom labels and the unit settings and saves each
// board.
class ImportSettingsPresenter : public Pelmora::IImportSettingsPresenter
{
    Q_OBJECT
public:
    // The groups of settings an import can take, as the wizard ticks them.
    enum ImportSettings {
        DisplayPanelLayout = 0,
        DisplayProperties,
        DisplayDateTime,
        DisplayFormats,
        DisplayCustomLabels,
        DisplayTechSupport,
        CommsInterface1,
        CommsInterface2,
        SystemName,
        SystemVoltageRating,
        SystemFrequency, // 10
        SystemLatchingEnable,
        SystemAutoZero,
        SystemZeroPhaseSeqGndCurrent,
        SystemCOV,
        SystemEPOInstalled,
        SystemEPOEnabled,
        SystemMainInputSensing,
        SystemFourPole,
        InputConfig,
        InputEventThresholds, // 20
        InputEventEnables,
        InputBreakerSensing,
        XfmrKvaRating,
        XfmrConfig,
        XfmrEventThresholds,
        XfmrEventEnables,
        XfmrCTConfig,
        PanelBreakerConfig,
        PanelLabels,
        PanelEventThresholds, // 30
        PanelEventEnables,
        PanelCTConfig,
        PanelBreakerSensing,
        SubfeedBreakerConfig,
        SubfeedLabels,
        SubfeedEventThresholds,
        SubfeedEventEnables,
        SubfeedCTConfig,
        SubfeedBreakerSensing,
        IOInput, // 40
        IOOutput,
        IOInternal,
        NumImportSettings
    };
    Q_ENUM(ImportSettings)

    // Both are used, not owned.
    ImportSettingsPresenter(Pelmora::PresentationManager &pm, Settings &settings);
    ~ImportSettingsPresenter() override;

    int importSelectionTypes() override;
    QString importSelectionType(uint importType) override;
    bool importSettings(uint importType, const QString &file) override;
    // After a failure why it failed; after a success what was not taken and
    // why, or nothing.
    QString importResults() override;
    QUrl importSettingsSubPanel(uint importType) override;
    bool importUseFileDialog() override;
    // This unit's own settings file.
    QString importFileRefusal(const QString &file) override;

    // `selections` is indexed by ImportSettings; an entry that converts to
    // true ticks its group.
    Q_INVOKABLE bool importCustomSettings(const QString &importFile, const QVariantList &selections,
                                          bool full = false);
    Q_INVOKABLE bool customPanelAllowed();
    Q_INVOKABLE bool customSubfeedAllowed();

    // The groups of the partial import.
    static QVariantList partialSelections();

private:
    bool runImport(const QString &importFile, const QVariantList &selections, bool full);
    bool refuse(const QString &results);
    // The file's labels of `group` (`inFile` as the file holds them) in
    // place of this unit's; labels that are no list are named in
    // `notTaken`, and the unit keeps its own.
    // Why a value that needs `operation` is left out for the current user.
    static QString roleRefusal(int operation);
    // Ends the welcome page of the unit the import set up (`settingUp`: it
    // was never set up); names the file's welcome page left out on a unit
    // set up.
    void endWelcomePage(const Settings &source, bool settingUp, bool full, QStringList *notTaken);
    void restoreLabels(const Settings &source, const QString &group, const QVariant &inFile, QStringList *notTaken);
    void restoreThresholds(const Settings &source, QStringList *notTaken);

    Pelmora::PresentationManager &m_pm;
    Settings &m_settings;
    QString m_results;
};

} // namespace App
