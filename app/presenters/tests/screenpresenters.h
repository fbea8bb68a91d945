#pragma once

// The program's presenters behind the screens, on the stand-in presentation
// and a data model over a small unit: boards 3 to 7 communicating, a log
// file with a few lines, a menu history and an audit log with entries. The
// battery settings presenter answers with two temperature limits and three
// break points where the program's answers nothing yet.

#include <batterysettingspresenter.h>

#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

namespace Model {
class DataModel;
}
namespace PelmoraTest {
class TestPresentation;
}

class BatterySettingsStandIn : public App::BatterySettingsPresenter
{
    Q_OBJECT
public:
    using BatterySettingsPresenter::BatterySettingsPresenter;

    QVariantList batteryTempDisconnectSettingsFields() override;
    int breakerPointsCount() override { return 3; }
    int getVoltageForBreakerPoint(int index) override;
    int getRunTimeForBreakerPoint(int index) override;
    void setVoltageForBreakerPoint(int index, int voltage) override;
    void setRunTimeForBreakerPoint(int index, int runTime) override;

    // Every break point write as [kind, index, value], kind "voltage" or "runTime".
    Q_INVOKABLE QVariantList writes() const { return m_writes; }
    Q_INVOKABLE void clearWrites() { m_writes.clear(); }

private:
    int m_voltages[3] = {420, 400, 384};
    int m_runTimes[3] = {5, 20, 45};
    QVariantList m_writes;
};

// Owns the scratch folder (the working directory while it lives), the
// presentation and the data model.
class ScreenPresenters
{
public:
    ScreenPresenters();
    ~ScreenPresenters();

    PelmoraTest::TestPresentation &presentation() { return *m_presentation; }
    Model::DataModel &data() { return *m_data; }
    QString logFile() const;
    // Fills the logs once the presenters are initialised (after attach).
    void fillLogs();

private:
    QTemporaryDir m_dir;
    QString m_previousCwd;
    std::unique_ptr<PelmoraTest::TestPresentation> m_presentation;
    std::unique_ptr<Model::DataModel> m_data;
};
