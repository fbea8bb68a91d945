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

    // "None" followed by every matching file on the removable media; empty
    // when a file dialog is used instead.
    Q_INVOKABLE QStringList importFiles();

Q_SIGNALS:
    void importSelectionTypesChanged();
    void importUseFileDialogChanged();
    void importStarted();
    void importComplete();

protected:
    QStringList importFilesBelow(const QString &root);
};

} // namespace Pelmora
