#pragma once

#include "alarmentries.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class CanMessage;
class CanMessageRouter;

namespace Pelmora {
class IConfigureUnitPresenter;
class IFormatsSettings;
class IShellPresenter;
class PresentationManager;
}

namespace model {
class About;
class FirmwareUpdate;
class Input;
class Mains;
class Orsana;
class SystemModelObject;
class XFM;
}

namespace App {
class UnitConfiguration;
}

namespace Model {

class BoardSettingsCache;
class EventDbLogModel;
class StatusMessage;

// The program's model of the configured unit: the hub between the unit's
// settings, the global data store and the presenters. It owns one board
// object per board that something asked for (created on the next poll),
// the system-level objects, the alarm entries, the status messages with
// the status header, and the bus message dispatcher. It follows every unit
// setting change into the board objects and the board records of the store.
//
// One per process; everything runs on the GUI thread, except the bus
// requests that say otherwise.
class DataModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int NumBoards = 23;
    static constexpr int NumYellowMessages = 18;
    static constexpr int NumRedMessages = 55;

    // Bus node and side under which a board's alarm entries are held.
    struct BoardAddress
    {
        int node = 0;
        int side = 0;
        bool operator==(const BoardAddress &other) const
        {
            return node == other.node && side == other.side;
        }
    };

    // presentationManager may be null (then no setting is followed).
    explicit DataModel(Pelmora::PresentationManager *presentationManager, QObject *parent = nullptr);
    ~DataModel() override;

    // Opens the event log and starts the database and status header timers.
    void init();
    // Wires the data model to the registered presenters; once, after the
    // presentation was initialised.
    void connectPresenters();

    Pelmora::PresentationManager *presentationManager() const { return m_presentationManager; }
    // The presentation's unit configuration presenter, and the unit
    // configuration it implements; null without them.
    Pelmora::IConfigureUnitPresenter *configureUnitPresenter() const;
    App::UnitConfiguration *configureUnit() const;
    Pelmora::IFormatsSettings *formatsSettings() const;

    // Null outside 0..22. An empty slot answers null and queues the board,
    // so its object exists after the next processPendingBoards().
    model::Mains *board(int index)
    {
        model::Mains *object = index >= 0 && index < NumBoards ? m_boards.at(index) : nullptr;
        return object ? object : queueBoard(index);
    }
    model::Mains *panelBoard(int i) { return board(i + 5); }       // i = 0..11
    model::Mains *subfeedBoard(int i) { return board(i + 17); }    // i = 0..5
    model::XFM *transformerBoard(int i);                           // i = 0, 1
    model::Input *inputBoard(int i);                               // i = 0, 1
    // Never queues.
    bool isBoardPresent(int index) const;

    AlarmEntries &alarmEntries() { return m_alarmEntries; }
    const AlarmEntries &alarmEntries() const { return m_alarmEntries; }

    static BoardAddress boardAddress(int board);
    // The local date or time of a time stamp in the formats settings'
    // formats.
    static QString dateText(const DataModel *model, const QDateTime &time);
    static QString timeText(const DataModel *model, const QDateTime &time);

    model::About *about() const { return m_about; }
    model::Orsana *orsana() const { return m_orsana; }
    model::FirmwareUpdate *firmwareUpdate() const { return m_firmwareUpdate; }
    model::SystemModelObject *system() const { return m_system; }
    CanMessageRouter *router() const { return m_router.get(); }
    // Null before init().
    EventDbLogModel *eventLog() const;
    bool serviceMode() const { return m_serviceMode; }
    bool isImporting() const { return m_importing; }

    // Created by the constructor, never resized: 18 yellow (alarm) and 55
    // red (fault) messages.
    const QList<StatusMessage *> &yellowStatusMessages() const { return m_yellowMessages; }
    const QList<StatusMessage *> &redStatusMessages() const { return m_redMessages; }
    void createStatusMessages();
    void retranslateStatusMessages();

    // Creates the objects of the queued boards.
    void processPendingBoards();
    // Service mode changes clear the alarm state of every board and
    // evaluate the status header at once.
    void setServiceMode(bool on);
    // Clears a board's alarm entries, counts, flags and status references.
    void refreshBoardStatus(int board);

    // Event texts and attributes; codes the table lacks get fallbacks.
    QString eventLongDescription(int code) const;
    QString eventShortDescription(int code) const;
    QString eventShortDescriptionWithContacts(int code) const;
    int eventCategory(int code) const;
    QString eventUnit(int code) const;
    bool eventHasParameters(int code) const;
    int eventAlarmBit(int code) const;

    // Empties the event database and asks the boards to clear their logs;
    // the database's result code (0 on success).
    int clearEventLog();

    int orsanaStatus() const { return m_orsanaStatus; }
    void setOrsanaStatus(int status);
    int orsanaCallInterval() const { return m_orsanaCallInterval; }
    void setOrsanaCallInterval(int minutes);

    void requestUpgrade();

    // Bus requests. There is no transport: each request is composed into a
    // frame and handed to the frame observer, if there is one.
    //
    // Receives every frame the model composes, on the thread that composes
    // it: resetBoard() and sendCanMessage() are also called from the board
    // initialisation worker, so an observer must be safe to call from there.
    // None by default; set it before frames flow (it is not guarded).
    using FrameObserver = std::function<void(const CanMessage &)>;
    void setFrameObserver(FrameObserver observer);

    // Energy (1), peak demand (2) or peak current (3) reset of one breaker
    // slot of a board, or of every board when global. Safe on any thread.
    void resetBoard(unsigned kind, int board, int slot, bool global);
    // Tells every board which input contacts are in use and what the output
    // contacts do; always true.
    bool sendContactConfiguration();
    // Asks for one contact configuration to be sent ContactConfigurationDelayMs
    // after the first request that none has answered yet: the changes of a
    // burst (an import of input and output contacts, a contact disabled and
    // enabled again) go in one send of what is then stored.
    static constexpr int ContactConfigurationDelayMs = 500;
    void requestContactConfiguration();
    bool isContactConfigurationRequested() const { return m_contactConfigurationTimer.isActive(); }
    // Two bits per contact: 0 unused, otherwise the contact type's option
    // index + 1. Internal contacts 1..8, customer contacts 1 and 2.
    int internalContactMask() const;
    int customerContactMask() const;
    // Sends the delays of the contact group holding `position` (0, 1
    // customer contacts; 2..9 internal contacts 1..8), with `value` in
    // place of the stored delay of that position; false for any other
    // position.
    bool sendInputContactDelays(int position, double value);

    // Subscribes the bus message handlers with the router; later calls do
    // nothing.
    void registerMessageHandlers();
    // The unit settings the value decoders read on every frame.
    BoardSettingsCache &boardSettings() const { return *m_boardSettings; }

Q_SIGNALS:
    void orsanaStatusChanged();
    void orsanaResetDataStart();
    void orsanaManualCallStart();
    void orsanaResetDelayedCallStart();
    void orsanaServiceModeResetStart(int mode); // 0 service, 1 sampling
    void orsanaIntervalValueChanged(int minutes);
    void newMainsCreated(int board);
    void boardProcessed(int board);
    // A bus node's communication state changed.
    void commStateChanged(int node);
    void peripheralCommStateChanged(int node);

public Q_SLOTS:
    void onCurrentSelectedVersionChanged(int index);
    void onLanguageChanged(const QString &language);
    // Applies one changed unit setting (group and key of the settings store).
    void valueChanged(const QString &group, const QString &key);
    void orsanaSwitchOperatingMode();
    void orsanaResetDelayedCall();
    void orsanaManualCallRequest();
    void orsanaResetData();
    void onStatusHeaderChange();
    void processBoardConfigChanged(int board);
    void importStarted();
    void importFinished();
    // Polls the event database.
    void updateDbData();
    void onStatusHeaderTimeout();
    void userRoleChanged();
    void settingChanged(int setting);

    // Composes one frame from its fields (29-bit identifier unless
    // extendedID is false). Safe on any thread.
    void sendCanMessage(uint MsgClass, uint DstMAC, uint SrcMAC, uint SrvCode, bool FragMsg,
                        bool RespRequest, const char *buffer, int len, bool extendedID);
    void sendCanMessage(uint MsgClass, uint DstMAC, uint SrcMAC, uint SrvCode, bool FragMsg,
                        bool RespRequest, const char *buffer, int len);
    // A ready frame has no transport to go to; the frame stays the caller's.
    void sendCanMessage(CanMessage *canMsg);
    // Dispatches a received frame given as text: a hexadecimal identifier
    // (above 7FF a 29-bit one), a decimal length and hexadecimal data bytes.
    void injectMessage(const QString &messageId, const QString &length, const QList<QString> &message);
    // Dispatches three fixed frames.
    void testLoop();

private:
    // board() of an empty slot: null, and the board is queued.
    model::Mains *queueBoard(int index);
    // The configuration presenter's option index of a board's stored value.
    int optionOf(App::UnitConfiguration *unit, int board, int setting, int optionSetting) const;
    bool boardEnabled(App::UnitConfiguration *unit, int board) const;
    void applyDualInput(App::UnitConfiguration *unit);
    void applyBreakerSettings(App::UnitConfiguration *unit, int board);
    void writeBoardEnableRecord(App::UnitConfiguration *unit, int board);
    void followTransformerRating(int rating);
    void refreshTransformerRating();
    void applyItemSetting(App::UnitConfiguration *unit, int board, const QString &group,
                          const QString &key);
    void startServiceAbortTimer();
    void dropStatusReferences(QObject *ref, int redTimes);
    // What an event test changes, kept as the test begins and put back as
    // it ends: the test shows made-up events in place of the unit's own.
    struct PictureBeforeTest;
    void keepPictureBeforeTest();
    void restorePictureBeforeTest();

    model::About *m_about = nullptr;                   // child
    model::Orsana *m_orsana = nullptr;                 // child
    model::FirmwareUpdate *m_firmwareUpdate = nullptr; // child
    model::SystemModelObject *m_system = nullptr;      // child
    Pelmora::PresentationManager *m_presentationManager; // not owned
    QVector<model::Mains *> m_boards;                  // children
    std::unique_ptr<CanMessageRouter> m_router;
    QTimer m_testLoopTimer{this};
    QTimer m_contactConfigurationTimer{this};
    int m_orsanaStatus = 0;
    int m_orsanaCallInterval = 0;
    bool m_serviceMode = false;
    AlarmEntries m_alarmEntries;
    QPointer<EventDbLogModel> m_eventLog; // owned
    QTimer m_dbUpdateTimer{this};
    QTimer m_statusHeaderTimer{this};
    QList<StatusMessage *> m_redMessages;    // children
    QList<StatusMessage *> m_yellowMessages; // children
    QList<int> m_pendingBoards;
    QMap<QString, int> m_boardNames;
    bool m_importing = false;
    // XFM 1's output power rating as last seen; unknown until the unit
    // configuration is connected.
    std::optional<int> m_transformerRating;
    FrameObserver m_frameObserver;
    std::unique_ptr<BoardSettingsCache> m_boardSettings;
    bool m_handlersRegistered = false;
    std::unique_ptr<PictureBeforeTest> m_pictureBeforeTest;
};

// The running program's data model and shell presenter; null while there is
// none. The data model sets the first when it is built and the second in
// connectPresenters(); its destructor clears what it set.
DataModel *currentDataModel();
Pelmora::IShellPresenter *currentShellPresenter();

// The firmware versions offered for upgrade. Setting null empties the list.
void setAvailableUpgradeVersion(const char *entry);
QStringList availableUpgradeVersions();

} // namespace Model
