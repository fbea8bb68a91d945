#pragma once

#include "onelinelink.h"

#include <istatusbarcontrolpresenter.h>

#include <mains.h>

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPointer>

namespace Model {
class DataModel;
}

namespace App {

class ConfigureUnitPresenter;
class Settings;
class StatusPresenter;

// The three-phase load bars of the status screens for the board selected in
// the one-line view or the status screen's group list (XFM 1 while nothing
// is selected). A panel board's levels are its mains breaker's current
// thresholds, read and written through the unit configuration under its
// rules; other boards use the stored bar thresholds under the store's rule
// of the levels.
class StatusBarControlPresenter : public Pelmora::IStatusBarControlPresenter
{
    Q_OBJECT
public:
    // The data model is the program's (Model::currentDataModel()); the
    // thresholds are kept by the settings store, an App::Settings.
    explicit StatusBarControlPresenter(Pelmora::ISettings &settings);
    ~StatusBarControlPresenter() override;

    void init() override;

    double topCritical() const override;
    double phaseCritical() const override;
    double topWarning() const override;
    double phaseWarning() const override;
    void setTopCritical(double critical) override;
    void setPhaseCritical(double critical) override;
    void setTopWarning(double warning) override;
    void setPhaseWarning(double warning) override;
    // A panel board's bars show its mains breaker's one pair.
    bool levelsShared() const override;
    QString thresholdsRefusal(double topWarning, double topCritical, double phaseWarning,
                              double phaseCritical) const override;
    bool saveThresholds(double topWarning, double topCritical, double phaseWarning, double phaseCritical) override;
    int criticalThresholdMin() const override;
    int criticalThresholdMax() const override;
    int warningThresholdMin() const override;
    int warningThresholdMax() const override;
    QStringList topMeters() const override;
    QStringList phaseMeters() const override;
    double topPercent() const override;
    QString topTitle() const override;
    QString phaseTitle() const override;
    double phaseAValue() const override;
    QString firstAVal() const override;
    QString firstAUnits() const override;
    QString firstASubUnits() const override;
    QString secondAVal() const override;
    QString secondAUnits() const override;
    QString secondASubUnits() const override;
    double phaseBValue() const override;
    QString firstBVal() const override;
    QString firstBUnits() const override;
    QString firstBSubUnits() const override;
    QString secondBVal() const override;
    QString secondBUnits() const override;
    QString secondBSubUnits() const override;
    double phaseCValue() const override;
    QString firstCVal() const override;
    QString firstCUnits() const override;
    QString firstCSubUnits() const override;
    QString secondCVal() const override;
    QString secondCUnits() const override;
    QString secondCSubUnits() const override;

    // The board whose levels are shown, and the object whose values are.
    int selectedBoard() const { return m_selectedBoard; }
    model::Mains *boardObject() const { return m_boardObject.data(); }

    // Shows XFM 1.
    Q_INVOKABLE void resetToDefaultBoard();

public Q_SLOTS:
    void calculateLoadXYZ();
    void onSelectedBoardChanged();
    void onSelectedGroupChanged();
    void handleNewMainsCreated(int board);
    void firstValuesChanged();
    void secondValuesChanged();
    void valueChanged(const QString &group, const QString &key);

private:
    bool isPanelBoard() const;
    // The selected panel board's mains breaker setting, or a stored
    // threshold in hundredths of a percent.
    double level(int breakerSetting, int threshold) const;
    // Writes where level() reads: the panel board's mains breaker setting
    // (percent), or the stored threshold.
    void storeLevel(int breakerSetting, int threshold, double percent);
    // The selected panel board's mains breaker setting of a base breaker
    // setting.
    int mainsBreakerSetting(int breakerSetting) const;
    // The range of a level in percent: the breaker setting's on a panel
    // board, the threshold's otherwise.
    double levelLimit(bool maximum, int breakerSetting, int threshold) const;
    // Writes the panel board's mains breaker levels in one save.
    bool saveBreakerLevels(double warning, double critical);
    // The store's thresholds are shared with the status gauge, and an
    // import writes them too: each change is announced from here.
    void announceThreshold(int threshold);
    void attach(model::Mains *board);
    // Every text and level read again, then the bars' numbers.
    void refresh();
    void announceTexts();

    Settings *m_store; // not owned; null for another store
    Model::DataModel *m_dataModel;         // not owned
    double m_topPercent = 0;
    double m_phaseAValue = 0;
    double m_phaseBValue = 0;
    double m_phaseCValue = 0;
    QPointer<model::Mains> m_boardObject;  // not owned
    int m_selectedBoard;
    QPointer<StatusPresenter> m_statusPresenter; // not owned
    OneLineLink m_oneLine;
    QPointer<ConfigureUnitPresenter> m_configureUnit; // not owned
    QMap<QString, int> m_groupBoardMap;
    QList<QMetaObject::Connection> m_boardConnections;
};

} // namespace App
