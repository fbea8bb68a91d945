#pragma once

#include <QByteArray>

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

// A document of `references` references to an entity of `length`
// characters, on its second line: 300 000 references to one of 4000 make
// a file of 904 KB that expands to 1.2 billion characters.
inline QByteArray entityExpandingXml(int references = 300000, int length = 4000)
{
    return "<!DOCTYPE r [<!ENTITY a \"" + QByteArray(length, 'x') + "\">]>\n<r>"
        + QByteArray("&a;").repeated(references) + "</r>\n";
}

// The same expansion nested: references to an entity made of 1000
// references to one of 4 characters.
inline QByteArray nestedEntityExpandingXml(int references = 300000)
{
    return "<!DOCTYPE r [<!ENTITY a \"xxxx\"><!ENTITY b \"" + QByteArray("&a;").repeated(1000) + "\">]>\n<r>"
        + QByteArray("&b;").repeated(references) + "</r>\n";
}

} // namespace TestFiles
