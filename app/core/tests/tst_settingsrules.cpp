// The settings' rules as the program's store applies them: what a value must
// be to be stored, judged as it lands whichever way it is written (a setting
// written by number, a key written by group and key however the path is
// spelled, the write cache's flush, a Save of a settings screen), and the
// one form a number is kept in.

#include "settings.h"

#include "settingsfixture.h"

#include <fakepresenters.h>
#include <presentationmanager.h>
#include <unitcatalogue.h>

#include <QtTest>

#include <functional>

using App::Settings;
using Pelmora::ISettings;

namespace {

const QString allGroup = QStringLiteral("All");

// The ways a value reaches the store.
enum class Path { Setting, Key, JoinedKey, CacheFlush, Save };

const char *pathName(Path path)
{
    switch (path) {
    case Path::Setting:
        return "setting";
    case Path::Key:
        return "key";
    case Path::JoinedKey:
        return "joined key";
    case Path::CacheFlush:
        return "cache flush";
    case Path::Save:
        return "save";
    }
    return "";
}

void write(Settings &store, Path path, int setting, const QVariant &value)
{
    const QString key = store.keyForSetting(setting);
    switch (path) {
    case Path::Setting:
        store.setSettingValue(setting, value);
        break;
    case Path::Key:
        store.setValue(allGroup, key, value);
        break;
    case Path::JoinedKey:
        store.setValue(QString(), QStringLiteral("/All//") + key, value);
        break;
    case Path::CacheFlush:
        store.setUseSettingsCache(true);
        store.setSettingValue(setting, value);
        store.flushCache();
        store.setUseSettingsCache(false);
        break;
    case Path::Save:
        store.saveSettings({{QString::number(setting), value}});
        break;
    }
}

// The status screen of the program: four panels.
class FourPanels : public FakeStatusScreenPresenter
{
public:
    QVariantList supportedPanels() const override { return {1, 2, 3, 6}; }
};

// A store on a scratch file whose writes are the program's own, with a
// status screen of four panels.
struct Store
{
    Store()
        : store(files.work(QStringLiteral("qv6-ui.ini")), true)
        , own(store)
        , manager(store)
    {
        store.init();
        manager.registerStatusScreenPresenter(new FourPanels);
        store.setPM(&manager);
    }
    ~Store() { store.setPM(nullptr); }

    SettingsFixture files;
    Settings store;
    Settings::OwnWrites own;
    Pelmora::PresentationManager manager;
};

QString times(const QString &text, int count)
{
    return text.repeated(count);
}

const QString twoBytes = QStringLiteral("\u00e9");         // é
const QString fourBytes = QString::fromUtf8("\xf0\x9f\x98\x80"); // an emoji

QString layout(const QString &views)
{
    return QLatin1Char('[') + views + QLatin1Char(']');
}

QString view(const QString &name, const QString &panels)
{
    return QStringLiteral(R"({"name":"%1","panels":"%2","wds":"","hgs":""})").arg(name, panels);
}

} // namespace

Q_DECLARE_METATYPE(Path)

class tst_SettingsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A number that passes its rule is kept as the number it reads as (a
    // whole number setting as an integer), whichever way it is written and
    // however it is spelled; one that does not read as such a number is
    // refused and the stored value stays.
    void numbersKeptInTheirOneForm_data();
    void numbersKeptInTheirOneForm();
    // A number an older file spells otherwise reads as its number.
    void storedSpellingReadAsItsNumber();
    // A stored value its rule refuses (a file edited by hand, an older
    // range) is read as held; one that is no value of its kind (no number,
    // an option or a timeout not offered) reads as the setting's default.
    // The file keeps it until the setting is written.
    void storedValuesReadAsHeld_data();
    void storedValuesReadAsHeld();
    // A held value written back as it is changes nothing and is refused on
    // no path; another value beyond the rule is refused on every path.
    void heldValueWrittenBack_data();
    void heldValueWrittenBack();
    // The thresholds alike: a level held beyond its range is read and
    // written back as held; one that is no number reads as its default.
    void thresholdsReadAsHeld();
    // The numbers' rule is one for the plain settings and the board
    // settings: a slider without decimals takes whole numbers, and a
    // number outside its range is told so before its step.
    void numberRuleIsOne_data();
    void numberRuleIsOne();
    // A value written by key is judged on the path QSettings makes of group
    // and key, however the two split it.
    void pathJudgedAsStored_data();
    void pathJudgedAsStored();
    // A text of a setting a record carries is measured in the bytes of
    // UTF-8 the record keeps for it; blank texts are refused. The screens'
    // keyboards stop where the room ends.
    void textsMeasuredByTheirRoom_data();
    void textsMeasuredByTheirRoom();
    // A custom label is counted in characters, a character beyond the
    // first plane once.
    void customLabelsCountedInCharacters_data();
    void customLabelsCountedInCharacters();
    // A view list is judged by what the status screen can show: each view
    // named by the view name rule, with a panel the screen shows and no
    // other panel, of at most four positions.
    void viewListsJudgedByTheScreen_data();
    void viewListsJudgedByTheScreen();
    // View names: 1 to 15 characters, not blank, none of the others.
    void viewNames_data();
    void viewNames();
    // A zone the system does not know is no time zone.
    void timeZones_data();
    void timeZones();
    // With a network time protocol and no time configuration stored, the
    // store reads a configuration its own rule takes.
    void timeConfigurationDefaultFollowsProtocol_data();
    void timeConfigurationDefaultFollowsProtocol();
};

void tst_SettingsRules::numbersKeptInTheirOneForm_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("kept"); // invalid: refused

    struct Row
    {
        const char *name;
        int setting;
        QVariant written;
        QVariant kept;
    };
    const Row rows[] = {
        {"delay 5.0", Settings::InputContactCustomer1Delay, QStringLiteral("5.0"), 5},
        {"delay 1e2", Settings::InputContactCustomer1Delay, QStringLiteral("1e2"), 100},
        {"delay with a blank before", Settings::InputContactCustomer1Delay, QStringLiteral(" 7"), 7},
        {"delay as a double", Settings::InputContactInternal3Delay, 12.0, 12},
        {"delay in hexadecimal", Settings::InputContactCustomer1Delay, QStringLiteral("0x5"), QVariant()},
        {"delay not whole", Settings::InputContactCustomer1Delay, QStringLiteral("5.5"), QVariant()},
        {"hold time 0.50", Settings::OutputContact1HoldDuration, QStringLiteral("0.50"), 0.5},
        {"hold time 2e-1", Settings::OutputContact2HoldDuration, QStringLiteral("2e-1"), 0.2},
        {"timeout 60.0", ISettings::AutoLogoutTimer, QStringLiteral("60.0"), 60},
        {"alarm window 3e0", ISettings::AlarmWindowTimeout, QStringLiteral("3e0"), 3},
    };
    for (Path path : {Path::Setting, Path::Key, Path::JoinedKey, Path::CacheFlush, Path::Save}) {
        for (const Row &row : rows) {
            QTest::addRow("%s, %s", pathName(path), row.name) << path << row.setting << row.written << row.kept;
        }
    }
}

void tst_SettingsRules::numbersKeptInTheirOneForm()
{
    QFETCH(Path, path);
    QFETCH(int, setting);
    QFETCH(QVariant, written);
    QFETCH(QVariant, kept);

    Store s;
    const QVariant before = s.store.settingValue(setting);
    write(s.store, path, setting, written);

    const QVariant read = s.store.settingValue(setting);
    const QVariant held = s.store.storedValues().value(allGroup + QLatin1Char('/') + s.store.keyForSetting(setting));
    if (!kept.isValid()) {
        QCOMPARE(read, before);
        QVERIFY2(!held.isValid(), qPrintable(held.toString()));
        return;
    }
    // The value and its type: what a reader's toInt() or toDouble() takes.
    QCOMPARE(read.userType(), kept.userType());
    QCOMPARE(read, kept);
    QCOMPARE(held.userType(), kept.userType());
    QCOMPARE(held, kept);
}

void tst_SettingsRules::storedSpellingReadAsItsNumber()
{
    SettingsFixture files;
    const QString file = files.work(QStringLiteral("qv6-ui.ini"));
    {
        Settings store(file, true);
        store.init();
        const Settings::OwnWrites own(store);
        store.setSettingValue(Settings::InputContactCustomer2Delay, 9);
    }
    // An older program's spelling, written past the rules.
    QVERIFY(editEncrypted(file, {{QStringLiteral("All/InputContactCustomer2Delay"), QStringLiteral("1e1")},
                                 {QStringLiteral("All/OutputContact1HoldDuration"), QStringLiteral(" 2.50")}}));
    Settings store(file, true);
    store.init();
    QCOMPARE(store.settingValue(Settings::InputContactCustomer2Delay), QVariant(10));
    QCOMPARE(store.settingValue(Settings::InputContactCustomer2Delay).toInt(), 10);
    QCOMPARE(store.settingValue(Settings::OutputContact1HoldDuration), QVariant(2.5));
}

void tst_SettingsRules::storedValuesReadAsHeld_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("read"); // invalid: the default

    const int delay = Settings::InputContactCustomer2Delay;
    const int hold = Settings::OutputContact1HoldDuration;
    QTest::newRow("a delay past its range") << delay << "300" << QVariant(300);
    QTest::newRow("a delay below its range") << delay << "-1" << QVariant(-1);
    QTest::newRow("a delay with a fraction") << delay << "2.5" << QVariant(2.5);
    QTest::newRow("a delay that is no number") << delay << "abc" << QVariant();
    QTest::newRow("a hold time between tenths") << hold << "4.96" << QVariant(4.96);
    QTest::newRow("a hold time that is no number") << hold << "nan" << QVariant();
    QTest::newRow("an auto-logout timer of no option") << int(ISettings::AutoLogoutTimer) << "7" << QVariant();
    QTest::newRow("an auto-logout timer of 0") << int(ISettings::AutoLogoutTimer) << "0" << QVariant();
    QTest::newRow("an auto-logout timer of an option") << int(ISettings::AutoLogoutTimer) << "600" << QVariant(600);
    QTest::newRow("an alarm window of no option") << int(ISettings::AlarmWindowTimeout) << "99" << QVariant();
    QTest::newRow("a beep of no option") << int(ISettings::DisplayTouchBeep) << "Maybe" << QVariant();
    QTest::newRow("a source of no option") << int(Settings::OutputContact2ContactSource) << "Fire" << QVariant();
}

void tst_SettingsRules::storedValuesReadAsHeld()
{
    QFETCH(int, setting);
    QFETCH(QString, stored);
    QFETCH(QVariant, read);

    SettingsFixture files;
    const QString file = files.work(QStringLiteral("qv6-ui.ini"));
    {
        Settings store(file, true);
        store.init();
    }
    const QString key = QStringLiteral("All/") + Settings(files.path("keys.ini"), true).keyForSetting(setting);
    QVERIFY(editEncrypted(file, {{key, stored}}));
    Settings store(file, true);
    store.init();
    const QVariant byDefault = store.canonicalValue(setting, store.defaultValueForSetting(setting));
    QVERIFY(byDefault.isValid());
    QCOMPARE(store.settingValue(setting), read.isValid() ? read : byDefault);
    // What the screens show: the option of the value read.
    if (!read.isValid() && !store.valuesForSetting(setting).isEmpty())
        QCOMPARE(store.optionForValue(setting, store.settingValue(setting), QVariantList()),
                 store.optionForValue(setting, byDefault, QVariantList()));
    // Nothing is lost by reading: the value is there until a write replaces it.
    QCOMPARE(store.storedValues().value(key).toString(), stored);
}

void tst_SettingsRules::heldValueWrittenBack_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QVariant>("other"); // beyond the rule too

    for (Path path : {Path::Setting, Path::Key, Path::JoinedKey, Path::CacheFlush, Path::Save}) {
        QTest::addRow("%s, a delay of 300", pathName(path))
                << path << int(Settings::InputContactCustomer1Delay) << "300" << QVariant(301);
        QTest::addRow("%s, a hold time of 4.96", pathName(path))
                << path << int(Settings::OutputContact1HoldDuration) << "4.96" << QVariant(4.97);
    }
}

void tst_SettingsRules::heldValueWrittenBack()
{
    QFETCH(Path, path);
    QFETCH(int, setting);
    QFETCH(QString, held);
    QFETCH(QVariant, other);

    SettingsFixture files;
    const QString file = files.work(QStringLiteral("qv6-ui.ini"));
    const QString key = QStringLiteral("All/") + Settings(files.path("keys.ini"), true).keyForSetting(setting);
    {
        Settings store(file, true);
        store.init();
    }
    QVERIFY(editEncrypted(file, {{key, held}}));
    Settings store(file, true);
    store.init();
    const Settings::OwnWrites own(store);
    const QVariant read = store.settingValue(setting);
    QCOMPARE(read.toString(), held);

    write(store, path, setting, other);
    QCOMPARE(store.settingValue(setting), read);
    write(store, path, setting, held);
    QCOMPARE(store.settingValue(setting), read);
    if (path == Path::Save)
        QCOMPARE(store.lastSaveResults(), QString());
}

void tst_SettingsRules::thresholdsReadAsHeld()
{
    SettingsFixture files;
    const QString file = files.work(QStringLiteral("qv6-ui.ini"));
    {
        Settings store(file, true);
        store.init();
    }
    QVERIFY(editEncrypted(file, {{QStringLiteral("All/Thresholds/BottomCritical"), QStringLiteral("50000")},
                                 {QStringLiteral("All/Thresholds/TopWarning"), QStringLiteral("abc")}}));
    Settings store(file, true);
    store.init();
    const Settings::OwnWrites own(store);
    QCOMPARE(store.thresholdValue(Settings::BottomCritical), 50000.0);
    QCOMPARE(store.thresholdValue(Settings::TopWarning), 8000.0);
    // The level held goes back as it is; another beyond the range does not.
    QVERIFY(store.setThresholdValue(Settings::BottomCritical, 50000));
    QVERIFY(!store.setThresholdValue(Settings::BottomCritical, 60000));
    QCOMPARE(store.thresholdValue(Settings::BottomCritical), 50000.0);
}

void tst_SettingsRules::numberRuleIsOne_data()
{
    QTest::addColumn<int>("setting"); // a numbered setting
    QTest::addColumn<int>("boardSetting"); // a board setting of the same kind
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("reason"); // how both refusals begin

    QTest::newRow("a slider's fraction") << int(ISettings::BatteryDisconnectTemperatureLimit)
                                         << int(App::UnitIndex::OverVoltageAlarmThreshold) << QVariant(50.5)
                                         << QStringLiteral("is not a whole number");
    QTest::newRow("a slider's whole number") << int(ISettings::BatteryDisconnectTemperatureLimit)
                                             << int(App::UnitIndex::OverVoltageAlarmThreshold) << QVariant(50)
                                             << QString();
    QTest::newRow("off its step, outside its range") << int(Settings::OutputContact1HoldDuration)
                                                     << int(App::UnitIndex::COVLevel) << QVariant(7.55)
                                                     << QStringLiteral("is outside its range");
    QTest::newRow("off its step") << int(Settings::OutputContact1HoldDuration) << int(App::UnitIndex::COVLevel)
                                  << QVariant(1.55) << QStringLiteral("is not on its step of 0.1");
    QTest::newRow("no number") << int(Settings::InputContactCustomer1Delay)
                               << int(App::UnitIndex::OverVoltageAlarmThreshold) << QVariant(QStringLiteral("nan"))
                               << QStringLiteral("is not a number");
}

void tst_SettingsRules::numberRuleIsOne()
{
    QFETCH(int, setting);
    QFETCH(int, boardSetting);
    QFETCH(QVariant, value);
    QFETCH(QString, reason);

    Store s;
    const App::UnitCatalogue rows(s.store);
    const QString plain = s.store.valueRefusal(setting, value);
    const QString board = rows.valueRefusal(App::UnitIndex::SYSTEM, boardSetting, value);
    QVERIFY2(reason.isEmpty() ? plain.isEmpty() : plain.startsWith(reason), qPrintable(plain));
    QVERIFY2(reason.isEmpty() ? board.isEmpty() : board.startsWith(reason), qPrintable(board));
}

void tst_SettingsRules::pathJudgedAsStored_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("readBack"); // the key under "All" to read back

    QTest::newRow("empty unit name, group in the key") << QString() << QStringLiteral("All/UnitName") << QVariant(QString())
                                                       << QStringLiteral("UnitName");
    QTest::newRow("empty unit name, slashes around") << QStringLiteral("/All/") << QStringLiteral("/UnitName")
                                                     << QVariant(QString()) << QStringLiteral("UnitName");
    QTest::newRow("delay out of range, group in the key")
            << QString() << QStringLiteral("All//InputContactCustomer1Delay") << QVariant(999)
            << QStringLiteral("InputContactCustomer1Delay");
    QTest::newRow("threshold out of range, group in the key")
            << QStringLiteral("") << QStringLiteral("All/Thresholds/TopWarning") << QVariant(99999)
            << QStringLiteral("Thresholds/TopWarning");
}

void tst_SettingsRules::pathJudgedAsStored()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, readBack);

    Store s;
    const QVariant before = s.store.getValue(allGroup, readBack);
    s.store.setValue(group, key, value);
    QCOMPARE(s.store.getValue(allGroup, readBack), before);
}

void tst_SettingsRules::textsMeasuredByTheirRoom_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");

    const struct
    {
        const char *name;
        int setting;
        int room;
    } rooms[] = {
        {"contact message", Settings::InputContactCustomer1String, 29},
        {"internal contact message", Settings::InputContactInternal8String, 29},
        {"unit name", ISettings::UnitName, 29},
        {"serial number", ISettings::SerialNumber, 29},
    };
    for (const auto &room : rooms) {
        const int n = room.room;
        QTest::addRow("%s: %d ASCII", room.name, n) << room.setting << times(QStringLiteral("a"), n) << true;
        QTest::addRow("%s: %d ASCII", room.name, n + 1) << room.setting << times(QStringLiteral("a"), n + 1) << false;
        QTest::addRow("%s: two-byte characters to the edge", room.name)
                << room.setting << times(twoBytes, n / 2) + times(QStringLiteral("a"), n % 2) << true;
        QTest::addRow("%s: two-byte characters past the edge", room.name)
                << room.setting << times(twoBytes, n / 2 + 1) << false;
        QTest::addRow("%s: four-byte characters to the edge", room.name)
                << room.setting << times(fourBytes, n / 4) + times(QStringLiteral("a"), n % 4) << true;
        QTest::addRow("%s: four-byte characters past the edge", room.name)
                << room.setting << times(fourBytes, n / 4 + 1) << false;
    }
    QTest::newRow("blank contact message") << int(Settings::InputContactCustomer2String) << QStringLiteral("   ") << false;
    QTest::newRow("empty contact message") << int(Settings::InputContactCustomer2String) << QString() << false;
    QTest::newRow("blank unit name") << int(ISettings::UnitName) << QStringLiteral(" \t") << false;
    // No text a record carries holds a character that would break its
    // line, nor half of one.
    const QString lone = QStringLiteral("AB") + QChar(0xd800) + QStringLiteral("CD");
    for (int setting : {int(Settings::InputContactCustomer2String), int(ISettings::UnitName), int(ISettings::TagNumber),
                        int(ISettings::ModelNumber)}) {
        QTest::addRow("setting %d holding U+2028", setting) << setting << QStringLiteral("AB\u2028CD") << false;
        QTest::addRow("setting %d holding U+2029", setting) << setting << QStringLiteral("AB\u2029CD") << false;
        QTest::addRow("setting %d holding a lone surrogate", setting) << setting << lone << false;
        QTest::addRow("setting %d holding U+0001", setting) << setting << QStringLiteral("AB\u0001CD") << false;
        QTest::addRow("setting %d holding a pair", setting) << setting << QStringLiteral("AB\U0001F600") << true;
    }
    QTest::newRow("model number ending in a tab") << int(ISettings::ModelNumber) << QStringLiteral("QS30AAAA\t") << false;
    // An identity text may be empty (not set), never blank.
    for (int setting : {int(ISettings::SerialNumber), int(ISettings::TagNumber), int(ISettings::LocationId),
                        int(ISettings::KvaRating)}) {
        QTest::addRow("identity %d empty", setting) << setting << QString() << true;
        QTest::addRow("identity %d of U+200B", setting) << setting << QStringLiteral("\u200b") << false;
        QTest::addRow("identity %d of a no-break space", setting) << setting << QStringLiteral("\u00a0") << false;
        QTest::addRow("identity %d of U+FEFF and a space", setting) << setting << QStringLiteral("\ufeff ") << false;
    }
}

void tst_SettingsRules::textsMeasuredByTheirRoom()
{
    QFETCH(int, setting);
    QFETCH(QString, text);
    QFETCH(bool, taken);

    Store s;
    QCOMPARE(s.store.valueRefusal(setting, text).isEmpty(), taken);
    // The keyboard stops where the room ends: a text within it fits.
    QCOMPARE(s.store.textFits(setting, text), text.toUtf8().size() <= s.store.textBytes(setting));
    s.store.setSettingValue(setting, text);
    QCOMPARE(s.store.settingValue(setting).toString() == text, taken);
}

void tst_SettingsRules::customLabelsCountedInCharacters_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("taken");

    QTest::newRow("40 ASCII") << times(QStringLiteral("a"), 40) << true;
    QTest::newRow("41 ASCII") << times(QStringLiteral("a"), 41) << false;
    QTest::newRow("40 emoji") << times(fourBytes, 40) << true;
    QTest::newRow("41 emoji") << times(fourBytes, 41) << false;
    QTest::newRow("blank") << QStringLiteral("  ") << false;
    // Blank by the one measure, and the characters no text may hold.
    QTest::newRow("U+200B alone") << QStringLiteral("\u200b") << false;
    QTest::newRow("U+FEFF alone") << QStringLiteral("\ufeff") << false;
    QTest::newRow("no-break spaces") << QStringLiteral("\u00a0\u3000") << false;
    QTest::newRow("holding U+0001") << QStringLiteral("A\u0001B") << false;
    QTest::newRow("holding U+0000") << QStringLiteral("A") + QChar(0) + QStringLiteral("B") << false;
    QTest::newRow("holding U+2028") << QStringLiteral("A\u2028B") << false;
    QTest::newRow("holding a lone surrogate") << QStringLiteral("A") + QChar(0xdc00) << false;
    QTest::newRow("U+200B beside a letter") << QStringLiteral("\u200bA") << true;
}

void tst_SettingsRules::customLabelsCountedInCharacters()
{
    QFETCH(QString, label);
    QFETCH(bool, taken);

    Store s;
    const QString key = s.store.keyForSetting(ISettings::UnitName);
    QCOMPARE(s.store.customLabelRefusal(label).isEmpty(), taken);
    s.store.setCustomLabel(ISettings::CustomLabelsName, qMakePair(key, QVariant(label)));
    QCOMPARE(s.store.getCustomLabel(ISettings::CustomLabelsName, key) == label, taken);
}

void tst_SettingsRules::viewListsJudgedByTheScreen_data()
{
    QTest::addColumn<QString>("views");
    QTest::addColumn<QStringList>("faults"); // each named in the refusal; none: taken

    QTest::newRow("two views") << layout(view("Main", "1,2") + QLatin1Char(',') + view("Events", "3")) << QStringList();
    QTest::newRow("an empty position beside a panel") << layout(view("Main", "4,0")) << QStringList();
    QTest::newRow("a view without panels")
            << layout(view("Main", "1") + QLatin1Char(',') + view("Blank", "")) << QStringList{"view 2 shows no panel"};
    QTest::newRow("only empty positions") << layout(view("Main", "0,0")) << QStringList{"view 1 shows no panel"};
    QTest::newRow("a panel the screen does not show")
            << layout(view("Main", "1,9"))
            << QStringList{"view 1 names panel 9, which the status screen does not show"};
    QTest::newRow("five positions") << layout(view("Main", "1,2,3,4,1")) << QStringList{"view 1 has more than 4 positions"};
    QTest::newRow("an empty name") << layout(view("", "1")) << QStringList{"the name \"\" of view 1 is empty"};
    QTest::newRow("a blank name") << layout(view(" ", "1")) << QStringList{"the name \" \" of view 1 is blank"};
    QTest::newRow("a name of 16 characters")
            << layout(view(times(QStringLiteral("n"), 16), "1"))
            << QStringList{"the name \"nnnnnnnnnnnnnnnn\" of view 1 is longer than 15 characters"};
    QTest::newRow("a name of 15 emoji") << layout(view(times(fourBytes, 15), "1")) << QStringList();
    QTest::newRow("two names alike")
            << layout(view("Main", "1") + QLatin1Char(',') + view("Main", "2"))
            << QStringList{"the name \"Main\" of view 2 is the name of another view"};
    QTest::newRow("every fault named")
            << layout(view("", "") + QLatin1Char(',') + view("B", "7"))
            << QStringList{"the name \"\" of view 1 is empty", "view 1 shows no panel",
                           "view 2 names panel 7, which the status screen does not show", "view 2 shows no panel"};
}

void tst_SettingsRules::viewListsJudgedByTheScreen()
{
    QFETCH(QString, views);
    QFETCH(QStringList, faults);

    Store s;
    const QString refusal = s.store.valueRefusal(ISettings::ContentConfigData, views);
    for (const QString &fault : qAsConst(faults))
        QVERIFY2(refusal.contains(fault), qPrintable(refusal));
    QCOMPARE(refusal.isEmpty(), faults.isEmpty());
    const QString before = s.store.settingValue(ISettings::ContentConfigData).toString();
    s.store.setSettingValue(ISettings::ContentConfigData, views);
    QCOMPARE(s.store.settingValue(ISettings::ContentConfigData).toString(), faults.isEmpty() ? views : before);
}

void tst_SettingsRules::viewNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("one character") << QStringLiteral("A") << QStringList() << QString();
    QTest::newRow("15 characters") << times(QStringLiteral("a"), 15) << QStringList() << QString();
    QTest::newRow("15 two-byte characters") << times(twoBytes, 15) << QStringList() << QString();
    QTest::newRow("15 emoji") << times(fourBytes, 15) << QStringList() << QString();
    QTest::newRow("16 characters") << times(QStringLiteral("a"), 16) << QStringList()
                                   << QStringLiteral("is longer than 15 characters");
    QTest::newRow("16 emoji") << times(fourBytes, 16) << QStringList() << QStringLiteral("is longer than 15 characters");
    QTest::newRow("empty") << QString() << QStringList() << QStringLiteral("is empty");
    QTest::newRow("blank") << QStringLiteral("   ") << QStringList() << QStringLiteral("is blank");
    QTest::newRow("U+200B alone") << QStringLiteral("\u200b") << QStringList() << QStringLiteral("is blank");
    QTest::newRow("U+FEFF alone") << QStringLiteral("\ufeff") << QStringList() << QStringLiteral("is blank");
    QTest::newRow("holding U+0001") << QStringLiteral("A\u0001") << QStringList()
                                    << QStringLiteral("holds a control character");
    QTest::newRow("holding U+0000") << QStringLiteral("A") + QChar(0) << QStringList()
                                    << QStringLiteral("holds a control character");
    QTest::newRow("holding U+2029") << QStringLiteral("A\u2029") << QStringList()
                                    << QStringLiteral("holds a line or paragraph separator");
    QTest::newRow("another view's") << QStringLiteral("Main") << QStringList{"Events", "Main"}
                                    << QStringLiteral("is the name of another view");
}

void tst_SettingsRules::viewNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, others);
    QFETCH(QString, refusal);

    Store s;
    QCOMPARE(s.store.viewNameRefusal(name, others), refusal);
    QCOMPARE(s.store.viewNameFits(name), refusal != QLatin1String("is longer than 15 characters"));
}

void tst_SettingsRules::timeZones_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("taken");

    QTest::newRow("a zone") << QStringLiteral("Europe/Berlin") << true;
    QTest::newRow("a zone with a blank") << QStringLiteral("America/New York") << true;
    QTest::newRow("no such zone") << QStringLiteral("Mars/Base") << false;
    QTest::newRow("no such region") << QStringLiteral("Europe/Atlantis") << false;
}

void tst_SettingsRules::timeZones()
{
    QFETCH(QString, zone);
    QFETCH(bool, taken);

    Store s;
    QCOMPARE(s.store.valueRefusal(ISettings::TimeZone, zone).isEmpty(), taken);
    s.store.setSettingValue(ISettings::TimeZone, zone);
    QCOMPARE(s.store.settingValue(ISettings::TimeZone).toString() == zone, taken);
    QCOMPARE(s.store.valuesForSetting(ISettings::TimeZoneCountry).contains(QStringLiteral("Mars")), false);
}

void tst_SettingsRules::timeConfigurationDefaultFollowsProtocol_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("configuration");

    QTest::newRow("manual") << QStringLiteral("Manual") << QStringLiteral("None");
    QTest::newRow("network") << QStringLiteral("Network") << QStringLiteral("IP Address");
}

void tst_SettingsRules::timeConfigurationDefaultFollowsProtocol()
{
    QFETCH(QString, protocol);
    QFETCH(QString, configuration);

    SettingsFixture files;
    const QString file = files.work(QStringLiteral("qv6-ui.ini"));
    // The protocol without a configuration, as an older program left it.
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nTimeProtocol=" + protocol.toUtf8() + "\n"));
    Settings store(file, true);
    QCOMPARE(store.settingValue(ISettings::TimeProtocol).toString(), protocol);
    const QVariant shown = store.settingValue(ISettings::NetworkTimeType);
    QCOMPARE(shown.toString(), configuration);
    QCOMPARE(store.valueRefusal(ISettings::NetworkTimeType, shown), QString());
}

QTEST_GUILESS_MAIN(tst_SettingsRules)
#include "tst_settingsrules.moc"
