#pragma once

#include <abstracttablemodel.h>

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

namespace Pelmora {
class DoubleValue;
class TripleDoubleValue;
class Value;
} // namespace Pelmora

namespace App {

// A read-only meter table of one device object: a label column, three phase
// columns and one column for single values. Cells are formatted from the
// object's values at every read; nothing is cached.
class BaseMeterDataModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    enum Column { LabelColumn = 0, FirstPhaseColumn = 1, LastPhaseColumn = 3, ValueColumn = 4 };
    static constexpr int ColumnCount = 5;
    // Metering quantities 0-26, numbered by the rows of the transformer table.
    static constexpr int QuantityCount = 27;

    ~BaseMeterDataModel() override;

    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;

    // The first two fields of a metering export line.
    virtual QString componentName() const;
    virtual QString subComponentName() const;
    // Column widths in pixels, label column first.
    virtual QList<int> sectionSizes() const = 0;

    // For each metering quantity the row that shows it; a row at or past the
    // row count means that the table does not show the quantity.
    const QList<int> quantityRows;

public Q_SLOTS:
    // Every value cell may have changed: one dataChanged from (0, 1) to the
    // last row's value cell. The labels change only with the language.
    void handleUpdate();
    // Every cell and the header texts.
    void handleLanguageChanged() override;

protected:
    BaseMeterDataModel(QObject *parent, const QList<int> &quantityRows);

    // What one row shows. The label is the label value's short name and
    // unit; phase cells past phaseCount and missing parts show "---".
    struct MeterRow
    {
        const Pelmora::Value *label = nullptr;
        const Pelmora::TripleDoubleValue *phases = nullptr;
        int phaseCount = 3;
        const Pelmora::DoubleValue *value = nullptr;
        // Shown in the value cell in place of `value`.
        const Pelmora::TripleDoubleValue *firstPhaseAsValue = nullptr;
        bool nameOnly = false; // values without a unit

        MeterRow withoutUnit() const;
        MeterRow withPhaseCount(int count) const;
    };
    static MeterRow phaseRow(const Pelmora::TripleDoubleValue &phases);
    static MeterRow valueRow(const Pelmora::DoubleValue &value);
    static MeterRow phaseAndValueRow(const Pelmora::TripleDoubleValue &phases,
                                     const Pelmora::DoubleValue &value);
    static QVariant cellText(const MeterRow &row, int column);

    // True for a display-role cell inside the table.
    bool isAnswered(const QModelIndex &index, int role) const;

    void disconnectValues();
    // Connects each value once, however often it is listed.
    void watchValues(const QList<Pelmora::Value *> &values);

    // Views learn the row count only from signals, while the breaker table
    // derives it from live flags: a count that moved since views last
    // learnt it is announced by a reset.
    void announceRowCount();

    QPointer<QObject> dataObject; // not owned
    QList<QMetaObject::Connection> connections;

private:
    int m_announcedRows = -1; // none yet
};

} // namespace App
