/*
 * Supplies the one-line diagram with the unit's boards, names, states, selection and scene, mostly
 * computed on demand from the settings, the data model and the unit configuration. Changes arrive
 * by two routes: valueChanged() maps a settings group to a board and picks the signals to send,
 * while handleNewMainsCreated() hooks the value signals of a board object. Panel and subfeed list
 * changes and voltage checks pass through single-shot timers that merge bursts. init() has to run
 * once the unit configuration is registered, because without it the breaker groups of subfeed
 * modules are missing from the group map.
 */
#include "onelinepresenter.h"

#include "logging.h"

#include <alarmentries.h>
#include <boardindex.h>
#include <breaker.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <isettings.h>
#include <mains.h>
#include <presentationmanager.h>

#include <QCoreApplication>

#include <algorithm>

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;
using UnitBoard = ConfigureUnitPresenter::UnitBoards;

const char *const DefaultUnitImage = "unitImage.png";

// Built once and shared, so that the selection and subfeed maps use one spelling of the key and
// lookups don't create a string each time.
const QString &boardKey()
{
    static const QString key = QStringLiteral("board");
    return key;
}

const QString &breakerKey()
{
    static const QString key = QStringLiteral("breaker");
    return key;
}

QUrl sceneUrl(const char *path)
{
    return QUrl(QString::fromLatin1(path));
}

const char *const SystemScene = "qrc:/App/OneLine/SystemOneLine.qml";
const char *const UnitScene = "qrc:/App/OneLine/UnitOneLine.qml";
const char *const PanelScene = "qrc:/App/Panels/BaseStatusPanel.qml";

// The subfeed module's mains breaker block.
constexpr int SubfeedMainsBreakerBlock = 4136;

// Input and transformer voltage events of the event descriptor table.
constexpr int Input1Undervoltage = 127;
constexpr int Input1Overvoltage = 128;
constexpr int Input2Undervoltage = 130;
constexpr int Input2Overvoltage = 131;

// Sorts board or subfeed entries by a logical number, keeping the given
// order among equal numbers.
template <typename Key>
void sortByLogicalId(QVariantList &list, Key logicalId)
{
    // The key of an entry is computed once, not on each comparison, because the callers' key
    // functions read settings. For example, boards 5, 6 and 7 with logical ids 2, 1 and 2 come out
    // as 6, 5, 7.
    QVector<QPair<int, QVariant>> keyed;
    keyed.reserve(list.size());
    for (const QVariant &entry : qAsConst(list))
        keyed.append({logicalId(entry), entry});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const QPair<int, QVariant> &a, const QPair<int, QVariant> &b) { return a.first < b.first; });
    list.clear();
    for (const auto &entry : qAsConst(keyed))
        list.append(entry.second);
}

} // namespace

// Sets up the signal wiring and the selected unit but leaves existing boards to init(). Either
// pointer may be null: its signals are then not connected, and the getters fall back to empty
// lists, empty names or unknown states.
OneLinePresenter::OneLinePresenter(Model::DataModel *dataModel, Pelmora::ISettings *settings)
    : m_dataModel(dataModel)
    , m_settings(settings)
    , m_unitImageFileName(QString::fromLatin1(DefaultUnitImage))
    , m_selectedItem{{boardKey(), -1}, {breakerKey(), -1}}
    , m_boardConnections(Model::DataModel::NumBoards)
    , m_boardExtraConnections(Model::DataModel::NumBoards)
{
    if (m_settings) {
        connect(m_settings, &Pelmora::ISettings::settingChanged, this, &OneLinePresenter::handleSettingsChanged);
        connect(m_settings, &Pelmora::ISettings::valueChanged, this, &OneLinePresenter::valueChanged);
    }
    if (m_dataModel)
        connect(m_dataModel, &Model::DataModel::newMainsCreated, this, &OneLinePresenter::handleNewMainsCreated);

    // Any list change rebuilds the scene and its saved picture.
    for (auto listSignal : {&OneLinePresenter::xfmrListChanged, &OneLinePresenter::panelListChanged,
                            &OneLinePresenter::subfeedListChanged}) {
        connect(this, listSignal, this, &OneLinePresenter::unitImageToChange);
        connect(this, listSignal, this, &IOneLinePresenter::unitOneLinesChanged);
        connect(this, listSignal, this, &IOneLinePresenter::oneLineQmlChanged);
    }

    if (m_dataModel) {
        Model::AlarmEntries *alarms = &m_dataModel->alarmEntries();
        connect(alarms, &Model::AlarmEntries::alarmAdded, this, &OneLinePresenter::startInputVoltageCheck);
        connect(alarms, &Model::AlarmEntries::alarmRemoved, this, &OneLinePresenter::startInputVoltageCheck);
    }
    // xfmrVoltageState() depends on a transformer's main breaker as well as on alarms, so a
    // transformer status change has to trigger the check too.
    connect(this, &OneLinePresenter::xfmrStatusChanged, this, &OneLinePresenter::startInputVoltageCheck);

    setSelectedUnitId(QVariant(unitNameSetting()));

    // Single-shot timers work together with startOnce(): the first request of a burst sets the
    // deadline, and later ones join it until the timeout.
    for (QTimer *timer : {&m_subfeedTimer, &m_panelTimer, &m_voltageCheckTimer}) {
        timer->setInterval(ListDelayMs);
        timer->setSingleShot(true);
    }
    connect(&m_subfeedTimer, &QTimer::timeout, this, &OneLinePresenter::handleTimerSubfeed);
    connect(&m_panelTimer, &QTimer::timeout, this, &OneLinePresenter::handleTimerPanel);
    // One timeout announces all three voltage states, because the alarm signals are not examined
    // for the supply they concern.
    connect(&m_voltageCheckTimer, &QTimer::timeout, this, &OneLinePresenter::xfmrVoltageStateChanged);
    connect(&m_voltageCheckTimer, &QTimer::timeout, this, &OneLinePresenter::input1PowerLineStateChanged);
    connect(&m_voltageCheckTimer, &QTimer::timeout, this, &OneLinePresenter::input2PowerLineStateChanged);
}

OneLinePresenter::~OneLinePresenter()
{
    // The board objects may outlive the presenter.
    for (const QMetaObject::Connection &connection : qAsConst(m_boardConnections))
        disconnect(connection);
    for (const auto &connections : qAsConst(m_boardExtraConnections)) {
        for (const QMetaObject::Connection &connection : connections)
            disconnect(connection);
    }
    for (const QMetaObject::Connection &connection : qAsConst(m_subfeedConnections))
        disconnect(connection);
}

// Looked up on each call instead of being stored, so a presenter registered later is picked up.
// Null when there is no presentation manager or its presenter is of another class; callers have to
// check.
ConfigureUnitPresenter *OneLinePresenter::unit() const
{
    if (!m_dataModel || !m_dataModel->presentationManager())
        return nullptr;
    return qobject_cast<ConfigureUnitPresenter *>(m_dataModel->presentationManager()->configureUnitPresenter());
}

QString OneLinePresenter::unitNameSetting() const
{
    return m_settings ? m_settings->settingValue(Pelmora::ISettings::UnitName).toString() : QString();
}

// Rebuilds the map from settings group to board, then attaches to the boards that already exist.
// It can be called again: the map is cleared first, and handleNewMainsCreated() replaces a board's
// earlier connections.
void OneLinePresenter::init()
{
    Unit *c = unit();
    if (!c)
        qCWarning(lcViews) << "the one-line presenter has no unit configuration to follow";
    m_groupBoardMap.clear();
    for (int b = BoardIndex::INPUT_1; b <= BoardIndex::SFMLAST; ++b) {
        const QString name = QString::fromLatin1(unitBoardNames[b]);
        // The board's own group. Subfeed modules get further groups below, all leading to the same
        // board id, so that a change to one breaker's settings still resolves to its module.
        m_groupBoardMap.insert(name, b);
        if (!c || !BoardIndex::isSfm(b))
            continue;
        // Every subfeed breaker's group, the mains breaker's (slot 0) included.
        for (int slot = 0; slot <= Unit::numBreakers(2); ++slot) {
            // The key is the board name followed by the instance path of the slot's BreakerEnabled
            // setting. It has to equal the group string that valueChanged() receives, or changes
            // to that breaker are ignored.
            const int setting = c->getBreakerSettingOffset(UnitBoard(b), slot) + Unit::BreakerEnabled;
            m_groupBoardMap.insert(name + Unit::settingInstancePath(setting), b);
        }
    }
    // Boards the data model built before this presenter existed.
    if (m_dataModel) {
        for (int b = BoardIndex::INPUT_1; b <= BoardIndex::SFMLAST; ++b) {
            if (m_dataModel->isBoardPresent(b))
                handleNewMainsCreated(b);
        }
    }
    // Through the constructor's connections this also announces the scene, whose choice depends on
    // lists that can be read only with the unit configuration in place.
    Q_EMIT xfmrListChanged();
    unitImageToChange();
}

void OneLinePresenter::handleLanguageChanged()
{
    // "SYSTEM" is translated.
    Q_EMIT unitNameChanged();
}

QVariant OneLinePresenter::attachedUnitId() const
{
    return m_settings ? m_settings->settingValue(Pelmora::ISettings::UnitName) : QVariant();
}

// Chooses the scene from what the unit contains. A transformer leads to the unit diagram, and so
// do panels together with subfeeds, or neither of them; panels alone or subfeeds alone lead to the
// status panel. Unlike getOneLineQml(), this leaves the selection untouched.
QUrl OneLinePresenter::oneLineQml() const
{
    if (isSystemView())
        return sceneUrl(SystemScene);
    if (!xfmrList().isEmpty())
        return sceneUrl(UnitScene);
    const bool noPanels = panelList().isEmpty();
    const bool noSubfeeds = subfeedList().isEmpty();
    return noPanels != noSubfeeds ? sceneUrl(PanelScene) : sceneUrl(UnitScene);
}

// The getter is const but has to hand out a mutable model pointer, hence the cast. The model is a
// member, so the pointer is valid only as long as the presenter.
QAbstractItemModel *OneLinePresenter::itemDetailsModel() const
{
    return const_cast<QelModels::DummyItemModel *>(&m_detailsModel);
}

QString OneLinePresenter::unitName() const
{
    if (selectedUnitId() == QVariant())
        return QCoreApplication::translate("App::OneLinePresenter", "SYSTEM");
    return selectedUnitId().toString();
}

// Leaves board -1 and an empty map. The board signal is sent even if the board was already -1,
// while the item signal is sent only if the map held something.
void OneLinePresenter::clearSelection()
{
    m_selectedBoardId = -1;
    Q_EMIT selectedBoardIdChanged();
    // Not through setSelectedItem, which would select the board of the map.
    if (!m_selectedItem.isEmpty()) {
        m_selectedItem.clear();
        Q_EMIT selectedItemChanged();
    }
}

// Not a plain getter: it also moves the selection to fit the returned scene. The status panel gets
// its first board selected, while the unit diagram starts with nothing selected. The name is only
// compared with "SYSTEM"; any other name gets the scene of the attached unit.
QUrl OneLinePresenter::getOneLineQml(const QString &unitName)
{
    if (unitName == QLatin1String("SYSTEM"))
        return sceneUrl(SystemScene);
    if (!xfmrList().isEmpty()) {
        clearSelection();
        return sceneUrl(UnitScene);
    }
    const QVariantList panels = panelList();
    const QVariantList subfeeds = subfeedList();
    if (!panels.isEmpty() && subfeeds.isEmpty()) {
        // panelList() puts panel boards in order of logical panel id before the subfeed modules,
        // so this is the panel with the lowest id, or a module if no panel board is enabled.
        const int first = panels.first().toInt();
        if (first != m_selectedBoardId) {
            m_selectedBoardId = first;
            Q_EMIT selectedBoardIdChanged();
        }
        return sceneUrl(PanelScene);
    }
    if (panels.isEmpty() && !subfeeds.isEmpty()) {
        const QVariantMap first = subfeeds.first().toMap();
        // setSelectedItem() returns early when the map is unchanged, so the board is set and
        // announced here as well. Otherwise a board chosen through setSelectedBoardId() would stay
        // selected.
        m_selectedBoardId = first.value(boardKey()).toInt();
        Q_EMIT selectedBoardIdChanged();
        setSelectedItem(first);
        return sceneUrl(PanelScene);
    }
    clearSelection();
    return sceneUrl(UnitScene);
}

QList<QString> OneLinePresenter::cachedOneLineUnits()
{
    return {unitNameSetting()};
}

QAbstractItemModel *OneLinePresenter::getItemDetailsModel(const QString &)
{
    return &m_detailsModel;
}

QString OneLinePresenter::getItemDetailsTitle(const QString &)
{
    return QString();
}

// Reads the configured name from the settings, so it works before the board object exists. Nothing
// in it is specific to transformers, which is why getPanelName() can use it; the result is empty
// without a unit configuration.
QString OneLinePresenter::getXfmrName(int xfmrId) const
{
    const Unit *c = unit();
    return c ? c->settingValue(UnitBoard(xfmrId), Unit::BoardName).toString() : QString();
}

QString OneLinePresenter::getPanelName(int panelId) const
{
    return getXfmrName(panelId);
}

// The state code is cast to ItemState without a range check, so the numbering of the board's codes
// has to agree with that enum.
Pelmora::IOneLinePresenter::ItemState OneLinePresenter::boardState(int board) const
{
    const model::Mains *object = m_dataModel ? m_dataModel->board(board) : nullptr;
    return object ? ItemState(object->stateCode()) : UnknownState;
}

Pelmora::IOneLinePresenter::ItemState OneLinePresenter::getXfmrState(int xfmrId) const
{
    return boardState(xfmrId);
}

Pelmora::IOneLinePresenter::ItemState OneLinePresenter::getPanelState(int panelId) const
{
    return boardState(panelId);
}

// Expects a map as built by subfeedList(), with a board and a breaker entry; a missing entry reads
// as 0. The name comes from the breaker object, unlike board names, which come from the settings,
// so it is empty until that object exists.
QString OneLinePresenter::getSubfeedName(const QVariantMap &subfeedId) const
{
    const model::Mains *object = m_dataModel ? m_dataModel->board(subfeedId.value(boardKey()).toInt()) : nullptr;
    const QSharedPointer<model::Breaker> breaker =
        object ? object->breaker(subfeedId.value(breakerKey()).toInt()) : nullptr;
    return breaker ? breaker->name() : QString();
}

Pelmora::IOneLinePresenter::ItemState OneLinePresenter::getSubfeedState(const QVariantMap &subfeedId) const
{
    const model::Mains *object = m_dataModel ? m_dataModel->board(subfeedId.value(boardKey()).toInt()) : nullptr;
    const QSharedPointer<model::Breaker> breaker =
        object ? object->breaker(subfeedId.value(breakerKey()).toInt()) : nullptr;
    return breaker ? ItemState(breaker->stateCode()) : UnknownState;
}

bool OneLinePresenter::isPanelBoard(int board) const
{
    const Unit *c = unit();
    return c && c->isPanelBoard(UnitBoard(board));
}

bool OneLinePresenter::isXFMRBoard(int board) const
{
    return board == BoardIndex::START_XFM || board == BoardIndex::XFMLAST;
}

bool OneLinePresenter::isInputBoard(int board) const
{
    return board == BoardIndex::INPUT_1 || board == BoardIndex::INPUT_2;
}

// Changes the board alone and leaves the selected item as it is. The early return keeps a view
// that writes back the value it was just told from causing another signal.
void OneLinePresenter::setSelectedBoardId(int board)
{
    if (board == m_selectedBoardId)
        return;
    m_selectedBoardId = board;
    Q_EMIT selectedBoardIdChanged();
}

// The board follows the item: {board: 9, breaker: 3} also selects board 9, and a map without a
// board entry selects 0. Both members are set before either signal goes out, so a slot that reads
// the other property finds matching values.
void OneLinePresenter::setSelectedItem(const QVariantMap &item)
{
    if (item == m_selectedItem)
        return;
    m_selectedItem = item;
    m_selectedBoardId = item.value(boardKey(), 0).toInt();
    Q_EMIT selectedBoardIdChanged();
    Q_EMIT selectedItemChanged();
}

bool OneLinePresenter::input1Enabled() const
{
    const Unit *c = unit();
    return c && c->isBoardEnabled(Unit::INPUT_1);
}

bool OneLinePresenter::input2Enabled() const
{
    const Unit *c = unit();
    return c && c->isBoardEnabled(Unit::INPUT_2);
}

// Both inputs read UnknownState without a board object: input 2 is no more
// faulted than input 1 before the data model has built it.
Pelmora::IOneLinePresenter::ItemState OneLinePresenter::input1State() const
{
    return boardState(BoardIndex::INPUT_1);
}

Pelmora::IOneLinePresenter::ItemState OneLinePresenter::input2State() const
{
    return boardState(BoardIndex::INPUT_2);
}

// False also stands for a missing board object, so callers can't tell a closed breaker from one
// not yet known.
bool OneLinePresenter::breakerOpen(int board) const
{
    const model::Mains *object = m_dataModel ? m_dataModel->board(board) : nullptr;
    return object && object->mainBreakerOpen.value();
}

bool OneLinePresenter::input1BreakerOpen() const
{
    return breakerOpen(BoardIndex::INPUT_1);
}

bool OneLinePresenter::input2BreakerOpen() const
{
    return breakerOpen(BoardIndex::INPUT_2);
}

// Option 0 of both sensing settings means that no breaker contact is sensed.
bool OneLinePresenter::breakerInstalled(int board) const
{
    const Unit *c = unit();
    if (!c)
        return false;
    // Each stored value is translated into its option number, and one non-zero option is enough.
    // With auxiliary sensing at option 0 and bell sensing at option 2, the second pass returns
    // true.
    for (int setting : {int(Unit::BreakerAuxSensing), int(Unit::BreakerBellSensing)}) {
        if (c->optionForValueBoard(UnitBoard(board), setting, c->settingValue(UnitBoard(board), setting)) != 0)
            return true;
    }
    return false;
}

bool OneLinePresenter::input1BreakerInstalled() const
{
    return breakerInstalled(BoardIndex::INPUT_1);
}

bool OneLinePresenter::input2BreakerInstalled() const
{
    return breakerInstalled(BoardIndex::INPUT_2);
}

bool OneLinePresenter::alarmActive(int event) const
{
    if (!m_dataModel)
        return false;
    // The search entry carries the event code and otherwise default fields. An index of 0 counts
    // as found, hence the comparison with >= 0.
    Model::AlarmEntry any;
    any.eventCode = event;
    return m_dataModel->alarmEntries().indexOf(any) >= 0;
}

bool OneLinePresenter::anyAlarmActive(std::initializer_list<int> events) const
{
    return std::any_of(events.begin(), events.end(), [this](int event) { return alarmActive(event); });
}

// Undervoltage and overvoltage give the same result, so event 127 alone is enough for
// HighPowerFlow. The value is not stored; m_voltageCheckTimer tells views when to read it again.
Pelmora::IOneLinePresenter::PowerLineState OneLinePresenter::input1PowerLineState() const
{
    return anyAlarmActive({Input1Undervoltage, Input1Overvoltage}) ? HighPowerFlow : NormalPowerFlow;
}

Pelmora::IOneLinePresenter::PowerLineState OneLinePresenter::input2PowerLineState() const
{
    return anyAlarmActive({Input2Undervoltage, Input2Overvoltage}) ? HighPowerFlow : NormalPowerFlow;
}

Pelmora::IOneLinePresenter::PowerLineState OneLinePresenter::xfmrVoltageState() const
{
    // Overvoltage of the transformer, the output or a subfeed module, then
    // the undervoltage events of the same three.
    if (anyAlarmActive({200, 101, 300, 201, 100, 301}))
        return HighPowerFlow;
    // Reached only when none of the voltage events is active, so an open breaker can't hide an
    // alarm. A missing board object counts as normal, not as unknown.
    const model::Mains *xfm1 = m_dataModel ? m_dataModel->board(BoardIndex::START_XFM) : nullptr;
    if (!xfm1)
        return NormalPowerFlow;
    return xfm1->mainBreakerOpen.value() ? UnknownPowerFlow : NormalPowerFlow;
}

QVariantList OneLinePresenter::xfmrList() const
{
    QVariantList list;
    const Unit *c = unit();
    if (!c)
        return list;
    for (int b = BoardIndex::START_XFM; b <= BoardIndex::XFMLAST; ++b) {
        if (c->isBoardEnabled(UnitBoard(b)))
            list.append(b);
    }
    return list;
}

// Panel boards and panel-type modules are sorted separately and then joined, because their keys
// are different settings: LogicalPanelID for the first, the mains breaker's LogicalBreakerID for
// the second. A module with breaker id 1 therefore still comes after a panel with id 40.
QVariantList OneLinePresenter::panelList() const
{
    QVariantList panels;
    const Unit *c = unit();
    if (!c)
        return panels;
    for (int b = BoardIndex::START_PBM; b <= BoardIndex::PBMLAST; ++b) {
        if (c->isBoardEnabled(UnitBoard(b)))
            panels.append(b);
    }
    sortByLogicalId(panels, [c](const QVariant &b) {
        return c->settingValue(UnitBoard(b.toInt()), Unit::LogicalPanelID).toInt();
    });

    // Subfeed modules with an enabled mains breaker act as panel boards.
    QVariantList modules;
    for (int b = BoardIndex::START_SFM; b <= BoardIndex::SFMLAST; ++b) {
        if (c->isBoardEnabled(UnitBoard(b)) && c->isPanelBoard(UnitBoard(b)))
            modules.append(b);
    }
    sortByLogicalId(modules, [c](const QVariant &b) {
        const UnitBoard board = UnitBoard(b.toInt());
        // Slot 0 is the module's mains breaker, so its logical id places the whole module.
        return c->settingValue(board, c->getBreakerSettingOffset(board, 0) + Unit::LogicalBreakerID).toInt();
    });
    return panels + modules;
}

// The position of an entry is the index that subfeedStatusChanged and subfeedNameChanged carry, so
// a change to the filtering or order here also changes what those signals refer to. Breakers come
// from the board objects, so a module without one contributes nothing.
QVariantList OneLinePresenter::subfeedList() const
{
    QVariantList list;
    const Unit *c = unit();
    if (!c || !m_dataModel)
        return list;
    for (int b = BoardIndex::START_SFM; b <= BoardIndex::SFMLAST; ++b) {
        // Modules used as panel boards are listed by panelList(), so a module is in one list or
        // the other, not in both.
        if (!c->isBoardEnabled(UnitBoard(b)) || c->isPanelBoard(UnitBoard(b)))
            continue;
        const model::Mains *object = m_dataModel->board(b);
        if (!object)
            continue;
        // In slot order, so that subfeeds sharing a logical id keep one order.
        QList<int> ids = object->breakers().keys();
        std::sort(ids.begin(), ids.end());
        for (int id : qAsConst(ids)) {
            if (object->breakers().value(id))
                list.append(QVariantMap{{boardKey(), b}, {breakerKey(), id}});
        }
    }
    // Sorts across all modules, not within each one. If one module has breakers with logical ids 1
    // and 3 and the next has id 2, the second module's breaker lands between them.
    sortByLogicalId(list, [c](const QVariant &entry) {
        const QVariantMap subfeed = entry.toMap();
        const UnitBoard board = UnitBoard(subfeed.value(boardKey()).toInt());
        const int slot = subfeed.value(breakerKey()).toInt();
        return c->settingValue(board, c->getBreakerSettingOffset(board, slot) + Unit::LogicalBreakerID).toInt();
    });
    return list;
}

void OneLinePresenter::handleSettingsChanged(int setting)
{
    if (setting != Pelmora::ISettings::UnitName)
        return;
    const QString name = unitNameSetting();
    // cachedOneLineUnits() reads the setting directly, so a view that responds to this signal
    // already gets the new name, before the selection moves to it.
    Q_EMIT unitOneLinesChanged();
    setSelectedUnitId(QVariant(name));
    Q_EMIT selectedUnitIdChanged();
    unitImageToChange();
}

void OneLinePresenter::unitImageToChange()
{
    Q_EMIT oneLineChanged(unitNameSetting());
}

// A running timer is not restarted, so a steady stream of changes can't keep postponing the
// timeout. Requests at 0 and at half the interval share the one timeout at the end of the first
// interval.
void OneLinePresenter::startOnce(QTimer &timer)
{
    if (!timer.isActive())
        timer.start();
}

// Turns a settings change into the signals it calls for. The group gives the board, the board's
// kind selects the branch, and keys that a branch doesn't name have no effect.
void OneLinePresenter::valueChanged(const QString &group, const QString &key)
{
    // Groups that init() did not enter belong to no board followed here and are dropped.
    const auto found = m_groupBoardMap.constFind(group);
    if (found == m_groupBoardMap.cend())
        return;
    const int b = found.value();
    const auto is = [&key](int setting) { return key == Unit::settingKey(setting); };

    if (BoardIndex::isTransformer(b)) {
        // Transformer changes are announced at once, without a timer, unlike panel and subfeed
        // changes.
        if (is(Unit::Enabled) || is(Unit::BoardName))
            Q_EMIT xfmrListChanged();
    } else if (BoardIndex::isPbm(b)) {
        if (is(Unit::Enabled) || is(Unit::BoardName) || is(Unit::PanelInstalled) || is(Unit::LogicalPanelID))
            startOnce(m_panelTimer);
    } else if (BoardIndex::isInput(b)) {
        if (is(Unit::Enabled)) {
            // Goes through the hook-up method because that is where the enabled signal of an input
            // is sent, after its connections have been renewed.
            handleNewMainsCreated(b);
        } else if (is(Unit::BreakerAuxSensing) || is(Unit::BreakerBellSensing)) {
            if (b == BoardIndex::INPUT_1)
                Q_EMIT input1BreakerInstalledChanged();
            else
                Q_EMIT input2BreakerInstalledChanged();
        }
    } else if (BoardIndex::isSfm(b)) {
        const bool breakerKeyChanged = is(Unit::BreakerEnabled) || is(Unit::LogicalBreakerID);
        // The slash is put in front so that the item name has the same form as the instance path,
        // which init() appends directly to a board name.
        const bool mainsBreakerGroup = QLatin1Char('/') + Unit::itemNameFromGroup(group)
                                       == Unit::settingInstancePath(SubfeedMainsBreakerBlock);
        if (is(Unit::Enabled) || (mainsBreakerGroup && breakerKeyChanged)) {
            // The module may turn between panel and subfeed use.
            startOnce(m_subfeedTimer);
            startOnce(m_panelTimer);
            // The module's role decides whether its own state or its breakers' states are
            // followed, so the connections are renewed as well.
            handleNewMainsCreated(b);
        } else if (breakerKeyChanged) {
            // The breakers of a panel-type module are not in subfeedList(), so enabling or
            // renumbering one there changes neither list.
            if (!isPanelBoard(b)) {
                startOnce(m_subfeedTimer);
                handleNewMainsCreated(b);
            }
        } else if (is(Unit::BoardName)) {
            // The module's name is what getPanelName() returns, so the panel list is the one to
            // refresh. Breaker labels, handled next, belong to the subfeed list.
            startOnce(m_panelTimer);
        } else if (is(Unit::BreakerLabel)) {
            startOnce(m_subfeedTimer);
        }
    }
}

// Follows one board object according to its role. It runs for newly built boards, for those init()
// finds and after settings that may change the role, so it has to be repeatable. Ids out of range
// and boards without an object are ignored.
void OneLinePresenter::handleNewMainsCreated(int board)
{
    if (!m_dataModel || board < 0 || board >= m_boardConnections.size())
        return;
    model::Mains *object = m_dataModel->board(board);
    if (!object)
        return;
    // Earlier connections are dropped first; otherwise each repeated call would add another signal
    // for every later value change.
    disconnect(m_boardConnections[board]);
    m_boardConnections[board] = QMetaObject::Connection();
    for (const QMetaObject::Connection &connection : qAsConst(m_boardExtraConnections[board]))
        disconnect(connection);
    m_boardExtraConnections[board].clear();

    if (board == BoardIndex::INPUT_1 || board == BoardIndex::INPUT_2) {
        const bool first = board == BoardIndex::INPUT_1;
        const auto stateSignal = first ? &OneLinePresenter::input1StateChanged : &OneLinePresenter::input2StateChanged;
        const auto openSignal =
            first ? &OneLinePresenter::input1BreakerOpenChanged : &OneLinePresenter::input2BreakerOpenChanged;
        m_boardConnections[board] =
            connect(&object->state, &Pelmora::Value::changed, this, [this, stateSignal] { Q_EMIT(this->*stateSignal)(); });
        m_boardExtraConnections[board].append(
            connect(&object->mainBreakerOpen, &Pelmora::Value::changed, this, openSignal));
        // Sent even though no value has changed, because the object itself may be new and views
        // have to read its current values.
        Q_EMIT(first ? input1EnabledChanged() : input2EnabledChanged());
        Q_EMIT(this->*stateSignal)();
    } else if (isXFMRBoard(board)) {
        m_boardConnections[board] = connect(&object->state, &Pelmora::Value::changed, this,
                                            [this, board] { Q_EMIT xfmrStatusChanged(board); });
        // Through the constructor's connection this also starts the voltage check, so a newly
        // built transformer updates the power line states too.
        Q_EMIT xfmrStatusChanged(board);
    } else if (object->panelBoard) {
        // This case comes before the subfeed one because a panel-type subfeed module meets both
        // conditions and has to be followed as a single panel.
        m_boardConnections[board] = connect(&object->state, &Pelmora::Value::changed, this,
                                            [this, board] { Q_EMIT panelStatusChanged(board); });
        Q_EMIT panelStatusChanged(board);
    } else if (BoardIndex::isSfm(board)) {
        connectSubfeedBreakers();
    }
}

// Renews the connections of every subfeed breaker, not just those of one module, because each
// lambda holds a position in subfeedList(). If a breaker is inserted at the front, the one at
// index 3 moves to 4, and its old connection would report the wrong entry.
void OneLinePresenter::connectSubfeedBreakers()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_subfeedConnections))
        disconnect(connection);
    m_subfeedConnections.clear();
    const QVariantList subfeeds = subfeedList();
    for (int k = 0; k < subfeeds.size(); ++k) {
        const QVariantMap subfeed = subfeeds.at(k).toMap();
        // The data model needs no check here: subfeedList() is empty without one, so the loop body
        // would not run.
        const model::Mains *object = m_dataModel->board(subfeed.value(boardKey()).toInt());
        const QSharedPointer<model::Breaker> breaker =
            object ? object->breaker(subfeed.value(breakerKey()).toInt()) : nullptr;
        // Skipping leaves k tied to the list position, so the remaining breakers still report
        // their right indexes.
        if (!breaker)
            continue;
        m_subfeedConnections.append(connect(&breaker->state, &Pelmora::Value::changed, this,
                                            [this, k] { Q_EMIT subfeedStatusChanged(k); }));
        m_subfeedConnections.append(connect(&breaker->nameValue, &Pelmora::Value::changed, this,
                                            [this, k] { Q_EMIT subfeedNameChanged(k); }));
    }
    // The indexes may have shifted, so views have to fetch the list again. Going through the timer
    // merges the calls for several modules built in a row into one signal.
    startOnce(m_subfeedTimer);
}

// Emitting the list signal also announces the scene and its picture, through the constructor's
// connections, so nothing more is needed here.
void OneLinePresenter::handleTimerPanel()
{
    Q_EMIT panelListChanged();
}

void OneLinePresenter::handleTimerSubfeed()
{
    Q_EMIT subfeedListChanged();
}

// Merges bursts of alarms and transformer changes. The states are computed when views read them,
// so they reflect the alarms present after the delay.
void OneLinePresenter::startInputVoltageCheck()
{
    startOnce(m_voltageCheckTimer);
}

} // namespace App
