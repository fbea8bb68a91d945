#pragma once

#include "dictref.h"
#include "qeldpoints_export.h"

#include <QHash>
#include <QPair>
#include <QStringList>
#include <QThread>
#include <QVector>

QT_BEGIN_NAMESPACE
class QDomElement;
QT_END_NAMESPACE

namespace qel {

class DPTypeBase;
class DPointDef;
class DPointDictionary;
class MeasurementRegistry;

// Reads a data-point dictionary file into a DPointDictionary. Loading is
// synchronous in load(); the thread entry is obsolete.
class QELDPOINTS_EXPORT DPDictLoader : public QThread
{
    Q_OBJECT
public:
    static const QString accessNode;
    static const QString ackTypeNode;
    static const QString associatedVariableNode;
    static const QString charRegexNode;
    static const QString dataItemNode;
    static const QString defaultValueNode;
    static const QString descriptionNode;
    static const QString displayHintNode;
    static const QString displayHintsNode;
    static const QString enumDefNode;
    static const QString enumDefIdNode;
    static const QString epochNode;
    static const QString eventIdNode;
    static const QString explanationNode;
    static const QString eventTypeNode;
    static const QString externalNameNode;
    static const QString formatNode;
    static const QString ktqIdNode;
    static const QString largeDisplayNode;
    static const QString lineIdNode;
    static const QString maxLengthNode;
    static const QString maxValueNode;
    static const QString minValueNode;
    static const QString nameNode;
    static const QString rawDefaultValueNode;
    static const QString resetTypeNode;
    static const QString showVarNode;
    static const QString unitsNode;
    static const QString unitsLabelNode;
    static const QString variableDefNode;
    static const QString worksheetNode;
    static const QString changeableAttr;
    static const QString enumItemAttr;
    static const QString enumDefIdAttr;
    static const QString eventItemAttr;
    static const QString groupIdAttr;
    static const QString ipItemAttr;
    static const QString numberIntItemAttr;
    static const QString numberRealItemAttr;
    static const QString rowIdAttr;
    static const QString stringItemAttr;
    static const QString timeItemAttr;
    static const QString typeAttr;
    static const QString variableNameAttr;
    static const QString alarmString;
    static const QString ackAutoString;
    static const QString ackManualString;
    static const QString ackNoString;
    static const QString invalidString;
    static const QString invalidString2;
    static const QString resetAutoString;
    static const QString resetManualString;
    static const QString messageString;
    static const QString warningString;
    static const QString trueString;
    static const QString jan_01_LocalTimeString;
    static const QString sysUpTimeString;
    static const QString january_1_String;
    static const QString firstOfMonthString;
    static const QString midnightString;
    static const QString jan_01_GMT_String;
    static const QString componentItemAttr;
    static const QString componentRootNode;
    static const QString componentInventoryIdNode;
    static const QString componentIdNode;
    static const QString componentTypeNode;
    static const QString componentTypeEnumAttr;
    static const QString componentPosXNode;
    static const QString componentPosYNode;
    static const QString componentWidthNode;
    static const QString componentHeightNode;

    DPDictLoader(QObject *parent, QThread *targetThread, MeasurementRegistry *registry);
    ~DPDictLoader() override;

    // A new dictionary owned by the caller, or null after emitting error().
    // A failed load leaves the enumerations of the previous document in place.
    DPointDictionary *load(const QString &path, const QString &name);

    QHash<int, QString> getEnumDef(QString id) const;
    QHash<QString, int> getIndexEnumDef(QString id) const;
    // Builds the definition of one VariableDef element of a DOM document,
    // as load() does for the elements of its file.
    DPointDef *loadDPointDef(const QDomElement &element, DPTypeBase &type);

    // What the last load skipped or read as a fallback, each as
    // "path:line: text"; also logged as warnings.
    QStringList problems() const { return m_problems; }
    bool isLoaderFinished() const { return m_finished; }

    // Obsolete thread entry: reports that it is obsolete and loads nothing.
    void run() override;

Q_SIGNALS:
    void error(QString errMsg);
    void complete(DictRefSP dict);

public Q_SLOTS:
    void setFinished();

private:
    class Tree;

    DPTypeBase *createType(const Tree &tree, int variable, int dataItem);
    DPointDef *loadDPointDef(const Tree &tree, int element, DPTypeBase &type);
    void warn(const Tree &tree, int node, const QString &text);
    int readInt(const Tree &tree, int parent, int name);
    double readReal(const Tree &tree, int parent, int name);

    // The enumerations of the last loaded document: the items of each
    // EnumDef in document order, the same as a map of value to name (made
    // once, shared by every point of that enumeration), and the first
    // EnumDef of each id.
    using EnumItems = QVector<QPair<int, QString>>;
    QVector<EnumItems> m_enumDefs;
    QVector<QHash<int, QString>> m_enumValues;
    QHash<QString, int> m_enumIndex;

    QThread *m_targetThread = nullptr; // not owned
    MeasurementRegistry *m_registry = nullptr; // not owned
    bool m_finished = false;
    QString m_path;
    QStringList m_problems;
};

} // namespace qel
