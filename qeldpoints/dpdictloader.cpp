/*
 * Reads an XML point dictionary into a flat tree of nodes in document order and builds a
 * DPointDictionary from it. load() collects the enumerations first and then makes a type object
 * and a definition for each VariableDef, because enum points look up their values in the tables
 * that the first pass fills. Odd data is noted with path and line and the load goes on, while an
 * unreadable or refused document ends it without a dictionary. A Tree is filled once and only
 * searched after that, which keeps node indexes and text views valid.
 */
#include "dpdictloader.h"

#include "dpointdef.h"
#include "dpointdictionary.h"
#include "dptypeenum.h"
#include "dptypeevent.h"
#include "dptypeipv4.h"
#include "dptypenumber.h"
#include "dptypereal.h"
#include "dptypestring.h"
#include "dptypetime.h"
#include "logging.h"

#include "xmlnesting.h"

#include <readfile.h>

#include <QDateTime>
#include <QDomElement>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace qel {

namespace {

// A dictionary of ten thousand points holds a few megabytes; its tree
// takes about as much again.
constexpr qint64 maxDictionaryBytes = qint64(64) << 20;

} // namespace

// The lookup tables further down keep the addresses of these strings instead of copies, so a
// spelling changed here changes both what the parser recognises and what the warnings print.
const QString DPDictLoader::accessNode = QStringLiteral("Access");
const QString DPDictLoader::ackTypeNode = QStringLiteral("AckType");
const QString DPDictLoader::associatedVariableNode = QStringLiteral("AssociatedVariable");
const QString DPDictLoader::charRegexNode = QStringLiteral("CharRegex");
const QString DPDictLoader::dataItemNode = QStringLiteral("DataItem");
const QString DPDictLoader::defaultValueNode = QStringLiteral("Default");
const QString DPDictLoader::descriptionNode = QStringLiteral("Description");
const QString DPDictLoader::displayHintNode = QStringLiteral("DisplayHint");
const QString DPDictLoader::displayHintsNode = QStringLiteral("DisplayHints");
const QString DPDictLoader::enumDefNode = QStringLiteral("EnumDef");
const QString DPDictLoader::enumDefIdNode = QStringLiteral("EnumDefId");
const QString DPDictLoader::epochNode = QStringLiteral("Epoch");
const QString DPDictLoader::eventIdNode = QStringLiteral("EventId");
const QString DPDictLoader::explanationNode = QStringLiteral("EventExplanation");
const QString DPDictLoader::eventTypeNode = QStringLiteral("EventType");
const QString DPDictLoader::externalNameNode = QStringLiteral("ExternalName");
const QString DPDictLoader::formatNode = QStringLiteral("Format");
const QString DPDictLoader::ktqIdNode = QStringLiteral("KtqId");
const QString DPDictLoader::largeDisplayNode = QStringLiteral("LargeDisplay");
const QString DPDictLoader::lineIdNode = QStringLiteral("LineID");
const QString DPDictLoader::maxLengthNode = QStringLiteral("LengthMax");
const QString DPDictLoader::maxValueNode = QStringLiteral("RawValueMax");
const QString DPDictLoader::minValueNode = QStringLiteral("RawValueMin");
const QString DPDictLoader::nameNode = QStringLiteral("Name");
const QString DPDictLoader::rawDefaultValueNode = QStringLiteral("RawValueDflt");
const QString DPDictLoader::resetTypeNode = QStringLiteral("ResetType");
const QString DPDictLoader::showVarNode = QStringLiteral("ShowVar");
const QString DPDictLoader::unitsNode = QStringLiteral("UomId");
const QString DPDictLoader::unitsLabelNode = QStringLiteral("UnitsOfMeasure");
const QString DPDictLoader::variableDefNode = QStringLiteral("VariableDef");
const QString DPDictLoader::worksheetNode = QStringLiteral("Worksheet");
const QString DPDictLoader::changeableAttr = QStringLiteral("changeable");
// Does double duty: it is the type attribute of a DataItem that holds an enumeration, and also the
// name of the item elements inside an EnumDef.
const QString DPDictLoader::enumItemAttr = QStringLiteral("Enum");
const QString DPDictLoader::enumDefIdAttr = QStringLiteral("enumDefId");
const QString DPDictLoader::eventItemAttr = QStringLiteral("Event");
const QString DPDictLoader::groupIdAttr = QStringLiteral("grpid");
const QString DPDictLoader::ipItemAttr = QStringLiteral("IPv4");
const QString DPDictLoader::numberIntItemAttr = QStringLiteral("Int");
const QString DPDictLoader::numberRealItemAttr = QStringLiteral("Real");
const QString DPDictLoader::rowIdAttr = QStringLiteral("rowid");
const QString DPDictLoader::stringItemAttr = QStringLiteral("String");
const QString DPDictLoader::timeItemAttr = QStringLiteral("Time");
const QString DPDictLoader::typeAttr = QStringLiteral("type");
const QString DPDictLoader::variableNameAttr = QStringLiteral("variableName");
const QString DPDictLoader::alarmString = QStringLiteral("Alarm");
const QString DPDictLoader::ackAutoString = QStringLiteral("AA");
const QString DPDictLoader::ackManualString = QStringLiteral("MA");
const QString DPDictLoader::ackNoString = QStringLiteral("NA");
// Either of these two texts in RawValueDflt says that a number has no default. createType()
// compares them as text, before any conversion, and then leaves the default an invalid QVariant.
const QString DPDictLoader::invalidString = QStringLiteral("_invalid_");
const QString DPDictLoader::invalidString2 = QStringLiteral("-32768");
const QString DPDictLoader::resetAutoString = QStringLiteral("AR");
const QString DPDictLoader::resetManualString = QStringLiteral("MR");
const QString DPDictLoader::messageString = QStringLiteral("Message");
const QString DPDictLoader::warningString = QStringLiteral("Warning");
const QString DPDictLoader::trueString = QStringLiteral("true");
const QString DPDictLoader::jan_01_LocalTimeString = QStringLiteral("1970-Jan-01 (local time)");
const QString DPDictLoader::sysUpTimeString = QStringLiteral("SysUpTime");
const QString DPDictLoader::january_1_String = QStringLiteral("January_1");
const QString DPDictLoader::firstOfMonthString = QStringLiteral("1st_Of_Month");
const QString DPDictLoader::midnightString = QStringLiteral("Midnight");
const QString DPDictLoader::jan_01_GMT_String = QStringLiteral("1970-Jan-01 (GMT)");
const QString DPDictLoader::componentItemAttr = QStringLiteral("Component");
const QString DPDictLoader::componentRootNode = QStringLiteral("ComponentsModel");
const QString DPDictLoader::componentInventoryIdNode = QStringLiteral("ComponentInventoryId");
const QString DPDictLoader::componentIdNode = QStringLiteral("ComponentId");
const QString DPDictLoader::componentTypeNode = QStringLiteral("ComponentType");
const QString DPDictLoader::componentTypeEnumAttr = QStringLiteral("enumDefId");
const QString DPDictLoader::componentPosXNode = QStringLiteral("ComponentPosX");
const QString DPDictLoader::componentPosYNode = QStringLiteral("ComponentPosY");
const QString DPDictLoader::componentWidthNode = QStringLiteral("ComponentWidth");
const QString DPDictLoader::componentHeightNode = QStringLiteral("ComponentHeight");

// The elements of one dictionary document (or of one element of a DOM
// document), their texts and the attributes the loader reads, in document
// order. The subtree of an element is the range of nodes from it up to its
// end: descendants are found by a scan, children by hopping from one end to
// the next, so nothing recurses however deep the file nests.
class DPDictLoader::Tree
{
public:
    // The element names the loader looks for; all others are Other, and
    // character data is Text.
    enum Name : qint8 {
        // nameTable() ties these to their XML spellings, and a name without an entry there is
        // never recognised. DisplayHints has none, so that element is stored as Other, yet the
        // DisplayHint elements inside it are still found because forEachBelow() looks at every
        // depth.
        Other, Text, Access, AckType, AssociatedVariable, CharRegex, DataItem, Default, Description,
        DisplayHint, Enum, EnumDef, EnumDefId, Epoch, EventExplanation, EventId, EventType,
        ExternalName, Format, KtqId, LargeDisplay, LengthMax, LineID, NameTag, RawValueDflt,
        RawValueMax, RawValueMin, ResetType, ShowVar, UnitsOfMeasure, UomId, VariableDef, Worksheet
    };
    // NoAttribute is the answer for a name the loader does not read. Such attributes are dropped
    // while parsing and take no room in the tree.
    enum Attribute : qint8 { NoAttribute, Changeable, GroupId, Id, RowId, Type, Value, VariableName };

    // Reads a whole document. False for a document that is not well-formed,
    // nests deeper than maxXmlNesting or whose document type declares
    // anything (checkXmlDocumentType), with the reason in *refusal.
    bool parse(const QByteArray &content, XmlRefusal *refusal);
    // Copies an element of a DOM document and everything below it.
    void addDom(const QDomElement &element);

    bool isEmpty() const { return m_nodes.empty(); }
    // One past the last node of the subtree, so a childless element at index 7 ends at 8. Valid
    // once the element is closed. The index is not checked, so -1 must not be passed.
    int end(int element) const { return m_nodes[size_t(element)].end; }
    // Accepts -1, so that a message can be put together for an element that is absent.
    int line(int node) const { return node < 0 ? -1 : m_nodes[size_t(node)].line; }
    Name name(int node) const { return m_nodes[size_t(node)].name; }
    static const QString &nameText(Name name);

    // The first child element of that name; -1 when there is none or
    // element is -1.
    int firstChild(int element, Name name) const;
    // The text of all descendants, as QDomElement::text() gives it; null
    // for -1.
    QString text(int element) const;
    QString childText(int element, Name name) const { return text(firstChild(element, name)); }
    // The same text without copying it where it is one piece, as it
    // usually is; else it is made in *scratch. Valid while the tree and
    // *scratch are.
    QStringRef textRef(int element, QString *scratch) const;
    QStringRef childTextRef(int element, Name name, QString *scratch) const
    {
        return textRef(firstChild(element, name), scratch);
    }
    // Null for an attribute that is absent (or element -1), empty for one
    // that is present and empty.
    QString attribute(int element, Attribute attribute) const;
    // The same without copying; valid while the tree is.
    QStringRef attributeRef(int element, Attribute attribute) const;
    // The text of an element whose value many elements repeat (a worksheet,
    // a unit, a display-hint group): equal texts share one string, so that
    // a dictionary of thousands of points holds each once.
    QString sharedText(int element) const;
    QString childSharedText(int element, Name name) const { return sharedText(firstChild(element, name)); }
    QString sharedAttribute(int element, Attribute attribute) const;
    // Calls visit(node) for every element of that name below element, in
    // document order.
    template<typename Visit>
    void forEachBelow(int element, Name name, Visit visit) const
    {
        // Starts behind the element itself, which is therefore not visited even if it bears the
        // name. A match nested inside another match gets a visit of its own.
        for (int i = element + 1, last = end(element); i < last; ++i) {
            if (m_nodes[size_t(i)].name == name)
                visit(i);
        }
    }

private:
    // One record serves both elements and runs of text, and the name decides how the last two
    // fields are to be read. Attribute lookups must therefore be given an element, never a Text
    // node.
    struct Node
    {
        Name name = Other;
        // Stays 0 while the element is open and is set when it closes.
        int end = 0;
        // Text nodes keep -1, so warnings have to name an element to show a useful line.
        int line = -1;
        int firstAttribute = 0; // or, for a Text node, where its text starts in m_texts
        int attributeCount = 0; // or the length of its text
    };

    struct NameEntry
    {
        const QString *text;
        Name name;
    };
    struct AttributeEntry
    {
        const QString *text;
        Attribute attribute;
    };
    static const std::vector<NameEntry> &nameTable();
    static const std::vector<AttributeEntry> &attributeTable();
    static Name nameOf(QStringView name);
    static Attribute attributeOf(QStringView name);
    int addElement(Name name, int line);
    void addAttribute(Attribute attribute, QStringView value);
    void addText(QStringView text);
    // Where the attribute's value is in m_texts; false when it is absent.
    bool findAttribute(int element, Attribute attribute, int *from, int *length) const;
    QString shared(QStringView text) const;
    // Where the single piece of text of element is, false when there is not
    // exactly one.
    bool onePiece(int element, int *from, int *length) const;

    struct AttributeValue
    {
        Attribute attribute;
        // An offset instead of a pointer, since m_texts may move to a larger block while the
        // document is still being read.
        int from; // in m_texts
        int length;
    };

    // A node's index here is its handle everywhere in the loader. Indexes stay good when the
    // vector grows, which references and pointers to nodes do not.
    std::vector<Node> m_nodes;
    // Every Text node's text and every kept attribute value, one after the
    // other: one block in place of a string each.
    QString m_texts{QLatin1String("")};
    std::vector<AttributeValue> m_attributes;
    // Keys are views into m_texts, which no longer changes once it is read.
    mutable QHash<QStringView, QString> m_shared;
};

namespace {

const QString idAttr = QStringLiteral("id");
const QString valueAttr = QStringLiteral("value");

} // namespace

// nameOf() and nameText() both read this table, so one entry serves both directions. An enumerator
// need not match its spelling: NameTag stands for the element "Name", because Name is already the
// enumeration itself.
const std::vector<DPDictLoader::Tree::NameEntry> &DPDictLoader::Tree::nameTable()
{
    static const std::vector<NameEntry> table = {
        {&DPDictLoader::accessNode, Access},
        {&DPDictLoader::ackTypeNode, AckType},
        {&DPDictLoader::associatedVariableNode, AssociatedVariable},
        {&DPDictLoader::charRegexNode, CharRegex},
        {&DPDictLoader::dataItemNode, DataItem},
        {&DPDictLoader::defaultValueNode, Default},
        {&DPDictLoader::descriptionNode, Description},
        {&DPDictLoader::displayHintNode, DisplayHint},
        {&DPDictLoader::enumItemAttr, Enum},
        {&DPDictLoader::enumDefNode, EnumDef},
        {&DPDictLoader::enumDefIdNode, EnumDefId},
        {&DPDictLoader::epochNode, Epoch},
        {&DPDictLoader::explanationNode, EventExplanation},
        {&DPDictLoader::eventIdNode, EventId},
        {&DPDictLoader::eventTypeNode, EventType},
        {&DPDictLoader::externalNameNode, ExternalName},
        {&DPDictLoader::formatNode, Format},
        {&DPDictLoader::ktqIdNode, KtqId},
        {&DPDictLoader::largeDisplayNode, LargeDisplay},
        {&DPDictLoader::maxLengthNode, LengthMax},
        {&DPDictLoader::lineIdNode, LineID},
        {&DPDictLoader::nameNode, NameTag},
        {&DPDictLoader::rawDefaultValueNode, RawValueDflt},
        {&DPDictLoader::maxValueNode, RawValueMax},
        {&DPDictLoader::minValueNode, RawValueMin},
        {&DPDictLoader::resetTypeNode, ResetType},
        {&DPDictLoader::showVarNode, ShowVar},
        {&DPDictLoader::unitsLabelNode, UnitsOfMeasure},
        {&DPDictLoader::unitsNode, UomId},
        {&DPDictLoader::variableDefNode, VariableDef},
        {&DPDictLoader::worksheetNode, Worksheet},
    };
    return table;
}

const std::vector<DPDictLoader::Tree::AttributeEntry> &DPDictLoader::Tree::attributeTable()
{
    static const std::vector<AttributeEntry> table = {
        {&DPDictLoader::changeableAttr, Changeable}, {&DPDictLoader::groupIdAttr, GroupId},
        {&idAttr, Id},                               {&DPDictLoader::rowIdAttr, RowId},
        {&DPDictLoader::typeAttr, Type},             {&valueAttr, Value},
        {&DPDictLoader::variableNameAttr, VariableName},
    };
    return table;
}

// Matching is exact and case-sensitive. The result is Other for any name without a table entry, so
// unknown elements still take their place in the tree and can be hopped over or searched below.
DPDictLoader::Tree::Name DPDictLoader::Tree::nameOf(QStringView name)
{
    // The known names by length, so that most names are ruled out without
    // comparing a character.
    static const std::vector<std::vector<NameEntry>> byLength = [] {
        std::vector<std::vector<NameEntry>> table;
        for (const NameEntry &entry : nameTable()) {
            const size_t length = size_t(entry.text->size());
            // Lengths that no name has leave an empty slot behind, so every index below the
            // table's size can be read.
            if (table.size() <= length)
                table.resize(length + 1);
            table[length].push_back(entry);
        }
        return table;
    }();
    // The longest known name, AssociatedVariable, has 18 characters, so the table has 19 slots and
    // anything of 19 characters or more is turned away here. A name of five characters is compared
    // with Epoch, KtqId and UomId and with nothing else.
    if (size_t(name.size()) >= byLength.size())
        return Other;
    for (const NameEntry &entry : byLength[size_t(name.size())]) {
        if (QStringView(*entry.text) == name)
            return entry.name;
    }
    return Other;
}

// The way back from nameOf(), used for the wording of warnings, so a plain search will do. Other
// and Text have no entry and give an empty string, which is static because a reference to it is
// returned.
const QString &DPDictLoader::Tree::nameText(Name name)
{
    for (const NameEntry &entry : nameTable()) {
        if (entry.name == name)
            return *entry.text;
    }
    static const QString none;
    return none;
}

DPDictLoader::Tree::Attribute DPDictLoader::Tree::attributeOf(QStringView name)
{
    for (const AttributeEntry &entry : attributeTable()) {
        if (entry.text->size() == name.size() && QStringView(*entry.text) == name)
            return entry.attribute;
    }
    return NoAttribute;
}

// Leaves end at 0 for the caller to fill in when the element closes. The attribute range begins at
// the present size of m_attributes, so the element's attributes have to follow before another
// element is added.
int DPDictLoader::Tree::addElement(Name name, int line)
{
    Node node;
    node.name = name;
    node.line = line;
    node.firstAttribute = int(m_attributes.size());
    m_nodes.push_back(std::move(node));
    return int(m_nodes.size()) - 1;
}

// Counts the attribute for the node added last, so it has to be called straight after addElement()
// for its owner. Only then do the attributes of one element lie side by side, as findAttribute()
// expects.
void DPDictLoader::Tree::addAttribute(Attribute attribute, QStringView value)
{
    // The size of m_texts is taken before the append and is therefore where the new value will
    // start.
    m_attributes.push_back({attribute, m_texts.size(), int(value.size())});
    m_texts.append(value.data(), int(value.size()));
    ++m_nodes.back().attributeCount;
}

void DPDictLoader::Tree::addText(QStringView text)
{
    Node node;
    node.name = Text;
    // A text has nothing below it and ends right behind itself: as node 5 it gets end 6. With
    // that, firstChild() can hop over it like over any other child.
    node.end = int(m_nodes.size()) + 1;
    node.firstAttribute = m_texts.size();
    node.attributeCount = int(text.size());
    m_texts.append(text.data(), int(text.size()));
    m_nodes.push_back(node);
}

// After a false return some elements may still have end 0, so the tree must not be searched.
// load() gives up at once in that case.
bool DPDictLoader::Tree::parse(const QByteArray &content, XmlRefusal *refusal)
{
    // Before the reader reads a declaration: it would expand what they
    // declare, and hold a whole run of text, and every value of an
    // attribute, at once.
    *refusal = checkXmlDocumentType(content);
    if (refusal->refused())
        return false;
    // The whole file at once: read from a device piece by piece, the reader
    // grows its buffers over and over among the nodes' strings.
    QXmlStreamReader reader(content);
    // Room for a typical file's nodes and attributes, so that the vectors
    // rarely have to move.
    m_nodes.reserve(size_t(content.size() / 16));
    // These figures only save copying, since the containers still grow past them. A file of 6400
    // bytes reserves 400 nodes, 100 attributes and 4266 characters.
    m_attributes.reserve(size_t(content.size() / 64));
    m_texts.reserve(content.size() * 2 / 3);
    // As the DOM parser without namespace processing: names are taken as
    // they are written, prefixes need no declaration.
    reader.setNamespaceProcessing(false);
    // Indexes of the elements not closed yet, innermost last. Its size is the current depth, which
    // the nesting limit is held against.
    std::vector<int> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Tested before the new element is pushed, so exactly maxXmlNesting open elements are
            // allowed and the next start tag inside them is refused.
            if (open.size() >= size_t(maxXmlNesting)) {
                refusal->reason = QStringLiteral("elements nest deeper than %1 levels").arg(maxXmlNesting);
                refusal->line = int(reader.lineNumber());
                return false;
            }
            // The name is looked up with its prefix, so an element written x:Name becomes Other
            // and not NameTag.
            open.push_back(addElement(nameOf(reader.qualifiedName()), int(reader.lineNumber())));
            // A const copy: iterating it must not detach it from the reader.
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
                const Attribute known = attributeOf(attribute.qualifiedName());
                if (known != NoAttribute)
                    addAttribute(known, attribute.value());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // Every node added since the start tag lies below this element, so the present size is
            // its end. For a DataItem that holds only an Epoch with a text, the nodes are 0, 1 and
            // 2; Epoch closes with end 3, and DataItem then closes with end 3 as well.
            m_nodes[size_t(open.back())].end = int(m_nodes.size());
            open.pop_back();
            break;
        // One element's text can arrive in several pieces, for instance when a CDATA section
        // stands between plain characters. Each piece becomes a node of its own, and text() joins
        // them again. White space between elements is left out, but inside a CDATA section it is
        // kept.
        case QXmlStreamReader::Characters:
            // The DOM parser drops text that is only white space.
            if (!open.empty() && (reader.isCDATA() || !reader.isWhitespace()))
                addText(reader.text());
            break;
        default:
            break;
        }
    }
    // The reader also reports its end after an error, so leaving the loop does not yet mean
    // success. A document that breaks off early shows up here as an error too.
    if (reader.hasError() || m_nodes.empty()) {
        refusal->reason = reader.hasError() ? reader.errorString() : QStringLiteral("no document element");
        refusal->line = int(reader.lineNumber());
        return false;
    }
    return true;
}

// Gives the same layout as parse(), so the rest of the loader need not know where a tree came
// from. The walk keeps its own stack of open elements instead of recursing, and an element gets
// its end once its last child has been dealt with.
void DPDictLoader::Tree::addDom(const QDomElement &element)
{
    const auto add = [this](const QDomElement &e) {
        const int index = addElement(nameOf(e.tagName()), e.lineNumber());
        // Asks for each known attribute by name, so here they are stored in the order of the
        // table. findAttribute() does not rely on any order.
        for (const AttributeEntry &entry : attributeTable()) {
            if (e.hasAttribute(*entry.text))
                addAttribute(entry.attribute, QStringView(e.attribute(*entry.text)));
        }
        return index;
    };
    // The next child to visit of each open element.
    std::vector<std::pair<QDomNode, int>> open;
    open.emplace_back(element.firstChild(), add(element));
    while (!open.empty()) {
        QDomNode &next = open.back().first;
        if (next.isNull()) {
            m_nodes[size_t(open.back().second)].end = int(m_nodes.size());
            open.pop_back();
            continue;
        }
        // The node is copied and the stack entry moved on before anything is pushed.
        // emplace_back() may move the vector, and the reference next would then point at freed
        // memory.
        const QDomNode current = next;
        next = next.nextSibling();
        if (current.isElement()) {
            const int index = add(current.toElement());
            open.emplace_back(current.firstChild(), index);
        } else if (current.isText() || current.isCDATASection()) {
            // Stored as the DOM holds it, with no test for white space. Nodes that are neither
            // elements nor character data, such as comments, are passed over.
            addText(current.nodeValue());
        }
    }
}

// Looks at direct children only, unlike forEachBelow(). Since -1 is accepted and handed back,
// lookups can be chained without a test in between, as childText() does with text().
int DPDictLoader::Tree::firstChild(int element, Name name) const
{
    if (element < 0)
        return -1;
    // The end of one child is the index of the next. If a child at 4 covers nodes 5 to 9, its end
    // is 10, and its next sibling, if there is one, starts there; nodes 5 to 9 are not looked at.
    for (int child = element + 1, last = end(element); child < last; child = end(child)) {
        if (m_nodes[size_t(child)].name == name)
            return child;
    }
    return -1;
}

// Counts text at any depth and stops at the second piece. The outputs may have been written even
// when the result is false, so they count only after true.
bool DPDictLoader::Tree::onePiece(int element, int *from, int *length) const
{
    int pieces = 0;
    for (int i = element + 1, last = end(element); i < last && pieces < 2; ++i) {
        const Node &node = m_nodes[size_t(i)];
        if (node.name == Text) {
            *from = node.firstAttribute;
            *length = node.attributeCount;
            ++pieces;
        }
    }
    return pieces == 1;
}

// Joins the pieces in document order, whatever elements they stand in: an element holding "a", a
// child with "b" and then "c" gives "abc".
QString DPDictLoader::Tree::text(int element) const
{
    if (element < 0)
        return QString();
    int from = 0;
    int length = 0;
    if (onePiece(element, &from, &length))
        return QString(m_texts.constData() + from, length);
    // An element without text has an empty text, not a null one.
    QString result(QLatin1String(""));
    for (int i = element + 1, last = end(element); i < last; ++i) {
        const Node &node = m_nodes[size_t(i)];
        if (node.name == Text)
            result.append(m_texts.constData() + node.firstAttribute, node.attributeCount);
    }
    return result;
}

// The view may point into *scratch, so one scratch string can back only one live view at a time.
// That is why createType() keeps a separate one for each text it still needs.
QStringRef DPDictLoader::Tree::textRef(int element, QString *scratch) const
{
    if (element < 0)
        return QStringRef();
    int from = 0;
    int length = 0;
    if (onePiece(element, &from, &length))
        return QStringRef(&m_texts, from, length);
    *scratch = text(element);
    return QStringRef(scratch);
}

// Leaves the outputs alone when the attribute is absent. The element must be an element node or
// -1.
bool DPDictLoader::Tree::findAttribute(int element, Attribute attribute, int *from, int *length) const
{
    if (element < 0)
        return false;
    const Node &node = m_nodes[size_t(element)];
    for (int i = node.firstAttribute, last = node.firstAttribute + node.attributeCount; i < last; ++i) {
        const AttributeValue &value = m_attributes[size_t(i)];
        if (value.attribute == attribute) {
            *from = value.from;
            *length = value.length;
            return true;
        }
    }
    return false;
}

QString DPDictLoader::Tree::attribute(int element, Attribute attribute) const
{
    int from = 0;
    int length = 0;
    if (!findAttribute(element, attribute, &from, &length))
        return QString();
    return length == 0 ? QString(QLatin1String("")) : QString(m_texts.constData() + from, length);
}

QStringRef DPDictLoader::Tree::attributeRef(int element, Attribute attribute) const
{
    int from = 0;
    int length = 0;
    if (!findAttribute(element, attribute, &from, &length))
        return QStringRef();
    // A value that is present but empty gives a view of length 0 that is not null, because m_texts
    // starts out as an empty string and not as a null one.
    return QStringRef(&m_texts, from, length);
}

// The key is a view into m_texts, but the stored value is a copy with its own data, so the strings
// handed out may outlive the tree. The method is const and still writes to m_shared, so two
// threads must not use one tree at the same time.
QString DPDictLoader::Tree::shared(QStringView text) const
{
    if (text.isEmpty())
        return QString(QLatin1String(""));
    // If a thousand points name the same unit, the first one makes the string and the others get
    // references to it.
    auto found = m_shared.constFind(text);
    if (found == m_shared.constEnd())
        found = m_shared.insert(text, text.toString());
    return found.value();
}

QString DPDictLoader::Tree::sharedText(int element) const
{
    int from = 0;
    int length = 0;
    // Only a text in one piece has a place in m_texts that can serve as a key. Anything else goes
    // through text(), which gives null for -1, an empty string for an element without text and an
    // unshared string for several pieces.
    if (element >= 0 && onePiece(element, &from, &length))
        return shared(QStringView(m_texts.constData() + from, length));
    return text(element);
}

QString DPDictLoader::Tree::sharedAttribute(int element, Attribute attribute) const
{
    int from = 0;
    int length = 0;
    if (!findAttribute(element, attribute, &from, &length))
        return QString();
    return shared(QStringView(m_texts.constData() + from, length));
}

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// As QString::simplified(), without making a second string when the text is
// simple already, as names in a dictionary are.
QString simplifiedText(const QStringRef &text)
{
    const QChar *chars = text.unicode();
    const int size = text.size();
    // Simple means no space at either end and nothing but single ordinary blanks inside. "Fan
    // speed" is copied once, while two blanks in a row or a tab send the text through
    // simplified().
    bool simple = size == 0 || (!chars[0].isSpace() && !chars[size - 1].isSpace());
    // The body reads one character ahead, so the loop stops before the last one, which has been
    // tested above. Texts of up to two characters need no pass at all.
    for (int i = 1; simple && i < size - 1; ++i) {
        if (chars[i].isSpace() && (chars[i] != QLatin1Char(' ') || chars[i + 1].isSpace()))
            simple = false;
    }
    return simple ? text.toString() : text.toString().simplified();
}

// Property names, made once.
const QByteArray displayHintsProperty = DPDictLoader::displayHintsNode.toLatin1();
// Within one source file, objects such as these are initialised in the order they are defined, so
// the node names above exist by the time they are copied here. A constant moved below this point
// would be copied too early.
const QByteArray worksheetProperty = DPDictLoader::worksheetNode.toLatin1();
const QByteArray largeDisplayProperty = DPDictLoader::largeDisplayNode.toLatin1();
const QByteArray showVarProperty = DPDictLoader::showVarNode.toLatin1();

} // namespace

DPDictLoader::DPDictLoader(QObject *parent, QThread *targetThread, MeasurementRegistry *registry)
    : QThread(parent)
    , m_targetThread(targetThread)
    , m_registry(registry)
{
}

DPDictLoader::~DPDictLoader() = default;

// Both logs the message and keeps it in m_problems, in the form path:line: text, for instance
// "points.xml:120: ...". A definition read from a DOM element is reported under the path the last
// load() left behind.
void DPDictLoader::warn(const Tree &tree, int node, const QString &text)
{
    const QString message = m_path + QLatin1Char(':') + QString::number(tree.line(node))
        + QStringLiteral(": ") + text;
    qCWarning(lcDPoints).noquote() << message;
    m_problems.append(message);
}

// An absent or empty element gives 0 without a word, while a text that is no int gives 0 with a
// warning. So "12" gives 12, and both "1.5" and "3000000000" give 0 and are reported. The parent
// may be -1, which counts as absent.
int DPDictLoader::readInt(const Tree &tree, int parent, int name)
{
    const int element = tree.firstChild(parent, Tree::Name(name));
    QString scratch;
    const QStringRef text = tree.textRef(element, &scratch);
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok && !text.isEmpty())
        warn(tree, element, QStringLiteral("%1 %2 is not a whole number in range; 0 is used")
                                .arg(Tree::nameText(Tree::Name(name)), quoted(text.toString())));
    return ok ? value : 0;
}

// Follows the same rules as readInt(). The conversion uses the C locale, so the decimal mark in a
// file is a point whatever the user's settings are, unlike in checkDPointType().
double DPDictLoader::readReal(const Tree &tree, int parent, int name)
{
    const int element = tree.firstChild(parent, Tree::Name(name));
    QString scratch;
    const QStringRef text = tree.textRef(element, &scratch);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok && !text.isEmpty())
        warn(tree, element, QStringLiteral("%1 %2 is not a number; 0 is used")
                                .arg(Tree::nameText(Tree::Name(name)), quoted(text.toString())));
    return ok ? value : 0.0;
}

// Works in the caller's thread and does not start this one. The caller owns the returned
// dictionary. A null result means that the reason has been added to the problems and sent through
// error(); with a dictionary, the problems list what was repaired or left out.
DPointDictionary *DPDictLoader::load(const QString &path, const QString &name)
{
    m_path = path;
    m_problems.clear();

    const FileContent file = readFile(path, maxDictionaryBytes);
    if (!file.read()) {
        const QString message = QStringLiteral("Could not open '") + path + QStringLiteral("': ") + file.error;
        m_problems.append(message);
        Q_EMIT error(message);
        return nullptr;
    }
    const QByteArray &content = file.bytes;

    // Lives for this call only. Views into it are used while a point is being built, and whatever
    // a definition keeps is a string with its own data.
    Tree tree;
    XmlRefusal refusal;
    if (!tree.parse(content, &refusal)) {
        // The streaming reader's words: the DOM parser, more lenient, could
        // read on past its error into nesting nothing has bounded.
        const QString message = QStringLiteral("Failed to parse ") + m_path + QStringLiteral(", error: ")
            + refusal.reason + QStringLiteral(", errLine: ") + QString::number(refusal.line);
        m_problems.append(message);
        Q_EMIT error(message);
        return nullptr;
    }

    auto dictionary = std::make_unique<DPointDictionary>();
    dictionary->setObjectName(name);

    // Node 0 is the document element, which is never taken as one of the
    // elements below it.
    m_enumDefs.clear();
    // The tables stay filled after the load so that getEnumDef() and getIndexEnumDef() can answer
    // from them. They are cleared once a document has parsed, so that no ids from an earlier one
    // remain.
    m_enumValues.clear();
    m_enumIndex.clear();
    QHash<QString, int> enumLines;
    tree.forEachBelow(0, Tree::EnumDef, [&](int element) {
        const QString id = tree.attribute(element, Tree::Id);
        if (enumLines.contains(id)) {
            warn(tree, element, QStringLiteral("duplicate EnumDef id %1 (first at line %2); "
                                               "the first is used")
                                    .arg(quoted(id))
                                    .arg(enumLines.value(id)));
            return;
        }
        enumLines.insert(id, tree.line(element));
        EnumItems items;
        QHash<int, QString> values;
        // Hops over direct children, so an Enum nested deeper inside another element does not
        // count.
        for (int item = element + 1, last = tree.end(element); item < last; item = tree.end(item)) {
            if (tree.name(item) == Tree::Enum) {
                // A value attribute that is absent or not a number counts as 0.
                items.append({tree.attributeRef(item, Tree::Value).toInt(), tree.text(item)});
                // The list keeps every item in file order, while the hash keeps one label for each
                // value, the last one. Items 1 "On" and 1 "Active" leave two entries in the list
                // and only "Active" in the hash.
                values.insert(items.constLast().first, items.constLast().second);
            }
        }
        // The size before the append is the index the new entry will get, so the third enumeration
        // accepted is stored under 2. The two lists always grow together, and one index serves
        // both.
        m_enumIndex.insert(id, m_enumDefs.size());
        m_enumDefs.append(items);
        m_enumValues.append(values);
    });

    QHash<QString, int> pointLines;
    tree.forEachBelow(0, Tree::VariableDef, [&](int variable) {
        const int dataItem = tree.firstChild(variable, Tree::DataItem);
        // Owns the type until loadDPointDef() has made it a child of the definition. Without the
        // release after that call it would be deleted twice.
        std::unique_ptr<DPTypeBase> type(createType(tree, variable, dataItem));
        // createType() has already warned about this point, which is simply left out of the
        // dictionary.
        if (!type)
            return;
        DPointDef *def = loadDPointDef(tree, variable, *type);
        type.release(); // now a child of the definition
        const QString pointName = def->objectName();
        const auto seen = pointLines.constFind(pointName);
        if (seen != pointLines.constEnd())
            warn(tree, variable, QStringLiteral("duplicate variableName %1 (first at line %2); "
                                                "the later definition is used")
                                     .arg(quoted(pointName))
                                     .arg(seen.value()));
        pointLines.insert(pointName, tree.line(variable));
        dictionary->addDef(def);
    });

    return dictionary.release();
}

// Returns a new object without a parent, which the caller owns, or null after a warning. Event,
// IPv4, Enum and String must match the type exactly, while Int, Real and Time need only occur in
// it, so "UInt16" counts as a whole number. Because of that looser match the order counts: a text
// with both Int and Time in it is taken as a number.
DPTypeBase *DPDictLoader::createType(const Tree &tree, int variable, int dataItem)
{
    // Without a DataItem this is a null view that matches none of the types, so control runs down
    // to the last return, which tells that case from an unknown type.
    const QStringRef typeText = tree.attributeRef(dataItem, Tree::Type);
    // Only warnings name the point here; the definition takes its name later.
    const auto pointName = [&] { return simplifiedText(tree.attributeRef(variable, Tree::VariableName)); };
    // Warns at the element at fault, or at the VariableDef when that element is absent, and
    // supplies the null pointer for the caller to return.
    auto skip = [&](int where, const QString &what) {
        warn(tree, where < 0 ? variable : where,
             QStringLiteral("VariableDef %1 skipped: %2").arg(quoted(pointName()), what));
        return nullptr;
    };

    if (typeText == eventItemAttr) {
        const int eventTypeElement = tree.firstChild(dataItem, Tree::EventType);
        QString scratch;
        const QStringRef eventTypeText = tree.textRef(eventTypeElement, &scratch);
        DPTypeEvent::EventType eventType;
        if (eventTypeText == alarmString)
            eventType = DPTypeEvent::Alarm;
        else if (eventTypeText == warningString)
            eventType = DPTypeEvent::Warning;
        else if (eventTypeText == messageString)
            eventType = DPTypeEvent::Message;
        else
            return skip(eventTypeElement, QStringLiteral("unknown EventType %1").arg(quoted(eventTypeText.toString())));
        // Only the exact text "true" counts. An absent attribute or any other spelling means
        // false.
        const bool changeable = tree.attributeRef(eventTypeElement, Tree::Changeable) == trueString;

        const int ackElement = tree.firstChild(dataItem, Tree::AckType);
        QString ackScratch;
        const QStringRef ackText = tree.textRef(ackElement, &ackScratch);
        DPTypeEvent::AckType ackType;
        // The code may stand anywhere in the text, and the first one tested wins: a text with both
        // MA and AA means manual. An absent AckType contains none of them, so the point is
        // skipped.
        if (ackText.contains(ackManualString))
            ackType = DPTypeEvent::AckManual;
        else if (ackText.contains(ackAutoString))
            ackType = DPTypeEvent::AckAuto;
        else if (ackText.contains(ackNoString))
            ackType = DPTypeEvent::AckNo;
        else
            return skip(ackElement, QStringLiteral("unknown AckType %1").arg(quoted(ackText.toString())));

        const int resetElement = tree.firstChild(dataItem, Tree::ResetType);
        QString resetScratch;
        const QStringRef resetText = tree.textRef(resetElement, &resetScratch);
        DPTypeEvent::ResetType resetType;
        // Tested like the acknowledgement, but there is no code for "none", so a text with neither
        // MR nor AR skips the point.
        if (resetText.contains(resetManualString))
            resetType = DPTypeEvent::ResetManual;
        else if (resetText.contains(resetAutoString))
            resetType = DPTypeEvent::ResetAuto;
        else
            return skip(resetElement, QStringLiteral("unknown ResetType %1").arg(quoted(resetText.toString())));

        // Filled only after the last check that can skip the event, so none of the early returns
        // leaves allocated records behind.
        DPTypeEvent::AssociatedVariables associated;
        tree.forEachBelow(variable, Tree::AssociatedVariable, [&](int av) {
            auto *record = new DPTypeEvent::AssociatedVariable{
                tree.text(av), tree.attributeRef(av, Tree::Changeable) == trueString};
            const QString kind = tree.sharedAttribute(av, Tree::Type);
            // A later variable of the same type replaces the earlier one, whose record has to be
            // deleted because the hash holds bare pointers. If there is none yet, value() gives
            // null and the delete does nothing.
            delete associated.value(kind);
            associated.insert(kind, record);
        });
        const QString explanation = tree.childText(variable, Tree::EventExplanation).simplified();
        const QString description = tree.childText(variable, Tree::Description);
        const int eventId = readInt(tree, variable, Tree::EventId);
        auto *event = new DPTypeEvent;
        event->_init(eventId, description, explanation, eventType, changeable, ackType, resetType,
                     associated);
        return event;
    }

    if (typeText == ipItemAttr)
        return new DPTypeIPv4;

    if (typeText == enumItemAttr) {
        const QString enumId = tree.childSharedText(dataItem, Tree::EnumDefId);
        const QHash<int, QString> values = getEnumDef(enumId);
        // Only a warning: the point is still made, with an empty set of values.
        if (values.isEmpty())
            warn(tree, dataItem, QStringLiteral("VariableDef %1: EnumDefId %2 names no enumeration "
                                                "with values")
                                     .arg(quoted(pointName()), quoted(enumId)));
        QString scratch;
        const QStringRef defaultText = tree.childTextRef(dataItem, Tree::RawValueDflt, &scratch);
        bool ok = false;
        // Tried as a number first and as a label second. "2" gives 2 even if some label also reads
        // "2", and "Off" gives the key whose label is exactly "Off". An absent or empty default
        // gives -1 without a warning.
        int defaultValue = defaultText.toInt(&ok, 10);
        if (!ok) {
            defaultValue = -1;
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                if (it.value() == defaultText) {
                    defaultValue = it.key();
                    break;
                }
            }
            if (defaultValue == -1 && !defaultText.isEmpty())
                warn(tree, dataItem, QStringLiteral("VariableDef %1: default %2 names no value; -1 is used")
                                         .arg(quoted(pointName()), quoted(defaultText.toString())));
        }
        return (new DPTypeEnum)->_init(defaultValue, values);
    }

    if (typeText == stringItemAttr) {
        // Absent elements arrive here as null strings, and an absent LengthMax as 0.
        return (new DPTypeString)
            ->_init(tree.childText(dataItem, Tree::Default), tree.childText(dataItem, Tree::CharRegex),
                    tree.childText(dataItem, Tree::Format), readInt(tree, dataItem, Tree::LengthMax));
    }

    if (typeText.contains(numberIntItemAttr)) {
        const int defaultElement = tree.firstChild(dataItem, Tree::RawValueDflt);
        QString scratch;
        const QStringRef defaultText = tree.textRef(defaultElement, &scratch);
        // There are three outcomes: one of the two marker texts leaves it invalid, an absent or
        // empty element gives a valid 0, and otherwise it is the number read.
        QVariant defaultValue;
        if (defaultText != invalidString && defaultText != invalidString2)
            defaultValue = readInt(tree, dataItem, Tree::RawValueDflt);
        const int minimum = readInt(tree, dataItem, Tree::RawValueMin);
        const int maximum = readInt(tree, dataItem, Tree::RawValueMax);
        // These checks only warn, and the type is built from the values as read. With limits of 10
        // and 20, a default of 25 is reported at its own line. An absent default counts as 0 but
        // is not reported, since there is no element to point at. Limits in the wrong order are
        // reported alone, as a range check against them would say nothing.
        if (minimum > maximum)
            warn(tree, dataItem, QStringLiteral("VariableDef %1: RawValueMin %2 is above RawValueMax %3")
                                     .arg(quoted(pointName()))
                                     .arg(minimum)
                                     .arg(maximum));
        else if (defaultValue.isValid() && defaultElement >= 0
                 && (defaultValue.toInt() < minimum || defaultValue.toInt() > maximum))
            warn(tree, defaultElement, QStringLiteral("VariableDef %1: default %2 is outside %3 to %4")
                                           .arg(quoted(pointName()))
                                           .arg(defaultValue.toInt())
                                           .arg(minimum)
                                           .arg(maximum));
        return (new DPTypeNumber)
            ->_init(defaultValue, minimum, maximum, tree.childSharedText(dataItem, Tree::UomId),
                    tree.childSharedText(dataItem, Tree::UnitsOfMeasure));
    }

    if (typeText.contains(numberRealItemAttr)) {
        const QString defaultText = tree.childText(dataItem, Tree::RawValueDflt);
        // Stays text here, with no conversion and no comparison with the limits, which are the
        // only parts read as numbers.
        QVariant defaultValue;
        if (defaultText != invalidString && defaultText != invalidString2)
            defaultValue = defaultText;
        const double minimum = readReal(tree, dataItem, Tree::RawValueMin);
        const double maximum = readReal(tree, dataItem, Tree::RawValueMax);
        if (minimum > maximum)
            warn(tree, dataItem, QStringLiteral("VariableDef %1: RawValueMin %2 is above RawValueMax %3")
                                     .arg(quoted(pointName()))
                                     .arg(minimum)
                                     .arg(maximum));
        return (new DPTypeReal)
            ->_init(defaultValue, minimum, maximum, tree.childSharedText(dataItem, Tree::UomId),
                    tree.childSharedText(dataItem, Tree::UnitsOfMeasure));
    }

    if (typeText.contains(timeItemAttr)) {
        const int epochElement = tree.firstChild(dataItem, Tree::Epoch);
        QString scratch;
        const QStringRef epochText = tree.textRef(epochElement, &scratch);
        // Has to match one of the six texts exactly. There is no fallback, so an absent Epoch
        // skips the point just as an unknown one does.
        DPTypeTime::Epoch epoch;
        if (epochText == sysUpTimeString)
            epoch = DPTypeTime::SysUpTime;
        else if (epochText == jan_01_LocalTimeString)
            epoch = DPTypeTime::Jan_01_1970_local_time;
        else if (epochText == january_1_String)
            epoch = DPTypeTime::January_1;
        else if (epochText == firstOfMonthString)
            epoch = DPTypeTime::First_Of_Month;
        else if (epochText == midnightString)
            epoch = DPTypeTime::Midnight;
        else if (epochText == jan_01_GMT_String)
            epoch = DPTypeTime::Jan_01_1970_GMT;
        else
            return skip(epochElement, QStringLiteral("unknown Epoch %1").arg(quoted(epochText.toString())));

        const int defaultElement = tree.firstChild(dataItem, Tree::RawValueDflt);
        QString defaultScratch;
        const QStringRef defaultText = tree.textRef(defaultElement, &defaultScratch);
        qint64 defaultValue = 0;
        if (defaultText == QLatin1String("currentDateTime")) {
            // The clock counts seconds since 1970, which fits only the two epochs that start
            // there. Both get the same count, and with another epoch, such as Midnight, the
            // default stays 0.
            if (epoch == DPTypeTime::Jan_01_1970_local_time || epoch == DPTypeTime::Jan_01_1970_GMT)
                defaultValue = QDateTime::currentSecsSinceEpoch();
        } else {
            bool ok = false;
            // Read as 64 bits, so a count of seconds above 2147483647 is still accepted.
            defaultValue = defaultText.toLongLong(&ok, 10);
            if (!ok) {
                defaultValue = 0;
                if (!defaultText.isEmpty())
                    warn(tree, defaultElement,
                         QStringLiteral("RawValueDflt %1 is not a whole number; 0 is used")
                             .arg(quoted(defaultText.toString())));
            }
        }
        return (new DPTypeTime)->_init(defaultValue, epoch);
    }

    return skip(dataItem, dataItem < 0
                              ? QStringLiteral("no DataItem")
                              : QStringLiteral("unknown DataItem type %1").arg(quoted(typeText.toString())));
}

// The element becomes node 0 of a temporary tree. The tree may go when the call returns, because
// the definition holds its own strings.
DPointDef *DPDictLoader::loadDPointDef(const QDomElement &element, DPTypeBase &type)
{
    Tree tree;
    tree.addDom(element);
    return loadDPointDef(tree, 0, type);
}

// Always gives a new definition, which the caller owns. The type becomes its child and is deleted
// along with it, so it must have been made with new and must not have another owner afterwards.
DPointDef *DPDictLoader::loadDPointDef(const Tree &tree, int element, DPTypeBase &type)
{
    const int worksheet = tree.firstChild(element, Tree::Worksheet);
    QString lineId = tree.childText(element, Tree::LineID);
    // The point's own LineID comes first and its worksheet's is the fallback. Without a worksheet
    // the index is -1, and the text simply stays null.
    if (lineId.isEmpty())
        lineId = tree.childText(worksheet, Tree::LineID);
    const QString pointName = simplifiedText(tree.attributeRef(element, Tree::VariableName));
    const QString externalName = tree.childText(element, Tree::ExternalName).simplified();

    QMap<QString, QString> hints;
    // Finds hints at any depth below the point. If two have the same grpid, the later rowid
    // replaces the earlier one.
    tree.forEachBelow(element, Tree::DisplayHint, [&](int hint) {
        hints.insert(tree.sharedAttribute(hint, Tree::GroupId), tree.sharedAttribute(hint, Tree::RowId));
    });

    auto *def = new DPointDef;
    const int ktqId = readInt(tree, element, Tree::KtqId);
    def->_init(pointName, pointName, externalName, lineId, ktqId, &type);
    type.setParent(def);
    // Of all the types, only these two get the measurement registry.
    if (qobject_cast<DPTypeNumber *>(&type) || qobject_cast<DPTypeReal *>(&type))
        def->setMeasurementRegistry(m_registry);

    def->setProperty(displayHintsProperty.constData(), QVariant::fromValue(hints));
    def->setProperty(worksheetProperty.constData(), tree.childSharedText(worksheet, Tree::NameTag));
    const QString largeDisplay = tree.childText(element, Tree::LargeDisplay).simplified();
    // Set only when it says something the external name does not. Code that reads the property
    // must expect an invalid QVariant and fall back by itself; the same holds for the ShowVar
    // property below.
    if (!largeDisplay.isEmpty() && largeDisplay != externalName)
        def->setProperty(largeDisplayProperty.constData(), largeDisplay);
    const QString showVar = tree.childText(element, Tree::ShowVar).simplified();
    if (!showVar.isEmpty())
        def->setProperty(showVarProperty.constData(), showVar);

    // Each Access element grants one right, and neither right implies the other, so a point that
    // can be read and written needs one element with "R" and one with "W". Any other text grants
    // nothing.
    tree.forEachBelow(element, Tree::Access, [&](int accessElement) {
        QString scratch;
        const QStringRef access = tree.textRef(accessElement, &scratch);
        if (access == QLatin1String("W"))
            def->setWritable(true);
        else if (access == QLatin1String("R"))
            def->setReadable(true);
    });
    return def;
}

// An unknown id gives an empty hash, which createType() cannot tell from an enumeration without
// items and reports in the same words. The result shares its data with the table, so returning it
// by value is cheap.
QHash<int, QString> DPDictLoader::getEnumDef(QString id) const
{
    const auto found = m_enumIndex.constFind(id);
    return found != m_enumIndex.constEnd() ? m_enumValues.at(found.value()) : QHash<int, QString>();
}

QHash<QString, int> DPDictLoader::getIndexEnumDef(QString id) const
{
    QHash<QString, int> indexes;
    const auto found = m_enumIndex.constFind(id);
    if (found != m_enumIndex.constEnd()) {
        // Goes through the list in file order, so for a repeated label the last item wins: 1 "On"
        // followed by 2 "On" maps "On" to 2. The hash of values could not promise that, having no
        // fixed order.
        for (const auto &item : m_enumDefs.at(found.value()))
            indexes.insert(item.second, item.first);
    }
    return indexes;
}

void DPDictLoader::setFinished()
{
    m_finished = true;
}

// Loads nothing and only reports that this entry is obsolete; load() does the work. The metatype
// is registered so that a DictRefSP can travel through queued connections.
void DPDictLoader::run()
{
    static const QString message = QStringLiteral("DPDictLoader run method is obsolete.");
    qRegisterMetaType<DictRefSP>("DictRefSP");
    // Reported under the default category, where callers of the old thread
    // entry look for it.
    qCritical("%s", qPrintable(message));
    // Comes before the signal, so that a slot connected directly to error() already finds the
    // loader finished.
    setFinished();
    Q_EMIT error(message);
}

} // namespace qel
