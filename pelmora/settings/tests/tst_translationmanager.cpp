/*
 * Checks how TranslationManager finds translation files in a folder, derives languages from their
 * names and switches between them, and how MemorySettings follows it. Some tests use the files
 * beside the program, others fill a temporary folder and pass its path. A switch changes state of
 * the whole process, namely the installed translators and the default locale, so cleanup() resets
 * the locale between tests. Signal spies count the announcements, which should come only with a
 * real change.
 */
#include "memorysettings.h"
#include "translationmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Pelmora::ISettings;
using Pelmora::TranslationManager;

namespace {

// directoryContents() takes a working file from here to copy under other names.
QString appTranslations()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/translations");
}

// Asks the installed translators directly, without a settings object. If none knows the text,
// translate() returns the source, so getting English back means "not translated".
QString settingsText(const char *source)
{
    return QCoreApplication::translate("Pelmora::ISettings", source);
}

} // namespace

class tst_TranslationManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and data row, even a failed one, so a test that
    // stops halfway does not pass its locale on to the next.
    void cleanup();
    // The language list comes from the "qm" files beside the program, in
    // the map's order, with English always offered.
    void languageList();
    // Base names give locale codes after the second-to-last underscore.
    void localeCodes_data();
    void localeCodes();
    // Native names by language and country.
    void nativeNames_data();
    void nativeNames();
    // Choosing a language installs every file of its code, sets the
    // default locale and announces the change once; English removes them.
    void switchLanguage();
    // The settings take the language options from the shared manager and
    // translate their labels with it.
    void settingsUseTranslations();
    // Only files with the exact suffix count; a missing folder leaves
    // English alone, which changes nothing when chosen.
    void directoryContents();
    // A file that does not load is skipped; the switch still completes.
    void brokenFile();
};

void tst_TranslationManager::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_TranslationManager::languageList()
{
    TranslationManager manager;
    // English needs no file to be listed, and it takes its place in the sorted order instead of
    // coming first.
    QCOMPARE(manager.languages(), QStringList({"Deutsch", "English", "Français - Canada"}));
    QCOMPARE(manager.languageToLocaleCode("Français - Canada"), QStringLiteral("fr_CA"));
    QCOMPARE(manager.languageToLocaleCode("Deutsch"), QStringLiteral("de"));
    // Lookups fall back to English in both directions: for a name nobody offers, and for a code
    // such as "it" that has no file in this folder.
    QCOMPARE(manager.languageToLocaleCode("Klingon"), QStringLiteral("en"));
    QCOMPARE(manager.languageFromLocaleCode("it"), QStringLiteral("English"));
    QCOMPARE(manager.languageFromLocaleCode("fr_CA"), QStringLiteral("Français - Canada"));
    QCOMPARE(manager.languageLocaleCode(), QStringLiteral("en"));
    QCOMPARE(manager.languageName(), QStringLiteral("English"));
    QCOMPARE(TranslationManager::defaultLang, QStringLiteral("en"));
    QCOMPARE(TranslationManager::translationExtension, QStringLiteral("qm"));
}

void tst_TranslationManager::localeCodes_data()
{
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("code");
    QTest::newRow("one underscore") << "app_de" << "de";
    QTest::newRow("two underscores") << "app_fr_CA" << "fr_CA";
    // With two underscores the first one ends the prefix, as in app_fr_CA. A prefix with its own
    // underscore therefore leaks into the code, so file names need a prefix without one.
    QTest::newRow("prefix with underscore") << "my_app_de" << "app_de";
    QTest::newRow("no underscore") << "de" << "de";
}

void tst_TranslationManager::localeCodes()
{
    QFETCH(QString, baseName);
    QFETCH(QString, code);
    QCOMPARE(TranslationManager::localeCodeFromBaseName(baseName), code);
}

void tst_TranslationManager::nativeNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // For Chinese the country picks the script, so the two rows must not share a name.
    QTest::newRow("zh_CN") << "zh_CN" << QStringLiteral("简体中文");
    QTest::newRow("zh_TW") << "zh_TW" << QStringLiteral("繁體中文");
    QTest::newRow("da") << "da" << "Dansk";
    QTest::newRow("en") << "en" << "English";
    QTest::newRow("fr") << "fr" << QStringLiteral("Français");
    // Canadian French carries its country to stand apart from plain French, whereas pt_BR below
    // gets the bare language name.
    QTest::newRow("fr_CA") << "fr_CA" << QStringLiteral("Français - Canada");
    QTest::newRow("de") << "de" << "Deutsch";
    QTest::newRow("it") << "it" << "Italiano";
    QTest::newRow("ja") << "ja" << QStringLiteral("日本語");
    QTest::newRow("pl") << "pl" << "Polski";
    QTest::newRow("pt_BR") << "pt_BR" << QStringLiteral("Português");
    // The first letter is the Latin P, U+0050, not the Cyrillic letter that looks the same. The
    // comparison is exact, so retyping the word in Cyrillic would break the match.
    QTest::newRow("ru") << "ru" << QString(QChar(0x0050)) + QStringLiteral("усский");
    QTest::newRow("es") << "es" << QStringLiteral("Español");
    // A language without a native spelling in the manager gets its English name.
    QTest::newRow("other: sv") << "sv" << "Swedish";
}

void tst_TranslationManager::nativeNames()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(TranslationManager::nativeLanguageName(QLocale(code)), name);
}

void tst_TranslationManager::switchLanguage()
{
    TranslationManager manager;
    QSignalSpy changed(&manager, &TranslationManager::languageChanged);
    // A spy that failed to connect would count nothing, and the checks for zero signals would then
    // pass for the wrong reason.
    QVERIFY(changed.isValid());

    manager.handleLanguageSettingChanged("Deutsch");
    QCOMPARE(changed.count(), 1);
    // takeFirst() also removes the entry, so the next count starts from zero again.
    QCOMPARE(changed.takeFirst().at(0).toString(), QStringLiteral("de"));
    QCOMPARE(manager.languageLocaleCode(), QStringLiteral("de"));
    QCOMPARE(manager.languageName(), QStringLiteral("Deutsch"));
    QCOMPARE(QLocale().language(), QLocale::German);
    // Both German files are installed.
    QCOMPARE(settingsText("Language"), QStringLiteral("Sprache"));
    QCOMPARE(settingsText("Metric"), QStringLiteral("Metrisch"));

    // Choosing the current language again must not announce anything.
    manager.handleLanguageSettingChanged("Deutsch");
    QCOMPARE(changed.count(), 0);

    manager.handleLanguageSettingChanged(QStringLiteral("Français - Canada"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.takeFirst().at(0).toString(), QStringLiteral("fr_CA"));
    QCOMPARE(settingsText("Language"), QStringLiteral("Langue"));
    // The French translation has no entry for this text while the German one has (Zeitzone), so
    // English here shows that the German translators were removed.
    QCOMPARE(settingsText("Time Zone"), QStringLiteral("Time Zone"));
    QCOMPARE(QLocale().country(), QLocale::Canada);

    manager.handleLanguageSettingChanged("English");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.takeFirst().at(0).toString(), QStringLiteral("en"));
    QCOMPARE(settingsText("Language"), QStringLiteral("Language"));
    QCOMPARE(QLocale().language(), QLocale::English);

    // An unknown name selects English, which is current: nothing happens.
    manager.handleLanguageSettingChanged("Klingon");
    QCOMPARE(changed.count(), 0);
}

void tst_TranslationManager::settingsUseTranslations()
{
    auto manager = QSharedPointer<TranslationManager>::create();
    MemorySettings settings;
    settings.setTranslationManager(manager);
    // For the language setting, options and values are the same list: the native name is both
    // shown and stored.
    QCOMPARE(settings.optionsForSetting(ISettings::Language), manager->languages());
    QCOMPARE(settings.valuesForSetting(ISettings::Language), manager->languages());

    manager->handleLanguageSettingChanged("Deutsch");
    QCOMPARE(settings.settingLabel(ISettings::Language, false), QStringLiteral("Sprache"));
    QCOMPARE(settings.settingLabel(ISettings::TimeZone, false), QStringLiteral("Zeitzone"));
    // Options are translated, but the values in the next line stay English, so a stored value does
    // not depend on the language in use.
    QCOMPARE(settings.optionsForSetting(ISettings::MeasurementSystem), QStringList({"Imperial", "Metrisch"}));
    QCOMPARE(settings.valuesForSetting(ISettings::MeasurementSystem), QStringList({"Imperial", "Metric"}));
    // The translated option is found at the index of its value: "Metrisch" is entry 1, the same as
    // "Metric".
    QCOMPARE(settings.optionForValue(ISettings::MeasurementSystem, "Metrisch", true), 1);
    // The label follows the switch back without the manager being set again.
    manager->handleLanguageSettingChanged("English");
    QCOMPARE(settings.settingLabel(ISettings::Language, false), QStringLiteral("Language"));
}

void tst_TranslationManager::directoryContents()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The copies are valid translations, so only their names or places can keep them off the list.
    const QString source = appTranslations() + QStringLiteral("/pelmora_de.qm");
    QVERIFY(QFile::copy(source, dir.filePath("ui_de.QM")));
    QVERIFY(QFile::copy(source, dir.filePath("readme.txt")));
    // The file in the subfolder has a proper name, so it shows that the search does not go deeper.
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QVERIFY(QFile::copy(source, dir.filePath("sub/ui_fr.qm")));

    TranslationManager ignored(dir.path());
    QCOMPARE(ignored.languages(), QStringList({"English"}));

    TranslationManager missing(dir.filePath("does-not-exist"));
    QCOMPARE(missing.languages(), QStringList({"English"}));
    QSignalSpy changed(&missing, &TranslationManager::languageChanged);
    missing.handleLanguageSettingChanged("English");
    QCOMPARE(changed.count(), 0);
    QCOMPARE(missing.languageLocaleCode(), QStringLiteral("en"));
}

void tst_TranslationManager::brokenFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The name is well formed and only the content is bad.
    QFile broken(dir.filePath("ui_it.qm"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a translation file");
    // Closing writes the buffered bytes to disk before the manager looks at the folder.
    broken.close();

    TranslationManager manager(dir.path());
    // The list is built from file names alone, so Italian is offered although its file cannot be
    // loaded.
    QCOMPARE(manager.languages(), QStringList({"English", "Italiano"}));
    QSignalSpy changed(&manager, &TranslationManager::languageChanged);
    manager.handleLanguageSettingChanged("Italiano");
    // The change is still announced and the code becomes "it", but with nothing loaded the texts
    // stay in their source language.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(manager.languageLocaleCode(), QStringLiteral("it"));
    QCOMPARE(settingsText("Language"), QStringLiteral("Language"));
}

// Creates a QCoreApplication without a GUI, which the application folder and installed translators
// depend on. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(tst_TranslationManager)
#include "tst_translationmanager.moc"
