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

    // The kinds offered and whether the user may import follow the boards
    // enabled, the role and whether the unit was ever set up.
    void init() override;

    int importSelectionTypes() override;
    QString importSelectionType(uint importType) override;
    bool importSettings(uint importType, const QString &file) override;
    // After a failure why it failed (every value refused, and why); after a
    // success that the settings file does not hold it yet, where it is held
    // and when it is written, else empty.
    QString importResults() override;
    QUrl importSettingsSubPanel(uint importType) override;
    bool importUseFileDialog() override;
    // The role gate's answer for importing: the role, or a unit never set
    // up.
    bool importAllowed() override;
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
    struct Import;
    // An import, stage by stage: nothing is written unless every value it
    // takes passes its rule.
    bool runImport(const QString &importFile, const QVariantList &selections, bool full);
    // Reads and opens the chosen file as a read-only store.
    bool openSource(Import &import, const QString &importFile);
    // What the ticked groups take: settings, board values, labels.
    void gatherSelection(Import &import) const;
    // The file's values of every board that takes part.
    void gatherBoards(Import &import) const;
    // Every value by the store's rule of where it is written, the PINs by
    // the PIN rules, the labels and thresholds by theirs, the presenters'
    // groups by their presenters' checks, then the boards' validation of
    // the state the import leaves; false when anything is refused, each
    // refusal named in the import.
    bool judge(Import &import) const;
    void judgeSettings(Import &import) const;
    void judgeLabelsAndThresholds(Import &import) const;
    void judgeBoards(Import &import) const;
    // Writes what was judged: the settings, the PINs, the labels, the
    // thresholds and the presenters' groups.
    void store(Import &import);
    // Stores the board values and commits each board's records; the boards
    // that fail their check on what was stored.
    QStringList commitBoards(Import &import);
    // The result and the log: nothing `written`, every refusal; else true
    // when everything was taken as judged, or what was not (`failing`: the
    // boards failing their check as stored).
    bool report(const Import &import, const QStringList &failing, bool written);
    bool refuse(const QString &results);
    // Ends the welcome page of the unit the import set up.
    void endWelcomePage(const Import &import);

    Pelmora::PresentationManager &m_pm;
    Settings &m_settings;
    QString m_results;
};

} // namespace App
