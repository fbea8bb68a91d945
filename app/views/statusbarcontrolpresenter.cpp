/*
 * Supplies two bar meters, a total bar and a phase bar, with readings and with warning and
 * critical levels for the board the user has selected. A selection arrives from the one-line
 * diagram or from the status presenter, and the later one wins; attach then moves the value
 * connections to that board's object. Texts are read from the object when asked for, while the bar
 * lengths are kept and updated by calculateLoadXYZ. Levels come from one of two places: the mains
 * breaker's settings on a panel board, the program's threshold store otherwise. init has to run
 * once the presentation manager has its presenters.
 */
#include "statusbarcontrolpresenter.h"

#include "logging.h"
#include "statuscontrolpresenter.h"
#include "statuspresenter.h"

#include <apppresentationmanager.h>
#include <boardindex.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <mains.h>
#include <settings.h>

#include <QVector>

#include <algorithm>

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;
using Board = ConfigureUnitPresenter::UnitBoards;

// Transformers, panel boards and subfeed modules; SYSTEM and the inputs
// have none of their own.
bool hasBars(int board)
{
    return board >= BoardIndex::START_XFM && board <= BoardIndex::SFMLAST;
}

// "%g": six significant digits, exponent form for large numbers.
QString shortNumber(double value)
{
    // For example 12.5 stays 12.5, while 1234567 becomes 1.23457e+06.
    return QString::asprintf("%g", value);
}

} // namespace

// The settings may be of a class other than Settings; m_store is then null and the code that uses
// it checks for that. NumBoards stands for no selection until init asks the one-line diagram.
StatusBarControlPresenter::StatusBarControlPresenter(Pelmora::ISettings &settings)
    : Pelmora::IStatusBarControlPresenter(settings)
    , m_store(qobject_cast<Settings *>(&settings))
    , m_dataModel(Model::currentDataModel())
    , m_selectedBoard(BoardIndex::NumBoards)
{
    if (m_store)
        StatusControlPresenter::followThresholds(*m_store, this, [this](int which) { announceThreshold(which); });
    else
        qCWarning(lcViews) << "the status bars were given no program settings store; thresholds read 0";
    if (m_dataModel) {
        connect(m_dataModel, &Model::DataModel::newMainsCreated, this,
                &StatusBarControlPresenter::handleNewMainsCreated);
    }
}

// Cut here because the base class would do it only after this class's members are gone, and a
// board value changing in between could reach them.
StatusBarControlPresenter::~StatusBarControlPresenter()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_boardConnections))
        disconnect(connection);
}

void StatusBarControlPresenter::init()
{
    auto *manager = m_dataModel ? qobject_cast<AppPresentationManager *>(m_dataModel->presentationManager())
                                : nullptr;
    if (!manager) {
        qCWarning(lcViews) << "the status bars have no program presentation manager";
        return;
    }
    m_statusPresenter = manager->statusPresenter();
    if (m_statusPresenter) {
        // The unique connection keeps a second call of init from delivering the signal twice; the
        // settings connection below is made the same way.
        connect(m_statusPresenter.data(), &StatusPresenter::selectedGroupChanged, this,
                &StatusBarControlPresenter::onSelectedGroupChanged, Qt::UniqueConnection);
    }
    m_oneLine = OneLineLink(manager->oneLinePresenter());
    m_configureUnit = qobject_cast<Unit *>(manager->configureUnitPresenter());
    if (m_configureUnit) {
        for (int b = BoardIndex::START_PBM; b <= BoardIndex::SFMLAST; ++b) {
            // Maps the settings group of a board's breaker 0, its mains, back to the board index,
            // so that valueChanged can tell from the group alone whose levels were stored. The
            // path is built from the breaker's Enabled setting. The loop starts at the panel
            // boards, so transformers are not in the map.
            const int offset = m_configureUnit->getBreakerSettingOffset(Board(b), 0);
            m_groupBoardMap.insert(QString::fromLatin1(unitBoardNames[b])
                                           + Unit::settingInstancePath(offset + Unit::BreakerEnabled),
                                   b);
        }
    }
    // The slot is passed as text and matched at run time, so renaming it would not fail the build
    // here.
    m_oneLine.connect("selectedBoardIdChanged", this, SLOT(onSelectedBoardChanged()));
    connect(&m_settings, &Pelmora::ISettings::valueChanged, this, &StatusBarControlPresenter::valueChanged,
            Qt::UniqueConnection);
    // The board shown while nothing is selected yet; its object may come
    // later, when the data model builds the unit's boards.
    onSelectedBoardChanged();
}

// --- Thresholds -----------------------------------------------------------------

bool StatusBarControlPresenter::isPanelBoard() const
{
    // Decides where levels are read and written. It is false without a unit presenter, so code
    // that has seen it return true may use m_configureUnit without another check.
    return m_configureUnit && m_configureUnit->isPanelBoard(Board(m_selectedBoard));
}

// Returns percent from either source. The breaker setting holds whole percent, whereas the store
// holds hundredths: a stored 8000 reads as 80. With neither a panel board nor a store the level is
// 0.
double StatusBarControlPresenter::level(int breakerSetting, int threshold) const
{
    if (isPanelBoard()) {
        const int offset = m_configureUnit->getBreakerSettingOffset(Board(m_selectedBoard), 0);
        return m_configureUnit->settingValue(Board(m_selectedBoard), offset + breakerSetting).toInt();
    }
    return m_store ? m_store->thresholdValue(Settings::Threshold(threshold)) / 100 : 0.0;
}

// Index of a mains breaker setting within the board's settings: the start of breaker 0 plus the
// setting's own number. Call it for a panel board only, since it uses m_configureUnit unchecked.
int StatusBarControlPresenter::mainsBreakerSetting(int breakerSetting) const
{
    return m_configureUnit->getBreakerSettingOffset(Board(m_selectedBoard), 0) + breakerSetting;
}

bool StatusBarControlPresenter::saveBreakerLevels(double warning, double critical)
{
    const int warningSetting = mainsBreakerSetting(Unit::PhaseOverCurrentWarningThreshold);
    const int criticalSetting = mainsBreakerSetting(Unit::PhaseOverCurrentFaultThreshold);
    // The list is addressed by setting index, so it must reach the larger of the two. With indexes
    // 12 and 13 it has 14 entries, of which 12 are left as invalid variants. Both levels go into
    // one save, rounded to whole percent: 79.6 is stored as 80.
    QVector<QVariant> values(std::max(warningSetting, criticalSetting) + 1);
    values[warningSetting] = qRound(warning);
    values[criticalSetting] = qRound(critical);
    return m_configureUnit->saveBoardSettings(Board(m_selectedBoard), values.toList());
}

// A panel board saves its levels as a pair, so the level that is not being set is read back and
// saved with the new one. Setting a warning of 70 where the critical level is 90 saves 70 and 90.
// Off a panel board the single threshold is written in hundredths, here 7000, and without a store
// nothing happens.
void StatusBarControlPresenter::storeLevel(int breakerSetting, int threshold, double percent)
{
    if (isPanelBoard()) {
        const bool warning = breakerSetting == Unit::PhaseOverCurrentWarningThreshold;
        saveBreakerLevels(warning ? percent : level(Unit::PhaseOverCurrentWarningThreshold, Settings::TopWarning),
                          warning ? level(Unit::PhaseOverCurrentFaultThreshold, Settings::TopCritical) : percent);
    } else if (m_store) {
        m_store->setThresholdValue(Settings::Threshold(threshold), percent * 100);
    }
}

// The limit in percent for a level. The store's limits are static and therefore available even
// when m_store is null. On a panel board the setting's own limit applies, unless it is -1, which
// stands for no limit and falls back to the store's.
double StatusBarControlPresenter::levelLimit(bool maximum, int breakerSetting, int threshold) const
{
    const auto stored = Settings::Threshold(threshold);
    const double storeLimit = (maximum ? Settings::thresholdMaximum(stored) : Settings::thresholdMinimum(stored)) / 100;
    if (!isPanelBoard())
        return storeLimit;
    const auto board = Board(m_selectedBoard);
    const int setting = mainsBreakerSetting(breakerSetting);
    const double limit = maximum ? m_configureUnit->maximumValue(board, setting)
                                 : m_configureUnit->minimumValue(board, setting);
    return limit == -1 ? storeLimit : limit;
}

// Returns the reason why the four levels cannot be saved, or an empty text if they can. Off a
// panel board the two bars have separate levels, which are checked in hundredths against the
// store. On a panel board four edited numbers have to be reduced to one pair, so the checks below
// also look for edits that contradict each other.
QString StatusBarControlPresenter::thresholdsRefusal(double topWarning, double topCritical, double phaseWarning,
                                                     double phaseCritical) const
{
    if (!isPanelBoard()) {
        if (!m_store)
            return IStatusBarControlPresenter::thresholdsRefusal(topWarning, topCritical, phaseWarning, phaseCritical);
        return StatusControlPresenter::levelsRefusal(*m_store, {{Settings::TopWarning, topWarning * 100},
                                                                {Settings::TopCritical, topCritical * 100},
                                                                {Settings::BottomWarning, phaseWarning * 100},
                                                                {Settings::BottomCritical, phaseCritical * 100}});
    }
    // Both bars show the one pair of the mains breaker.
    const double warningMin = levelLimit(false, Unit::PhaseOverCurrentWarningThreshold, Settings::TopWarning);
    const double warningMax = levelLimit(true, Unit::PhaseOverCurrentWarningThreshold, Settings::TopWarning);
    const double criticalMin = levelLimit(false, Unit::PhaseOverCurrentFaultThreshold, Settings::TopCritical);
    const double criticalMax = levelLimit(true, Unit::PhaseOverCurrentFaultThreshold, Settings::TopCritical);
    // Both bars' numbers are checked, including the one that will not be saved. The limits
    // themselves are allowed.
    for (double warning : {topWarning, phaseWarning}) {
        if (warning < warningMin || warning > warningMax)
            return StatusControlPresenter::levelRangeText(warningMin, warningMax);
    }
    for (double critical : {topCritical, phaseCritical}) {
        if (critical < criticalMin || critical > criticalMax)
            return StatusControlPresenter::levelRangeText(criticalMin, criticalMax);
    }
    // One pair: two bars edited to two different levels leave no edit to keep.
    const bool bothWarnings = topWarning != this->topWarning() && phaseWarning != this->phaseWarning();
    const bool bothCriticals = topCritical != this->topCritical() && phaseCritical != this->phaseCritical();
    if ((bothWarnings && topWarning != phaseWarning) || (bothCriticals && topCritical != phaseCritical))
        return tr("The upper and the phase meter show one pair of levels, the mains breaker's: set them alike.");
    const double warning = topWarning != this->topWarning() ? topWarning : phaseWarning;
    const double critical = topCritical != this->topCritical() ? topCritical : phaseCritical;
    // The merged pair needs its own check, because each bar can be in order while the merged pair
    // is not. From 70 and 90, raising the upper warning to 85 and lowering the phase critical
    // level to 80 gives bars of 85/90 and 70/80, but the pair to be saved would be 85/80.
    if (!Settings::levelsInOrder(topWarning, topCritical) || !Settings::levelsInOrder(phaseWarning, phaseCritical)
        || !Settings::levelsInOrder(warning, critical))
        return StatusControlPresenter::warningBelowCriticalText();
    return {};
}

// Tells the view that editing one bar's level also moves the other's.
bool StatusBarControlPresenter::levelsShared() const
{
    return isPanelBoard();
}

bool StatusBarControlPresenter::saveThresholds(double topWarning, double topCritical, double phaseWarning,
                                               double phaseCritical)
{
    // The check is repeated here so that a caller that did not ask for the refusal first cannot
    // store a contradictory set.
    if (!thresholdsRefusal(topWarning, topCritical, phaseWarning, phaseCritical).isEmpty())
        return false;
    if (isPanelBoard()) {
        // One pair shown twice: the bar whose level was changed has it.
        return saveBreakerLevels(topWarning != this->topWarning() ? topWarning : phaseWarning,
                                 topCritical != this->topCritical() ? topCritical : phaseCritical);
    }
    // The store answers with a text, and an empty one counts as success. The four levels are
    // passed in one call, so they can be judged together and not against half-changed neighbours.
    return m_store
            && m_store->setThresholds({{Settings::TopWarning, topWarning * 100},
                                       {Settings::TopCritical, topCritical * 100},
                                       {Settings::BottomWarning, phaseWarning * 100},
                                       {Settings::BottomCritical, phaseCritical * 100}})
                       .isEmpty();
}

double StatusBarControlPresenter::topCritical() const
{
    return level(Unit::PhaseOverCurrentFaultThreshold, Settings::TopCritical);
}

// On a panel board this is the same breaker setting that topCritical reads; the threshold argument
// matters only off a panel board. The two warning getters are paired in the same way.
double StatusBarControlPresenter::phaseCritical() const
{
    return level(Unit::PhaseOverCurrentFaultThreshold, Settings::BottomCritical);
}

double StatusBarControlPresenter::topWarning() const
{
    return level(Unit::PhaseOverCurrentWarningThreshold, Settings::TopWarning);
}

double StatusBarControlPresenter::phaseWarning() const
{
    return level(Unit::PhaseOverCurrentWarningThreshold, Settings::BottomWarning);
}

// On a panel board this moves the phase bar's critical level too. No change signal is sent from
// the setters; announceThreshold and valueChanged send them when a stored level changes.
void StatusBarControlPresenter::setTopCritical(double critical)
{
    storeLevel(Unit::PhaseOverCurrentFaultThreshold, Settings::TopCritical, critical);
}

void StatusBarControlPresenter::setPhaseCritical(double critical)
{
    storeLevel(Unit::PhaseOverCurrentFaultThreshold, Settings::BottomCritical, critical);
}

void StatusBarControlPresenter::setTopWarning(double warning)
{
    storeLevel(Unit::PhaseOverCurrentWarningThreshold, Settings::TopWarning, warning);
}

void StatusBarControlPresenter::setPhaseWarning(double warning)
{
    storeLevel(Unit::PhaseOverCurrentWarningThreshold, Settings::BottomWarning, warning);
}

// Called for changes in the threshold store. Thresholds that belong to neither bar are ignored.
void StatusBarControlPresenter::announceThreshold(int threshold)
{
    switch (threshold) {
    case Settings::TopCritical:
        Q_EMIT topCriticalChanged();
        break;
    case Settings::BottomCritical:
        Q_EMIT phaseCriticalChanged();
        break;
    case Settings::TopWarning:
        Q_EMIT topWarningChanged();
        break;
    case Settings::BottomWarning:
        Q_EMIT phaseWarningChanged();
        break;
    default:
        break;
    }
}

// The four range getters use the upper bar's thresholds where the store's limits apply. The
// conversion to int drops decimals, so a limit of 79.9 is given as 79.
int StatusBarControlPresenter::criticalThresholdMin() const
{
    return int(levelLimit(false, Unit::PhaseOverCurrentFaultThreshold, Settings::TopCritical));
}

int StatusBarControlPresenter::criticalThresholdMax() const
{
    return int(levelLimit(true, Unit::PhaseOverCurrentFaultThreshold, Settings::TopCritical));
}

int StatusBarControlPresenter::warningThresholdMin() const
{
    return int(levelLimit(false, Unit::PhaseOverCurrentWarningThreshold, Settings::TopWarning));
}

int StatusBarControlPresenter::warningThresholdMax() const
{
    return int(levelLimit(true, Unit::PhaseOverCurrentWarningThreshold, Settings::TopWarning));
}

QStringList StatusBarControlPresenter::topMeters() const
{
    return {QStringLiteral("Load")};
}

QStringList StatusBarControlPresenter::phaseMeters() const
{
    return {QStringLiteral("Current")};
}

// --- Readings -------------------------------------------------------------------

double StatusBarControlPresenter::topPercent() const
{
    // The highest of the three phase loads, kept by calculateLoadXYZ; it is not computed from the
    // powers shown in topTitle.
    return m_topPercent;
}

QString StatusBarControlPresenter::topTitle() const
{
    const model::Mains *board = m_boardObject.data();
    if (!board)
        return {};
    // The units follow the numbers without a space. Real power 12.5 in kW and apparent power 13 in
    // kVA read "Total - 12.5kW / 13kVA".
    return QStringLiteral("Total - ") + shortNumber(board->realPower.value()) + board->realPower.unit()
            + QStringLiteral(" / ") + shortNumber(board->apparentPower.value()) + board->apparentPower.unit();
}

QString StatusBarControlPresenter::phaseTitle() const
{
    return m_boardObject ? m_boardObject->current.name() : QString();
}

double StatusBarControlPresenter::phaseAValue() const
{
    return m_phaseAValue;
}

double StatusBarControlPresenter::phaseBValue() const
{
    return m_phaseBValue;
}

double StatusBarControlPresenter::phaseCValue() const
{
    return m_phaseCValue;
}

// The texts whose names start with first show the line-to-neutral voltage of the three phases, and
// those starting with second show the current. They are read from the board object at each call
// and are empty while there is none.
QString StatusBarControlPresenter::firstAVal() const
{
    return m_boardObject ? m_boardObject->voltageLineToNeutral.value1Str() : QString();
}

QString StatusBarControlPresenter::firstBVal() const
{
    return m_boardObject ? m_boardObject->voltageLineToNeutral.value2Str() : QString();
}

QString StatusBarControlPresenter::firstCVal() const
{
    return m_boardObject ? m_boardObject->voltageLineToNeutral.value3Str() : QString();
}

QString StatusBarControlPresenter::firstAUnits() const
{
    return m_boardObject ? m_boardObject->voltageLineToNeutral.unit() : QString();
}

// The three phases are parts of one value object with a single unit, so phases B and C reuse the
// unit of A. Only the labels differ.
QString StatusBarControlPresenter::firstBUnits() const
{
    return firstAUnits();
}

QString StatusBarControlPresenter::firstCUnits() const
{
    return firstAUnits();
}

QString StatusBarControlPresenter::firstASubUnits() const
{
    return m_boardObject ? m_boardObject->voltageLineToNeutral.label1() : QString();
}

QString StatusBarControlPresenter::firstBSubUnits() const
{
    return m_boardObject ? m_boardObject->voltageLineToNeutral.label2() : QString();
}

QString StatusBarControlPresenter::firstCSubUnits() const
{
    return m_boardObject ? m_boardObject->voltageLineToNeutral.label3() : QString();
}

QString StatusBarControlPresenter::secondAVal() const
{
    return m_boardObject ? m_boardObject->current.value1Str() : QString();
}

QString StatusBarControlPresenter::secondBVal() const
{
    return m_boardObject ? m_boardObject->current.value2Str() : QString();
}

QString StatusBarControlPresenter::secondCVal() const
{
    return m_boardObject ? m_boardObject->current.value3Str() : QString();
}

QString StatusBarControlPresenter::secondAUnits() const
{
    return m_boardObject ? m_boardObject->current.unit() : QString();
}

QString StatusBarControlPresenter::secondBUnits() const
{
    return secondAUnits();
}

QString StatusBarControlPresenter::secondCUnits() const
{
    return secondAUnits();
}

QString StatusBarControlPresenter::secondASubUnits() const
{
    return m_boardObject ? m_boardObject->current.label1() : QString();
}

QString StatusBarControlPresenter::secondBSubUnits() const
{
    return m_boardObject ? m_boardObject->current.label2() : QString();
}

QString StatusBarControlPresenter::secondCSubUnits() const
{
    return m_boardObject ? m_boardObject->current.label3() : QString();
}

// --- Selection --------------------------------------------------------------------

void StatusBarControlPresenter::refresh()
{
    // The texts and levels are announced without comparison, since no earlier state of them is
    // kept. The bar lengths are kept, so calculateLoadXYZ signals just those that changed.
    announceTexts();
    calculateLoadXYZ();
}

void StatusBarControlPresenter::announceTexts()
{
    Q_EMIT topMetersChanged();
    Q_EMIT phaseMetersChanged();
    Q_EMIT topMeterChanged();
    Q_EMIT phaseMeterChanged();
    Q_EMIT topTitleChanged();
    Q_EMIT phaseTitleChanged();
    Q_EMIT topCriticalChanged();
    Q_EMIT topWarningChanged();
    Q_EMIT phaseCriticalChanged();
    Q_EMIT phaseWarningChanged();
    firstValuesChanged();
    secondValuesChanged();
}

void StatusBarControlPresenter::attach(model::Mains *board)
{
    // Without this the previous board would go on driving the bars, and attaching the same board
    // again would call the slots twice for each change.
    for (const QMetaObject::Connection &connection : qAsConst(m_boardConnections))
        disconnect(connection);
    m_boardConnections.clear();
    m_boardObject = board;
    // Without an object the texts read empty; the bars keep their numbers
    // until one comes.
    if (!board) {
        announceTexts();
        return;
    }
    // Each value is tied to what it feeds: the load to the bar lengths, voltage and current to the
    // two groups of phase texts, and the two powers to the title.
    m_boardConnections = {
        connect(&board->currentLoad, &Pelmora::Value::changed, this, &StatusBarControlPresenter::calculateLoadXYZ),
        connect(&board->voltageLineToNeutral, &Pelmora::Value::changed, this,
                &StatusBarControlPresenter::firstValuesChanged),
        connect(&board->current, &Pelmora::Value::changed, this, &StatusBarControlPresenter::secondValuesChanged),
        connect(&board->realPower, &Pelmora::Value::changed, this, &StatusBarControlPresenter::topTitleChanged),
        connect(&board->apparentPower, &Pelmora::Value::changed, this, &StatusBarControlPresenter::topTitleChanged),
    };
    refresh();
}

void StatusBarControlPresenter::onSelectedBoardChanged()
{
    const int board = m_oneLine.selectedBoardId();
    m_selectedBoard = board;
    if (board == BoardIndex::NumBoards || board < 0) {
        // The first transformer stands in for a missing selection. Its index is stored in place of
        // the empty one, so that handleNewMainsCreated recognises the board when its object is
        // created later.
        m_selectedBoard = BoardIndex::START_XFM;
        attach(m_dataModel ? m_dataModel->board(BoardIndex::START_XFM) : nullptr);
    } else if (hasBars(board)) {
        attach(m_dataModel ? m_dataModel->board(board) : nullptr);
    } else {
        // SYSTEM and the inputs have no bars of their own.
        attach(m_boardObject.data());
    }
}

// Like onSelectedBoardChanged, but with the status presenter's board, and without turning a
// missing selection into the first transformer: an index without bars keeps the object shown so
// far.
void StatusBarControlPresenter::onSelectedGroupChanged()
{
    if (!m_statusPresenter)
        return;
    const int board = m_statusPresenter->selectedBoard();
    m_selectedBoard = board;
    if (hasBars(board))
        attach(m_dataModel ? m_dataModel->board(board) : nullptr);
    else
        attach(m_boardObject.data());
}

// Also covers a board whose object is built anew: attach drops the connections to the old object
// and reads the new one.
void StatusBarControlPresenter::handleNewMainsCreated(int board)
{
    // The board shown, whichever way it was chosen; an input or SYSTEM
    // shows the previous board's values.
    if (board == m_selectedBoard && hasBars(board) && m_dataModel)
        attach(m_dataModel->board(board));
}

// Gives the same state as an empty selection in the one-line diagram, but leaves the selection
// kept there as it is.
void StatusBarControlPresenter::resetToDefaultBoard()
{
    m_selectedBoard = BoardIndex::START_XFM;
    attach(m_dataModel ? m_dataModel->board(BoardIndex::START_XFM) : nullptr);
}

void StatusBarControlPresenter::valueChanged(const QString &group, const QString &key)
{
    const auto found = m_groupBoardMap.constFind(group);
    // Stored settings of other boards do not affect the levels shown. Transformers are not in the
    // map and end here too; their levels come from the threshold store and are announced by
    // announceThreshold.
    if (found == m_groupBoardMap.constEnd() || found.value() != m_selectedBoard)
        return;
    if (key == Unit::settingKey(Unit::PhaseOverCurrentFaultThreshold)) {
        // Both bars show the one stored pair, so a single change is announced for the two of them.
        Q_EMIT topCriticalChanged();
        Q_EMIT phaseCriticalChanged();
    } else if (key == Unit::settingKey(Unit::PhaseOverCurrentWarningThreshold)) {
        Q_EMIT topWarningChanged();
        Q_EMIT phaseWarningChanged();
    }
}

// Value, unit and label come from the same value object, whose one change signal does not tell
// which of them changed, so the nine texts are announced together.
void StatusBarControlPresenter::firstValuesChanged()
{
    Q_EMIT firstAValChanged();
    Q_EMIT firstAUnitsChanged();
    Q_EMIT firstASubUnitsChanged();
    Q_EMIT firstBValChanged();
    Q_EMIT firstBUnitsChanged();
    Q_EMIT firstBSubUnitsChanged();
    Q_EMIT firstCValChanged();
    Q_EMIT firstCUnitsChanged();
    Q_EMIT firstCSubUnitsChanged();
}

void StatusBarControlPresenter::secondValuesChanged()
{
    Q_EMIT secondAValChanged();
    Q_EMIT secondAUnitsChanged();
    Q_EMIT secondASubUnitsChanged();
    Q_EMIT secondBValChanged();
    Q_EMIT secondBUnitsChanged();
    Q_EMIT secondBSubUnitsChanged();
    Q_EMIT secondCValChanged();
    Q_EMIT secondCUnitsChanged();
    Q_EMIT secondCSubUnitsChanged();
}

// Turns the load percentages into fractions for the bars, signalling just the numbers that differ.
// Loads of 62, 85 and 40 give phases of 0.62, 0.85 and 0.4. Without a board object the bars go to
// zero; attach does not call it in that case, which is why the numbers stay.
void StatusBarControlPresenter::calculateLoadXYZ()
{
    double a = 0;
    double b = 0;
    double c = 0;
    if (const model::Mains *board = m_boardObject.data()) {
        a = board->currentLoad.value1() / 100;
        b = board->currentLoad.value2() / 100;
        c = board->currentLoad.value3() / 100;
    }
    // A NaN never equals the stored number, so it is always passed on.
    if (a != m_phaseAValue) {
        m_phaseAValue = a;
        Q_EMIT phaseAValueChanged();
    }
    if (b != m_phaseBValue) {
        m_phaseBValue = b;
        Q_EMIT phaseBValueChanged();
    }
    if (c != m_phaseCValue) {
        m_phaseCValue = c;
        Q_EMIT phaseCValueChanged();
    }
    // The upper bar follows the most heavily loaded phase, not the average: for 0.62, 0.85 and 0.4
    // it shows 0.85. It is compared separately because a phase can change without moving the
    // maximum.
    const double top = std::max({a, b, c});
    if (top != m_topPercent) {
        m_topPercent = top;
        Q_EMIT topPercentChanged();
    }
}

} // namespace App
