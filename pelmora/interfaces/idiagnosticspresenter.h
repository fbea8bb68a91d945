#pragma once

#include "tablemodel.h"
#include "ipresenter.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QUrl>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace Pelmora {

class CanDiagModel;

// Presenter of the diagnostics screen. Rows 0 (board versions) and 1 (CAN bus
// health) are common to every product; the program adds its own after them.
class PELMORA_EXPORT IDiagnosticsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *items READ items CONSTANT)
    Q_PROPERTY(int selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(QUrl item READ item NOTIFY selectedItemChanged)
    Q_PROPERTY(QAbstractItemModel *model READ model NOTIFY modelChanged)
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

    // The CAN tree holds the display board alone until the program adds
    // the boards that communicate.
    void init() override;
    // Names rows 0 and 1 in the new language.
    void handleLanguageChanged() override;

    virtual int selectedItem() const;
    virtual void setSelectedItem(int item);
    virtual QelModels::AbstractTableModel *items() const;
    virtual QUrl item() const;
    virtual QAbstractItemModel *model();
    virtual QString title();
    virtual QList<int> columnWidths();
    virtual QStringList exportFormats() const;
    virtual bool exportUseFileDialog();
    // Rebuilds the CAN tree: the display board, then the given boards.
    virtual void buildCanHealthRows(QList<QPair<int, QString>> &boards);
    Q_INVOKABLE virtual void resetCANStatistics();

    // Sets the display text of a row of the item table.
    void setItem(int row, const QString &text);
    // The bus health tree with its per-node tables (the program's bus
    // handlers write them).
    CanDiagModel *canDiagModel() const { return m_canDiag; }

public Q_SLOTS:
    // Writes every item's title and table or tree into one UTF-8 text file;
    // false when the file cannot be written or an item has nothing to
    // write. The shown selection does not move (nothing is signalled).
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format);

Q_SIGNALS:
    void selectedItemChanged();
    void modelChanged();
    void titleChanged();
    void columnWidthsChanged();
    void exportUseFileDialogChanged();

protected:
    // The model the export writes for the item it visits (selectedItem()
    // names it meanwhile); the item's own model by default.
    virtual QAbstractItemModel *exportModel();

    QAbstractItemModel *m_boardVersionsModel = nullptr; // not owned; set by the program before init()

private:
    int m_selectedItem = 0;
    QelModels::TableModel *m_items; // child
    CanDiagModel *m_canDiag; // child
};

} // namespace Pelmora
