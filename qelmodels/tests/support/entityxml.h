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

} // namespace TestFiles
