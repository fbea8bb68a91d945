#pragma once

#include "tablemodel.h"
#include "ipresenter.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace Pelmora {

class PresentationManager;

// Presenter of the board-initialisation screen. Row 0 of the board table is
// the display board, which the library handles itself.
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
    // on the board at that row; the library handles row 0 only.
    Q_INVOKABLE virtual void initializeBoard(int board, const QList<bool> &initTypes);
    virtual QString initConfirmMessage() const;

public Q_SLOTS:
    // Connected to the end of every initialisation worker.
    void cleanupThread();

Q_SIGNALS:
    void selectedItemChanged();
    void boardListChanged();
    void initializationComplete();

protected:
    PresentationManager &m_manager; // not owned
    QelModels::TableModel *m_boards; // child; row 0 is the display board

private:
    int m_selectedItem = 0;
};

} // namespace Pelmora
