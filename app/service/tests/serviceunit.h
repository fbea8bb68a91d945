#pragma once

// The data model over the real unit configuration with the presenters the
// event tests talk to: a shell whose role the test sets (and that records
// the message panels), an audit log that records what is logged, and the
// service presenter, registered and initialised as at start-up. Settings
// live in memory; each test configures the unit it needs.

#include "servicepresenter.h"

#include <unitsettingsstore.h>

#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <iauditlogpresenter.h>
#include <iformatssettings.h>
#include <ishellpresenter.h>
#include <mains.h>
#include <presentationmanager.h>

#include <QList>
#include <QVariantList>

#include <memory>

namespace ServiceTest {

using Presenter = App::ConfigureUnitPresenter;
using Board = App::ConfigureUnitPresenter::UnitBoards;

// The in-memory settings with the input contact settings of the program's
// store: option 0 ("Not Used") leaves a contact out of the event tests.
class ServiceSettings : public UnitSettingsStore
{
    Q_OBJECT
public:
    static bool isContact(int setting) { return setting >= 154 && setting <= 163; }

    QString keyForSetting(int setting) const override
    {
        if (isContact(setting))
            return QStringLiteral("InputContact%1String").arg(setting);
        return UnitSettingsStore::keyForSetting(setting);
    }
    QStringList valuesForSetting(int setting, const QVariantList &changedVals) const override
    {
        if (isContact(setting))
            return {QStringLiteral("Not Used"), QStringLiteral("Alarm"), QStringLiteral("Event")};
        return UnitSettingsStore::valuesForSetting(setting, changedVals);
    }
    QVariant defaultValueForSetting(int setting) const override
    {
        if (isContact(setting))
            return QStringLiteral("Not Used");
        return UnitSettingsStore::defaultValueForSetting(setting);
    }
};

class RoleShell : public Pelmora::IShellPresenter
{
    Q_OBJECT
public:
    using IShellPresenter::IShellPresenter;

    UserRole role = ServiceRole;

    UserRole userRole() const override { return role; }
    OrsanaServicesState orsanaServicesState() const override { return OrsanaServicesNotSupported; }
    OperationMode operationMode() const override { return NoMode; }
    bool footerVisible() const override { return false; }
    bool isPowerOn() const override { return true; }
    bool displayIsShuttingDown() const override { return false; }
    QVariantList screensToCacheAtStartup() const override { return {}; }
    QVariantList screensToCache() const override { return {}; }
    QStringList availableUpgradeVersions() const override { return {}; }
    bool requestPowerOff() override { return false; }
    bool requestPowerOn() override { return false; }
    bool requestCancelDisplayShutdown() override { return false; }
    bool confirmDisplayShutdown() override { return false; }
    bool communicationsUnavailable() override { return false; }
};

class RecordingAudit : public Pelmora::IAuditLogPresenter
{
    Q_OBJECT
public:
    using IAuditLogPresenter::IAuditLogPresenter;

    QList<int> types; // every logged event type, in order

    void logEvent(int type, const QString &) override { types.append(type); }
};

// A fresh global data store for the unit's lifetime.
struct FreshStore
{
    FreshStore() { release_share(); }
    ~FreshStore() { release_share(); }
};

struct Unit
{
    Unit()
        : formats(settings)
        , pm(settings)
        , data(std::make_unique<Model::DataModel>(&pm))
    {
        configuration = new Presenter(data.get(), settings);
        pm.registerConfigureUnitPresenter(configuration);
        shell = new RoleShell(settings);
        pm.registerShellPresenter(shell);
        audit = new RecordingAudit(formats, QString());
        pm.registerAuditLogPresenter(audit);
        service = new App::ServicePresenter(data.get());
        pm.registerServicePresenter(service);
        service->init();
    }
    void put(int board, int setting, const QVariant &value)
    {
        settings.put(Presenter::settingGroup(Board(board), setting), Presenter::settingKey(setting), value);
    }
    // Sets an option of a board to its first choice after "off".
    void setOption(int board, int setting, bool on = true)
    {
        put(board, setting, configuration->valueForOption(Board(board), setting, on ? 1 : 0));
    }
    void enable(int board)
    {
        setOption(board, Presenter::Enabled);
        if (board >= 5 && board <= 16)
            setOption(board, Presenter::PanelInstalled);
    }
    void panelBoard(int board, int logicalPanelId)
    {
        enable(board);
        put(board, Presenter::LogicalPanelID, logicalPanelId);
        if (board >= 17)
            setOption(board, configuration->getBreakerSettingOffset(Board(board), 0) + Presenter::BreakerEnabled);
    }
    // Breaker k (1 or more) of a board, in slot k, under a logical id.
    void breaker(int board, int k, int logicalId = 0)
    {
        const int offset = configuration->getBreakerSettingOffset(Board(board), k);
        setOption(board, offset + Presenter::BreakerEnabled);
        put(board, offset + Presenter::BreakerSlot, k);
        put(board, offset + Presenter::LogicalBreakerID, logicalId);
    }
    // Creates the objects of every board, as the poll does once the
    // configuration is in place.
    void createObjects()
    {
        for (int b = 0; b <= 22; ++b)
            data->board(b);
        data->processPendingBoards();
    }
    model::Mains *object(int board) { return data->board(board); }

    // The fixture unit of the component tests: XFM 1, both inputs, PBM
    // panel boards 5 (logical id 4) and 6 (id 3), SFM panel boards 17 (id 2)
    // and 18 (id 1), and subfeed modules 19 (breakers 1 and 2, logical ids 3
    // and 1) and 20 (breaker 1, id 2).
    void buildFixtureUnit()
    {
        enable(1);
        enable(2);
        enable(3);
        panelBoard(5, 4);
        panelBoard(6, 3);
        breaker(5, 1);
        panelBoard(17, 2);
        panelBoard(18, 1);
        breaker(17, 1);
        enable(19);
        breaker(19, 1, 3);
        breaker(19, 2, 1);
        enable(20);
        breaker(20, 1, 2);
        createObjects();
    }

    static EventTestRecord *readRecord(EventTestRecord *record)
    {
        GblDataReadEventTestRecord(record);
        return record;
    }

    FreshStore store;
    ServiceSettings settings;
    Pelmora::IFormatsSettings formats;
    Pelmora::PresentationManager pm;
    std::unique_ptr<Model::DataModel> data;
    Presenter *configuration;       // owned by pm
    RoleShell *shell;               // owned by pm
    RecordingAudit *audit;          // owned by pm
    App::ServicePresenter *service; // owned by pm
};

inline QVariantMap component(int board, int slot)
{
    return {{QStringLiteral("board"), board}, {QStringLiteral("slot"), slot}};
}

} // namespace ServiceTest
