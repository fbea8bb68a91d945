/*
 * Counts menu presses, shows those of one section at a time and exports the whole history as CSV.
 * update() adds a press to m_history; m_filter sits on top of that model and is given the selected
 * section to show. The selection is a row of m_sections, and m_shownSections translates that row
 * into a section, so the two lists must change together. init() must run first, since it loads the
 * history and connects the models and the shell.
 */
#include "imenuhistorypresenter.h"

#include "csvfield.h"
#include "exportpath.h"
#include "ishellpresenter.h"
#include "menufiltermodel.h"
#include "menuhistorymodel.h"
#include "presentationmanager.h"
#include "presenterregistration.h"
#include "tableitem.h"

#include <QMetaEnum>
#include <QTextStream>

namespace Pelmora {


// The history model gets the settings parameter because m_settings is declared after m_history and
// is not bound yet when the model is built.
IMenuHistoryPresenter::IMenuHistoryPresenter(PresentationManager &manager, ISettings &settings)
    : m_sections(1)
    , m_history(new MenuHistoryModel(settings, this))
    , m_filter(new MenuFilterModel(this))
    , m_settings(settings)
    , m_manager(manager)
{
    registerPresenterType<IMenuHistoryPresenter>("IMenuHistoryPresenter");
}

IMenuHistoryPresenter::~IMenuHistoryPresenter() = default;

void IMenuHistoryPresenter::init()
{
    // On the first call the shown list is empty and Status is in the offered one, so this fills
    // the rows that handleLanguageChanged() names next.
    showSections();
    handleLanguageChanged();
    m_history->load();
    m_filter->setSourceModel(m_history);
    // Sets the filter once by hand: the connection below is made afterwards and misses the signal
    // showSections() has already emitted.
    onSelectedItemChanged();
    connect(this, &IMenuHistoryPresenter::selectedItemChanged, this, &IMenuHistoryPresenter::onSelectedItemChanged);
    if (IShellPresenter *shell = m_manager.shellPresenter()) {
        connect(shell, &IShellPresenter::exportUseFileDialogChanged, this,
                &IMenuHistoryPresenter::exportUseFileDialogChanged);
        connect(shell, &IShellPresenter::supportedComponentsChanged, this, &IMenuHistoryPresenter::showSections);
    }
}

QList<IMenuHistoryPresenter::MenuSection> IMenuHistoryPresenter::offeredSections() const
{
    const IShellPresenter *shell = m_manager.shellPresenter();
    const auto offered = [shell](IShellPresenter::Component tab) { return !shell || shell->isSupportedComponent(tab); };
    // Status needs no support from the shell, so the list has at least one entry. Without the
    // setup tab it is Status, Operations, Service, and row 2 then means Service although that
    // enumerator is 3.
    QList<MenuSection> sections{Status};
    if (offered(IShellPresenter::OperatorTabComponent))
        sections.append(Operations);
    if (offered(IShellPresenter::SetupTabComponent))
        sections.append(Settings);
    if (offered(IShellPresenter::ServiceTabComponent))
        sections.append(Service);
    return sections;
}

void IMenuHistoryPresenter::showSections()
{
    const QList<MenuSection> sections = offeredSections();
    if (sections == m_shownSections)
        return;
    m_shownSections = sections;
    m_sections.clear();
    for (int row = 0; row < sections.size(); ++row)
        m_sections.appendRow(new QelModels::TableItem(1));
    nameSections();
    // The row selected may name another section now.
    onSelectedItemChanged();
    // Emitted although the row number is the same, because title() may now read another section's
    // name.
    Q_EMIT selectedItemChanged();
}

void IMenuHistoryPresenter::nameSections()
{
    for (int row = 0; row < m_shownSections.size(); ++row) {
        QString text;
        switch (m_shownSections.at(row)) {
        case Status: text = tr("Status Menu"); break;
        case Operations: text = tr("Operations Menu"); break;
        case Settings: text = tr("Settings Menu"); break;
        case Service: text = tr("Service Menu"); break;
        }
        m_sections.setData(m_sections.index(row, 0), text, Qt::DisplayRole);
    }
}

void IMenuHistoryPresenter::handleLanguageChanged()
{
    nameSections();
    const QString headers[MenuHistoryModel::ColumnCount] = {tr("User"), tr("Menu Item"), tr("Presses"), tr("Tab")};
    for (int column = 0; column < MenuHistoryModel::ColumnCount; ++column)
        m_history->setHeaderData(column, Qt::Horizontal, headers[column], Qt::DisplayRole);
    // Menu names are translated as they are read; have the views read them.
    m_history->handleLanguageChanged();
}

int IMenuHistoryPresenter::selectedItem() const
{
    return m_selectedItem;
}

void IMenuHistoryPresenter::setSelectedItem(int item)
{
    if (item == m_selectedItem)
        return;
    m_selectedItem = item;
    Q_EMIT selectedItemChanged();
}

QelModels::AbstractTableModel *IMenuHistoryPresenter::items()
{
    return &m_sections;
}

void IMenuHistoryPresenter::update(int section, int user, const QString &item)
{
    // The section argument is a Tab value of the shell, not a MenuSection or a row of items().
    m_history->increment(IShellPresenter::name(static_cast<IShellPresenter::Tab>(section)),
                         IShellPresenter::name(static_cast<IShellPresenter::UserRole>(user)), item);
}

QString IMenuHistoryPresenter::title() const
{
    // A row outside the table gives an invalid index, whose data is empty, and so an empty title.
    return m_sections.index(selectedItem(), 0).data(Qt::DisplayRole).toString().toUpper();
}

QAbstractItemModel *IMenuHistoryPresenter::menuUsage() const
{
    return m_filter;
}

QStringList IMenuHistoryPresenter::exportFormats() const
{
    static const QStringList formats{QStringLiteral("CSV")};
    return formats;
}

bool IMenuHistoryPresenter::exportUseFileDialog() const
{
    const IShellPresenter *shell = m_manager.shellPresenter();
    return shell && shell->exportUseFileDialog();
}

QString IMenuHistoryPresenter::name(MenuSection section) const
{
    // valueToKey() gives null for a value outside the enum, which becomes an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<MenuSection>().valueToKey(section));
}

void IMenuHistoryPresenter::onSelectedItemChanged()
{
    // Past the last row: a section no press has, so nothing shows.
    const int row = selectedItem();
    m_filter->setFilter(row >= 0 && row < m_shownSections.size() ? name(m_shownSections.at(row)) : QString());
}

bool IMenuHistoryPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    const QString target = exportTarget(fileName, destination, format);
    if (target.isEmpty())
        return false;
    QString body;
    QTextStream stream(&body);
    // Reads m_history rather than m_filter, so the export does not depend on the selected section.
    const int columns = m_history->columnCount();
    for (int column = 0; column < columns; ++column)
        stream << csvField(m_history->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) << ',';
    stream << '\n';
    for (int row = 0; row < m_history->rowCount(); ++row) {
        for (int column = 0; column < columns; ++column)
            stream << csvField(m_history->index(row, column).data(Qt::DisplayRole).toString()) << ',';
        stream << '\n';
    }
    stream.flush();
    // The UTF-8 byte order mark goes before the text, so that a program opening the file can tell
    // the encoding.
    return saveExportFile(target, QByteArray("\xef\xbb\xbf") + body.toUtf8());
}

} // namespace Pelmora
