/*
 * Interface between the battery readings screen and the program. The base class stores which
 * reading is selected and whether all cycle records show, while subclasses supply the models, the
 * graph image, the export and the mapping between list rows and readings. Because rows are
 * translated to the enum and back by two methods, the order of the list need not follow the order
 * of the enum.
 */
#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QStringList>
#include <QUrl>

namespace Pelmora {

// Presenter of the battery readings screen: the list of readings and the
// tables and graph of each.
class PELMORA_EXPORT IBatteryReadingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QUrl batteryTimeRemainingGraphImage READ batteryTimeRemainingGraphImage
                   NOTIFY batteryTimeRemainingGraphImageChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *batteryReadingListModel READ batteryReadingListModel CONSTANT)
    Q_PROPERTY(QelModels::AbstractTableModel *batteryTimeRemainingModel READ batteryTimeRemainingModel CONSTANT)
    Q_PROPERTY(QelModels::AbstractTableModel *batteryCycleSummaryModel READ batteryCycleSummaryModel CONSTANT)
    Q_PROPERTY(QelModels::AbstractTableModel *batteryCycleAllRecordsModel READ batteryCycleAllRecordsModel CONSTANT)
    Q_PROPERTY(Reading selectedReading READ selectedReading WRITE setSelectedReading NOTIFY selectedReadingChanged)
    Q_PROPERTY(bool allCycleRecordsVisible READ allCycleRecordsVisible WRITE setAllCycleRecordsVisible
                   NOTIFY allCycleRecordsVisibleChanged)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
public:
    // CUSTOM_BATTERY_READING is the first value free for the program.
    enum Reading { BatteryCycleMonitor = 0, BatteryTimeRemaining, CUSTOM_BATTERY_READING };
    // Registers the enum with Qt's meta-object system, so the Reading property and the slots below
    // can carry it to and from QML.
    Q_ENUM(Reading)

    IBatteryReadingsPresenter();
    ~IBatteryReadingsPresenter() override;

    // Every table's texts are read again.
    void handleLanguageChanged() override;

    // The base class never emits the notify signal of this property, so a subclass must do so when
    // the URL changes, or bound views keep the old picture.
    virtual QUrl batteryTimeRemainingGraphImage() = 0;
    // The four models are CONSTANT properties, so QML does not watch for a new pointer; a subclass
    // keeps the same object and changes the rows inside it.
    virtual QelModels::AbstractTableModel *batteryReadingListModel() = 0;
    virtual QelModels::AbstractTableModel *batteryTimeRemainingModel() = 0;
    virtual QelModels::AbstractTableModel *batteryCycleSummaryModel() = 0;
    virtual QelModels::AbstractTableModel *batteryCycleAllRecordsModel() = 0;
    Q_INVOKABLE virtual void clearBatteryCycleAllRecordsModel() = 0;
    virtual Reading selectedReading() const;
    virtual void setSelectedReading(Reading reading);
    virtual bool allCycleRecordsVisible() const;
    virtual void setAllCycleRecordsVisible(bool visible);
    virtual QStringList exportFormats() = 0;

public Q_SLOTS:
    // The reading shown in a row of the reading list, and the inverse.
    virtual Reading readingListRowToReading(int row) = 0;
    virtual int readingToReadingListRow(Reading reading) = 0;
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format) = 0;

Q_SIGNALS:
    void batteryTimeRemainingGraphImageChanged();
    void selectedReadingChanged();
    void allCycleRecordsVisibleChanged();

private:
    // Starts at value 1, not at the first value of the enum, so selecting BatteryTimeRemaining
    // first emits no signal.
    Reading m_selectedReading = BatteryTimeRemaining;
    bool m_allCycleRecordsVisible = false;
};

} // namespace Pelmora
