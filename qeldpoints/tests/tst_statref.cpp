#include <memorystatistics.h>
#include <statbase.h>
#include <statref.h>

#include <QPointer>
#include <QtTest>

using namespace qel;

class tst_StatRef : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A success handle copied and destroyed leaves nothing and stays success.
    void successHandle();
    // Copies share the status; the last one to go deletes it.
    void copiesShareStatus();
    // Assigning the held status keeps it alive and its count unchanged.
    void assignSameStatus();
    // Assigning a new status releases the old one and copies the given rest.
    void assignReplacesStatusAndChain();
    // Copy assignment and moves keep counts right (no double free under ASan).
    void copyAssignmentAndMove();
    // chain() with success clears the rest; with a failure copies its links.
    void chainCopiesLinks();
    // Chaining a handle onto itself or into its own rest is safe.
    void chainOntoItself();
    // The process memory figure is a plausible non-zero byte count.
    void memoryConsumed();
};

void tst_StatRef::successHandle()
{
    StatRef success;
    QVERIFY(success.isSuccess());
    {
        StatRef copy(success);
        QVERIFY(copy.isSuccess());
        QCOMPARE(copy.chainLength(), 1);
    }
    QVERIFY(success.isSuccess());
}

void tst_StatRef::copiesShareStatus()
{
    QPointer<StatBase> status = new StatBase(QStringLiteral("E1"), QStringLiteral("failed"));
    QCOMPARE(status->refCount(), 0);
    auto *first = new StatRef(status);
    QCOMPARE(status->refCount(), 1);
    auto *second = new StatRef(*first);
    QCOMPARE(status->refCount(), 2);
    QCOMPARE(second->status()->getCode(), QStringLiteral("E1"));
    QCOMPARE(second->status()->getMsg(), QStringLiteral("failed"));

    delete first;
    QVERIFY(status);
    QCOMPARE(status->refCount(), 1);
    delete second;
    QVERIFY(!status);
}

void tst_StatRef::assignSameStatus()
{
    QPointer<StatBase> status = new StatBase(QStringLiteral("E1"));
    StatRef ref(status);
    ref.assign(status);
    QVERIFY(status);
    QCOMPARE(status->refCount(), 1);
}

void tst_StatRef::assignReplacesStatusAndChain()
{
    QPointer<StatBase> oldStatus = new StatBase(QStringLiteral("old"));
    QPointer<StatBase> newStatus = new StatBase(QStringLiteral("new"));
    QPointer<StatBase> restStatus = new StatBase(QStringLiteral("rest"));

    StatRef ref(oldStatus);
    StatRef rest(restStatus);
    QCOMPARE(&ref.assign(newStatus, &rest), &ref);
    QVERIFY(!oldStatus);
    QCOMPARE(newStatus->refCount(), 1);
    QCOMPARE(restStatus->refCount(), 2);
    QCOMPARE(ref.chainLength(), 2);
    QVERIFY(ref.next() != &rest);

    ref.assign(nullptr);
    QVERIFY(ref.isSuccess());
    QVERIFY(!newStatus);
    QCOMPARE(ref.chainLength(), 1);
    QCOMPARE(restStatus->refCount(), 1);
}

void tst_StatRef::copyAssignmentAndMove()
{
    QPointer<StatBase> a = new StatBase(QStringLiteral("a"));
    QPointer<StatBase> b = new StatBase(QStringLiteral("b"));
    StatRef refA(a);
    refA.chain(StatRef(b));
    StatRef refB(b);
    QCOMPARE(b->refCount(), 2);

    refB = refA;
    QCOMPARE(a->refCount(), 2);
    QCOMPARE(b->refCount(), 2); // one per link that holds it
    QCOMPARE(refB.chainLength(), 2);

    StatRef &alias = refB;
    refB = alias;
    QCOMPARE(a->refCount(), 2);

    StatRef moved(std::move(refB));
    QCOMPARE(a->refCount(), 2);
    QCOMPARE(moved.chainLength(), 2);

    refA = StatRef();
    QCOMPARE(a->refCount(), 1);
    QCOMPARE(b->refCount(), 1);
    moved = StatRef();
    QVERIFY(!a);
    QVERIFY(!b);
}

void tst_StatRef::chainCopiesLinks()
{
    QPointer<StatBase> head = new StatBase(QStringLiteral("head"));
    QPointer<StatBase> middle = new StatBase(QStringLiteral("middle"));
    QPointer<StatBase> tail = new StatBase(QStringLiteral("tail"));

    StatRef other(middle);
    other.chain(StatRef(tail));
    QCOMPARE(other.chainLength(), 2);

    StatRef ref(head);
    ref.chain(other);
    QCOMPARE(ref.chainLength(), 3);
    QCOMPARE(ref.next()->status(), middle.data());
    QCOMPARE(ref.next()->next()->status(), tail.data());
    QCOMPARE(middle->refCount(), 2);
    QCOMPARE(tail->refCount(), 2);

    ref.chain(StatRef());
    QCOMPARE(ref.chainLength(), 1);
    QCOMPARE(middle->refCount(), 1);
    QCOMPARE(tail->refCount(), 1);
    // Success is decided by the handle's own status only.
    QVERIFY(!ref.isSuccess());
    StatRef successWithRest;
    successWithRest.chain(other);
    QVERIFY(successWithRest.isSuccess());
}

void tst_StatRef::chainOntoItself()
{
    QPointer<StatBase> head = new StatBase(QStringLiteral("head"));
    QPointer<StatBase> tail = new StatBase(QStringLiteral("tail"));
    StatRef ref(head);
    ref.chain(StatRef(tail));

    ref.chain(ref);
    QCOMPARE(ref.chainLength(), 3);
    QCOMPARE(ref.next()->status(), head.data());
    QCOMPARE(ref.next()->next()->status(), tail.data());

    ref.assign(head, const_cast<StatRef *>(ref.next()->next()));
    QCOMPARE(ref.chainLength(), 2);
    QCOMPARE(head->refCount(), 1);
    QCOMPARE(tail->refCount(), 1);
}

void tst_StatRef::memoryConsumed()
{
    const quint32 bytes = GetMemoryConsumed();
    QVERIFY(bytes > 1024 * 1024);
    QByteArray block(32 * 1024 * 1024, 'x');
    QVERIFY(GetMemoryConsumed() > bytes);
    QCOMPARE(block.at(block.size() - 1), 'x');
}

QTEST_GUILESS_MAIN(tst_StatRef)
#include "tst_statref.moc"
