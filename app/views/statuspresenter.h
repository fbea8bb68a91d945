#pragma once

#include "onelinelink.h"

#include <abstracttablemodel.h>
#include <ipresenter.h>
#include <mains.h>

#include <QAbstractItemModel>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

namespace Model {
class DataModel;
}

namespace Pelmora {
class ActiveAlarmFilterModel;
class IFormatsSettings;
}

namespace App {

class BaseMeterDataModel;
class BreakerMeterDataModel;
class BreakerStatusListModel;
class ConfigureUnitPresenter;
class FilteredEventDataModel;
class InputMeterDataModel;
class MainMeterDataModel;
class SFMMeterDataModel;
class TransformerMeterDataModel;

// The presenter of the status screen. It follows the board selected in the
// one-line view, offers the panel boards as groups, keeps the selected item
// of the board (0 its mains, n > 0 the breaker starting at slot n), answers
// the panel one-line view and the add-breaker wizard about the board's
// layout and breakers, and gives the details panel its title, meter table,
// events and breaker list. Setting queries are the unit configuration's,
// for the selected board.
//
// The selection (board, group, item) is one value: every path moves it
// through select(), which keeps the group the board's position among the
// groups, follows the board with the tables, events and watches, and
// announces every property of the screens whose value it changed. The
// panel operations act on it alone.
//
// Deleting breakers, clearing panels and meter resets are for
// administrators: below that role nothing is changed or sent.
class StatusPresenter : public Pelmora::IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int selectedGroup READ selectedGroup WRITE setSelectedGroup NOTIFY selectedGroupChanged)
    Q_PROPERTY(int selectedBoard READ selectedBoard WRITE setSelectedBoard NOTIFY selectedBoardChanged)
    Q_PROPERTY(QStringList groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(bool insertAllowed READ insertAllowed NOTIFY insertAllowedChanged)
    Q_PROPERTY(QVariant selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(QUrl oneLineQml READ oneLineQml NOTIFY oneLineQmlChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *listModel READ listModel NOTIFY listModelChanged)
    Q_PROPERTY(QList<int> listModelSectionSizes READ listModelSectionSizes NOTIFY listModelSectionSizesChanged)
    Q_PROPERTY(QList<int> listModelHeaderSectionSizes READ listModelHeaderSectionSizes
                   NOTIFY listModelHeaderSectionSizesChanged)
    Q_PROPERTY(QStringList listModelHeaderValues READ listModelHeaderValues NOTIFY listModelHeaderValuesChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *meterModel READ meterModel NOTIFY meterModelChanged)
    Q_PROPERTY(QList<int> meterSectionsSizes READ meterSectionsSizes NOTIFY meterSectionSizesChanged)
    Q_PROPERTY(int meterHeaderHeight READ meterHeaderHeight CONSTANT)
    Q_PROPERTY(QAbstractItemModel *eventLogModel READ eventLogModel NOTIFY eventLogModelChanged)
    Q_PROPERTY(QList<int> eventLogSectionsSizes READ eventLogSectionsSizes NOTIFY eventLogSectionSizesChanged)
    Q_PROPERTY(QString statusDetailsPanelTitle READ statusDetailsPanelTitle NOTIFY statusDetailsPanelTitleChanged)
    Q_PROPERTY(bool isBreakerWizardActive READ isBreakerWizardActive WRITE setIsBreakerWizardActive
                   NOTIFY isBreakerWizardActiveChanged)
    Q_PROPERTY(bool mainsOpen READ mainsOpen NOTIFY mainStatusChanged)
public:
    // `settings` is the settings store (a Pelmora::ISettings).
    StatusPresenter(Model::DataModel *dataModel, QObject *settings, Pelmora::IFormatsSettings &formats);
    ~StatusPresenter() override;

    // Takes the unit configuration and one-line presenters from the
    // presentation manager.
    void init() override;
    void handleLanguageChanged() override;

    // The selected board's settings, as the unit configuration answers them.
    Q_INVOKABLE virtual QVariant settingValue(int setting);
    Q_INVOKABLE virtual void setSettingValue(int setting, const QVariant &value);
    // Stores a save of the selected board that validate() passed, as the
    // unit configuration stores one save (storeSavedValues).
    Q_INVOKABLE virtual void setSettingValues(const QVariantList &changedVals);
    Q_INVOKABLE virtual QString settingType(int setting);
    Q_INVOKABLE virtual QString settingLabel(int setting);
    Q_INVOKABLE virtual QStringList optionsForSetting(int setting);
    Q_INVOKABLE virtual QString suffixForSetting(int setting);
    Q_INVOKABLE virtual int visibilitySetting(int setting);
    Q_INVOKABLE virtual double minimumValue(int setting);
    Q_INVOKABLE virtual double maximumValue(int setting);
    Q_INVOKABLE virtual QVariant visibilityValue(int setting);
    Q_INVOKABLE virtual QVariant valueForOption(int setting, int optionIndex);
    Q_INVOKABLE virtual int optionForValue(int setting, const QVariant &value);
    Q_INVOKABLE virtual int decimals(int setting);
    Q_INVOKABLE virtual QString regExValidator(int setting);
    // The unit configuration's text rule: a board's or breaker's name by
    // the bytes its record holds.
    Q_INVOKABLE virtual QString textRefusal(int setting, const QString &text);
    Q_INVOKABLE virtual bool textFits(int setting, const QString &text);
    // The unit configuration's value rule of the selected board's setting,
    // the one the store holds the board's writes to.
    Q_INVOKABLE virtual QString valueRefusal(int setting, const QVariant &value);
    Q_INVOKABLE virtual QVariant params(int setting);
    Q_INVOKABLE virtual int indentLevel(int setting);
    Q_INVOKABLE virtual bool readOnly(int setting);
    Q_INVOKABLE virtual QList<int> settingsToUpdate(int setting);
    Q_INVOKABLE virtual QVariant settingValueUpdated(int settingToUpdate, int settingUpdated,
                                                     const QVariant &settingValue,
                                                     const QVariantList &changedVals);
    Q_INVOKABLE virtual bool validate(const QVariantList &changedVals);
    Q_INVOKABLE virtual QString lastValidationResults();
    // What a save of the selected board would also clear or uninstall, as
    // a question; empty when nothing would go.
    Q_INVOKABLE QString saveQuestion(const QVariantList &changedVals) const;
    // Saves the selected board, then rebuilds the slot occupancy.
    Q_INVOKABLE virtual void saveComplete();
    // The rows the breaker list shows now.
    Q_INVOKABLE virtual QVariantList getBoardList();

    int selectedGroup() const { return m_selection.group; }
    // Selects the mains of the group's panel board; only while a panel
    // board is selected.
    void setSelectedGroup(int index);
    int selectedBoard() const { return m_selection.board; }
    // Keeps the item; the group follows the board.
    void setSelectedBoard(int board);
    QStringList groups() const;
    bool insertAllowed() const { return true; }
    QVariant selectedItem() const { return m_selection.item; }
    void setSelectedItem(const QVariant &item);
    QUrl oneLineQml() const;
    QelModels::AbstractTableModel *listModel() const;
    QList<int> listModelSectionSizes() const;
    QList<int> listModelHeaderSectionSizes() const;
    QStringList listModelHeaderValues() const;
    QelModels::AbstractTableModel *meterModel() const;
    QList<int> meterSectionsSizes() const;
    int meterHeaderHeight() const { return 40; }
    QAbstractItemModel *eventLogModel() const;
    QList<int> eventLogSectionsSizes() const;
    // The selected input's or transformer's name, else the label of the
    // selected breaker (the mains breaker for item 0); empty while no board
    // with breakers or no item is selected.
    QString statusDetailsPanelTitle();
    bool isBreakerWizardActive() const { return m_isBreakerWizardActive; }
    void setIsBreakerWizardActive(bool active);
    bool mainsOpen() const;

    // Questions about the selected board.
    Q_INVOKABLE QList<int> breakerList() const;
    Q_INVOKABLE bool isSlotAvailable(int slot, int numOfPoles) const;
    Q_INVOKABLE int panelMainsRating() const;
    Q_INVOKABLE int panelLayout() const;
    Q_INVOKABLE int numPanelPoles() const;
    Q_INVOKABLE bool selectablePolePhasing() const;
    Q_INVOKABLE int breakerRating(int breaker) const;
    Q_INVOKABLE int numPoles(int breaker) const;
    Q_INVOKABLE int breakerState(int breaker) const;
    Q_INVOKABLE int breakerNeutralLocation(int breaker) const;
    Q_INVOKABLE QList<QString> breakerPolePhases(int breaker) const;
    // The phase (PolePhases) of the row a slot stands on, which a free slot
    // shows; the pole phases a breaker of numPoles poles with its neutral
    // at `neutral` takes at slot, one for each of its phase poles (three
    // at most): the phase of the row each pole stands on. -1, and none,
    // on a board without rows of phases.
    Q_INVOKABLE int slotPhase(int slot) const;
    Q_INVOKABLE QVariantList defaultPolePhases(int slot, int numPoles, int neutral) const;
    Q_INVOKABLE int getBreakerSettingOffset(int slot) const;
    Q_INVOKABLE QVariantList getFullBreakerList() const;

    // Administrator actions. Each names what the screen showed when the
    // user was asked (a meter reset: the board and item whose meters were
    // shown); it acts only while the selection still is that board and
    // breaker or panel, and refuses, with a warning, anything else.
    Q_INVOKABLE void deleteBreaker(int board, int breakerStartSlot);
    Q_INVOKABLE void clearPanel(int board);
    Q_INVOKABLE void meterResetkWH(int board, int item, bool isGlobal, bool fullPanel);
    Q_INVOKABLE void meterResetPeakDemand(int board, int item, bool isGlobal, bool fullPanel);
    Q_INVOKABLE void meterResetPeakCurrent(int board, int item, bool isGlobal, bool fullPanel);

    // The untranslated option texts of a setting of the selected board.
    QStringList optionList(int setting) const;
    // Filters the events by an item without selecting it (-1: every item).
    void setEventItem(int item);
    // Rebuilds which slots of the selected panel board are taken.
    void updateBreakerList();
    // Watches the selected panel board's mains and breaker states.
    void connectMainStatus();

    // The tables, for the presenters that read them directly.
    FilteredEventDataModel *eventSource() const { return m_eventSource; }
    BreakerStatusListModel *breakerStatusModel() const { return m_breakerStatusModel; }
    QMap<int, bool> slotOccupancy() const { return m_slotOccupancy; }

public Q_SLOTS:
    void onSelectedBoardChanged();
    void processPanelConfigChanged(int board);
    void valueChanged(const QString &group, const QString &key);
    void handleNewMainsCreated(int board);

Q_SIGNALS:
    void groupsChanged();
    void selectedGroupChanged();
    void selectedItemChanged();
    void selectedBoardChanged();
    void insertAllowedChanged();
    void oneLineQmlChanged();
    void breakerListChanged();
    void breakerStatusChanged(int breakerId);
    void mainStatusChanged();
    void listModelChanged();
    void listModelSectionSizesChanged();
    void listModelHeaderSectionSizesChanged();
    void listModelHeaderValuesChanged();
    void meterModelChanged();
    void meterSectionSizesChanged();
    void eventLogModelChanged();
    void eventLogSectionSizesChanged();
    void settingChanged();
    void statusDetailsPanelTitleChanged();
    void isBreakerWizardActiveChanged();

private Q_SLOTS:
    // The groups may have changed: the selected board's place among them
    // follows.
    void followPanels();

protected:
    // Asks the boards to reset a meter: kind 1 energy, 2 peak demand, 3 peak
    // current; slot 255 for every breaker of the board; global for every
    // board. Forwarded to the data model's resetBoard(int, int, int, bool).
    virtual void requestMeterReset(int kind, int board, int slot, bool isGlobal);

private:
    struct Selection
    {
        int board = -1;
        int group = -1; // the board's position among the groups, -1 outside them
        QVariant item = -1;
    };
    // What the screens read of the selection, compared before and after a
    // change to tell which properties it moved.
    struct Shown;
    // Signals select() emits even when their property kept its value: the
    // views take some of them as "read again".
    enum Note : unsigned {
        BoardNote = 1u << 0,
        GroupsNote = 1u << 1,
        GroupNote = 1u << 2,
        ItemNote = 1u << 3,
        OneLineNote = 1u << 4,
        MainsNote = 1u << 5,
        TitleNote = 1u << 6,
        MeterNote = 1u << 7,
        MeterSizesNote = 1u << 8,
        ListNote = 1u << 9,   // also rebuilds the board's slots, breaker list and watches
        EventsNote = 1u << 10,
        EventSizesNote = 1u << 11,
    };

    // The one way the selection changes (see the class comment). `forced`
    // names signals to emit in any case.
    void select(int board, const QVariant &item, unsigned forced = 0);
    Shown shown();
    void announce(const Shown &before, unsigned notes);
    int groupOf(int board) const;
    void followBoard();
    void followItem();
    // False, with a warning naming the action, unless the selection is
    // the given panel board and item (any item for -1).
    bool isShown(const char *action, int board, int item) const;
    // False, with a warning naming the action, unless the selection is
    // the given board and item, and an item above 0 is still a breaker.
    bool isShownMeter(const char *action, int board, int item) const;
    bool refuseTarget(const char *action, int board, int item) const;

    model::Mains *boardObject() const;
    bool isPanelBoard(int board) const;
    int itemNumber() const { return m_selection.item.toInt(); }
    // A setting of the selected board; invalid without the unit
    // configuration.
    QVariant value(int setting) const;
    // A member of the breaker block of a slot of the selected board;
    // invalid on boards without breaker blocks.
    QVariant breakerValue(int slot, int member) const;
    int option(int setting, const QVariant &value) const;
    int slotStep() const;
    void pointMeterModels(model::Mains *board);
    void rebuildBreakerStatus();
    // False, with a warning naming the action, below the role that may
    // delete these breakers (every branch breaker for none given) or clear
    // the panel, the unit configuration's answer from the breakers'
    // entries; or below the role that may reset meters.
    bool mayChangePanels(int board, const QList<int> &slots, const char *action) const;
    bool mayResetMeters(const char *action) const;
    void resetMeters(const char *action, int kind, int board, int item, bool isGlobal, bool fullPanel);

    bool m_isBreakerWizardActive = false;
    FilteredEventDataModel *m_eventSource;              // child
    Pelmora::ActiveAlarmFilterModel *m_eventLogProxy;   // child
    Model::DataModel *m_dataModel;                      // not owned
    Selection m_selection;
    QPointer<ConfigureUnitPresenter> m_configureUnit;   // not owned
    OneLineLink m_oneLine;
    QMap<QString, int> m_groupBoardMap;
    MainMeterDataModel *m_mainMeterModel;               // child
    InputMeterDataModel *m_inputMeterModel;             // child
    BreakerMeterDataModel *m_breakerMeterModel;         // child
    SFMMeterDataModel *m_sfmMeterModel;                 // child
    TransformerMeterDataModel *m_transformerMeterModel; // child
    BreakerStatusListModel *m_breakerStatusModel;       // child
    QList<QMetaObject::Connection> m_mainStatusConnections;
    QPointer<model::Mains> m_mainsObject;               // not owned
    QMap<int, bool> m_slotOccupancy;
};

} // namespace App
