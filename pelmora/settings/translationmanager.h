#pragma once

#include "pelmora_export.h"

#include <QMap>
#include <QMultiHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace Pelmora {

// Offers the languages of the translation files that ship beside the
// program under their native names, and switches the installed translators
// and the default locale when another one is chosen. English is the source
// language and is always offered.
class PELMORA_EXPORT TranslationManager : public QObject
{
    Q_OBJECT
public:
    static const QString defaultLang;          // "en"
    static const QString translationExtension; // "qm"

    // Reads the translation files of <application directory>/data/translations.
    TranslationManager();
    // Reads the translation files of the given directory instead.
    explicit TranslationManager(const QString &translationsDir);
    ~TranslationManager() override;

    Q_INVOKABLE QString languageLocaleCode() const;
    Q_INVOKABLE QString languageName() const;
    Q_INVOKABLE QStringList languages() const;
    Q_INVOKABLE QString languageFromLocaleCode(const QString &code) const;
    Q_INVOKABLE QString languageToLocaleCode(const QString &name) const;

    bool loadLang(const QString &code);

    // The locale code that a translation file's base name stands for.
    static QString localeCodeFromBaseName(const QString &baseName);
    // The native name offered for a locale code.
    static QString nativeLanguageName(const QLocale &locale);

public Q_SLOTS:
    void handleLanguageSettingChanged(const QString &language);

Q_SIGNALS:
    void languageChanged(const QString &localeCode);

private:
    void initTranslators();

    QMultiHash<QString, QPair<QString, QTranslator *>> m_translators; // translators are children
    QMap<QString, QString> m_languages; // native name -> locale code
    QTranslator m_translator;           // installed, never loaded
    QString m_currentLang;
    QString m_translationsDir;
};

} // namespace Pelmora
