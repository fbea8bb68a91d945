#include "parametermodeltreestatic.h"

#include "parameterinformationmodels.h"

#include <ionelinepresenter.h>
#include <parametermodeltree.h>

#include <QTextStream>

#include <sanitizer/asan_interface.h>

#include <charconv>
#include <cstddef>
#include <iterator>
#include <limits>
#include <new>
#include <utility>

namespace App {

namespace {

struct LeafBlock;

// What lies before each leaf in memory: the block the leaf is in, or null
// for a leaf with a heap block of its own. Its size keeps the leaf at the
// heap's alignment.
struct alignas(std::max_align_t) LeafHeader
{
    LeafBlock *block;
};

struct LeafSlot
{
    LeafHeader header;
    alignas(std::max_align_t) unsigned char leaf[sizeof(ParameterModelTreeItemPropertyStatic)];
};

// One heap block with room for many leaves, freed with the last of them.
// A tree's leaves are deleted with the tree, on its thread, so the count
// is a plain int.
struct alignas(std::max_align_t) LeafBlock
{
    static constexpr int Capacity = 256;

    int live = 1; // leaves not yet deleted, plus one while the block is being filled
    int used = 0;

    static LeafBlock *make()
    {
        auto *block = new (::operator new(sizeof(LeafBlock) + Capacity * sizeof(LeafSlot))) LeafBlock;
        // A sanitizer build reports any use of a slot not handed out, or
        // of a deleted leaf.
        ASAN_POISON_MEMORY_REGION(block->slots(), Capacity * sizeof(LeafSlot));
        return block;
    }
    LeafSlot *slots() { return reinterpret_cast<LeafSlot *>(this + 1); }
    void release()
    {
        if (--live == 0) {
            ASAN_UNPOISON_MEMORY_REGION(slots(), Capacity * sizeof(LeafSlot));
            this->~LeafBlock();
            ::operator delete(this);
        }
    }
};

LeafHeader *headerOf(void *leaf)
{
    return reinterpret_cast<LeafHeader *>(static_cast<unsigned char *>(leaf) - sizeof(LeafHeader));
}

} // namespace

// Hands out leaf slots, block by block, while a tree is built. A rebuild
// makes thousands of leaves and deletes them all together; with a heap
// block each, a third of a rebuild went to the heap's own bookkeeping.
class LeafBlocks
{
public:
    LeafBlocks() = default;
    LeafBlocks(const LeafBlocks &) = delete;
    LeafBlocks &operator=(const LeafBlocks &) = delete;
    ~LeafBlocks()
    {
        if (current)
            current->release();
    }

    void *allocate()
    {
        if (!current || current->used == LeafBlock::Capacity) {
            if (current)
                current->release();
            current = LeafBlock::make();
        }
        LeafSlot *slot = current->slots() + current->used++;
        ++current->live;
        ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(LeafSlot));
        new (&slot->header) LeafHeader{current};
        return slot->leaf;
    }

private:
    LeafBlock *current = nullptr;
};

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
void appendRows(Pelmora::TreeDataItem2 *branch, const ParameterInformationModels &table, LeafBlocks &blocks)
{
    const int rows = table.parameterNames.size();
    QList<Pelmora::TreeDataItem2 *> &children = branch->getListChildren();
    children.reserve(children.size() + rows);
    for (int i = 0; i < rows; ++i) {
        QString value = i < table.parameterValues.size() ? valueText(table.parameterValues.at(i)) : QString();
        auto *leaf = new (blocks) ParameterModelTreeItemPropertyStatic(branch, table.parameterNames.at(i),
                                                                       std::move(value));
        branch->appendChild(leaf);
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
    LeafBlocks blocks;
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
        appendRows(branch, *parameters, blocks);
        for (const QSharedPointer<Pelmora::BaseParameterModel> &component : components) {
            const auto *componentParameters = qobject_cast<const ParameterInformationModels *>(component.data());
            if (!componentParameters)
                continue;
            auto *sub = new ParameterModelTreeBranchStatic(branch, component);
            branch->appendChild(sub);
            appendRows(sub, *componentParameters, blocks);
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
                                                                           QString name, QString value)
    : Pelmora::TreeDataItem2(parent)
    , name(std::move(name))
    , value(std::move(value))
{
    if (parent)
        setLevel(parent->level() + 1);
}

ParameterModelTreeItemPropertyStatic::~ParameterModelTreeItemPropertyStatic() = default;

void *ParameterModelTreeItemPropertyStatic::operator new(std::size_t size)
{
    void *memory = ::operator new(sizeof(LeafHeader) + size);
    new (memory) LeafHeader{nullptr};
    return static_cast<unsigned char *>(memory) + sizeof(LeafHeader);
}

void *ParameterModelTreeItemPropertyStatic::operator new(std::size_t size, LeafBlocks &blocks)
{
    // A subclass may not fit a slot.
    if (size > sizeof(LeafSlot::leaf))
        return operator new(size);
    return blocks.allocate();
}

void ParameterModelTreeItemPropertyStatic::operator delete(void *leaf)
{
    if (!leaf)
        return;
    LeafHeader *header = headerOf(leaf);
    LeafBlock *block = header->block;
    if (!block) {
        ::operator delete(header);
        return;
    }
    ASAN_POISON_MEMORY_REGION(header, sizeof(LeafSlot));
    block->release();
}

void ParameterModelTreeItemPropertyStatic::operator delete(void *leaf, LeafBlocks &)
{
    operator delete(leaf);
}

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
