#include "componentversionmodel.h"

#include <about.h>
#include <datamodel.h>
#include <gbldata.h>

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

using namespace App;

namespace {

using Versions = QMap<QPair<int, int>, QString>; // (component, version) -> text

void setNode(int address, quint16 status)
{
    NodeStatusRecord record{};
    GblDataReadNodeStatusRecord(&record, unsigned(address));
    record.communicationStatus = status;
    QCOMPARE(GblDataWriteNodeStatusRecord(&record, unsigned(address)), 0);
}

QStringList rowTexts(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        rows << model.data(model.index(row, 0)).toString() + QLatin1Char('=')
                        + model.data(model.index(row, 1)).toString();
    }
    return rows;
}

} // namespace

class tst_ComponentVersionModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // The rows of a set of reported versions and communicating nodes, in
    // the about mode (0) and the diagnostics mode (1): one version per
    // component against every version of the monitoring boards, in
    // component and version order; "?" gives no row, an empty text does;
    // a component whose node does not communicate is left out, the display
    // boards never are.
    void rows_data();
    void rows();
    // A changed version rebuilds the table at once.
    void versionChangeRefreshes();
    // A communication state change of one bus address: addresses without a
    // component change nothing (no reset); a communicating one adds only the
    // rows it lacks (a changed text stays until the next refresh); a silent
    // one loses exactly its rows.
    void refreshBoard();
    // Header texts; cells outside the display role; a language change
    // announces the header and keeps the rows.
    void cells();

private:
    void report(const Versions &versions);

    std::unique_ptr<Model::DataModel> m_data;
};

void tst_ComponentVersionModel::init()
{
    release_share();
    m_data = std::make_unique<Model::DataModel>(nullptr);
}

void tst_ComponentVersionModel::cleanup()
{
    m_data.reset();
    release_share();
}

void tst_ComponentVersionModel::report(const Versions &versions)
{
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        m_data->about()->versions[std::size_t(it.key().first)][std::size_t(it.key().second)]->setValue(it.value());
}

void tst_ComponentVersionModel::rows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Versions>("versions");
    QTest::addColumn<QList<int>>("communicating");
    QTest::addColumn<QStringList>("expected");

    const Versions pbm1All{{{2, 0}, "b0"}, {{2, 1}, "b1"}, {{2, 2}, "b2"}, {{2, 3}, "b3"}, {{2, 4}, "pkg"}};
    QTest::newRow("nothing reported") << 0 << Versions() << QList<int>{24} << QStringList();
    QTest::newRow("display boards always shown")
        << 0 << Versions{{{0, 0}, "1.0"}, {{1, 0}, "1.1"}} << QList<int>() << QStringList{"VEXO 1=1.0", "VEXO 2=1.1"};
    QTest::newRow("about: package version only") << 0 << pbm1All << QList<int>{24} << QStringList{"PBM 1=pkg"};
    QTest::newRow("diagnostics: five versions in order")
        << 1 << pbm1All << QList<int>{24}
        << QStringList{"PBM 1=b0", "PBM 1=b1", "PBM 1=b2", "PBM 1=b3", "PBM 1=pkg"};
    QTest::newRow("question mark gives no row, empty text does")
        << 1 << Versions{{{2, 0}, "?"}, {{2, 1}, ""}, {{2, 2}, "x"}} << QList<int>{24}
        << QStringList{"PBM 1=", "PBM 1=x"};
    QTest::newRow("node not communicating") << 1 << pbm1All << QList<int>() << QStringList();
    QTest::newRow("about ignores the other versions")
        << 0 << Versions{{{2, 0}, "b0"}, {{16, 4}, "e4"}} << QList<int>{24, 3} << QStringList();
    QTest::newRow("every family at its address, in component order")
        << 1
        << Versions{{{23, 0}, "bam7"}, {{17, 0}, "bam1"}, {{16, 0}, "eib"}, {{15, 4}, "x2"}, {{14, 4}, "x1"},
                    {{13, 4}, "s6"}, {{8, 4}, "s1"}, {{7, 4}, "p6"}, {{0, 0}, "d"}}
        << QList<int>{54, 48, 3, 5, 4, 37, 32, 29}
        << QStringList{"VEXO 1=d", "PBM 6=p6", "SFM 1=s1", "SFM 6=s6", "XFM 1=x1", "XFM 2=x2",
                       "EIB 1=eib", "BAM 1=bam1", "BAM 7=bam7"};
    QTest::newRow("a board's versions 1 to 3 do not show for the EIB")
        << 1 << Versions{{{16, 0}, "e0"}, {{16, 1}, "e1"}} << QList<int>{3} << QStringList{"EIB 1=e0"};
}

void tst_ComponentVersionModel::rows()
{
    QFETCH(int, mode);
    QFETCH(Versions, versions);
    QFETCH(QList<int>, communicating);
    QFETCH(QStringList, expected);

    // Node 25 communicates in every row: a neighbour must not leak in.
    setNode(25, 2);
    for (int address : communicating)
        setNode(address, NodeStatusRecord::Communicating);
    report(versions);

    ComponentVersionModel model(m_data.get(), nullptr, mode);
    QAbstractItemModelTester tester(&model);
    QCOMPARE(rowTexts(model), expected);
}

void tst_ComponentVersionModel::versionChangeRefreshes()
{
    ComponentVersionModel model(m_data.get(), nullptr, 0);
    QAbstractItemModelTester tester(&model);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    report({{{1, 0}, "2.5"}});
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rowTexts(model), QStringList{"VEXO 2=2.5"});
    report({{{1, 0}, "?"}});
    QCOMPARE(rowTexts(model), QStringList());
}

void tst_ComponentVersionModel::refreshBoard()
{
    report({{{0, 0}, "d"}, {{3, 0}, "a"}, {{3, 4}, "p"}, {{14, 2}, "x"}});
    ComponentVersionModel model(m_data.get(), nullptr, 1);
    QAbstractItemModelTester tester(&model);
    QCOMPARE(rowTexts(model), QStringList{"VEXO 1=d"});
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    for (int address : {-1, 0, 1, 2, 30, 63, 64}) {
        model.refreshBoard(address);
        QCOMPARE(reset.count(), 0);
    }

    // Through the data model's signal, as the program relays it.
    setNode(25, NodeStatusRecord::Communicating);
    Q_EMIT m_data->commStateChanged(25);
    QCOMPARE(rowTexts(model), QStringList({"VEXO 1=d", "PBM 2=a", "PBM 2=p"}));
    QCOMPARE(reset.count(), 1);

    // Rows that exist stay as they are: a new text waits for refresh().
    m_data->about()->versions[3][0]->blockSignals(true);
    m_data->about()->versions[3][0]->setValue(QStringLiteral("a2"));
    m_data->about()->versions[3][0]->blockSignals(false);
    setNode(4, NodeStatusRecord::Communicating);
    model.refreshBoard(4);
    QCOMPARE(rowTexts(model), QStringList({"VEXO 1=d", "PBM 2=a", "PBM 2=p", "XFM 1=x"}));
    model.refresh();
    QCOMPARE(rowTexts(model), QStringList({"VEXO 1=d", "PBM 2=a2", "PBM 2=p", "XFM 1=x"}));

    setNode(25, 2);
    model.refreshBoard(25);
    QCOMPARE(rowTexts(model), QStringList({"VEXO 1=d", "XFM 1=x"}));
    setNode(4, 0);
    model.refreshBoard(4);
    QCOMPARE(rowTexts(model), QStringList({"VEXO 1=d"}));
}

void tst_ComponentVersionModel::cells()
{
    report({{{0, 0}, "3.1"}});
    ComponentVersionModel model(m_data.get(), nullptr, 0);
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Comp."));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Version"));
    QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("3.1"));
    QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());

    qRegisterMetaType<Qt::Orientation>();
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.handleLanguageChanged();
    QCOMPARE(header.count(), 1);
    QCOMPARE(header.first(), QVariantList({QVariant::fromValue(Qt::Horizontal), 0, 1}));
    QCOMPARE(reset.count(), 0);
    QCOMPARE(rowTexts(model), QStringList{"VEXO 1=3.1"});
}

QTEST_GUILESS_MAIN(tst_ComponentVersionModel)
#include "tst_componentversionmodel.moc"
