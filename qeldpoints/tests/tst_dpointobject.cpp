#include <dpointdef.h>
#include <dpointobject.h>
#include <dpointprovider.h>
#include <dptypenumber.h>
#include <dptypereal.h>
#include <statbase.h>
#include <topiclogger.h>

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

using namespace qel;

namespace {

// Records the point's signals in the order they arrive.
class SignalLog
{
public:
    explicit SignalLog(DPointObject *point)
        : valueChanged(point, &DPointObject::valueChanged)
        , updatePending(point, &DPointObject::updatePending)
        , updateCompleted(point, &DPointObject::updateCompleted)
        , covEnabled(point, &DPointObject::covEnabled)
    {
        QObject::connect(point, &DPointObject::valueChanged, [this](DPointObject *) { order << "valueChanged"; });
        QObject::connect(point, &DPointObject::updatePending, [this] { order << "updatePending"; });
        QObject::connect(point, &DPointObject::updateCompleted, [this](bool ok) {
            order << (ok ? "updateCompleted(true)" : "updateCompleted(false)");
        });
        QObject::connect(point, &DPointObject::covEnabled, [this](bool on) {
            order << (on ? "covEnabled(true)" : "covEnabled(false)");
        });
    }

    QSignalSpy valueChanged;
    QSignalSpy updatePending;
    QSignalSpy updateCompleted;
    QSignalSpy covEnabled;
    QStringList order;

    QStringList take() { return std::exchange(order, {}); }
};

// Counts commits, also the deferred ones, and can check whether another
// thread may read the point while the commit sets the value.
class ProbePoint : public DPointObject
{
public:
    using DPointObject::DPointObject;
    using DPointObject::setChangeCounter;

    StatRef commitPending() override
    {
        ++commits;
        return DPointObject::commitPending();
    }

    void setCurrentValue(const QVariant &value) override
    {
        if (probeLock) {
            bool otherThreadGotIn = true;
            std::thread other([&] {
                otherThreadGotIn = getLock()->tryLockForRead();
                if (otherThreadGotIn)
                    getLock()->unlock();
            });
            other.join();
            lockedDuringSet = !otherThreadGotIn;
        }
        if (beforeSet)
            std::exchange(beforeSet, {})();
        DPointObject::setCurrentValue(value);
    }

    int commits = 0;
    bool probeLock = false;
    bool lockedDuringSet = false;
    // Runs once, inside the next set, before the base class stores.
    std::function<void()> beforeSet;
};

// Reads itself inside the set, as a subclass that compares the new value
// with the old one does.
class ReadingPoint : public DPointObject
{
public:
    void setCurrentValue(const QVariant &value) override
    {
        seen = getCurrentValue();
        stillPending = isPending();
        DPointObject::setCurrentValue(value);
    }
    QVariant seen;
    bool stillPending = false;
};

// Runs work on another thread and waits for it at most timeoutMs; a thread
// that does not finish in time is left behind (it is stuck on a lock).
bool finishesOnOtherThread(const std::function<void()> &work, int timeoutMs = 5000)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([work, done] {
        work();
        *done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!*done && timer.elapsed() < timeoutMs)
        QThread::msleep(5);
    if (*done)
        thread.join();
    else
        thread.detach();
    return *done;
}

} // namespace

class tst_DPointObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Change-of-value traces (on by default) would drown the output.
    void initTestCase() { TopicLogger::disableAllTopics(); }

    // A new point is unavailable, idle and invalid; the first read enables
    // change-of-value reporting once.
    void newPoint();
    // Request, commit and completion, with the signals of each step.
    void requestCommitComplete();
    // Cancel clears a request and signals; without a request it is silent.
    void cancel();
    // Automatic commit 100 ms after a request; two quick requests commit the
    // later value once.
    void autoCommit();
    // A point destroyed before its timer is never committed.
    void autoCommitAfterDestruction();
    // A failed completion is reported and kept with its chain.
    void failedCompletion();
    // Number points turn the no-value markers into an invalid value.
    void numberRule_data();
    void numberRule();
    // The change counter skips 0 when it wraps.
    void counterWraps();
    // show() is false only for a value whose text is "0".
    void show_data();
    void show();
    // showThisVar() follows the point named in "ShowVar" through the provider.
    void showThisVar();
    // The commit sets the value with no lock held: a subclass's set may read
    // the point, and another thread may read it meanwhile.
    void commitSetsUnlocked();
    // Whatever another thread does between the commit taking the request and
    // its set, the stale request never overwrites it.
    void commitDropsStaleRequest_data();
    void commitDropsStaleRequest();
    // A completion racing the commit is what stays.
    void commitIsAtomic();
    // With "DPointTrace" on, requests are traced.
    void traces();
};

void tst_DPointObject::newPoint()
{
    DPointObject point;
    SignalLog log(&point);
    QVERIFY(!point.isAvailable());
    QVERIFY(!point.isPending());
    QVERIFY(point.getUpdateStatus().isSuccess());
    QVERIFY(!point.getCurrentValue().isValid());
    QCOMPARE(log.take(), QStringList{"covEnabled(true)"});
    point.getCurrentValue();
    QVERIFY(log.take().isEmpty());
}

void tst_DPointObject::requestCommitComplete()
{
    DPointObject point;
    point.getCurrentValue();
    SignalLog log(&point);

    QVERIFY(point.setUpdatePending(5, false).isSuccess());
    QVERIFY(log.take().isEmpty());
    QVERIFY(point.isPending());
    QCOMPARE(point.getPendingValue(), QVariant(5));
    QVERIFY(!point.getCurrentValue().isValid());

    QVERIFY(point.commitPending().isSuccess());
    QCOMPARE(log.take(), QStringList({"valueChanged", "updatePending"}));
    QCOMPARE(log.valueChanged.first().first().value<DPointObject *>(), &point);
    QCOMPARE(point.getCurrentValue(), QVariant(5));
    QVERIFY(point.isPending());
    QVERIFY(point.isAvailable());
    QCOMPARE(point.changeCounter(), 1u);

    // Nothing left to change: silent, still pending.
    point.commitPending();
    QVERIFY(log.take().isEmpty());
    QVERIFY(point.isPending());

    // Completion with the same value still counts and signals.
    point.setUpdateComplete(5, StatRef());
    QCOMPARE(log.take(), QStringList({"updateCompleted(true)", "valueChanged"}));
    QVERIFY(!point.isPending());
    QVERIFY(!point.getPendingValue().isValid());
    QCOMPARE(point.changeCounter(), 2u);

    // Equal direct set: nothing.
    point.setCurrentValue(5);
    QVERIFY(log.take().isEmpty());
    QCOMPARE(point.changeCounter(), 2u);
    // Commit without a request: nothing.
    point.commitPending();
    QVERIFY(log.take().isEmpty());
}

void tst_DPointObject::cancel()
{
    DPointObject point;
    SignalLog log(&point);
    point.cancelPending();
    QVERIFY(log.take().isEmpty());

    point.setUpdatePending(3, false);
    point.cancelPending();
    QCOMPARE(log.take(), QStringList{"updatePending"});
    QVERIFY(!point.isPending());
    QVERIFY(!point.getPendingValue().isValid());
    QVERIFY(!point.isAvailable());
}

void tst_DPointObject::autoCommit()
{
    ProbePoint point;
    point.getCurrentValue();
    SignalLog log(&point);

    point.setUpdatePending(1, true);
    point.setUpdatePending(2, true);
    QVERIFY(log.take().isEmpty());
    QTRY_COMPARE(point.commits, 2);
    QCOMPARE(point.getCurrentValue(), QVariant(2));
    QCOMPARE(log.take(), QStringList({"valueChanged", "updatePending"}));
    QVERIFY(point.isPending());
}

void tst_DPointObject::autoCommitAfterDestruction()
{
    auto *doomed = new DPointObject;
    doomed->setUpdatePending(1, true);
    delete doomed;

    // A later timer fires after the earlier one would have.
    ProbePoint witness;
    witness.setUpdatePending(1, true);
    QTRY_COMPARE(witness.commits, 1);
    QCOMPARE(witness.getCurrentValue(), QVariant(1));
}

void tst_DPointObject::failedCompletion()
{
    DPointObject point;
    SignalLog log(&point);
    point.setUpdatePending(9, false);

    StatRef status(new StatBase(QStringLiteral("E42"), QStringLiteral("refused")));
    status.chain(StatRef(new StatBase(QStringLiteral("E43"), QStringLiteral("detail"))));
    point.setUpdateComplete(1, status);
    QCOMPARE(log.take(), QStringList({"updateCompleted(false)", "valueChanged"}));
    const StatRef stored = point.getUpdateStatus();
    QCOMPARE(stored.status()->getCode(), QStringLiteral("E42"));
    QCOMPARE(stored.chainLength(), 2);
    QCOMPARE(status.status()->refCount(), 3); // ours, the point's, the copy
    QCOMPARE(point.getCurrentValue(), QVariant(1));
}

void tst_DPointObject::numberRule_data()
{
    QTest::addColumn<bool>("realPoint");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("-32768") << false << QVariant(-32768) << QVariant();
    QTest::newRow("text 32768") << false << QVariant("32768") << QVariant();
    QTest::newRow("number 32768") << false << QVariant(32768) << QVariant();
    QTest::newRow("int minimum") << false << QVariant(std::numeric_limits<int>::min()) << QVariant();
    QTest::newRow("ordinary") << false << QVariant(-32767) << QVariant(-32767);
    QTest::newRow("real keeps -32768") << true << QVariant(-32768) << QVariant(-32768);
}

void tst_DPointObject::numberRule()
{
    QFETCH(bool, realPoint);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);

    DPointDef def;
    DPTypeBase *type = realPoint ? static_cast<DPTypeBase *>(new DPTypeReal(&def))
                                 : static_cast<DPTypeBase *>(new DPTypeNumber(&def));
    def._init("p", "p", "P", "", 0, type);
    DPointObject point;
    point.setDPointDef(&def);
    SignalLog log(&point);

    point.setCurrentValue(value);
    QCOMPARE(point.getCurrentValue(), stored);
    QCOMPARE(log.valueChanged.count(), 1);
    // Already invalid: the marker still counts as a change.
    point.setCurrentValue(value);
    QCOMPARE(log.valueChanged.count(), stored.isValid() ? 1 : 2);
}

void tst_DPointObject::counterWraps()
{
    ProbePoint point;
    point.setChangeCounter(std::numeric_limits<quint32>::max());
    point.setCurrentValue(1);
    QCOMPARE(point.changeCounter(), 1u);
    QVERIFY(point.isAvailable());
}

void tst_DPointObject::show_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("int 0") << QVariant(0) << false;
    QTest::newRow("text 0") << QVariant("0") << false;
    QTest::newRow("text 0.0") << QVariant("0.0") << true;
    QTest::newRow("invalid") << QVariant() << true;
    QTest::newRow("int 5") << QVariant(5) << true;
}

void tst_DPointObject::show()
{
    QFETCH(QVariant, value);
    QFETCH(bool, shown);
    DPointObject point;
    point.setCurrentValue(value);
    QCOMPARE(point.show(), shown);
}

void tst_DPointObject::showThisVar()
{
    DPointProvider provider;
    DPointDef def;
    def._init("shown", "shown", "Shown", "", 0, nullptr);
    DPointObject free;
    free.setDPointDef(&def);
    // No "ShowVar": shown.
    QVERIFY(free.showThisVar());

    def.setProperty("ShowVar", QStringLiteral("Enable.Flag"));
    // Not in a provider: shown.
    QVERIFY(free.showThisVar());

    auto *point = new DPointObject;
    point->setObjectName(QStringLiteral("Shown"));
    point->setDPointDef(&def);
    provider.addPoint(point);
    // The named point is not there: shown.
    QVERIFY(point->showThisVar());

    auto *flag = new DPointObject;
    flag->setObjectName(QStringLiteral("ENABLE.FLAG"));
    provider.addPoint(flag);
    flag->setCurrentValue(0);
    QVERIFY(!point->showThisVar());
    flag->setCurrentValue(1);
    QVERIFY(point->showThisVar());
}

void tst_DPointObject::commitSetsUnlocked()
{
    ProbePoint probe;
    probe.probeLock = true;
    probe.setUpdatePending(1, false);
    probe.commitPending();
    QVERIFY(!probe.lockedDuringSet);
    QCOMPARE(probe.getCurrentValue(), QVariant(1));

    // Left alive when the commit hangs: its thread still uses it.
    auto *reading = new ReadingPoint;
    reading->setCurrentValue(4);
    reading->setUpdatePending(5, false);
    QVERIFY2(finishesOnOtherThread([reading] { reading->commitPending(); }),
             "a commit whose set reads the point never returned");
    QCOMPARE(reading->seen, QVariant(4));
    QVERIFY(reading->stillPending);
    QCOMPARE(reading->getCurrentValue(), QVariant(5));
    delete reading;

    // The same through the automatic commit, on the point's own thread.
    QVariant committed;
    QVERIFY2(finishesOnOtherThread([&committed] {
                 ReadingPoint point;
                 QEventLoop loop;
                 QObject::connect(&point, &DPointObject::updatePending, &loop, &QEventLoop::quit);
                 point.setUpdatePending(6, true);
                 loop.exec();
                 committed = point.getCurrentValue();
             }),
             "the automatic commit of a point whose set reads it never returned");
    QCOMPARE(committed, QVariant(6));
}

void tst_DPointObject::commitDropsStaleRequest_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QStringList>("emitted");

    // The request is 5 over the current value 1.
    QTest::newRow("completed") << "complete 9" << QVariant(9) << false
                               << QStringList{"updateCompleted(true)", "valueChanged"};
    QTest::newRow("cancelled") << "cancel" << QVariant(1) << false << QStringList{"updatePending"};
    QTest::newRow("newer request") << "request 8" << QVariant(8) << true
                                   << QStringList{"valueChanged", "updatePending"};
    QTest::newRow("same request again") << "request 5" << QVariant(5) << true
                                        << QStringList{"valueChanged", "updatePending"};
    // A value from the device is replaced by the request, which is still
    // pending, as when the two come the other way round.
    QTest::newRow("value from the device") << "set 3" << QVariant(5) << true
                                           << QStringList{"valueChanged", "valueChanged", "updatePending"};
}

void tst_DPointObject::commitDropsStaleRequest()
{
    QFETCH(QString, meanwhile);
    QFETCH(QVariant, current);
    QFETCH(bool, pending);
    QFETCH(QStringList, emitted);

    ProbePoint point;
    point.setCurrentValue(1);
    point.getCurrentValue();
    point.setUpdatePending(5, false);
    SignalLog log(&point);
    const QStringList words = meanwhile.split(QLatin1Char(' '));
    const QVariant argument = words.value(1).toInt();
    point.beforeSet = [&] {
        // From another thread, as a bus handler would; it must not wait for
        // the commit.
        QVERIFY(finishesOnOtherThread([&] {
            if (words.first() == QLatin1String("complete"))
                point.setUpdateComplete(argument, StatRef());
            else if (words.first() == QLatin1String("cancel"))
                point.cancelPending();
            else if (words.first() == QLatin1String("request"))
                point.setUpdatePending(argument, false);
            else
                point.setCurrentValue(argument);
        }));
    };
    point.commitPending();
    QVERIFY(!point.beforeSet);

    QCOMPARE(point.getCurrentValue(), current);
    QCOMPARE(point.isPending(), pending);
    QCOMPARE(log.take(), emitted);
}

void tst_DPointObject::commitIsAtomic()
{
    DPointObject point;
    for (int i = 0; i < 300; ++i) {
        point.setUpdatePending(100000 + i, false);
        std::thread device([&point, i] { point.setUpdateComplete(i, StatRef()); });
        point.commitPending();
        device.join();
        // Whichever came first, the device's completion is what stays.
        QCOMPARE(point.getCurrentValue(), QVariant(i));
        QVERIFY(!point.isPending());
    }
}

void tst_DPointObject::traces()
{
    const QString saved = TopicLogger::getTopicListString();
    TopicLogger::setTopicListString(QStringLiteral("-TopicLogger,+DPointTrace,-DPointCoVs"));
    DPointObject point;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^update: qel::DPointObject.* \\[0\\]  old: QVariant\\(Invalid\\)  upd: QVariant\\(int, 4\\)$"));
    point.setUpdatePending(4, false);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^commit: "));
    point.commitPending();
    TopicLogger::setTopicListString(saved);
}

QTEST_GUILESS_MAIN(tst_DPointObject)
#include "tst_dpointobject.moc"
