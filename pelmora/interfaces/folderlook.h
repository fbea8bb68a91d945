#pragma once

#include "pelmora_export.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace Pelmora {

// How far a look through a folder may go: the levels below it, and the
// folders it reads and the entries it lists in all (every entry counts,
// hidden ones and links too, which are passed over).
struct LookBounds
{
    int depth = 0;
    int maxFolders = 0;
    int maxEntries = 0;
};

// What a look found, and whether a bound cut it short.
struct LookFinding
{
    QStringList found;
    bool cut = false;
};

// Looks through folder and the folders below it, to bounds.depth levels,
// breadth first, each level's folders in name order, passing over hidden
// entries and links: each file or folder whose name matches is found, by
// folder's path and the names below it joined with "/". It ends where a
// bound is reached (cut), and as soon as stopped() says so, which it asks
// before every entry, with what it found so far.
PELMORA_EXPORT LookFinding lookThrough(const QString &folder, const LookBounds &bounds,
                                       const std::function<bool(const QString &name)> &matches,
                                       const std::function<bool()> &stopped);

// Work that may take seconds (a look through a medium's folders) in a
// thread of its own, so that it holds no screen, with its result handed to
// the receiver's thread. Nobody waits for it: stopping it, or the object
// going, tells the work to stop (it asks at every step) and drops what it
// gives.
class BackgroundWork
{
public:
    // receiver is not owned; done() runs in its thread.
    explicit BackgroundWork(QObject *receiver)
        : m_receiver(receiver)
    {
    }
    ~BackgroundWork() { stop(); }
    BackgroundWork(const BackgroundWork &) = delete;
    BackgroundWork &operator=(const BackgroundWork &) = delete;

    // Runs work(stopped) in a thread of its own, stopping a run before;
    // done(result) runs in the receiver's thread once it ends, unless it
    // was stopped meanwhile.
    template <typename Work, typename Done>
    void start(Work work, Done done)
    {
        stop();
        auto run = std::make_shared<Run>(m_receiver);
        m_run = run;
        std::thread([run, work = std::move(work), done = std::move(done)] {
            auto result = work([run] { return run->stopped.load(); });
            // The receiver goes only after stop(), which takes this lock.
            const std::lock_guard<std::mutex> lock(run->mutex);
            if (!run->receiver)
                return;
            QMetaObject::invokeMethod(
                run->receiver,
                [run, done, result = std::move(result)] {
                    if (!run->stopped)
                        done(result);
                },
                Qt::QueuedConnection);
        }).detach();
    }

    // The run going on, if any, stops, and its result is dropped.
    void stop()
    {
        if (!m_run)
            return;
        const std::lock_guard<std::mutex> lock(m_run->mutex);
        m_run->stopped = true;
        m_run->receiver = nullptr;
        m_run.reset();
    }

private:
    struct Run
    {
        explicit Run(QObject *to)
            : receiver(to)
        {
        }
        std::mutex mutex;
        std::atomic<bool> stopped{false};
        QObject *receiver; // not owned; null once the run is stopped
    };

    QObject *m_receiver; // not owned
    std::shared_ptr<Run> m_run;
};

} // namespace Pelmora
