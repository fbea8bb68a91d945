#pragma once

#include "folderlook.h"
#include "ipresenter.h"

#include <QFileSystemWatcher>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <memory>
#include <thread>

QT_BEGIN_NAMESPACE
class QTemporaryDir;
QT_END_NAMESPACE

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

// Presenter of the firmware update wizard: the wizard texts, the board
// selection, the release packages on the media and the unpacked package.
// The program supplies the boards, their versions, the file lists and the
// update run.
class PELMORA_EXPORT IUpdateWizardPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int upgradeSelectionTypes READ upgradeSelectionTypes NOTIFY upgradeSelectionTypesChanged)
    Q_PROPERTY(QString boardSelectTextOne READ boardSelectTextOne NOTIFY boardSelectTextOneChanged)
    Q_PROPERTY(QString boardSelectTextTwo READ boardSelectTextTwo NOTIFY boardSelectTextTwoChanged)
    Q_PROPERTY(QString coreSelectTextOne READ coreSelectTextOne NOTIFY coreSelectTextOneChanged)
    Q_PROPERTY(QString coreSelectTextTwo READ coreSelectTextTwo NOTIFY coreSelectTextTwoChanged)
    Q_PROPERTY(QString coreSelectTypeTextOne READ coreSelectTypeTextOne NOTIFY coreSelectTypeTextOneChanged)
    Q_PROPERTY(QString coreSelectTypeTextTwo READ coreSelectTypeTextTwo NOTIFY coreSelectTypeTextTwoChanged)
    Q_PROPERTY(QString fileSelectTextOne READ fileSelectTextOne NOTIFY fileSelectTextOneChanged)
    Q_PROPERTY(QString fileSelectTextTwo READ fileSelectTextTwo NOTIFY fileSelectTextTwoChanged)
    Q_PROPERTY(QString summaryTextOne READ summaryTextOne NOTIFY summaryTextOneChanged)
    Q_PROPERTY(QString summaryTextTwo READ summaryTextTwo NOTIFY summaryTextTwoChanged)
    Q_PROPERTY(QString coreSelectTypeText READ coreSelectTypeText NOTIFY coreSelectTypeTextChanged)
    Q_PROPERTY(double totalProgress READ totalProgress NOTIFY totalProgressChanged)
    Q_PROPERTY(QString overallProgressState READ overallProgressState NOTIFY overallProgressStateChanged)
    // Whether a look for packages on the media runs (updateFileList).
    Q_PROPERTY(bool searchingPackages READ searchingPackages NOTIFY searchingPackagesChanged)
    // Whether a package is being unpacked (checkUpgradeFile).
    Q_PROPERTY(bool checkingUpgradeFile READ checkingUpgradeFile NOTIFY checkingUpgradeFileChanged)
public:
    enum UpgradeTypes { UpgradeTypical = 0, UpgradeCustom, NumUpgradeTypes };
    Q_ENUM(UpgradeTypes)

    // Order of the package file list once a package is unpacked.
    enum PackageFileIndex { CpuOneBootLoader = 0, CpuOneApplication, CpuTwoBootLoader, CpuTwoApplication };

    IUpdateWizardPresenter();
    ~IUpdateWizardPresenter() override;

    void init() override;
    void handleLanguageChanged() override;

    virtual QString boardSelectTextOne() const;
    virtual QString boardSelectTextTwo() const;
    virtual QString coreSelectTextOne() const;
    virtual QString coreSelectTextTwo() const;
    virtual QString coreSelectTypeTextOne() const;
    virtual QString coreSelectTypeTextTwo() const;
    virtual QString coreSelectTypeText() const;
    virtual QString fileSelectTextOne() const;
    virtual QString fileSelectTextTwo() const;
    virtual QString summaryTextOne() const;
    virtual QString summaryTextTwo() const;
    virtual double totalProgress() const;
    virtual QString overallProgressState() const;

    // The board numbers that can be updated, in display order.
    Q_INVOKABLE virtual QList<int> getBoardList() = 0;
    // Positions in the board-selection list, the same as in getBoardList().
    Q_INVOKABLE void setBoardSelected(int board, bool checked);
    Q_INVOKABLE bool isBoardSelected(int board);
    Q_INVOKABLE void clearSelected();
    Q_INVOKABLE virtual QString getBoardName(int boardIndex) = 0;
    // The firmware version the board has installed.
    Q_INVOKABLE virtual QString getBoardVersion(int boardIndex) = 0;
    Q_INVOKABLE virtual QStringList getCoreSelectionList();
    Q_INVOKABLE virtual QStringList getCoreSelectTypeList() = 0;
    // Whether file list 1 to 4 is needed for that CPU and update type.
    Q_INVOKABLE virtual bool fileSelectionListRequired(int listNumber, int coreSelect, int typeSelect) = 0;
    // Candidate application files of CPU 1 and CPU 2, then boot-loader
    // files of CPU 1 and CPU 2. The program may find them in a thread of
    // its own and tell fileSelectListsChanged() when they are found.
    Q_INVOKABLE virtual QStringList fileSelectListOne() = 0;
    Q_INVOKABLE virtual QStringList fileSelectListTwo() = 0;
    Q_INVOKABLE virtual QStringList fileSelectListThree() = 0;
    Q_INVOKABLE virtual QStringList fileSelectListFour() = 0;
    // The release packages ("[VETS]*.tar.gz", "[VETS]*.tgz", any case) on
    // the removable media, highest version first; a custom update adds the
    // entry for choosing files by hand. They are the ones the last look
    // found: a call starts a look in a thread of its own (unless one runs,
    // or its finding was not asked for yet), which tells
    // updateFilesChanged() when it finds another list; a medium that comes
    // or goes while a look runs has it look again. A look reads only
    // the listed media (removableMedia), where packages are put: each
    // medium's top folder and the folders below it to PackageDepth levels,
    // at most MaxSearchedFolders folders and MaxSearchedEntries entries of
    // a medium, passing over hidden ones and links (lookThrough).
    Q_INVOKABLE virtual QStringList updateFileList(int type) const;
    Q_INVOKABLE virtual QString getCPUOneState(int index) = 0;
    Q_INVOKABLE virtual QString getCPUTwoState(int index) = 0;
    Q_INVOKABLE virtual QString getFailMessage() = 0;
    Q_INVOKABLE virtual void startUpgrade(bool custom, int core, int type, int fileOne, int fileTwo,
                                          int fileThree, int fileFour, const QString &releaseVersion) = 0;
    Q_INVOKABLE virtual void setFileType(int index);
    Q_INVOKABLE virtual int getFileType();
    // Removes the unpacked package and empties the package record and the
    // board selection.
    Q_INVOKABLE virtual void updateFinished();
    Q_INVOKABLE virtual void initSelectedList(bool processPackageFile);
    Q_INVOKABLE virtual int initCoreSelectIndex() = 0;
    Q_INVOKABLE virtual int initTypeSelectIndex() = 0;
    Q_INVOKABLE QString getReleasePackageVersion() const { return m_releaseVersion; }
    virtual int upgradeSelectionTypes() const;
    Q_INVOKABLE virtual QString upgradeSelectionType(unsigned int upgradeType) const;
    Q_INVOKABLE virtual QUrl controlUpgradeSubPanel(unsigned int upgradeType) const;
    // Unpacks the release package and reads its manifest into the package
    // record; true when the record is ready, or for an empty path (no
    // package). A package that fails leaves no folder and an empty record;
    // one the user may not update with (mayUpdate) changes nothing.
    Q_INVOKABLE virtual bool setUpgradeFile(const QString &upgradeFile);
    // The same in a thread of its own, so that an archiver that takes long
    // holds no screen: the record is filled, or the package refused, when
    // upgradeFileChecked() tells so. A call while a package is unpacked is
    // refused at once.
    Q_INVOKABLE virtual void checkUpgradeFile(const QString &upgradeFile);
    bool checkingUpgradeFile() const { return m_checking; }
    // Why the last setUpgradeFile or checkUpgradeFile refused its package;
    // empty after one that passed.
    Q_INVOKABLE QString upgradeFileError() const { return m_upgradeFileError; }
    bool searchingPackages() const { return m_searching; }

    const QList<BoardSelection *> &boardSelectionList() const { return m_boardSelectionList; }
    const QList<PackageFile> &packageFiles() const { return m_packageFiles; }
    // The folder the package is unpacked in; empty while there is none.
    QString extractionFolder() const { return m_extractionFolder; }

    // The folder packages are unpacked below: by default a folder of the
    // system's temporary path that only this user can enter, made for each
    // package and removed with it (by updateFinished, the next package, a
    // refusal or the presenter's end). An empty root restores that.
    QString extractionRoot() const;
    void setExtractionRoot(const QString &root);
    // The archiver program ("7z") and the time all its runs for one package
    // may take together.
    QString archiverProgram() const { return m_archiverProgram; }
    void setArchiverProgram(const QString &program) { m_archiverProgram = program; }
    int archiverTimeout() const { return m_archiverTimeout; }
    void setArchiverTimeout(int msecs) { m_archiverTimeout = msecs; }
    // What unpacking one package may write in all (its copy, its
    // intermediate archives and its trees); real packages are a few
    // megabytes. A larger package is refused before it is unpacked, which
    // also bounds how long the archiver keeps the GUI thread waiting.
    static constexpr qint64 MaxUnpackedBytes = 256 * 1024 * 1024;
    // The files and folders unpacking one package may make in all, counted
    // from the archives' listings before they are unpacked; a real package
    // holds a handful. This also keeps the checks of the unpacked trees
    // cheap.
    static constexpr int MaxUnpackedEntries = 4096;
    qint64 unpackLimit() const { return m_unpackLimit; }
    void setUnpackLimit(qint64 bytes) { m_unpackLimit = bytes; }
    // How deep below a medium's top folder packages are looked for, and how
    // many folders of one medium a look reads and how many entries it lists
    // at most: packages are put at the top of a stick, or a folder or two
    // down, and a stick of many folders, or of a folder of many files,
    // must not keep a look going for long.
    static constexpr int PackageDepth = 2;
    static constexpr int MaxSearchedFolders = 1000;
    static constexpr int MaxSearchedEntries = 50000;

    // The package's file name without every ".tar.gz", then every ".tgz",
    // in any case.
    static QString packageBaseName(const QString &packagePath);

Q_SIGNALS:
    void upgradeSelectionTypesChanged();
    // A medium came or went, or a look found another list of packages.
    void updateFilesChanged();
    // The four file lists (fileSelectListOne() to Four()) hold other files.
    void fileSelectListsChanged();
    void searchingPackagesChanged();
    void checkingUpgradeFileChanged();
    // checkUpgradeFile() is done: ok as setUpgradeFile() answers.
    void upgradeFileChecked(bool ok);
    void boardSelectTextOneChanged();
    void boardSelectTextTwoChanged();
    void coreSelectTextOneChanged();
    void coreSelectTextTwoChanged();
    void coreSelectTypeTextChanged();
    void coreSelectTypeTextOneChanged();
    void coreSelectTypeTextTwoChanged();
    void fileSelectTextOneChanged();
    void fileSelectTextTwoChanged();
    void summaryTextOneChanged();
    void summaryTextTwoChanged();
    void totalProgressChanged();
    void overallProgressStateChanged();
    void cpuOneStateChanged(int board);
    void cpuTwoStateChanged(int board);
    void updateFailure();
    void updateSuccessful();

protected:
    // Whether the current user may update the firmware, a package's
    // unpacking included; false with a warning. Anyone here.
    virtual bool mayUpdate() const;

    void clearBoardSelectionList();

    int m_fileType = 0;
    QList<BoardSelection *> m_boardSelectionList; // owned
    QList<PackageFile> m_packageFiles;
    QString m_releaseVersion;
    QString m_extractionFolder;
    // The media roots and their user folders: what tells a medium came or
    // went, with the mount table.
    QFileSystemWatcher m_watcher;

private:
    struct Unpacking;
    // What unpacking upgradeFile needs, made in this thread.
    Unpacking unpackingOf(const QString &upgradeFile) const;
    // Unpacks the package into its folder below the extraction root and
    // reads its record, in any thread. A package that fails leaves no
    // folder, and its reason.
    static bool unpackPackage(Unpacking &unpacking);
    // Takes the package record of an unpacking that ended.
    bool takeUnpacked(Unpacking &unpacking, bool ok);
    void removeUnpackedPackage();
    // Removes the default extraction root while it holds no package: no
    // empty folder stays in the temporary folder between packages.
    void releaseDefaultExtractionRoot();
    void startPackageSearch() const;
    void packagesFound(const QStringList &packages);
    void mediaChanged();

    QString m_extractionRoot;
    QString m_upgradeFileError;
    mutable std::unique_ptr<QTemporaryDir> m_defaultExtractionRoot;
    QString m_archiverProgram = QStringLiteral("7z");
    int m_archiverTimeout = 5 * 60 * 1000;
    qint64 m_unpackLimit = MaxUnpackedBytes;

    // Set when the presenter goes: an unpacking ends soon after.
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    // The packages the last look found, and whether the screens have read
    // them since.
    mutable QStringList m_packages;
    mutable bool m_packagesUnread = false;
    mutable bool m_searching = false;
    bool m_searchAgain = false; // a medium came or went during the look
    mutable BackgroundWork m_packageLook{this};
    bool m_checking = false;
    std::thread m_unpack;
};

} // namespace Pelmora
