#pragma once

#include <iupdatewizardpresenter.h>
#include <statusrecords.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

class CanMessage;

namespace Model {

class DataModel;

// One image file of an update: its path (at most 120 characters) and size.
struct UpgradeFile
{
    QString path;
    int size = 0;
};

// What a board last reported about its two CPUs (or what the machine
// expects it to report after a request).
struct UpgradeReply
{
    int cpuOneState = 0;
    int cpuTwoState = 0;
    int errorCode = 0;
    bool answered = false; // the board replied since the last start
};

// Runs a firmware update of the monitoring boards over the bus, one tick a
// second: for each image kind (boot loader first, then application) it
// prepares the boards, then for CPU 1 and CPU 2 in turn asks whether the
// image is needed, has the file transferred through the firmware update
// record of the store, and tells the boards to verify and to program it.
// At the end it writes the release version into the record, restarts the
// boards and compares the version each board reports.
//
// Every wait for the boards and every transfer has a countdown, as the
// preparing of the boards has: a board that never answers, or a transfer
// nobody serves, fails the update within seconds instead of holding the
// machine (and the wizard over the whole screen) where it is. Results go
// to the data model's firmware update object.
//
// Everything runs on the GUI thread except handleUpgradeReply(), which runs
// wherever the bus dispatches.
class SystemUpgradeSM : public QObject
{
    Q_OBJECT
public:
    enum State {
        Idle = 0,
        CheckCpuOne,
        WaitCpuOne,
        SendCpuOne,
        VerifyCpuOne,
        ProgramCpuOne,
        FileNotFound,
        CheckCpuTwo,
        WaitCpuTwo,
        SendCpuTwo,
        VerifyCpuTwo,
        ProgramCpuTwo,
        WriteVersion,
        Error,
        Restart,
        CheckVersion,
        Complete,
        Prepare,
        NumStates
    };

    static constexpr int BytesPerTick = 5900;
    // The largest image file an update sends; real ones hold some hundred
    // kilobytes.
    static constexpr qint64 MaxImageBytes = qint64(16) << 20;
    static constexpr int NumAddresses = 64;
    // Ticks a board may take to reach the CPU state a step waits for;
    // twice the preparing countdown, as programming takes the longest.
    static constexpr int DefaultWaitTickLimit = 30;
    // Ticks a transfer may take beyond twice what its file needs at
    // BytesPerTick.
    static constexpr int DefaultTransferTickLimit = 15;

    // model is not owned; frames, records and results go through it.
    explicit SystemUpgradeSM(DataModel *model, QObject *parent = nullptr);
    ~SystemUpgradeSM() override;

    // Starts an update of the boards; files are CPU 1 boot loader, CPU 1
    // application, CPU 2 boot loader, CPU 2 application. False (with a
    // result posted for the first board, and startRefusal() saying why)
    // when busy, with fewer than four files, with no board selected, when
    // an image the update sends is there but no regular file of at most
    // MaxImageBytes, or when its path or the release version does not fit
    // the firmware update record whole (Latin-1, within the field). A
    // refused start changes nothing of the machine. An image file that is
    // not there is sent as one of no bytes: the unit's side reports it
    // missing.
    bool startUpgrade(const QList<Pelmora::BoardSelection> &boards, const QStringList &files,
                      const QString &releaseVersion);
    // Why the last start was refused, in words for the user; empty after a
    // start that was not.
    QString startRefusal() const { return m_startRefusal; }
    // Ends a running update through the error and restart states, without
    // waiting for ticks; nothing happens while idle.
    void stop();

    int state() const { return m_state; }
    int previousState() const { return m_previousState; }
    float progress() const { return m_progress; }
    QString stateText(int state) const;

    int cores() const { return m_cores; }
    int types() const { return m_types; }
    float totalWork() const { return m_totalWork; }
    int countdown() const { return m_countdown; }
    const QList<UpgradeFile> &files() const { return m_files; }
    QString releaseVersion() const { return m_releaseVersion; }
    bool isRunning() const;

    // Ticks a wait for the boards (states 1, 2, 4, 5, 8, 10, 11) may last
    // before the update fails.
    int waitTickLimit() const { return m_waitTickLimit; }
    void setWaitTickLimit(int ticks) { m_waitTickLimit = ticks; }
    // Ticks a transfer (states 3, 9) may last beyond twice what its file
    // needs; transferTicks() is the whole countdown of a file.
    int transferTickLimit() const { return m_transferTickLimit; }
    void setTransferTickLimit(int ticks) { m_transferTickLimit = ticks; }
    int transferTicks(const UpgradeFile &file) const;
    // Milliseconds between two ticks, 1000 by default.
    int tickInterval() const;
    void setTickInterval(int msecs);

    // The process-wide table of board replies, by bus address.
    static UpgradeReply reply(int address);
    // Whether the board (a board number) replied since the last start, and
    // whether any selected board of the last start did: a board that never
    // replied is not there for the update, whatever the machine expected.
    bool boardAnswered(int board) const;
    bool anyBoardAnswered() const;
    // Bus handler of the upgrade replies: 1 when stored, 0 for a source
    // address outside the table.
    static int handleUpgradeReply(CanMessage *frame);

public Q_SLOTS:
    // One tick.
    void procState();

Q_SIGNALS:
    void statusChanged();
    void progressChanged();

private:
    void setState(int state);
    void act(bool applicationPass);
    void updateProgress(bool applicationPass);
    void computeTotalWork();
    void prepareBoards(bool applicationPass);
    void checkReplies(bool applicationPass);
    void endPass(bool applicationPass);
    // Fails the boards that did not get where the current state waits for.
    void expire(bool applicationPass);
    bool versionsMatch();

    bool takesPart(const Pelmora::BoardSelection &entry, bool applicationPass) const;
    // The board's bus address, or -1 outside 0 to 63.
    static int addressOf(const Pelmora::BoardSelection &entry);
    // Every taking-part entry has the CPU state (cpu 0 or 1).
    bool allAt(int cpu, int value, bool applicationPass) const;
    // Every entry with an address is at 1 when it takes part, else 0.
    bool allReady(bool applicationPass) const;
    void sendUpgradeRequests(int image, int command, int value, int cpu, int presetState,
                             bool applicationPass);
    void sendBoardMode(int address, int mode);
    void sendRestartBroadcast();
    void post(int type, int board, int value);
    void readRecord();
    void writeRecord();
    static void print(const QString &line);

    QPointer<DataModel> m_model; // not owned
    int m_subscription = -1;
    int m_sourceAddress = 0;
    int m_state = Idle;
    int m_previousState = Idle;
    float m_progress = 0;
    float m_lastTransferShare = 0;
    float m_lastEmittedProgress = 0;
    QTimer *m_timer; // child
    QList<UpgradeFile> m_files;
    QString m_releaseVersion;
    QList<Pelmora::BoardSelection> m_boards;
    int m_cores = 0;
    int m_types = 0;
    FirmwareUpdateRecord m_record;
    quint16 m_fcs = 0;
    int m_countdown = 0;
    bool m_sendRestart = true;
    float m_totalWork = 0;
    int m_stateTicks = 0;
    int m_waitTickLimit = DefaultWaitTickLimit;
    int m_transferTickLimit = DefaultTransferTickLimit;
    QString m_startRefusal;
};

} // namespace Model
