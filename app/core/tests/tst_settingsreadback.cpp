/*
 * Checks the taking apart and the reading back of INI texts against QSettings itself, which serves
 * as the measure of what is right. One half hands texts to readIniLines, which either refuses them
 * or splits them into plain values and a rest; differsFromQSettings then compares that split, key
 * by key, with what QSettings makes of the whole text. The other half lets a live QSettings write
 * its file, cuts or changes that file behind the object's back and asks readsBackWhole whether it
 * still holds what the object holds. Both halves work on real files in one scratch directory,
 * numbered by one shared counter.
 */
#include "settingsreadback.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace App;

class tst_SettingsReadBack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Texts of the writer's plain form are taken apart as QSettings reads
    // them whole: plain values here, the other lines by QSettings.
    void linesReadAsQSettings_data();
    void linesReadAsQSettings();
    // Texts whose lines QSettings might read otherwise are left to it.
    void unsureTextsRefused_data();
    void unsureTextsRefused();
    // Many made-up INI texts: whatever is taken apart reads as QSettings
    // reads the whole text.
    void madeUpTextsReadAsQSettings();
    // The file of a store that was cut short, holds other values or keys,
    // or lines of their own for QSettings, is found out; the file as
    // written reads back whole.
    void fileReadsBack_data();
    void fileReadsBack();
    // A value on the last line is read back exactly: a map or a list of
    // several items, which have no text of their own, and a flag, whose
    // text "tr" converts to true, are refused when cut inside; written
    // whole they read back.
    void lastValueReadBackExactly_data();
    void lastValueReadBackExactly();

private:
    // Empty when `lines` from `text` read as QSettings reads `text`.
    QString differsFromQSettings(const QByteArray &text, const IniLines &lines);
    QString writeFile(const QByteArray &text);
    // The text the writer left in the file of `held`, once synced.
    static QByteArray syncedText(QSettings &held);
    // Puts `text` in the file of `held`, whose object still holds what it
    // wrote, and reads it back.
    static void expectReadBack(const QSettings &held, const QByteArray &text, bool whole);

    QTemporaryDir m_dir;
    // Raised before each use and shared by writeFile and the store tests, so no file name comes
    // back between rows, nor between the two files of one comparison.
    int m_files = 0;
};

// Each text a name of its own: QSettings hands a new object on a known name
// what it read there before.
QString tst_SettingsReadBack::writeFile(const QByteArray &text)
{
    const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(++m_files));
    QFile file(path);
    // The file object closes when it goes out of scope, so the bytes are on disk before a caller
    // opens the returned path. A failed open or a short write gives an empty path.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return path;
}

QByteArray tst_SettingsReadBack::syncedText(QSettings &held)
{
    // setValue changes only what the object holds in memory; without the sync the file could be
    // missing or old. If it cannot be opened the result is empty, which the callers' checks of the
    // layout then catch.
    held.sync();
    QFile file(held.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check in here leaves only this helper, not the calling test, so both callers make it
// their last step.
void tst_SettingsReadBack::expectReadBack(const QSettings &held, const QByteArray &text, bool whole)
{
    QFile file(held.fileName());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
    // Closing flushes the buffered bytes; readsBackWhole would otherwise read a file that is still
    // empty or partly written.
    file.close();
    QByteArray read;
    // The held object is not synced after the file was replaced, as a sync would take in the
    // changed file and blur the difference being looked for.
    QCOMPARE(readsBackWhole(held, &read), whole);
    // The bytes read are handed out in full even where the verdict is that the file is not whole.
    QCOMPARE(read, text);
}

QString tst_SettingsReadBack::differsFromQSettings(const QByteArray &text, const IniLines &lines)
{
    const QSettings whole(writeFile(text), QSettings::IniFormat);
    // Asked for before the status: QSettings parses sections only when they are needed, so a
    // malformed line may show in the status only once all keys were listed.
    const QStringList keys = whole.allKeys();
    if (whole.status() != QSettings::NoError)
        return QStringLiteral("QSettings finds the text malformed");
    const QSettings rest(writeFile(lines.rest), QSettings::IniFormat);
    // The left-over lines have to stand as an INI text of their own, with just as many keys as
    // were counted when the text was split.
    if (rest.allKeys().size() != lines.restCount || rest.status() != QSettings::NoError)
        return QStringLiteral("the other lines do not read as %1 keys").arg(lines.restCount);
    // Equal counts here, together with every key of QSettings being found below, mean that neither
    // side has a key the other lacks.
    if (keys.size() != lines.values.size())
        return QStringLiteral("%1 keys, QSettings reads %2").arg(lines.values.size()).arg(keys.size());
    for (const QString &key : keys) {
        const auto value = lines.values.constFind(key);
        if (value == lines.values.constEnd())
            return QStringLiteral("no key ") + key;
        // A null data pointer marks a key whose line was left in the rest. A plain value that is
        // empty, as in "Empty=", therefore needs a pointer that is not null, or it would be looked
        // up in the wrong place.
        if (value->data() == nullptr && !rest.contains(key))
            return QStringLiteral("no key %1 in the other lines").arg(key);
        const QVariant read = value->data() ? plainIniValue(*value) : rest.value(key);
        const QVariant expected = whole.value(key);
        // The types are compared too, because QVariant converts when it compares: the number 5
        // equals the text "5", although a reader would get another type.
        if (read.type() != expected.type() || read != expected)
            return QStringLiteral("%1 reads %2, QSettings %3")
                .arg(key, QTest::toString(read), QTest::toString(expected));
    }
    return QString();
}

void tst_SettingsReadBack::linesReadAsQSettings_data()
{
    QTest::addColumn<QByteArray>("text");
    // How many keys are to be left to QSettings; 0 means that every line is plain.
    QTest::addColumn<int>("restCount");
    // Section names carry blanks as %20 and a backslash in a key stands for a slash, so the last
    // line reads as "PBM 1 - Unit/Panel/12/Rating".
    QTest::newRow("sections and keys") << QByteArray("[All]\nUnitName=Kept Unit\nPinAdmin=4242\n\n"
                                                     "[PBM%201%20-%20Unit]\nPanel\\12\\Rating=125\n")
                                       << 0;
    // Keys before any section and keys in [General] both read without a group, here as "top" and
    // "other".
    QTest::newRow("no group: before any section and in General")
        << QByteArray("top=1\n[General]\nother=2\n[%E9t%E9]\nk=v/w:x (y) #z ~!\n") << 0;
    QTest::newRow("no value and an empty one") << QByteArray("[All]\nGone=@Invalid()\nEmpty=\n") << 0;
    QTest::newRow("the last line without its end") << QByteArray("[All]\nA=1\nB=2") << 0;
    // Seven of the eight keys need QSettings: a list, quotes, an escape, a leading @, a byte
    // beyond ASCII, a variant and a quoted semicolon. Only Plain=1 is taken apart, so plain and
    // other lines mix across sections.
    QTest::newRow("values for QSettings")
        << QByteArray("[All]\nList=a, b\nQuoted=\" spaced \"\nEscaped=a\\nb\nAt=@@x\nLatin=caf\xe9\n[B]\nPlain=1\n"
                      "[C]\nMap=@Variant(\\0\\0\\0\\b\\0\\0\\0\\0)\nSemicolon=\"a;b\"\n")
        << 7;

    // What the writer makes of values of the program's kinds.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.ini"));
    {
        // Lives in a block of its own, since its destructor writes the file that is read right
        // after.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("All/UnitName"), QStringLiteral("Kept Unit"));
        ini.setValue(QStringLiteral("All/PinAdmin"), 4242);
        ini.setValue(QStringLiteral("All/Ratio"), 0.25);
        ini.setValue(QStringLiteral("All/Enabled"), true);
        ini.setValue(QStringLiteral("All/TimeZone"), QStringLiteral("America/New York"));
        ini.setValue(QStringLiteral("All/Missing"), QVariant());
        // Only the part before the first slash becomes the section; the later slashes are written
        // as backslashes within the key.
        ini.setValue(QStringLiteral("PBM 1 - Unit and A Side/PanelBranchBreakers/12/Rating"), 125);
        ini.setValue(QStringLiteral("All/Names"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        ini.setValue(QStringLiteral("All/CustomLabels"), QVariantMap{{QStringLiteral("Xfm"), QStringLiteral("T")}});
        ini.setValue(QStringLiteral("All/Contact"), QStringLiteral("Line 1\nLine 2"));
    }
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The three keys left over are the list Names, the map CustomLabels and Contact, whose line
    // break is written as an escape.
    QTest::newRow("as the writer writes") << written.readAll() << 3;
}

void tst_SettingsReadBack::linesReadAsQSettings()
{
    QFETCH(QByteArray, text);
    QFETCH(int, restCount);
    IniLines lines;
    QVERIFY(readIniLines(text, &lines));
    QCOMPARE(lines.restCount, restCount);
    const QString difference = differsFromQSettings(text, lines);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_SettingsReadBack::unsureTextsRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("a comment") << QByteArray("; note\n[All]\nA=1\n");
    QTest::newRow("carriage returns") << QByteArray("[All]\r\nA=1\r\n");
    // Both lines name All/A although another section stands between them, so a repeat has to be
    // noticed across the whole text and not just within one section.
    QTest::newRow("a key twice") << QByteArray("[All]\nA=1\n[B]\nx=0\n[All]\nA=2\n");
    QTest::newRow("a slash escaped") << QByteArray("[All]\na%2Fb=1\n");
    QTest::newRow("a lower-case escape") << QByteArray("[All]\nt%e9=1\n");
    // The writer leaves letters as they are, so %41 is a second spelling of the key "A".
    QTest::newRow("an escaped letter") << QByteArray("[All]\n%41=1\n");
    QTest::newRow("a wide escape") << QByteArray("[All]\n%U00E9=1\n");
    QTest::newRow("a backslash first") << QByteArray("[All]\n\\a=1\n");
    QTest::newRow("two backslashes") << QByteArray("[All]\na\\\\b=1\n");
    QTest::newRow("a space before =") << QByteArray("[All]\nA =1\n");
    QTest::newRow("a line without =") << QByteArray("[All]\nA\n");
    QTest::newRow("a section not closed") << QByteArray("[All\nA=1\n");
    // Inside quotes QSettings reads on past the line end, so B=1 belongs to the value of A and is
    // no key.
    QTest::newRow("a quote left open") << QByteArray("[All]\nA=\"x\nB=1\"\n");
    // A backslash at the line end joins the next line to the value, so splitting at line ends
    // would find a key B that QSettings does not see.
    QTest::newRow("a backslash before the line end") << QByteArray("[All]\nA=x\\\nB=1\n");
    QTest::newRow("a backslash before a carriage return") << QByteArray("[All]\nA=x\\\r\nB=1\n");
    // QSettings takes an unquoted semicolon as the start of a comment, so A reads as "x" and not
    // as "x;y".
    QTest::newRow("a semicolon outside quotes") << QByteArray("[All]\nA=x;y\n");
    QTest::newRow("a byte-order mark") << QByteArray("\xef\xbb\xbf[All]\nA=1\n");
}

void tst_SettingsReadBack::unsureTextsRefused()
{
    QFETCH(QByteArray, text);
    IniLines lines;
    QVERIFY(!readIniLines(text, &lines));
}

void tst_SettingsReadBack::madeUpTextsReadAsQSettings()
{
    // Pieces of names and values, plain and not, that QSettings reads in
    // ways of their own.
    static const char *const names[] = {"a", "Z", "General", "general", "%20", "%2F", "%41", "%7E", "%C3", "\\",
                                        "-", ".", "_", "9", "%e9", "%E9", "x%", " ", "%U00E9", ";", "\""};
    static const char *const values[] = {"a", " ", "  ", "#", "@", "x@y", "~", "1", "0.5", "[", "]", "(", ")",
                                         "%20", "/", ":", "'", "\\", "\"", ";", ",", "=", "\t", "@Invalid()",
                                         "@@x", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)", "@ByteArray(ab)", "\\n",
                                         "\\x41", "\\0", "\"q;\"", "\xe9", "\r", "@String(\\0\\x41)"};
    // The fixed seed makes the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(55);
    // The pieces are taken by reference, so each of the two arrays keeps its own length for
    // std::size.
    const auto pick = [&random](const auto &pieces) {
        return QByteArray(pieces[random.bounded(int(std::size(pieces)))]);
    };
    int plain = 0;
    int withRest = 0;
    for (int n = 0; n < 30000; ++n) {
        QByteArray text;
        // The upper bound is exclusive: one to seven key lines, each with one to three name pieces
        // and none to three value pieces.
        for (int line = random.bounded(1, 8); line > 0; --line) {
            if (random.bounded(4) == 0) {
                text += '[';
                for (int piece = random.bounded(1, 4); piece > 0; --piece)
                    text += pick(names);
                text += "]\n";
            }
            for (int piece = random.bounded(1, 4); piece > 0; --piece)
                text += pick(names);
            text += '=';
            for (int piece = random.bounded(0, 4); piece > 0; --piece)
                text += pick(values);
            // About one line in ten lacks its end, so the next one runs on into its value, or the
            // text stops without a line end.
            if (random.bounded(10) != 0)
                text += '\n';
        }
        IniLines lines;
        // Refusing is allowed for any text here; only a text that was taken apart has to agree
        // with QSettings. The counts after the loop keep a reader that refuses nearly everything
        // from passing.
        if (!readIniLines(text, &lines))
            continue;
        // The condition picks the counter itself, not a copy of it, so the increment lands in one
        // of the two.
        ++(lines.restCount > 0 ? withRest : plain);
        const QString difference = differsFromQSettings(text, lines);
        // Latin-1 turns each byte into one character, so bytes that are no valid UTF-8 still show
        // in the message.
        QVERIFY2(difference.isEmpty(), qPrintable(difference + QLatin1String(" in:\n") + QString::fromLatin1(text)));
    }
    // Enough of both kinds were taken apart to mean something.
    QVERIFY2(plain > 300 && withRest > 300, qPrintable(QStringLiteral("%1 plain, %2 with other lines")
                                                            .arg(plain)
                                                            .arg(withRest)));
}

void tst_SettingsReadBack::fileReadsBack_data()
{
    // The text on disk: the file as written, cut where `where` begins plus
    // `offset` (-1: not cut), with `from` then replaced by `to`.
    QTest::addColumn<QByteArray>("where");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<bool>("whole");
    QTest::newRow("as written") << QByteArray() << -1 << QByteArray() << QByteArray() << true;
    // Keeps the five letters of "Mitte" and drops only the line end; no value changes, so the file
    // still counts as whole.
    QTest::newRow("without its last line end") << QByteArray("Mitte\n") << 5 << QByteArray() << QByteArray()
                                               << true;
    QTest::newRow("the last line missing") << QByteArray("Zone=") << 0 << QByteArray() << QByteArray() << false;
    // Nine characters from the start of the line leave "Zone=Euro", a well-formed line that only a
    // comparison with the held value finds out.
    QTest::newRow("a value cut short") << QByteArray("Zone=") << 9 << QByteArray() << QByteArray() << false;
    QTest::newRow("a value cut to nothing") << QByteArray("Zone=") << 5 << QByteArray() << QByteArray() << false;
    QTest::newRow("a name cut short") << QByteArray("Zone=") << 2 << QByteArray() << QByteArray() << false;
    QTest::newRow("a section cut short") << QByteArray("[Tail]") << 3 << QByteArray() << QByteArray() << false;
    // Leaves "Names=a," as the end of the file, so the whole Tail section is gone as well.
    QTest::newRow("a list cut short") << QByteArray("Names=") << 8 << QByteArray() << QByteArray() << false;
    QTest::newRow("a value changed") << QByteArray() << -1 << QByteArray("PinAdmin=4242")
                                     << QByteArray("PinAdmin=4243") << false;
    QTest::newRow("no value where one is held") << QByteArray() << -1 << QByteArray("PinAdmin=4242")
                                                << QByteArray("PinAdmin=@Invalid()") << false;
    QTest::newRow("a value where none is held") << QByteArray() << -1 << QByteArray("Gone=@Invalid()")
                                                << QByteArray("Gone=0") << false;
    QTest::newRow("a list item changed") << QByteArray() << -1 << QByteArray("Names=a, b")
                                         << QByteArray("Names=a, c") << false;
    QTest::newRow("a key not held") << QByteArray() << -1 << QByteArray("[Tail]\n")
                                    << QByteArray("[Tail]\nExtra=1\n") << false;
    // The same foreign key as in the row above, but quoted, so it arrives among the lines left to
    // QSettings and has to be noticed there too.
    QTest::newRow("a key not held, for QSettings") << QByteArray() << -1 << QByteArray("[Tail]\n")
                                                   << QByteArray("[Tail]\nExtra=\"1\"\n") << false;
    // The number of keys and the value stay as they were; only the name gives the change away.
    QTest::newRow("a key renamed") << QByteArray() << -1 << QByteArray("PinAdmin=") << QByteArray("PinAdmix=")
                                   << false;
}

void tst_SettingsReadBack::fileReadsBack()
{
    QFETCH(QByteArray, where);
    QFETCH(int, offset);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(bool, whole);
    const QString path = m_dir.filePath(QStringLiteral("store-%1.ini").arg(++m_files));
    QSettings held(path, QSettings::IniFormat);
    held.setValue(QStringLiteral("All/UnitName"), QStringLiteral("Kept Unit"));
    held.setValue(QStringLiteral("All/PinAdmin"), 4242);
    held.setValue(QStringLiteral("All/Gone"), QVariant());
    held.setValue(QStringLiteral("All/Names"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
    held.setValue(QStringLiteral("Tail/Zone"), QStringLiteral("Europe-Berlin-Mitte"));
    QByteArray text = syncedText(held);
    // The rows cut and replace by these very lines. If the writer laid them out otherwise, a cut
    // would land elsewhere and a row could pass for the wrong reason.
    QVERIFY(text.endsWith("[Tail]\nZone=Europe-Berlin-Mitte\n"));
    QVERIFY(text.contains("Names=a, b\n") && text.contains("Gone=@Invalid()\n"));

    if (offset >= 0) {
        QVERIFY(text.contains(where));
        // Everything after the cut goes too, as in a file whose writing stopped there. Rows that
        // cut have an empty `from`, so no row both cuts and replaces.
        text.truncate(text.lastIndexOf(where) + offset);
    }
    if (!from.isEmpty()) {
        QVERIFY(text.contains(from));
        text.replace(from, to);
    }
    // The read-back reads the file as cut or changed.
    expectReadBack(held, text, whole);
}

void tst_SettingsReadBack::lastValueReadBackExactly_data()
{
    QTest::addColumn<QVariant>("value");
    // Characters of the value's text kept; -1: the whole line; -2: up to the
    // first closing bracket inside the value, where a map's text seems to end.
    QTest::addColumn<int>("keep");
    QTest::addColumn<bool>("whole");

    // The texts hold brackets of their own, so a cut can end in ")" like a complete map.
    const QVariantMap map{{QStringLiteral("North"), QStringLiteral("Pump (north)")},
                          {QStringLiteral("South"), QStringLiteral("Fan (south)")}};
    const QVariantList list{1, 2, 3};
    const QStringList texts{QStringLiteral("north"), QStringLiteral("south"), QStringLiteral("east")};
    QTest::newRow("a map as written") << QVariant(map) << -1 << true;
    QTest::newRow("a map cut after a bracket inside") << QVariant(map) << -2 << false;
    QTest::newRow("a map cut inside") << QVariant(map) << 20 << false;
    QTest::newRow("a list of several items as written") << QVariant(list) << -1 << true;
    // Four characters leave "1, 2", a well-formed list that is merely one item short.
    QTest::newRow("a list of several items cut inside") << QVariant(list) << 4 << false;
    // Twelve characters leave "north, south", again a proper list without its last item.
    QTest::newRow("a list of texts cut inside") << QVariant(texts) << 12 << false;
    QTest::newRow("an empty list as written") << QVariant(QVariantList()) << -1 << true;
    QTest::newRow("a list of one item as written") << QVariant(QVariantList{7}) << -1 << true;
    QTest::newRow("a flag as written") << QVariant(true) << -1 << true;
    QTest::newRow("a flag cut to \"tr\"") << QVariant(true) << 2 << false;
    // An empty text converts to 0 as well, so comparing the numbers alone would take the cut line
    // for the held value.
    QTest::newRow("a number cut to nothing") << QVariant(0) << 0 << false;
}

void tst_SettingsReadBack::lastValueReadBackExactly()
{
    QFETCH(QVariant, value);
    QFETCH(int, keep);
    QFETCH(bool, whole);
    const QString path = m_dir.filePath(QStringLiteral("last-%1.ini").arg(++m_files));
    QSettings held(path, QSettings::IniFormat);
    held.setValue(QStringLiteral("All/UnitName"), QStringLiteral("Kept Unit"));
    held.setValue(QStringLiteral("Zz/Last"), value);
    QByteArray text = syncedText(held);
    const int line = text.lastIndexOf("Last=");
    QVERIFY(line >= 0);
    // The first line end after "Last=" is the last byte of the file, which proves that the value
    // stands on the last line and on one line only.
    QVERIFY(text.indexOf('\n', line) == text.size() - 1);
    // The value starts five characters after `line`, behind "Last=". With `line` at 40 and the
    // bracket at 90, 90 + 1 - 45 keeps 46 characters, the bracket being the last of them.
    if (keep == -2)
        keep = text.indexOf(')', line) + 1 - (line + 5);
    // A keep of 0 leaves a bare "Last=", while -1 skips the cut and keeps the line end too.
    if (keep >= 0)
        text.truncate(line + 5 + keep);
    expectReadBack(held, text, whole);
}

QTEST_GUILESS_MAIN(tst_SettingsReadBack)
#include "tst_settingsreadback.moc"
