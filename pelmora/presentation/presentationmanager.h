/*
 * Holds one raw pointer per user interface presenter and offers each to QML as a read-only
 * property, so that QML and C++ reach a presenter through its interface. Start-up code first
 * registers presenters, which fills the typed pointers, and then calls initializePresentation,
 * which works only with what has been registered by then; postInit follows once the scene is
 * visible. The general list m_presenters carries ownership, while the typed pointers and the
 * custom-presenter list merely refer to objects. Skin loading and language switching also live
 * here and report to the user interface through signals instead of return values.
 */
#pragma once

#include "pelmora_export.h"
#include "pelmorainit.h"

#include "iaboutpresenter.h"
#include "ialarmdetailspanelpresenter.h"
#include "ialarmlistpanelpresenter.h"
#include "iauditlogpresenter.h"
#include "ibackupandrestorepresenter.h"
#include "ibatteryinformationpanelpresenter.h"
#include "ibatterylogpresenter.h"
#include "ibatteryoperationspresenter.h"
#include "ibatteryreadingspresenter.h"
#include "ibatterysettingspresenter.h"
#include "icommunicationcardspresenter.h"
#include "icomponentspresenter.h"
#include "iconfigureunitpresenter.h"
#include "icustomlabelspresenter.h"
#include "idiagnosticspresenter.h"
#include "ienergylogpresenter.h"
#include "ifactorydefaults.h"
#include "igettingstartedwizardpresenter.h"
#include "iimportsettingspresenter.h"
#include "iinitboardspresenter.h"
#include "iinputcontactsettingspresenter.h"
#include "imcplogpresenter.h"
#include "imenuhistorypresenter.h"
#include "imeteringpresenter.h"
#include "inetworksettingspresenter.h"
#include "ionelinepresenter.h"
#include "iorsanaservicesoperationspresenter.h"
#include "ioutputcontactsettingspresenter.h"
#include "ioutputpresenter.h"
#include "iparameterinformationpanelpresenter.h"
#include "ischedulerpresenter.h"
#include "iserialportssettingspresenter.h"
#include "iservicehistorypresenter.h"
#include "iservicepresenter.h"
#include "ishellpresenter.h"
#include "isparepartspresenter.h"
#include "istatusbarcontrolpresenter.h"
#include "istatuscontrolpresenter.h"
#include "istatuspanelpresenter.h"
#include "istatusscreenpresenter.h"
#include "isyslogpresenter.h"
#include "isystemoperationspresenter.h"
#include "itechnicalsupportpresenter.h"
#include "ithresholdspresenter.h"
#include "itotalrunhourspresenter.h"
#include "itransferpresenter.h"
#include "iunitoperationspresenter.h"
#include "iunitsettingspresenter.h"
#include "iupdatewizardpresenter.h"
#include "iupseventlogpresenter.h"
#include "iupsperformancemonitorpresenter.h"
#include "isettings.h"
#include "iformatssettings.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// These macros place the declarations in Qt's own namespace when Qt has been built with one.
// Declared without them, the names would then denote different classes and the signatures below
// would not match Qt's.
QT_BEGIN_NAMESPACE
class QQmlContext;
// Only pointers to the engine and the context appear in this header, so declarations are enough.
// Code that calls into either one has to include its Qt header itself.
class QQmlEngine;
QT_END_NAMESPACE

namespace Pelmora {

// Declared without a definition because the lists below store only pointers to it. Code that calls
// or deletes through such a pointer needs the full definition; deleting through an incomplete type
// would skip the real destructor.
class IPresenter;
// May stay incomplete here because QSharedPointer fixes its deleter when it first takes the
// object. The source that creates the manager must therefore see the full class, while users of
// this header need not.
class TranslationManager;

// The registry of every presenter of the user interface, seen by QML as the
// context property "Presentation". Owns the registered presenters.
class PELMORA_EXPORT PresentationManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString translationToken READ translationToken NOTIFY translationTokenChanged)
    Q_PROPERTY(Pelmora::IAlarmDetailsPanelPresenter *alarmDetailsPanel READ alarmDetailsPanelPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IAlarmListPanelPresenter *alarmListPanel READ alarmListPanelPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IBatteryLogPresenter *batteryLog READ batteryLogPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IBatteryOperationsPresenter *batteryOperations READ batteryOperationsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IBatterySettingsPresenter *batterySettings READ batterySettingsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IBatteryReadingsPresenter *batteryReadings READ batteryReadingsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IComponentsPresenter *components READ componentsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::ICommunicationCardsPresenter *communicationCards READ communicationCardsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::ICustomLabelsPresenter *customLabels READ customLabelsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IEnergyLogPresenter *energyLog READ energyLogPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IGettingStartedWizardPresenter *gettingStartedWizard READ gettingStartedWizardPresenter CONSTANT)
    Q_PROPERTY(Pelmora::ITechnicalSupportPresenter *technicalSupport READ technicalSupportPresenter CONSTANT)
    Q_PROPERTY(Pelmora::ITransferPresenter *transfer READ transferPresenter CONSTANT)
    Q_PROPERTY(Pelmora::ITotalRunHoursPresenter *totalRunHours READ totalRunHoursPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IOneLinePresenter *oneLine READ oneLinePresenter CONSTANT)
    Q_PROPERTY(Pelmora::IOutputPresenter *output READ outputPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IImportSettingsPresenter *importSettings READ importSettingsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IInitBoardsPresenter *initBoards READ initBoardsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IInputContactSettingsPresenter *inputContactSettings READ inputContactSettingsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IMcpLogPresenter *mcpLog READ mcpLogPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IMeteringPresenter *meterings READ meteringsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IServiceHistoryPresenter *serviceHistory READ serviceHistoryPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IShellPresenter *shell READ shellPresenter CONSTANT)
    Q_PROPERTY(Pelmora::ISparePartsPresenter *spareParts READ sparePartsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::ISysLogPresenter *sysLog READ sysLogPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IOrsanaServicesOperationsPresenter *orsanaServicesOperations READ orsanaServicesOperationsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IUPSPerformanceMonitorPresenter *upsPerfomanceMonitor READ upsPerfomanceMonitorPresenter CONSTANT)
    Q_PROPERTY(Pelmora::ISystemOperationsPresenter *systemOperations READ systemOperationsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IStatusControlPresenter *statusControl READ statusControlPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IStatusBarControlPresenter *statusBarControl READ statusBarControlPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IStatusPanelPresenter *statusPanel READ statusPanelPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IStatusScreenPresenter *statusScreen READ statusScreenPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IAboutPresenter *about READ aboutPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IThresholdsPresenter *thresholds READ thresholdsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IUnitOperationsPresenter *unitOperations READ unitOperationsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IUnitSettingsPresenter *unitSettings READ unitSettingsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IUpsEventLogPresenter *eventLog READ eventLogPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IOutputContactSettingsPresenter *outputContactSettings READ outputContactSettingsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::ISettings *settings READ settings CONSTANT)
    Q_PROPERTY(Pelmora::IDiagnosticsPresenter *diagnostics READ diagnosticsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IMenuHistoryPresenter *menuHistory READ menuHistoryPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IConfigureUnitPresenter *configureUnit READ configureUnitPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IServicePresenter *service READ servicePresenter CONSTANT)
    Q_PROPERTY(Pelmora::ISchedulerPresenter *scheduler READ schedulerPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IFactoryDefaults *factoryDefaults READ factoryDefaultsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IAuditLogPresenter *auditLog READ auditLogPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IBackupAndRestorePresenter *backupAndRestore READ backupAndRestorePresenter CONSTANT)
    Q_PROPERTY(Pelmora::IParameterInformationPanelPresenter *parameterInformationPanel READ parameterInformationPanelPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IBatteryInformationPanelPresenter *batteryInformationPanel READ batteryInformationPanelPresenter CONSTANT)
    Q_PROPERTY(Pelmora::ISerialPortsSettingsPresenter *serialPortsSettingsPresenter READ serialPortsSettingsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IFormatsSettings *formatsSettings READ formatsSettingsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::INetworkSettingsPresenter *networkSettingsPresenter READ networkSettingsPresenter CONSTANT)
    Q_PROPERTY(Pelmora::IUpdateWizardPresenter *updateWizard READ updateWizardPresenter CONSTANT)
public:
    // Keeps a reference to settings, not a copy, so the settings object must outlive this manager.
    // No parent is accepted either: whoever creates the manager must delete it or give it a parent
    // with setParent.
    explicit PresentationManager(ISettings &settings);
    // Destroying m_presenters releases the list's storage but not the objects it points to, since
    // a QList of raw pointers does not delete them. Carrying out the ownership therefore takes
    // explicit deletion while the list still exists.
    ~PresentationManager() override;

    // Initialises every registered presenter, then registers the QML types
    // and the component layer's context tools. Nothing happens while a
    // required presenter is missing.
    void initializePresentation(QQmlEngine *engine);
    // Warns once for every required presenter that is not registered.
    virtual bool checkPresenters() const;
    // Runs as part of initializePresentation, after the presenters have been initialised. It is
    // virtual so that a derived manager can register other types; an override replaces this
    // version unless it calls it. Types have to be registered before QML that uses them is loaded,
    // or that QML fails to load.
    virtual void registerQmlTypes(QQmlEngine *engine);
    // Works on a context, not on the engine: what is set on a context is visible to it and its
    // child contexts only. As with registerQmlTypes, an override has to call this version to keep
    // its effect.
    virtual void registerTools(QQmlContext *context);
    // Called once after the QML scene is shown.
    void postInit();

    // Registers the skin resource file path + name + ".rcc". Only a name of
    // the skin files in path is accepted; on any failure the skin loaded
    // before stays in place.
    void skinLoad(const QString &path, const QString &name);
    // Neither a property nor invokable, so QML cannot call it; QML learns the name from the
    // argument of skinLoaded.
    QString skinName() const { return m_skinName; }

    // Takes ownership; lists the presenter among the custom-label owners
    // when it names a custom-label group.
    void addCustomPresenter(Pelmora::IPresenter *presenter);
    // Returns the live list, not a copy, so a reference kept by the caller shows later additions
    // too. Do not add presenters while iterating over it, because growth can invalidate the
    // iterators; copy the list first if that is needed. The const covers the list alone: the
    // presenters can still be changed through the pointers, but they must not be deleted.
    const QList<Pelmora::IPresenter *> &presenters() const { return m_presenters; }
    // Whatever is listed here is also in presenters(), so code that walks both lists meets those
    // objects twice.
    const QList<Pelmora::IPresenter *> &customPresenters() const { return m_customPresenters; }

    // Registration has to be finished before initializePresentation, which initialises only what
    // is registered by then and does nothing while a required presenter is missing. It must also
    // come before QML reads the properties, because they are CONSTANT and a binding that has read
    // null is not told of a later change. A new presenter needs its include, a property, a
    // register method, a getter and a field, and an entry in checkPresenters if the interface
    // cannot work without it.
    void registerAboutPresenter(Pelmora::IAboutPresenter *presenter);
    void registerAlarmDetailsPanelPresenter(Pelmora::IAlarmDetailsPanelPresenter *presenter);
    void registerAlarmListPanelPresenter(Pelmora::IAlarmListPanelPresenter *presenter);
    void registerBatteryLogPresenter(Pelmora::IBatteryLogPresenter *presenter);
    void registerBatterySettingsPresenter(Pelmora::IBatterySettingsPresenter *presenter);
    void registerBatteryOperationsPresenter(Pelmora::IBatteryOperationsPresenter *presenter);
    void registerBatteryReadingsPresenter(Pelmora::IBatteryReadingsPresenter *presenter);
    void registerCommunicationCardsPresenter(Pelmora::ICommunicationCardsPresenter *presenter);
    void registerComponentsPresenter(Pelmora::IComponentsPresenter *presenter);
    void registerCustomLabelsPresenter(Pelmora::ICustomLabelsPresenter *presenter);
    void registerEnergyLogPresenter(Pelmora::IEnergyLogPresenter *presenter);
    // The getter that belongs to this is eventLogPresenter and the QML property is eventLog, both
    // without the "Ups" of this name.
    void registerUpsEventLogPresenter(Pelmora::IUpsEventLogPresenter *presenter);
    void registerGettingStartedWizardPresenter(Pelmora::IGettingStartedWizardPresenter *presenter);
    void registerInitBoardsPresenter(Pelmora::IInitBoardsPresenter *presenter);
    void registerMcpLogPresenter(Pelmora::IMcpLogPresenter *presenter);
    void registerOneLinePresenter(Pelmora::IOneLinePresenter *presenter);
    void registerOutputPresenter(Pelmora::IOutputPresenter *presenter);
    void registerOutputContactSettingsPresenter(Pelmora::IOutputContactSettingsPresenter *presenter);
    void registerServiceHistoryPresenter(Pelmora::IServiceHistoryPresenter *presenter);
    void registerShellPresenter(Pelmora::IShellPresenter *presenter);
    void registerSparePartsPresenter(Pelmora::ISparePartsPresenter *presenter);
    void registerStatusBarControlPresenter(Pelmora::IStatusBarControlPresenter *presenter);
    void registerStatusControlPresenter(Pelmora::IStatusControlPresenter *presenter);
    void registerStatusPanelPresenter(Pelmora::IStatusPanelPresenter *presenter);
    void registerStatusScreenPresenter(Pelmora::IStatusScreenPresenter *presenter);
    void registerSysLogPresenter(Pelmora::ISysLogPresenter *presenter);
    void registerTechnicalSupportPresenter(Pelmora::ITechnicalSupportPresenter *presenter);
    void registerThresholdsPresenter(Pelmora::IThresholdsPresenter *presenter);
    void registerUnitOperationsPresenter(Pelmora::IUnitOperationsPresenter *presenter);
    void registerUnitSettingsPresenter(Pelmora::IUnitSettingsPresenter *presenter);
    // The interface is singular, but the getter, the field and the QML property "meterings" are
    // plural.
    void registerMeteringsPresenter(Pelmora::IMeteringPresenter *presenter);
    void registerTransferPresenter(Pelmora::ITransferPresenter *presenter);
    void registerTotalRunHoursPresenter(Pelmora::ITotalRunHoursPresenter *presenter);
    // Has no "Presenter" suffix, unlike its getter orsanaServicesOperationsPresenter.
    void registerOrsanaServicesOperations(Pelmora::IOrsanaServicesOperationsPresenter *presenter);
    // QML finds the property by its exact text, upsPerfomanceMonitor. A renaming here must reach
    // the property, the getter and every QML use together, because a mismatch in QML shows up only
    // at run time, as an undefined value.
    void registerUpsPerfomanceMonitorPresenter(Pelmora::IUPSPerformanceMonitorPresenter *presenter);
    void registerSystemOperationsPresenter(Pelmora::ISystemOperationsPresenter *presenter);
    void registerImportSettingsPresenter(Pelmora::IImportSettingsPresenter *presenter);
    void registerInputContactSettingsPresenter(Pelmora::IInputContactSettingsPresenter *presenter);
    void registerDiagnosticsPresenter(Pelmora::IDiagnosticsPresenter *presenter);
    void registerMenuHistoryPresenter(Pelmora::IMenuHistoryPresenter *presenter);
    void registerConfigureUnitPresenter(Pelmora::IConfigureUnitPresenter *presenter);
    void registerServicePresenter(Pelmora::IServicePresenter *presenter);
    void registerSchedulerPresenter(Pelmora::ISchedulerPresenter *presenter);
    // The interface is IFactoryDefaults, without a suffix, while the getter and the field have
    // one; QML reads it as factoryDefaults.
    void registerFactoryDefaultsPresenter(Pelmora::IFactoryDefaults *presenter);
    void registerAuditLogPresenter(Pelmora::IAuditLogPresenter *presenter);
    void registerBackupAndRestorePresenter(Pelmora::IBackupAndRestorePresenter *presenter);
    void registerParameterInformationPanelPresenter(Pelmora::IParameterInformationPanelPresenter *presenter);
    void registerBatteryInformationPanelPresenter(Pelmora::IBatteryInformationPanelPresenter *presenter);
    // QML reads this one as serialPortsSettingsPresenter. It and networkSettingsPresenter keep the
    // suffix in their property names, which the other presenters drop.
    void registerSerialPortsSettingsPresenter(Pelmora::ISerialPortsSettingsPresenter *presenter);
    // Pairs with formatsSettingsPresenter and the QML property formatsSettings; note the singular
    // "Format" in this name alone.
    void registerFormatSettingsPresenter(Pelmora::IFormatsSettings *presenter);
    void registerNetworkSettingsPresenter(Pelmora::INetworkSettingsPresenter *presenter);
    // Pairs with updateWizardPresenter and the QML property updateWizard.
    void registerUpdatedWizardPresenter(Pelmora::IUpdateWizardPresenter *presenter);

    // These getters are the READ functions of the properties above. Each returns the stored
    // pointer without a check, so it is null until that presenter has been registered, and callers
    // as well as QML must allow for this where the presenter is optional. Ownership stays with the
    // manager, so callers must not delete the result. The types carry their namespace because moc
    // records property types as text, and QML matches that text against the full type name.
    Pelmora::IAboutPresenter *aboutPresenter() const { return m_aboutPresenter; }
    Pelmora::IAlarmDetailsPanelPresenter *alarmDetailsPanelPresenter() const { return m_alarmDetailsPanelPresenter; }
    Pelmora::IAlarmListPanelPresenter *alarmListPanelPresenter() const { return m_alarmListPanelPresenter; }
    Pelmora::IBatteryLogPresenter *batteryLogPresenter() const { return m_batteryLogPresenter; }
    Pelmora::IBatterySettingsPresenter *batterySettingsPresenter() const { return m_batterySettingsPresenter; }
    Pelmora::IBatteryOperationsPresenter *batteryOperationsPresenter() const { return m_batteryOperationsPresenter; }
    Pelmora::IBatteryReadingsPresenter *batteryReadingsPresenter() const { return m_batteryReadingsPresenter; }
    Pelmora::ICommunicationCardsPresenter *communicationCardsPresenter() const { return m_communicationCardsPresenter; }
    Pelmora::IComponentsPresenter *componentsPresenter() const { return m_componentsPresenter; }
    Pelmora::ICustomLabelsPresenter *customLabelsPresenter() const { return m_customLabelsPresenter; }
    Pelmora::IEnergyLogPresenter *energyLogPresenter() const { return m_energyLogPresenter; }
    Pelmora::IUpsEventLogPresenter *eventLogPresenter() const { return m_eventLogPresenter; }
    Pelmora::IGettingStartedWizardPresenter *gettingStartedWizardPresenter() const { return m_gettingStartedWizardPresenter; }
    Pelmora::IInitBoardsPresenter *initBoardsPresenter() const { return m_initBoardsPresenter; }
    Pelmora::IMcpLogPresenter *mcpLogPresenter() const { return m_mcpLogPresenter; }
    Pelmora::IOneLinePresenter *oneLinePresenter() const { return m_oneLinePresenter; }
    Pelmora::IOutputPresenter *outputPresenter() const { return m_outputPresenter; }
    Pelmora::IOutputContactSettingsPresenter *outputContactSettingsPresenter() const { return m_outputContactSettingsPresenter; }
    Pelmora::IServiceHistoryPresenter *serviceHistoryPresenter() const { return m_serviceHistoryPresenter; }
    Pelmora::IShellPresenter *shellPresenter() const { return m_shellPresenter; }
    Pelmora::ISparePartsPresenter *sparePartsPresenter() const { return m_sparePartsPresenter; }
    Pelmora::IStatusBarControlPresenter *statusBarControlPresenter() const { return m_statusBarControlPresenter; }
    Pelmora::IStatusControlPresenter *statusControlPresenter() const { return m_statusControlPresenter; }
    Pelmora::IStatusPanelPresenter *statusPanelPresenter() const { return m_statusPanelPresenter; }
    Pelmora::IStatusScreenPresenter *statusScreenPresenter() const { return m_statusScreenPresenter; }
    Pelmora::ISysLogPresenter *sysLogPresenter() const { return m_sysLogPresenter; }
    Pelmora::ITechnicalSupportPresenter *technicalSupportPresenter() const { return m_technicalSupportPresenter; }
    Pelmora::IThresholdsPresenter *thresholdsPresenter() const { return m_thresholdsPresenter; }
    Pelmora::IUnitOperationsPresenter *unitOperationsPresenter() const { return m_unitOperationsPresenter; }
    Pelmora::IUnitSettingsPresenter *unitSettingsPresenter() const { return m_unitSettingsPresenter; }
    Pelmora::IMeteringPresenter *meteringsPresenter() const { return m_meteringsPresenter; }
    Pelmora::ITransferPresenter *transferPresenter() const { return m_transferPresenter; }
    Pelmora::ITotalRunHoursPresenter *totalRunHoursPresenter() const { return m_totalRunHoursPresenter; }
    Pelmora::IOrsanaServicesOperationsPresenter *orsanaServicesOperationsPresenter() const { return m_orsanaServicesOperationsPresenter; }
    Pelmora::IUPSPerformanceMonitorPresenter *upsPerfomanceMonitorPresenter() const { return m_upsPerfomanceMonitorPresenter; }
    Pelmora::ISystemOperationsPresenter *systemOperationsPresenter() const { return m_systemOperationsPresenter; }
    Pelmora::IImportSettingsPresenter *importSettingsPresenter() const { return m_importSettingsPresenter; }
    Pelmora::IInputContactSettingsPresenter *inputContactSettingsPresenter() const { return m_inputContactSettingsPresenter; }
    Pelmora::IDiagnosticsPresenter *diagnosticsPresenter() const { return m_diagnosticsPresenter; }
    Pelmora::IMenuHistoryPresenter *menuHistoryPresenter() const { return m_menuHistoryPresenter; }
    Pelmora::IConfigureUnitPresenter *configureUnitPresenter() const { return m_configureUnitPresenter; }
    Pelmora::IServicePresenter *servicePresenter() const { return m_servicePresenter; }
    Pelmora::ISchedulerPresenter *schedulerPresenter() const { return m_schedulerPresenter; }
    Pelmora::IFactoryDefaults *factoryDefaultsPresenter() const { return m_factoryDefaultsPresenter; }
    Pelmora::IAuditLogPresenter *auditLogPresenter() const { return m_auditLogPresenter; }
    Pelmora::IBackupAndRestorePresenter *backupAndRestorePresenter() const { return m_backupAndRestorePresenter; }
    Pelmora::IParameterInformationPanelPresenter *parameterInformationPanelPresenter() const { return m_parameterInformationPanelPresenter; }
    Pelmora::IBatteryInformationPanelPresenter *batteryInformationPanelPresenter() const { return m_batteryInformationPanelPresenter; }
    Pelmora::ISerialPortsSettingsPresenter *serialPortsSettingsPresenter() const { return m_serialPortsSettingsPresenter; }
    Pelmora::IFormatsSettings *formatsSettingsPresenter() const { return m_formatsSettingsPresenter; }
    Pelmora::INetworkSettingsPresenter *networkSettingsPresenter() const { return m_networkSettingsPresenter; }
    Pelmora::IUpdateWizardPresenter *updateWizardPresenter() const { return m_updateWizardPresenter; }
    // Never null, since it is the address of a referenced object, and not owned by the manager. A
    // const method can hand out a non-const pointer here because constness does not extend through
    // a reference member. The reference cannot be rebound either, which is what makes the property
    // truly CONSTANT.
    Pelmora::ISettings *settings() const { return &m_settings; }

    // Always empty; QML appends it to translated texts so that they are
    // evaluated again after a language change.
    QString translationToken() const { return {}; }

public Q_SLOTS:
    // New translations have to be installed before translationTokenChanged is emitted. QML
    // evaluates the dependent bindings again during the emission, so texts fetched too early would
    // stay in the old language until the next change.
    void handleLanguageChanged(const QString &localeCode);
    // The setting arrives as a plain int, so the compiler does not check that the number names a
    // setting. In return, the argument passes through any signal connection, queued ones included,
    // without registering a type.
    void handleSettingChanged(int setting);

Q_SIGNALS:
    // Carries the name so that receivers, QML among them, need not ask the manager for it.
    void skinLoaded(const QString &skinName);
    // Carries neither the name nor the reason of the failure. A receiver should not reset its
    // display, because the skin loaded before is still in use.
    void skinError();
    // The signal itself triggers the new evaluation, not a new value: translationToken reads the
    // same before and after. The usual guard of emitting only when the value differs would
    // therefore suppress it for good, and texts would keep the old language.
    void translationTokenChanged();
    // initializePresentation returns nothing, so a caller cannot tell from the call itself whether
    // it was skipped. checkPresenters gives that answer beforehand, since a missing required
    // presenter is what stops the initialisation.
    void presentationManagerInitComplete();

private:
    // Declared first and therefore bound before the members below are constructed, so their
    // initialisers may use it. Moving it down would change that order, whatever order the
    // constructor lists.
    ISettings &m_settings;
    // Held by value, which is why its header is included instead of a declaration. Members are
    // destroyed in reverse order, so this one is built before the lists, the skin state and the
    // translation manager and goes away after them.
    PelmoraInit m_init;
    // Stores the presenters by their common base, for work that treats them alike, such as
    // initialising them one after another. Deleting through this base type relies on a virtual
    // destructor in IPresenter.
    QList<IPresenter *> m_presenters; // owned
    // The typed pointers from here to m_updateWizardPresenter do not own anything. They start as
    // null, so an unregistered presenter can be told from a registered one. Being raw pointers,
    // they do not reset themselves when the object is deleted, as a QPointer would; a presenter
    // removed early has to be cleared here as well as in m_presenters.
    IAboutPresenter *m_aboutPresenter = nullptr;
    IAlarmDetailsPanelPresenter *m_alarmDetailsPanelPresenter = nullptr;
    IAlarmListPanelPresenter *m_alarmListPanelPresenter = nullptr;
    IBatteryLogPresenter *m_batteryLogPresenter = nullptr;
    IBatterySettingsPresenter *m_batterySettingsPresenter = nullptr;
    IBatteryOperationsPresenter *m_batteryOperationsPresenter = nullptr;
    IBatteryReadingsPresenter *m_batteryReadingsPresenter = nullptr;
    ICommunicationCardsPresenter *m_communicationCardsPresenter = nullptr;
    IComponentsPresenter *m_componentsPresenter = nullptr;
    ICustomLabelsPresenter *m_customLabelsPresenter = nullptr;
    IEnergyLogPresenter *m_energyLogPresenter = nullptr;
    IUpsEventLogPresenter *m_eventLogPresenter = nullptr;
    IGettingStartedWizardPresenter *m_gettingStartedWizardPresenter = nullptr;
    IInitBoardsPresenter *m_initBoardsPresenter = nullptr;
    IMcpLogPresenter *m_mcpLogPresenter = nullptr;
    IOneLinePresenter *m_oneLinePresenter = nullptr;
    IOutputPresenter *m_outputPresenter = nullptr;
    IOutputContactSettingsPresenter *m_outputContactSettingsPresenter = nullptr;
    IServiceHistoryPresenter *m_serviceHistoryPresenter = nullptr;
    IShellPresenter *m_shellPresenter = nullptr;
    ISparePartsPresenter *m_sparePartsPresenter = nullptr;
    IStatusBarControlPresenter *m_statusBarControlPresenter = nullptr;
    IStatusControlPresenter *m_statusControlPresenter = nullptr;
    IStatusPanelPresenter *m_statusPanelPresenter = nullptr;
    IStatusScreenPresenter *m_statusScreenPresenter = nullptr;
    ISysLogPresenter *m_sysLogPresenter = nullptr;
    ITechnicalSupportPresenter *m_technicalSupportPresenter = nullptr;
    IThresholdsPresenter *m_thresholdsPresenter = nullptr;
    IUnitOperationsPresenter *m_unitOperationsPresenter = nullptr;
    IUnitSettingsPresenter *m_unitSettingsPresenter = nullptr;
    IMeteringPresenter *m_meteringsPresenter = nullptr;
    ITransferPresenter *m_transferPresenter = nullptr;
    ITotalRunHoursPresenter *m_totalRunHoursPresenter = nullptr;
    IOrsanaServicesOperationsPresenter *m_orsanaServicesOperationsPresenter = nullptr;
    IUPSPerformanceMonitorPresenter *m_upsPerfomanceMonitorPresenter = nullptr;
    ISystemOperationsPresenter *m_systemOperationsPresenter = nullptr;
    IImportSettingsPresenter *m_importSettingsPresenter = nullptr;
    IInputContactSettingsPresenter *m_inputContactSettingsPresenter = nullptr;
    IDiagnosticsPresenter *m_diagnosticsPresenter = nullptr;
    IMenuHistoryPresenter *m_menuHistoryPresenter = nullptr;
    IConfigureUnitPresenter *m_configureUnitPresenter = nullptr;
    IServicePresenter *m_servicePresenter = nullptr;
    ISchedulerPresenter *m_schedulerPresenter = nullptr;
    IFactoryDefaults *m_factoryDefaultsPresenter = nullptr;
    IAuditLogPresenter *m_auditLogPresenter = nullptr;
    IBackupAndRestorePresenter *m_backupAndRestorePresenter = nullptr;
    IParameterInformationPanelPresenter *m_parameterInformationPanelPresenter = nullptr;
    IBatteryInformationPanelPresenter *m_batteryInformationPanelPresenter = nullptr;
    ISerialPortsSettingsPresenter *m_serialPortsSettingsPresenter = nullptr;
    IFormatsSettings *m_formatsSettingsPresenter = nullptr;
    INetworkSettingsPresenter *m_networkSettingsPresenter = nullptr;
    IUpdateWizardPresenter *m_updateWizardPresenter = nullptr;
    // Must change only once a new skin is in place, since a failed skinLoad keeps the former skin
    // and skinName has to go on naming that one.
    QString m_skinName;
    // Qt releases a resource file only under the same file name it was registered with, so this
    // has to be remembered until the skin is replaced. The name is joined without a separator:
    // path "skins/" and name "dark" give "skins/dark.rcc", but path "skins" would give
    // "skinsdark.rcc".
    QString m_skinResourcePath;
    // Starts as false because at first there is no skin to release; it separates the first load
    // from a replacement. It has to change together with m_skinResourcePath, or the wrong file
    // would be released.
    bool m_skinRegistered = false;
    // Null until a manager is assigned, so it needs a check before use on early paths. Other
    // holders of the shared pointer can keep the object alive after this class is gone.
    QSharedPointer<TranslationManager> m_translationManager;
    // A presenter that names a custom-label group stands in both lists, one without a group in
    // m_presenters only. Deleting from both would destroy the same object twice, and taking a
    // presenter out of m_presenters alone would leave a dangling pointer here.
    QList<IPresenter *> m_customPresenters; // not owned, also in m_presenters
};

} // namespace Pelmora
