#pragma once

#include <QByteArray>
#include <QString>

namespace TestFiles {

// Where the entities of entityNestedXml() are declared.
enum class EntityDeclarations {
    // In the internal subset after a reference to an external parameter
    // entity: a streaming reader skips them, a DOM parser read them.
    AfterExternalDtd,
    // Nowhere in the file: only in the external DTD it names.
    ExternalDtdOnly,
    // In the internal subset.
    Internal,
};

// A document whose root holds `depth` references to an entity "<a>", then
// as many to one "</a>": elements nested `depth` deep wherever the
// entities are read.
inline QByteArray entityNestedXml(EntityDeclarations declarations, int depth)
{
    const QByteArray entities = "<!ENTITY o \"<a>\"><!ENTITY c \"</a>\">";
    QByteArray xml;
    switch (declarations) {
    case EntityDeclarations::AfterExternalDtd:
        xml = "<!DOCTYPE r [<!ENTITY % ext SYSTEM \"ext.dtd\"> %ext; " + entities + "]>";
        break;
    case EntityDeclarations::ExternalDtdOnly:
        xml = "<!DOCTYPE r SYSTEM \"ext.dtd\">";
        break;
    case EntityDeclarations::Internal:
        xml = "<!DOCTYPE r [" + entities + "]>";
        break;
    }
    return xml + "<r>" + QByteArray("&o;").repeated(depth) + QByteArray("&c;").repeated(depth) + "</r>\n";
}

// The hostile XML files that every XML reader's test replays, each in a
// bounded child (boundedchild.h): files a few hundred KB long whose
// document type would have a reader expand them to hundreds of millions of
// characters or more: by entity references, by parameter entities in a
// document type (also one within the root element), by default
// attributes, by a reference that a declaration spells as "&#x0x26;" (in
// text and in an attribute value), and in UTF-16. Each document type
// stands on line 1. Large as they are, no fuzzer starts from them.
inline QString hostileXmlFolder()
{
    return QStringLiteral(VCE_HOSTILE_XML_DIR);
}

// Why the readers refuse all of them: their document type declares more
// than its name.
inline QString documentTypeRefusal()
{
    return QStringLiteral("the document type declares more than a name (entities, attribute defaults, elements "
                          "or an outside file); only <!DOCTYPE name> is read");
}

} // namespace TestFiles
