#pragma once

#include "ipresenter.h"

#include <QFileSystemWatcher>
#include <QList>
#include <QString>

namespace Pelmora {

// One board of the update wizard's board selection.
struct BoardSelection
{
    int board = 0; // a board number of getBoardList()
    // Per CPU (index 0 CPU 1, index 1 CPU 2): 0 application, 1 boot loader,
    // 2 both, 3 none. Filled by the program when an update starts.
    QList<int> cpuTypes;
    bool selected = false;
};

// One firmware image of an unpacked release package.
struct PackageFile
{
    QString file;
    QString version;
};

// Presenter of the firmware update wizard: board selection, release packages
// on the media and the unpacked package.
class PELMORA_EXPORT IUpdateWizardPresenter : public IPresenter
{
    Q_OBJECT
public:
    enum UpgradeTypes { UpgradeTypical = 0, UpgradeCustom, NumUpgradeTypes };
    Q_ENUM(UpgradeTypes)

    // Order of the package file list once a package is unpacked.
    enum PackageFileIndex { CpuOneBootLoader = 0, CpuOneApplication, CpuTwoBootLoader, CpuTwoApplication };

    IUpdateWizardPresenter();
    ~IUpdateWizardPresenter() override;

    void init() override;
    void handleLanguageChanged() override;

    // The board numbers that can be updated, in display order.
    Q_INVOKABLE virtual QList<int> getBoardList() = 0;
    Q_INVOKABLE virtual void setFileType(int index);
    Q_INVOKABLE virtual int getFileType();
    // Removes the unpacked package and empties the package record and the
    // board selection.
    Q_INVOKABLE virtual void updateFinished();
    Q_INVOKABLE virtual void initSelectedList(bool processPackageFile);

    // Positions in the board-selection list.
    Q_INVOKABLE void setBoardSelected(int board, bool checked);
    Q_INVOKABLE bool isBoardSelected(int board);
    Q_INVOKABLE void clearSelected();
    Q_INVOKABLE QString getReleasePackageVersion() const { return m_releaseVersion; }

    const QList<BoardSelection *> &boardSelectionList() const { return m_boardSelectionList; }
    const QList<PackageFile> &packageFiles() const { return m_packageFiles; }
    QString extractionFolder() const { return m_extractionFolder; }

public Q_SLOTS:
    void dirChanged(const QString &dir);

Q_SIGNALS:
    void updateFilesChanged();
    void totalProgressChanged();
    void overallProgressStateChanged();
    void cpuOneStateChanged(int board);
    void cpuTwoStateChanged(int board);
    void updateFailure();
    void updateSuccessful();

protected:
    void clearBoardSelectionList();

    int m_fileType = 0;
    QList<BoardSelection *> m_boardSelectionList; // owned
    QList<PackageFile> m_packageFiles;
    QString m_releaseVersion;
    QString m_extractionFolder;
    QFileSystemWatcher m_watcher;
};

} // namespace Pelmora
