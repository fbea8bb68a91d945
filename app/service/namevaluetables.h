#pragma once

// Name/value tables of three single status records of the global data
// store: the input contact names, the firmware update record and the system
// information record. Each rereads its record every 5000 ms and refills its
// value column when the record's change counter has moved; the first
// refresh always fills.

#include <abstracttablemodel.h>

#include <QStringList>
#include <QTimer>
#include <QVariantList>

namespace App {

// The ten contact names (empty ones as "---") and the change counter.
class InputContactModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    explicit InputContactModel(QObject *parent = nullptr);
    ~InputContactModel() override;

    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

public Q_SLOTS:
    // Signals the value column as changed on every call, also when the
    // record did not change.
    void refresh();

private:
    QStringList values;
    QTimer *refreshTimer;
    int lastCounter = -1; // none yet
};

// The firmware update record: progress of the running update.
class FirmwareUpdateModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    explicit FirmwareUpdateModel(QObject *parent = nullptr);
    ~FirmwareUpdateModel() override;

    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

public Q_SLOTS:
    // Signals nothing while the record's change counter stands still.
    void refresh();

private:
    QVariantList values;
    QTimer *refreshTimer;
    int lastCounter = -1; // none yet
};

// The system information record: identity texts, status and test mode.
class SYSInfoModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    explicit SYSInfoModel(QObject *parent = nullptr);
    ~SYSInfoModel() override;

    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

public Q_SLOTS:
    // Signals nothing while the record's change counter stands still.
    void refresh();

private:
    QVariantList values;
    QTimer *refreshTimer;
    int lastCounter = -1; // none yet
};

} // namespace App
