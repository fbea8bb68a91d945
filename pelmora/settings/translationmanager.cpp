/*
 * Scans one directory for .qm files at construction and keeps an unloaded translator for each
 * under its locale code, along with the native name to offer. A chosen language arrives by name in
 * handleLanguageSettingChanged(), which maps it to a code, has loadLang() swap the installed
 * translators and the default locale, then records the code and announces it. loadLang() takes the
 * recorded code as the language to take down, so the record must change after that call, not
 * before.
 */
#include "translationmanager.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>

namespace Pelmora {

const QString TranslationManager::defaultLang = QStringLiteral("en");
const QString TranslationManager::translationExtension = QStringLiteral("qm");

namespace {

QString defaultTranslationsDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/translations");
}

} // namespace

// Needs an existing QCoreApplication, because the directory is derived from the executable's path.
TranslationManager::TranslationManager()
    : TranslationManager(defaultTranslationsDir())
{
}

TranslationManager::TranslationManager(const QString &translationsDir)
    : QObject(nullptr)
    , m_translator(nullptr)
    , m_currentLang(defaultLang)
    , m_translationsDir(translationsDir)
{
    initTranslators();
    QCoreApplication::installTranslator(&m_translator);
}

TranslationManager::~TranslationManager() = default;

QString TranslationManager::localeCodeFromBaseName(const QString &baseName)
{
    // The last one or two parts form the code: "app_de" gives "de", "app_pt_BR" gives "pt_BR", and
    // a bare "de" is returned as it is.
    const QStringList parts = baseName.split(QLatin1Char('_'));
    if (parts.size() == 1)
        return baseName;
    if (parts.size() == 2)
        return parts.at(1);
    return parts.at(parts.size() - 2) + QLatin1Char('_') + parts.last();
}

QString TranslationManager::nativeLanguageName(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Chinese:
        // Every Chinese locale outside mainland China gets the traditional name.
        return locale.country() == QLocale::China ? QStringLiteral("简体中文")
                                                  : QStringLiteral("繁體中文");
    case QLocale::Danish:
        return QStringLiteral("Dansk");
    case QLocale::English:
        return QStringLiteral("English");
    case QLocale::French:
        return locale.country() == QLocale::Canada ? QStringLiteral("Français - Canada")
                                                   : QStringLiteral("Français");
    case QLocale::German:
        return QStringLiteral("Deutsch");
    case QLocale::Italian:
        return QStringLiteral("Italiano");
    case QLocale::Japanese:
        return QStringLiteral("日本語");
    case QLocale::Polish:
        return QStringLiteral("Polski");
    case QLocale::Portuguese:
        return QStringLiteral("Português");
    case QLocale::Russian:
        // Stored settings files hold this spelling: a Latin P, then Cyrillic.
        return QStringLiteral("P") + QStringLiteral("усский");
    case QLocale::Spanish:
        return QStringLiteral("Español");
    default:
        return QLocale::languageToString(locale.language());
    }
}

void TranslationManager::initTranslators()
{
    // Entered before the scan, so that English is offered even when the directory is empty or does
    // not exist.
    m_languages.insert(QLocale::languageToString(QLocale(defaultLang).language()), defaultLang);

    QDirIterator it(m_translationsDir, QDir::Files);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.suffix() != translationExtension)
            continue;
        const QString code = localeCodeFromBaseName(info.baseName());
        // A multi-hash keeps several files for one code: "app_de" and "lib_de" both stay under
        // "de" and are switched together.
        m_translators.insert(code, qMakePair(info.baseName(), new QTranslator(this)));
        // Names are unique keys: if two codes share a native name, the one read last replaces the
        // other.
        m_languages.insert(nativeLanguageName(QLocale(code)), code);
    }
}

QString TranslationManager::languageLocaleCode() const
{
    return m_currentLang;
}

QString TranslationManager::languageName() const
{
    return languageFromLocaleCode(m_currentLang);
}

QStringList TranslationManager::languages() const
{
    return m_languages.keys();
}

QString TranslationManager::languageFromLocaleCode(const QString &code) const
{
    for (auto it = m_languages.cbegin(); it != m_languages.cend(); ++it) {
        if (it.value() == code)
            return it.key();
    }
    // Ends the recursion below: without this test, a default code that has no entry would call
    // itself forever.
    if (code == defaultLang)
        return {};
    return languageFromLocaleCode(defaultLang);
}

QString TranslationManager::languageToLocaleCode(const QString &name) const
{
    // A name that is not offered falls back to "en".
    return m_languages.value(name, defaultLang);
}

bool TranslationManager::loadLang(const QString &code)
{
    if (!QCoreApplication::instance() || code == m_currentLang)
        return false;

    // Entries with equal keys lie next to each other in the hash, so the walk starts at the first
    // and stops at the first different key.
    for (auto it = m_translators.constFind(m_currentLang);
         it != m_translators.cend() && it.key() == m_currentLang; ++it) {
        QCoreApplication::removeTranslator(it.value().second);
    }

    // The source texts are already English, so the default language needs no file.
    if (code != defaultLang) {
        const QString dir = m_translationsDir + QLatin1Char('/');
        for (auto it = m_translators.constFind(code);
             it != m_translators.cend() && it.key() == code; ++it) {
            QTranslator *translator = it.value().second;
            // A file that fails to load is left out, and the switch still goes ahead.
            if (translator->load(it.value().first, dir))
                QCoreApplication::installTranslator(translator);
        }
    }

    // Affects QLocale objects that are default-constructed from now on.
    QLocale::setDefault(QLocale(code));
    return true;
}

void TranslationManager::handleLanguageSettingChanged(const QString &language)
{
    if (!loadLang(languageToLocaleCode(language)))
        return;
    m_currentLang = languageToLocaleCode(language);
    Q_EMIT languageChanged(m_currentLang);
}

} // namespace Pelmora
