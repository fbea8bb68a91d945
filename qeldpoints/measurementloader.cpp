/*
 * Reads a measurement-system XML file into a new registry, one pass for each kind of definition:
 * systems, units, converters, then the links that say which unit pairs a converter serves. The
 * links come last because each is attached to a conversion looked up by id in the registry being
 * filled. All passes share one Reader, which logs problems and copies them to the caller's list.
 * An unreadable file or refused XML ends the load, while a bad number, a duplicate id or a link to
 * an unknown converter leaves a message and the load goes on.
 */
#include "measurementloader.h"

#include "logging.h"
#include "measurementconversion.h"
#include "measurementregistry.h"
#include "measurementunits.h"
#include "xmlnesting.h"

#include <readfile.h>

#include <QDomDocument>
#include <QFile>
#include <QHash>

#include <memory>

namespace qel {

// Names looked up in the XML. The match is case-sensitive, so an element "label" is not read as
// "Label".
const QString MeasurementLoader::mSystemDefNode = QStringLiteral("MSystemDef");
const QString MeasurementLoader::mUnitDefNode = QStringLiteral("MUnitDef");
const QString MeasurementLoader::mUnitConverterNode = QStringLiteral("MUnitConverter");
const QString MeasurementLoader::mUnitDef2ConverterNode = QStringLiteral("MUnitDef2Converter");
const QString MeasurementLoader::labelNode = QStringLiteral("Label");
const QString MeasurementLoader::scaleNode = QStringLiteral("Scale");
const QString MeasurementLoader::resolutionNode = QStringLiteral("Resolution");
const QString MeasurementLoader::offsetNode = QStringLiteral("Offset");
const QString MeasurementLoader::converterIdNode = QStringLiteral("ConverterId");
const QString MeasurementLoader::srcUnitIdNode = QStringLiteral("SrcMUnitId");
const QString MeasurementLoader::dstUnitIdNode = QStringLiteral("DstMUnitId");
const QString MeasurementLoader::idAttr = QStringLiteral("id");

namespace {

// A measurement systems file holds a dozen nodes per system, unit and
// converter (an element with its id, a label, a scale, a resolution):
// real ones some thousands.
constexpr int maxMeasurementFileNodes = 100000;

// Ties the file path to the caller's problem list, so that the number parsers below can report a
// bad value themselves. The list is not owned, may be null and must outlive the reader.
class Reader
{
public:
    Reader(const QString &path, QStringList *problems)
        : m_path(path)
        , m_problems(problems)
    {
    }

    void warn(const QDomNode &node, const QString &text) const
    {
        const QString message = m_path + QLatin1Char(':') + QString::number(node.lineNumber())
            + QStringLiteral(": ") + text;
        qCWarning(lcDPoints).noquote() << message;
        if (m_problems)
            m_problems->append(message);
    }

    // Takes the message as it stands, without the "path:line: " prefix of warn(), so the caller
    // has to put the path into the text.
    void error(const QString &message) const
    {
        qCCritical(lcDPoints).noquote() << message;
        if (m_problems)
            m_problems->append(message);
    }

    static QString childText(const QDomElement &element, const QString &name)
    {
        // A missing child yields a null element with empty text, so callers cannot tell it from an
        // empty one.
        return element.firstChildElement(name).text();
    }

    double real(const QDomElement &element, const QString &name) const
    {
        const QString text = childText(element, name);
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok && !text.trimmed().isEmpty())
            warn(element.firstChildElement(name),
                 QStringLiteral("\"%1\" is not a number in %2; 0 is used").arg(text, name));
        return ok ? value : 0.0;
    }

    // Follows the same rule as real(), but in base 10 and within the range of int: "1.5" and
    // "0x20" both give 0 and a warning.
    int integer(const QDomElement &element, const QString &name) const
    {
        const QString text = childText(element, name);
        bool ok = false;
        const int value = text.toInt(&ok, 10);
        if (!ok && !text.trimmed().isEmpty())
            warn(element.firstChildElement(name),
                 QStringLiteral("\"%1\" is not a whole number in %2; 0 is used").arg(text, name));
        return ok ? value : 0;
    }

    // Remembers where each id was first defined and reports later ones.
    void checkDuplicate(QHash<QString, int> &seen, const QDomElement &element,
                        const QString &id) const
    {
        const auto it = seen.constFind(id);
        if (it != seen.constEnd()) {
            warn(element, QStringLiteral("duplicate %1 id \"%2\" (first defined at line %3); "
                                         "the later definition is used")
                              .arg(element.tagName(), id)
                              .arg(it.value()));
            return;
        }
        seen.insert(id, element.lineNumber());
    }

private:
    QString m_path;
    QStringList *m_problems;
};

} // namespace

MeasurementLoader::MeasurementLoader(QObject *parent)
    : QObject(parent)
{
}

MeasurementLoader::~MeasurementLoader() = default;

MeasurementRegistry *MeasurementLoader::loadMeasurementRegistry(const QString &path,
                                                                QStringList *problems)
{
    const Reader reader(path, problems);
    // Held by a unique_ptr until release() at the end, so the early returns below delete the
    // registry.
    auto registry = std::make_unique<MeasurementRegistry>();

    const FileContent file = readFile(path, maxXmlFileBytes);
    if (!file.read()) {
        reader.error(QStringLiteral("KTQ open failure '") + path + QStringLiteral("': ") + file.error);
        return nullptr;
    }

    QDomDocument document;
    const XmlRefusal refusal = readXmlDocument(file.bytes, &document, maxMeasurementFileNodes);
    if (refusal.refused()) {
        reader.error(QStringLiteral("KTQ parsing failure '") + path + QStringLiteral("': line ")
                     + QString::number(refusal.line) + QStringLiteral(", column ")
                     + QString::number(refusal.column) + QStringLiteral(": ") + refusal.reason);
        return nullptr;
    }
    const QDomElement root = document.documentElement();

    // Calls add(element, id) for every definition of the tag, after a
    // warning for an id that an earlier one of them has.
    const auto forEachDefinition = [&](const QString &tag, const auto &add) {
        // Starts empty for each tag, so a unit and a converter may have the same id without a
        // warning.
        QHash<QString, int> seen;
        // Finds elements at any depth below the root, so definitions may sit inside grouping
        // elements.
        const QDomNodeList definitions = root.elementsByTagName(tag);
        for (int i = 0; i < definitions.size(); ++i) {
            const QDomElement element = definitions.at(i).toElement();
            // A missing attribute gives an empty id; two such definitions of one tag count as
            // duplicates.
            const QString id = element.attribute(idAttr);
            reader.checkDuplicate(seen, element, id);
            add(element, id);
        }
    };

    forEachDefinition(mSystemDefNode, [&](const QDomElement &element, const QString &id) {
        registry->addSystem(id, Reader::childText(element, labelNode));
    });
    forEachDefinition(mUnitDefNode, [&](const QDomElement &element, const QString &id) {
        // Has no parent until addUnits() makes the registry its owner. _init() must come first,
        // because the registry files the unit under the id set there.
        auto *unit = new MeasurementUnits;
        unit->_init(id, Reader::childText(element, labelNode), reader.real(element, scaleNode),
                    reader.real(element, resolutionNode));
        registry->addUnits(unit);
    });
    forEachDefinition(mUnitConverterNode, [&](const QDomElement &element, const QString &id) {
        auto *conversion = new MeasurementConversion;
        conversion->_init(id, Reader::childText(element, labelNode),
                          reader.real(element, scaleNode), reader.integer(element, offsetNode));
        registry->addConversion(conversion);
    });

    // Links are not read through forEachDefinition(), so they get no duplicate check. If a
    // converter id was defined twice, the lookup returns the later conversion and the links go to
    // that one.
    const QDomNodeList applicable = root.elementsByTagName(mUnitDef2ConverterNode);
    for (int i = 0; i < applicable.size(); ++i) {
        const QDomElement element = applicable.at(i).toElement();
        const QString converterId = Reader::childText(element, converterIdNode);
        MeasurementConversion *conversion = registry->getConversionById(converterId);
        if (!conversion) {
            qCCritical(lcDPoints, "NULLCHECK failed.");
            reader.warn(element, QStringLiteral("%1 names the unknown converter \"%2\"; skipped")
                                     .arg(mUnitDef2ConverterNode, converterId));
            continue;
        }
        // The resolution is stored with the unit pair, so one conversion can serve several pairs
        // with different display steps.
        conversion->addApplicableDefs(Reader::childText(element, srcUnitIdNode),
                                      Reader::childText(element, dstUnitIdNode),
                                      reader.real(element, resolutionNode));
    }

    return registry.release();
}

} // namespace qel
