/*
 * Holds a tree of variables with editable labels and keeps the custom ones in m_labels, keyed by a
 * path of ids. initModel fills the tree, finds the id and label columns and indexes the leaves;
 * until both columns are known, loading and saving return false. After that, an edit through
 * setData emits dataChanged, and onDataChanged copies the new text into m_labels. The handler is
 * disconnected while the tree is filled or a file is loaded, so that it records only edits.
 * saveModelData writes m_labels out and loadModelData reads them back.
 */
#include "customlabelsmodel.h"

#include "logging.h"
#include "readfile.h"
#include "replacefile.h"
#include "xmlnesting.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {

// A labels file holds an element with two attributes per label, a label
// per variable of the model at most: real ones some hundreds.
constexpr int maxLabelsFileNodes = 100000;

} // namespace

CustomLabelsModel::CustomLabelsModel(QObject *parent)
    : qel::TreeDataModel(parent)
{
}

CustomLabelsModel::~CustomLabelsModel() = default;

void CustomLabelsModel::initModel(const QVariant &model, const QVariant &data, const QVariant &header_data,
                                  const QString &id, const QString &field)
{
    // Stored first, because the three-argument call below looks both fields up among the column
    // names. Later calls with fewer arguments go on using them.
    m_idField = id;
    m_labelField = field;
    initModel(model, data, header_data);
}

void CustomLabelsModel::initModel(const QVariant &model, const QVariant &data)
{
    initModel(model, data, QVariant());
}

void CustomLabelsModel::initModel(const QVariant &model, const QVariant &data, const QVariant &header_data)
{
    // Filling the tree must not be taken for typed labels.
    disconnect(this, &QAbstractItemModel::dataChanged, this, &CustomLabelsModel::onDataChanged);
    qel::TreeDataModel::initModel(model, data, header_data);

    m_columnNames.clear();
    // One entry per column, empty where a column has no name, so that a position in the list is
    // the column number.
    const QVariantList columns = model.toList();
    for (const QVariant &column : columns)
        m_columnNames.append(column.toMap().value(QStringLiteral("name")).toString());
    // Before any five-argument call no field is named.
    m_idColumn = m_idField.isNull() ? -1 : m_columnNames.indexOf(m_idField);
    // This is -1 when the field is unset or no column bears its name; edits are then not recorded.
    m_labelColumn = m_labelField.isNull() ? -1 : m_columnNames.indexOf(m_labelField);
    // The rows of the previous fill are gone.
    m_idIndex.clear();
    if (m_idColumn == -1)
        return;
    fillIndexHash(QModelIndex(), QString());
    connect(this, &QAbstractItemModel::dataChanged, this, &CustomLabelsModel::onDataChanged, Qt::UniqueConnection);
}

QString CustomLabelsModel::cellText(int row, int column, const QModelIndex &parent) const
{
    return data(index(row, column, parent), Qt::DisplayRole).toString();
}

QString CustomLabelsModel::columnName(int column) const
{
    return m_columnNames.value(column);
}

// Indexes leaves only, each under the ids from the root down, joined by slashes: row "speed" below
// "pump" gets "pump/speed", while "pump" has no entry. The stored index points to column 0, not to
// the id column.
void CustomLabelsModel::fillIndexHash(const QModelIndex &parent, const QString &prefix)
{
    const int rows = rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex idCell = index(row, m_idColumn, parent);
        const QString path = prefix + idCell.data(Qt::DisplayRole).toString();
        if (rowCount(idCell) == 0)
            m_idIndex.insert(path, index(row, 0, parent));
        else
            fillIndexHash(idCell, path + QLatin1Char('/'));
    }
}

// Walks up to the root and puts each id in front, ending in a slash: for "pump" at the top level
// it returns "pump/". An invalid index gives an empty string, so top-level rows get no prefix and
// the ids match the keys made by fillIndexHash.
QString CustomLabelsModel::getParentId(const QModelIndex &index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return {};
    QString path;
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        path.prepend(cellText(i.row(), m_idColumn, i.parent()) + QLatin1Char('/'));
    return path;
}

// An entry in m_labels wins; otherwise the text in column 0 of the row is returned, or a null
// string for an id that is not a leaf of the tree.
QString CustomLabelsModel::label(const QString &id) const
{
    const auto custom = m_labels.constFind(id);
    if (custom != m_labels.constEnd())
        return custom.value();
    const QModelIndex idx = m_idIndex.value(id);
    return idx.isValid() ? idx.data(Qt::DisplayRole).toString() : QString();
}

bool CustomLabelsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const bool stored = qel::TreeDataModel::setData(index, value, role);
    // Qt::EditRole is named because onDataChanged ignores a change whose first role is another.
    if (stored && role == Qt::EditRole && index.isValid())
        Q_EMIT dataChanged(index, index, {Qt::EditRole});
    return stored;
}

void CustomLabelsModel::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                      const QVector<int> &roles)
{
    if (roles.isEmpty() || roles.first() != Qt::EditRole || m_idColumn == -1 || m_labelColumn == -1)
        return;
    const QModelIndex parent = topLeft.parent();
    const QString prefix = getParentId(parent);
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QString id = prefix + cellText(row, m_idColumn, parent);
        const QString text = cellText(row, m_labelColumn, parent);
        // An emptied label drops the custom entry, so label falls back to column 0 of the row.
        if (text.isEmpty())
            m_labels.remove(id);
        else
            m_labels.insert(id, text);
    }
}

bool CustomLabelsModel::isPlainFileName(const QString &file)
{
    // The file lives in a fixed folder; names that would leave it are refused.
    return !file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')) && file != QLatin1String(".")
        && file != QLatin1String("..");
}

bool CustomLabelsModel::loadModelData(const QString &file)
{
    disconnect(this, &QAbstractItemModel::dataChanged, this, &CustomLabelsModel::onDataChanged);
    // Runs on each return below, so that a refused or missing file does not leave later edits
    // unrecorded.
    const auto reconnect = qScopeGuard([this] {
        if (m_idColumn != -1)
            connect(this, &QAbstractItemModel::dataChanged, this, &CustomLabelsModel::onDataChanged,
                    Qt::UniqueConnection);
    });

    if (file.isEmpty() || m_idColumn == -1 || m_labelColumn == -1)
        return false;
    if (!isPlainFileName(file)) {
        qCWarning(lcComponents) << "refusing custom labels file name" << file;
        return false;
    }
    QString path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1Char('/') + file;
    // The working directory's data folder is only the second choice; saveModelData writes to the
    // first, so saved labels are found before these.
    if (!QFileInfo::exists(path))
        path = QDir::currentPath() + QStringLiteral("/data/") + file;
    if (!QFileInfo::exists(path)) {
        qCInfo(lcComponents).noquote() << "No custom labels file" << path;
        return false;
    }
    const qel::FileContent input = qel::readFile(path, qel::maxXmlFileBytes);
    if (!input.read()) {
        qCWarning(lcComponents).noquote() << "Could not read custom labels file" << path << input.error;
        return false;
    }
    QDomDocument document;
    const qel::XmlRefusal refusal = qel::readXmlDocument(input.bytes, &document, maxLabelsFileNodes);
    if (refusal.refused()) {
        qCWarning(lcComponents).noquote() << QStringLiteral("Malformed custom labels file %1 (line %2: %3)")
                                                 .arg(path)
                                                 .arg(refusal.line)
                                                 .arg(refusal.reason);
        return false;
    }

    // The column names serve as attribute names, in saveModelData too, so after renaming either
    // column older files yield no labels.
    const QString idName = columnName(m_idColumn);
    const QString labelName = columnName(m_labelColumn);
    const QDomNodeList definitions = document.documentElement().elementsByTagName(QStringLiteral("VariableDef"));
    for (int i = 0; i < definitions.size(); ++i) {
        const QDomElement definition = definitions.at(i).toElement();
        const QString id = definition.attribute(idName);
        const QString text = definition.attribute(labelName);
        if (id.isEmpty() || text.isEmpty())
            continue;
        // Stored even when no row has this id, so the entry is kept and written again by the next
        // save.
        m_labels.insert(id, text);
        const QModelIndex row = m_idIndex.value(id);
        if (row.isValid())
            setData(row.sibling(row.row(), m_labelColumn), text, Qt::EditRole);
    }
    return true;
}

bool CustomLabelsModel::saveModelData(const QString &file) const
{
    if (file.isEmpty() || m_idColumn == -1 || m_labelColumn == -1)
        return false;
    if (!isPlainFileName(file)) {
        qCWarning(lcComponents) << "refusing custom labels file name" << file;
        return false;
    }
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1Char('/') + file;
    const QString idName = columnName(m_idColumn);
    const QString labelName = columnName(m_labelColumn);
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DataModel>\n");
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
        // All four values go in with one arg call, so a label that contains "%1" is not filled in
        // again. Escaping keeps a double quote in a label from ending the attribute value.
        text += QStringLiteral("\t<VariableDef %1=\"%2\" %3=\"%4\"></VariableDef>\n")
                    .arg(idName, it.key().toHtmlEscaped(), labelName, it.value().toHtmlEscaped());
    }
    text += QStringLiteral("</DataModel>\n");
    // Written beside the old file and renamed over it: a failed save leaves
    // the old labels intact.
    QString error;
    if (!qel::replaceFile(path, text.toUtf8(), &error)) {
        qCWarning(lcComponents).noquote() << "Could not write custom labels file" << path << error;
        return false;
    }
    return true;
}
