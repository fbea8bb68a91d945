#pragma once

#include "ipresenter.h"

#include <QStringList>
#include <QUrl>

namespace Pelmora {

// Presenter of the settings import: modes, candidate files, the import itself.
class PELMORA_EXPORT IImportSettingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int importSelectionTypes READ importSelectionTypes NOTIFY importSelectionTypesChanged)
    Q_PROPERTY(bool importUseFileDialog READ importUseFileDialog NOTIFY importUseFileDialogChanged)
    Q_PROPERTY(bool importAllowed READ importAllowed NOTIFY importAllowedChanged)
public:
    IImportSettingsPresenter();
    ~IImportSettingsPresenter() override;

    Q_INVOKABLE virtual int importSelectionTypes();
    Q_INVOKABLE virtual QString importSelectionType(uint importType);
    // The program emits importStarted() and importComplete() around the work.
    Q_INVOKABLE virtual bool importSettings(uint importType, const QString &file) = 0;
    // Describes the last failure.
    Q_INVOKABLE virtual QString importResults();
    Q_INVOKABLE virtual QUrl importSettingsSubPanel(uint importType);
    virtual bool importUseFileDialog();
    Q_INVOKABLE virtual QStringList importFileFilters();
    // Whether the user at the screen may import now; true by default.
    virtual bool importAllowed();
    // Why a file may not be imported (a file URL or a path), shown when it
    // is chosen; empty when it may. Nothing is refused here.
    Q_INVOKABLE virtual QString importFileRefusal(const QString &file);

    // "None" followed by every matching file below the import root, at any
    // depth, except on the internal card "<root>/mmcblk0" and the files
    // importFileRefusal() refuses; empty when a file dialog is used instead.
    Q_INVOKABLE QStringList importFiles();

    // The folder in which removable media appear: mediaRoot() unless one
    // was set.
    QString importRoot() const;
    // An empty root goes back to mediaRoot().
    void setImportRoot(const QString &root);

Q_SIGNALS:
    void importSelectionTypesChanged();
    void importUseFileDialogChanged();
    void importAllowedChanged();
    void importStarted();
    void importComplete();

private:
    QString m_importRoot;
};

} // namespace Pelmora
