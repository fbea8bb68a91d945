#include "initboardspresenter.h"

#include "logging.h"

#include <boardindex.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <isettings.h>
#include <presentationmanager.h>
#include <tableitem.h>
#include <tablemodel.h>

#include <QCoreApplication>

#include <chrono>

namespace App {

namespace {

// Transformer boards, the A sides of the panel-board modules, the subfeeds.
constexpr int listedBoards[] = {3, 4, 5, 7, 9, 11, 13, 15, 17, 18, 19, 20, 21, 22};

bool boardPresent(const ConfigureUnitPresenter *unit, int board)
{
    return unit && unit->isModulePresent(ConfigureUnitPresenter::UnitBoards(board));
}

} // namespace

InitWorkerThead::InitWorkerThead(const QList<bool> &flags, int board, Model::DataModel *model, int pauseMs)
    : m_flags(flags)
    , m_board(board)
    , m_model(model)
    , m_pauseMs(pauseMs)
{
}

InitWorkerThead::~InitWorkerThead()
{
    cancel();
    wait();
}

void InitWorkerThead::cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_sync->mutex);
        m_sync->cancelled = true;
    }
    m_sync->wake.notify_all();
}

bool InitWorkerThead::callOnGuiThread(std::function<void(Model::DataModel *)> call)
{
    Model::DataModel *model = m_model.data();
    if (!model)
        return false;
    auto done = std::make_shared<bool>(false);
    auto sync = m_sync;
    // The data model is the context: should it go, the call is dropped and
    // only cancel() ends the wait.
    QMetaObject::invokeMethod(model, [sync, done, model, call] {
        {
            std::lock_guard<std::mutex> lock(sync->mutex);
            if (sync->cancelled)
                return;
        }
        call(model);
        {
            std::lock_guard<std::mutex> lock(sync->mutex);
            *done = true;
        }
        sync->wake.notify_all();
    }, Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(m_sync->mutex);
    m_sync->wake.wait(lock, [&] { return *done || m_sync->cancelled; });
    return *done;
}

void InitWorkerThead::run()
{
    const int board = m_board;
    const uint node = uint(ConfigureUnitPresenter::nodeForBoard(ConfigureUnitPresenter::UnitBoards(board)));
    static const char payload[2] = {1, 0};

    if (m_flags.value(2)) {
        if (!callOnGuiThread([node](Model::DataModel *model) {
                model->sendCanMessage(2, node, 0, 23, false, true, payload, 2, true);
            }))
            return;
    }
    if (m_flags.value(1)) {
        if (!callOnGuiThread([node](Model::DataModel *model) {
                model->sendCanMessage(3, node, 0, 37, false, true, payload, 2, false);
            }))
            return;
    }
    if (m_flags.value(0)) {
        QList<int> boards{board};
        if (board >= BoardIndex::START_PBM && board <= BoardIndex::PBMLAST)
            boards.append(board + 1);
        for (int b : boards) {
            for (unsigned kind = 1; kind <= 3; ++kind) {
                if (!callOnGuiThread([kind, b](Model::DataModel *model) { model->resetBoard(kind, b, 255, false); }))
                    return;
            }
            if (!callOnGuiThread([b](Model::DataModel *model) {
                    // The run was judged once, as it started: a role that
                    // drops during it does not stop it half done.
                    if (ConfigureUnitPresenter *unit = ConfigureUnitPresenter::of(model)) {
                        const ConfigureUnitPresenter::WriteScope run(*unit);
                        unit->resetBoardToDefaults(ConfigureUnitPresenter::UnitBoards(b));
                    } else
                        qCWarning(lcPresenters) << "no unit configuration to reset board" << b;
                }))
                return;
        }
    }
    // The boards need the pause to carry the requests out.
    std::unique_lock<std::mutex> lock(m_sync->mutex);
    m_sync->wake.wait_for(lock, std::chrono::milliseconds(m_pauseMs), [this] { return m_sync->cancelled; });
}

InitBoardsPresenter::InitBoardsPresenter(Model::DataModel *model)
    : IInitBoardsPresenter(*model->presentationManager())
    , m_model(model)
{
    // Marked for translation here, translated when listed.
    m_operationNames = QStringList{QStringLiteral(QT_TR_NOOP("Initialize Board Configuration to Defaults")),
                                   QStringLiteral(QT_TR_NOOP("Erase Non-Removable Storage")),
                                   QStringLiteral(QT_TR_NOOP("Erase Logs"))};
    m_parents.insert(m_operationNames.at(0), QVariant());
    m_parents.insert(m_operationNames.at(1), QVariant());
    m_parents.insert(m_operationNames.at(2), QVariant(1));
}

InitBoardsPresenter::~InitBoardsPresenter()
{
    // Cancel all first so that none waits out its pause behind another.
    for (const auto &worker : qAsConst(m_workers)) {
        if (worker)
            worker->cancel();
    }
    for (const auto &worker : qAsConst(m_workers))
        delete worker.data();
}

void InitBoardsPresenter::init()
{
    connect(m_model, &Model::DataModel::commStateChanged, this, &InitBoardsPresenter::boardStateChanged,
            Qt::UniqueConnection);
    const Pelmora::PresentationManager *pm = m_model ? m_model->presentationManager() : nullptr;
    if (Pelmora::ISettings *settings = pm ? pm->settings() : nullptr) {
        connect(settings, &Pelmora::ISettings::valueChanged, this, &InitBoardsPresenter::configurationChanged,
                Qt::UniqueConnection);
    }
    boardStateChanged(0);
}

void InitBoardsPresenter::configurationChanged(const QString &group, const QString &key)
{
    using Unit = ConfigureUnitPresenter;
    // Every write of the store passes here: the key is asked first. A
    // board's own switches count, not those of its breakers' groups.
    if (key != Unit::settingKey(Unit::Enabled) && key != Unit::settingKey(Unit::PanelInstalled))
        return;
    if (!group.contains(QLatin1Char('/')) && Unit::boardFromGroup(group) >= 0)
        boardStateChanged(0);
}

void InitBoardsPresenter::handleLanguageChanged()
{
    IInitBoardsPresenter::handleLanguageChanged();
    for (int row = 1; row < m_rowBoards.size() && row < m_boards->rowCount(); ++row) {
        const QString name = QString::fromLatin1(unitBoardNameLatin1(m_rowBoards.at(row))).left(5);
        m_boards->setData(m_boards->index(row, 0), name, Qt::DisplayRole);
    }
}

QVariant InitBoardsPresenter::parentType(const QString &initType)
{
    const QVariant own = IInitBoardsPresenter::parentType(initType);
    if (own.isValid())
        return own;
    if (selectedItem() == 0)
        return {};
    // The screen asks with the names it shows, translated ones included.
    int position = initBoardTypes().indexOf(initType);
    if (position < 0)
        position = m_operationNames.indexOf(initType);
    return position < 0 ? QVariant() : m_parents.value(m_operationNames.at(position));
}

QStringList InitBoardsPresenter::initBoardTypes() const
{
    if (selectedItem() == 0)
        return IInitBoardsPresenter::initBoardTypes();
    QStringList names;
    for (const QString &name : m_operationNames)
        names.append(tr(qPrintable(name)));
    return names;
}

void InitBoardsPresenter::initializeBoard(int row, const QList<bool> &flags)
{
    if (flags.isEmpty()) {
        Q_EMIT initializationComplete();
        return;
    }
    if (row < 1) {
        IInitBoardsPresenter::initializeBoard(row, flags);
        return;
    }
    // The board left the table, or the unit, while the user confirmed: the
    // screen waits for an answer.
    if (row >= m_rowBoards.size() || !boardPresent(ConfigureUnitPresenter::of(m_model), m_rowBoards.at(row))) {
        qCInfo(lcPresenters) << "no board in row" << row;
        Q_EMIT initializationFailed(tr("The selected board is no longer present. Nothing was changed."));
        return;
    }
    if (!initializationAllowed())
        return;
    auto *worker = new InitWorkerThead(flags, m_rowBoards.at(row), m_model, m_pauseMs);
    m_workers.removeAll(nullptr);
    m_workers.append(worker);
    connect(worker, &QThread::finished, this, &IInitBoardsPresenter::cleanupThread);
    worker->start(QThread::InheritPriority);
}

QString InitBoardsPresenter::initConfirmMessage() const
{
    if (selectedItem() <= 0)
        return IInitBoardsPresenter::initConfirmMessage();
    return tr("Are you sure you wish to initialize the selected board's configuration?\n\nDoing so will "
              "overwrite the board's configuration and reset the energy measurement, peak demand, and peak "
              "current values.");
}

void InitBoardsPresenter::boardStateChanged(int)
{
    // The selection is the board the user chose, not a row number: it
    // follows that board to its new row, or falls back to the display
    // when the board left the table.
    const int selectedBoard = m_rowBoards.value(selectedItem(), 0);
    while (m_boards->rowCount() > 1) {
        m_boards->removeRow(m_boards->rowCount() - 1);
        if (m_rowBoards.size() > 1)
            m_rowBoards.removeLast();
    }
    const ConfigureUnitPresenter *unit = ConfigureUnitPresenter::of(m_model);
    for (int board : listedBoards) {
        if (!boardPresent(unit, board))
            continue;
        m_boards->appendRow(new QelModels::TableItem(1));
        m_rowBoards.append(board);
    }
    handleLanguageChanged();
    setSelectedItem(qMax(0, m_rowBoards.indexOf(selectedBoard)));
    Q_EMIT boardListChanged();
}

} // namespace App
