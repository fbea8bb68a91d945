/*
 * Runs a firmware update of the unit's boards as a state machine driven by a timer. startUpgrade()
 * checks the request and enters Prepare; from then on procState() updates the progress on each
 * tick, lets act() do the current state's step and counts ticks spent without a change. Boards are
 * commanded by bus frames and their replies land in a process-wide table, while image files are
 * handed over through the firmware update record. Boot loaders go before applications and, within
 * a pass, CPU 1 before CPU 2. Error leads through Restart back to Idle; the normal path goes
 * through the version check.
 */
#include "systemupgradesm.h"

#include "logging.h"

#include <about.h>
#include <boundedfile.h>
#include <canmessage.h>
#include <canmessagerouter.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <firmwareupdate.h>
#include <gbldata.h>
#include <isettings.h>
#include <moduleindex.h>
#include <stringvalue.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace Model {

namespace {

using Unit = App::ConfigureUnitPresenter;

// Expected ticks per state.
constexpr int Weights[SystemUpgradeSM::NumStates] = {0, 2, 2, 0, 6, 4, 0, 2, 2, 0, 6, 4, 3, 0, 4, 15, 0, 5};

// The two services 10 and 11 are the two directions of one dialogue: requests go out with 10 to a
// single board, replies are subscribed to with 11.
enum Frame {
    UpgradeRequestClass = 1,
    UpgradeRequestService = 10,
    UpgradeReplyService = 11,
    BoardModeClass = 0,
    BoardModeService = 2,
    BroadcastAddress = 63,
};

// The order in which a CPU is taken through an image: CheckNeed before the file transfer, Verify
// with the transferred file's checksum, then Program.
enum Command { CheckNeed = 1, Verify = 2, Program = 3 };
enum BoardMode { ModeRestart = 1, ModeSitOut = 2, ModeTakePart = 3 };
// CheckNeed is answered by XferReady, Verify by VerifyComplete and Program by FlashComplete. A CPU
// seen at ReadyForProg in the middle of that sequence has fallen back to its start, which
// checkReplies() treats as a failure.
enum CpuState { CpuIdle = 0, ReadyForProg = 1, XferReady = 2, VerifyComplete = 5, FlashComplete = 7, CpuFail = 8 };
enum ResultCode {
    FileTransferFailure = 1,
    RebootFailure = 100,
    StoppedCommunication = 101,
    VersionMismatch = 102,
    NoUpdateRequired = 103,
    UnknownStartFailure = 104,
};
// The hand-over protocol of the record: the machine writes TransferRequested, and an image
// transfer ends when it reads back Done or ImageMissing.
enum RecordState { TransferRequested = 1, ImageMissing = 2, Done = 4 };
enum RecordType { ApplicationImage = 0, BootLoaderImage = 1, PackageVersion = 2 };

// Written by the bus handler, read by the machine: one word per field.
struct ReplySlot
{
    std::atomic<int> cpuOneState{0};
    std::atomic<int> cpuTwoState{0};
    std::atomic<int> errorCode{0};
    // A reply came since the update started: the presets above say nothing
    // of whether the board is there.
    std::atomic<bool> answered{false};
};

std::array<ReplySlot, SystemUpgradeSM::NumAddresses> &replyTable()
{
    // One table for the process, built on first use and not owned by a machine, since the bus
    // handler has no object to write to. Two machines would share it, so startUpgrade() resets it.
    static std::array<ReplySlot, SystemUpgradeSM::NumAddresses> table;
    return table;
}

std::atomic<int> &cpuSlot(int address, int cpu)
{
    // The address is not checked here; callers pass what addressOf() returned and skip -1 first.
    ReplySlot &slot = replyTable()[size_t(address)];
    return cpu == 0 ? slot.cpuOneState : slot.cpuTwoState;
}

int choice(const Pelmora::BoardSelection &entry, int cpu)
{
    // An entry without a choice for this CPU counts as 0, application, just as startUpgrade()
    // counts it. The kinds are 0 application, 1 boot loader, 2 both and 3 neither.
    return cpu < entry.cpuTypes.size() ? entry.cpuTypes.at(cpu) : 0;
}

bool isWaitState(int state)
{
    // The states that may last several ticks while boards answer. CheckCpuTwo is left out because
    // act() moves on from it within one tick, Prepare and CheckVersion because they run their own
    // countdown.
    switch (state) {
    case SystemUpgradeSM::CheckCpuOne:
    case SystemUpgradeSM::WaitCpuOne:
    case SystemUpgradeSM::VerifyCpuOne:
    case SystemUpgradeSM::ProgramCpuOne:
    case SystemUpgradeSM::WaitCpuTwo:
    case SystemUpgradeSM::VerifyCpuTwo:
    case SystemUpgradeSM::ProgramCpuTwo:
        return true;
    default:
        return false;
    }
}

bool isTransferState(int state)
{
    return state == SystemUpgradeSM::SendCpuOne || state == SystemUpgradeSM::SendCpuTwo;
}

// The file a transfer state sends: CPU 1 boot loader, CPU 1 application,
// CPU 2 boot loader, CPU 2 application.
int transferFile(int state, bool applicationPass)
{
    // In the application pass SendCpuTwo gives 2 + 1 = 3, the fourth file. The same order is used
    // for the file list in startUpgrade().
    return (state == SystemUpgradeSM::SendCpuTwo ? 2 : 0) + (applicationPass ? 1 : 0);
}

QString text(const char *source)
{
    return QCoreApplication::translate("Model::SystemUpgradeSM", source);
}

// The first character of text beyond Latin-1 as a message names it, the
// euro sign as “€” (U+20AC); empty when every character is Latin-1.
QString firstBeyondLatin1(const QString &text)
{
    // Going through UCS-4 keeps a surrogate pair together, so a character above U+FFFF is named
    // whole and not as half of itself. Padding applies to short codes: 0x100 is shown as U+0100.
    for (const uint point : text.toUcs4()) {
        if (point > 0xff)
            return QStringLiteral("\u201c%1\u201d (U+%2)")
                .arg(QString::fromUcs4(&point, 1),
                     QString::number(point, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    return {};
}

// Why a text cannot go into a Latin-1 field of the firmware update record
// that holds `room` characters (and a closing zero): longer, or holding a
// character of another kind, it would not reach the unit's side as it is.
// Empty when it fits. what: the text as a message names it.
QString latin1FieldRefusal(const QString &what, const QString &value, int room)
{
    // The character check comes first, so the length test below sees Latin-1 text only, where one
    // QString unit becomes exactly one byte in the field.
    const QString beyond = firstBeyondLatin1(value);
    if (!beyond.isEmpty())
        return text("%1 holds %2, which the firmware update record cannot carry: it takes Latin-1 characters only.")
            .arg(what, beyond);
    if (value.size() > room)
        return text("%1 has %2 characters; the firmware update record carries at most %3.")
            .arg(what)
            .arg(value.size())
            .arg(room);
    return {};
}

// An image file as the update takes it: its size, or why it cannot be
// sent.
struct ImageFile
{
    int size = 0;
    QString refusal;
};

// The image at path, opened as a file from outside is (qel::openBoundedFile):
// never waiting on what is no regular file, and at most MaxImageBytes. Its
// path goes to the unit's side in the firmware update record, which holds
// it in Latin-1 with a closing zero: a longer path, or one of other
// characters, would name another file there. A file that is not there
// has the size 0 (the unit's side says it is missing); so has no path.
ImageFile imageFile(const QString &path)
{
    ImageFile image;
    if (path.isEmpty())
        return image;
    const QString shown = Pelmora::ISettings::shownText(path);
    image.refusal = latin1FieldRefusal(text("The image file path %1").arg(shown),
                                       path, int(sizeof(FirmwareUpdateRecord::imageFile)) - 1);
    if (!image.refusal.isEmpty())
        return image;
    QFile file;
    QString error;
    // A path that fails to open but exists is refused with the reason; one that does not exist
    // keeps size 0 and no refusal, so the update starts and can end in FileNotFound.
    if (qel::openBoundedFile(path, SystemUpgradeSM::MaxImageBytes, file, &error))
        image.size = int(file.size());
    else if (QFileInfo::exists(path))
        image.refusal = text("The image file %1 cannot be read: %2.").arg(shown, error);
    return image;
}

void copyLatin1(char *target, size_t size, const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    // Clearing the whole field first removes the rest of a longer earlier text and supplies the
    // closing zero. At most size - 1 bytes are copied: a field of 4 takes "abc" from "abcdef". The
    // size must be at least 1.
    std::memset(target, 0, size);
    std::memcpy(target, bytes.constData(), std::min(size - 1, size_t(bytes.size())));
}

} // namespace

SystemUpgradeSM::SystemUpgradeSM(DataModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_timer(new QTimer(this))
{
    setState(Idle);
    m_timer->setObjectName(QStringLiteral("upgradeTick"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &SystemUpgradeSM::procState);
    if (m_model && m_model->router()) {
        // The handler captures nothing, because replies go into the shared table and not into this
        // object. The returned id is kept for the destructor.
        m_subscription = m_model->router()->subscribe(UpgradeRequestClass, -1, BroadcastAddress, UpgradeReplyService,
                                                      false, [](CanMessage *frame) { handleUpgradeReply(frame); });
    }
    readRecord();
    // No update is running in a machine just built, so a mark left set in the record is cleared.
    // The record is read first to keep its other fields.
    m_record.updateInProcess = 0;
    writeRecord();
}

SystemUpgradeSM::~SystemUpgradeSM()
{
    // A negative id means there was no subscription to give back.
    if (m_model && m_model->router() && m_subscription >= 0)
        m_model->router()->unsubscribe(m_subscription);
}

bool SystemUpgradeSM::isRunning() const
{
    return m_state != Idle;
}

int SystemUpgradeSM::tickInterval() const
{
    return m_timer->interval();
}

void SystemUpgradeSM::setTickInterval(int msecs)
{
    // At least 1 ms: a QTimer with interval 0 fires whenever the event loop is idle, and
    // tick-based limits would run out almost at once.
    m_timer->setInterval(std::max(1, msecs));
}

int SystemUpgradeSM::transferTicks(const UpgradeFile &file) const
{
    // Rounds up, so a file one byte longer than BytesPerTick needs 2 ticks and is given 4 on top
    // of the fixed limit. The sum is made in 64 bits, as a size near the int maximum would
    // overflow.
    const int needed = int((qint64(file.size) + BytesPerTick - 1) / BytesPerTick);
    return m_transferTickLimit + 2 * needed;
}

UpgradeReply SystemUpgradeSM::reply(int address)
{
    if (address < 0 || address >= NumAddresses)
        return {};
    const ReplySlot &slot = replyTable()[size_t(address)];
    return {slot.cpuOneState.load(), slot.cpuTwoState.load(), slot.errorCode.load(), slot.answered.load()};
}

bool SystemUpgradeSM::boardAnswered(int board) const
{
    // Only the board number matters to addressOf(); the empty choices and the selected mark just
    // complete the entry.
    const int address = addressOf({board, {}, true});
    return address >= 0 && reply(address).answered;
}

bool SystemUpgradeSM::anyBoardAnswered() const
{
    for (const Pelmora::BoardSelection &entry : qAsConst(m_boards)) {
        if (entry.selected && boardAnswered(entry.board))
            return true;
    }
    return false;
}

int SystemUpgradeSM::handleUpgradeReply(CanMessage *frame)
{
    if (!frame || frame->SrcMAC >= NumAddresses)
        return 0;
    // Joins two bytes, low byte first: 0x05 0x00 is 5, VerifyComplete. The frame carries the CPU 1
    // state, the CPU 2 state and an error code in that order.
    const auto word = [frame](int i) { return int(frame->data[i]) | int(frame->data[i + 1]) << 8; };
    ReplySlot &slot = replyTable()[frame->SrcMAC];
    slot.cpuOneState = word(0);
    slot.cpuTwoState = word(2);
    slot.errorCode = word(4);
    slot.answered = true;
    return 1;
}

// Starts an update or refuses it, with the reason kept in m_startRefusal. Nothing of the machine's
// plan changes until the last check has passed, so a refused start leaves files, boards and state
// as they were. files holds the boot loader and application for CPU 1, then the same for CPU 2.
bool SystemUpgradeSM::startUpgrade(const QList<Pelmora::BoardSelection> &boards, const QStringList &files,
                                   const QString &releaseVersion)
{
    const int firstBoard = boards.isEmpty() ? 0 : boards.first().board;
    m_startRefusal.clear();
    const auto refuse = [this, firstBoard](int result, const QString &reason) {
        m_startRefusal = reason;
        print(QStringLiteral("SystemUpgradeSM: ") + reason);
        post(model::FirmwareUpdate::UpdateResult, firstBoard, result);
        return false;
    };
    if (m_state != Idle) {
        // Its reason goes to the caller; the line printed is the one the
        // unit's tools look for.
        print(QStringLiteral("SystemUpgradeSM: The SystemUpdate service is already running"));
        m_startRefusal = text("Another firmware update is still running.");
        post(model::FirmwareUpdate::UpdateResult, firstBoard, UnknownStartFailure);
        return false;
    }
    if (files.size() < 4)
        return refuse(UnknownStartFailure, text("The update was not given its four image files."));
    // The version goes into the record as the image paths do.
    const QString version = releaseVersion.trimmed();
    const QString versionRefusal =
        version.isEmpty() ? QString()
                          : latin1FieldRefusal(text("The release version %1").arg(Pelmora::ISettings::shownText(version)),
                                               version, int(sizeof(FirmwareUpdateRecord::version)) - 1);
    QList<UpgradeFile> taken;
    QStringList refusals;
    // Refusals are collected here without acting on them, since an unusable file matters only if
    // some selected board is to get it. That is known after the boards have been counted.
    for (const QString &path : files) {
        const ImageFile image = imageFile(path);
        taken.append({path, image.size});
        refusals.append(image.refusal);
    }

    int cores = 0;
    int types = 0;
    bool anySelected = false;
    // Collects what the selected boards need as two bit sets: cores has 1 for CPU 1 and 2 for CPU
    // 2, types has 1 for boot loader and 2 for application. A board with choices {0, 3} adds cores
    // 1 and types 2.
    for (const Pelmora::BoardSelection &entry : boards) {
        if (!entry.selected)
            continue;
        anySelected = true;
        for (int cpu = 0; cpu < 2; ++cpu) {
            if (cpu >= entry.cpuTypes.size()) {
                cores |= 1 << cpu;
                types |= 2;
                continue;
            }
            const int kind = entry.cpuTypes.at(cpu);
            if (kind == 3)
                continue;
            cores |= 1 << cpu;
            if (kind == 0)
                types |= 2;
            else if (kind == 1)
                types |= 1;
            else if (kind == 2)
                types |= 3;
        }
    }
    if (!anySelected)
        return refuse(NoUpdateRequired, text("No board is to be updated: none was chosen, or none needs the update."));
    // The images the update sends: one the unit's side could not take as
    // it was chosen is sent to no board.
    for (int index = 0; index < 4; ++index) {
        // index / 2 is the CPU and an even index is a boot loader. Index 3 thus needs the CPU 2
        // bit and the application bit, and its refusal is ignored when either is missing.
        const bool sent = (cores & (1 << (index / 2))) && (types & (index % 2 == 0 ? 1 : 2));
        if (sent && !refusals.at(index).isEmpty())
            return refuse(UnknownStartFailure, refusals.at(index));
    }
    if (!versionRefusal.isEmpty())
        return refuse(UnknownStartFailure, versionRefusal);

    m_files = taken;
    m_boards = boards;
    m_releaseVersion = version.left(32);
    m_cores = cores;
    m_types = types;
    // Leaves Idle before progressChanged goes out, so a listener asking isRunning() already gets
    // true. Prepare follows once the boards have been addressed.
    setState(CheckCpuOne);
    m_progress = 0;
    m_lastTransferShare = 0;
    m_lastEmittedProgress = 0;
    Q_EMIT progressChanged();
    for (ReplySlot &slot : replyTable()) {
        // 9 is no value of CpuState, so a slot left over from an earlier run matches no awaited
        // state. prepareBoards() then sets the slots of the listed boards.
        slot.cpuOneState = 9;
        slot.cpuTwoState = 9;
        slot.errorCode = 0;
        slot.answered = false;
    }
    print(QStringLiteral("Start upgrade: cores = %1; type = %2").arg(m_cores).arg(m_types));
    readRecord();
    m_record.updateInProcess = 1;
    writeRecord();
    computeTotalWork();
    m_timer->start();
    // A boot loader pass comes first if any board wants one; otherwise the update starts with the
    // application pass.
    prepareBoards(!(m_types & 1));
    setState(Prepare);
    m_sendRestart = true;
    return true;
}

void SystemUpgradeSM::stop()
{
    if (m_state == Idle)
        return;
    qCInfo(lcService) << "firmware update stopped in state" << m_state;
    // Already failing: entering the error state again would forget where
    // the failure came from.
    if (m_state != Error)
        setState(Error);
    // The error and restart states need no ticks: 13 leads to 14 leads to 0.
    for (int step = 0; step < 3 && m_state != Idle; ++step)
        act(!(m_types & 1));
}

QString SystemUpgradeSM::stateText(int state) const
{
    // m_types loses its boot loader bit when that pass ends, so the same state is then described
    // with the word application.
    const bool bootLoader = m_types & 1;
    const QString kind = bootLoader ? QStringLiteral("boot loader") : QStringLiteral("application");
    QString text;
    switch (state) {
    case CheckCpuOne: text = QStringLiteral("Checking need for %1 for CPU 1").arg(kind); break;
    case WaitCpuOne: text = QStringLiteral("Waiting for CPU 1"); break;
    case SendCpuOne: text = QStringLiteral("Sending %1 to CPU 1").arg(kind); break;
    case VerifyCpuOne: text = QStringLiteral("Verifying %1 for CPU 1").arg(kind); break;
    case ProgramCpuOne: text = QStringLiteral("Programming %1 CPU 1").arg(kind); break;
    case FileNotFound:
        text = QStringLiteral("%1 file not found")
                   .arg(bootLoader ? QStringLiteral("Boot loader") : QStringLiteral("Application"));
        break;
    case CheckCpuTwo: text = QStringLiteral("Checking need for %1 for CPU 2").arg(kind); break;
    case WaitCpuTwo: text = QStringLiteral("Waiting for CPU 2"); break;
    case SendCpuTwo: text = QStringLiteral("Sending %1 to CPU 2").arg(kind); break;
    case VerifyCpuTwo: text = QStringLiteral("Verifying %1 for CPU 2").arg(kind); break;
    case ProgramCpuTwo: text = QStringLiteral("Programming %1 CPU 2").arg(kind); break;
    case WriteVersion: text = QStringLiteral("Write package version"); break;
    case Error: text = QStringLiteral("Error encountered, Cancelling"); break;
    case Restart: text = QStringLiteral("Restarting boards"); break;
    case CheckVersion: text = QStringLiteral("Checking version"); break;
    case Complete: text = QStringLiteral("Complete, Successful"); break;
    case Prepare: text = QStringLiteral("Preparing boards"); break;
    default: text = QStringLiteral("Idle"); break;
    }
    // The kind has been filled in before the lookup, so a translation needs whole sentences as
    // keys, such as "Sending boot loader to CPU 1" and its application twin.
    return QCoreApplication::translate("Model::SystemUpgradeSM", text.toLatin1().constData());
}

void SystemUpgradeSM::procState()
{
    const bool applicationPass = !(m_types & 1);
    // Runs before act(), so this tick is credited to the state it was spent in, and a finished
    // update shows 100 before the timer stops.
    updateProgress(applicationPass);
    if (m_state < Idle || m_state >= NumStates)
        return;
    const int before = m_state;
    act(applicationPass);
    if (m_state != before)
        return;
    // Still where it was: a board is late or the transfer is not served.
    const bool waiting = isWaitState(m_state);
    const bool transferring = isTransferState(m_state);
    if (!waiting && !transferring)
        return;
    // A transfer is given time by file size, as a large image keeps the state unchanged for long;
    // a wait for boards has one fixed limit.
    const int limit = transferring ? transferTicks(m_files.value(transferFile(m_state, applicationPass)))
                                   : m_waitTickLimit;
    if (++m_stateTicks >= limit)
        expire(applicationPass);
}

void SystemUpgradeSM::act(bool applicationPass)
{
    // Shifts the image number in a request: 2 - bootPass is 2 for the CPU 1 application and 1 for
    // its boot loader, 4 - bootPass is 4 and 3 for CPU 2. That is the file index plus one.
    const int bootPass = applicationPass ? 0 : 1;
    switch (m_state) {
    case Idle:
        break;
    case CheckCpuOne:
        if (!(m_cores & 1)) {
            setState(CheckCpuTwo);
            break;
        }
        {
            // Unselected boards are included: they must be idle before the others are asked.
            // checkReplies() may move to Error, so the request goes out only if the state is
            // unchanged.
            const bool ready = allReady(applicationPass);
            checkReplies(applicationPass);
            if (!ready || m_state != CheckCpuOne)
                break;
        }
        sendUpgradeRequests(2 - bootPass, CheckNeed, 0, 0, XferReady, applicationPass);
        setState(WaitCpuOne);
        break;
    case WaitCpuOne:
    case WaitCpuTwo: {
        const int cpu = m_state == WaitCpuOne ? 0 : 1;
        if (!allAt(cpu, XferReady, applicationPass)) {
            if (cpu == 1)
                checkReplies(applicationPass);
            break;
        }
        // Fills in the order for the unit's side: path, kind and CPU first, the state
        // TransferRequested last, then one write for the whole record. The read keeps fields this
        // step does not set, such as updateInProcess.
        readRecord();
        const UpgradeFile &file = m_files.at(cpu * 2 + (applicationPass ? 1 : 0));
        copyLatin1(m_record.imageFile, sizeof m_record.imageFile, file.path);
        m_record.progressPercent = 0;
        m_record.type = applicationPass ? ApplicationImage : BootLoaderImage;
        m_record.coreNumber = quint16(cpu);
        m_record.state = TransferRequested;
        writeRecord();
        setState(cpu == 0 ? SendCpuOne : SendCpuTwo);
        if (cpu == 1)
            checkReplies(applicationPass);
        break;
    }
    case SendCpuOne:
    case SendCpuTwo: {
        const int cpu = m_state == SendCpuOne ? 0 : 1;
        readRecord();
        // Stops at 100: only the unit's side marks the transfer done.
        m_record.progressPercent = quint16(std::min(100, m_record.progressPercent + 10));
        writeRecord();
        if (m_record.state == Done) {
            // Keeps the checksum of the transferred file, because Verify sends it now and Program
            // sends it again after later ticks, when the record is no longer consulted.
            m_fcs = m_record.fcs;
            sendUpgradeRequests(cpu == 0 ? 2 - bootPass : 4 - bootPass, Verify, m_fcs, cpu, VerifyComplete,
                                applicationPass);
            setState(cpu == 0 ? VerifyCpuOne : VerifyCpuTwo);
        } else if (m_record.state == ImageMissing) {
            setState(FileNotFound);
        }
        // Runs after the transition, so an error code reported by a board overrides the state just
        // chosen and leads to Error.
        checkReplies(applicationPass);
        break;
    }
    case VerifyCpuOne:
    case VerifyCpuTwo: {
        const int cpu = m_state == VerifyCpuOne ? 0 : 1;
        if (allAt(cpu, VerifyComplete, applicationPass)) {
            sendUpgradeRequests(cpu == 0 ? 2 - bootPass : 4 - bootPass, Program, m_fcs, cpu, FlashComplete,
                                applicationPass);
            setState(cpu == 0 ? ProgramCpuOne : ProgramCpuTwo);
        }
        checkReplies(applicationPass);
        break;
    }
    case ProgramCpuOne:
        if (allAt(0, FlashComplete, applicationPass))
            setState(CheckCpuTwo);
        checkReplies(applicationPass);
        break;
    case FileNotFound:
        // The previous state is then FileNotFound and not Error, so Restart goes on to the version
        // check instead of ending the update.
        setState(Restart);
        break;
    case CheckCpuTwo:
        if (m_cores & 2) {
            sendUpgradeRequests(4 - bootPass, CheckNeed, 0, 1, XferReady, applicationPass);
            setState(WaitCpuTwo);
            checkReplies(applicationPass);
        } else {
            // No CPU 2 work in the whole update: the pass is over after CPU 1.
            endPass(applicationPass);
        }
        break;
    case ProgramCpuTwo:
        if (allAt(1, FlashComplete, applicationPass))
            endPass(applicationPass);
        checkReplies(applicationPass);
        break;
    case WriteVersion:
        readRecord();
        // A version has no file to transfer, so the machine does not wait for an answer but closes
        // the request itself one tick after endPass() made it.
        m_record.state = Done;
        writeRecord();
        setState(Restart);
        checkReplies(applicationPass);
        break;
    case Error:
        // No restart frame follows a failure or stop in a programming state, when a board may
        // still be writing its flash. Any other origin sends it.
        m_sendRestart = m_previousState != ProgramCpuOne && m_previousState != ProgramCpuTwo;
        setState(Restart);
        break;
    case Restart:
        if (m_sendRestart)
            sendRestartBroadcast();
        readRecord();
        m_record.updateInProcess = 0;
        writeRecord();
        // The path splits here: coming from Error ends the update, any other way in leads to the
        // version check.
        if (m_previousState != Error) {
            // Gives the boards time to start again: 14 ticks count down to 0 and the 15th compares
            // versions, matching the weight 15 of that state.
            m_countdown = 14;
            setState(CheckVersion);
        } else {
            m_timer->stop();
            setState(Idle);
        }
        break;
    case CheckVersion:
        if (m_countdown > 0) {
            --m_countdown;
            break;
        }
        setState(versionsMatch() ? Complete : Error);
        break;
    case Complete:
        m_timer->stop();
        setState(Idle);
        break;
    case Prepare: {
        // Works on a copy because prepareBoards() sets m_countdown back to 15. Without writing the
        // copy back, the repeats would restart the countdown. From 15 the orders are repeated at
        // 10, 5 and 0.
        int countdown = m_countdown;
        if (countdown == 0) {
            prepareBoards(applicationPass);
        } else {
            --countdown;
            if (countdown % 5 == 0)
                prepareBoards(applicationPass);
        }
        m_countdown = countdown;
        bool ready = true;
        for (const Pelmora::BoardSelection &entry : qAsConst(m_boards)) {
            const int address = addressOf(entry);
            if (address < 0)
                continue;
            // A board that sits out this pass must report idle, a participant that it is ready;
            // both are judged by CPU 1's state.
            const int expected = takesPart(entry, applicationPass) ? ReadyForProg : CpuIdle;
            if (reply(address).cpuOneState == expected)
                continue;
            ready = false;
            if (m_countdown == 0) {
                const int board = Unit::boardForNode(address, 0);
                post(model::FirmwareUpdate::UpdateResult, board, RebootFailure);
                post(model::FirmwareUpdate::CpuOneState, board, CpuFail);
                post(model::FirmwareUpdate::CpuTwoState, board, CpuIdle);
            }
        }
        checkReplies(applicationPass);
        // An error reply has already moved the machine to Error, and the transitions below must
        // not replace that.
        if (m_state != Prepare)
            break;
        if (m_countdown == 0)
            setState(Error);
        else if (ready)
            setState(CheckCpuOne);
        break;
    }
    default:
        break;
    }
}

// Strikes the finished kind from m_types and picks what follows. With both kinds, 3 becomes 2
// after the boot loader pass and the application pass starts in Prepare; 2 then becomes 0, and the
// version is written if there is one.
void SystemUpgradeSM::endPass(bool applicationPass)
{
    m_types &= applicationPass ? ~2 : ~1;
    if (m_types != 0) {
        // The kind left over can only be the application, as the boot loader pass goes first.
        prepareBoards(true);
        setState(Prepare);
    } else if (!m_releaseVersion.isEmpty()) {
        readRecord();
        copyLatin1(m_record.version, sizeof m_record.version, m_releaseVersion);
        m_record.coreNumber = 0;
        m_record.type = PackageVersion;
        m_record.state = TransferRequested;
        m_record.progressPercent = 0;
        writeRecord();
        setState(WriteVersion);
    } else {
        setState(Restart);
    }
}

// Ends a state that used up its ticks and names the boards responsible. After a stalled transfer
// that is every participant, since the file goes through the record and no single board is at
// fault; otherwise it is those not yet at the awaited state.
void SystemUpgradeSM::expire(bool applicationPass)
{
    const bool transfer = isTransferState(m_state);
    const int cpu = (m_state >= CheckCpuTwo && m_state <= ProgramCpuTwo) ? 1 : 0;
    int awaited = ReadyForProg;
    switch (m_state) {
    case WaitCpuOne:
    case WaitCpuTwo: awaited = XferReady; break;
    case VerifyCpuOne:
    case VerifyCpuTwo: awaited = VerifyComplete; break;
    case ProgramCpuOne:
    case ProgramCpuTwo: awaited = FlashComplete; break;
    default: break;
    }
    qCWarning(lcService) << "firmware update: state" << m_state << "ran out of ticks";
    for (const Pelmora::BoardSelection &entry : qAsConst(m_boards)) {
        const int address = addressOf(entry);
        if (address < 0)
            continue;
        const bool part = takesPart(entry, applicationPass);
        // The one state judged like allReady(): boards that sit out are also checked, for idle.
        if (m_state == CheckCpuOne) {
            if (reply(address).cpuOneState == (part ? ReadyForProg : CpuIdle))
                continue;
        } else if (!part || (!transfer && cpuSlot(address, cpu).load() == awaited)) {
            continue;
        }
        const int board = Unit::boardForNode(address, 0);
        post(model::FirmwareUpdate::UpdateResult, board, transfer ? FileTransferFailure : StoppedCommunication);
        post(cpu == 0 ? model::FirmwareUpdate::CpuOneState : model::FirmwareUpdate::CpuTwoState, board, CpuFail);
    }
    // Set after the loop, which still reads m_state. The expired state becomes the previous one,
    // from which Error decides on the restart frame.
    setState(Error);
}

void SystemUpgradeSM::updateProgress(bool applicationPass)
{
    if (m_state == Idle) {
        m_progress = 0;
    } else if (m_state == Error || m_state == Complete) {
        m_progress = 100;
    } else {
        if (isTransferState(m_state)) {
            FirmwareUpdateRecord record;
            GblDataReadFirmwareUpdateRecord(&record);
            if (record.progressPercent <= 100) {
                const float ticks = float(m_files.value(transferFile(m_state, applicationPass)).size)
                    / float(BytesPerTick);
                // The part of the bar this file has earned so far, of which only the growth is
                // added. With a total of 50 ticks and a file worth 20, 50 percent gives 20 points
                // and 60 percent gives 24, so 4 are added.
                const float share = (ticks / m_totalWork) * 100.0f * (float(record.progressPercent) / 100.0f);
                m_progress += share - m_lastTransferShare;
                m_lastTransferShare = share;
            }
        } else {
            // Clears the share, so the next file starts from 0 and not from the last one's end.
            m_lastTransferShare = 0;
            if (m_state >= 0 && m_state < NumStates && Weights[m_state] != 0)
                m_progress += 100.0f / m_totalWork;
        }
        m_progress = std::clamp(m_progress, 0.0f, 100.0f);
    }
    if (m_progress != m_lastEmittedProgress) {
        m_lastEmittedProgress = m_progress;
        Q_EMIT progressChanged();
    }
}

// Estimates the ticks of the whole update, the divisor of the progress. Both CPUs with one image
// kind come to 55, the sum of Weights, plus the files. Two kinds double the CPU states and add
// another 5 for Prepare. It cannot become 0, as the restart and version check are counted for any
// choice.
void SystemUpgradeSM::computeTotalWork()
{
    int total = 0;
    for (int s = 0; s < NumStates; ++s) {
        const int twice = m_types == 3 ? 2 : 1;
        switch (s) {
        case Prepare:
            total += Weights[s] + (m_types == 3 ? 5 : 0);
            break;
        case CheckCpuOne:
        case WaitCpuOne:
        case VerifyCpuOne:
        case ProgramCpuOne:
            if (m_cores != 2)
                total += Weights[s] * twice;
            break;
        case CheckCpuTwo:
        case WaitCpuTwo:
        case VerifyCpuTwo:
        case ProgramCpuTwo:
            if (m_cores != 1)
                total += Weights[s] * twice;
            break;
        default:
            total += Weights[s];
            break;
        }
    }
    const auto addFiles = [this, &total](int cpuOneFile, int cpuTwoFile) {
        if (m_cores == 1 || m_cores == 3)
            total = int(float(total) + float(m_files.value(cpuOneFile).size) / float(BytesPerTick));
        if (m_cores == 2 || m_cores == 3)
            total = int(float(total) + float(m_files.value(cpuTwoFile).size) / float(BytesPerTick));
    };
    if (m_types & 1)
        addFiles(0, 2);
    if (m_types & 2)
        addFiles(1, 3);
    m_totalWork = float(total);
}

bool SystemUpgradeSM::takesPart(const Pelmora::BoardSelection &entry, bool applicationPass) const
{
    if (!entry.selected)
        return false;
    const int kind = applicationPass ? 0 : 1;
    // The answer holds for the board, not for one CPU: a single matching choice makes it take part
    // in the pass.
    for (int cpu = 0; cpu < 2; ++cpu) {
        const int c = choice(entry, cpu);
        if (c == 2 || c == kind)
            return true;
    }
    return false;
}

// The bus address of a board, or -1 when it has none that fits the reply table. Callers skip such
// boards, so they neither get frames nor hold up a wait.
int SystemUpgradeSM::addressOf(const Pelmora::BoardSelection &entry)
{
    const int address = Unit::nodeForBoard(Unit::UnitBoards(entry.board));
    return address >= 0 && address < NumAddresses ? address : -1;
}

// True as well when no board takes part, so a state without participants is passed instead of
// waited in.
bool SystemUpgradeSM::allAt(int cpu, int value, bool applicationPass) const
{
    for (const Pelmora::BoardSelection &entry : qAsConst(m_boards)) {
        const int address = addressOf(entry);
        if (address >= 0 && takesPart(entry, applicationPass) && cpuSlot(address, cpu).load() != value)
            return false;
    }
    return true;
}

bool SystemUpgradeSM::allReady(bool applicationPass) const
{
    for (const Pelmora::BoardSelection &entry : qAsConst(m_boards)) {
        const int address = addressOf(entry);
        if (address >= 0 && reply(address).cpuOneState != (takesPart(entry, applicationPass) ? ReadyForProg : CpuIdle))
            return false;
    }
    return true;
}

// Tells every listed board with an address whether it takes part and restarts the countdown. The
// slots are set to the expected state at once; a reply then overwrites them with what the board
// reports.
void SystemUpgradeSM::prepareBoards(bool applicationPass)
{
    m_countdown = 15;
    for (const Pelmora::BoardSelection &entry : qAsConst(m_boards)) {
        const int address = addressOf(entry);
        if (address < 0)
            continue;
        const bool part = takesPart(entry, applicationPass);
        sendBoardMode(address, part ? ModeTakePart : ModeSitOut);
        cpuSlot(address, 0) = part ? ReadyForProg : CpuIdle;
        cpuSlot(address, 1) = part ? ReadyForProg : CpuIdle;
    }
}

void SystemUpgradeSM::checkReplies(bool applicationPass)
{
    for (const Pelmora::BoardSelection &entry : qAsConst(m_boards)) {
        const int address = addressOf(entry);
        if (address < 0 || !takesPart(entry, applicationPass))
            continue;
        const UpgradeReply answer = reply(address);
        const int board = Unit::boardForNode(address, 0);
        if (answer.errorCode != 0) {
            qCWarning(lcService) << "firmware update: board" << board << "reports error" << answer.errorCode;
            setState(Error);
            break;
        }
        // The requests have raised the slot above ReadyForProg by now, so finding that value here
        // means the board reported a new start and lost the work under way.
        if (m_state >= SendCpuOne && m_state <= ProgramCpuOne && answer.cpuOneState == ReadyForProg) {
            post(model::FirmwareUpdate::UpdateResult, board, StoppedCommunication);
            post(model::FirmwareUpdate::CpuOneState, board, CpuFail);
            setState(Error);
        } else if (m_state >= SendCpuTwo && m_state <= ProgramCpuTwo && answer.cpuTwoState == ReadyForProg) {
            post(model::FirmwareUpdate::UpdateResult, board, StoppedCommunication);
            post(model::FirmwareUpdate::CpuTwoState, board, CpuFail);
            setState(Error);
        }
    }
}

// Goes through all selected boards even after a mismatch, so that each one that differs gets its
// result posted. A board whose version is not known compares as empty text.
bool SystemUpgradeSM::versionsMatch()
{
    bool match = true;
    model::About *about = m_model ? m_model->about() : nullptr;
    for (const Pelmora::BoardSelection &entry : qAsConst(m_boards)) {
        if (!entry.selected)
            continue;
        const int module = model::moduleIndexForBoard(unsigned(entry.board));
        QString version;
        if (about && module >= 0 && module < model::About::ComponentCount && about->versions[module][4])
            version = about->versions[module][4]->value();
        if (version == m_releaseVersion)
            continue;
        post(model::FirmwareUpdate::UpdateResult, entry.board, VersionMismatch);
        post(model::FirmwareUpdate::CpuOneState, entry.board, CpuFail);
        post(model::FirmwareUpdate::CpuTwoState, entry.board, CpuFail);
        match = false;
    }
    return match;
}

void SystemUpgradeSM::sendUpgradeRequests(int image, int command, int value, int cpu, int presetState,
                                          bool applicationPass)
{
    // Three words, low byte first: image number, command, value. A checksum 0x1234 goes out as
    // 0x34 0x12.
    const char data[6] = {char(image), 0, char(command), 0, char(value & 0xFF), char((value >> 8) & 0xFF)};
    for (const Pelmora::BoardSelection &entry : qAsConst(m_boards)) {
        const int address = addressOf(entry);
        if (address < 0 || !takesPart(entry, applicationPass))
            continue;
        if (m_model)
            m_model->sendCanMessage(UpgradeRequestClass, uint(address), uint(m_sourceAddress),
                                    UpgradeRequestService, false, true, data, 6);
        // Assumes the awaited state until a reply says otherwise. A board that sends nothing
        // therefore does not stop the sequence; ReplySlot::answered tells whether it was heard at
        // all.
        cpuSlot(address, cpu) = presetState;
    }
}

void SystemUpgradeSM::sendBoardMode(int address, int mode)
{
    const char data[1] = {char(mode)};
    if (m_model)
        m_model->sendCanMessage(BoardModeClass, uint(address), uint(m_sourceAddress), BoardModeService, false, true,
                                data, 1);
}

void SystemUpgradeSM::sendRestartBroadcast()
{
    // One frame to the broadcast address reaches boards outside the update too.
    sendBoardMode(BroadcastAddress, ModeRestart);
}

void SystemUpgradeSM::post(int type, int board, int value)
{
    if (m_model && m_model->firmwareUpdate())
        m_model->firmwareUpdate()->postStates(type, board, value);
}

void SystemUpgradeSM::readRecord()
{
    // Steps that change the record read it anew first: the unit's side writes to it as well, and
    // writeRecord() stores the whole record, not single fields.
    GblDataReadFirmwareUpdateRecord(&m_record);
}

void SystemUpgradeSM::writeRecord()
{
    GblDataWriteFirmwareUpdateRecord(&m_record);
}

void SystemUpgradeSM::setState(int state)
{
    // Entering the current state again makes it its own predecessor, which stop() avoids for
    // Error. The tick count restarts with each call, so the limits in procState() apply per visit.
    m_previousState = m_state;
    m_state = state;
    m_stateTicks = 0;
    // Every start passes through state 0: a debug line, off by default.
    qCDebug(lcService) << "Update SM progressed to state:" << state;
    Q_EMIT statusChanged();
}

void SystemUpgradeSM::print(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    // Flushed line by line, as stdout is buffered when it is a pipe and a tool reading it would
    // get the line late.
    std::fflush(stdout);
}

} // namespace Model
