#pragma once

// Presenters behind the serial-port, network, getting-started and import
// screens in their Quick Tests: the library's own serial and network
// presenters over named ports and a log of what the screens write, a wizard
// presenter whose page choices the test sets, and an import presenter that
// answers as the test tells it.

#include <igettingstartedwizardpresenter.h>
#include <iimportsettingspresenter.h>
#include <inetworksettingspresenter.h>

#include <QStringList>
#include <QUrl>
#include <QVariantList>

namespace PelmoraTest {

// Every write of a setting, as "property=value", in the order it came.
class TestNetworkSettingsPresenter : public Pelmora::INetworkSettingsPresenter
{
    Q_OBJECT
public:
    using INetworkSettingsPresenter::INetworkSettingsPresenter;

    using INetworkSettingsPresenter::setStatus;
    using INetworkSettingsPresenter::setBitrate;
    void setStatus(int index, bool force) override;
    void setIpConfig(int index) override;
    void setIpAddr(const QString &address) override;
    void setNetMask(const QString &mask) override;
    void setGateway(const QString &gateway) override;
    void setBitrate(int bitrate, bool force) override;

    Q_INVOKABLE QStringList writes() const { return m_writes; }
    Q_INVOKABLE void clearWrites() { m_writes.clear(); }

private:
    QStringList m_writes;
};

class TestGettingStartedWizardPresenter : public Pelmora::IGettingStartedWizardPresenter
{
    Q_OBJECT
public:
    using IGettingStartedWizardPresenter::IGettingStartedWizardPresenter;

    QVariantList visibleFields() override { return m_fields; }
    QVariantList editableFields() override { return m_fields; }
    // A text "bad" is refused.
    bool isFieldValid(int, const QString &contents) override { return contents != QLatin1String("bad"); }
    bool skipDisplayPages() override { return m_skips.value(0); }
    bool skipLocalePages() override { return m_skips.value(1); }
    bool skipNetworkPages() override { return m_skips.value(2); }
    bool skipAllowed() override { return m_skipAllowed; }
    bool importSupported() override { return m_importSupported; }
    bool saveUnitSettings() override;
    bool saveNetworkSettings() override;

    // The choices a wizard made afterwards reads; the field list is
    // announced with reloadOptions.
    Q_INVOKABLE void setChoices(bool skipDisplay, bool skipLocale, bool skipNetwork, bool skipAllowed,
                                bool importSupported);
    Q_INVOKABLE void setFields(const QVariantList &fields);
    Q_INVOKABLE void setLockedMessage(const QString &message) { setLockedMsg(message); }
    // Every save, "unit" or "network", in order.
    Q_INVOKABLE QStringList saves() const { return m_saves; }
    Q_INVOKABLE void clearSaves() { m_saves.clear(); }

private:
    QVariantList m_fields;
    QList<bool> m_skips{false, false, false};
    bool m_skipAllowed = true;
    bool m_importSupported = false;
    QStringList m_saves;
};

class TestImportSettingsPresenter : public Pelmora::IImportSettingsPresenter
{
    Q_OBJECT
public:
    int importSelectionTypes() override { return 3; }
    QString importSelectionType(uint importType) override;
    bool importSettings(uint importType, const QString &file) override;
    // After a success what was left out, after a failure why.
    QString importResults() override { return m_results; }
    QUrl importSettingsSubPanel(uint importType) override;
    bool importUseFileDialog() override { return m_useFileDialog; }
    // Refuses a file named "qv6-ui.ini", as the program refuses its own.
    QString importFileRefusal(const QString &file) override;

    // How the next imports end; a sub-panel URL for mode 2.
    Q_INVOKABLE void setOutcome(bool succeed, const QString &results);
    Q_INVOKABLE void setSubPanel(const QUrl &url) { m_subPanel = url; }
    Q_INVOKABLE void setUseFileDialog(bool use);
    // Creates an empty file below the import root.
    Q_INVOKABLE bool addMediaFile(const QString &relativePath);
    // Every import, as "mode:file".
    Q_INVOKABLE QStringList imports() const { return m_imports; }
    Q_INVOKABLE void clearImports() { m_imports.clear(); }

private:
    bool m_succeed = false;
    bool m_useFileDialog = false;
    QString m_results;
    QUrl m_subPanel;
    QStringList m_imports;
};

} // namespace PelmoraTest
