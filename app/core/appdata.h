#pragma once

#include <QApplication>

#include <array>

class QTimer;
struct EventTestRecord;
struct SystemInfoRecord;

namespace model {
class Mains;
}

namespace Pelmora {
class PresentationManager;
}

namespace Model {
class DataModel;
}

namespace App {

class Settings;
class UnitConfiguration;

// The program's application object: its identity, the bridge between the
// global data store (which it creates) and the model objects, the relays
// that carry user actions into the store, and the buzzer and status LED.
class AppData : public QApplication
{
    Q_OBJECT
public:
    static constexpr const char *Version = "V01.400.01";

    AppData(int &argc, char **argv);
    ~AppData() override;

    void init(Pelmora::PresentationManager *presentationManager, Model::DataModel *model, Settings *settings);
    void start();

    void dropStaleAlarms();
    void updateCommCardValues();
    void updateComponentVersions();
    void updateServiceMode();
    void updateBoardFlags();

    void applyTestEvent(int component, int slot, int event, bool on);
    void applyEventTestRecord(const EventTestRecord &record);
    void setNodeEvent(int node, int code, bool on, bool systemLevel);

    // The event test record's last seen change counter and the last
    // sequential event applied; process-wide. The counter starts unlike any
    // real one, so the first look in test mode always applies the record.
    struct TestEvent
    {
        int component = 0;
        int slot = 0;
        int event = 0;
    };
    static quint16 lastTestCounter;
    static TestEvent lastTestEvent;

    QTimer *pollTimer() const { return m_pollTimer; }
    QTimer *watchdogTimer() const { return m_watchdogTimer; }

    // The buzzer mode of a shell status state.
    static int buzzerModeForStatus(int statusState);
    static int ledModeForStatus(int statusState);
    // "80%" reads 80; a text that is no number reads 0.
    static int brightnessFromText(const QString &text);

Q_SIGNALS:
    void doScreenCalibrateNeeded();
    void commStateChanged(int node);
    void peripheralCommStateChanged(int node);
    // A status LED update was started with this mode and brightness.
    void ledUpdateStarted(int mode, int brightness);

public Q_SLOTS:
    void handleLanguageChanged(const QString &localeCode);
    void settingChangeFunc(int setting);
    void cleanupThread();
    void systemStatusUpdate();
    void SerialPortIndexSetting(int index);
    void SerialPortTypeSetting(int type);
    void SerialPortCommAddressSetting(int address);
    void SerialPortcurrentBaudRateSetting(int baudRateIndex);
    void OrsanaManualCallStart();
    void OrsanaResetDataStart();
    void OrsanaResetDelayedCallStart();
    void OrsanaServiceModeResetStart(int mode);
    void OrsanaCallIntervalInMinues(int minutes);
    void poll();
    void refreshActiveCommsBoardEvents(int board);
    void mcpWatchdog();

private Q_SLOTS:
    // The serial port record follows a port's stored address and speed,
    // whatever path stores them (a screen, an import); showing another
    // port changes neither.
    void serialPortStored(const QString &group, const QString &key);

private:
    int statusState() const;
    UnitConfiguration *configureUnit() const;
    // The option index of a board's Enabled setting; 0 without the unit.
    int enabledOption(int board) const;
    // The board's object when it exists; never queues a missing one.
    model::Mains *existingBoard(int board) const;
    void writeSystemInfoText(int setting, char (SystemInfoRecord::*field)[30]);
    template<typename Apply>
    void sendToRemoteServiceCard(Apply apply);
    template<typename Write>
    void writeSerialPortField(const QString &name, const char *readingText, Write write);

    Settings *m_settings = nullptr;
    Model::DataModel *m_model = nullptr;
    Pelmora::PresentationManager *m_presentationManager = nullptr;
    QTimer *m_watchdogTimer = nullptr; // owned, no parent
    QTimer *m_pollTimer = nullptr;     // owned, no parent
    std::array<quint32, 2> m_lastCommCardCounter{};
    std::array<quint32, 24> m_lastComponentVersionCounter{};
};

} // namespace App
