/*
 * Runs the label group list and the rows of a selected group against a settings store held in
 * memory, with no GUI. The store is filled afresh before each test, so a save in one test can't
 * reach another. The list tests add groups and read the texts back. The detail tests select a
 * group, read its rows, save texts keyed by row name, then look at both the store and the rows.
 * Tests that install a translator read what they need and remove it before comparing, because a
 * failed QCOMPARE leaves the function at once.
 */
#include "customlabelsdetailsproxy.h"
#include "customlabelslistproxy.h"
#include "memorysettings.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

using namespace Pelmora;

namespace {

// Used both as the group's name and as the front of its store key, "Serial Ports/CustomLabels";
// the translator below has an entry for the same text.
const QString serialPorts = QStringLiteral("Serial Ports");

// Keeps the row order, so comparing the result checks the sorting as well as the texts.
QStringList listTexts(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data().toString());
    return texts;
}

QStringList rowNames(const CustomLabelsDetailsProxy &proxy)
{
    QStringList names;
    for (const QVariant &row : proxy.model())
        names.append(row.toMap().value(QStringLiteral("name")).toString());
    return names;
}

// Gives the first row of that name, or an empty map if there is none; a value looked up in that
// empty map is then invalid, so the comparison fails instead of crashing.
QVariantMap rowNamed(const CustomLabelsDetailsProxy &proxy, const QString &name)
{
    for (const QVariant &row : proxy.model()) {
        if (row.toMap().value(QStringLiteral("name")).toString() == name)
            return row.toMap();
    }
    return {};
}

// Another language for group names, item keys, setting labels and the
// list header.
class GermanTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        // The key joins context and source text: "CustomLabels" and "port2" look up
        // "CustomLabels|port2" and give "Anschluss 2". A text without an entry gives a null
        // string, for which Qt falls back to the source text, so "Time Format" stays English.
        static const QHash<QByteArray, QString> texts = {
            {"CustomLabels|Serial Ports", "Serielle Schnittstellen"},
            {"CustomLabels|port2", "Anschluss 2"},
            {"Pelmora::ISettings|Date Format", "Datumsformat"},
            {"Pelmora::CustomLabelsListProxy|Label Group", "Beschriftungsgruppe"},
        };
        return texts.value(QByteArray(context) + '|' + sourceText);
    }
    // A QTranslator with no file loaded counts as empty, and installTranslator() returns false for
    // an empty one without sending the language change event. The texts here live in code, so this
    // has to say otherwise.
    bool isEmpty() const override { return false; }
};

} // namespace

class tst_CustomLabelsProxies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();

    // The list starts with "Settings" and stays sorted, case-sensitively;
    // one column with a header only at section 0.
    void listKeepsGroupsSorted();
    // Names and header follow the language.
    void listTranslates();
    // "Settings" rows are named by the settings' labels; keys naming no
    // labelled setting get no row.
    void settingsGroupRows();
    // Other groups: rows named by the key, capitals first, empty names
    // dropped; a group without labels has no rows.
    void otherGroupRows();
    // A save merges the new texts into the group's stored labels and shows
    // them in the rows, also after selecting another group and back.
    void saveMergesIntoSettings();
    // With no group selected a save stores nothing.
    void saveWithoutGroup();
    // The rows are kept until a language change, then rebuilt translated.
    void languageChangeRebuilds();

private:
    // Saves made through a proxy land in this store, so a proxy must not outlive it. The proxies
    // are locals of the tests and are gone before init() puts a new store here.
    std::unique_ptr<MemorySettings> m_settings;
};

void tst_CustomLabelsProxies::init()
{
    m_settings = std::make_unique<MemorySettings>();
    // Four cases: a known setting without a text, one with a text, one with an empty text, and a
    // key that names no setting.
    m_settings->stored.insert(QStringLiteral("Settings/CustomLabels"),
                              QVariantMap{{"DateFormat", QVariant()},
                                          {"TimeFormat", "Clock"},
                                          {"UnitName", ""},
                                          {"NoSuchSetting", "lost"}});
    // "Port1" and "port1" differ in case alone, so they show that keys are kept apart and sorted
    // by character code. The empty key must get no row, yet stay in the store.
    m_settings->stored.insert(serialPorts + QStringLiteral("/CustomLabels"),
                              QVariantMap{{"port2", "Left"}, {"Port1", "Right"}, {"port1", "Back"}, {"", "none"}});
}

void tst_CustomLabelsProxies::listKeepsGroupsSorted()
{
    CustomLabelsListProxy list;
    // Checks the model's consistency whenever it signals a change, and reports a breach as a test
    // failure.
    QAbstractItemModelTester tester(&list);
    QCOMPARE(listTexts(list), QStringList({"Settings"}));

    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    // Added out of order, so a list that merely appended would fail below. Each addition is
    // announced by one reset.
    list.addGroup(serialPorts);
    list.addGroup(QStringLiteral("Network Interfaces"));
    list.addGroup(QStringLiteral("alarms"));
    QCOMPARE(reset.count(), 3);
    // "Serial" comes before "Settings" because 'r' is less than 't'; "alarms" comes last because
    // small letters follow the capitals.
    QCOMPARE(listTexts(list), QStringList({"Network Interfaces", "Serial Ports", "Settings", "alarms"}));

    QCOMPARE(list.columnCount(), 1);
    QCOMPARE(list.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Label Group")));
    QVERIFY(!list.headerData(1, Qt::Horizontal).isValid());
    QVERIFY(!list.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!list.headerData(0, Qt::Horizontal, Qt::EditRole).isValid());
    QVERIFY(!list.index(0, 0).data(Qt::EditRole).isValid());
}

void tst_CustomLabelsProxies::listTranslates()
{
    CustomLabelsListProxy list;
    QAbstractItemModelTester tester(&list);
    list.addGroup(serialPorts);
    GermanTranslator translator;
    QCoreApplication::installTranslator(&translator);
    list.handleLanguageChanged();
    const QStringList texts = listTexts(list);
    const QVariant header = list.headerData(0, Qt::Horizontal);
    QCoreApplication::removeTranslator(&translator);
    // "Settings" has no entry in the translator and keeps its text.
    QCOMPARE(texts, QStringList({"Serielle Schnittstellen", "Settings"}));
    QCOMPARE(header, QVariant(QStringLiteral("Beschriftungsgruppe")));
}

void tst_CustomLabelsProxies::settingsGroupRows()
{
    CustomLabelsDetailsProxy details(*m_settings);
    QVERIFY(details.model().isEmpty());
    details.setSelectedGroup(QStringLiteral("Settings"));
    QCOMPARE(rowNames(details), QStringList({"Date Format", "Time Format", "Unit Name"}));
    const QVariantMap dateFormat = rowNamed(details, QStringLiteral("Date Format"));
    // value() is invalid both for a missing key and for a key without a value, so contains() is
    // needed to tell that the field is there.
    QVERIFY(dateFormat.contains(QStringLiteral("fieldId")));
    QVERIFY(!dateFormat.value(QStringLiteral("fieldId")).isValid());
    // Compares the whole map, so an extra or missing field fails too. The rule is the proxy
    // itself, passed as a QObject pointer.
    QCOMPARE(rowNamed(details, QStringLiteral("Time Format")),
             QVariantMap({{"name", "Time Format"},
                          {"fieldId", "Clock"},
                          {"type", "text"},
                          {"default", "Clock"},
                          {"regEx", m_settings->customLabelRegEx()},
                          {"rule", QVariant::fromValue<QObject *>(&details)}}));
    // The rule each row's editor asks is the labels' own, in characters.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    // The emoji takes four UTF-8 bytes and two QChars, so 40 of them are 80 QChars and still fit,
    // while 41 are refused. A limit counted in bytes or QChars would refuse the 40 already.
    QCOMPARE(details.textRefusal(QVariant(), emoji.repeated(40)), QString());
    QVERIFY(details.textFits(QVariant(), emoji.repeated(40)));
    QVERIFY(!details.textRefusal(QVariant(), emoji.repeated(41)).isEmpty());
    QVERIFY(!details.textFits(QVariant(), emoji.repeated(41)));
}

void tst_CustomLabelsProxies::otherGroupRows()
{
    CustomLabelsDetailsProxy details(*m_settings);
    details.setSelectedGroup(serialPorts);
    QCOMPARE(details.selectedGroup(), serialPorts);
    QCOMPARE(rowNames(details), QStringList({"Port1", "port1", "port2"}));
    QCOMPARE(rowNamed(details, QStringLiteral("port1")).value(QStringLiteral("fieldId")), QVariant("Back"));

    // The store has nothing for this group; the rows of the group selected before must not remain.
    details.setSelectedGroup(QStringLiteral("Contacts"));
    QVERIFY(details.model().isEmpty());
}

void tst_CustomLabelsProxies::saveMergesIntoSettings()
{
    CustomLabelsDetailsProxy details(*m_settings);
    QSignalSpy changed(m_settings.get(), &ISettings::customLabelChanged);
    details.setSelectedGroup(serialPorts);
    // "port9" matches no row, so it must not be added to the store.
    details.setCustomLabels({{"Port1", "North"}, {"port9", "ignored"}});

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), serialPorts);
    // The stored map is compared whole: the keys not saved, the empty one included, keep their
    // texts.
    QCOMPARE(m_settings->getCustomLabelList(serialPorts),
             QVariantMap({{"port2", "Left"}, {"Port1", "North"}, {"port1", "Back"}, {"", "none"}}));
    const QVariantMap row = rowNamed(details, QStringLiteral("Port1"));
    QCOMPARE(row.value(QStringLiteral("fieldId")), QVariant("North"));
    QCOMPARE(row.value(QStringLiteral("default")), QVariant("North"));

    details.setSelectedGroup(QStringLiteral("Settings"));
    // The text is given under the row's name, "Date Format", and stored under the setting's key,
    // "DateFormat".
    details.setCustomLabels({{"Date Format", "Day order"}});
    QCOMPARE(m_settings->getCustomLabel(QStringLiteral("Settings"), QStringLiteral("DateFormat")),
             QStringLiteral("Day order"));
    QCOMPARE(m_settings->settingLabel(ISettings::DateFormat), QStringLiteral("Day order"));
    QCOMPARE(m_settings->getCustomLabel(QStringLiteral("Settings"), QStringLiteral("TimeFormat")),
             QStringLiteral("Clock"));

    details.setSelectedGroup(serialPorts);
    QCOMPARE(rowNamed(details, QStringLiteral("Port1")).value(QStringLiteral("fieldId")), QVariant("North"));
    details.setSelectedGroup(QStringLiteral("Settings"));
    // The row is still found as "Date Format", although settingLabel() now returns "Day order".
    QCOMPARE(rowNamed(details, QStringLiteral("Date Format")).value(QStringLiteral("fieldId")),
             QVariant("Day order"));
}

void tst_CustomLabelsProxies::saveWithoutGroup()
{
    CustomLabelsDetailsProxy details(*m_settings);
    QSignalSpy changed(m_settings.get(), &ISettings::customLabelChanged);
    // A copy of the whole store, so a write under an unexpected key would show too.
    const auto before = m_settings->stored;
    details.setCustomLabels({{"Port1", "North"}});
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_settings->stored, before);
}

void tst_CustomLabelsProxies::languageChangeRebuilds()
{
    CustomLabelsDetailsProxy details(*m_settings);
    // Both groups are visited so that their rows exist in English before the translator is
    // installed.
    details.setSelectedGroup(serialPorts);
    details.setSelectedGroup(QStringLiteral("Settings"));

    GermanTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Still the rows built before.
    details.setSelectedGroup(serialPorts);
    const QStringList cached = rowNames(details);
    details.handleLanguageChanged();
    details.setSelectedGroup(serialPorts);
    const QStringList ports = rowNames(details);
    details.setSelectedGroup(QStringLiteral("Settings"));
    const QStringList settings = rowNames(details);
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(cached, QStringList({"Port1", "port1", "port2"}));
    // Rows are sorted by the translated name: "port2" was last, and as "Anschluss 2" it comes
    // first.
    QCOMPARE(ports, QStringList({"Anschluss 2", "Port1", "port1"}));
    QCOMPARE(settings, QStringList({"Datumsformat", "Time Format", "Unit Name"}));

    // A save uses the translated names.
    details.setSelectedGroup(serialPorts);
    // The translator is already removed here, so the name can be traced back to "port2" only
    // through the rows built while it was installed.
    details.setCustomLabels({{"Anschluss 2", "West"}});
    QCOMPARE(m_settings->getCustomLabel(serialPorts, QStringLiteral("port2")), QStringLiteral("West"));
}

QTEST_GUILESS_MAIN(tst_CustomLabelsProxies)
#include "tst_customlabelsproxies.moc"
