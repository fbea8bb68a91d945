#pragma once

#include <QList>
#include <QObject>

namespace Pelmora {
class PresentationManager;
}
namespace model {
class Mains;
}

namespace Model {

// The program's model of the configured unit: the hub between the unit's
// settings, the global data store and the presenters.
class DataModel : public QObject
{
    Q_OBJECT
public:
    explicit DataModel(Pelmora::PresentationManager *presentationManager, QObject *parent = nullptr);
    ~DataModel() override;

    Pelmora::PresentationManager *presentationManager() const { return m_presentationManager; }

    // The object of a board 0-22 (the unit configuration's numbering). An
    // empty slot answers null and queues the board: its object exists after
    // the next processPendingBoards().
    model::Mains *board(int index);
    // True when the board's object exists; never queues.
    bool isBoardPresent(int index) const;
    // Creates the objects of the queued boards, each with the breakers the
    // unit configuration lists for it, then emits newMainsCreated() once per
    // created board, in creation order.
    void processPendingBoards();

Q_SIGNALS:
    void newMainsCreated(int board);
    // A bus node's communication state changed.
    void commStateChanged(int node);

private:
    Pelmora::PresentationManager *m_presentationManager; // not owned
    QList<model::Mains *> m_boards;                      // 23 slots, owned
    QList<int> m_pendingBoards;                          // may repeat
};

} // namespace Model
