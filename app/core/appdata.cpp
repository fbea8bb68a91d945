/*
 * Connects the global data store, the model objects and the shell's status. The constructor
 * creates the store, init() wires the signals and writes stored settings into the records, and
 * start() sets the timers going; they must run in that order, since start() uses the pointers and
 * the poll timer that init() sets. From then on each poll copies changed records into the model,
 * and each change of the shell's status sets the LED and the buzzer.
 */
#include "appdata.h"

#include "buzzer.h"
#include "datamodel.h"
#include "settingplaces_p.h"
#include "settings.h"

#include <about.h>
#include <commcardobject.h>
#include <gbldata.h>
#include <ishellpresenter.h>
#include <iserialportssettingspresenter.h>
#include <presentationmanager.h>
#include <recordtext.h>
#include <translationmanager.h>

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAppData, "app.core.application", QtInfoMsg)

namespace App {

namespace {

constexpr int PollIntervalMs = 1000;
constexpr int WatchdogIntervalMs = 5000;

} // namespace

AppData::AppData(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Qt derives default places, such as those of a plain QSettings, from these names, so changing
    // one moves where such data is looked for.
    setOrganizationName(QStringLiteral("Morvast"));
    setOrganizationDomain(QStringLiteral("morvast.com"));
    setApplicationName(QStringLiteral("Vandrel"));
    setApplicationVersion(QLatin1String(Version));
    GblDataGet();
}

AppData::~AppData()
{
    // The timers have no parent, so Qt would not delete them. Before init() or start() the
    // pointers are null, which delete accepts.
    delete m_pollTimer;
    delete m_watchdogTimer;
}

void AppData::init(Pelmora::PresentationManager *presentationManager, Model::DataModel *model, Settings *settings)
{
    m_presentationManager = presentationManager;
    m_model = model;
    m_settings = settings;

    presentationManager->settings()->setSettingValue(Pelmora::ISettings::UnitVersion, QLatin1String(Version));

    connect(this, &AppData::commStateChanged, model, &Model::DataModel::commStateChanged);
    connect(this, &AppData::peripheralCommStateChanged, model, &Model::DataModel::peripheralCommStateChanged);

    // Deleting an earlier timer first keeps a second init() from leaving two polls running. The
    // new one stays stopped until start().
    delete m_pollTimer;
    m_pollTimer = new QTimer;
    connect(m_pollTimer, &QTimer::timeout, this, &AppData::poll);

    Buzzer::instance();

    if (auto *ports = presentationManager->serialPortsSettingsPresenter()) {
        using Ports = Pelmora::ISerialPortsSettingsPresenter;
        connect(ports, &Ports::currentIndexChanged, this, &AppData::SerialPortIndexSetting);
        connect(ports, &Ports::currentTypeChanged, this, &AppData::SerialPortTypeSetting);
        // The presenter announces the shown port's values on every change
        // of the selection too: the record follows the store instead.
        connect(settings, &Pelmora::ISettings::valueChanged, this, &AppData::serialPortStored);
    }
    // This slot is known only by its name, so it is looked up first; connecting to a missing one
    // would fail with a warning at run time.
    if (auto *shell = presentationManager->shellPresenter()) {
        // The program's shell has the slot; a bare interface does not.
        if (shell->metaObject()->indexOfSlot("doCalibrateFromParamset()") >= 0)
            connect(this, SIGNAL(doScreenCalibrateNeeded()), shell, SLOT(doCalibrateFromParamset()));
    }

    connect(model, &Model::DataModel::orsanaManualCallStart, this, &AppData::OrsanaManualCallStart);
    connect(model, &Model::DataModel::orsanaResetDataStart, this, &AppData::OrsanaResetDataStart);
    connect(model, &Model::DataModel::orsanaResetDelayedCallStart, this, &AppData::OrsanaResetDelayedCallStart);
    connect(model, &Model::DataModel::orsanaServiceModeResetStart, this, &AppData::OrsanaServiceModeResetStart);
    connect(model, &Model::DataModel::orsanaIntervalValueChanged, this, &AppData::OrsanaCallIntervalInMinues);

    // The record is read whole, changed in part and written back, so the fields no setting maps to
    // keep their values.
    SystemInfoRecord info;
    GblDataReadSystemInfoRecord(&info);
    // A text stored before its room was judged still goes in whole
    // characters only.
    for (int setting = 0; setting < Settings::NumAdditionalSettings; ++setting) {
        const SettingPlace place = settingPlace(setting);
        if (place.infoText && place.atStart)
            setRecordUtf8(info.*place.infoText, settings->settingValue(setting).toString());
    }
    GblDataWriteSystemInfoRecord(&info);

    ComponentVersionRecord own;
    // Component 0 holds the program's own version in its first slot; updateComponentVersions()
    // reads the record back like that of any other component.
    GblDataReadComponentVersionRecord(&own, 0);
    setRecordText(own.versions[0], QByteArray(Version));
    GblDataWriteComponentVersionRecord(&own, 0);

    // Internal contacts 1-8 fill the first eight names, the two customer
    // contacts the last two.
    InputContactRecord contacts;
    GblDataReadInputContactRecord(&contacts);
    // The loop relies on the ten contact settings being consecutive in the enum, with the customer
    // contacts first.
    for (int setting = Settings::InputContactCustomer1String; setting <= Settings::InputContactInternal8String;
         ++setting) {
        // The second customer contact gives 8 + 1 = 9, the first internal one 0 and the eighth 7.
        const int field = setting <= Settings::InputContactCustomer2String
                ? 8 + (setting - Settings::InputContactCustomer1String)
                : setting - Settings::InputContactInternal1String;
        const QString name = settings->settingValue(setting).toString();
        // A name whose option index is 0 is written as an empty text, which also wipes an older
        // name from the record.
        setRecordUtf8(contacts.messages[field],
                      settings->optionForValue(setting, name, QVariantList()) != 0 ? name : QString());
    }
    GblDataWriteInputContactRecord(&contacts);
}

void AppData::start()
{
    if (auto *shell = m_presentationManager->shellPresenter())
        connect(shell, &Pelmora::IShellPresenter::statusMessagesChanged, this, &AppData::systemStatusUpdate);
    connect(m_settings, &Pelmora::ISettings::settingChanged, this, &AppData::settingChangeFunc);
    if (const auto translations = m_settings->translationManager())
        connect(translations.data(), &Pelmora::TranslationManager::languageChanged, this,
                &AppData::handleLanguageChanged);
    // The connection above reports later changes only, so the present setting is applied by hand.
    // It comes before systemStatusUpdate(), which leaves a muted buzzer alone.
    settingChangeFunc(Pelmora::ISettings::AudibleAlarm);

    m_pollTimer->start(PollIntervalMs);

    delete m_watchdogTimer;
    m_watchdogTimer = new QTimer;
    connect(m_watchdogTimer, &QTimer::timeout, this, &AppData::mcpWatchdog);
    m_watchdogTimer->start(WatchdogIntervalMs);

    // Sets LED and buzzer for the present status, and drops stale alarms, without waiting for the
    // first signal or watchdog tick.
    systemStatusUpdate();
    if (!m_model->serviceMode())
        dropStaleAlarms();
}

void AppData::handleLanguageChanged(const QString &) {}

void AppData::poll()
{
    // Pending boards come first so that the later steps can find them. The service mode is settled
    // before the board flags, because flags expire only outside it.
    m_model->processPendingBoards();
    updateCommCardValues();
    updateComponentVersions();
    updateServiceMode();
    updateBoardFlags();
}

void AppData::updateCommCardValues()
{
    model::About *about = m_model->about();
    for (int card = 0; card < 2; ++card) {
        CommCardRecord record;
        GblDataReadCommCardRecord(&record, unsigned(card));
        // The counter is not remembered for a card that has no object yet, so its record is still
        // copied once the object appears. Remembered counters start at 0, so a record still at 0
        // counts as unchanged.
        if (record.counter == m_lastCommCardCounter[card] || card >= about->commCards.size())
            continue;
        model::CommCardObject *object = about->commCards.at(card);
        const QString label = recordString(record.modelIdentity);
        // The name is compared first so that changed() goes out only for a new name.
        if (label != object->name()) {
            object->setName(label);
            Q_EMIT object->changed();
        }
        object->operatingState.setValue(record.operatingStatus);
        object->macAddress.setValue(recordString(record.ethAddrPhysical));
        object->ipAddress.setValue(recordString(record.ipv4AddrNic));
        object->firmwareVersion.setValue(recordString(record.firmwareLabel));
        object->serialNumber.setValue(recordString(record.serialNumber));
        object->nodeId.setValue(record.nodeId);
        object->ipNetworkMode.setValue(record.ipv4ModeAddr);
        object->ipGateway.setValue(recordString(record.ipv4AddrGateway));
        object->ipSubnetMask.setValue(recordString(record.ipv4AddrSubmask));
        m_lastCommCardCounter[card] = record.counter;
    }
}

void AppData::updateComponentVersions()
{
    model::About *about = m_model->about();
    // The array of remembered counters has 24 places, so ComponentCount must not exceed that.
    for (int component = 0; component < model::About::ComponentCount; ++component) {
        ComponentVersionRecord record;
        GblDataReadComponentVersionRecord(&record, unsigned(component));
        if (record.counter == m_lastComponentVersionCounter[component])
            continue;
        for (int slot = 0; slot < model::About::VersionSlots; ++slot) {
            if (Pelmora::StringValue *value = about->versions[component][slot])
                value->setValue(recordString(record.versions[slot]).trimmed());
        }
        m_lastComponentVersionCounter[component] = record.counter;
    }
}

int AppData::statusState() const
{
    // Without a manager or shell the status reads as normal, which means buzzer off and LED mode
    // 0.
    const Pelmora::IShellPresenter *shell = m_presentationManager ? m_presentationManager->shellPresenter() : nullptr;
    return shell ? shell->statusState() : Pelmora::IShellPresenter::StatusNormal;
}

int AppData::buzzerModeForStatus(int statusState)
{
    // A state unknown to this switch takes the strongest mode, so a new shell state sounds
    // continuously rather than not at all.
    switch (statusState) {
    case Pelmora::IShellPresenter::StatusNormal:
        return Buzzer::Off;
    case Pelmora::IShellPresenter::StatusWarning:
        return Buzzer::Pulsing;
    default:
        return Buzzer::Continuous;
    }
}

int AppData::ledModeForStatus(int statusState)
{
    switch (statusState) {
    case Pelmora::IShellPresenter::StatusNormal:
        return 0;
    case Pelmora::IShellPresenter::StatusWarning:
        return 1;
    default:
        return 2;
    }
}

int AppData::brightnessFromText(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('%'));
    bool ok = false;
    // No range is applied here: "150%" reads 150 and "-5%" reads -5.
    const int value = digits.toInt(&ok, 10);
    return ok ? value : 0;
}

void AppData::systemStatusUpdate()
{
    const int state = statusState();
    const int brightness =
            brightnessFromText(m_settings->settingValue(Pelmora::ISettings::StatusIndicatorBrightness).toString());
    // Each update gets a thread object of its own, without a parent, which lives until
    // cleanupThread() disposes of it.
    auto *led = new LEDControlThread(ledModeForStatus(state), brightness);
    // Connected before the start, so even a very short run is noticed. The slot is queued to this
    // object's thread, so the pointer is still valid when the mode and brightness are read below.
    connect(led, &QThread::finished, this, &AppData::cleanupThread);
    led->start(QThread::InheritPriority);
    Q_EMIT ledUpdateStarted(led->mode(), led->brightness());

    Buzzer &buzzer = Buzzer::instance();
    // Muting outlasts status changes: only a buzzer in another mode follows the state.
    if (buzzer.mode() != Buzzer::Muted)
        buzzer.setMode(buzzerModeForStatus(state));
}

void AppData::cleanupThread()
{
    // sender() is null when the slot is called directly, and then nothing is deleted.
    if (QObject *thread = sender())
        thread->deleteLater();
}

} // namespace App
