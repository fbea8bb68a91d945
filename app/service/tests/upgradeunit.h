#pragma once

// The unit's side of a firmware update, scripted: it answers the boards'
// requests with the CPU states a willing board would report, serves the
// firmware update record (a requested transfer is marked done with an
// FCS), and can instead stay silent, leave transfers unserved or keep
// answering one reply while the machine is in a given state. Replies reach
// the machine through the data model's frame injection, after the tick
// that caused them, as they would from the bus.

#include <systemupgradesm.h>

#include <about.h>
#include <canmessage.h>
#include <datamodel.h>
#include <firmwareupdate.h>
#include <gbldata.h>
#include <moduleindex.h>
#include <recordtext.h>
#include <statusrecords.h>
#include <stringvalue.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace UpgradeTest {

constexpr quint16 ServedFcs = 0xBEEF;

inline QString hex(const quint8 *data, int length)
{
    QStringList bytes;
    for (int i = 0; i < length; ++i)
        bytes << QStringLiteral("%1").arg(data[i], 2, 16, QLatin1Char('0'));
    return bytes.join(QLatin1Char(' '));
}

inline QString frameText(const CanMessage &frame)
{
    return QStringLiteral("%1: %2").arg(frame.id, 0, 16).arg(hex(frame.data, int(frame.length)));
}

// One transfer the machine asked for through the record.
struct Transfer
{
    QString imageFile;
    int coreNumber;
    int type;
    bool operator==(const Transfer &other) const
    {
        return imageFile == other.imageFile && coreNumber == other.coreNumber && type == other.type;
    }
};

class FakeUnit
{
public:
    explicit FakeUnit(Model::DataModel *model)
        : m_model(model)
    {
        model->setFrameObserver([this](const CanMessage &frame) { observe(frame); });
    }
    ~FakeUnit() { m_model->setFrameObserver({}); }

    // What the boards do.
    bool answers = true;        // reply to requests as a willing board
    QList<int> silent;          // bus addresses that never reply, whatever answers says
    bool servesTransfers = true; // mark a requested transfer done
    int unservedCore = -1;       // except the transfers to this CPU (0 or 1)
    int servedState = 4;         // 4 done, 2 image file missing
    // While the machine is in stuckState after a tick, every board taking
    // part keeps answering these words instead.
    int stuckState = -1;
    int stuckCpuOne = 0;
    int stuckCpuTwo = 0;
    int stuckError = 0;

    QStringList frames; // every frame sent, as "id: bytes"
    QList<Transfer> transfers;

    // One tick of the machine, then the unit's answers.
    void tick(Model::SystemUpgradeSM &machine)
    {
        machine.procState();
        answer(machine);
    }
    // The unit's answers to the tick just made; for a machine on its own
    // timer, called after each of its ticks.
    void answer(const Model::SystemUpgradeSM &machine)
    {
        serveRecord();
        if (machine.state() == stuckState) {
            for (int address : qAsConst(m_addresses))
                m_pending.append({address, stuckCpuOne, stuckCpuTwo, stuckError});
        }
        deliver();
    }
    // Ticks until the machine is idle again, at most limit ticks; the
    // states it went through, without repeats.
    QList<int> runToIdle(Model::SystemUpgradeSM &machine, int limit = 400)
    {
        QList<int> states{machine.state()};
        for (int i = 0; i < limit && machine.state() != Model::SystemUpgradeSM::Idle; ++i) {
            tick(machine);
            if (states.last() != machine.state())
                states.append(machine.state());
        }
        return states;
    }
    // Delivers the answers queued by the frames sent so far.
    void deliver()
    {
        const QList<Reply> pending = m_pending;
        m_pending.clear();
        for (const Reply &r : pending) {
            if (silent.contains(r.address))
                continue;
            // Class 1, to node 63, from the board, service 11.
            const quint32 id = 1u << 24 | 63u << 17 | quint32(r.address) << 10 | 11u << 3;
            const auto lo = [](int v) { return QString::number(v & 0xFF, 16); };
            const auto hi = [](int v) { return QString::number((v >> 8) & 0xFF, 16); };
            m_model->injectMessage(QString::number(id, 16), QStringLiteral("6"),
                                   {lo(r.cpuOne), hi(r.cpuOne), lo(r.cpuTwo), hi(r.cpuTwo), lo(r.error),
                                    hi(r.error)});
        }
    }

    static FirmwareUpdateRecord record()
    {
        FirmwareUpdateRecord r;
        GblDataReadFirmwareUpdateRecord(&r);
        return r;
    }

private:
    struct Reply
    {
        int address;
        int cpuOne;
        int cpuTwo;
        int error;
    };

    void observe(const CanMessage &frame)
    {
        frames << frameText(frame);
        const int address = frame.DstMAC;
        if (frame.MsgClass == 0 && frame.SrvCode == 2 && address != 63) {
            // Board mode: 3 takes part (ready for programming), 2 sits out.
            const bool part = frame.data[0] == 3;
            if (part && !m_addresses.contains(address))
                m_addresses.append(address);
            if (!part)
                m_addresses.removeAll(address);
            if (answers)
                m_pending.append({address, part ? 1 : 0, part ? 1 : 0, 0});
        } else if (frame.MsgClass == 1 && frame.SrvCode == 10 && answers) {
            const int image = frame.data[0];
            const int command = frame.data[2];
            const int state = command == 1 ? 2 : command == 2 ? 5 : 7;
            Reply &r = board(address);
            (image <= 2 ? r.cpuOne : r.cpuTwo) = state;
            m_pending.append(r);
        }
    }
    Reply &board(int address)
    {
        for (Reply &r : m_boards) {
            if (r.address == address)
                return r;
        }
        m_boards.append({address, 1, 1, 0});
        return m_boards.last();
    }
    void serveRecord()
    {
        FirmwareUpdateRecord r = record();
        if (r.state != 1 || r.type == 2) {
            m_requestSeen = false;
            return;
        }
        if (!m_requestSeen)
            transfers.append({recordString(r.imageFile), r.coreNumber, r.type});
        m_requestSeen = true;
        if (!servesTransfers || r.coreNumber == unservedCore)
            return;
        r.state = quint16(servedState);
        r.fcs = ServedFcs;
        GblDataWriteFirmwareUpdateRecord(&r);
        m_requestSeen = false;
    }

    Model::DataModel *m_model;
    QList<int> m_addresses; // taking part in the current pass
    QList<Reply> m_boards;
    QList<Reply> m_pending;
    bool m_requestSeen = false;
};

// The package version a board reports.
inline void setReportedVersion(Model::DataModel &model, int board, const QString &version, int slot = 4)
{
    const int module = model::moduleIndexForBoard(unsigned(board));
    model.about()->versions[module][slot]->setValue(version);
}

// Marks a bus node as communicating (status 1) or with another status.
inline void setNodeStatus(int address, quint16 status)
{
    NodeStatusRecord record;
    GblDataReadNodeStatusRecord(&record, unsigned(address));
    record.communicationStatus = status;
    GblDataWriteNodeStatusRecord(&record, unsigned(address));
}

} // namespace UpgradeTest
