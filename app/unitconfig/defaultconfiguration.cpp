// The default configuration of the whole unit from its model numbers, run
// behind a wait panel, and the reset of a single board to its defaults.

#include "configureunitpresenter.h"

#include "logging.h"
#include <unitregions.h>
#include <unittext.h>

#include <datamodel.h>
#include <isettings.h>
#include <ishellpresenter.h>
#include <rolegate.h>
#include <settings.h>

#include <QThread>
#include <QVariantMap>

#include <utility>

namespace App {

namespace {

// The board initialisation request of the bus.
constexpr uint BoardInitClass = 3;
constexpr uint BoardInitService = 37;

} // namespace

void ConfigureUnitPresenter::createDefaultConfiguration()
{
    if (!mayWrite(UnitCatalogue::rebuildRole(NumBoards), "building the default configuration"))
        return;
    // The run is judged again as it runs, against the role that asked for
    // it: the welcome page's may be anyone's, and it hides the welcome page
    // before the run.
    m_defaultRunRole = int(Pelmora::RoleGate::currentRole(presentationManager()));
    if (Pelmora::IShellPresenter *shell = shellPresenter()) {
        Q_EMIT shell->showMessagePanel(
                unitConfigText("Please Wait"),
                unitConfigText("Creating a default configuration based upon model numbers entered.  Please wait..."),
                QVariantList(), true);
    }
    m_createDefaultTimer.start();
}

void ConfigureUnitPresenter::executeCreateDefaultConfig()
{
    // Judged as it runs: the role that asked for it may have gone since.
    const int asked = std::exchange(m_defaultRunRole, -1);
    const bool askerStays = asked >= 0
            && Pelmora::RoleGate::holds(Pelmora::RoleGate::currentRole(presentationManager()),
                                        Pelmora::IShellPresenter::UserRole(asked));
    if (!askerStays && !mayWrite(UnitCatalogue::rebuildRole(NumBoards), "building the default configuration"))
        return;
    // The run enables boards as it goes; a unit never set up stays the
    // welcome page's until it ends.
    const WriteScope scope(*this);
    const SettingIndex::Table &index = SettingIndex::Table::instance();
    const QString enabledKey = index.key(Enabled);
    const auto option = [this](UnitBoards board, int setting, int n) { return valueForOption(board, setting, n); };

    m_savePending = true;
    // The builds' refusals are among the run's errors.
    m_defaultConfigErrors.clear();
    const int previousRating = settingValue(START_XFM, XfmrOutputPowerRating).toInt();
    QVector<bool> configured(NumBoards, false);
    for (const QString &group : qAsConst(m_boardNames))
        clearStoreGroup(group);
    for (const QString &group : qAsConst(m_boardNames))
        Q_EMIT m_settings.valueChanged(group, enabledKey);

    // Every write of the run goes to the store at once; what was cached
    // before is written out first.
    const bool caching = m_settings.useSettingsCache();
    m_settings.flushCache();
    m_settings.setUseSettingsCacheFlag(false);

    const QString model = m_settings.settingValue(Pelmora::ISettings::ModelNumber).toString();
    if (hasTransformer()) {
        if (model.size() >= 7) {
            storeSetting(SYSTEM, EventLatchingEnabled, option(SYSTEM, EventLatchingEnabled, 1));
            const QChar mains = model.at(6).toUpper();
            if (mains == QLatin1Char('A') || mains == QLatin1Char('E')) {
                storeSetting(SYSTEM, MainsInputVoltageRating, option(SYSTEM, MainsInputVoltageRating, 3));
                storeSetting(SYSTEM, MainsVoltageRating, option(SYSTEM, MainsVoltageRating, mains == QLatin1Char('A') ? 0 : 2));
                storeSetting(SYSTEM, Frequency, option(SYSTEM, Frequency, 1));
            } else {
                // No known mains: the cleared ratings keep their factory
                // defaults.
                qCWarning(lcUnitConfig) << "the model number" << model
                                        << "names no mains; the voltage and frequency keep their defaults";
            }
            setSettingValue(SYSTEM, EPOOutputContact1, defaultValue(SYSTEM, EPOOutputContact1));
            setSettingValue(SYSTEM, EPOOutputContact2, defaultValue(SYSTEM, EPOOutputContact2));
        }
    } else {
        storeSetting(SYSTEM, MainsInputVoltageRating, option(SYSTEM, MainsInputVoltageRating, 0));
        storeSetting(SYSTEM, MainsVoltageRating, option(SYSTEM, MainsVoltageRating, 0));
        storeSetting(SYSTEM, Frequency, option(SYSTEM, Frequency, 1));
        for (int setting : {EPOInstalled, LEPOEnabled, REPOEnabled, EPOOutputContact1, EPOOutputContact2})
            setSettingValue(SYSTEM, setting, option(SYSTEM, setting, 0));
    }

    createDefaultConfigFromModelNumbers(NumBoards, configured);

    // The mains events go to the first board built.
    if (!hasTransformer()) {
        setSettingValue(SYSTEM, MainsEventMaster, option(SYSTEM, MainsEventMaster, 0));
    } else {
        for (int b = START_XFM; b < NumBoards; ++b) {
            if (!configured.at(b))
                continue;
            int master = 1;
            if (BoardIndex::isPbm(b))
                master = (b - START_PBM) / 2 + 2;
            else if (BoardIndex::isSfm(b))
                master = b - 9;
            setSettingValue(SYSTEM, MainsEventMaster, option(SYSTEM, MainsEventMaster, master));
            break;
        }
    }

    for (int b = SYSTEM; b < NumBoards; ++b) {
        const UnitBoards board = UnitBoards(b);
        if (board != SYSTEM)
            setSettingValue(board, Enabled, option(board, Enabled, configured.at(b) ? 1 : 0));
        // A board that fails its validation commits nothing; its messages
        // are shown with the result. The system's repeat those of the board
        // that failed first, which follows with its own.
        if (!validate(board, QVariantList(), true, true) && board != SYSTEM)
            m_defaultConfigErrors += lastValidationResults(board);
        saveComplete(board, false);
    }
    // Model numbers that build no board configure nothing: the welcome page
    // stays due, and the result must not read as a configuration created.
    if (!enablesBoards())
        m_defaultConfigErrors += unitConfigText("\n\nThe model numbers describe no board: every board is disabled.");

    clearRatingChanges();
    Settings::followTransformerRating(m_settings, previousRating, settingValue(START_XFM, XfmrOutputPowerRating).toInt());
    m_settings.setUseSettingsCacheFlag(caching);
    m_completeDefaultTimer.setInterval(1);
    m_completeDefaultTimer.start();
}

void ConfigureUnitPresenter::completeCreateDefaultConfig()
{
    const QVariantList buttons{QVariantMap{{QStringLiteral("name"), unitConfigText("Ok")},
                                           {QStringLiteral("ActivePath"), true},
                                           {QStringLiteral("keep"), false}}};
    QString message = unitConfigText("Default configuration has been created.");
    if (!m_defaultConfigErrors.isEmpty()) {
        message = unitConfigText("Default configuration has been created with errors.  Please correct the model "
                                 "numbers and re-default the configuration.");
        message += m_defaultConfigErrors;
    }
    if (Pelmora::IShellPresenter *shell = shellPresenter())
        Q_EMIT shell->showMessagePanel(unitConfigText("Default Configuration"), message, buttons, true);
}

void ConfigureUnitPresenter::resetBoardToDefaults(UnitBoards board)
{
    // The group of a board outside the unit would be empty, and clearing it
    // would clear the whole store.
    if (!BoardIndex::isValid(board)) {
        qCWarning(lcUnitConfig) << "cannot reset board" << int(board) << "to its defaults: there is no such board";
        return;
    }
    // The presenter, its images and the store belong to one thread; a
    // worker's request runs there while the worker waits.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
                this, [this, board] { resetBoardToDefaults(board); }, Qt::BlockingQueuedConnection);
        return;
    }
    if (!mayWrite(UnitCatalogue::rebuildRole(board), "resetting a board to its defaults"))
        return;
    const WriteScope scope(*this);

    m_savePending = true;
    const QString &group = m_boardNames.at(board);
    clearStoreGroup(group);
    Q_EMIT m_settings.valueChanged(group, settingKey(Enabled));

    QVector<bool> configured(NumBoards, false);
    bool built = false;
    // A reset reports nothing: a build's refusal is logged only, and the
    // last run's result stays as it was.
    const QString runErrors = m_defaultConfigErrors;
    if (hasTransformer()) {
        if (board == START_XFM) {
            createXfmDefaultConfig(configured);
            built = true;
        } else {
            createDefaultConfigFromModelNumbers(board, configured);
            built = configured.at(board);
        }
    }
    m_defaultConfigErrors = runErrors;

    if (built) {
        setSettingValue(board, Enabled, valueForOption(board, Enabled, 1));
        validate(board, QVariantList(), true, true);
        saveComplete(board, false);
        clearRatingChanges();
        return;
    }
    clearRatingChanges();
    sendBoardReset(board);
    endSave();
    clearRatingChanges();
}

void ConfigureUnitPresenter::sendBoardReset(UnitBoards board)
{
    const int node = nodeForBoard(board);
    // A board without a bus node of its own must not turn into a request
    // to every node.
    if (node < 0) {
        qCWarning(lcUnitConfig) << "board" << int(board) << "has no bus node to ask for its defaults";
        return;
    }
    if (!m_dataModel)
        return;
    char payload[2] = {1, 0};
    m_dataModel->sendCanMessage(BoardInitClass, uint(node), 0, BoardInitService, false, true, payload, 2, false);
}

} // namespace App
