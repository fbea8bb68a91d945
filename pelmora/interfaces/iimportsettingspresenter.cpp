#include "iimportsettingspresenter.h"

#include "presenterregistration.h"

#include <QDirIterator>

namespace Pelmora {

namespace {
const char importRoot[] = "/media";
// The first MMC/SD card is internal storage and is never offered.
const char excludedMount[] = "/media/mmcblk0";
} // namespace

IImportSettingsPresenter::IImportSettingsPresenter()
{
    registerPresenterType<IImportSettingsPresenter>("IImportSettingsPresenter");
}

IImportSettingsPresenter::~IImportSettingsPresenter() = default;

int IImportSettingsPresenter::importSelectionTypes()
{
    return 0;
}

QString IImportSettingsPresenter::importSelectionType(uint)
{
    return {};
}

QString IImportSettingsPresenter::importResults()
{
    return {};
}

QUrl IImportSettingsPresenter::importSettingsSubPanel(uint)
{
    return {};
}

bool IImportSettingsPresenter::importUseFileDialog()
{
    return false;
}

QStringList IImportSettingsPresenter::importFileFilters()
{
    return {QStringLiteral("*.ini")};
}

QStringList IImportSettingsPresenter::importFiles()
{
    if (importUseFileDialog())
        return {};
    return importFilesBelow(QString::fromLatin1(importRoot));
}

QStringList IImportSettingsPresenter::importFilesBelow(const QString &root)
{
    QStringList files{tr("None")};
    QDirIterator it(root, importFileFilters(),
                    QDir::Files | QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QString excluded = QString::fromLatin1(excludedMount);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(excluded))
            files.append(path);
    }
    return files;
}

} // namespace Pelmora
