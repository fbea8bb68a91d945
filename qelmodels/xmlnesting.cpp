#include "xmlnesting.h"

#include <QDomDocument>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <vector>

namespace qel {

namespace {

// Whether UTF-8 bytes may hold a document type: false only when the root
// element follows nothing but a byte order mark, the XML declaration,
// processing instructions, comments and white space, which is all a
// document may put before a document type or its root element. Anything
// else is left to the full check.
bool mayHaveDocumentType(const QByteArray &bytes)
{
    const char *const data = bytes.constData();
    const int size = bytes.size();
    const auto at = [&](int i, const char *text) {
        const int length = int(qstrlen(text));
        return i + length <= size && std::memcmp(data + i, text, size_t(length)) == 0;
    };
    int i = at(0, "\xEF\xBB\xBF") ? 3 : 0;
    while (i < size) {
        const char c = data[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (at(i, "<?")) {
            const int end = bytes.indexOf("?>", i + 2);
            if (end < 0)
                return true;
            i = end + 2;
        } else if (at(i, "<!--")) {
            const int end = bytes.indexOf("-->", i + 4);
            if (end < 0)
                return true;
            i = end + 3;
        } else {
            return c != '<' || i + 1 >= size || data[i + 1] == '!';
        }
    }
    return true;
}

// The codec QXmlStreamReader decodes bytes with: the one the XML
// declaration names, else the one the first four bytes show, else UTF-8.
// The reader decodes all the bytes again with a declared codec, from the
// first, so one codec stands for the whole file.
QTextCodec *readerCodec(const QByteArray &bytes)
{
    // The declaration stands at the start, and the reader reports it before
    // it reads on; the whole file only for a declaration longer than a
    // start.
    const int start = std::min(int(bytes.size()), 1024);
    QXmlStreamReader reader(QByteArray::fromRawData(bytes.constData(), start));
    if (reader.readNext() == QXmlStreamReader::Invalid && start < bytes.size()) {
        reader.clear();
        reader.addData(bytes);
        reader.readNext();
    }
    if (reader.tokenType() == QXmlStreamReader::StartDocument && !reader.documentEncoding().isEmpty()) {
        if (QTextCodec *declared = QTextCodec::codecForName(reader.documentEncoding().toLatin1()))
            return declared;
    }
    int mib = 106; // UTF-8
    if (bytes.size() >= 4) {
        const auto at = [&bytes](int i) { return uchar(bytes.at(i)); };
        if ((at(0) == 0 && at(1) == 0 && at(2) == 0xfe && at(3) == 0xff)
            || (at(0) == 0xff && at(1) == 0xfe && at(2) == 0 && at(3) == 0))
            mib = 1017; // UTF-32 with a byte order mark
        else if (at(0) == 0x3c && at(1) == 0 && at(2) == 0 && at(3) == 0)
            mib = 1019; // UTF-32LE
        else if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == 0x3c)
            mib = 1018; // UTF-32BE
        else if ((at(0) == 0xfe && at(1) == 0xff) || (at(0) == 0xff && at(1) == 0xfe))
            mib = 1015; // UTF-16 with a byte order mark
        else if (at(0) == 0x3c && at(1) == 0)
            mib = 1014; // UTF-16LE
        else if (at(0) == 0 && at(1) == 0x3c)
            mib = 1013; // UTF-16BE
    }
    return QTextCodec::codecForMib(mib);
}

// A character of a name as the reader scans one: anything up to white
// space or a delimiter. Wider than XML's names, so that no name the reader
// takes is missed.
bool isNameChar(QChar c)
{
    switch (c.unicode()) {
    case ' ': case '\t': case '\n': case '\r':
    case '&': case '#': case '\'': case '"': case '<': case '>': case '[': case ']': case '=':
    case '%': case '/': case ';': case '?': case '!': case '^': case '|': case ',': case '(':
    case ')': case '+': case '*':
        return false;
    default:
        return true;
    }
}

int nameEnd(QStringView text, int from)
{
    while (from < text.size() && isNameChar(text[from]))
        ++from;
    return from;
}

int spaceEnd(QStringView text, int from)
{
    while (from < text.size() && text[from].isSpace())
        ++from;
    return from;
}

// The value of a digit of a character reference, or -1.
int digitValue(QChar c, int base)
{
    const ushort u = c.unicode();
    const int value = u >= '0' && u <= '9' ? u - '0'
        : u >= 'a' && u <= 'f'             ? u - 'a' + 10
        : u >= 'A' && u <= 'F'             ? u - 'A' + 10
                                           : -1;
    return value < base ? value : -1;
}

// What a literal of a declaration stands for: the reader replaces its
// character references as it reads the declaration, so they may spell
// references and declarations.
QString replacementText(QStringView literal)
{
    QString text;
    text.reserve(int(literal.size()));
    for (int i = 0; i < literal.size(); ++i) {
        if (literal[i] == QLatin1Char('&') && i + 2 < literal.size() && literal[i + 1] == QLatin1Char('#')) {
            const int base = literal[i + 2] == QLatin1Char('x') ? 16 : 10;
            const int first = base == 16 ? i + 3 : i + 2;
            uint code = 0;
            int end = first;
            for (int digit; end < literal.size() && (digit = digitValue(literal[end], base)) >= 0; ++end)
                code = std::min<uint>(code * uint(base) + uint(digit), 0x110000);
            if (end > first && end < literal.size() && literal[end] == QLatin1Char(';') && code < 0x110000) {
                if (QChar::requiresSurrogates(code)) {
                    text += QChar(QChar::highSurrogate(code));
                    text += QChar(QChar::lowSurrogate(code));
                } else {
                    text += QChar(code);
                }
                i = end;
                continue;
            }
        }
        text += literal[i];
    }
    return text;
}

// What the entity references and default attributes of a file's text
// expand to, read from the text alone.
class Expansion
{
public:
    explicit Expansion(const QString &text);
    XmlRefusal check() const;

private:
    enum Kind { General, Parameter, Defaults };
    // What a reference or an element of a text adds to it: what the node
    // expands to, less the reference's own length (none for an element).
    struct Use
    {
        int node;
        int length;
    };
    struct Node
    {
        Kind kind = General;
        // The replacement texts of the declarations of an entity (one is
        // read, the largest counts), or the default values that the
        // element's declarations give it (all are added).
        QStringList texts;
        std::vector<std::vector<Use>> uses;
        qint64 size = 0;
    };

    // Adds the declarations of text: every one, also inside comments and
    // other declarations, so that none can hide in what only looks like
    // one to this scan.
    void collect(QStringView text);
    int node(Kind kind, QStringView name) const;
    // Calls use(node, at, length) for every reference of a declared entity
    // and every element with default attributes in text, while it returns
    // true.
    template<typename Visit>
    void forEachUse(QStringView text, Visit use) const;
    void computeSizes();

    const QString &m_text;
    std::vector<Node> m_nodes;
    // The nodes by kind and name, viewing the names kept in m_nameTexts.
    QHash<QStringView, int> m_names[3];
    QStringList m_nameTexts;
    QSet<QString> m_declarations;
    QStringList m_parameterTexts;
    // Characters read for declarations: declarations that overlap, or
    // parameter entities that declare yet more, could have this scan read
    // the text over and over, so it stops past a few times the text.
    qint64 m_scanned = 0;
    qint64 m_scanLimit = 0;
};

// Sizes beyond any limit stay at this, so that sums cannot overflow.
constexpr qint64 sizeCeiling = qint64(1) << 40;

Expansion::Expansion(const QString &text)
    : m_text(text)
    , m_scanLimit(4 * qint64(text.size()) + maxXmlExpansion)
{
    collect(text);
    // A parameter entity's text may declare more, and those yet more; each
    // text is read once.
    for (int i = 0; i < m_parameterTexts.size() && m_scanned <= m_scanLimit; ++i)
        collect(m_parameterTexts.at(i));
    for (Node &node : m_nodes) {
        for (const QString &replacement : qAsConst(node.texts)) {
            std::vector<Use> uses;
            forEachUse(replacement, [&uses](int target, int, int length) {
                uses.push_back({target, length});
                return true;
            });
            node.uses.push_back(std::move(uses));
        }
    }
    computeSizes();
}

void Expansion::collect(QStringView text)
{
    m_scanned += text.size();
    for (int at = int(text.indexOf(QLatin1String("<!"))); at >= 0 && m_scanned <= m_scanLimit;
         at = int(text.indexOf(QLatin1String("<!"), at + 2))) {
        const QStringView rest = text.mid(at);
        const bool entity = rest.startsWith(QLatin1String("<!ENTITY"));
        if (!entity && !rest.startsWith(QLatin1String("<!ATTLIST")))
            continue;
        int i = spaceEnd(text, at + (entity ? 8 : 9));
        Kind kind = entity ? General : Defaults;
        if (entity && i < text.size() && text[i] == QLatin1Char('%')) {
            kind = Parameter;
            i = spaceEnd(text, i + 1);
        }
        const int nameStart = i;
        i = nameEnd(text, i);
        const QString name = text.mid(nameStart, i - nameStart).toString();
        i = spaceEnd(text, i);
        // An entity whose name is followed by anything but a literal names
        // a file, which is never read.
        const bool internal = i < text.size() && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''));
        if (name.isEmpty() || (entity && !internal))
            continue;
        QStringList literals;
        while (i < text.size() && text[i] != QLatin1Char('>')) {
            if (text[i] != QLatin1Char('"') && text[i] != QLatin1Char('\'')) {
                ++i;
                continue;
            }
            const int close = int(text.indexOf(text[i], i + 1));
            if (close < 0)
                break;
            literals.append(replacementText(text.mid(i + 1, close - i - 1)));
            i = close + 1;
        }
        m_scanned += i - at;
        if (literals.isEmpty())
            continue;
        // The same declaration read again, in a parameter entity's text.
        const QString declaration = text.mid(at, i - at).toString();
        if (m_declarations.contains(declaration))
            continue;
        m_declarations.insert(declaration);
        int index = m_names[kind].value(name, -1);
        if (index < 0) {
            index = int(m_nodes.size());
            m_nodes.emplace_back();
            m_nodes.back().kind = kind;
            m_nameTexts.append(name);
            m_names[kind].insert(m_nameTexts.constLast(), index);
        }
        // An entity has one value; every literal of an attribute list is a
        // default value.
        if (entity)
            literals = literals.mid(0, 1);
        m_nodes[size_t(index)].texts += literals;
        if (kind == Parameter)
            m_parameterTexts += literals;
    }
}

int Expansion::node(Kind kind, QStringView name) const
{
    return m_names[kind].isEmpty() ? -1 : m_names[kind].value(name, -1);
}

template<typename Visit>
void Expansion::forEachUse(QStringView text, Visit use) const
{
    const bool defaults = !m_names[Defaults].isEmpty();
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('&') || c == QLatin1Char('%')) {
            const int end = nameEnd(text, i + 1);
            if (end == i + 1 || end == text.size() || text[end] != QLatin1Char(';')) {
                i = std::max(i, end - 1);
                continue;
            }
            const int target = node(c == QLatin1Char('&') ? General : Parameter, text.mid(i + 1, end - i - 1));
            if (target >= 0 && !use(target, i, end + 1 - i))
                return;
            i = end;
        } else if (defaults && c == QLatin1Char('<')) {
            const int end = nameEnd(text, i + 1);
            const int target = node(Defaults, text.mid(i + 1, end - i - 1));
            if (target >= 0 && !use(target, i, 0))
                return;
            i = std::max(i, end - 1);
        }
    }
}

void Expansion::computeSizes()
{
    // Depth first without recursion: entities may refer to each other
    // thousands deep. A reference back to an entity being expanded adds
    // nothing, as the reader stops there.
    enum State : char { Unvisited, Open, Done };
    std::vector<State> states(m_nodes.size(), Unvisited);
    for (int root = 0; root < int(m_nodes.size()); ++root) {
        std::vector<int> stack{root};
        while (!stack.empty()) {
            const int index = stack.back();
            Node &node = m_nodes[size_t(index)];
            if (states[size_t(index)] == Done) {
                stack.pop_back();
            } else if (states[size_t(index)] == Unvisited) {
                states[size_t(index)] = Open;
                for (const std::vector<Use> &uses : node.uses) {
                    for (const Use &use : uses) {
                        if (states[size_t(use.node)] == Unvisited)
                            stack.push_back(use.node);
                    }
                }
            } else {
                qint64 size = 0;
                for (int t = 0; t < node.texts.size(); ++t) {
                    qint64 expanded = node.texts.at(t).size();
                    for (const Use &use : node.uses[size_t(t)]) {
                        if (states[size_t(use.node)] == Done)
                            expanded = std::min(expanded + m_nodes[size_t(use.node)].size - use.length, sizeCeiling);
                    }
                    size = node.kind == Defaults ? std::min(size + expanded, sizeCeiling) : std::max(size, expanded);
                }
                node.size = size;
                states[size_t(index)] = Done;
                stack.pop_back();
            }
        }
    }
}

XmlRefusal Expansion::check() const
{
    XmlRefusal refusal;
    if (m_scanned > m_scanLimit) {
        refusal.reason = QStringLiteral("its entity and attribute declarations overlap too often to be read");
        refusal.line = 1;
        return refusal;
    }
    qint64 added = 0;
    int at = 0;
    forEachUse(m_text, [&](int target, int position, int length) {
        // What a reference shortens gives no room to others: the reader
        // holds the longer text of each at some point.
        added += std::max<qint64>(m_nodes[size_t(target)].size - length, 0);
        at = position;
        return added <= maxXmlExpansion;
    });
    if (added > maxXmlExpansion) {
        refusal.reason =
            QStringLiteral("entity references and default attributes expand the text by more than %1 characters")
                .arg(maxXmlExpansion);
        refusal.line = int(QStringView(m_text).left(at).count(QLatin1Char('\n'))) + 1;
    }
    return refusal;
}

// The first file or identifier outside the document that the DTD just read
// names: its external subset, or an external entity. The reader never
// reads them, and leaves the references to them, and every declaration
// after an external parameter entity, unexpanded.
QString outsideReference(const QXmlStreamReader &reader)
{
    if (!reader.dtdSystemId().isEmpty())
        return reader.dtdSystemId().toString();
    if (!reader.dtdPublicId().isEmpty())
        return reader.dtdPublicId().toString();
    const QXmlStreamEntityDeclarations entities = reader.entityDeclarations();
    for (const QXmlStreamEntityDeclaration &entity : entities) {
        if (!entity.systemId().isEmpty())
            return entity.systemId().toString();
        if (!entity.publicId().isEmpty())
            return entity.publicId().toString();
    }
    return QString();
}

XmlRefusal scan(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    XmlRefusal refusal;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > maxXmlNesting) {
            refusal.reason = QStringLiteral("elements nest deeper than %1 levels").arg(maxXmlNesting);
            refusal.line = int(reader.lineNumber());
            return refusal;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token == QXmlStreamReader::DTD) {
            const QString outside = outsideReference(reader);
            if (!outside.isEmpty()) {
                refusal.reason = QStringLiteral("the DTD refers to \"%1\" outside the file").arg(outside);
                refusal.line = int(reader.lineNumber());
                refusal.column = int(reader.columnNumber());
                return refusal;
            }
        }
    }
    if (reader.hasError()) {
        refusal.reason = reader.errorString();
        refusal.line = int(reader.lineNumber());
        refusal.column = int(reader.columnNumber());
    }
    return refusal;
}

} // namespace

XmlRefusal readXmlDocument(QIODevice *device, QDomDocument *document)
{
    // Held in memory: every pass reads the same bytes, whatever happens to
    // the file meanwhile.
    const QByteArray bytes = device->readAll();
    XmlRefusal refusal = checkXmlExpansion(bytes);
    if (!refusal.refused())
        refusal = scan(bytes);
    if (refusal.refused()) {
        document->clear();
        return refusal;
    }
    QXmlStreamReader reader(bytes);
    if (!document->setContent(&reader, false, &refusal.reason, &refusal.line, &refusal.column)
        && !refusal.refused())
        refusal.reason = QStringLiteral("not a document");
    return refusal;
}

XmlRefusal checkXmlExpansion(const QByteArray &bytes)
{
    QTextCodec *codec = readerCodec(bytes);
    // Nothing expands without a declaration, which stands only in a
    // document type before the root element; in UTF-8 (nearly every file)
    // both show in the bytes.
    if (codec->mibEnum() == 106
        && (!mayHaveDocumentType(bytes) || (!bytes.contains("<!ENTITY") && !bytes.contains("<!ATTLIST"))))
        return XmlRefusal();
    const QString text = codec->toUnicode(bytes);
    return Expansion(text).check();
}

} // namespace qel
