// Every text that a record of the boards carries, at the edge of its room in
// ASCII, two-byte and four-byte characters, over the running program: the
// rule the screens ask and their keyboards stop at, and the import, judge
// each value alike, and every value that passes reaches the record whole.
//
// The texts are taken from the setting catalogues, not listed here: every
// setting of the store that has a room (textBytes) and every name of the
// unit configuration (nameBytes) of the boards and breakers the unit has.
// Those whose value then shows in a record the boards take (a configuration
// record, the input contact names) are the ones a board record carries.

#include "programtestmain.h"

#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <igettingstartedwizardpresenter.h>
#include <iimportsettingspresenter.h>
#include <settings.h>
#include <settingsfixture.h>

#include <QQuickItem>
#include <QtTest>

#include <algorithm>
#include <functional>

using App::Program;
using Pelmora::IShellPresenter;
using Pelmora::ISettings;
using Unit = App::ConfigureUnitPresenter;
using ProgramWindow::findItem;
namespace Warnings = ProgramWindow::Warnings;

namespace {

// One text setting: of the store (board -1) or of a board of the unit.
struct Text
{
    int board;
    int setting;
    int room;     // bytes
    QString key;  // in a settings file: "<group>/<key>"
    QString name; // for messages
};

// A character of one, two or four bytes of UTF-8.
struct Encoding
{
    const char *name;
    QString character;
};

const Encoding encodings[] = {
    {"ASCII", QStringLiteral("a")},
    {"two-byte", QStringLiteral("\u00e9")},
    {"four-byte", QString::fromUtf8("\xf0\x9f\x98\x80")},
};

// A value for the text of index `index`, told apart from the others' by its
// first two characters: the room filled exactly (`inside`) or passed by
// less than one character.
QString edgeValue(int index, int room, const QString &character, bool inside)
{
    static const QString marks = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QString mark = QString(marks.at(index / marks.size() % marks.size())) + marks.at(index % marks.size());
    const int width = character.toUtf8().size();
    const int rest = room - mark.size();
    if (inside)
        return mark + character.repeated(rest / width) + QStringLiteral("a").repeated(rest % width);
    return mark + character.repeated(rest / width + 1);
}

// Every record the boards take, as raw bytes: the configuration records and
// the input contact names.
QByteArray boardRecords()
{
    QByteArray all;
    for (unsigned type = 0; type < GblDataNumTypes; ++type) {
        if (!GblDataIsChecksummed(type) && type != GblTypeInputContactRecord)
            continue;
        for (unsigned index = 0; index < GblDataRecordCount(type); ++index) {
            QByteArray bytes(int(GblDataRecordSize(type)), '\0');
            GblDataRead(type, index, bytes.data());
            all += bytes;
        }
    }
    return all;
}

// Whether a record holds the text whole: its UTF-8 bytes in a field, ended
// by the field's zero.
bool heldWhole(const QByteArray &records, const QString &text)
{
    const QByteArray field = QByteArray(1, '\0') + text.toUtf8() + QByteArray(1, '\0');
    return records.contains(field);
}

} // namespace

class tst_RecordTexts : public QObject
{
    Q_OBJECT
public:
    explicit tst_RecordTexts(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // At each edge the screen, its keyboard and the import agree, and every
    // value taken reaches the boards' records whole.
    void textsReachTheirRecordsWhole();

private:
    Unit *unit() const { return qobject_cast<Unit *>(p.manager->configureUnitPresenter()); }
    QQuickItem *item(const char *name) const
    {
        return p.view->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
    }
    QQuickItem *messageBox() const { return item("shell")->property("messageBox").value<QQuickItem *>(); }
    QString messageText() const
    {
        return messageBox() ? findItem(messageBox(), QStringLiteral("text"))->property("text").toString() : QString();
    }

    QList<Text> catalogueTexts() const;
    // The screen's verdict: the rule its editor and keyboard ask.
    bool screenTakes(const Text &text, const QString &value) const;
    bool keyboardTakes(const Text &text, const QString &value) const;
    QString stored(const Text &text) const;
    // Imports the base export with the values of the texts `which` (by
    // index of catalogueTexts()); the import's result.
    QString import(const QList<int> &which, const std::function<QString(int)> &value);

    Program &p;
    QtMessageHandler m_outerHandler = nullptr;
    SettingsFixture m_files;
    QList<Text> m_texts;
};

void tst_RecordTexts::initTestCase()
{
    m_outerHandler = Warnings::install();
    ProgramWindow::showProgramWindow(p);
    if (QTest::currentTestFailed())
        return;
    // The unit built from its model numbers on the welcome page.
    Pelmora::IGettingStartedWizardPresenter *wizard = p.manager->gettingStartedWizardPresenter();
    QVERIFY(wizard->visible());
    p.settings->setUseSettingsCache(true);
    wizard->beginEditing();
    p.settings->setSettingValue(ISettings::ModelNumber, QStringLiteral("QS23AAAAAAA3AAAA"));
    p.settings->setSettingValue(App::Settings::XfmrModelNumber, QStringLiteral("XXX23XXY41000000000"));
    wizard->saveUnitSettings();
    p.settings->setUseSettingsCache(false);
    wizard->endEditing();
    QTRY_COMPARE(messageText(), QStringLiteral("Default configuration has been created."));
    QVERIFY(ProgramWindow::click(p.view, findItem(messageBox(), QStringLiteral("button0"))));
    QTRY_VERIFY(!messageBox());
    QVERIFY(QMetaObject::invokeMethod(item("gswLoader"), "hide"));
    QVERIFY(p.manager->shellPresenter()->login(QStringLiteral("9071")));
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));
}

void tst_RecordTexts::cleanupTestCase()
{
    p.manager->shellPresenter()->logout();
    Warnings::restore(m_outerHandler);
}

QList<Text> tst_RecordTexts::catalogueTexts() const
{
    QList<Text> texts;
    for (int setting = 0; setting < App::Settings::NumAdditionalSettings; ++setting) {
        const int room = p.settings->textBytes(setting);
        if (room >= 0 && p.settings->isSupported(setting)) {
            texts << Text{-1, setting, room, QStringLiteral("All/") + p.settings->keyForSetting(setting),
                          p.settings->keyForSetting(setting)};
        }
    }
    for (int board = Unit::START_XFM; board < Unit::NumBoards; ++board) {
        const auto b = Unit::UnitBoards(board);
        if (unit()->optionForValueBoard(b, Unit::Enabled, unit()->settingValue(b, Unit::Enabled)) != 1)
            continue;
        const QVariantList settings = unit()->boardSettingsList(b, true);
        for (const QVariant &entry : settings) {
            const int setting = entry.toInt();
            const int room = Unit::nameBytes(setting);
            if (room < 0)
                continue;
            texts << Text{board, setting, room,
                          Unit::settingGroup(b, setting) + QLatin1Char('/') + Unit::settingKey(setting),
                          Unit::settingGroup(b, setting) + QLatin1Char(' ') + Unit::settingKey(setting)};
        }
    }
    return texts;
}

bool tst_RecordTexts::screenTakes(const Text &text, const QString &value) const
{
    if (text.board < 0)
        return p.settings->textRefusal(text.setting, value).isEmpty();
    return unit()->textRefusal(text.setting, value).isEmpty();
}

bool tst_RecordTexts::keyboardTakes(const Text &text, const QString &value) const
{
    return text.board < 0 ? p.settings->textFits(text.setting, value) : unit()->textFits(text.setting, value);
}

QString tst_RecordTexts::stored(const Text &text) const
{
    if (text.board < 0)
        return p.settings->settingValue(text.setting).toString();
    return unit()->settingValue(Unit::UnitBoards(text.board), text.setting).toString();
}

QString tst_RecordTexts::import(const QList<int> &which, const std::function<QString(int)> &value)
{
    static int files = 0;
    const QList<Text> &texts = m_texts;
    // The unit as it stands, the texts' values edited in.
    const QString file = m_files.path(QStringLiteral("edge%1.ini").arg(++files));
    if (!p.settings->exportAllSettings(QStringLiteral("INI"), file))
        return QStringLiteral("no export");
    QVariantMap edits;
    for (int i : which)
        edits.insert(texts.at(i).key, value(i));
    if (!editEncrypted(file, edits))
        return QStringLiteral("the file was not edited");
    Pelmora::IImportSettingsPresenter *importer = p.manager->importSettingsPresenter();
    importer->importSettings(0, file);
    QTest::qWait(2 * Model::DataModel::ContactConfigurationDelayMs);
    // What the import logs is what it leaves out, each line of its result.
    const QStringList logged = Warnings::take().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : logged) {
        if (!line.startsWith(QLatin1String("Not imported: ")) && !line.startsWith(QLatin1String("Import refused: ")))
            return QStringLiteral("unexpected warning: ") + line;
    }
    return importer->importResults();
}

void tst_RecordTexts::textsReachTheirRecordsWhole()
{
    m_texts = catalogueTexts();
    const QList<Text> &texts = m_texts;
    // The store's texts are judged one by one, the boards' names with their
    // boards: files past the edge hold one kind alone.
    QList<int> storeTexts;
    QList<int> names;
    for (int i = 0; i < texts.size(); ++i)
        (texts.at(i).board < 0 ? storeTexts : names) << i;
    QVERIFY(!storeTexts.isEmpty());
    QVERIFY(!names.isEmpty());

    // Which texts the boards' records carry: those whose value shows there
    // once the import took it.
    QList<int> carried;
    for (const Encoding &encoding : encodings) {
        const auto value = [&](int i, bool inside) {
            return edgeValue(i, texts.at(i).room, encoding.character, inside);
        };
        const QString insideResult = import(storeTexts + names, [&](int i) { return value(i, true); });
        QVERIFY2(insideResult.isEmpty(), qPrintable(insideResult));
        const QByteArray records = boardRecords();
        for (int i = 0; i < texts.size(); ++i) {
            const Text &text = texts.at(i);
            const QString where = QStringLiteral("%1, %2 to the edge \"%3\"").arg(text.name, encoding.character, value(i, true));
            QVERIFY2(screenTakes(text, value(i, true)), qPrintable(where));
            QVERIFY2(keyboardTakes(text, value(i, true)), qPrintable(where));
            QVERIFY2(stored(text) == value(i, true), qPrintable(where + QLatin1String(": ") + insideResult));
            if (&encoding == &encodings[0] && heldWhole(records, value(i, true)))
                carried << i;
            else if (carried.contains(i))
                QVERIFY2(heldWhole(records, value(i, true)), qPrintable(where + QLatin1String(": not whole in its record")));
        }
        if (&encoding == &encodings[0]) {
            // Each kind has texts the boards carry: the contact names, the
            // boards' and breakers' names.
            QVERIFY(std::any_of(carried.cbegin(), carried.cend(), [&](int i) { return texts.at(i).board < 0; }));
            QVERIFY(std::any_of(carried.cbegin(), carried.cend(), [&](int i) { return texts.at(i).board >= 0; }));
        }

        // Past the edge: each refused alike by the screen, its keyboard and
        // the import, which keeps what the unit holds, whole in its record.
        for (const QList<int> *group : {&storeTexts, &names}) {
            const QString result = import(*group, [&](int i) { return value(i, false); });
            const QByteArray after = boardRecords();
            for (int i : *group) {
                const Text &text = texts.at(i);
                const QString where = QStringLiteral("%1, %2 past the edge \"%3\"").arg(text.name, encoding.character, value(i, false));
                QVERIFY2(!screenTakes(text, value(i, false)), qPrintable(where));
                QVERIFY2(!keyboardTakes(text, value(i, false)), qPrintable(where));
                QVERIFY2(stored(text) == value(i, true), qPrintable(where + QLatin1String(": ") + result));
                // The store's texts each named; a board's name refuses the
                // whole import, named with the first.
                if (text.board < 0)
                    QVERIFY2(result.contains(QLatin1Char('"') + value(i, false) + QLatin1Char('"')), qPrintable(where + result));
                else
                    QVERIFY2(result.contains(QLatin1String("more than")), qPrintable(where + result));
                if (carried.contains(i))
                    QVERIFY2(heldWhole(after, value(i, true)), qPrintable(where + QLatin1String(": its record changed")));
            }
        }
    }
}

int main(int argc, char *argv[])
{
    return ProgramWindow::runProgramTests<tst_RecordTexts>(argc, argv);
}

#include "tst_recordtexts.moc"
