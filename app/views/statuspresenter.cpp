#include "statuspresenter.h"

#include "breakermeterdatamodel.h"
#include "breakerstatuslistmodel.h"
#include "inputmeterdatamodel.h"
#include "logging.h"
#include "mainmeterdatamodel.h"
#include "sfmmeterdatamodel.h"
#include "transformermeterdatamodel.h"

#include <activealarmfiltermodel.h>
#include <boardindex.h>
#include <breaker.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <filteredeventdatamodel.h>
#include <iformatssettings.h>
#include <ionelinepresenter.h>
#include <isettings.h>
#include <ishellpresenter.h>
#include <mains.h>
#include <presentationmanager.h>
#include <rolegate.h>
#include <presenterregistration.h>

#include <QtQml>

#include <algorithm>

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;
using Board = ConfigureUnitPresenter::UnitBoards;

// Meter reset kinds of the data model's reset request.
enum ResetKind { EnergyReset = 1, PeakDemandReset = 2, PeakCurrentReset = 3 };
// The slot of a reset that covers every breaker of a board.
constexpr int AllBreakers = 255;

QVariantMap rowMap(int board, int breaker)
{
    return {{QStringLiteral("board"), board}, {QStringLiteral("breaker"), breaker}};
}

} // namespace

StatusPresenter::StatusPresenter(Model::DataModel *dataModel, QObject *settings,
                                 Pelmora::IFormatsSettings &formats)
    : m_eventSource(new FilteredEventDataModel(this, dataModel))
    , m_eventLogProxy(new Pelmora::ActiveAlarmFilterModel(formats, this))
    , m_dataModel(dataModel)
    , m_mainMeterModel(new MainMeterDataModel(this))
    , m_inputMeterModel(new InputMeterDataModel(this))
    , m_breakerMeterModel(new BreakerMeterDataModel(this))
    , m_sfmMeterModel(new SFMMeterDataModel(this))
    , m_transformerMeterModel(new TransformerMeterDataModel(this))
    , m_breakerStatusModel(new BreakerStatusListModel(this, dataModel))
{
    static const int qmlType = qmlRegisterUncreatableType<StatusPresenter>(
            "App", 1, 0, "StatusPresenter", QString::fromLatin1(Pelmora::presentationLayerReason()));
    Q_UNUSED(qmlType)

    if (auto *store = qobject_cast<Pelmora::ISettings *>(settings))
        connect(store, &Pelmora::ISettings::valueChanged, this, &StatusPresenter::valueChanged);
    else
        qCWarning(lcViews) << "the status presenter was given no settings store; it follows no setting";
    if (m_dataModel)
        connect(m_dataModel, &Model::DataModel::newMainsCreated, this, &StatusPresenter::handleNewMainsCreated);

    m_eventLogProxy->setSourceModel(m_eventSource);
    m_eventLogProxy->setDynamicSortFilter(true);
    m_eventLogProxy->sort(1, Qt::DescendingOrder);
    Q_EMIT m_eventLogProxy->layoutChanged();
}

StatusPresenter::~StatusPresenter()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_mainStatusConnections))
        disconnect(connection);
}

void StatusPresenter::init()
{
    Pelmora::PresentationManager *manager = m_dataModel ? m_dataModel->presentationManager() : nullptr;
    if (!manager) {
        qCWarning(lcViews) << "the status presenter has no presentation manager";
        return;
    }
    m_configureUnit = qobject_cast<Unit *>(manager->configureUnitPresenter());
    if (m_configureUnit) {
        connect(m_configureUnit.data(), &Unit::panelConfigUpdateComplete, this,
                &StatusPresenter::processPanelConfigChanged, Qt::UniqueConnection);
        for (int b = BoardIndex::INPUT_1; b <= BoardIndex::SFMLAST; ++b) {
            const QString name = QString::fromLatin1(unitBoardNames[b]);
            m_groupBoardMap.insert(name, b);
            const int offset = m_configureUnit->getBreakerSettingOffset(Board(b), 0);
            if (offset >= 0)
                m_groupBoardMap.insert(name + Unit::settingInstancePath(offset + Unit::BreakerEnabled), b);
        }
    } else {
        qCWarning(lcViews) << "the status presenter found no unit configuration presenter";
    }
    m_oneLine = OneLineLink(manager->oneLinePresenter());
    m_oneLine.connect("selectedBoardIdChanged", this, SLOT(onSelectedBoardChanged()));
}

void StatusPresenter::handleLanguageChanged()
{
    m_breakerStatusModel->handleLanguageChanged();
    m_mainMeterModel->handleLanguageChanged();
    m_inputMeterModel->handleLanguageChanged();
    m_breakerMeterModel->handleLanguageChanged();
    m_sfmMeterModel->handleLanguageChanged();
    m_transformerMeterModel->handleLanguageChanged();
    m_eventSource->handleLanguageChanged();
}

// --- Setting forwarding ------------------------------------------------------

QVariant StatusPresenter::settingValue(int setting)
{
    return value(setting);
}

void StatusPresenter::setSettingValue(int setting, const QVariant &value)
{
    if (m_configureUnit && mayConfigure("changing a board's configuration"))
        m_configureUnit->setSettingValue(Board(m_selectedBoard), setting, value);
}

QString StatusPresenter::settingType(int setting)
{
    return m_configureUnit ? m_configureUnit->settingType(setting) : QString();
}

QString StatusPresenter::settingLabel(int setting)
{
    return m_configureUnit ? m_configureUnit->settingLabel(setting) : QString();
}

QStringList StatusPresenter::optionsForSetting(int setting)
{
    return m_configureUnit ? m_configureUnit->optionsForSetting(Board(m_selectedBoard), setting) : QStringList();
}

QString StatusPresenter::suffixForSetting(int setting)
{
    return m_configureUnit ? m_configureUnit->suffixForSetting(setting) : QString();
}

int StatusPresenter::visibilitySetting(int setting)
{
    return m_configureUnit ? m_configureUnit->visibilitySetting(setting) : -1;
}

double StatusPresenter::minimumValue(int setting)
{
    return m_configureUnit ? m_configureUnit->minimumValue(setting) : 0.0;
}

double StatusPresenter::maximumValue(int setting)
{
    return m_configureUnit ? m_configureUnit->maximumValue(setting) : 0.0;
}

QVariant StatusPresenter::visibilityValue(int setting)
{
    return m_configureUnit ? m_configureUnit->visibilityValue(setting) : QVariant();
}

QVariant StatusPresenter::valueForOption(int setting, int optionIndex)
{
    return m_configureUnit ? m_configureUnit->valueForOption(Board(m_selectedBoard), setting, optionIndex)
                           : QVariant();
}

int StatusPresenter::optionForValue(int setting, const QVariant &value)
{
    return m_configureUnit ? m_configureUnit->optionForValueBoard(Board(m_selectedBoard), setting, value) : -1;
}

int StatusPresenter::decimals(int setting)
{
    return m_configureUnit ? m_configureUnit->decimals(setting) : 0;
}

QString StatusPresenter::regExValidator(int setting)
{
    return m_configureUnit ? m_configureUnit->regExValidator(setting) : QString();
}

QVariant StatusPresenter::params(int setting)
{
    return m_configureUnit ? m_configureUnit->params(setting) : QVariant();
}

int StatusPresenter::indentLevel(int)
{
    return 0;
}

bool StatusPresenter::readOnly(int setting)
{
    return m_configureUnit && m_configureUnit->readOnly(setting, QVariantList());
}

QList<int> StatusPresenter::settingsToUpdate(int setting)
{
    return m_configureUnit ? m_configureUnit->settingsToUpdate(Board(m_selectedBoard), setting) : QList<int>();
}

QVariant StatusPresenter::settingValueUpdated(int settingToUpdate, int settingUpdated, const QVariant &settingValue,
                                              const QVariantList &changedVals)
{
    if (!m_configureUnit)
        return {};
    return m_configureUnit->settingValueUpdatedBoard(Board(m_selectedBoard), settingToUpdate, settingUpdated,
                                                     settingValue, changedVals);
}

bool StatusPresenter::validate(const QVariantList &changedVals)
{
    return m_configureUnit && mayConfigure("validating a board's configuration")
            && m_configureUnit->validate(Board(m_selectedBoard), changedVals, false, false);
}

QString StatusPresenter::saveQuestion(const QVariantList &changedVals) const
{
    return m_configureUnit ? m_configureUnit->saveQuestion(Board(m_selectedBoard), changedVals) : QString();
}

QString StatusPresenter::lastValidationResults()
{
    return m_configureUnit ? m_configureUnit->lastValidationResults(Board(m_selectedBoard)) : QString();
}

void StatusPresenter::saveComplete()
{
    if (m_configureUnit && mayConfigure("saving a board's configuration"))
        m_configureUnit->saveComplete(Board(m_selectedBoard), false);
    updateBreakerList();
}

QVariantList StatusPresenter::getBoardList()
{
    return m_breakerStatusModel->items();
}

QStringList StatusPresenter::optionList(int setting) const
{
    return m_configureUnit ? m_configureUnit->optionList(Board(m_selectedBoard), setting) : QStringList();
}

void StatusPresenter::setEventItem(int item)
{
    m_eventSource->setItem(item);
}

// --- Reading the selected board ----------------------------------------------

model::Mains *StatusPresenter::boardObject() const
{
    return m_dataModel ? m_dataModel->board(m_selectedBoard) : nullptr;
}

bool StatusPresenter::isPanelBoard(int board) const
{
    return m_configureUnit && m_configureUnit->isPanelBoard(Board(board));
}

QVariant StatusPresenter::value(int setting) const
{
    return m_configureUnit ? m_configureUnit->settingValue(Board(m_selectedBoard), setting) : QVariant();
}

QVariant StatusPresenter::breakerValue(int slot, int member) const
{
    // Boards without breaker blocks have no offset: reading through it
    // would land on another setting.
    const int offset = getBreakerSettingOffset(slot);
    return offset < 0 ? QVariant() : value(offset + member);
}

int StatusPresenter::option(int setting, const QVariant &value) const
{
    return m_configureUnit ? m_configureUnit->optionForValue(setting, value, QVariantList()) : -1;
}

int StatusPresenter::getBreakerSettingOffset(int slot) const
{
    return m_configureUnit ? m_configureUnit->getBreakerSettingOffset(Board(m_selectedBoard), slot) : -1;
}

QList<int> StatusPresenter::breakerList() const
{
    QList<int> list = m_configureUnit ? m_configureUnit->breakerList(Board(m_selectedBoard)) : QList<int>();
    std::sort(list.begin(), list.end());
    return list;
}

int StatusPresenter::panelMainsRating() const
{
    return breakerValue(0, Unit::BreakerRating).toInt();
}

int StatusPresenter::panelLayout() const
{
    if (!m_configureUnit)
        return -1;
    return m_configureUnit->optionForValueBoard(Board(m_selectedBoard), Unit::PanelBoardLayout,
                                                value(Unit::PanelBoardLayout));
}

int StatusPresenter::numPanelPoles() const
{
    return value(Unit::NumPanelBoardPoles).toInt();
}

bool StatusPresenter::selectablePolePhasing() const
{
    return option(Unit::SelectablePolePhasing, value(Unit::SelectablePolePhasing)) != 0;
}

int StatusPresenter::breakerRating(int breaker) const
{
    return breakerValue(breaker, Unit::BreakerRating).toInt();
}

int StatusPresenter::numPoles(int breaker) const
{
    if (breaker > 0 && BoardIndex::isSfm(m_selectedBoard))
        return 1;
    return breakerValue(breaker, Unit::BreakerNumPoles).toInt();
}

int StatusPresenter::breakerState(int breaker) const
{
    model::Mains *board = boardObject();
    if (!board)
        return 0;
    int state = model::ModelObject::OpenOrUnknown;
    if (breaker <= 0) {
        state = board->stateCode();
    } else if (const QSharedPointer<model::Breaker> object = board->breaker(breaker)) {
        state = object->stateCode();
    }
    return state == model::ModelObject::OpenOrUnknown ? 0 : state;
}

int StatusPresenter::breakerNeutralLocation(int breaker) const
{
    const QVariant location = breakerValue(breaker, Unit::NeutralLocation);
    if (!location.isValid())
        return Unit::NeutralNone;
    return option(Unit::NeutralLocation, location);
}

QList<QString> StatusPresenter::breakerPolePhases(int breaker) const
{
    int poles = numPoles(breaker);
    if (breakerNeutralLocation(breaker) != 0)
        --poles;
    // Only the first three poles carry a phase.
    poles = std::min(poles, 3);
    QList<QString> phases;
    static const int phaseSettings[3] = {Unit::Pole1Phase, Unit::Pole2Phase, Unit::Pole3Phase};
    for (int k = 0; k < poles; ++k) {
        switch (breakerValue(breaker, phaseSettings[k]).toInt()) {
        case 0:
            phases.append(tr("A"));
            break;
        case 1:
            phases.append(tr("B"));
            break;
        default:
            phases.append(tr("C"));
            break;
        }
    }
    return phases;
}

QVariantList StatusPresenter::getFullBreakerList() const
{
    if (!isPanelBoard(m_selectedBoard))
        return BoardIndex::isSfm(m_selectedBoard) ? m_oneLine.subfeedList() : QVariantList();
    model::Mains *board = boardObject();
    if (!board)
        return {};
    QVariantList rows{rowMap(m_selectedBoard, 0)};
    QList<int> ids = board->breakers().keys();
    std::sort(ids.begin(), ids.end());
    for (int id : qAsConst(ids))
        rows.append(rowMap(m_selectedBoard, id));
    return rows;
}

int StatusPresenter::slotStep() const
{
    // Side by side, a breaker's poles take every other slot.
    return panelLayout() == Unit::PBSideBySide ? 2 : 1;
}

void StatusPresenter::updateBreakerList()
{
    const QList<int> breakers = breakerList();
    const int step = slotStep();
    m_slotOccupancy.clear();
    for (int slot = 1; slot <= numPanelPoles(); ++slot) {
        if (m_slotOccupancy.value(slot, false))
            continue;
        if (breakers.contains(slot)) {
            const int poles = numPoles(slot);
            for (int k = 0; k < poles; ++k)
                m_slotOccupancy.insert(slot + k * step, true);
        } else {
            m_slotOccupancy.insert(slot, false);
        }
    }
}

bool StatusPresenter::isSlotAvailable(int slot, int numOfPoles) const
{
    const auto isFree = [this](int s) {
        const auto found = m_slotOccupancy.constFind(s);
        return found != m_slotOccupancy.constEnd() && !found.value();
    };
    if (!isFree(slot))
        return false;
    if (numOfPoles < 2 || numOfPoles > 4)
        return true;
    const int step = slotStep();
    for (int k = 1; k < numOfPoles; ++k) {
        if (!isFree(slot + k * step))
            return false;
    }
    return true;
}

// --- Properties ---------------------------------------------------------------

QStringList StatusPresenter::groups() const
{
    QStringList names;
    const QVariantList panels = m_oneLine.panelList();
    for (const QVariant &board : panels)
        names.append(m_oneLine.panelName(board.toInt()));
    return names;
}

QUrl StatusPresenter::oneLineQml() const
{
    if (isPanelBoard(m_selectedBoard))
        return QUrl(QStringLiteral("qrc:/App/OneLine/PanelOneLine.qml"));
    if (BoardIndex::isSfm(m_selectedBoard))
        return QUrl(QStringLiteral("qrc:/App/OneLine/SFMOneLine.qml"));
    return {};
}

QelModels::AbstractTableModel *StatusPresenter::listModel() const
{
    return m_breakerStatusModel;
}

QList<int> StatusPresenter::listModelSectionSizes() const
{
    return m_breakerStatusModel->sectionSizes();
}

QList<int> StatusPresenter::listModelHeaderSectionSizes() const
{
    return m_breakerStatusModel->headerSectionSizes();
}

QStringList StatusPresenter::listModelHeaderValues() const
{
    return {tr("Status"), QString(), tr("Name")};
}

QelModels::AbstractTableModel *StatusPresenter::meterModel() const
{
    const int b = m_selectedBoard;
    const model::Mains *board = boardObject();
    if (itemNumber() == 0 && board && board->panelBoard)
        return m_mainMeterModel;
    if (BoardIndex::isSfm(b))
        return m_sfmMeterModel;
    if (BoardIndex::isTransformer(b))
        return m_transformerMeterModel;
    if (BoardIndex::isInput(b))
        return m_inputMeterModel;
    return m_breakerMeterModel;
}

QList<int> StatusPresenter::meterSectionsSizes() const
{
    const int b = m_selectedBoard;
    const model::Mains *board = boardObject();
    if (itemNumber() == 0 && board && board->panelBoard)
        return m_mainMeterModel->sectionSizes();
    if (BoardIndex::isPbm(b))
        return m_breakerMeterModel->sectionSizes();
    if (BoardIndex::isSfm(b))
        return m_sfmMeterModel->sectionSizes();
    if (BoardIndex::isTransformer(b))
        return m_transformerMeterModel->sectionSizes();
    if (BoardIndex::isInput(b))
        return m_inputMeterModel->sectionSizes();
    return {};
}

QAbstractItemModel *StatusPresenter::eventLogModel() const
{
    return m_eventLogProxy;
}

QList<int> StatusPresenter::eventLogSectionsSizes() const
{
    return m_eventSource->sectionSizes();
}

QString StatusPresenter::statusDetailsPanelTitle()
{
    if (!m_configureUnit)
        return {};
    const int b = m_selectedBoard;
    if (b >= BoardIndex::INPUT_1 && b <= BoardIndex::XFMLAST)
        return m_configureUnit->settingValue(Board(b), Unit::BoardName).toString();
    // Without a board with breakers (SYSTEM, none) or an item there is no
    // breaker to name.
    const int item = itemNumber();
    const int offset = getBreakerSettingOffset(item);
    if (item < 0 || offset < 0)
        return {};
    return settingValue(offset + Unit::BreakerLabel).toString();
}

bool StatusPresenter::mainsOpen() const
{
    const model::Mains *board = boardObject();
    return board && board->mainBreakerOpen.value();
}

// --- Selection ----------------------------------------------------------------

void StatusPresenter::setSelectedBoard(int board)
{
    if (board == m_selectedBoard)
        return;
    m_selectedBoard = board;
    m_eventSource->setBoard(board);
    Q_EMIT selectedBoardChanged();
}

void StatusPresenter::pointMeterModels(model::Mains *board)
{
    if (!board)
        return;
    const int b = m_selectedBoard;
    const int item = itemNumber();
    if (item == 0 && board->panelBoard) {
        m_mainMeterModel->setDataObject(board);
    } else if (BoardIndex::isSfm(b)) {
        m_sfmMeterModel->setDataObject(board, item);
    } else if (BoardIndex::isTransformer(b)) {
        m_transformerMeterModel->setDataObject(board);
    } else if (BoardIndex::isInput(b)) {
        m_inputMeterModel->setDataObject(board);
    } else {
        const unsigned poles = breakerValue(item, Unit::BreakerNumPoles).toUInt();
        m_breakerMeterModel->setDataObject(int(poles), board->breaker(item));
    }
}

void StatusPresenter::setSelectedItem(const QVariant &item)
{
    if (item == m_selectedItem && item.toInt() != 0) {
        Q_EMIT statusDetailsPanelTitleChanged();
        return;
    }
    m_selectedItem = item;
    if (model::Mains *board = boardObject()) {
        pointMeterModels(board);
        m_eventSource->setItem(itemNumber());
    }
    Q_EMIT selectedItemChanged();
    Q_EMIT meterModelChanged();
    Q_EMIT eventLogModelChanged();
    Q_EMIT statusDetailsPanelTitleChanged();
}

void StatusPresenter::rebuildBreakerStatus()
{
    m_breakerStatusModel->buildModel(getFullBreakerList());
}

void StatusPresenter::setSelectedGroup(int index)
{
    if (!isPanelBoard(m_selectedBoard) || index < 0 || index >= groups().size() || index == m_selectedGroup)
        return;
    m_selectedGroup = index;
    m_selectedBoard = m_oneLine.panelList().value(index).toInt();
    setSelectedItem(0);
    Q_EMIT statusDetailsPanelTitleChanged();
    updateBreakerList();
    Q_EMIT oneLineQmlChanged();
    Q_EMIT selectedGroupChanged();
    rebuildBreakerStatus();
    m_eventSource->setBoard(m_selectedBoard);
    Q_EMIT listModelChanged();
    Q_EMIT listModelHeaderValuesChanged();
    connectMainStatus();
}

void StatusPresenter::onSelectedBoardChanged()
{
    const int selected = m_oneLine.selectedBoardId();
    if (selected != m_selectedBoard) {
        m_selectedBoard = selected;
        Q_EMIT selectedBoardChanged();
    }
    Q_EMIT groupsChanged();

    const int b = m_selectedBoard;
    if (isPanelBoard(b)) {
        const int previousGroup = m_selectedGroup;
        setSelectedItem(0);
        setSelectedGroup(m_oneLine.panelList().indexOf(QVariant(b)));
        Q_EMIT statusDetailsPanelTitleChanged();
        if (m_selectedGroup == previousGroup) {
            Q_EMIT oneLineQmlChanged();
            Q_EMIT selectedGroupChanged();
        }
        updateBreakerList();
        if (model::Mains *board = boardObject()) {
            m_mainMeterModel->setDataObject(board);
            rebuildBreakerStatus();
        }
        m_eventSource->setBoard(b);
        m_eventSource->setItem(itemNumber());
    } else if (BoardIndex::isSfm(b)) {
        const int breaker = m_oneLine.selectedItem().value(QStringLiteral("breaker"), 0).toInt();
        if (breaker != itemNumber()) {
            m_selectedItem = breaker;
            Q_EMIT selectedItemChanged();
        }
        Q_EMIT selectedGroupChanged();
        Q_EMIT statusDetailsPanelTitleChanged();
        if (model::Mains *board = boardObject()) {
            m_sfmMeterModel->setDataObject(board, itemNumber());
            rebuildBreakerStatus();
            m_eventSource->setBoard(b);
            m_eventSource->setItem(itemNumber());
        }
    } else if (b >= BoardIndex::INPUT_1 && b <= BoardIndex::XFMLAST) {
        if (model::Mains *board = boardObject()) {
            if (BoardIndex::isTransformer(b))
                m_transformerMeterModel->setDataObject(board);
            else
                m_inputMeterModel->setDataObject(board);
            m_eventSource->setBoard(b);
            m_eventSource->setItem(0);
            Q_EMIT statusDetailsPanelTitleChanged();
        }
    }
    Q_EMIT meterModelChanged();
    Q_EMIT listModelChanged();
    Q_EMIT listModelHeaderValuesChanged();
    Q_EMIT eventLogModelChanged();
    connectMainStatus();
}

void StatusPresenter::connectMainStatus()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_mainStatusConnections))
        disconnect(connection);
    m_mainStatusConnections.clear();
    m_mainsObject.clear();

    if (!isPanelBoard(m_selectedBoard))
        return;
    model::Mains *board = boardObject();
    if (!board)
        return;
    m_mainsObject = board;
    m_mainStatusConnections.append(
            connect(board, &model::ModelObject::changed, this, &StatusPresenter::mainStatusChanged));
    m_mainStatusConnections.append(
            connect(&board->mainBreakerOpen, &Pelmora::Value::changed, this, &StatusPresenter::mainStatusChanged));
    const QList<int> starts = breakerList();
    for (int slot : starts) {
        const QSharedPointer<model::Breaker> breaker = board->breaker(slot);
        if (!breaker)
            continue;
        m_mainStatusConnections.append(connect(&breaker->state, &Pelmora::Value::changed, this,
                                               [this, slot] { Q_EMIT breakerStatusChanged(slot); }));
    }
}

// --- Configuration and board changes -------------------------------------------

void StatusPresenter::processPanelConfigChanged(int board)
{
    if (board != m_selectedBoard)
        return;
    Q_EMIT statusDetailsPanelTitleChanged();
    if (!boardObject())
        return;
    if (isPanelBoard(board)) {
        Q_EMIT breakerListChanged();
        updateBreakerList();
        connectMainStatus();
    }
    rebuildBreakerStatus();
}

void StatusPresenter::valueChanged(const QString &group, const QString &key)
{
    const auto found = m_groupBoardMap.constFind(group);
    if (found == m_groupBoardMap.constEnd() || found.value() != m_selectedBoard)
        return;
    const auto isKey = [&key](int setting) { return key == Unit::settingKey(setting); };
    if (isKey(Unit::BreakerRating) || isKey(Unit::BreakerNumPoles)) {
        Q_EMIT breakerListChanged();
    } else if (isKey(Unit::Enabled) || isKey(Unit::BoardName) || isKey(Unit::PanelInstalled)) {
        m_selectedGroup = -1;
        Q_EMIT groupsChanged();
        const int position = m_oneLine.panelList().indexOf(QVariant(m_selectedBoard));
        setSelectedGroup(position < 0 ? 0 : position);
    } else if (isKey(Unit::BreakerLabel)) {
        Q_EMIT statusDetailsPanelTitleChanged();
    }
}

void StatusPresenter::handleNewMainsCreated(int board)
{
    if (board != m_selectedBoard)
        return;
    if (model::Mains *object = boardObject()) {
        pointMeterModels(object);
        m_eventSource->setBoard(m_selectedBoard);
        rebuildBreakerStatus();
    }
    Q_EMIT meterModelChanged();
    Q_EMIT listModelChanged();
    Q_EMIT listModelHeaderValuesChanged();
    Q_EMIT eventLogModelChanged();
    connectMainStatus();
}

// --- Administrator actions -------------------------------------------------------

void StatusPresenter::setIsBreakerWizardActive(bool active)
{
    if (active == m_isBreakerWizardActive)
        return;
    m_isBreakerWizardActive = active;
    Q_EMIT isBreakerWizardActiveChanged();
}

bool StatusPresenter::mayConfigure(const char *action) const
{
    // As the configuration tab and the add-breaker wizard offer it: a
    // transformer's settings to the service user alone.
    const bool adminBoard = BoardIndex::isPbm(m_selectedBoard) || BoardIndex::isInput(m_selectedBoard)
            || BoardIndex::isSfm(m_selectedBoard);
    return Pelmora::RoleGate::require(m_dataModel ? m_dataModel->presentationManager() : nullptr,
                                      adminBoard ? Pelmora::IShellPresenter::AdminRole
                                                 : Pelmora::IShellPresenter::ServiceRole,
                                      action);
}

bool StatusPresenter::isAdministrator(const char *action) const
{
    return Pelmora::RoleGate::require(m_dataModel ? m_dataModel->presentationManager() : nullptr,
                                      Pelmora::IShellPresenter::AdminRole, action);
}

void StatusPresenter::requestMeterReset(int kind, int board, int slot, bool isGlobal)
{
    if (!m_dataModel) {
        qCWarning(lcViews) << "no data model; reset" << kind << "of board" << board << "slot" << slot << "not sent";
        return;
    }
    m_dataModel->resetBoard(unsigned(kind), board, slot, isGlobal);
}

void StatusPresenter::deleteBreaker(int board, int breakerStartSlot)
{
    if (!isAdministrator("deleteBreaker"))
        return;
    for (int kind : {EnergyReset, PeakDemandReset, PeakCurrentReset})
        requestMeterReset(kind, board, breakerStartSlot, false);
    if (m_configureUnit)
        m_configureUnit->deleteBreaker(Board(board), breakerStartSlot);
    updateBreakerList();
    setSelectedItem(0);
}

void StatusPresenter::clearPanel(int board)
{
    if (!isAdministrator("clearPanel"))
        return;
    for (int kind : {EnergyReset, PeakDemandReset, PeakCurrentReset})
        requestMeterReset(kind, board, AllBreakers, false);
    if (m_configureUnit)
        m_configureUnit->clearPanel(Board(board));
    updateBreakerList();
    setSelectedItem(0);
}

void StatusPresenter::resetMeters(int kind, bool isGlobal, bool fullPanel)
{
    requestMeterReset(kind, m_selectedBoard, fullPanel ? AllBreakers : itemNumber(), isGlobal);
}

void StatusPresenter::meterResetkWH(bool isGlobal, bool fullPanel)
{
    if (isAdministrator("meterResetkWH"))
        resetMeters(EnergyReset, isGlobal, fullPanel);
}

void StatusPresenter::meterResetPeakDemand(bool isGlobal, bool fullPanel)
{
    if (isAdministrator("meterResetPeakDemand"))
        resetMeters(PeakDemandReset, isGlobal, fullPanel);
}

void StatusPresenter::meterResetPeakCurrent(bool isGlobal, bool fullPanel)
{
    if (isAdministrator("meterResetPeakCurrent"))
        resetMeters(PeakCurrentReset, isGlobal, fullPanel);
}

} // namespace App
