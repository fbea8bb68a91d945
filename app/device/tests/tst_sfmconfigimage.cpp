#include "fcs16.h"
#include "gbldata.h"
#include "sfmconfigimage.h"

#include <QtTest>

#include <memory>

namespace {

const QString tooManyPanelboards = QStringLiteral("\n\n1.  Too many subfeed panelboards.");
const QString tooManySubfeeds = QStringLiteral("\n\n1.  Too many subfeeds.");

// One module as the fixture sets it up: P = subfeed panelboard (main breaker
// Position 1) with n subfeeds, S = not a panelboard with n subfeeds, a
// leading "-" marks the module disabled, "." leaves the module unset and
// disabled. Modules are separated by spaces: "P0 S12 -S12 . . .".
struct Module
{
    bool enabled = false;
    bool panelboard = false;
    quint16 subfeeds = 0;
};

QVector<Module> parseModules(const QString &text)
{
    QVector<Module> modules;
    for (QString part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Module m;
        if (part != QLatin1String(".")) {
            m.enabled = !part.startsWith(QLatin1Char('-'));
            if (!m.enabled)
                part.remove(0, 1);
            m.panelboard = part.startsWith(QLatin1Char('P'));
            m.subfeeds = quint16(part.mid(1).toUInt());
        }
        modules.append(m);
    }
    return modules;
}

SfmPanelConfig panelOf(bool panelboard, quint16 subfeeds)
{
    SfmPanelConfig p;
    p.mainBreaker.position = panelboard ? 1 : 0;
    p.subfeedCount = subfeeds;
    return p;
}

} // namespace

class tst_SfmConfigImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // At most two subfeed panelboards and at most 36 subfeeds on the other
    // modules, counting only enabled modules other than the candidate's,
    // read from the image or the store.
    void validatePanel_data();
    void validatePanel();
    // A panel that breaks the limits is not committed; one within them is.
    void commitPanelValidates();
    // Set, get, refresh and commit by module, with out-of-range modules
    // ignored.
    void recordsByModule();

private:
    std::unique_ptr<SfmConfigImage> m_image;
};

void tst_SfmConfigImage::init()
{
    release_share();
    GblDataGet();
    m_image = std::make_unique<SfmConfigImage>();
}

void tst_SfmConfigImage::cleanup()
{
    release_share();
}

void tst_SfmConfigImage::validatePanel_data()
{
    QTest::addColumn<QString>("modules");
    QTest::addColumn<int>("candidate");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("message"); // empty: valid

    QTest::newRow("lone panelboard") << ". . . . . ." << 0 << "P0" << QString();
    QTest::newRow("second panelboard") << "P0 . . . . ." << 2 << "P0" << QString();
    QTest::newRow("third panelboard") << "P0 P0 . . . ." << 2 << "P0" << tooManyPanelboards;
    QTest::newRow("disabled panelboard not counted")
            << "P0 -P0 . . . ." << 2 << "P0" << QString();
    QTest::newRow("own stored panel not counted") << "P0 P0 . . . ." << 1 << "P0" << QString();
    QTest::newRow("subfeed modules do not count as panelboards")
            << "S12 S12 S12 P0 . ." << 4 << "P0" << QString();
    QTest::newRow("36 subfeeds") << "S12 S12 . . . ." << 2 << "S12" << QString();
    QTest::newRow("37 subfeeds") << "S12 S12 S12 . . ." << 3 << "S1" << tooManySubfeeds;
    QTest::newRow("disabled module's subfeeds not counted")
            << "S12 S12 -S12 . . ." << 3 << "S1" << QString();
    QTest::newRow("panelboard's subfeeds not counted")
            << "S12 S12 P12 . . ." << 3 << "S12" << QString();
    QTest::newRow("candidate alone above limit") << ". . . . . ." << 5 << "S37" << tooManySubfeeds;
    QTest::newRow("modules after the candidate")
            << ". . . S12 S12 S12" << 0 << "S1" << tooManySubfeeds;
}

void tst_SfmConfigImage::validatePanel()
{
    QFETCH(QString, modules);
    QFETCH(int, candidate);
    QFETCH(QString, panel);
    QFETCH(QString, message);

    const QVector<Module> setup = parseModules(modules);
    QCOMPARE(setup.size(), SfmConfigImage::NumModules);
    const Module p = parseModules(panel).constFirst();

    for (bool fromImage : {true, false}) {
        init();
        for (int i = 0; i < setup.size(); ++i) {
            BoardEnableRecord enable;
            enable.boardEnabled = setup[i].enabled ? 1 : 0;
            QCOMPARE(GblDataWriteBoardEnableRecord(&enable, unsigned(17 + i)), 0);
            SfmPanelConfig other = panelOf(setup[i].panelboard, setup[i].subfeeds);
            // Only the source under test holds the modules' panels.
            if (fromImage)
                m_image->setPanel(other, i);
            else
                QCOMPARE(GblDataWriteSfmPanelConfig(&other, unsigned(i)), 0);
        }

        QString result = QStringLiteral("left over");
        const bool valid = m_image->validatePanel(panelOf(p.panelboard, p.subfeeds), candidate,
                                                  fromImage, result);
        QVERIFY2(valid == message.isEmpty(), fromImage ? "from image" : "from store");
        QCOMPARE(result, message);
    }
}

void tst_SfmConfigImage::commitPanelValidates()
{
    for (int i = 0; i < 3; ++i) {
        BoardEnableRecord enable;
        enable.boardEnabled = 1;
        GblDataWriteBoardEnableRecord(&enable, unsigned(17 + i));
        SfmPanelConfig p = panelOf(false, 12);
        GblDataWriteSfmPanelConfig(&p, unsigned(i));
    }

    // The image's copies of the others say nothing; the store decides.
    m_image->setPanel(panelOf(false, 2), 3);
    QVERIFY(!m_image->commitPanel(3));
    SfmPanelConfig stored;
    GblDataReadSfmPanelConfig(&stored, 3);
    QCOMPARE(stored.subfeedCount, quint16(0));
    QCOMPARE(stored.fcs, quint16(0));

    // As a panelboard it passes.
    m_image->setPanel(panelOf(true, 2), 3);
    QVERIFY(m_image->commitPanel(3));
    GblDataReadSfmPanelConfig(&stored, 3);
    QCOMPARE(stored.mainBreaker.position, quint8(1));
    QVERIFY(Fcs16Check(&stored, sizeof stored));
}

void tst_SfmConfigImage::recordsByModule()
{
    SfmUnitConfig unit;
    unit.unitAddress = 17;
    m_image->setUnit(unit, 6);
    m_image->setUnit(unit, -1);
    QCOMPARE(m_image->unit(6).unitAddress, quint16(0));
    QVERIFY(!m_image->commitUnit(6));
    QVERIFY(!m_image->refreshPanel(6));

    m_image->setUnit(unit, 5);
    QVERIFY(m_image->commitUnit(5));
    QVERIFY(!m_image->refreshUnit(5));

    SfmCtConfig ct;
    ct.cts[65].secondaryRatio = 5;
    m_image->setCtTable(ct, 5);
    QVERIFY(m_image->commitCtTable(5));
    SfmCtConfig storedCt;
    GblDataReadSfmCtConfig(&storedCt, 5);
    QCOMPARE(storedCt.cts[65].secondaryRatio, quint16(5));

    SfmConfigImage other;
    other.setCtTable(SfmCtConfig(), 5);
    QVERIFY(other.commitCtTable(5));
    QVERIFY(m_image->refreshCtTable(5));
    QCOMPARE(m_image->ctTable(5).cts[65].secondaryRatio, quint16(0));
}

QTEST_GUILESS_MAIN(tst_SfmConfigImage)
#include "tst_sfmconfigimage.moc"
