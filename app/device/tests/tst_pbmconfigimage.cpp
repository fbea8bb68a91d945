#include "fcs16.h"
#include "gbldata.h"
#include "gbldata_p.h"
#include "pbmconfigimage.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

const QString largePanelMessage =
        QStringLiteral("\n\n1.  Panel B cannot be installed as panel A is a large panel.");

PbmPanelConfig panelOf(quint16 size, bool installed)
{
    PbmPanelConfig p;
    p.panelSize = size;
    p.panelIsInstalled = installed ? 1 : 0;
    return p;
}

quint16 storedPanelSize(unsigned index)
{
    PbmPanelConfig p;
    GblDataReadPbmPanelConfig(&p, index);
    return p.panelSize;
}

} // namespace

class tst_PbmConfigImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Out-of-range modules and sides: set ignored, zero records, refresh and
    // commit report false.
    void outOfRange_data();
    void outOfRange();
    // Side B may be installed only while side A is at most 42 poles, judged
    // from the image or from the store.
    void largePanel_data();
    void largePanel();
    // A commit stores the record with its FCS, gives the image the stored
    // bytes, and reports true.
    void commitStoresRecord();
    // Side B's commit checks side A as stored, not as held in the image; a
    // refused commit writes nothing and reports false.
    void commitPanelChecksStoredSideA();
    // Refresh reports only other writers' changes.
    void refreshDetectsOtherWriters();
    // A store whose creation failed makes every commit report false.
    void commitOnFailedStore();
    // A worker committing a board's panel while the main thread refreshes
    // it: every refreshed copy is a whole record.
    void commitOnWorkerWhileRefreshing();

private:
    std::unique_ptr<PbmConfigImage> m_image;
};

void tst_PbmConfigImage::init()
{
    gblDataFailAllocationOf(-1);
    release_share();
    GblDataGet();
    m_image = std::make_unique<PbmConfigImage>();
}

void tst_PbmConfigImage::cleanup()
{
    gblDataFailAllocationOf(-1);
    release_share();
}

void tst_PbmConfigImage::outOfRange_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("side");

    QTest::newRow("module 6") << 6 << 0;
    QTest::newRow("module -1") << -1 << 0;
    QTest::newRow("side 2") << 0 << 2;
    QTest::newRow("side -1") << 5 << -1;
}

void tst_PbmConfigImage::outOfRange()
{
    QFETCH(int, module);
    QFETCH(int, side);

    PbmPanelConfig panel = panelOf(30, true);
    m_image->setPanel(panel, module, side);
    QCOMPARE(m_image->panel(module, side).panelSize, quint16(0));
    QVERIFY(!m_image->refreshPanel(module, side));
    QVERIFY(!m_image->commitPanel(module, side));
    // Nothing spilled into a neighbouring entry.
    for (int b = 0; b < PbmConfigImage::NumModules; ++b) {
        QCOMPARE(m_image->panel(b, 0).panelSize, quint16(0));
        QCOMPARE(m_image->panel(b, 1).panelSize, quint16(0));
    }

    if (side == 0) {
        PbmUnitConfig unit;
        unit.unitAddress = 7;
        m_image->setUnit(unit, module);
        QCOMPARE(m_image->unit(module).unitAddress, quint16(0));
        QVERIFY(!m_image->refreshUnit(module));
        QVERIFY(!m_image->commitUnit(module));
        QVERIFY(!m_image->refreshCtTable(module));
        QVERIFY(!m_image->commitCtTable(module));
    }
}

void tst_PbmConfigImage::largePanel_data()
{
    QTest::addColumn<quint16>("imageSideA");
    QTest::addColumn<quint16>("storedSideA");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("fromImage");
    QTest::addColumn<bool>("valid");

    QTest::newRow("A 42 lets B in") << quint16(42) << quint16(42) << 1 << true << true << true;
    QTest::newRow("A 43 refuses B") << quint16(43) << quint16(43) << 1 << true << true << false;
    QTest::newRow("A 43 in store refuses B") << quint16(0) << quint16(43) << 1 << true << false << false;
    QTest::newRow("store A 42, image A 84")
            << quint16(84) << quint16(42) << 1 << true << false << true;
    QTest::newRow("image A 84, store A 42")
            << quint16(84) << quint16(42) << 1 << true << true << false;
    QTest::newRow("B not installed") << quint16(84) << quint16(84) << 1 << false << true << true;
    QTest::newRow("A never refused") << quint16(84) << quint16(84) << 0 << true << false << true;
}

void tst_PbmConfigImage::largePanel()
{
    QFETCH(quint16, imageSideA);
    QFETCH(quint16, storedSideA);
    QFETCH(int, side);
    QFETCH(bool, installed);
    QFETCH(bool, fromImage);
    QFETCH(bool, valid);

    const int module = 4;
    PbmPanelConfig stored = panelOf(storedSideA, true);
    QCOMPARE(GblDataWritePbmPanelConfig(&stored, 2 * module), 0);
    m_image->setPanel(panelOf(imageSideA, true), module, 0);

    QString message = QStringLiteral("left over");
    QCOMPARE(m_image->validatePanel(panelOf(24, installed), module, side, fromImage, message), valid);
    QCOMPARE(message, valid ? QString() : largePanelMessage);
}

void tst_PbmConfigImage::commitStoresRecord()
{
    PbmUnitConfig unit;
    unit.unitAddress = 0x21;
    unit.flags = PbmUnitConfig::AutoZeroEnable | PbmUnitConfig::RepoEnable;
    m_image->setUnit(unit, 5);
    QVERIFY(m_image->commitUnit(5));

    PbmUnitConfig stored;
    QCOMPARE(GblDataReadPbmUnitConfig(&stored, 5), 0);
    QVERIFY(Fcs16Check(&stored, sizeof stored));
    QVERIFY(stored.fcs != 0);
    QCOMPARE(stored.unitAddress, quint16(0x21));
    const PbmUnitConfig held = m_image->unit(5);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&held), sizeof held),
             QByteArray(reinterpret_cast<const char *>(&stored), sizeof stored));

    PbmCtConfig ct;
    ct.cts[101].primaryRatio = 400;
    m_image->setCtTable(ct, 0);
    QVERIFY(m_image->commitCtTable(0));
    PbmCtConfig storedCt;
    GblDataReadPbmCtConfig(&storedCt, 0);
    QCOMPARE(storedCt.cts[101].primaryRatio, quint16(400));
    QVERIFY(Fcs16Check(&storedCt, sizeof storedCt));

    m_image->setPanel(panelOf(42, true), 5, 1);
    QVERIFY(m_image->commitPanel(5, 1));
    QCOMPARE(storedPanelSize(11), quint16(42));
}

void tst_PbmConfigImage::commitPanelChecksStoredSideA()
{
    // The image holds a large side A that was never committed.
    m_image->setPanel(panelOf(84, true), 2, 0);
    m_image->setPanel(panelOf(30, true), 2, 1);
    QVERIFY(m_image->commitPanel(2, 1));
    QCOMPARE(storedPanelSize(5), quint16(30));

    // Once the large side A is stored, side B is refused and not written.
    QVERIFY(m_image->commitPanel(2, 0));
    m_image->setPanel(panelOf(36, true), 2, 1);
    QVERIFY(!m_image->commitPanel(2, 1));
    QCOMPARE(storedPanelSize(5), quint16(30));

    // Uninstalling side B is always possible.
    m_image->setPanel(panelOf(36, false), 2, 1);
    QVERIFY(m_image->commitPanel(2, 1));
    QCOMPARE(storedPanelSize(5), quint16(36));
}

void tst_PbmConfigImage::refreshDetectsOtherWriters()
{
    // Nobody wrote the record yet: its stored FCS 0 is no change.
    QVERIFY(!m_image->refreshPanel(1, 0));

    m_image->setPanel(panelOf(18, true), 1, 0);
    QVERIFY(m_image->commitPanel(1, 0));
    QVERIFY(!m_image->refreshPanel(1, 0));

    // Another writer stores the record, e.g. a second image.
    PbmConfigImage other;
    other.setPanel(panelOf(24, true), 1, 0);
    QVERIFY(other.commitPanel(1, 0));
    QVERIFY(m_image->refreshPanel(1, 0));
    QCOMPARE(m_image->panel(1, 0).panelSize, quint16(24));
    QVERIFY(!m_image->refreshPanel(1, 0));

    // A refresh overwrites unsaved changes in the image.
    m_image->setPanel(panelOf(99, true), 1, 0);
    QVERIFY(!m_image->refreshPanel(1, 0));
    QCOMPARE(m_image->panel(1, 0).panelSize, quint16(24));
}

void tst_PbmConfigImage::commitOnFailedStore()
{
    release_share();
    gblDataFailAllocationOf(GblTypePbmPanelConfig);
    QTest::ignoreMessage(QtCriticalMsg, "cannot allocate records of type 4");
    GblDataGet();

    m_image->setUnit(PbmUnitConfig(), 0);
    QVERIFY(!m_image->commitUnit(0));
    QVERIFY(!m_image->commitCtTable(0));
    m_image->setPanel(panelOf(20, true), 0, 0);
    QVERIFY(!m_image->commitPanel(0, 0));
    QVERIFY(!m_image->refreshPanel(0, 0));
    QCOMPARE(m_image->panel(0, 0).panelSize, quint16(20));
}

void tst_PbmConfigImage::commitOnWorkerWhileRefreshing()
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        auto image = std::make_unique<PbmConfigImage>();
        for (int k = 1; k <= 2000; ++k) {
            PbmPanelConfig p = panelOf(quint16(k), true);
            for (auto &breaker : p.breakers)
                breaker.breakerRating = quint16(k);
            image->setPanel(p, 3, 0);
            image->commitPanel(3, 0);
        }
        done = true;
    });

    int changes = 0;
    int torn = 0;
    while (!done.load()) {
        if (m_image->refreshPanel(3, 0))
            ++changes;
        const PbmPanelConfig p = m_image->panel(3, 0);
        if (p.fcs != 0 && (!Fcs16Check(&p, sizeof p) || p.breakers[83].breakerRating != p.panelSize))
            ++torn;
    }
    worker.join();

    QCOMPARE(torn, 0);
    QVERIFY(m_image->refreshPanel(3, 0) || changes > 0);
    QCOMPARE(m_image->panel(3, 0).panelSize, quint16(2000));
}

QTEST_GUILESS_MAIN(tst_PbmConfigImage)
#include "tst_pbmconfigimage.moc"
