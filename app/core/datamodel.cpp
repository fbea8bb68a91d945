/*
 * Holds the live picture of the power unit: board and breaker objects, active alarms and status
 * messages, kept in step with the settings. Boards are built lazily: a request for a missing one
 * queues its index, and processPendingBoards later creates the object. A changed setting enters
 * through valueChanged, which finds the board by its group name and updates object, node status
 * and enable record; processBoardConfigChanged replays a board's settings along the same path.
 * Service mode sets the picture aside and puts it back afterwards. init must run before setting
 * changes are understood, as it fills the name table.
 */
#include "datamodel.h"

#include "boardsettingscache.h"
#include "datamodellogging.h"
#include "statusmessage.h"

#include <about.h>
#include <boardindex.h>
#include <breaker.h>
#include <canmessage.h>
#include <canmessagerouter.h>
#include <eventdblogmodel.h>
#include <firmwareupdate.h>
#include <gbldata.h>
#include <iformatssettings.h>
#include <iimportsettingspresenter.h>
#include <input.h>
#include <isettings.h>
#include <iservicepresenter.h>
#include <ishellpresenter.h>
#include <mains.h>
#include <orsana.h>
#include <presentationmanager.h>
#include <settings.h>
#include <systemmodelobject.h>
#include <unitconfiguration.h>
#include <xfm.h>

#include <QMetaMethod>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Model {

namespace {

using Unit = App::UnitIndex;
using Board = App::UnitIndex::UnitBoards;
namespace BoardIndex = App::BoardIndex;

constexpr int DbUpdateInterval = 6000;
constexpr int StatusHeaderDelay = 1000;
constexpr int TestLoopInterval = 50;
// The addition settings of the input contacts (texts, types, delays).
constexpr int FirstContactSetting = 154;
constexpr int LastContactSetting = 183;

// These guarded pointers turn null by themselves when their object is deleted, so the accessors
// below do not return a dangling one.
QPointer<DataModel> g_dataModel;
QPointer<Pelmora::IShellPresenter> g_shellPresenter;
// Remembers which model registered the shell presenter, so that destroying another model does not
// clear it.
const DataModel *g_shellPresenterSetter = nullptr;

bool isPbmBSide(int board)
{
    return BoardIndex::pbmSide(board) == 1;
}

} // namespace

// What setServiceMode keeps while an event test runs. Objects are held by guarded pointers,
// because a board or breaker can be removed during the test; the restore then skips it.
struct DataModel::PictureBeforeTest
{
    struct Object
    {
        QPointer<model::ModelObject> object;
        int state;
        int faults;
        int alarms;
    };
    struct Board
    {
        QPointer<model::Mains> board;
        bool mainBreakerOpen;
        bool frequencyDeviation;
        bool overvoltage;
        bool undervoltage;
        bool epoShutdown;
        // Open flag by breaker position, not by object, so a breaker that was rebuilt in the
        // meantime still gets its flag back.
        QHash<int, bool> breakerOpen;
    };
    // The system object, the boards and their breakers in one list, since state and counts are
    // kept alike for all of them.
    std::vector<Object> objects;
    std::vector<Board> boards;
    std::vector<AlarmEntry> alarms;
    QList<QList<QPointer<QObject>>> references; // yellow messages, then red
};

DataModel *currentDataModel()
{
    return g_dataModel.data();
}

Pelmora::IShellPresenter *currentShellPresenter()
{
    return g_shellPresenter.data();
}

DataModel::DataModel(Pelmora::PresentationManager *presentationManager, QObject *parent)
    : QObject(parent)
    , m_presentationManager(presentationManager)
{
    m_about = new model::About(this);
    m_orsana = new model::Orsana(this);
    // Every slot exists from the start and stays null until processPendingBoards fills it, so code
    // may index the list but must check the pointer.
    m_boards.fill(nullptr, NumBoards);
    m_firmwareUpdate = new model::FirmwareUpdate(this);
    m_system = new model::SystemModelObject(this);
    m_router = std::make_unique<CanMessageRouter>();
    // Drives the simulated frames of the bus protocol; never started.
    m_testLoopTimer.setInterval(TestLoopInterval);
    m_testLoopTimer.setObjectName(QStringLiteral("testLoopTimer"));
    connect(&m_testLoopTimer, &QTimer::timeout, this, &DataModel::testLoop);
    // Single shot: each start leads to one sending of the contact configuration.
    m_contactConfigurationTimer.setSingleShot(true);
    m_contactConfigurationTimer.setInterval(ContactConfigurationDelayMs);
    connect(&m_contactConfigurationTimer, &QTimer::timeout, this, &DataModel::sendContactConfiguration);
    m_dbUpdateTimer.setObjectName(QStringLiteral("dbUpdateTimer"));
    m_dbUpdateTimer.setInterval(DbUpdateInterval);
    m_statusHeaderTimer.setObjectName(QStringLiteral("statusHeaderTimer"));
    m_statusHeaderTimer.setSingleShot(true);
    m_statusHeaderTimer.setInterval(StatusHeaderDelay);
    if (m_presentationManager) {
        connect(m_presentationManager->settings(), &Pelmora::ISettings::valueChanged, this,
                &DataModel::valueChanged);
    }
    m_boardSettings = std::make_unique<BoardSettingsCache>(
            m_presentationManager ? m_presentationManager->settings() : nullptr);
    // The model created last becomes the current one, which the bus message handlers look up.
    g_dataModel = this;
    createStatusMessages();
}

DataModel::~DataModel()
{
    // A newer model may have taken over as the current one; then it stays in place.
    if (g_dataModel == this)
        g_dataModel = nullptr;
    if (g_shellPresenterSetter == this) {
        g_shellPresenter = nullptr;
        g_shellPresenterSetter = nullptr;
    }

    delete m_about;
    delete m_orsana;
    // Slots are cleared one by one, so a lookup during the rest of the teardown meets null and not
    // a deleted board.
    for (model::Mains *&object : m_boards) {
        delete object;
        object = nullptr;
    }
    m_router.reset();
    m_testLoopTimer.stop();
    m_dbUpdateTimer.stop();
    m_statusHeaderTimer.stop();
    // Held by a guarded pointer, so if the log is already gone this deletes null, which does
    // nothing.
    delete m_eventLog.data();
    delete m_system;
    qDeleteAll(m_redMessages);
    qDeleteAll(m_yellowMessages);
    m_redMessages.clear();
    m_yellowMessages.clear();
}

void DataModel::init()
{
    m_eventLog = EventDbLogModel::instance(this);

    m_statusHeaderTimer.start();
    // Unique connections keep a repeated init from running the slots twice per timeout.
    connect(&m_statusHeaderTimer, &QTimer::timeout, this, &DataModel::onStatusHeaderTimeout,
            Qt::UniqueConnection);
    connect(&m_dbUpdateTimer, &QTimer::timeout, this, &DataModel::updateDbData, Qt::UniqueConnection);
    m_dbUpdateTimer.start();

    // valueChanged recognises a board by this table. Until it is filled, every change is ignored
    // as belonging to no board.
    for (int board = 0; board < NumBoards; ++board)
        m_boardNames.insert(QString::fromLatin1(App::unitBoardNames[board]), board);
}

// Called once the presenters are registered. It may run again: connections are unique and the bus
// subscriptions guard themselves.
void DataModel::connectPresenters()
{
    if (!m_presentationManager)
        return;
    Pelmora::IShellPresenter *shell = m_presentationManager->shellPresenter();
    g_shellPresenter = shell;
    g_shellPresenterSetter = this;

    registerMessageHandlers();

    if (shell) {
        connect(shell, &Pelmora::IShellPresenter::currentSelectedVersionChanged, this,
                &DataModel::onCurrentSelectedVersionChanged, Qt::UniqueConnection);
        connect(shell, &Pelmora::IShellPresenter::userRoleChanged, this, &DataModel::userRoleChanged,
                Qt::UniqueConnection);
    }
    if (Pelmora::IConfigureUnitPresenter *unit = configureUnitPresenter()) {
        connect(unit, &Pelmora::IConfigureUnitPresenter::panelConfigUpdateComplete, this,
                &DataModel::processBoardConfigChanged, Qt::UniqueConnection);
        // Takes the present rating as the starting point. Without it the first change would have
        // no previous rating to compare with and would not be followed.
        refreshTransformerRating();
    }
    // A cleared group leaves XFM 1 at a rating that no change announced.
    if (auto *store = qobject_cast<App::Settings *>(m_presentationManager->settings()))
        connect(store, &App::Settings::groupCleared, this, &DataModel::refreshTransformerRating, Qt::UniqueConnection);
    if (Pelmora::IImportSettingsPresenter *import = m_presentationManager->importSettingsPresenter()) {
        connect(import, &Pelmora::IImportSettingsPresenter::importStarted, this, &DataModel::importStarted,
                Qt::UniqueConnection);
        connect(import, &Pelmora::IImportSettingsPresenter::importComplete, this,
                &DataModel::importFinished, Qt::UniqueConnection);
    }
    connect(m_presentationManager->settings(), &Pelmora::ISettings::settingChanged, this,
            &DataModel::settingChanged, Qt::UniqueConnection);
}

EventDbLogModel *DataModel::eventLog() const
{
    return m_eventLog.data();
}

Pelmora::IFormatsSettings *DataModel::formatsSettings() const
{
    return m_presentationManager ? m_presentationManager->formatsSettingsPresenter() : nullptr;
}

Pelmora::IConfigureUnitPresenter *DataModel::configureUnitPresenter() const
{
    return m_presentationManager ? m_presentationManager->configureUnitPresenter() : nullptr;
}

// Null also when the registered presenter is not the program's own unit configuration, so callers
// check the result.
App::UnitConfiguration *DataModel::configureUnit() const
{
    return App::UnitConfiguration::of(configureUnitPresenter());
}

// Always answers null: the caller goes without the board this time and finds it after
// processPendingBoards has run.
model::Mains *DataModel::queueBoard(int index)
{
    if (index < 0 || index >= NumBoards)
        return nullptr;
    // Asked for on every frame of the board until it is built: list it once.
    if (!m_pendingBoards.contains(index))
        m_pendingBoards.append(index);
    return nullptr;
}

model::XFM *DataModel::transformerBoard(int i)
{
    // The index counts from the first transformer, and an object of another type gives null.
    return qobject_cast<model::XFM *>(board(i + BoardIndex::START_XFM));
}

model::Input *DataModel::inputBoard(int i)
{
    return qobject_cast<model::Input *>(board(i + BoardIndex::INPUT_1));
}

// Asks without queuing a missing board for creation.
bool DataModel::isBoardPresent(int index) const
{
    return index >= 0 && index < NumBoards && m_boards.at(index);
}

// Node and side together identify a board in the alarm entries. Both inputs and the first
// transformer share node 4, and only the sides 1, 2 and 0 tell them apart.
DataModel::BoardAddress DataModel::boardAddress(int board)
{
    if (board == BoardIndex::INPUT_1)
        return {4, 1};
    if (board == BoardIndex::INPUT_2)
        return {4, 2};
    if (BoardIndex::isTransformer(board))
        return {4 + BoardIndex::xfmModule(board), 0};
    if (BoardIndex::isPbm(board))
        return {24 + BoardIndex::pbmModule(board), BoardIndex::pbmSide(board)};
    // The subfeed nodes follow the board index at a fixed distance: board 17 is node 32.
    if (BoardIndex::isSfm(board))
        return {board + 15, 0};
    return {};
}

// The given time is converted to local time first. Without a model or formats presenter the text
// falls back to the ISO form.
QString DataModel::dateText(const DataModel *model, const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    const Pelmora::IFormatsSettings *formats = model ? model->formatsSettings() : nullptr;
    return formats ? local.date().toString(formats->dateFormatString()) : local.date().toString(Qt::ISODate);
}

QString DataModel::timeText(const DataModel *model, const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    const Pelmora::IFormatsSettings *formats = model ? model->formatsSettings() : nullptr;
    return formats ? local.time().toString(formats->timeFormatString()) : local.time().toString(Qt::ISODate);
}

// The value is read at setting but matched against the options of optionSetting. They differ for a
// breaker: its value lies at the breaker's offset, while the option list can be that of the plain
// setting.
int DataModel::optionOf(App::UnitConfiguration *unit, int board, int setting, int optionSetting) const
{
    return unit->optionForValue(optionSetting, unit->settingValue(Board(board), setting), QVariantList());
}

bool DataModel::boardEnabled(App::UnitConfiguration *unit, int board) const
{
    return optionOf(unit, board, Unit::Enabled, Unit::Enabled) != 0;
}

void DataModel::applyDualInput(App::UnitConfiguration *unit)
{
    // Each input object carries the same flag, true only when both inputs are enabled, so a change
    // of either one has to update both.
    const bool dual = boardEnabled(unit, BoardIndex::INPUT_1) && boardEnabled(unit, BoardIndex::INPUT_2);
    for (int i = 0; i < 2; ++i) {
        if (model::Input *input = inputBoard(i))
            input->dualInput.setValue(dual);
    }
}

// Builds the queued boards and announces them afterwards. Without a unit configuration the objects
// are still created, only without panel flag and breakers.
void DataModel::processPendingBoards()
{
    if (m_pendingBoards.isEmpty())
        return;
    App::UnitConfiguration *unit = configureUnit();
    QList<int> created;
    while (!m_pendingBoards.isEmpty()) {
        // Taken out before it is built, so a request made meanwhile joins the queue and is handled
        // by this same loop.
        const int index = m_pendingBoards.takeFirst();
        // The board may have been built since it was queued; a second object would replace the
        // first and leave its users with the old one.
        if (index < 0 || index >= NumBoards || m_boards.at(index))
            continue;

        model::Mains *object = nullptr;
        if (BoardIndex::isTransformer(index)) {
            object = new model::XFM(QString(), QString(), index, this);
        } else if (BoardIndex::isInput(index)) {
            auto *input = new model::Input(QString(), QString(), index, this);
            if (unit) {
                // A new input has missed earlier calls of applyDualInput and works out the flag
                // for itself.
                input->dualInput.setValue(boardEnabled(unit, BoardIndex::INPUT_1)
                                          && boardEnabled(unit, BoardIndex::INPUT_2));
            }
            object = input;
        } else {
            object = new model::Mains(QString(), QString(), index, this);
        }
        if (unit)
            object->panelBoard = unit->isPanelBoard(Board(index));
        // Stored and connected before the breakers are set, because the handler of
        // mainsConfigChanged looks the board up in this list.
        m_boards[index] = object;
        connect(object, &model::Mains::mainsConfigChanged, this, &DataModel::processBoardConfigChanged);
        if (unit)
            object->setBreakers(unit->breakerList(Board(index)));
        created.append(index);
    }
    // Announced only once the queue is empty, so a listener finds all boards of the batch in
    // place.
    for (int index : qAsConst(created))
        Q_EMIT newMainsCreated(index);
}

void DataModel::startServiceAbortTimer()
{
    // Only the program's service presenter runs event tests; a stand-in
    // registered in its slot has no abort timer.
    if (!m_presentationManager)
        return;
    Pelmora::IServicePresenter *service = m_presentationManager->servicePresenter();
    // The method is looked up by its signature and invoked by name, so renaming it in the
    // presenter would silently end the call here.
    if (!service || service->metaObject()->indexOfMethod("startAbortTimer()") < 0)
        return;
    QMetaObject::invokeMethod(service, "startAbortTimer", Qt::DirectConnection);
}

// Takes a changed setting to the board it concerns. Order matters: an enable change first resets
// status and breakers, then the shared record is rewritten, and last the single item is applied to
// the object.
void DataModel::valueChanged(const QString &group, const QString &key)
{
    // The group may go on to name an item of the board; only the board part is looked up. Groups
    // of other settings are not in the table and end here.
    const auto found = m_boardNames.constFind(Unit::boardNameFromGroup(group));
    if (found == m_boardNames.constEnd())
        return;
    const int b = found.value();

    // A board setting changed during an event test starts the service presenter's abort timer.
    if (m_serviceMode)
        startServiceAbortTimer();

    App::UnitConfiguration *unit = configureUnit();
    if (!unit)
        return;

    const bool enabledKey = key == Unit::settingKey(Unit::Enabled);
    if (enabledKey) {
        const int e = optionOf(unit, b, Unit::Enabled, Unit::Enabled);
        const int node = Unit::nodeForBoard(Board(b));
        // Side B shares its node with side A, so only side A touches the node's status record.
        if (!isPbmBSide(b) && node >= 0 && node <= 62) {
            NodeStatusRecord status;
            GblDataReadNodeStatusRecord(&status, unsigned(node));
            if (e == 0) {
                // Inputs and first transformer report through one node, so disabling one of them
                // clears the status of all three.
                if (b >= BoardIndex::INPUT_1 && b <= BoardIndex::START_XFM) {
                    for (int shared : {BoardIndex::START_XFM, BoardIndex::INPUT_1, BoardIndex::INPUT_2})
                        refreshBoardStatus(shared);
                } else {
                    refreshBoardStatus(b);
                }
            }
            // Set on enabling as well as on disabling: what was known of the node belongs to the
            // former configuration. The other fields of the record read above are written back
            // unchanged.
            status.communicationStatus = NodeStatusRecord::NotCommunicating;
            GblDataWriteNodeStatusRecord(&status, unsigned(node));
        }
        if (e == 1 && b >= BoardIndex::START_PBM && m_boards.at(b))
            applyBreakerSettings(unit, b);
        // Disabling cleared the board's state to "no event"; enabled, it has
        // reported nothing since, so it reads unknown, as after a restart,
        // until it reports.
        if (e == 1 && m_boards.at(b)) {
            model::Mains *object = m_boards.at(b);
            for (const QSharedPointer<model::Breaker> &breaker : qAsConst(object->breakers()))
                breaker->setState(model::ModelObject::OpenOrUnknown);
            object->setState(model::ModelObject::OpenOrUnknown);
        }
        // Either input's change can alter the flag of both.
        if (BoardIndex::isInput(b))
            applyDualInput(unit);
    }

    // The enable record is built from just these settings, so other keys do not cause a rewrite.
    if (enabledKey || key == Unit::settingKey(Unit::LogicalPanelID)
        || key == Unit::settingKey(Unit::LogicalBreakerID)) {
        writeBoardEnableRecord(unit, b);
    }

    applyItemSetting(unit, b, group, key);
}

// The board was enabled again: its breakers and their names, ratings and
// neutral flags come back from the settings.
void DataModel::applyBreakerSettings(App::UnitConfiguration *unit, int b)
{
    // The caller has made sure that the object exists. The breaker list must come first, since the
    // loop below fills in the breakers it creates.
    model::Mains *object = m_boards.at(b);
    object->setBreakers(unit->breakerList(Board(b)));
    QList<int> ids = object->breakers().keys();
    // Sorted so that the breakers are updated by position, whatever order the container gives.
    std::sort(ids.begin(), ids.end());
    for (int id : qAsConst(ids)) {
        const QSharedPointer<model::Breaker> breaker = object->breaker(id);
        if (!breaker)
            continue;
        // Start of this breaker's block of settings; each field below is found by adding its own
        // number to it.
        const int o = Unit::breakerSettingOffset(Board(b), id);
        breaker->setName(unit->settingValue(Board(b), o + Unit::BreakerLabel).toString());
        breaker->breakerRating.setValue(unit->settingValue(Board(b), o + Unit::BreakerRating).toInt());
        // Any option but the first counts as having a neutral.
        breaker->setHasNeutral(optionOf(unit, b, o + Unit::NeutralLocation, Unit::NeutralLocation) != 0);
    }
}

// Rewrites the board's record with its enable option and the logical ids under which its panel or
// breakers are known.
void DataModel::writeBoardEnableRecord(App::UnitConfiguration *unit, int b)
{
    BoardEnableRecord record;
    // Read first so that fields not set here keep their contents.
    GblDataReadBoardEnableRecord(&record, unsigned(b));
    // Cleared up front, so a disabled board or a switched-off breaker leaves 0 and not its former
    // id.
    std::memset(record.logicalIdMap, 0, sizeof record.logicalIdMap);
    const QVariant enabled = unit->settingValue(Board(b), Unit::Enabled);
    record.boardEnabled = unit->optionForValue(Unit::Enabled, enabled, QVariantList());
    if (unit->optionForValueBoard(Board(b), Unit::Enabled, enabled) != 0) {
        if (BoardIndex::isPbm(b)) {
            // A panel has a single id, at position 0.
            record.logicalIdMap[0] = quint8(unit->settingValue(Board(b), Unit::LogicalPanelID).toInt());
        } else if (BoardIndex::isSfm(b) && unit->isPanelBoard(Board(b))) {
            // A subfeed board used as a panel also has one id, taken from breaker 0.
            const int o0 = Unit::breakerSettingOffset(Board(b), 0);
            record.logicalIdMap[0] = quint8(unit->settingValue(Board(b), o0 + Unit::LogicalBreakerID).toInt());
        } else if (BoardIndex::isSfm(b)) {
            const int subfeeds = Unit::numBreakers(2);
            // Here position k of the map belongs to breaker k, counted from 1, and position 0
            // stays 0.
            for (int k = 1; k <= subfeeds; ++k) {
                const int o = Unit::breakerSettingOffset(Board(b), k);
                const QVariant on = unit->settingValue(Board(b), o + Unit::BreakerEnabled);
                if (unit->optionForValueBoard(Board(b), Unit::BreakerEnabled, on) != 0) {
                    record.logicalIdMap[k]
                            = quint8(unit->settingValue(Board(b), o + Unit::LogicalBreakerID).toInt());
                }
            }
        }
    }
    GblDataWriteBoardEnableRecord(&record, unsigned(b));
}

// An import brings a name of its own.
void DataModel::followTransformerRating(int rating)
{
    // The new rating is remembered even when nothing follows, so the next comparison starts from
    // the rating in force. Going from 75 to 100 passes both numbers on; a first rating, an equal
    // one or one set during an import is only noted.
    const std::optional<int> previous = std::exchange(m_transformerRating, rating);
    if (m_importing || !m_presentationManager || !previous || *previous == rating)
        return;
    App::Settings::followTransformerRating(*m_presentationManager->settings(), *previous, rating);
}

// Notes the stored rating without passing on a change, for moments when it may have moved without
// a notice of its own.
void DataModel::refreshTransformerRating()
{
    if (App::UnitConfiguration *unit = configureUnit())
        m_transformerRating = unit->settingValue(Board(BoardIndex::START_XFM), Unit::XfmrOutputPowerRating).toInt();
}

// Applies one changed setting to the board object. Depending on the group it is a setting of the
// board itself or of one of its breakers.
void DataModel::applyItemSetting(App::UnitConfiguration *unit, int b, const QString &group, const QString &key)
{
    const QString item = Unit::itemNameFromGroup(group);
    const int m = Unit::itemNumberFromGroup(group);

    // Inputs and transformers have no breaker items here; only the name and the first
    // transformer's rating have an effect.
    if (b >= BoardIndex::INPUT_1 && b <= BoardIndex::XFMLAST) {
        if (!item.isEmpty())
            return;
        if (key == Unit::settingKey(Unit::BoardName)) {
            if (model::Mains *object = m_boards.at(b)) {
                // An input shows a fixed, translated name, whatever its name setting holds.
                object->setName(BoardIndex::isInput(b)
                                        ? tr("Input")
                                        : unit->settingValue(Board(b), Unit::BoardName).toString());
            }
        } else if (key == Unit::settingKey(Unit::XfmrOutputPowerRating) && b == BoardIndex::START_XFM) {
            followTransformerRating(unit->settingValue(Board(b), Unit::XfmrOutputPowerRating).toInt());
        }
        return;
    }
    if (b < BoardIndex::START_PBM)
        return;

    // The enable setting of the first breaker group decides whether a subfeed board is a panel, so
    // the flag is renewed before anything below uses the object.
    if (BoardIndex::isSfm(b) && item == QLatin1String(App::breakerGroupKeys[0])
        && key == Unit::settingKey(Unit::BreakerEnabled)) {
        if (model::Mains *object = board(b))
            object->panelBoard = unit->isPanelBoard(Board(b));
    }
    // Read from the list directly, which does not queue a missing board. It gets its breakers from
    // the unit configuration when it is built.
    model::Mains *object = m_boards.at(b);
    if (!object)
        return;

    if (item.isEmpty()) {
        if (key == Unit::settingKey(Unit::BoardName))
            object->setName(unit->settingValue(Board(b), Unit::BoardName).toString());
        else if (key == Unit::settingKey(Unit::BreakerRating))
            object->mainBreakerRating.setValue(unit->settingValue(Board(b), Unit::BreakerRating).toInt());
        return;
    }
    // Breaker settings of a disabled board are not applied now; applyBreakerSettings brings them
    // in when the board is enabled.
    if (!boardEnabled(unit, b))
        return;

    // The number in the group counts from 0, breaker slots from 1.
    const int o = Unit::breakerSettingOffset(Board(b), m + 1);
    // The position is itself a setting and need not match the item number, so it is read before
    // the breaker is looked up.
    const int slot = unit->settingValue(Board(b), o + Unit::BreakerSlot).toInt();
    // Slot 0 is the main breaker, which is no object of its own: only its rating is kept, on the
    // board.
    if (slot == 0) {
        if (key == Unit::settingKey(Unit::BreakerRating))
            object->mainBreakerRating.setValue(unit->settingValue(Board(b), o + Unit::BreakerRating).toInt());
        return;
    }
    if (key == Unit::settingKey(Unit::BreakerEnabled)) {
        if (optionOf(unit, b, o + Unit::BreakerEnabled, o + Unit::BreakerEnabled) == 0) {
            // The status has to be cleared while the breaker is still on the board. Once removed,
            // it would be missed by the loop that drops its references from the status messages.
            refreshBoardStatus(b);
            object->removeBreaker(slot);
        } else {
            object->setBreakers(unit->breakerList(Board(b)));
        }
        return;
    }
    const QSharedPointer<model::Breaker> breaker = object->breaker(slot);
    // The board has no breaker at this slot, so there is nothing to update.
    if (!breaker)
        return;
    if (key == Unit::settingKey(Unit::BreakerLabel))
        breaker->setName(unit->settingValue(Board(b), o + Unit::BreakerLabel).toString());
    else if (key == Unit::settingKey(Unit::BreakerRating))
        breaker->breakerRating.setValue(unit->settingValue(Board(b), o + Unit::BreakerRating).toInt());
    else if (key == Unit::settingKey(Unit::NeutralLocation))
        breaker->setHasNeutral(optionOf(unit, b, o + Unit::NeutralLocation, Unit::NeutralLocation) != 0);
}

// Replays the board's name, ratings and breaker settings through valueChanged as if each had just
// changed, so both ways of updating share one code path.
void DataModel::processBoardConfigChanged(int board)
{
    const QString group = QString::fromLatin1(App::unitBoardNameLatin1(board));
    valueChanged(group, Unit::settingKey(Unit::BoardName));
    // These boards have no breakers to go through.
    if (board < BoardIndex::START_PBM) {
        Q_EMIT boardProcessed(board);
        return;
    }
    model::Mains *object = board < NumBoards ? m_boards.at(board) : nullptr;
    if (!object)
        return;
    valueChanged(group, Unit::settingKey(Unit::BreakerRating));

    App::UnitConfiguration *unit = configureUnit();
    if (unit) {
        QList<int> ids = object->breakers().keys();
        std::sort(ids.begin(), ids.end());
        for (int id : qAsConst(ids)) {
            const int offset = Unit::breakerSettingOffset(Board(board), id);
            // The path names the breaker's item as the settings store does, so that the item
            // number can be read back from it.
            const QString path = group + Unit::settingInstancePath(offset + Unit::BreakerLabel);
            valueChanged(path, Unit::settingKey(Unit::BreakerLabel));
            valueChanged(path, Unit::settingKey(Unit::BreakerRating));
            valueChanged(path, Unit::settingKey(Unit::NeutralLocation));
        }
    }
    // Sent last, when the object already shows the new settings.
    Q_EMIT boardProcessed(board);
}

// Takes an object out of the status messages. Yellow messages are asked once, red ones redTimes
// times; refreshBoardStatus passes 2 for a breaker and 1 for a board.
void DataModel::dropStatusReferences(QObject *ref, int redTimes)
{
    for (StatusMessage *message : qAsConst(m_yellowMessages))
        message->setReference(ref, false);
    for (StatusMessage *message : qAsConst(m_redMessages)) {
        for (int i = 0; i < redTimes; ++i)
            message->setReference(ref, false);
    }
}

// Returns a board to the state without events: alarm entries, flags, counts and status message
// references all go together, so that none of them still shows an event the others have forgotten.
void DataModel::refreshBoardStatus(int boardIndex)
{
    model::Mains *object = board(boardIndex);
    // The system index has no board object; its references are held under the system object.
    QObject *ref = boardIndex == BoardIndex::SYSTEM ? static_cast<QObject *>(m_system) : object;
    const BoardAddress address = boardAddress(boardIndex);

    AlarmEntry misconfig;
    misconfig.address = address.node;
    misconfig.side = address.side;
    misconfig.slot = -1;
    misconfig.eventCode = 13;
    misconfig.subunit = 0;
    // This entry is tied to a reference to the system object, not to the board, so
    // dropStatusReferences for the board would miss it. It has to be looked up before the next
    // step removes the entries.
    if (m_alarmEntries.indexOf(misconfig) >= 0)
        m_redMessages.at(40)->setReference(m_system, false);

    // Covers only this side of the node, so boards sharing the node keep their alarms.
    m_alarmEntries.removeForNode(address.node, address.side);

    if (object) {
        object->frequencyDeviationFlag = false;
        object->overvoltageFlag = false;
        object->undervoltageFlag = false;
        object->epoShutdownFlag = false;
        object->mainBreakerOpen.setValue(false);
        object->clearCounts();
        const auto breakers = object->breakers();
        for (const QSharedPointer<model::Breaker> &breaker : breakers) {
            breaker->clearCounts();
            breaker->open = false;
            breaker->refreshState();
            dropStatusReferences(breaker.data(), 2);
        }
        // A board's state includes its breakers' states, so it follows them.
        object->refreshState();
    }
    if (ref)
        dropStatusReferences(ref, 1);
}

// The order is essential. Entering saves the picture before the refresh clears it, and leaving
// clears the test's traces before the saved picture is put back.
void DataModel::setServiceMode(bool on)
{
    // Entering twice would save the already cleared picture over the real one.
    if (on == m_serviceMode)
        return;
    if (on)
        keepPictureBeforeTest();
    m_serviceMode = on;
    for (int b = 0; b < NumBoards; ++b)
        refreshBoardStatus(b);
    if (!on)
        restorePictureBeforeTest();
    // Called directly so that the header follows at once and does not wait for its timer.
    onStatusHeaderTimeout();
}

void DataModel::keepPictureBeforeTest()
{
    auto picture = std::make_unique<PictureBeforeTest>();
    const auto keep = [&picture](model::ModelObject *object) {
        picture->objects.push_back({object, object->stateCode(), object->numberOfFaults.value(),
                                    object->numberOfAlarms.value()});
    };
    if (m_system)
        keep(m_system);
    for (model::Mains *board : qAsConst(m_boards)) {
        if (!board)
            continue;
        // The board goes in before its breakers, and the restore writes the states back in the
        // same order.
        keep(board);
        PictureBeforeTest::Board kept{board,
                                      board->mainBreakerOpen.value(),
                                      board->frequencyDeviationFlag,
                                      board->overvoltageFlag,
                                      board->undervoltageFlag,
                                      board->epoShutdownFlag,
                                      {}};
        for (auto it = board->breakers().cbegin(); it != board->breakers().cend(); ++it) {
            keep(it.value().data());
            kept.breakerOpen.insert(it.key(), it.value()->open);
        }
        picture->boards.push_back(std::move(kept));
    }
    // Entries are copied by value, since the refresh that follows removes the originals.
    for (int i = 0; i < m_alarmEntries.activeCount(); ++i)
        picture->alarms.push_back(*m_alarmEntries.activeAt(i));
    // Yellow before red, each in list order. The lists carry no names, so the restore must walk
    // the messages in exactly this order.
    for (const QList<StatusMessage *> *messages : {&m_yellowMessages, &m_redMessages}) {
        for (const StatusMessage *message : *messages) {
            QList<QPointer<QObject>> refs;
            for (QObject *ref : message->references())
                refs.append(ref);
            picture->references.append(refs);
        }
    }
    m_pictureBeforeTest = std::move(picture);
}

void DataModel::restorePictureBeforeTest()
{
    // Moved out, so a picture is restored once at most and a further call finds nothing to do.
    const std::unique_ptr<PictureBeforeTest> picture = std::move(m_pictureBeforeTest);
    if (!picture)
        return;
    // Two entries are the same alarm when these five fields agree; the time is left out.
    const auto kept = [&picture](const AlarmEntry &entry) {
        return std::any_of(picture->alarms.cbegin(), picture->alarms.cend(), [&entry](const AlarmEntry &e) {
            return e.address == entry.address && e.side == entry.side && e.slot == entry.slot
                    && e.eventCode == entry.eventCode && e.subunit == entry.subunit;
        });
    };
    // The test's events go, the unit's own come back.
    std::vector<AlarmEntry> made;
    // Collected first and removed afterwards, because removing while counting through the active
    // entries would shift the ones still to come.
    for (int i = 0; i < m_alarmEntries.activeCount(); ++i) {
        if (!kept(*m_alarmEntries.activeAt(i)))
            made.push_back(*m_alarmEntries.activeAt(i));
    }
    for (const AlarmEntry &entry : made)
        m_alarmEntries.remove(entry);
    for (const AlarmEntry &entry : picture->alarms)
        m_alarmEntries.add(entry);

    for (const PictureBeforeTest::Board &b : picture->boards) {
        if (!b.board)
            continue;
        b.board->mainBreakerOpen.setValue(b.mainBreakerOpen);
        b.board->frequencyDeviationFlag = b.frequencyDeviation;
        b.board->overvoltageFlag = b.overvoltage;
        b.board->undervoltageFlag = b.undervoltage;
        b.board->epoShutdownFlag = b.epoShutdown;
        for (auto it = b.breakerOpen.cbegin(); it != b.breakerOpen.cend(); ++it) {
            // A breaker taken off the board during the test is passed over.
            if (const QSharedPointer<model::Breaker> breaker = b.board->breaker(it.key()))
                breaker->open = it.value();
        }
    }
    // Counts first, then the state they gave (unknown before any report).
    for (const PictureBeforeTest::Object &o : picture->objects) {
        if (!o.object)
            continue;
        o.object->numberOfFaults.setValue(o.faults);
        o.object->numberOfAlarms.setValue(o.alarms);
        // The saved state is set directly and not worked out from the counts, because zero counts
        // could not tell unknown from no event.
        o.object->setState(o.state);
    }
    // Runs on across both message lists and advances for every message, which keeps it matched to
    // the saved order.
    int index = 0;
    for (const QList<StatusMessage *> *messages : {&m_yellowMessages, &m_redMessages}) {
        for (StatusMessage *message : *messages) {
            QList<QObject *> refs;
            for (const QPointer<QObject> &ref : picture->references.value(index++)) {
                // Objects deleted during the test drop out of the list here.
                if (ref)
                    refs.append(ref.data());
            }
            message->setReferences(refs);
        }
    }
}

// Contact settings arrive by number and not by board group, so valueChanged does not see them as a
// board's. A change during service mode starts the abort timer from here.
void DataModel::settingChanged(int setting)
{
    if (setting >= FirstContactSetting && setting <= LastContactSetting && m_serviceMode)
        startServiceAbortTimer();
}

// Does nothing until init has provided the event log.
void DataModel::userRoleChanged()
{
    if (!m_presentationManager || !m_eventLog)
        return;
    if (Pelmora::IShellPresenter *shell = m_presentationManager->shellPresenter())
        m_eventLog->setUserLevel(shell->userRole());
}

// While this flag is set, a new transformer rating is only remembered and does not carry over to
// other settings.
void DataModel::importStarted()
{
    m_importing = true;
}

void DataModel::importFinished()
{
    m_importing = false;
}

// Runs on each tick of the 6000 ms timer started in init.
void DataModel::updateDbData()
{
    if (m_eventLog)
        m_eventLog->updateRecords();
}

void DataModel::onCurrentSelectedVersionChanged(int)
{
}

void DataModel::requestUpgrade()
{
}

} // namespace Model
