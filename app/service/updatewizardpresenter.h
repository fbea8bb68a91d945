#pragma once

#include "systemupgradesm.h"

#include <folderlook.h>
#include <iupdatewizardpresenter.h>

#include <QList>
#include <QMetaObject>
#include <QStringList>

namespace Model {
class DataModel;
}

namespace App {

// The firmware update wizard over the unit: which boards can be updated
// (those whose bus node communicates), their names and reported versions,
// what a package implies for each CPU, the image files on disk, and the
// update run through the state machine, whose state and progress it
// relays to the wizard. Writes the update's audit events (2 initiating,
// 3 complete, 4 failed).
//
// Starting an update needs the service role.
class UpdateWizardPresenter : public Pelmora::IUpdateWizardPresenter
{
    Q_OBJECT
public:
    // model is not owned and outlives the presenter.
    explicit UpdateWizardPresenter(Model::DataModel *model);
    ~UpdateWizardPresenter() override;

    // Both keep what the update reached once it failed, until updateFinished.
    double totalProgress() const override;
    QString overallProgressState() const override;
    // The boards whose node communicates; while the wizard runs (from
    // initSelectedList to updateFinished) the boards of its selection list,
    // so that a position means the same board on every page and in the
    // update, whatever the nodes do meanwhile.
    QList<int> getBoardList() override;
    QString getBoardName(int boardIndex) override;
    QString getBoardVersion(int boardIndex) override;
    QStringList getCoreSelectTypeList() override;
    bool fileSelectionListRequired(int listNumber, int coreSelect, int typeSelect) override;
    // A package's file, else the image files found below the working
    // folder: looked for once a wizard session (from initSelectedList to
    // updateFinished), in a thread of its own and within ImageLookBounds;
    // empty until the look ends, which fileSelectListsChanged() tells.
    QStringList fileSelectListOne() override;
    QStringList fileSelectListTwo() override;
    QStringList fileSelectListThree() override;
    QStringList fileSelectListFour() override;
    // A CPU's last reported state; "Waiting" while the update may still
    // reach it, "Not Updated" when it takes no part in the update or the
    // update ended without a word from it.
    QString getCPUOneState(int board) override;
    QString getCPUTwoState(int board) override;
    // Why the update failed: why its start was refused; else that no board
    // answered (or which boards did not), a line per failed board, then the
    // step the update failed at.
    QString getFailMessage() override;
    void startUpgrade(bool custom, int core, int type, int fileOne, int fileTwo, int fileThree, int fileFour,
                      const QString &releaseVersion) override;
    // Also stops an update that still runs.
    void updateFinished() override;
    void initSelectedList(bool processPackageFile) override;
    int initCoreSelectIndex() override;
    int initTypeSelectIndex() override;

    // How far the look for image files goes below the working folder: they
    // are put there, or a folder or two down, and a working folder of many
    // folders or files must not keep a look going for long.
    static constexpr Pelmora::LookBounds ImageLookBounds{3, 1000, 50000};

    Model::SystemUpgradeSM &upgradeSM() { return m_upgradeSM; }
    QString updateStatusText(int board) const;
    // A board's CPU state before anything was reported or posted for it.
    static constexpr int NoState = -1;
    // "Waiting" for NoState, "Invalid" for a code no CPU state has.
    static QString cpuStateText(int code);

public Q_SLOTS:
    void handleOverallStateChange();
    void handleOverallProgressChange();
    void handleCPUOneStateChange(int board);
    void handleCPUTwoStateChange(int board);

private:
    QStringList fileList(QStringList &list, int packageEntry, int imageList);
    // Forgets the image files found, and stops a look for them.
    void forgetImageFiles();
    static QString fileAt(const QStringList &list, int index);
    void disconnectCpuStateConnections();
    void logAudit(int type, const QString &text) const;
    bool hasServiceRole() const;
    bool mayUpdate() const override;
    // An update that did not start, for reason: the page shows the failure.
    void reportStartFailure(const QString &reason);
    QString cpuState(int board, int cpu);
    // Whether the update of the session flashes the board's CPU (0 or 1).
    bool takesPart(int board, int cpu) const;
    // Has the page read every board's CPU states again.
    void announceCpuStates();
    // Boards with a posted result, in board order.
    QList<int> resultBoards() const;

    Model::DataModel *m_model; // not owned
    int m_fileOne = 0;
    int m_fileTwo = 0;
    int m_fileThree = 0;
    int m_fileFour = 0;
    QStringList m_fileListOne;
    QStringList m_fileListTwo;
    QStringList m_fileListThree;
    QStringList m_fileListFour;
    // The image files below the working folder, by list, once looked for.
    QList<QStringList> m_imageFiles;
    bool m_imageLookStarted = false;
    Pelmora::BackgroundWork m_imageLook{this};
    QList<int> m_boardList;
    bool m_boardListKept = false; // the wizard's list, not walked again
    QList<QMetaObject::Connection> m_cpuStateConnections;
    bool m_stopping = false;
    bool m_started = false; // the wizard's session started its update
    bool m_failed = false;  // the running or last update failed
    QString m_startRefusal; // why the last start was refused
    QString m_failedStep; // the step the last update failed at
    Model::SystemUpgradeSM m_upgradeSM; // last: built after the members it may signal into
};

} // namespace App
