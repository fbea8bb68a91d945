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

#include <QDateTime>
#include <QDomElement>
#include <QFile>
#include <QMap>

#include <memory>

namespace qel {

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

namespace {

QString childText(const QDomElement &parent, const QString &name)
{
    return parent.firstChildElement(name).text();
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Calls visit(value, text) for each item of the first EnumDef with the id.
template<typename Visit>
void forEachEnumItem(const QDomNodeList &enumDefs, const QString &id, Visit visit)
{
    for (int i = 0; i < enumDefs.size(); ++i) {
        const QDomElement enumDef = enumDefs.at(i).toElement();
        if (enumDef.attribute(QStringLiteral("id")) != id)
            continue;
        for (QDomElement item = enumDef.firstChildElement(); !item.isNull();
             item = item.nextSiblingElement()) {
            if (item.tagName() == DPDictLoader::enumItemAttr)
                visit(item.attribute(QStringLiteral("value")).toInt(), item.text());
        }
        return;
    }
}

} // namespace

DPDictLoader::DPDictLoader(QObject *parent, QThread *targetThread, MeasurementRegistry *registry)
    : QThread(parent)
    , m_targetThread(targetThread)
    , m_registry(registry)
{
}

DPDictLoader::~DPDictLoader() = default;

void DPDictLoader::warn(const QDomNode &node, const QString &text)
{
    const QString message = m_path + QLatin1Char(':') + QString::number(node.lineNumber())
        + QStringLiteral(": ") + text;
    qCWarning(lcDPoints).noquote() << message;
    m_problems.append(message);
}

int DPDictLoader::readInt(const QDomElement &parent, const QString &name)
{
    const QDomElement element = parent.firstChildElement(name);
    const QString text = element.text();
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok && !text.isEmpty())
        warn(element, QStringLiteral("%1 %2 is not a whole number in range; 0 is used")
                          .arg(name, quoted(text)));
    return ok ? value : 0;
}

double DPDictLoader::readReal(const QDomElement &parent, const QString &name)
{
    const QDomElement element = parent.firstChildElement(name);
    const QString text = element.text();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok && !text.isEmpty())
        warn(element, QStringLiteral("%1 %2 is not a number; 0 is used").arg(name, quoted(text)));
    return ok ? value : 0.0;
}

DPointDictionary *DPDictLoader::load(const QString &path, const QString &name)
{
    m_path = path;
    m_problems.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString message = QStringLiteral("Could not open '") + path + QLatin1Char('\'');
        m_problems.append(message);
        Q_EMIT error(message);
        return nullptr;
    }

    QDomDocument document;
    QString parseError;
    int errorLine = 0;
    int errorColumn = 0;
    if (!document.setContent(&file, false, &parseError, &errorLine, &errorColumn)) {
        const QString message = QStringLiteral("Failed to parse ") + path
            + QStringLiteral(", error: ") + parseError + QStringLiteral(", errLine: ")
            + QString::number(errorLine);
        m_problems.append(message);
        Q_EMIT error(message);
        return nullptr;
    }

    auto dictionary = std::make_unique<DPointDictionary>();
    dictionary->setObjectName(name);

    const QDomElement root = document.documentElement();
    m_document = document;
    m_enumDefs = root.elementsByTagName(enumDefNode);

    QHash<QString, int> enumIds;
    for (int i = 0; i < m_enumDefs.size(); ++i) {
        const QDomElement element = m_enumDefs.at(i).toElement();
        const QString id = element.attribute(QStringLiteral("id"));
        if (enumIds.contains(id))
            warn(element, QStringLiteral("duplicate EnumDef id %1 (first at line %2); "
                                         "the first is used")
                              .arg(quoted(id))
                              .arg(enumIds.value(id)));
        else
            enumIds.insert(id, element.lineNumber());
    }

    QHash<QString, int> pointLines;
    const QDomNodeList variables = root.elementsByTagName(variableDefNode);
    for (int i = 0; i < variables.size(); ++i) {
        const QDomElement variable = variables.at(i).toElement();
        const QDomElement dataItem = variable.firstChildElement(dataItemNode);
        std::unique_ptr<DPTypeBase> type(createType(variable, dataItem));
        if (!type)
            continue;
        DPointDef *def = loadDPointDef(variable, *type);
        type.release(); // now a child of the definition
        const QString pointName = def->objectName();
        if (pointLines.contains(pointName))
            warn(variable, QStringLiteral("duplicate variableName %1 (first at line %2); "
                                          "the later definition is used")
                               .arg(quoted(pointName))
                               .arg(pointLines.value(pointName)));
        pointLines.insert(pointName, variable.lineNumber());
        dictionary->addDef(def);
    }

    file.close();
    return dictionary.release();
}

DPTypeBase *DPDictLoader::createType(const QDomElement &variable, const QDomElement &dataItem)
{
    const QString typeText = dataItem.attribute(typeAttr);
    const QString pointName = variable.attribute(variableNameAttr).simplified();
    auto skip = [&](const QDomNode &where, const QString &what) {
        warn(where.isNull() ? QDomNode(variable) : where,
             QStringLiteral("VariableDef %1 skipped: %2").arg(quoted(pointName), what));
        return nullptr;
    };

    if (typeText == eventItemAttr) {
        const QDomElement eventTypeElement = dataItem.firstChildElement(eventTypeNode);
        const QString eventTypeText = eventTypeElement.text();
        DPTypeEvent::EventType eventType;
        if (eventTypeText == alarmString)
            eventType = DPTypeEvent::Alarm;
        else if (eventTypeText == warningString)
            eventType = DPTypeEvent::Warning;
        else if (eventTypeText == messageString)
            eventType = DPTypeEvent::Message;
        else
            return skip(eventTypeElement, QStringLiteral("unknown EventType %1").arg(quoted(eventTypeText)));
        const bool changeable = eventTypeElement.attribute(changeableAttr) == trueString;

        const QDomElement ackElement = dataItem.firstChildElement(ackTypeNode);
        const QString ackText = ackElement.text();
        DPTypeEvent::AckType ackType;
        if (ackText.contains(ackManualString))
            ackType = DPTypeEvent::AckManual;
        else if (ackText.contains(ackAutoString))
            ackType = DPTypeEvent::AckAuto;
        else if (ackText.contains(ackNoString))
            ackType = DPTypeEvent::AckNo;
        else
            return skip(ackElement, QStringLiteral("unknown AckType %1").arg(quoted(ackText)));

        const QDomElement resetElement = dataItem.firstChildElement(resetTypeNode);
        const QString resetText = resetElement.text();
        DPTypeEvent::ResetType resetType;
        if (resetText.contains(resetManualString))
            resetType = DPTypeEvent::ResetManual;
        else if (resetText.contains(resetAutoString))
            resetType = DPTypeEvent::ResetAuto;
        else
            return skip(resetElement, QStringLiteral("unknown ResetType %1").arg(quoted(resetText)));

        DPTypeEvent::AssociatedVariables associated;
        const QDomNodeList avs = variable.elementsByTagName(associatedVariableNode);
        for (int i = 0; i < avs.size(); ++i) {
            const QDomElement av = avs.at(i).toElement();
            auto *record = new DPTypeEvent::AssociatedVariable{
                av.text(), av.attribute(changeableAttr) == trueString};
            const QString kind = av.attribute(typeAttr);
            delete associated.value(kind);
            associated.insert(kind, record);
        }
        const QString explanation = childText(variable, explanationNode).simplified();
        const QString description = childText(variable, descriptionNode);
        const int eventId = readInt(variable, eventIdNode);
        auto *event = new DPTypeEvent;
        event->_init(eventId, description, explanation, eventType, changeable, ackType, resetType,
                     associated);
        return event;
    }

    if (typeText == ipItemAttr)
        return new DPTypeIPv4;

    if (typeText == enumItemAttr) {
        const QString enumId = childText(dataItem, enumDefIdNode);
        const QHash<int, QString> values = getEnumDef(enumId);
        if (values.isEmpty())
            warn(dataItem, QStringLiteral("VariableDef %1: EnumDefId %2 names no enumeration "
                                          "with values")
                               .arg(quoted(pointName), quoted(enumId)));
        const QString defaultText = childText(dataItem, rawDefaultValueNode);
        bool ok = false;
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
                warn(dataItem, QStringLiteral("VariableDef %1: default %2 names no value; -1 is used")
                                   .arg(quoted(pointName), quoted(defaultText)));
        }
        return (new DPTypeEnum)->_init(defaultValue, values);
    }

    if (typeText == stringItemAttr) {
        return (new DPTypeString)
            ->_init(childText(dataItem, defaultValueNode), childText(dataItem, charRegexNode),
                    childText(dataItem, formatNode), readInt(dataItem, maxLengthNode));
    }

    if (typeText.contains(numberIntItemAttr)) {
        const QDomElement defaultElement = dataItem.firstChildElement(rawDefaultValueNode);
        const QString defaultText = defaultElement.text();
        QVariant defaultValue;
        if (defaultText != invalidString && defaultText != invalidString2)
            defaultValue = readInt(dataItem, rawDefaultValueNode);
        const int minimum = readInt(dataItem, minValueNode);
        const int maximum = readInt(dataItem, maxValueNode);
        if (minimum > maximum)
            warn(dataItem, QStringLiteral("VariableDef %1: RawValueMin %2 is above RawValueMax %3")
                               .arg(quoted(pointName))
                               .arg(minimum)
                               .arg(maximum));
        else if (defaultValue.isValid() && !defaultElement.isNull()
                 && (defaultValue.toInt() < minimum || defaultValue.toInt() > maximum))
            warn(defaultElement, QStringLiteral("VariableDef %1: default %2 is outside %3 to %4")
                                     .arg(quoted(pointName))
                                     .arg(defaultValue.toInt())
                                     .arg(minimum)
                                     .arg(maximum));
        return (new DPTypeNumber)
            ->_init(defaultValue, minimum, maximum, childText(dataItem, unitsNode),
                    childText(dataItem, unitsLabelNode));
    }

    if (typeText.contains(numberRealItemAttr)) {
        const QString defaultText = childText(dataItem, rawDefaultValueNode);
        QVariant defaultValue;
        if (defaultText != invalidString && defaultText != invalidString2)
            defaultValue = defaultText;
        const double minimum = readReal(dataItem, minValueNode);
        const double maximum = readReal(dataItem, maxValueNode);
        if (minimum > maximum)
            warn(dataItem, QStringLiteral("VariableDef %1: RawValueMin %2 is above RawValueMax %3")
                               .arg(quoted(pointName))
                               .arg(minimum)
                               .arg(maximum));
        return (new DPTypeReal)
            ->_init(defaultValue, minimum, maximum, childText(dataItem, unitsNode),
                    childText(dataItem, unitsLabelNode));
    }

    if (typeText.contains(timeItemAttr)) {
        const QDomElement epochElement = dataItem.firstChildElement(epochNode);
        const QString epochText = epochElement.text();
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
            return skip(epochElement, QStringLiteral("unknown Epoch %1").arg(quoted(epochText)));

        const QString defaultText = childText(dataItem, rawDefaultValueNode);
        qint64 defaultValue = 0;
        if (defaultText == QLatin1String("currentDateTime")) {
            if (epoch == DPTypeTime::Jan_01_1970_local_time || epoch == DPTypeTime::Jan_01_1970_GMT)
                defaultValue = QDateTime::currentSecsSinceEpoch();
        } else {
            bool ok = false;
            defaultValue = defaultText.toLongLong(&ok, 10);
            if (!ok) {
                defaultValue = 0;
                if (!defaultText.isEmpty())
                    warn(dataItem.firstChildElement(rawDefaultValueNode),
                         QStringLiteral("RawValueDflt %1 is not a whole number; 0 is used")
                             .arg(quoted(defaultText)));
            }
        }
        return (new DPTypeTime)->_init(defaultValue, epoch);
    }

    return skip(dataItem, dataItem.isNull()
                              ? QStringLiteral("no DataItem")
                              : QStringLiteral("unknown DataItem type %1").arg(quoted(typeText)));
}

DPointDef *DPDictLoader::loadDPointDef(const QDomElement &element, DPTypeBase &type)
{
    QString lineId = childText(element, lineIdNode);
    if (lineId.isEmpty())
        lineId = childText(element.firstChildElement(worksheetNode), lineIdNode);
    const QString pointName = element.attribute(variableNameAttr).simplified();
    const QString externalName = childText(element, externalNameNode).simplified();

    QMap<QString, QString> hints;
    const QDomNodeList hintElements = element.elementsByTagName(displayHintNode);
    for (int i = 0; i < hintElements.size(); ++i) {
        const QDomElement hint = hintElements.at(i).toElement();
        hints.insert(hint.attribute(groupIdAttr), hint.attribute(rowIdAttr));
    }

    auto *def = new DPointDef;
    const int ktqId = readInt(element, ktqIdNode);
    def->_init(pointName, pointName, externalName, lineId, ktqId, &type);
    type.setParent(def);
    if (qobject_cast<DPTypeNumber *>(&type) || qobject_cast<DPTypeReal *>(&type))
        def->setMeasurementRegistry(m_registry);

    def->setProperty(displayHintsNode.toLatin1().constData(), QVariant::fromValue(hints));
    def->setProperty(worksheetNode.toLatin1().constData(),
                     childText(element.firstChildElement(worksheetNode), nameNode));
    const QString largeDisplay = childText(element, largeDisplayNode).simplified();
    if (!largeDisplay.isEmpty() && largeDisplay != externalName)
        def->setProperty(largeDisplayNode.toLatin1().constData(), largeDisplay);
    const QString showVar = childText(element, showVarNode).simplified();
    if (!showVar.isEmpty())
        def->setProperty(showVarNode.toLatin1().constData(), showVar);

    const QDomNodeList accessElements = element.elementsByTagName(accessNode);
    for (int i = 0; i < accessElements.size(); ++i) {
        const QString access = accessElements.at(i).toElement().text();
        if (access == QLatin1String("W"))
            def->setWritable(true);
        else if (access == QLatin1String("R"))
            def->setReadable(true);
    }
    return def;
}

QHash<int, QString> DPDictLoader::getEnumDef(QString id) const
{
    QHash<int, QString> values;
    forEachEnumItem(m_enumDefs, id, [&](int value, const QString &text) { values.insert(value, text); });
    return values;
}

QHash<QString, int> DPDictLoader::getIndexEnumDef(QString id) const
{
    QHash<QString, int> indexes;
    forEachEnumItem(m_enumDefs, id, [&](int value, const QString &text) { indexes.insert(text, value); });
    return indexes;
}

void DPDictLoader::setFinished()
{
    m_finished = true;
}

void DPDictLoader::run()
{
    static const QString message = QStringLiteral("DPDictLoader run method is obsolete.");
    qRegisterMetaType<DictRefSP>("DictRefSP");
    // Reported under the default category, where callers of the old thread
    // entry look for it.
    qCritical("%s", qPrintable(message));
    setFinished();
    Q_EMIT error(message);
}

} // namespace qel
