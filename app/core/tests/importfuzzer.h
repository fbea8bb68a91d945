#pragma once

// The configuration import from arbitrary plaintext: the text, encrypted
// with the build key, is imported with every group ticked (a full import)
// into a store that holds a known configuration.

#include "importsettingspresenter.h"
#include "settingsfilefuzzer.h"

#include <QLocale>
#include <QString>
#include <QTime>
#include <QVariantList>

#include <cstddef>
#include <cstdint>

// Whatever the plaintext, the import either is refused with a result text
// and nothing changed (no setting, no unit setting, no board saved), or is
// applied. Returns an empty text when that holds; *applied tells which.
inline QString fuzzSettingsImport(const uint8_t *data, size_t size, bool *applied = nullptr)
{
    SettingsFixture files;
    const QString file = files.path(QStringLiteral("import.ini"));
    if (!writeEncrypted(file, QByteArray(reinterpret_cast<const char *>(data), int(size))))
        return QStringLiteral("the plaintext could not be encrypted");

    UnitFixture program(files, QStringLiteral("program.ini"));
    program.store.setSettingValue(App::Settings::UnitName, QStringLiteral("Known Unit"));
    program.store.setSettingValue(App::Settings::PinAdmin, QStringLiteral("4242"));
    program.store.setThresholdValue(App::Settings::LoadPercent, 80);
    // Unset, the battery test time reads as the current time, which would
    // move between the two readings below.
    const QString testTime = QLocale::system().toString(QTime(2, 0), QLocale::ShortFormat);
    program.store.setSettingValue(App::Settings::BatteryTestTimeOfDay, testTime);
    for (int board = StandInConfigureUnitPresenter::INPUT_1; board < StandInConfigureUnitPresenter::NumBoards;
         ++board)
        program.setUnitValue(board, StandInConfigureUnitPresenter::Enabled, QStringLiteral("Yes"));
    const QVariantList before = readEverySetting(program.store);
    int changes = 0;
    QObject::connect(&program.store, &App::Settings::settingChanged, [&changes] { ++changes; });

    App::ImportSettingsPresenter importer(program.pm, program.store);
    QVariantList everything;
    for (int group = 0; group < App::ImportSettingsPresenter::NumImportSettings; ++group)
        everything << true;
    const bool ok = importer.importCustomSettings(file, everything, true);
    if (applied)
        *applied = ok;
    if (ok)
        return QString();
    if (importer.importResults().trimmed().isEmpty())
        return QStringLiteral("refused without a result text");
    if (changes != 0)
        return QStringLiteral("refused after %1 setting changes").arg(changes);
    for (const QString &call : qAsConst(program.unit->calls)) {
        if (!call.startsWith(QLatin1String("validate")))
            return QStringLiteral("refused after the unit configuration call \"%1\"").arg(call);
    }
    const QVariantList after = readEverySetting(program.store);
    for (int i = 0; i < before.size(); ++i) {
        if (after.at(i) != before.at(i)) {
            return QStringLiteral("refused with item %1 changed from %2 to %3")
                .arg(i)
                .arg(before.at(i).toString(), after.at(i).toString());
        }
    }
    return QString();
}
