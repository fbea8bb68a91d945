/*
 * Presents the board table and runs the erase of the display board in row 0. initializeBoard()
 * checks the role, then starts a worker thread; when that thread finishes, cleanupThread() runs
 * and, for the display worker, calls eraseNonRemovableStorage() and reports the outcome by signal
 * or through the shell. A subclass that adds boards handles their rows itself and can connect its
 * own workers to cleanupThread(), which answers those with initializationComplete().
 */
#include "iinitboardspresenter.h"

#include "initworkerthead.h"
#include "ishellpresenter.h"
#include "presentationlogging.h"
#include "presentationmanager.h"
#include "presenterregistration.h"
#include "rolegate.h"
#include "tableitem.h"
#include "tablemodel.h"

namespace Pelmora {

IInitBoardsPresenter::IInitBoardsPresenter(PresentationManager &manager)
    : m_manager(manager)
    , m_boards(new QelModels::TableModel(1, this))
{
    // handleLanguageChanged() and cleanupThread() address row 0 directly, so it must exist before
    // either runs; its text is set by handleLanguageChanged().
    m_boards->appendRow(new QelModels::TableItem(1));
    registerPresenterType<IInitBoardsPresenter>("IInitBoardsPresenter");
}

IInitBoardsPresenter::~IInitBoardsPresenter() = default;

void IInitBoardsPresenter::handleLanguageChanged()
{
    m_boards->setData(m_boards->index(0, 0), tr("Vexo"), Qt::DisplayRole);
}

QString IInitBoardsPresenter::title() const
{
    return m_boards->data(m_boards->index(selectedItem(), 0), Qt::DisplayRole).toString();
}

QelModels::AbstractTableModel *IInitBoardsPresenter::boardList() const
{
    return m_boards;
}

int IInitBoardsPresenter::selectedItem() const
{
    return m_selectedItem;
}

void IInitBoardsPresenter::setSelectedItem(int item)
{
    if (item == m_selectedItem)
        return;
    m_selectedItem = item;
    Q_EMIT selectedItemChanged();
}

QVariant IInitBoardsPresenter::parentType(const QString &)
{
    return {};
}

QStringList IInitBoardsPresenter::initBoardTypes() const
{
    // The position here is the index into initTypes: the erase is entry 0, which initializeBoard()
    // reads with value(0).
    if (selectedItem() == 0)
        return {tr("Erase Non-Removable Storage")};
    return {};
}

void IInitBoardsPresenter::initializeBoard(int board, const QList<bool> &initTypes)
{
    // Other rows return without a signal, so an override must report their end itself.
    if (board != 0)
        return;
    if (!initializationAllowed())
        return;
    // QList::value() yields false past the end, so an empty list counts as nothing asked for.
    if (!initTypes.value(0)) {
        // Nothing asked for, nothing erased.
        Q_EMIT initializationComplete();
        return;
    }
    auto *worker = new InitWorkerThead;
    // Noted before start(), so that cleanupThread() can recognise the thread however soon it
    // finishes.
    m_displayWorker = worker;
    // The thread emits finished() from its own context; the automatic connection queues it to the
    // presenter's thread, where the erase then runs.
    connect(worker, &QThread::finished, this, &IInitBoardsPresenter::cleanupThread);
    worker->start(QThread::InheritPriority);
}

void IInitBoardsPresenter::cleanupThread()
{
    QObject *worker = sender();
    if (worker)
        worker->deleteLater();
    // Told apart by the worker, not by the selected row: the row may have
    // changed while a board worker ran, and it must never erase the display.
    if (!worker || worker != m_displayWorker) {
        Q_EMIT initializationComplete();
        return;
    }
    m_displayWorker.clear();
    const QString displayName = m_boards->data(m_boards->index(0, 0), Qt::DisplayRole).toString();
    if (!eraseNonRemovableStorage()) {
        Q_EMIT initializationFailed(tr("Nothing was erased: this display cannot erase its non removable storage."));
        return;
    }
    IShellPresenter *shell = m_manager.shellPresenter();
    if (!shell) {
        qCWarning(lcPresentation) << "Display storage erased; no shell presenter to tell the user";
        return;
    }
    // The unit stays in this state until it is restarted, so the message
    // offers no button.
    Q_EMIT shell->showMessagePanel(
        displayName,
        tr("The non removable storage has been erased and the system will remain in this state until power is cycled."),
        QVariantList(), true);
}

QString IInitBoardsPresenter::initConfirmMessage() const
{
    if (selectedItem() <= 0)
        return tr("Are you sure you wish to initialize the selected board's configuration?");
    return {};
}

bool IInitBoardsPresenter::eraseNonRemovableStorage()
{
    return false;
}

bool IInitBoardsPresenter::initializationAllowed()
{
    if (RoleGate::require(&m_manager, IShellPresenter::InitializeBoards))
        return true;
    Q_EMIT initializationFailed(tr("Boards may be initialized by a service user only. Nothing was changed."));
    return false;
}

} // namespace Pelmora
