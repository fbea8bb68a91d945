#pragma once

#include "qelmodels_export.h"

#include <QAbstractTableModel>

QT_BEGIN_NAMESPACE
class QTextStream;
QT_END_NAMESPACE

namespace QelModels {

// Common base of the table models shown in lists: shared role numbers, a
// refresh after a language switch and a plain-text export.
class QELMODELS_EXPORT AbstractTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum CommonRoles {
        ColumnRoleStart = Qt::UserRole,       // 256 + n: display value of column n
        ColumnRoleEnd = Qt::UserRole + 20,
        DoubleRowStartRole = Qt::UserRole + 21, // second-row cells of double-row delegates
        DoubleRowEndRole = Qt::UserRole + 41,
        FirstRowHeaderRole = Qt::UserRole + 42, // header text of the first header row
        EndCommonRoles = Qt::UserRole + 43      // first role free for a model's own use
    };
    Q_ENUM(CommonRoles)

    explicit AbstractTableModel(QObject *parent = nullptr);
    ~AbstractTableModel() override;

public Q_SLOTS:
    // Makes views fetch every cell and header text again, e.g. after new
    // translations were installed.
    virtual void handleLanguageChanged();
    // Writes every row as a tab, each cell's display text followed by a
    // space, and a line feed; one more line feed after the last row.
    virtual void exportToFile(QTextStream &stream);
};

} // namespace QelModels
