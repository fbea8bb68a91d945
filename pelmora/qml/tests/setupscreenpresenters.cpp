/*
 * Records what the network, wizard and import screens ask for and lets the test decide the
 * answers. Network writes and wizard saves are logged and then passed to the base class, whose
 * behaviour stays in force. Imports read no settings file: they are logged and end as setOutcome()
 * last decided.
 */
#include "setupscreenpresenters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PelmoraTest {

void TestNetworkSettingsPresenter::setStatus(int index, bool force)
{
    // Logged before the base call, as in the other setters here, so the entry exists whatever the
    // base class does with the value. `force` is passed on but not logged.
    m_writes.append(QStringLiteral("status=%1").arg(index));
    INetworkSettingsPresenter::setStatus(index, force);
}

void TestNetworkSettingsPresenter::setIpConfig(int index)
{
    m_writes.append(QStringLiteral("ipConfig=%1").arg(index));
    INetworkSettingsPresenter::setIpConfig(index);
}

void TestNetworkSettingsPresenter::setIpAddr(const QString &address)
{
    m_writes.append(QStringLiteral("ipAddr=") + address);
    INetworkSettingsPresenter::setIpAddr(address);
}

void TestNetworkSettingsPresenter::setNetMask(const QString &mask)
{
    m_writes.append(QStringLiteral("netMask=") + mask);
    INetworkSettingsPresenter::setNetMask(mask);
}

void TestNetworkSettingsPresenter::setGateway(const QString &gateway)
{
    m_writes.append(QStringLiteral("gateway=") + gateway);
    INetworkSettingsPresenter::setGateway(gateway);
}

void TestNetworkSettingsPresenter::setBitrate(int bitrate, bool force)
{
    m_writes.append(QStringLiteral("bitrate=%1").arg(bitrate));
    INetworkSettingsPresenter::setBitrate(bitrate, force);
}

bool TestGettingStartedWizardPresenter::saveUnitSettings()
{
    // Counts the attempt, not the success: the entry stays even if the base class returns false.
    m_saves.append(QStringLiteral("unit"));
    return IGettingStartedWizardPresenter::saveUnitSettings();
}

bool TestGettingStartedWizardPresenter::saveNetworkSettings()
{
    m_saves.append(QStringLiteral("network"));
    return IGettingStartedWizardPresenter::saveNetworkSettings();
}

void TestGettingStartedWizardPresenter::setChoices(bool skipDisplay, bool skipLocale, bool skipNetwork,
                                                   bool skipAllowed, bool importSupported)
{
    // The order matters: the skip methods read display at 0, locale at 1 and network at 2.
    m_skips = {skipDisplay, skipLocale, skipNetwork};
    m_skipAllowed = skipAllowed;
    m_importSupported = importSupported;
}

void TestGettingStartedWizardPresenter::setFields(const QVariantList &fields)
{
    m_fields = fields;
    // visibleFields() and editableFields() both return m_fields, so it is replaced before the
    // signal.
    Q_EMIT reloadOptions();
}

QString TestImportSettingsPresenter::importSelectionType(uint importType)
{
    static const char *const names[] = {"Full", "Partial", "Custom"};
    // The bound must match the names above and importSelectionTypes(): 2 gives "Custom", 3 an
    // empty string.
    return importType < 3 ? QString::fromLatin1(names[importType]) : QString();
}

bool TestImportSettingsPresenter::importSettings(uint importType, const QString &file)
{
    Q_EMIT importStarted();
    m_imports.append(QStringLiteral("%1:%2").arg(importType).arg(file));
    // Sent after a failure too, and before the caller has the return value.
    Q_EMIT importComplete();
    return m_succeed;
}

QString TestImportSettingsPresenter::importFileRefusal(const QString &file)
{
    const QUrl url(file);
    const QString path = url.isLocalFile() ? url.toLocalFile() : file;
    if (path.endsWith(QLatin1String("/qv6-ui.ini")))
        return QStringLiteral("This unit's own settings file cannot be imported:\n") + path;
    return {};
}

QUrl TestImportSettingsPresenter::importSettingsSubPanel(uint importType)
{
    return importType == 2 ? m_subPanel : QUrl();
}

void TestImportSettingsPresenter::setOutcome(bool succeed, const QString &results)
{
    m_succeed = succeed;
    m_results = results;
}

bool TestImportSettingsPresenter::addMediaFile(const QString &relativePath)
{
    const QString path = QDir(importRoot()).filePath(relativePath);
    // QFile::open() creates no directories, so they are made first. If that fails, the open fails
    // and the result is false. An existing file is emptied.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

void TestImportSettingsPresenter::setUseFileDialog(bool use)
{
    if (use == m_useFileDialog)
        return;
    m_useFileDialog = use;
    Q_EMIT importUseFileDialogChanged();
}

} // namespace PelmoraTest
