/*
 * Presents a data point as three columns: external name, value, and a joined text of hints.
 * Without a point or a definition, data() returns an invalid variant and setData() refuses the
 * edit.
 */
#include "dpointmodelitemdata.h"

#include "checkdpointtype.h"
#include "dpointdef.h"
#include "dpointobject.h"
#include "dptypebase.h"
#include "dptypeenum.h"

#include <treedatamodel.h>

namespace qel {

DPointModelItemData::DPointModelItemData(DPointObject *point)
    : m_point(point)
{
    qRegisterMetaType<DPointObject *>();
    qRegisterMetaType<DPointDef *>();
}

DPointModelItemData::~DPointModelItemData() = default;

int DPointModelItemData::columnCount() const
{
    return 3;
}

DPointDef *DPointModelItemData::getDPointDef() const
{
    return m_point ? m_point->dpointDef() : nullptr;
}

QVariant DPointModelItemData::data(int column, int role) const
{
    const DPointDef *def = getDPointDef();
    if (!def)
        return {};
    if (column == 0)
        return def->externalName();
    if (column == 1) {
        // The first read of a point can also switch on its change reporting, see
        // DPointObject::getCurrentValue().
        QVariant value = m_point->getCurrentValue();
        const DPTypeBase *type = def->type();
        if (!type)
            return value;
        if (!value.isValid())
            value = type->getDefaultValue();
        // The edit role keeps the enumeration's number; other roles get the name found for it.
        if (role != TreeDataModel::EditRole) {
            if (const auto *enumType = qobject_cast<const DPTypeEnum *>(type))
                value = enumType->values().value(value.toInt());
        }
        return value;
    }
    if (role == TreeDataModel::WorksheetRole)
        return def->property("Worksheet").toString();
    // Empty parts keep their place, so a reader can split by position: name "Temp", line "7", no
    // large display and worksheet "Main" give "Temp;7;;Main".
    return QStringList({data(0, role).toString(), def->lineId(),
                        def->property("LargeDisplay").toString(),
                        def->property("Worksheet").toString()})
        .join(QLatin1Char(';'));
}

bool DPointModelItemData::setData(int, const QVariant &value)
{
    if (!m_point || !m_point->dpointDef())
        return false;
    // An invalid result means the value could not be converted, and the point is left untouched.
    const QVariant converted = checkDPointType(value, *m_point);
    if (!converted.isValid())
        return false;
    m_point->setCurrentValue(converted);
    return true;
}

QVariant DPointModelItemData::roleData(int role) const
{
    if (role == TreeDataModel::DPointObjectRole)
        return QVariant::fromValue(m_point);
    if (role == TreeDataModel::DPointDefRole)
        return QVariant::fromValue(getDPointDef());
    return {};
}

} // namespace qel
