#pragma once

#include <iinitboardspresenter.h>
#include <initworkerthead.h>

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace Model {
class DataModel;
}

namespace App {

// Runs the chosen initialisation operations of one board. The data model and
// the unit configuration belong to the GUI thread, so every call is handed
// to it and waited for; cancel() ends both that wait and the closing pause.
class InitWorkerThead : public Pelmora::InitWorkerThead
{
    Q_OBJECT
public:
    InitWorkerThead(const QList<bool> &flags, int board, Model::DataModel *model, int pauseMs);
    ~InitWorkerThead() override;

    // Safe from any thread; the run returns without its remaining calls.
    void cancel();

protected:
    void run() override;

private:
    struct Sync
    {
        std::mutex mutex;
        std::condition_variable wake;
        bool cancelled = false;
    };

    // False when cancelled before the call ran.
    bool callOnGuiThread(std::function<void(Model::DataModel *)> call);

    const QList<bool> m_flags;
    const int m_board;
    const QPointer<Model::DataModel> m_model;
    const int m_pauseMs;
    const std::shared_ptr<Sync> m_sync = std::make_shared<Sync>();
};

class InitBoardsPresenter : public Pelmora::IInitBoardsPresenter
{
    Q_OBJECT
public:
    explicit InitBoardsPresenter(Model::DataModel *model);
    ~InitBoardsPresenter() override;

    void init() override;
    void handleLanguageChanged() override;
    QVariant parentType(const QString &initType) override;
    QStringList initBoardTypes() const override;
    void initializeBoard(int row, const QList<bool> &flags) override;
    QString initConfirmMessage() const override;

    // The board index shown in each row; row 0 is the display (0).
    QList<int> rowBoards() const { return m_rowBoards; }
    // Pause between the last request and the completion, in milliseconds.
    int completionPause() const { return m_pauseMs; }
    void setCompletionPause(int ms) { m_pauseMs = ms; }

public Q_SLOTS:
    void boardStateChanged(int board);

private Q_SLOTS:
    // The table follows the boards the unit's configuration enables.
    void configurationChanged(const QString &group, const QString &key);

private:
    Model::DataModel *m_model; // not owned
    QList<int> m_rowBoards{0};
    QStringList m_operationNames;
    QMap<QString, QVariant> m_parents;
    QList<QPointer<InitWorkerThead>> m_workers;
    int m_pauseMs = 8000;
};

} // namespace App
