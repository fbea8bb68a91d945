/*
 * Runs the transformer image against the real shared store: records are committed through the
 * image, read back directly, and changed behind its back to see whether refresh notices. Each test
 * starts from a newly created store, so none depends on what another one wrote.
 */
#include "fcs16.h"
#include "gbldata.h"
#include "xfmconfigimage.h"

#include <QtTest>

class tst_XfmConfigImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // Unit and CT records of both transformer modules commit with their FCS
    // and refresh reports only other writers; modules 2 and -1 do not exist.
    void commitAndRefresh();
    // Validation has no rules for transformer records.
    void validateAlwaysPasses();
};

void tst_XfmConfigImage::init()
{
    // The release must come first; otherwise GblDataGet would go on with the store the previous
    // test filled.
    release_share();
    GblDataGet();
}

void tst_XfmConfigImage::commitAndRefresh()
{
    XfmConfigImage image;
    XfmUnitConfig unit;
    unit.flags = XfmUnitConfig::XfmrInstalled;
    unit.mainPowerRating = 225;
    image.setUnit(unit, 1);
    QVERIFY(image.commitUnit(1));
    XfmUnitConfig stored;
    QCOMPARE(GblDataReadXfmUnitConfig(&stored, 1), 0);
    QCOMPARE(stored.mainPowerRating, quint16(225));
    QVERIFY(Fcs16Check(&stored, sizeof stored));
    QCOMPARE(image.unit(1).fcs, stored.fcs);
    // The commit left the image with the stored FCS, so its own write does not count as a change.
    QVERIFY(!image.refreshUnit(1));

    XfmCtConfig ct;
    ct.cts[0].primaryRatio = 800;
    image.setCtTable(ct, 0);
    QVERIFY(image.commitCtTable(0));
    ct.cts[0].primaryRatio = 1200;
    // Writing straight to the store plays the other writer; the image still holds 800 until the
    // refresh.
    QCOMPARE(GblDataWriteXfmCtConfig(&ct, 0), 0);
    QVERIFY(image.refreshCtTable(0));
    QCOMPARE(image.ctTable(0).cts[0].primaryRatio, quint16(1200));

    for (int t : {2, -1}) {
        image.setUnit(unit, t);
        QCOMPARE(image.unit(t).mainPowerRating, quint16(0));
        QVERIFY(!image.commitUnit(t));
        QVERIFY(!image.commitCtTable(t));
        QVERIFY(!image.refreshUnit(t));
        QVERIFY(!image.refreshCtTable(t));
    }
}

void tst_XfmConfigImage::validateAlwaysPasses()
{
    XfmConfigImage image;
    // Starts non-empty to show that validation clears an old message.
    QString message = QStringLiteral("old");
    QVERIFY(image.validateUnit(XfmUnitConfig(), message));
    QVERIFY(message.isEmpty());
    message = QStringLiteral("old");
    QVERIFY(image.validateCtTable(XfmCtConfig(), message));
    QVERIFY(message.isEmpty());
}

QTEST_GUILESS_MAIN(tst_XfmConfigImage)
#include "tst_xfmconfigimage.moc"
