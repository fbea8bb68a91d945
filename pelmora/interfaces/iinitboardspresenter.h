#pragma once

#include "tablemodel.h"
#include "ipresenter.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QVariant>

namespace Pelmora {

class PresentationManager;

// Presenter of the board-initialisation screen. Row 0 of the board table is
// the display board, which the library handles itself. Every initialisation
// ends in initializationComplete(), initializationFailed(message) or, after
// the display's storage was erased, the shell's modal message that stays up
// until the unit is restarted.
class PELMORA_EXPORT IInitBoardsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(QString title READ title NOTIFY selectedItemChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *boardList READ boardList NOTIFY boardListChanged)
    Q_PROPERTY(QStringList initBoardTypes READ initBoardTypes NOTIFY selectedItemChanged)
    Q_PROPERTY(QString initConfirmMessage READ initConfirmMessage CONSTANT)
public:
    explicit IInitBoardsPresenter(PresentationManager &manager);
    ~IInitBoardsPresenter() override;

    // Names the display board in the new language.
    void handleLanguageChanged() override;

    virtual int selectedItem() const;
    virtual void setSelectedItem(int item);
    // Position in initBoardTypes() of the operation under which initType is
    // shown; invalid for none.
    Q_INVOKABLE virtual QVariant parentType(const QString &initType);
    // The display text of the selected row.
    virtual QString title() const;
    virtual QelModels::AbstractTableModel *boardList() const;
    virtual QStringList initBoardTypes() const;
    // Runs the operations flagged in initTypes (parallel to initBoardTypes())
    // on the board at that row; the library handles row 0 only, for a
    // service user.
    Q_INVOKABLE virtual void initializeBoard(int board, const QList<bool> &initTypes);
    virtual QString initConfirmMessage() const;
    // Erases the display board's non-removable storage, on the GUI thread;
    // true when it was erased. This display has no such operation, so the
    // library answers false.
    virtual bool eraseNonRemovableStorage();

public Q_SLOTS:
    // Connected to the end of every initialisation worker.
    void cleanupThread();

Q_SIGNALS:
    void selectedItemChanged();
    void boardListChanged();
    void initializationComplete();
    // The initialisation did nothing; message tells the user why.
    void initializationFailed(const QString &message);

protected:
    // True for a user who may initialise boards (the service role);
    // otherwise tells the user through initializationFailed().
    bool initializationAllowed();

    PresentationManager &m_manager; // not owned
    QelModels::TableModel *m_boards; // child; row 0 is the display board

private:
    int m_selectedItem = 0;
    QPointer<QThread> m_displayWorker; // running display-board worker
};

} // namespace Pelmora
