/*
 * Connects the bus to the data model: one table pairs message class, source, destination and
 * service with a handler, and the data model hands it to its router once. The handlers are plain
 * functions, so they look up the current data model on each call and drop the frame if there is
 * none. Those that read the payload check its length first, then store what they read in the
 * diagnostics tables, the HIB settings, the alarms or the firmware update object. Requests for
 * contact configuration or delays are answered with frames built from the settings.
 */
#include "busmessagehandlers.h"

#include "alarmoperations.h"
#include "busprotocol_p.h"
#include "datamodel.h"
#include "datamodellogging.h"

#include <candiaghealthparametermodel.h>
#include <candiagmodel.h>
#include <canmessagerouter.h>
#include <firmwareupdate.h>
#include <gbldata.h>
#include <idiagnosticspresenter.h>
#include <input.h>
#include <mains.h>
#include <xfm.h>

#include <QDateTime>

namespace Model {

namespace {

using Unit = App::UnitIndex;
using Bus::word;

constexpr int AnyValue = -1;
constexpr int HibNode = 3;
constexpr int DisplayBoardNode = 0;

struct Subscription
{
    int msgClass;
    int srcMac;
    int dstMac;
    int srvCode;
    CanMessageHandler handler;
};

// The receive table, in the order its handlers run for a frame that
// matches several rows.
const Subscription subscriptions[] = {
    {1, AnyValue, AnyValue, 12, handleCanHealthCounts},
    {1, AnyValue, AnyValue, 13, handleCanHealthRates},
    {4, AnyValue, AnyValue, 8, handlePbmBoardValuesA},
    {4, AnyValue, AnyValue, 12, handlePbmBoardValuesB},
    {4, 24, AnyValue, 9, pbmBreakerHandlerA0},
    {4, 25, AnyValue, 9, pbmBreakerHandlerA1},
    {4, 26, AnyValue, 9, pbmBreakerHandlerA2},
    {4, 27, AnyValue, 9, pbmBreakerHandlerA3},
    {4, 28, AnyValue, 9, pbmBreakerHandlerA4},
    {4, 29, AnyValue, 9, pbmBreakerHandlerA5},
    {4, 24, AnyValue, 13, pbmBreakerHandlerB0},
    {4, 25, AnyValue, 13, pbmBreakerHandlerB1},
    {4, 26, AnyValue, 13, pbmBreakerHandlerB2},
    {4, 27, AnyValue, 13, pbmBreakerHandlerB3},
    {4, 28, AnyValue, 13, pbmBreakerHandlerB4},
    {4, 29, AnyValue, 13, pbmBreakerHandlerB5},
    {4, 32, AnyValue, 16, sfmHandler0},
    {4, 32, AnyValue, 17, sfmBreakerHandler0},
    {4, 33, AnyValue, 16, sfmHandler1},
    {4, 33, AnyValue, 17, sfmBreakerHandler1},
    {4, 34, AnyValue, 16, sfmHandler2},
    {4, 34, AnyValue, 17, sfmBreakerHandler2},
    {4, 35, AnyValue, 16, sfmHandler3},
    {4, 35, AnyValue, 17, sfmBreakerHandler3},
    {4, 36, AnyValue, 16, sfmHandler4},
    {4, 36, AnyValue, 17, sfmBreakerHandler4},
    {4, 37, AnyValue, 16, sfmHandler5},
    {4, 37, AnyValue, 17, sfmBreakerHandler5},
    {3, HibNode, 63, 8, handleHibOptions},
    {4, AnyValue, AnyValue, 5, handleInputContacts},
    {4, 4, AnyValue, 4, handleInputXfmValues},
    {1, AnyValue, AnyValue, 11, handleFirmwareStates},
    {8, AnyValue, AnyValue, 19, handleContactDelayRequest1},
    {8, AnyValue, AnyValue, 20, handleContactDelayRequest2},
    {3, AnyValue, AnyValue, 9, handleContactConfigRequest},
};

// The bus health table of a node on the diagnostics screen; null without
// a diagnostics presenter or such a table.
Pelmora::CanDiagHealthParameterModel *healthTable(const DataModel &model, int node)
{
    // Each step of this chain can come up empty, and the null is passed down, so callers test only
    // the final pointer. They use it at once and do not keep it.
    Pelmora::PresentationManager *pm = model.presentationManager();
    Pelmora::IDiagnosticsPresenter *diagnostics = pm ? pm->diagnosticsPresenter() : nullptr;
    Pelmora::CanDiagModel *canDiag = diagnostics ? diagnostics->canDiagModel() : nullptr;
    return canDiag ? canDiag->table(node).data() : nullptr;
}

// HIB option bits and the settings they switch between options 0 and 1, in
// the order they are applied.
const struct
{
    // Position in data byte 2 of the frame. Bit 3 has no row, so its state is ignored.
    int bit;
    int setting;
} hibOptions[] = {
    {0, App::Settings::HIBDualInputSynchronizationModule},
    {1, App::Settings::HIBNoMonitoring},
    {2, App::Settings::HIBVoltageMeasurementModule},
    {4, App::Settings::HIBOverTemperatureShutdown},
    {5, App::Settings::HIBRestartProcedure},
};

// Contacts 0..9 are bits 0..9 of the state word and give event codes 600..609.
constexpr int NumContacts = 10;
constexpr int FirstContactEvent = 600;

int contactTextSetting(int contact)
{
    // The setting ids must be consecutive within each of the two groups: contact 7 is the internal
    // text at offset 7, contact 9 the customer text at offset 1.
    return contact < 8 ? App::Settings::InputContactInternal1String + contact
                       : App::Settings::InputContactCustomer1String + contact - 8;
}

// The object a contact event of a node lands on, by the node that reports
// it; breakerId is set when it is a subfeed breaker of that board.
model::Mains *contactTarget(DataModel &model, int node, int *breakerId)
{
    *breakerId = -1;
    // Nodes 4 and 5 stand for transformers 0 and 1.
    if (node == 4 || node == 5)
        return model.transformerBoard(node - 4);
    // Two panel boards share one node, and the event lands on the first of the pair: node 26 gives
    // panel board 4.
    if (node >= 24 && node <= 29)
        return model.panelBoard(2 * (node - 24));
    // A subfeed board that is a panel takes the event itself. Otherwise the event belongs to the
    // breaker at position 0, and without one there is no target and the contact is skipped.
    if (node >= 32 && node <= 37) {
        model::Mains *board = model.subfeedBoard(node - 32);
        if (board && !board->panelBoard) {
            const auto first = board->breakerPositions.constFind(0);
            if (first == board->breakerPositions.constEnd())
                return nullptr;
            *breakerId = first.value();
        }
        return board;
    }
    // Any other node has no object for its contacts, which the caller takes as a reason to skip
    // them.
    return nullptr;
}

// False, with a note in the log, for a frame too short for what the
// handler reads.
bool longEnough(const CanMessage &frame, int bytes)
{
    if (Bus::carries(frame, bytes))
        return true;
    qCDebug(lcDataModel).nospace() << "Ignoring a frame of " << frame.length << " bytes (class " << frame.MsgClass
                                   << ", service " << frame.SrvCode << ", node " << frame.SrcMAC << ")";
    return false;
}

} // namespace

void DataModel::registerMessageHandlers()
{
    // Presenters may be connected more than once, and a second pass would enter every row with the
    // router again.
    if (m_handlersRegistered)
        return;
    m_handlersRegistered = true;
    for (const Subscription &row : subscriptions)
        m_router->subscribe(row.msgClass, row.srcMac, row.dstMac, row.srvCode, false, row.handler);
}

// The counters sit in the words at bytes 2, 4 and 6. The last one reaches byte 7, so the full
// eight bytes are required.
void handleCanHealthCounts(CanMessage *frame)
{
    DataModel *model = currentDataModel();
    if (!model || !longEnough(*frame, 8))
        return;
    Pelmora::CanDiagHealthParameterModel *table = healthTable(*model, frame->SrcMAC);
    if (!table)
        return;
    table->m_txMsgCount.setValue(word(*frame, 2));
    table->m_rxMsgCount.setValue(word(*frame, 4));
    table->m_txErrors.setValue(word(*frame, 6));
}

// Stores the node's error rates first and then judges its status from them and from the node
// status record, so the rates are kept even when no judgement is made.
void handleCanHealthRates(CanMessage *frame)
{
    DataModel *model = currentDataModel();
    if (!model || !longEnough(*frame, 8))
        return;
    Pelmora::CanDiagHealthParameterModel *table = healthTable(*model, frame->SrcMAC);
    if (!table)
        return;
    const quint16 rate = word(*frame, 2);
    // The top bit is a flag and the other 15 bits are hundredths: 0x80C8 means low accuracy and a
    // rate of 200 / 100 = 2.0. The flag has to be masked off before the division.
    table->setLowAccuracy(rate & 0x8000);
    table->m_errorRate.setValue((rate & 0x7FFF) / 100.0);
    table->m_coarseErrorRate.setValue(word(*frame, 4) / 100.0);
    table->m_rxErrors.setValue(word(*frame, 6));

    NodeStatusRecord status;
    GblDataReadNodeStatusRecord(&status, frame->SrcMAC);
    // While the display board's own bus is at fault, nobody's health can
    // be judged.
    const Pelmora::CanDiagHealthParameterModel *own = healthTable(*model, DisplayBoardNode);
    // Returning here leaves the node's last status as it was.
    if (!own || own->m_status.value() == 2)
        return;
    // Lost communication outranks the error rate. A rate of exactly 1.0 still gives status 0, and
    // 1.01 gives 1.
    if (status.communicationStatus != NodeStatusRecord::Communicating)
        table->m_status.setValue(2);
    else if (table->m_errorRate.value() > 1.0)
        table->m_status.setValue(1);
    else
        table->m_status.setValue(0);
}

// Brings the stored HIB settings in line with the reported bits and writes only those that differ,
// so a repeated frame with the same options changes nothing.
void handleHibOptions(CanMessage *frame)
{
    DataModel *model = currentDataModel();
    if (!model) {
        qCDebug(lcDataModel) << "Model not ititialized";
        return;
    }
    Pelmora::ISettings *settings = Bus::settingsOf(*model);
    // Byte 2 is the last one read, so three bytes are enough.
    if (frame->SrcMAC != HibNode || !settings || !longEnough(*frame, 3))
        return;
    const quint8 options = frame->data[2];
    // The unit reports what it has: the program's own write, whoever is
    // logged in.
    const Pelmora::ISettings::OwnWrites own(*settings);
    // The write permission object above lives until the function returns and so covers each write
    // of this loop. With options 0x21, the rows for bits 0 and 5 get option 1 and the others
    // option 0.
    for (const auto &option : hibOptions) {
        const int bit = (options >> option.bit) & 1;
        const QVariant value = settings->settingValue(option.setting);
        // The stored value is turned into its option index before comparing, because the frame
        // carries an option number and not a value.
        if (settings->optionForValue(option.setting, value, false, QVariantList()) != bit)
            settings->setSettingValue(option.setting, settings->valueForOption(option.setting, bit, QVariantList()));
    }
}

void handleContactConfigRequest(CanMessage *frame)
{
    DataModel *model = currentDataModel();
    if (!model) {
        qCDebug(lcDataModel) << "Model not ititialized";
        return;
    }
    // Only a frame with RespRequest clear is answered.
    if (!frame->RespRequest)
        model->sendContactConfiguration();
}

// Passes the state of each used contact on as an event, on or off, in every frame. A contact that
// goes off is thus reported with the same entry fields that raised it.
void handleInputContacts(CanMessage *frame)
{
    DataModel *model = currentDataModel();
    // During service mode the live contacts are left out, so they do not mix with the events of
    // the test.
    if (!model || model->serviceMode() || !longEnough(*frame, 2))
        return;
    const Pelmora::ISettings *settings = Bus::settingsOf(*model);
    if (!settings)
        return;
    const quint16 contacts = word(*frame, 0);
    const int node = frame->SrcMAC;
    const QDateTime now = QDateTime::currentDateTime();
    for (int contact = 0; contact < NumContacts; ++contact) {
        const QVariant text = settings->settingValue(contactTextSetting(contact));
        // Option 0 of the text marks a contact as unused. All ten texts, the customer ones
        // included, are matched against the option list of the first internal contact.
        if (Bus::storeOptionForValue(*settings, App::Settings::InputContactInternal1String, text) == 0)
            continue;
        int breakerId = -1;
        model::Mains *target = contactTarget(*model, node, &breakerId);
        if (!target)
            continue;
        // Address, side, slot, event code and subunit identify an alarm, so they must come out the
        // same for on and off. The time is not part of that identity.
        AlarmEntry entry;
        entry.time = now;
        entry.address = node;
        entry.side = 0;
        entry.slot = 0;
        entry.eventCode = FirstContactEvent + contact;
        entry.subunit = 0;
        // Contact n is bit n: a word of 0x0208 has contacts 3 and 9 on, which are events 603 and
        // 609.
        const bool on = (contacts >> contact) & 1;
        if (breakerId >= 0)
            applyBreakerAlarm(model, entry, target, breakerId, on);
        else
            applyBoardAlarm(model, entry, target, on);
    }
}

void handleFirmwareStates(CanMessage *frame)
{
    DataModel *model = currentDataModel();
    if (!model || !longEnough(*frame, 6))
        return;
    // The node's side 0 board stands for the whole node here.
    const int board = Unit::boardForNode(frame->SrcMAC, 0);
    model::FirmwareUpdate *update = model->firmwareUpdate();
    // The first argument names the word's position: 0 is bytes 0..1, 1 is bytes 2..3 and 2 is
    // bytes 4..5, which is why six bytes are required.
    update->postStates(2, board, word(*frame, 4));
    update->postStates(0, board, word(*frame, 0));
    update->postStates(1, board, word(*frame, 2));
}

void handleContactDelayRequest1(CanMessage *)
{
    sendContactDelayReply(0);
}

void handleContactDelayRequest2(CanMessage *)
{
    sendContactDelayReply(1);
}

// The order of ids in each list is the order of bytes in the reply, so reordering a list changes
// what the boards receive.
int sendContactDelayReply(int which)
{
    DataModel *model = currentDataModel();
    if (!model) {
        qCDebug(lcDataModel) << "Model not ititialized";
        return 0;
    }
    const Pelmora::ISettings *settings = Bus::settingsOf(*model);
    if (!settings)
        return 0;
    using S = App::Settings;
    static const int firstSix[] = {S::InputContactInternal1Delay, S::InputContactInternal2Delay,
                                   S::InputContactInternal3Delay, S::InputContactInternal4Delay,
                                   S::InputContactInternal5Delay, S::InputContactInternal6Delay};
    static const int lastFour[] = {S::InputContactInternal7Delay, S::InputContactInternal8Delay,
                                   S::InputContactCustomer1Delay, S::InputContactCustomer2Delay};
    // List, length and service number belong together: request 0 answers six delays on service 19,
    // request 1 four delays on service 20, and any other number sends nothing.
    const int *ids = nullptr;
    int count = 0;
    uint service = 0;
    if (which == 0) {
        ids = firstSix;
        count = 6;
        service = 19;
    } else if (which == 1) {
        ids = lastFour;
        count = 4;
        service = 20;
    } else {
        return 0;
    }
    // Sized for the longer list; only the first count bytes are handed over for sending.
    char payload[6] = {};
    // Each delay travels as one byte, so only values from 0 to 255 arrive as they were set.
    for (int i = 0; i < count; ++i)
        payload[i] = char(settings->settingValue(ids[i]).toInt() & 0xFF);
    model->sendCanMessage(8, 63, 0, service, false, true, payload, count, false);
    return 1;
}

} // namespace Model
