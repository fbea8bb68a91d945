/*
 * Checks Model::isSystemLevelEvent against a table of mains event masters and event numbers. Each
 * row stores a system information record in the global data store, then asks the model to classify
 * one event. The store is released after every row, so no record carries over to the next.
 */
#include <alarmentries.h>
#include <gbldata.h>

#include <QTest>

class tst_SystemLevelEvent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    // Event 2 is always system-level; the mains events only while the
    // system information record names a mains event master.
    void classification_data();
    void classification();
};

void tst_SystemLevelEvent::cleanup()
{
    release_share();
}

void tst_SystemLevelEvent::classification_data()
{
    QTest::addColumn<int>("master");
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("systemLevel");

    QTest::newRow("event 2, all boards") << 0 << 2 << true;
    QTest::newRow("event 2, XFM 1") << 1 << 2 << true;
    for (int event : {100, 101, 106, 200, 201, 206, 300, 301, 306}) {
        const QByteArray name = QByteArray::number(event);
        QTest::newRow("all boards, " + name) << 0 << event << false;
        QTest::newRow("PBM 1, " + name) << 2 << event << true;
    }
    QTest::newRow("no option") << 0xFFFF << 106 << true;
    // With master 13 set, numbers outside the mains list still have to classify as false; 102 and
    // 107 sit right next to the listed 101 and 106.
    for (int event : {0, 1, 3, 5, 12, 102, 107, 302, 600}) {
        const QByteArray name = QByteArray::number(event);
        QTest::newRow("SFM 6, " + name) << 13 << event << false;
    }
}

void tst_SystemLevelEvent::classification()
{
    QFETCH(int, master);
    QFETCH(int, event);
    QFETCH(bool, systemLevel);

    SystemInfoRecord info;
    info.mainsEventMaster = quint16(master);
    QCOMPARE(GblDataWriteSystemInfoRecord(&info), 0);
    QCOMPARE(Model::isSystemLevelEvent(event), systemLevel);
}

QTEST_GUILESS_MAIN(tst_SystemLevelEvent)
#include "tst_systemlevelevent.moc"
