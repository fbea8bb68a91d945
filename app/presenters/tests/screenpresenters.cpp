/*
 * Builds a set of presenters on a test presentation, with prepared node records, settings and a
 * log file for them to show. BatterySettingsStandIn holds three voltages and run times in memory
 * and notes each write. The ScreenPresenters constructor prepares the data first and registers the
 * presenters last; the destructor takes things down in the order their pointers require.
 * fillLogs() is a separate step that adds entries to the logs.
 */
#include "screenpresenters.h"

#include <auditlogpresenter.h>
#include <batteryinformationpanelpresenter.h>
#include <initboardspresenter.h>
#include <orsanaservicesoperationspresenter.h>

#include <datamodel.h>
#include <gbldata.h>
#include <imcplogpresenter.h>
#include <imenuhistorypresenter.h>
#include <isettings.h>
#include <presentationmanager.h>
#include <testpresentation.h>

#include <QDir>
#include <QFile>

QVariantList BatterySettingsStandIn::batteryTempDisconnectSettingsFields()
{
    return {static_cast<int>(Pelmora::ISettings::BatteryDisconnectTemperatureLimit),
            static_cast<int>(Pelmora::ISettings::BatteryWarningTemperatureLimit)};
}

int BatterySettingsStandIn::getVoltageForBreakerPoint(int index)
{
    return index >= 0 && index < 3 ? m_voltages[index] : 0;
}

int BatterySettingsStandIn::getRunTimeForBreakerPoint(int index)
{
    return index >= 0 && index < 3 ? m_runTimes[index] : 0;
}

void BatterySettingsStandIn::setVoltageForBreakerPoint(int index, int voltage)
{
    // The write is noted before the range check, so a call with index 3 shows up in m_writes
    // though it changes no voltage. The QVariant wrapper makes the list one entry; appended bare,
    // its three elements would be added singly.
    m_writes.append(QVariant(QVariantList{QStringLiteral("voltage"), index, voltage}));
    if (index >= 0 && index < 3)
        m_voltages[index] = voltage;
}

void BatterySettingsStandIn::setRunTimeForBreakerPoint(int index, int runTime)
{
    m_writes.append(QVariant(QVariantList{QStringLiteral("runTime"), index, runTime}));
    if (index >= 0 && index < 3)
        m_runTimes[index] = runTime;
}

ScreenPresenters::ScreenPresenters()
    : m_previousCwd(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path()); // the audit log's file
    release_share();
    // Nodes 3 to 7 are five boards, the number the log text below reports. The records are written
    // after release_share(), so that they land in the fresh store.
    for (unsigned node = 3; node <= 7; ++node) {
        NodeStatusRecord status{};
        status.communicationStatus = 1;
        GblDataWriteNodeStatusRecord(&status, node);
    }
    QFile log(logFile());
    if (log.open(QIODevice::WriteOnly))
        log.write("Dec 14 08:00:01 vce mcp[311]: started\n"
                  "Dec 14 08:00:02 vce mcp[311]: bus up, 5 boards answering\n"
                  "Dec 14 08:00:05 vce mcp[311]: settings loaded from the unit\n");
    // Closing flushes the text to disk before the log presenter is given the path.
    log.close();

    m_presentation = std::make_unique<PelmoraTest::TestPresentation>();
    auto &pm = m_presentation->manager();
    auto &settings = m_presentation->settings();
    // The values are set before the presenters are created, so one that reads them in its
    // constructor finds them.
    settings.setSettingValue(Pelmora::ISettings::OrsanaServiceLocalName, QStringLiteral("Vandrel Service North"));
    settings.setSettingValue(Pelmora::ISettings::OrsanaServiceLocalContactInformation,
                             QStringLiteral("+1 555 0100, service@vandrel.example"));
    settings.setSettingValue(Pelmora::ISettings::BatteryDisconnectTemperatureLimit, 45);
    settings.setSettingValue(Pelmora::ISettings::BatteryWarningTemperatureLimit, 40);
    m_data = std::make_unique<Model::DataModel>(&pm);

    auto *initBoards = new App::InitBoardsPresenter(m_data.get());
    initBoards->setCompletionPause(50);
    pm.registerInitBoardsPresenter(initBoards);
    // The formats presenter is dereferenced here, so the test presentation must already have
    // registered one.
    pm.registerOrsanaServicesOperations(
        new App::OrsanaServicesOperationsPresenter(m_data.get(), settings, *pm.formatsSettingsPresenter()));
    pm.registerAuditLogPresenter(new App::AuditLogPresenter(pm));
    pm.registerBatterySettingsPresenter(new BatterySettingsStandIn(settings));
    pm.registerBatteryInformationPanelPresenter(new App::BatteryInformationPanelPresenter);
    pm.registerMcpLogPresenter(new Pelmora::IMcpLogPresenter(pm, logFile()));
}

ScreenPresenters::~ScreenPresenters()
{
    // The presentation goes first because its presenters were given pointers to the data model.
    // The working directory is restored in this body, before the member m_dir is destroyed.
    m_presentation.reset();
    m_data.reset();
    release_share();
    QDir::setCurrent(m_previousCwd);
}

QString ScreenPresenters::logFile() const
{
    return m_dir.filePath(QStringLiteral("mcp.log"));
}

void ScreenPresenters::fillLogs()
{
    auto &pm = m_presentation->manager();
    if (auto *history = pm.menuHistoryPresenter()) {
        // The same entry is sent twice on purpose of a repeat, followed by a different one, so the
        // history sees both cases.
        history->update(Pelmora::IMenuHistoryPresenter::Status, 2, QStringLiteral("Battery Log"));
        history->update(Pelmora::IMenuHistoryPresenter::Status, 2, QStringLiteral("Battery Log"));
        history->update(Pelmora::IMenuHistoryPresenter::Status, 1, QStringLiteral("Energy Log"));
    }
    if (auto *audit = pm.auditLogPresenter()) {
        audit->login(2);
        audit->logout();
        audit->login(3);
    }
    // The call goes by name through the meta-object system, so getLog must stay a slot or
    // invokable; renaming it would still compile and fail only at run time.
    if (auto *mcp = pm.mcpLogPresenter())
        QMetaObject::invokeMethod(mcp, "getLog");
}
