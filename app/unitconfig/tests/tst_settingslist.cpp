/*
 * Checks which setting numbers the presenter lists for a board, and that exported values survive
 * the way into an INI file and back into an empty store. Table rows drive lists(), which seeds the
 * pole option, asks for a short or full list and compares its size, opening order, members and
 * uniqueness. The round trip joins the full lists of boards 0 to 22, notes what each number reads,
 * exports, and compares the file with those reads. It then copies the file's keys into a second
 * fixture and reads the numbers again, markers excepted.
 */
#include "unitconfigfixture.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Breaker slots repeat the members of the mains group, 448 to 484, at a stride of 37. The extra 1
// steps over marker 485, which stands before slot 1: branch(1, 448) is 486 and branch(84, 484) is
// 3593. Subfeed slots use the same members from another base, so subfeed(1, 448) is 4175.
int branch(int k, int member) { return 37 * k + 1 + member; }
int subfeed(int k, int member) { return 3727 + 37 * (k - 1) + member; }

QList<int> numbers(const QVariantList &list)
{
    QList<int> result;
    for (const QVariant &entry : list)
        result << entry.toInt();
    return result;
}

QList<int> breakerSlotNumbers()
{
    // Member 453 of the mains group and of 84 slots: 453, 491 and so on to 3562. The full panel
    // lists must leave these 85 numbers out.
    QList<int> list{453};
    for (int k = 1; k <= 84; ++k)
        list << branch(k, 453);
    return list;
}

QList<int> subfeedGround2Numbers()
{
    QList<int> list;
    for (int k = 1; k <= 12; ++k)
        list << subfeed(k, 464);
    return list;
}

QList<int> breakerNumbers()
{
    // One unbroken range of 3147 numbers, mains group and slots together. The short panel lists
    // hold none of them. The full list holds 3147 - 85 = 3062, which is how the 425 numbers of an
    // A side grow to 3487.
    QList<int> list;
    for (int s = 447; s <= 3593; ++s)
        list << s;
    return list;
}

// Every (board, setting) the export writes, in order.
QList<QPair<int, int>> exportedNumbers(const Presenter &presenter)
{
    QList<QPair<int, int>> all;
    for (int board = 0; board < 23; ++board) {
        for (int setting : numbers(presenter.boardSettingsList(Board(board), true)))
            all << qMakePair(board, setting);
    }
    return all;
}

bool isMarker(int setting)
{
    // Covers twelve evenly spaced markers, 3644, 3685 and so on to 4095; the irregular ones are
    // listed below. A real setting added to either would drop out of the round trip's last
    // comparison.
    if (setting >= 3644 && setting <= 4095 && (setting - 3644) % 41 == 0)
        return true;
    return QList<int>{35, 84, 253, 422, 447, 485, 3595, 4136, 4174, 4633}.contains(setting);
}

QString exportKey(int board, int setting)
{
    // A setting with an empty key gives text that ends in a slash, and the round trip relies on
    // that ending to recognise it.
    return Presenter::settingGroup(Board(board), setting) + QLatin1Char('/') + Presenter::settingKey(setting);
}

} // namespace

class tst_SettingsList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The numbers each board kind shows, their order at the start, and the
    // numbers a kind leaves out.
    void lists_data();
    void lists();
    // The details panel shows the selected board's short list.
    void detailsModel();
    // An export writes every number of every board's full list with the
    // value read for it, stored or default; written back into an empty
    // store, it reproduces every read.
    void exportRoundTrip_data();
    void exportRoundTrip();
};

void tst_SettingsList::lists_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("fourPole");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<QList<int>>("included");
    QTest::addColumn<QList<int>>("excluded");

    QTest::newRow("system") << 0 << true << true << 22 << QList<int>{3, 4, 1, 2} << QList<int>{22}
                            << QList<int>{0, 5, 6, 25};
    QTest::newRow("input") << 2 << false << false << 17 << QList<int>{0, 5, 6, 482, 483} << QList<int>{4632}
                           << QList<int>{27, 4621};
    QTest::newRow("transformer, 3-pole") << 3 << false << false << 57 << QList<int>{0, 4621, 4622}
                                         << QList<int>{4633, 4673} << QList<int>{456, 480, 473};
    QTest::newRow("transformer, 4-pole") << 4 << true << true << 60 << QList<int>{0, 4621, 456, 4622}
                                         << QList<int>{480, 473, 4633} << QList<int>{};
    QTest::newRow("PBM A side") << 5 << false << false << 425 << QList<int>{0, 25, 5, 6, 26}
                                << QList<int>{35, 446} << breakerNumbers();
    QTest::newRow("PBM B side") << 16 << false << true << 421 << QList<int>{26, 27}
                                << QList<int>{35, 446} << breakerNumbers() + QList<int>{0, 25};
    QTest::newRow("PBM A side, full") << 7 << true << false << 3487 << QList<int>{0, 25, 5, 6, 26}
                                      << QList<int>{447, 448, 484, 485, 3593} << breakerSlotNumbers();
    QTest::newRow("PBM B side, full") << 8 << true << true << 3487 << QList<int>{0, 25, 5, 6, 26}
                                      << QList<int>{447, 3593, 446} << breakerSlotNumbers();
    QTest::newRow("SFM, 3-pole") << 17 << false << false << 847 << QList<int>{0, 5, 6, 27, 4136, 4137}
                                 << QList<int>{4153, 4174, 3595, 4135}
                                 << subfeedGround2Numbers() + QList<int>{4145, 4169, 4162, 4142};
    QTest::newRow("SFM, 4-pole") << 22 << true << true << 886 << QList<int>{0, 5, 6, 27, 4136, 4137}
                                 << QList<int>{4153, 4145, 4169, 4162} << subfeedGround2Numbers();
    // The numbers just outside 0 to 22 must give an empty list, not a neighbouring board's.
    QTest::newRow("no board") << -1 << true << true << 0 << QList<int>{} << QList<int>{} << QList<int>{};
    QTest::newRow("board 23") << 23 << true << true << 0 << QList<int>{} << QList<int>{} << QList<int>{};
}

void tst_SettingsList::lists()
{
    QFETCH(int, board);
    QFETCH(bool, full);
    QFETCH(bool, fourPole);
    QFETCH(int, size);
    QFETCH(QList<int>, start);
    QFETCH(QList<int>, included);
    QFETCH(QList<int>, excluded);

    UnitConfigFixture fixture;
    if (fourPole)
        fixture.put(0, Presenter::FourPoleBreakers, QStringLiteral("Yes"));
    const QList<int> list = numbers(fixture.presenter->boardSettingsList(Board(board), full));
    QCOMPARE(list.size(), size);
    // mid() stops at the end of the list, so a list shorter than the expected start fails the
    // comparison instead of being read past its end.
    QCOMPARE(list.mid(0, start.size()), start);
    for (int setting : included)
        QVERIFY2(list.contains(setting), qPrintable(QString::number(setting)));
    for (int setting : excluded)
        QVERIFY2(!list.contains(setting), qPrintable(QString::number(setting)));
    // A set drops duplicates, so equal sizes prove that no number is listed twice.
    QCOMPARE(QSet<int>(list.cbegin(), list.cend()).size(), list.size());
}

void tst_SettingsList::detailsModel()
{
    UnitConfigFixture fixture;
    fixture.selectBoard(6);
    QCOMPARE(fixture.presenter->detailsModel(), fixture.presenter->boardSettingsList(Board(6), false));
    QCOMPARE(fixture.presenter->detailsModel().size(), 421);
}

void tst_SettingsList::exportRoundTrip_data()
{
    QTest::addColumn<bool>("fourPole");
    QTest::addColumn<int>("count");
    // The total is the sum of the full lists: 22 for the system, 2 x 17 for the inputs, 2 x 57 for
    // the transformers, 12 x 3487 for the panel boards and 6 x 847 for the subfeed modules, 47096
    // together. Four poles add 3 numbers per transformer and 39 per subfeed module, 6 + 234 = 240.
    QTest::newRow("3-pole") << false << 47096;
    QTest::newRow("4-pole") << true << 47336;
}

void tst_SettingsList::exportRoundTrip()
{
    QFETCH(bool, fourPole);
    QFETCH(int, count);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("export.ini"));

    UnitConfigFixture source;
    if (fourPole)
        source.put(0, Presenter::FourPoleBreakers, QStringLiteral("Yes"));
    // One stored value among the defaults: the file must hold this name as well as a CT label that
    // was never set.
    source.put(9, 27, QStringLiteral("Main hall"));
    const QList<QPair<int, int>> all = exportedNumbers(*source.presenter);
    QCOMPARE(all.size(), count);

    QHash<QString, QVariant> expected; // a later entry under the same key wins
    QHash<QPair<int, int>, QVariant> reads;
    for (const auto &entry : all) {
        const QVariant value = source.read(entry.first, entry.second);
        reads.insert(entry, value);
        expected.insert(exportKey(entry.first, entry.second), value);
    }
    {
        // Leaving the block destroys the writer, which flushes it to disk before the file is
        // opened for reading.
        QSettings out(file, QSettings::IniFormat);
        QVERIFY(source.presenter->exportSettings(out));
    }

    QSettings in(file, QSettings::IniFormat);
    QCOMPARE(in.status(), QSettings::NoError);
    const QStringList keys = in.allKeys();
    QHash<QString, QVariant> written;
    for (const QString &key : keys)
        written.insert(key, in.value(key));
    QCOMPARE(written.value(QStringLiteral("PBM 3 - Unit and A Side/BoardName")), QVariant(QStringLiteral("Main hall")));
    QCOMPARE(written.value(QStringLiteral("SFM 2/Subfeed 4/0/CtLabel")), QVariant(QStringLiteral("Input 4 - Phase X")));
    int compared = 0;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (it.key().endsWith(QLatin1Char('/')))
            continue; // the one marker without a key, which the file folds into its group
        QVERIFY2(written.contains(it.key()), qPrintable(it.key()));
        // An INI file returns numbers as text, so the comparison is made on strings. Validity is
        // compared apart, because an invalid value and an empty string both convert to empty text.
        QCOMPARE(written.value(it.key()).toString(), it.value().toString());
        QCOMPARE(written.value(it.key()).isValid(), it.value().isValid());
        ++compared;
    }
    // Keeps the loop from passing on a nearly empty comparison. The count stays below the number
    // of exported entries because settings that share a group and key collapse into one.
    QVERIFY(compared > 40000);

    UnitConfigFixture target;
    for (const QString &key : keys) {
        // The group itself may contain slashes, so the split is at the last one: "SFM 2/Subfeed
        // 4/0/CtLabel" gives the group "SFM 2/Subfeed 4/0" and the key "CtLabel".
        const int slash = key.lastIndexOf(QLatin1Char('/'));
        target.store.setValue(key.left(slash), key.mid(slash + 1), in.value(key));
    }
    // Markers carry no value of their own; some share their group and key
    // with a real setting (84 with CT 6 of branch group 1), so they read
    // whatever that one holds.
    for (auto it = reads.cbegin(); it != reads.cend(); ++it) {
        if (isMarker(it.key().second))
            continue;
        const QVariant read = target.read(it.key().first, it.key().second);
        QVERIFY2(read.toString() == it.value().toString() && read.isValid() == it.value().isValid(),
                 qPrintable(QStringLiteral("board %1 setting %2: %3 after %4")
                                    .arg(it.key().first).arg(it.key().second)
                                    .arg(read.toString(), it.value().toString())));
    }
}

QTEST_GUILESS_MAIN(tst_SettingsList)
#include "tst_settingslist.moc"
