/*
 * Provides the operation list, selected panel, status table and support texts of the
 * remote-service screen. init() ties the list to the shell's user role and fills it; later role
 * changes run loadOperations() again, which rebuilds the rows and then has translateOperations()
 * write their texts. A language change rewrites only the texts and keeps the rows. The selection
 * is a plain row number from which the panel URL is derived.
 */
#include "iorsanaservicesoperationspresenter.h"

#include "isettings.h"
#include "ishellpresenter.h"
#include "orsanaservicesstatusmodel.h"
#include "presentationmanager.h"
#include "rolegate.h"
#include "presenterregistration.h"
#include "tableitem.h"
#include "tablemodel.h"

namespace Pelmora {

IOrsanaServicesOperationsPresenter::IOrsanaServicesOperationsPresenter(
    PresentationManager &manager, ISettings &settings, const IFormatsSettings &formatsSettings)
    : m_manager(manager)
    , m_settings(settings)
    , m_formatsSettings(formatsSettings)
    , m_statusModel(new OrsanaServicesStatusModel(formatsSettings, this))
    , m_operations(new QelModels::TableModel(1, this))
{
    registerPresenterType<IOrsanaServicesOperationsPresenter>("IOrsanaServicesOperationsPresenter");
}

IOrsanaServicesOperationsPresenter::~IOrsanaServicesOperationsPresenter() = default;

void IOrsanaServicesOperationsPresenter::init()
{
    if (IShellPresenter *shell = m_manager.shellPresenter()) {
        // The unique connection lets init() run again without loading the list twice for one role
        // change.
        connect(shell, &IShellPresenter::userRoleChanged,
                this, &IOrsanaServicesOperationsPresenter::loadOperations, Qt::UniqueConnection);
    }
    // Loads once directly, since the signal reports only later changes; without a shell this is
    // the one load init() arranges.
    loadOperations();
}

void IOrsanaServicesOperationsPresenter::handleLanguageChanged()
{
    translateOperations();
    m_statusModel->handleLanguageChanged();
    // The support texts come from the settings, but views are told to read them again along with
    // the new language.
    Q_EMIT supportChanged();
}

QelModels::AbstractTableModel *IOrsanaServicesOperationsPresenter::operationListModel() const
{
    return m_operations;
}

QUrl IOrsanaServicesOperationsPresenter::selectedOperationPanel() const
{
    switch (selectedOperation()) {
    case StatusOperation:
        return QUrl(QStringLiteral("qrc:/Pelmora/Panels/OrsanaServicesOperationsStatusPanel.qml"));
    case SupportOperation:
        return QUrl(QStringLiteral("qrc:/Pelmora/Panels/OrsanaServicesOperationsSupportPanel.qml"));
    case ActionsOperation:
        return QUrl(QStringLiteral("qrc:/Pelmora/Panels/OrsanaServicesOperationsActionsPanel.qml"));
    default:
        return {};
    }
}

void IOrsanaServicesOperationsPresenter::setSelectedOperation(int operation)
{
    // Any number is accepted, also one outside the list, for which selectedOperationPanel() gives
    // an empty URL. The panel shares this notify signal, so both refresh together.
    if (operation == m_selectedOperation)
        return;
    m_selectedOperation = operation;
    Q_EMIT selectedOperationChanged();
}

int IOrsanaServicesOperationsPresenter::selectedOperation() const
{
    return m_selectedOperation;
}

QelModels::AbstractTableModel *IOrsanaServicesOperationsPresenter::statusModel() const
{
    return m_statusModel;
}

QStringList IOrsanaServicesOperationsPresenter::support() const
{
    // Read from the settings at each call, so nothing is cached here; the order, name then contact
    // information, is what views index by.
    return {m_settings.settingValue(ISettings::OrsanaServiceLocalName).toString(),
            m_settings.settingValue(ISettings::OrsanaServiceLocalContactInformation).toString()};
}

bool IOrsanaServicesOperationsPresenter::setModeSupported()
{
    return true;
}

bool IOrsanaServicesOperationsPresenter::cleanBuffersSupported()
{
    return true;
}

bool IOrsanaServicesOperationsPresenter::manualCallSupported()
{
    return true;
}

bool IOrsanaServicesOperationsPresenter::resetDelaySupported()
{
    return true;
}

bool IOrsanaServicesOperationsPresenter::setCallIntervalSupported()
{
    return true;
}

bool IOrsanaServicesOperationsPresenter::setFirstCallSupported()
{
    return true;
}

void IOrsanaServicesOperationsPresenter::update()
{
    m_statusModel->update();
}

void IOrsanaServicesOperationsPresenter::loadOperations()
{
    m_operations->clear();
    // The actions row is last, so leaving it out keeps the other two at rows 0 and 1, matching the
    // Operation values.
    const int rows = actionsAllowed() ? 3 : 2;
    for (int row = 0; row < rows; ++row)
        m_operations->appendRow(new QelModels::TableItem(1));
    Q_EMIT operationListChanged();
    translateOperations();
}

bool IOrsanaServicesOperationsPresenter::actionsAllowed() const
{
    return RoleGate::allows(&m_manager, IShellPresenter::SteerRemoteService);
}

void IOrsanaServicesOperationsPresenter::translateOperations()
{
    const QString texts[] = {tr("Status"), tr("Support"), tr("Actions")};
    // Bounded by the rows present: with two rows, "Actions" is not written. The order of the texts
    // must match the Operation values.
    for (int row = 0; row < m_operations->rowCount() && row < 3; ++row)
        m_operations->setData(m_operations->index(row, 0), texts[row], Qt::DisplayRole);
}

} // namespace Pelmora
