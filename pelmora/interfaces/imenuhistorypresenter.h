#pragma once

#include "ipresenter.h"
#include "tablemodel.h"

#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace Pelmora {

class ISettings;
class MenuFilterModel;
class MenuHistoryModel;
class PresentationManager;

// Counts the main-menu presses per user role, keeps them in the settings,
// shows them per menu section and exports them; built as it is by the
// program.
class PELMORA_EXPORT IMenuHistoryPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *items READ items CONSTANT)
    Q_PROPERTY(QAbstractItemModel *menuUsage READ menuUsage CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY selectedItemChanged)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
    Q_PROPERTY(bool exportUseFileDialog READ exportUseFileDialog NOTIFY exportUseFileDialogChanged)
public:
    enum MenuSection { Status = 0, Operations, Settings, Service };
    Q_ENUM(MenuSection)

    IMenuHistoryPresenter(PresentationManager &manager, ISettings &settings);
    ~IMenuHistoryPresenter() override;

    // Fills the section list, loads the stored history and shows the
    // Status section.
    void init() override;
    void handleLanguageChanged() override;

    // The row of items whose section's presses are shown.
    virtual int selectedItem() const;
    virtual void setSelectedItem(int item);
    // The menu sections of the tabs the shell offers, in MenuSection order
    // (all four without a shell): no section names a tab the unit lacks.
    virtual QelModels::AbstractTableModel *items();
    // Counts one press of the menu action item by the user role on the tab
    // (IShellPresenter::UserRole and ::Tab values) and stores the history.
    Q_INVOKABLE virtual void update(int section, int user, const QString &item);
    // The selected section's name in capitals; empty past the last section.
    virtual QString title() const;
    // The presses of the selected section.
    virtual QAbstractItemModel *menuUsage() const;
    virtual QStringList exportFormats() const;
    // The shell's answer.
    virtual bool exportUseFileDialog() const;

    // The enumerator key: "Status", "Operations", "Settings", "Service".
    Q_INVOKABLE QString name(MenuSection section) const;

public Q_SLOTS:
    void onSelectedItemChanged();
    // Writes every row of the history, all sections, as comma-separated
    // text to destination/fileName, adding ".format" unless the name ends
    // with it in any case. The file name may be a "file:" URL when the destination is
    // empty (a file dialog's choice); otherwise it must not hold "/", "\" or
    // "..". False when nothing was written.
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format);

Q_SIGNALS:
    void selectedItemChanged();
    void exportUseFileDialogChanged();

private:
    QList<MenuSection> offeredSections() const;
    // Lists the sections offered, when they changed.
    void showSections();
    void nameSections();

    int m_selectedItem = 0;
    QList<MenuSection> m_shownSections; // by row of m_sections
    QelModels::TableModel m_sections;
    MenuHistoryModel *m_history; // child
    MenuFilterModel *m_filter;   // child
    ISettings &m_settings;
    PresentationManager &m_manager; // not owned
};

} // namespace Pelmora
