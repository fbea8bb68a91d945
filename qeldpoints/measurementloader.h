#pragma once

#include "qeldpoints_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace qel {

class MeasurementRegistry;

// Builds a measurement registry from a measurement-system XML file.
class QELDPOINTS_EXPORT MeasurementLoader : public QObject
{
    Q_OBJECT
public:
    static const QString mSystemDefNode;
    static const QString mUnitDefNode;
    static const QString mUnitConverterNode;
    static const QString mUnitDef2ConverterNode;
    static const QString labelNode;
    static const QString scaleNode;
    static const QString resolutionNode;
    static const QString offsetNode;
    static const QString converterIdNode;
    static const QString srcUnitIdNode;
    static const QString dstUnitIdNode;
    static const QString idAttr;

    explicit MeasurementLoader(QObject *parent = nullptr);
    ~MeasurementLoader() override;

    // A new registry owned by the caller, or null when the file cannot be
    // read or is not well-formed XML. Every problem found is logged and, when
    // problems is given, appended to it as "path:line: text". Duplicate ids
    // keep the later definition; a "MUnitDef2Converter" naming no known
    // converter is skipped.
    MeasurementRegistry *loadMeasurementRegistry(const QString &path,
                                                 QStringList *problems = nullptr);
};

} // namespace qel
