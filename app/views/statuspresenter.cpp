/*
 * Holds the board, panel group and item the status screen shows and serves what depends on them:
 * breaker lists, meter models, event log, title and settings of the selected board. Selection
 * changes pass through select(), which takes a snapshot, moves the selection, refreshes the
 * dependent models and lets announce() signal what differs or was forced. init() must find the
 * unit configuration first; until then setting queries return fallbacks. Deleting, clearing and
 * meter resets are checked for permission and then against the selection, so they act only on what
 * is shown.
 */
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
#include <utility>

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;
using Board = ConfigureUnitPresenter::UnitBoards;

// Meter reset kinds of the data model's reset request.
enum ResetKind { EnergyReset = 1, PeakDemandReset = 2, PeakCurrentReset = 3 };
// The slot of a reset that covers every breaker of a board.
constexpr int AllBreakers = 255;

// The row shape given to the breaker status model; breaker 0 stands for the mains.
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
    // A function static, so the type is registered once however many presenters are created.
    static const int qmlType = qmlRegisterUncreatableType<StatusPresenter>(
            "App", 1, 0, "StatusPresenter", QString::fromLatin1(Pelmora::presentationLayerReason()));
    Q_UNUSED(qmlType)

    if (auto *store = qobject_cast<Pelmora::ISettings *>(settings))
        connect(store, &Pelmora::ISettings::valueChanged, this, &StatusPresenter::valueChanged);
    else
        qCWarning(lcViews) << "the status presenter was given no settings store; it follows no setting";
    if (m_dataModel)
        connect(m_dataModel, &Model::DataModel::newMainsCreated, this, &StatusPresenter::handleNewMainsCreated);

    // The views get the proxy, never the source. Dynamic sorting keeps column 1 in descending
    // order as events arrive.
    m_eventLogProxy->setSourceModel(m_eventSource);
    m_eventLogProxy->setDynamicSortFilter(true);
    m_eventLogProxy->sort(1, Qt::DescendingOrder);
    Q_EMIT m_eventLogProxy->layoutChanged();
}

StatusPresenter::~StatusPresenter()
{
    // Board objects may outlive this presenter, and QObject would drop the connections only after
    // the members here are destroyed.
    for (const QMetaObject::Connection &connection : qAsConst(m_mainStatusConnections))
        disconnect(connection);
}

void StatusPresenter::init()
{
    Pelmora::PresentationManager *manager = m_dataModel ? m_dataModel->presentationManager() : nullptr;
    // Without a manager m_configureUnit stays null, and the setting methods below answer with
    // their fallbacks.
    if (!manager) {
        qCWarning(lcViews) << "the status presenter has no presentation manager";
        return;
    }
    m_configureUnit = qobject_cast<Unit *>(manager->configureUnitPresenter());
    if (m_configureUnit) {
        connect(m_configureUnit.data(), &Unit::panelConfigUpdateComplete, this,
                &StatusPresenter::processPanelConfigChanged, Qt::UniqueConnection);
        // valueChanged() looks a group up by its exact name, so two names lead to each board with
        // breaker blocks: the board's own group and that of its breaker 0. Boards without such
        // blocks have a negative offset and get only the first.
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
    // The link replaces the default one, so the connections must be made after the assignment.
    m_oneLine = OneLineLink(manager->oneLinePresenter());
    m_oneLine.connect("selectedBoardIdChanged", this, SLOT(onSelectedBoardChanged()));
    m_oneLine.connect("panelListChanged", this, SLOT(followPanels()));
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
    // The unit configuration judges each value by the operation it declares.
    if (m_configureUnit)
        m_configureUnit->setSettingValue(Board(m_selection.board), setting, value);
}

void StatusPresenter::setSettingValues(const QVariantList &changedVals)
{
    if (m_configureUnit)
        m_configureUnit->storeSavedValues(Board(m_selection.board), changedVals);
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
    return m_configureUnit ? m_configureUnit->optionsForSetting(Board(m_selection.board), setting) : QStringList();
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
    return m_configureUnit ? m_configureUnit->valueForOption(Board(m_selection.board), setting, optionIndex)
                           : QVariant();
}

int StatusPresenter::optionForValue(int setting, const QVariant &value)
{
    return m_configureUnit ? m_configureUnit->optionForValueBoard(Board(m_selection.board), setting, value) : -1;
}

int StatusPresenter::decimals(int setting)
{
    return m_configureUnit ? m_configureUnit->decimals(setting) : 0;
}

QString StatusPresenter::regExValidator(int setting)
{
    return m_configureUnit ? m_configureUnit->regExValidator(setting) : QString();
}

QString StatusPresenter::textRefusal(int setting, const QString &text)
{
    return m_configureUnit ? m_configureUnit->textRefusal(setting, text) : QString();
}

QString StatusPresenter::valueRefusal(int setting, const QVariant &value)
{
    return m_configureUnit ? m_configureUnit->valueRefusal(Board(m_selection.board), setting, value) : QString();
}

bool StatusPresenter::textFits(int setting, const QString &text)
{
    // With no configuration there is no limit to judge by, so any text fits. validate() answers
    // false in the same state, so the values still do not pass.
    return !m_configureUnit || m_configureUnit->textFits(setting, text);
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
    return m_configureUnit ? m_configureUnit->settingsToUpdate(Board(m_selection.board), setting) : QList<int>();
}

QVariant StatusPresenter::settingValueUpdated(int settingToUpdate, int settingUpdated, const QVariant &settingValue,
                                              const QVariantList &changedVals)
{
    if (!m_configureUnit)
        return {};
    return m_configureUnit->settingValueUpdatedBoard(Board(m_selection.board), settingToUpdate, settingUpdated,
                                                     settingValue, changedVals);
}

bool StatusPresenter::validate(const QVariantList &changedVals)
{
    return m_configureUnit && m_configureUnit->validate(Board(m_selection.board), changedVals, false, false);
}

QString StatusPresenter::saveQuestion(const QVariantList &changedVals) const
{
    return m_configureUnit ? m_configureUnit->saveQuestion(Board(m_selection.board), changedVals) : QString();
}

QString StatusPresenter::lastValidationResults()
{
    return m_configureUnit ? m_configureUnit->lastValidationResults(Board(m_selection.board)) : QString();
}

void StatusPresenter::saveComplete()
{
    if (m_configureUnit)
        m_configureUnit->saveComplete(Board(m_selection.board), false);
    // isSlotAvailable() reads a stored map, which would keep the old poles and slots of a saved
    // breaker until rebuilt here.
    updateBreakerList();
}

QVariantList StatusPresenter::getBoardList()
{
    return m_breakerStatusModel->items();
}

QStringList StatusPresenter::optionList(int setting) const
{
    return m_configureUnit ? m_configureUnit->optionList(Board(m_selection.board), setting) : QStringList();
}

void StatusPresenter::setEventItem(int item)
{
    m_eventSource->setItem(item);
}

// --- Reading the selected board ----------------------------------------------

model::Mains *StatusPresenter::boardObject() const
{
    // Looked up on each call rather than kept, because a board's object can be replaced while the
    // board stays selected. The result may be null.
    return m_dataModel ? m_dataModel->board(m_selection.board) : nullptr;
}

bool StatusPresenter::isPanelBoard(int board) const
{
    // Without a unit configuration no board counts as a panel, which also leaves the selection
    // without a group.
    return m_configureUnit && m_configureUnit->isPanelBoard(Board(board));
}

QVariant StatusPresenter::value(int setting) const
{
    return m_configureUnit ? m_configureUnit->settingValue(Board(m_selection.board), setting) : QVariant();
}

// The member is a breaker setting such as Unit::BreakerRating, and the slot's offset moves it to
// that breaker's block on the selected board. With no block the result is invalid, which callers
// that use toInt() read as 0.
QVariant StatusPresenter::breakerValue(int slot, int member) const
{
    // Boards without breaker blocks have no offset: reading through it
    // would land on another setting.
    const int offset = getBreakerSettingOffset(slot);
    return offset < 0 ? QVariant() : value(offset + member);
}

// Looks the option up without naming a board, unlike optionForValue(), which passes the selected
// one. Without a configuration it gives -1.
int StatusPresenter::option(int setting, const QVariant &value) const
{
    return m_configureUnit ? m_configureUnit->optionForValue(setting, value, QVariantList()) : -1;
}

int StatusPresenter::getBreakerSettingOffset(int slot) const
{
    return m_configureUnit ? m_configureUnit->getBreakerSettingOffset(Board(m_selection.board), slot) : -1;
}

QList<int> StatusPresenter::breakerList() const
{
    QList<int> list = m_configureUnit ? m_configureUnit->breakerList(Board(m_selection.board)) : QList<int>();
    std::sort(list.begin(), list.end());
    return list;
}

int StatusPresenter::panelMainsRating() const
{
    // Block 0 belongs to the mains, so its rating is the panel's.
    return breakerValue(0, Unit::BreakerRating).toInt();
}

int StatusPresenter::panelLayout() const
{
    if (!m_configureUnit)
        return -1;
    // The layout's options are looked up for the selected board. A result of -1 means unknown, and
    // the phase methods below then give no phases.
    return m_configureUnit->optionForValueBoard(Board(m_selection.board), Unit::PanelBoardLayout,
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
    // Breakers of a subfeed module count as single pole whatever their setting says; only breaker
    // 0 reads its stored number.
    if (breaker > 0 && BoardIndex::isSfm(m_selection.board))
        return 1;
    return breakerValue(breaker, Unit::BreakerNumPoles).toInt();
}

// Breaker 0 or below reads the state of the board itself. An unknown state, a missing board and a
// missing breaker all come out as 0, so callers cannot tell them apart.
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
    // A slot without a breaker block has no neutral, and its invalid value is not taken to the
    // option lookup.
    if (!location.isValid())
        return Unit::NeutralNone;
    return option(Unit::NeutralLocation, location);
}

QList<QString> StatusPresenter::breakerPolePhases(int breaker) const
{
    // The neutral takes one pole away from the phases. Four poles with a neutral leave three
    // phases, two leave one, and with no poles the loop below does not run.
    int poles = numPoles(breaker);
    if (breakerNeutralLocation(breaker) != 0)
        --poles;
    // Only the first three poles carry a phase.
    poles = std::min(poles, 3);
    QList<QString> phases;
    static const int phaseSettings[3] = {Unit::Pole1Phase, Unit::Pole2Phase, Unit::Pole3Phase};
    for (int k = 0; k < poles; ++k) {
        // 0 is A, 1 is B and any other number reads as C. A missing value converts to 0 and so
        // reads as A.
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

int StatusPresenter::slotPhase(int slot) const
{
    const int layout = panelLayout();
    // Only power board panels with a known layout have a phase per slot; for anything else the
    // answer is -1.
    return BoardIndex::isPbm(m_selection.board) && layout >= 0 ? UnitCatalogue::slotPhase(layout, slot) : -1;
}

// Works from the poles and neutral passed in, not from stored settings as breakerPolePhases()
// does, so it can answer for a breaker that is not configured yet.
QVariantList StatusPresenter::defaultPolePhases(int slot, int numPoles, int neutral) const
{
    const int layout = panelLayout();
    if (!BoardIndex::isPbm(m_selection.board) || layout < 0)
        return {};
    // Three poles with a neutral give two phases, and four poles without one are cut to three.
    const int phasePoles = std::min(numPoles - (neutral != Unit::NeutralNone ? 1 : 0), 3);
    QVariantList phases;
    for (int q = 0; q < phasePoles; ++q)
        phases.append(UnitCatalogue::branchPolePhase(layout, slot, numPoles, neutral, q));
    return phases;
}

// A panel board gives its mains first and then its breakers by number, so breakers 5 and 2 give
// rows 0, 2, 5. A subfeed module that is no panel takes the one-line view's subfeed list instead;
// other boards give no rows.
QVariantList StatusPresenter::getFullBreakerList() const
{
    if (!isPanelBoard(m_selection.board))
        return BoardIndex::isSfm(m_selection.board) ? m_oneLine.subfeedList() : QVariantList();
    model::Mains *board = boardObject();
    if (!board)
        return {};
    QVariantList rows{rowMap(m_selection.board, 0)};
    QList<int> ids = board->breakers().keys();
    std::sort(ids.begin(), ids.end());
    for (int id : qAsConst(ids))
        rows.append(rowMap(m_selection.board, id));
    return rows;
}

int StatusPresenter::slotStep() const
{
    // Side by side, a breaker's poles take every other slot.
    return panelLayout() == Unit::PBSideBySide ? 2 : 1;
}

// Records for each slot of the selected panel whether a pole covers it. In a side by side panel, a
// three pole breaker at slot 1 marks slots 1, 3 and 5 and leaves 2 and 4 to be judged on their
// own. The map is not tied to the board number, so it must be rebuilt whenever the board or its
// breakers change.
void StatusPresenter::updateBreakerList()
{
    const QList<int> breakers = breakerList();
    const int step = slotStep();
    m_slotOccupancy.clear();
    for (int slot = 1; slot <= numPanelPoles(); ++slot) {
        // A slot already covered by an earlier breaker keeps its mark; going on would overwrite it
        // with free.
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

// Answers from the map updateBreakerList() last built, so that must have run for the selected
// board.
bool StatusPresenter::isSlotAvailable(int slot, int numOfPoles) const
{
    const auto isFree = [this](int s) {
        const auto found = m_slotOccupancy.constFind(s);
        // A slot with no entry counts as taken, which stops a breaker from running off the panel.
        // With 12 slots side by side, three poles at slot 9 need 9, 11 and 13, and 13 has no
        // entry.
        return found != m_slotOccupancy.constEnd() && !found.value();
    };
    if (!isFree(slot))
        return false;
    // Pole counts outside 2 to 4 are judged by the starting slot alone.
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
    // The names keep the order of the panel list. groupOf() and setSelectedGroup() use positions
    // in that list as group indexes, so sorting or skipping here would select the wrong panel.
    const QVariantList panels = m_oneLine.panelList();
    for (const QVariant &board : panels)
        names.append(m_oneLine.panelName(board.toInt()));
    return names;
}

QUrl StatusPresenter::oneLineQml() const
{
    // Tested before the module kind, because a subfeed module can itself be a panel board and then
    // takes the panel drawing.
    if (isPanelBoard(m_selection.board))
        return QUrl(QStringLiteral("qrc:/App/OneLine/PanelOneLine.qml"));
    if (BoardIndex::isSfm(m_selection.board))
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
    const int b = m_selection.board;
    const model::Mains *board = boardObject();
    // The mains of a panel comes first, so a module that is a panel board shows main meters for
    // item 0 and module meters for its other items. pointMeterModels() must keep the same order,
    // or the view would show a model that was not given the selected board.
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

// Chooses in step with meterModel(), except that a board of no known kind gets an empty list here
// while meterModel() falls back to the breaker model.
QList<int> StatusPresenter::meterSectionsSizes() const
{
    const int b = m_selection.board;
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
    const int b = m_selection.board;
    // Boards in this range are titled by their own name; the others take the label of the selected
    // breaker.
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
    // With no board object the mains reads as not open.
    return board && board->mainBreakerOpen.value();
}

// --- Selection ----------------------------------------------------------------

struct StatusPresenter::Shown
{
    Selection selection;
    QStringList groups;
    QUrl oneLineQml;
    bool mainsOpen;
    QString title;
    QelModels::AbstractTableModel *meterModel;
    QList<int> meterSizes;
    QList<int> eventSizes;
};

// Read by select() before a change and by announce() after it. The values are matched to the
// members of Shown by position, so both lists must keep the same order. A new property that
// depends on the selection needs a member here and a comparison in announce(), or its changes are
// signalled only when forced.
StatusPresenter::Shown StatusPresenter::shown()
{
    return {m_selection,
            groups(),
            oneLineQml(),
            mainsOpen(),
            statusDetailsPanelTitle(),
            meterModel(),
            meterSectionsSizes(),
            eventLogSectionsSizes()};
}

// Gives -1 for a board that is no panel, and also for a panel the one-line view does not list.
int StatusPresenter::groupOf(int board) const
{
    return isPanelBoard(board) ? m_oneLine.panelList().indexOf(QVariant(board)) : -1;
}

// Forced notes name the parts to refresh and signal even if their values turn out equal. Without
// any, selecting the same board and item again only works out the group anew and signals real
// differences.
void StatusPresenter::select(int board, const QVariant &item, unsigned forced)
{
    // Must be read before the selection moves, or there would be nothing to compare with.
    const Shown before = shown();
    const bool boardMoved = board != m_selection.board;
    const bool itemMoved = item != m_selection.item;
    m_selection = {board, groupOf(board), item};
    if (boardMoved) {
        // The models may be the same objects as before while their contents belong to another
        // board, which the comparison in announce() cannot see. These notes are therefore forced.
        forced |= ListNote | MeterNote | EventsNote;
        m_eventSource->setBoard(board);
    }
    // Runs for an unchanged board too when the list is forced, which is how a replaced board
    // object gets its connections.
    if (forced & ListNote)
        followBoard();
    if (itemMoved || (forced & (ItemNote | MeterNote)))
        followItem();
    // Signals come last, so a slot that reads any property finds the models already refreshed.
    announce(before, forced);
}

void StatusPresenter::followBoard()
{
    updateBreakerList();
    rebuildBreakerStatus();
    connectMainStatus();
}

void StatusPresenter::followItem()
{
    // Without a board object the meter models and the event filter keep what they were last given.
    if (model::Mains *board = boardObject()) {
        pointMeterModels(board);
        m_eventSource->setItem(itemNumber());
    }
}

void StatusPresenter::announce(const Shown &before, unsigned notes)
{
    const Shown now = shown();
    // Comparing only adds notes; one that select() forced stays set when nothing differs.
    const auto note = [&notes](bool changed, Note n) {
        if (changed)
            notes |= n;
    };
    note(now.selection.board != before.selection.board, BoardNote);
    note(now.groups != before.groups, GroupsNote);
    note(now.selection.group != before.selection.group, GroupNote);
    note(now.selection.item != before.selection.item, ItemNote);
    note(now.oneLineQml != before.oneLineQml, OneLineNote);
    note(now.mainsOpen != before.mainsOpen, MainsNote);
    note(now.title != before.title, TitleNote);
    note(now.meterModel != before.meterModel, MeterNote);
    note(now.meterSizes != before.meterSizes, MeterSizesNote);
    note(now.eventSizes != before.eventSizes, EventSizesNote);

    // The groups before the group, so that a box has its entries before
    // its index moves.
    const std::pair<Note, void (StatusPresenter::*)()> order[] = {
        {BoardNote, &StatusPresenter::selectedBoardChanged},
        {GroupsNote, &StatusPresenter::groupsChanged},
        {GroupNote, &StatusPresenter::selectedGroupChanged},
        {ItemNote, &StatusPresenter::selectedItemChanged},
        {OneLineNote, &StatusPresenter::oneLineQmlChanged},
        {MainsNote, &StatusPresenter::mainStatusChanged},
        {TitleNote, &StatusPresenter::statusDetailsPanelTitleChanged},
        {MeterNote, &StatusPresenter::meterModelChanged},
        {MeterSizesNote, &StatusPresenter::meterSectionSizesChanged},
        {ListNote, &StatusPresenter::listModelChanged},
        {ListNote, &StatusPresenter::listModelHeaderValuesChanged},
        {EventsNote, &StatusPresenter::eventLogModelChanged},
        {EventSizesNote, &StatusPresenter::eventLogSectionSizesChanged},
    };
    // The array order is the order of the signals. Each entry fires at most once per call, even if
    // its note was both forced and found by comparison, and one note can serve two entries, as
    // ListNote does.
    for (const auto &entry : order) {
        if (notes & entry.first)
            Q_EMIT(this->*entry.second)();
    }
}

void StatusPresenter::setSelectedBoard(int board)
{
    // The item is carried over and then read as an item of the new board.
    if (board != m_selection.board)
        select(board, m_selection.item);
}

// Points only the model that meterModel() returns for this selection; the others keep their
// earlier object. The order of the tests must match that method.
void StatusPresenter::pointMeterModels(model::Mains *board)
{
    if (!board)
        return;
    const int b = m_selection.board;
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
        // The model is given the pole count from the settings, while the breaker itself comes from
        // the board object.
        const unsigned poles = breakerValue(item, Unit::BreakerNumPoles).toUInt();
        m_breakerMeterModel->setDataObject(int(poles), board->breaker(item));
    }
}

void StatusPresenter::setSelectedItem(const QVariant &item)
{
    // Selecting breaker 7 twice only repeats the title signal, while item 0 goes on to the full
    // refresh.
    if (item == m_selection.item && item.toInt() != 0) {
        Q_EMIT statusDetailsPanelTitleChanged();
        return;
    }
    // The mains again runs the whole refresh, so a recreated mains is
    // followed.
    select(m_selection.board, item, ItemNote | MeterNote | EventsNote | TitleNote);
}

void StatusPresenter::rebuildBreakerStatus()
{
    m_breakerStatusModel->buildModel(getFullBreakerList());
}

void StatusPresenter::setSelectedGroup(int index)
{
    // Also turns away the index -1 and any index past the end, so the lookup below finds a listed
    // panel.
    if (!isPanelBoard(m_selection.board) || index < 0 || index >= groups().size() || index == m_selection.group)
        return;
    // A newly chosen panel starts at its mains, item 0.
    select(m_oneLine.panelList().value(index).toInt(), 0,
           GroupNote | ItemNote | OneLineNote | TitleNote | MeterNote | ListNote | EventsNote);
}

void StatusPresenter::onSelectedBoardChanged()
{
    const int b = m_oneLine.selectedBoardId();
    // What the one-line view selects is read again in full.
    const unsigned always = GroupsNote | MeterNote | ListNote | EventsNote;
    if (isPanelBoard(b)) {
        select(b, 0, always | GroupNote | ItemNote | OneLineNote | TitleNote);
    } else if (BoardIndex::isSfm(b)) {
        const int breaker = m_oneLine.selectedItem().value(QStringLiteral("breaker"), 0).toInt();
        // A missing breaker entry reads as 0. The stored item is kept when its number is the same,
        // so the item counts as moved only when the breaker differs.
        select(b, itemNumber() == breaker ? m_selection.item : QVariant(breaker), always | GroupNote | TitleNote);
    } else if (b >= BoardIndex::INPUT_1 && b <= BoardIndex::XFMLAST) {
        select(b, 0, always | TitleNote);
    } else {
        // For boards of no listed kind the item is left as it was.
        select(b, m_selection.item, always);
    }
}

void StatusPresenter::followPanels()
{
    // Nothing is forced, so only real differences are signalled. If the list shrinks from two
    // panels to the second one while that is selected, its group moves from 1 to 0, and the groups
    // signal is followed by the group signal.
    select(m_selection.board, m_selection.item);
}

void StatusPresenter::setIsBreakerWizardActive(bool active)
{
    if (active == m_isBreakerWizardActive)
        return;
    m_isBreakerWizardActive = active;
    Q_EMIT isBreakerWizardActiveChanged();
}

void StatusPresenter::connectMainStatus()
{
    // Old connections go before any early return, so a board that is no longer shown stops sending
    // signals and a board connected again does not send them twice.
    for (const QMetaObject::Connection &connection : qAsConst(m_mainStatusConnections))
        disconnect(connection);
    m_mainStatusConnections.clear();
    m_mainsObject.clear();

    if (!isPanelBoard(m_selection.board))
        return;
    model::Mains *board = boardObject();
    if (!board)
        return;
    m_mainsObject = board;
    // Two sources lead to the same signal: a change of the board object and a change of its open
    // value.
    m_mainStatusConnections.append(
            connect(board, &model::ModelObject::changed, this, &StatusPresenter::mainStatusChanged));
    m_mainStatusConnections.append(
            connect(&board->mainBreakerOpen, &Pelmora::Value::changed, this, &StatusPresenter::mainStatusChanged));
    // The slots come from the configuration, and those the board has no object for yet are
    // skipped. They are picked up the next time followBoard() runs.
    const QList<int> starts = breakerList();
    for (int slot : starts) {
        const QSharedPointer<model::Breaker> breaker = board->breaker(slot);
        if (!breaker)
            continue;
        // The slot is captured by value, so each connection reports its own breaker.
        m_mainStatusConnections.append(connect(&breaker->state, &Pelmora::Value::changed, this,
                                               [this, slot] { Q_EMIT breakerStatusChanged(slot); }));
    }
}

// --- Configuration and board changes -------------------------------------------

void StatusPresenter::processPanelConfigChanged(int board)
{
    if (board != m_selection.board)
        return;
    // Without a board object there are no breakers to list and only the title is forced; the list
    // follows through handleNewMainsCreated().
    if (isPanelBoard(board) && boardObject())
        Q_EMIT breakerListChanged();
    // A saved subfeed module may have turned panel or back.
    select(board, m_selection.item, TitleNote | (boardObject() ? ListNote : 0u));
}

void StatusPresenter::valueChanged(const QString &group, const QString &key)
{
    // Groups outside the map are ignored. It holds each board's own group and that of its breaker
    // 0, as entered in init().
    const auto found = m_groupBoardMap.constFind(group);
    if (found == m_groupBoardMap.constEnd())
        return;
    const auto isKey = [&key](int setting) { return key == Unit::settingKey(setting); };
    const bool selected = found.value() == m_selection.board;
    if (selected && (isKey(Unit::BreakerRating) || isKey(Unit::BreakerNumPoles))) {
        Q_EMIT breakerListChanged();
    } else if (selected && (isKey(Unit::Enabled) || isKey(Unit::BoardName) || isKey(Unit::PanelInstalled))) {
        const int b = m_selection.board;
        // A board that is no panel has no other panel to give way to, so it stays selected.
        if (!isPanelBoard(b)) {
            followPanels();
            return;
        }
        // A panel board that is no longer listed gives way to the first
        // one listed.
        const QVariantList panels = m_oneLine.panelList();
        // If board 7 is selected and the list now holds 8 and 9, board 8 is taken. With an empty
        // list the selection stays at 7.
        const int target = panels.contains(QVariant(b)) || panels.isEmpty() ? b : panels.first().toInt();
        select(target, 0, GroupsNote | GroupNote | ItemNote | OneLineNote | TitleNote | MeterNote | ListNote | EventsNote);
    } else if (selected && isKey(Unit::BreakerLabel)) {
        Q_EMIT statusDetailsPanelTitleChanged();
    } else if (isKey(Unit::Enabled) || isKey(Unit::BoardName) || isKey(Unit::PanelInstalled)
               || isKey(Unit::LogicalPanelID) || isKey(Unit::LogicalBreakerID) || isKey(Unit::BreakerEnabled)) {
        // Another board's: the groups, and the selected board's place
        // among them, may have changed.
        followPanels();
    }
}

void StatusPresenter::handleNewMainsCreated(int board)
{
    if (board != m_selection.board)
        return;
    // Board and item are unchanged, so without forced notes select() would refresh nothing.
    // ListNote moves the connections to the new object and MeterNote points the meters at it.
    select(board, m_selection.item, MeterNote | ListNote | EventsNote);
}

// --- Administrator actions -------------------------------------------------------

bool StatusPresenter::mayChangePanels(int board, const QList<int> &slots, const char *action) const
{
    // The number is checked before it is cast to the configuration's board type below.
    if (!m_configureUnit || !BoardIndex::isValid(board)) {
        qCWarning(lcViews) << action << "refused: no unit configuration holds board" << board;
        return false;
    }
    // The configuration decides whether the change is allowed; an empty slot list stands for the
    // whole panel.
    return m_configureUnit->mayClearBreakers(Board(board), slots, action);
}

bool StatusPresenter::mayResetMeters(const char *action) const
{
    return Pelmora::RoleGate::require(m_dataModel ? m_dataModel->presentationManager() : nullptr,
                                      Pelmora::IShellPresenter::ResetMeters, action);
}

void StatusPresenter::requestMeterReset(int kind, int board, int slot, bool isGlobal)
{
    if (!m_dataModel) {
        qCWarning(lcViews) << "no data model; reset" << kind << "of board" << board << "slot" << slot << "not sent";
        return;
    }
    m_dataModel->resetBoard(unsigned(kind), board, slot, isGlobal);
}

// A negative item means the whole panel. A single breaker must be the selected one and still be
// configured, so with item 5 shown a request for 6 is refused. breakerList() reads the selected
// board, which is why the board is compared first.
bool StatusPresenter::isShown(const char *action, int board, int item) const
{
    const bool panel = board == m_selection.board && isPanelBoard(board);
    if (panel && (item < 0 || (item == itemNumber() && breakerList().contains(item))))
        return true;
    return refuseTarget(action, board, item);
}

// Unlike isShown(), this accepts boards of any kind, since inputs, transformers and modules have
// meters too. Items of 0 or below need not be in the breaker list.
bool StatusPresenter::isShownMeter(const char *action, int board, int item) const
{
    if (board == m_selection.board && item == itemNumber() && (item <= 0 || breakerList().contains(item)))
        return true;
    return refuseTarget(action, board, item);
}

// Always returns false, so a check can log and refuse in one statement.
bool StatusPresenter::refuseTarget(const char *action, int board, int item) const
{
    qCWarning(lcViews) << action << "refused: board" << board << "item" << item
                       << "is not the panel or breaker the status screen shows, board" << m_selection.board
                       << "item" << itemNumber();
    return false;
}

void StatusPresenter::deleteBreaker(int board, int breakerStartSlot)
{
    // Both checks come before the first reset, so a refused call changes nothing.
    if (!mayChangePanels(board, {breakerStartSlot}, "deleteBreaker") || !isShown("deleteBreaker", board, breakerStartSlot))
        return;
    // The resets go out while the configuration still holds the breaker in that slot.
    for (int kind : {EnergyReset, PeakDemandReset, PeakCurrentReset})
        requestMeterReset(kind, board, breakerStartSlot, false);
    if (m_configureUnit)
        m_configureUnit->deleteBreaker(Board(board), breakerStartSlot);
    // Going back to the mains does not force the list, so select() would not rebuild the slot map.
    // Without this call the deleted breaker's slots would still count as taken.
    updateBreakerList();
    setSelectedItem(0);
}

void StatusPresenter::clearPanel(int board)
{
    // No slots and item -1 both stand for the whole panel.
    if (!mayChangePanels(board, {}, "clearPanel") || !isShown("clearPanel", board, -1))
        return;
    // One request per kind is enough, because the slot value AllBreakers covers the board.
    for (int kind : {EnergyReset, PeakDemandReset, PeakCurrentReset})
        requestMeterReset(kind, board, AllBreakers, false);
    if (m_configureUnit)
        m_configureUnit->clearPanel(Board(board));
    // As in deleteBreaker(), the slot map is not rebuilt by the selection change that follows.
    updateBreakerList();
    setSelectedItem(0);
}

void StatusPresenter::resetMeters(const char *action, int kind, int board, int item, bool isGlobal, bool fullPanel)
{
    if (!mayResetMeters(action) || !isShownMeter(action, board, item))
        return;
    // The check above is made on the item shown, but a full panel reset then replaces it: item 3
    // with fullPanel set is sent as slot 255.
    requestMeterReset(kind, board, fullPanel ? AllBreakers : item, isGlobal);
}

void StatusPresenter::meterResetkWH(int board, int item, bool isGlobal, bool fullPanel)
{
    resetMeters("meterResetkWH", EnergyReset, board, item, isGlobal, fullPanel);
}

void StatusPresenter::meterResetPeakDemand(int board, int item, bool isGlobal, bool fullPanel)
{
    resetMeters("meterResetPeakDemand", PeakDemandReset, board, item, isGlobal, fullPanel);
}

void StatusPresenter::meterResetPeakCurrent(int board, int item, bool isGlobal, bool fullPanel)
{
    resetMeters("meterResetPeakCurrent", PeakCurrentReset, board, item, isGlobal, fullPanel);
}

} // namespace App
