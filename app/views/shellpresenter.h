#pragma once

#include <ishellpresenter.h>

namespace Model {
class DataModel;
}

namespace App {

class ConfigureUnitPresenter;

// The frame presenter of a power distribution unit: which screens and
// components the unit has, the header's status lines, the remote-service
// state and the settings offered to administrators. The frame's own logic
// (tabs, login, export, calibration) is the interface's.
class ShellPresenter : public Pelmora::IShellPresenter
{
    Q_OBJECT
public:
    ShellPresenter(Model::DataModel *dataModel, Pelmora::ISettings *settings);
    ~ShellPresenter() override;

    OrsanaServicesState orsanaServicesState() const override;
    OperationMode operationMode() const override { return NoMode; }
    bool footerVisible() const override { return false; }
    bool isPowerOn() const override { return false; }
    bool displayIsShuttingDown() const override { return false; }
    void setStatusMessagesType(Pelmora::IShellPresenter::StatusMessagesType type,
                               const QString &paramValue = QString()) override;
    QStringList statusMessages() const override;
    QVariantList screensToCacheAtStartup() const override { return cachedScreens(); }
    QVariantList screensToCache() const override { return cachedScreens(); }
    QStringList availableUpgradeVersions() const override;
    bool exportSupported() const override { return true; }
    QVariantList adminUpsSettings() const override;
    bool exportUseFileDialog() const override { return true; }
    bool requestPowerOff() override { return false; }
    bool requestPowerOn() override { return false; }
    bool requestCancelDisplayShutdown() override { return true; }
    bool confirmDisplayShutdown() override { return true; }
    bool communicationsUnavailable() override { return false; }

    void initSupportedScreens() override;
    void initSupportedComponents() override;

    // Names of the unit's two exportable logs.
    virtual QString eventLogName() const { return QStringLiteral("PDU Event Log"); }
    virtual QString meterDataName() const { return QStringLiteral("Meter Data"); }

public Q_SLOTS:
    void doUpgrade() override {}
    void doCalibrateFromParamset();
    void valueChanged(const QString &group, const QString &key);

private:
    static QVariantList cachedScreens();
    ConfigureUnitPresenter *configureUnit() const;
    bool transformerEnabled() const;

    Model::DataModel *m_dataModel; // not owned
};

} // namespace App
