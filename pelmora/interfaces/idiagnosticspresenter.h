#pragma once

#include "tablemodel.h"
#include "ipresenter.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace Pelmora {

// Presenter of the diagnostics screen. Rows 0 (board versions) and 1 (CAN bus
// health) are common to every product; the program adds its own after them.
class PELMORA_EXPORT IDiagnosticsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *items READ items CONSTANT)
    Q_PROPERTY(int selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(QUrl item READ item NOTIFY selectedItemChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QList<int> columnWidths READ columnWidths NOTIFY columnWidthsChanged)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
    Q_PROPERTY(bool exportUseFileDialog READ exportUseFileDialog NOTIFY exportUseFileDialogChanged)
public:
    enum DiagnosticsItems { BoardVersionRow = 0, CANHealthRow, NumCommonDiagItems };
    Q_ENUM(DiagnosticsItems)

    // count: the number of diagnostic items, the two common ones included.
    explicit IDiagnosticsPresenter(int count);
    ~IDiagnosticsPresenter() override;

    // Names rows 0 and 1 in the new language.
    void handleLanguageChanged() override;

    virtual int selectedItem() const;
    virtual void setSelectedItem(int item);
    virtual QelModels::AbstractTableModel *items() const;
    virtual QUrl item() const;
    virtual QString title();
    virtual QList<int> columnWidths();
    virtual QStringList exportFormats() const;
    virtual bool exportUseFileDialog();

    // Sets the display text of a row of the item table.
    void setItem(int row, const QString &text);

Q_SIGNALS:
    void selectedItemChanged();
    void modelChanged();
    void titleChanged();
    void columnWidthsChanged();
    void exportUseFileDialogChanged();

private:
    int m_selectedItem = 0;
    QelModels::TableModel *m_items; // child
};

} // namespace Pelmora
