// The configuration export: a snapshot of the settings as one encrypted INI
// file that another installation can import.
#include "settings.h"

#include "settingsfiles.h"
#include "settingslogging.h"
#include "settingsreadback.h"

#include <exportpath.h>
#include <ipresenter.h>
#include <presentationmanager.h>

#include <QFile>
#include <QSettings>

#include <memory>

namespace App {

namespace {

// Removes the plain temporary file on every way out of the export.
struct TemporaryFile
{
    QString path;
    ~TemporaryFile() { SettingsFiles::removeWithEmptyParents(path); }
};

} // namespace

bool Settings::exportAllSettings(const QString &format, const QString &outFileName)
{
    const QByteArray cipher = exportedSettings(format);
    if (cipher.isEmpty())
        return false;
    if (!Pelmora::saveExportFile(outFileName, cipher)) {
        qCWarning(lcSettings).noquote() << "Failed to write output file: " + outFileName;
        return false;
    }
    return true;
}

QByteArray Settings::exportedSettings(const QString &format)
{
    if (format != QLatin1String("INI"))
        return {};

    // A name of its own: a name from the destination could be the working
    // copy's, whose unchanged keys the INI writer would then drop.
    const TemporaryFile temporary{SettingsFiles::createUniqueCopy(QStringLiteral("export.ini"))};
    if (temporary.path.isEmpty()) {
        qCWarning(lcSettings).noquote() << "Failed to open input file: a temporary copy in "
                        + SettingsFiles::privateRoot();
        return {};
    }

    Pelmora::PresentationManager *pm = presentationManager();
    QByteArray plain;
    {
        QSettings ini(temporary.path, QSettings::IniFormat);
        for (int setting = 0; setting < NumAdditionalSettings; ++setting) {
            if (isSystemProxy(setting))
                continue;
            // A setting that reads the clock's moment while none is held
            // goes out only where one is: the moment is no value of the
            // unit's. (The clock's own settings go out as they read; no
            // import takes them.)
            const QString key = keyForSetting(setting);
            if (defaultReadsClock(setting) && !readsClock(setting) && !ISettings::settingValue(setting).isValid()
                && !getValue(key).isValid())
                continue;
            ini.setValue(QLatin1String("All/") + key, settingValue(setting));
        }
        for (int threshold = NoThreashold; threshold < NumThresholds; ++threshold) {
            ini.setValue(thresholdKey(Threshold(threshold)), thresholdValue(Threshold(threshold)));
        }
        const QString labels = QStringLiteral("CustomLabels");
        ini.setValue(CustomLabelsName + QLatin1Char('/') + labels, getValue(CustomLabelsName, labels, QVariant()));
        if (pm) {
            const QList<Pelmora::IPresenter *> owners = pm->customPresenters();
            for (Pelmora::IPresenter *presenter : owners) {
                const QString group = presenter->customLabelGroup();
                ini.setValue(group + QLatin1Char('/') + labels, getValue(group, labels, QVariant()));
            }
        }
        ini.sync();

        if (pm) {
            const QList<Pelmora::IPresenter *> presenters = pm->presenters();
            for (Pelmora::IPresenter *presenter : presenters) {
                if (!presenter->exportSettings(ini)) {
                    qCWarning(lcSettings) << "export stopped by" << presenter->metaObject()->className();
                    return {};
                }
            }
        }
        ini.sync();
        if (ini.status() != QSettings::NoError || !readsBackWhole(ini, &plain)) {
            qCWarning(lcSettings).noquote() << "Failed to write export file: " + temporary.path;
            return {};
        }
    }

    int error = 0;
    const QByteArray cipher = encrypt(plain, &error);
    if (error != 0) {
        qCWarning(lcSettings).noquote() << "Failed to encrypt settings error: " + QString::number(error);
        return {};
    }
    return cipher;
}

} // namespace App
