#pragma once

// Presenters the data model talks to, reduced to what the tests watch: the
// shell (status codes, user role), the import (its two signals), the
// service presenter (its abort timer), and the program's own presentation
// manager slot for the status presenter with its event table.

#include "filteredeventdatamodel.h"

#include <iimportsettingspresenter.h>
#include <iservicepresenter.h>
#include <ishellpresenter.h>
#include <presentationmanager.h>

#include <QList>

class TestShell : public Pelmora::IShellPresenter
{
    Q_OBJECT
public:
    using IShellPresenter::IShellPresenter;

    // Every status code the shell was given, in order.
    QList<int> statusCodes;
    UserRole role = ObserverRole;

    void setStatusMessagesType(Pelmora::IShellPresenter::StatusMessagesType type,
                               const QString &paramValue = QString()) override
    {
        statusCodes.append(int(type));
        IShellPresenter::setStatusMessagesType(type, paramValue);
    }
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

class TestImport : public Pelmora::IImportSettingsPresenter
{
    Q_OBJECT
public:
    bool importSettings(uint, const QString &) override { return false; }
};

// The program's service presenter offers startAbortTimer(); a stand-in in
// its slot (withAbortTimer false) does not.
class TestService : public Pelmora::IServicePresenter
{
    Q_OBJECT
public:
    QString title() const override { return {}; }
    QUrl item() const override { return {}; }
    QAbstractItemModel *items() const override { return nullptr; }
    QAbstractItemModel *upsState() const override { return nullptr; }
};

class TestAbortingService : public TestService
{
    Q_OBJECT
public:
    int abortTimerStarts = 0;
public Q_SLOTS:
    void startAbortTimer() { ++abortTimerStarts; }
};

class TestStatusPresenter : public Pelmora::IPresenter
{
    Q_OBJECT
public:
    explicit TestStatusPresenter(Model::DataModel *model)
        : eventSource(new App::FilteredEventDataModel(this, model))
    {
    }
    App::FilteredEventDataModel *eventSource; // child
};

// The program's presentation manager adds the status presenter's slot.
class TestPresentationManager : public Pelmora::PresentationManager
{
    Q_OBJECT
    Q_PROPERTY(TestStatusPresenter *statusPresenter READ statusPresenter CONSTANT)
public:
    using PresentationManager::PresentationManager;

    TestStatusPresenter *statusPresenter() const { return m_status; }
    void setStatusPresenter(TestStatusPresenter *presenter)
    {
        m_status = presenter;
        addCustomPresenter(presenter);
    }

private:
    TestStatusPresenter *m_status = nullptr;
};
