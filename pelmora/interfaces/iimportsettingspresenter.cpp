/*
 * Supplies the default answers of the settings import and searches the import root for files to
 * offer. importFiles() asks the virtual importUseFileDialog(), importFileFilters() and
 * importFileRefusal(), so a subclass changes the list by overriding those. The import itself is
 * left to the subclass.
 */
#include "iimportsettingspresenter.h"

#include "mediaroot.h"
#include "presenterregistration.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>

namespace Pelmora {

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

bool IImportSettingsPresenter::importAllowed()
{
    return true;
}

QString IImportSettingsPresenter::importFileRefusal(const QString &)
{
    return {};
}

QString IImportSettingsPresenter::importRoot() const
{
    return m_importRoot.isEmpty() ? mediaRoot() : m_importRoot;
}

void IImportSettingsPresenter::setImportRoot(const QString &root)
{
    // Cleaning gives the root one spelling: "/media/usb/../" is stored as "/media".
    m_importRoot = root.isEmpty() ? QString() : QDir::cleanPath(root);
}

QStringList IImportSettingsPresenter::importFiles()
{
    if (importUseFileDialog())
        return {};
    // The translated "None" stays at index 0, so the list has one entry even when the search finds
    // nothing.
    QStringList files{QCoreApplication::translate("IImportSettingsPresenter", "None")};
    const QString root = importRoot();
    // The first MMC/SD card is internal storage and is never offered.
    const QString excluded = QDir(root).filePath(QStringLiteral("mmcblk0"));
    QDirIterator it(root, importFileFilters(),
                    QDir::Files | QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A plain substring test: with the root "/media" it also drops "/media/mmcblk0p1/a.ini",
        // while "/media/sda1/a.ini" goes on to importFileRefusal().
        if (!path.contains(excluded) && importFileRefusal(path).isEmpty())
            files.append(path);
    }
    return files;
}

} // namespace Pelmora
