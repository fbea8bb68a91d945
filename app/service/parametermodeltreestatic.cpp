#include "parametermodeltreestatic.h"

#include "parameterinformationmodels.h"

#include <ionelinepresenter.h>
#include <parametermodeltree.h>

#include <QTextStream>

#include <charconv>
#include <iterator>
#include <limits>

namespace App {

namespace {

using Roles = Pelmora::ParameterModelTree;
constexpr int ItemComponent = Pelmora::IOneLinePresenter::ItemComponent;
constexpr int ItemProperty = Pelmora::IOneLinePresenter::ItemProperty;

// The decimal digits of a whole number, as QString::number gives them.
// QString::number goes through the locale's number formatting (a zero is
// even inserted into an empty text): half of a leaf's build.
template<typename Number>
QString decimalText(Number number)
{
    char digits[std::numeric_limits<Number>::digits10 + 2]; // with the sign
    const char *const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    return QString::fromLatin1(digits, int(end - digits));
}

// The text a variant's toString() gives; whole numbers, the usual values,
// are formatted straight, without the variant's conversion look-up.
QString valueText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
        return decimalText(*static_cast<const int *>(value.constData()));
    case QMetaType::UInt:
        return decimalText(*static_cast<const uint *>(value.constData()));
    default:
        return value.toString();
    }
}

// Appends one leaf per row of the table to the branch.
void appendRows(Pelmora::TreeDataItem2 *branch, const ParameterInformationModels &table)
{
    const int rows = table.parameterNames.size();
    QList<Pelmora::TreeDataItem2 *> &children = branch->getListChildren();
    children.reserve(children.size() + rows);
    for (int i = 0; i < rows; ++i) {
        const QString value = i < table.parameterValues.size() ? valueText(table.parameterValues.at(i)) : QString();
        branch->appendChild(new ParameterModelTreeItemPropertyStatic(branch, table.parameterNames.at(i), value));
    }
}

void writeRows(QTextStream &stream, Pelmora::TreeDataItem2 *branch)
{
    for (Pelmora::TreeDataItem2 *child : qAsConst(branch->getListChildren())) {
        auto *item = qobject_cast<ParameterModelTreeItemPropertyStatic *>(child);
        if (item && item->type() == ItemProperty)
            stream << item->itemName() << ' ' << item->itemValue() << '\n';
    }
}

} // namespace

ParameterModelTreeStatic::ParameterModelTreeStatic(QObject *parent, Model::DataModel *model,
                                                   const QList<QSharedPointer<Pelmora::BaseParameterModel>> &tables)
    : Pelmora::TreeDataModel2(parent)
    , dataModel(model)
    , tables(tables)
{
    buildTree();
}

ParameterModelTreeStatic::~ParameterModelTreeStatic() = default;

void ParameterModelTreeStatic::buildTree()
{
    delete m_rootItem;
    auto *root = new ParameterModelTreeBranchStatic(nullptr, {});
    root->setLevel(-1);
    m_rootItem = root;

    root->getListChildren().reserve(tables.size());
    for (const QSharedPointer<Pelmora::BaseParameterModel> &table : qAsConst(tables)) {
        const auto *parameters = qobject_cast<const ParameterInformationModels *>(table.data());
        if (!parameters)
            continue;
        auto *branch = new ParameterModelTreeBranchStatic(root, table);
        root->appendChild(branch);
        const QList<QSharedPointer<Pelmora::BaseParameterModel>> components = table->componentList();
        // Sized once: growing a long child list step by step costs the heap
        // a merge of its free blocks at each step.
        branch->getListChildren().reserve(parameters->parameterNames.size() + components.size());
        appendRows(branch, *parameters);
        for (const QSharedPointer<Pelmora::BaseParameterModel> &component : components) {
            const auto *componentParameters = qobject_cast<const ParameterInformationModels *>(component.data());
            if (!componentParameters)
                continue;
            auto *sub = new ParameterModelTreeBranchStatic(branch, component);
            branch->appendChild(sub);
            appendRows(sub, *componentParameters);
        }
    }
}

void ParameterModelTreeStatic::exportToFile(QTextStream &stream)
{
    if (!m_rootItem)
        return;
    for (Pelmora::TreeDataItem2 *child : qAsConst(m_rootItem->getListChildren())) {
        auto *branch = qobject_cast<ParameterModelTreeBranchStatic *>(child);
        if (!branch)
            continue;
        stream << '\n'
               << branch->data(0, Roles::StatusRole).toString() << ' '
               << branch->data(0, Roles::NameRole).toString() << '\n';
        for (Pelmora::TreeDataItem2 *row : qAsConst(branch->getListChildren())) {
            if (auto *item = qobject_cast<ParameterModelTreeItemPropertyStatic *>(row)) {
                if (item->type() == ItemProperty)
                    stream << item->itemName() << ' ' << item->itemValue() << '\n';
            } else if (qobject_cast<ParameterModelTreeBranchStatic *>(row)) {
                stream << '\n';
                writeRows(stream, row);
            }
        }
    }
}

ParameterModelTreeBranchStatic::ParameterModelTreeBranchStatic(Pelmora::TreeDataItem2 *parent,
                                                               QSharedPointer<Pelmora::BaseParameterModel> table)
    : Pelmora::TreeDataItem2(parent)
    , table(std::move(table))
{
    if (parent)
        setLevel(parent->level() + 1);
}

ParameterModelTreeBranchStatic::~ParameterModelTreeBranchStatic() = default;

int ParameterModelTreeBranchStatic::columnCount() const
{
    return 1;
}

QVariant ParameterModelTreeBranchStatic::data(int column, int role) const
{
    if (column != 0 || !table)
        return {};
    switch (role) {
    case Roles::NameRole:
        return table->modelName();
    case Roles::StatusRole:
        return table->modelStatus();
    case Roles::ItemTypeRole:
        return type();
    default:
        return {};
    }
}

int ParameterModelTreeBranchStatic::type() const
{
    return table && table->showStatus() ? ItemComponent : ItemProperty;
}

void ParameterModelTreeBranchStatic::setExpanded(bool expanded)
{
    if (!expanded) {
        for (Pelmora::TreeDataItem2 *child : qAsConst(getListChildren()))
            child->setExpanded(false);
    }
    Pelmora::TreeDataItem2::setExpanded(expanded);
}

void ParameterModelTreeBranchStatic::handleUpdate()
{
    Q_EMIT itemChanged(this);
}

ParameterModelTreeItemPropertyStatic::ParameterModelTreeItemPropertyStatic(Pelmora::TreeDataItem2 *parent,
                                                                           const QString &name,
                                                                           const QString &value)
    : Pelmora::TreeDataItem2(parent)
    , name(name)
    , value(value)
{
    if (parent)
        setLevel(parent->level() + 1);
}

ParameterModelTreeItemPropertyStatic::~ParameterModelTreeItemPropertyStatic() = default;

int ParameterModelTreeItemPropertyStatic::columnCount() const
{
    return 1;
}

QVariant ParameterModelTreeItemPropertyStatic::data(int column, int role) const
{
    if (column != 0)
        return {};
    switch (role) {
    case Roles::ItemTypeRole:
        return type();
    case Roles::NameRole:
        return name;
    case Roles::UomRole:
        return QString();
    case Roles::ValueRole:
        return value;
    default:
        return {};
    }
}

int ParameterModelTreeItemPropertyStatic::type() const
{
    return ItemProperty;
}

void ParameterModelTreeItemPropertyStatic::handleUpdate()
{
    Q_EMIT itemChanged(this);
}

} // namespace App
