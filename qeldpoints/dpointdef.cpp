/*
 * Holds what a dictionary says about one data point and renders it as a JSON object. _init() fills
 * the descriptive fields and hands back the same object, while the access flags and the registry
 * come from their own setters, so getTypeJson() reflects whatever is set when it is called.
 */
#include "dpointdef.h"

#include "dptypebase.h"
#include "dptypenumber.h"
#include "jsontemplate.h"

namespace qel {

DPointDef::DPointDef(QObject *parent)
{
    setParent(parent);
}

DPointDef::~DPointDef() = default;

DPointDef *DPointDef::_init(const QString &name, const QString &variableName,
                            const QString &externalName, const QString &lineId, int ktqId,
                            const DPTypeBase *type)
{
    setObjectName(name);
    m_variableName = variableName;
    m_externalName = externalName;
    m_lineId = lineId;
    m_ktqId = ktqId;
    m_type = type;
    return this;
}

// Puts the type's members first, then the point's own, inside one pair of braces. The separator is
// added just for a non-empty fragment, so a point without a type yields no leading comma. Readable
// plus writable gives "RW", neither gives an empty access text.
QString DPointDef::getTypeJson() const
{
    static const QString pattern = QStringLiteral(
        R"("variableName":"%1", "externalName":"%2", "lineId":"%3", "access":"%4%5")");

    QString fragment;
    if (m_type) {
        if (const auto *number = qobject_cast<const DPTypeNumber *>(m_type))
            fragment = number->toJson(m_registry);
        else
            fragment = m_type->toJson();
    }
    if (!fragment.isEmpty())
        fragment += QStringLiteral(", ");
    const QString own = json::fill(
        pattern, {json::text(m_variableName), json::text(m_externalName), json::text(m_lineId),
                  m_readable ? QStringLiteral("R") : QString(),
                  m_writable ? QStringLiteral("W") : QString()});
    return QLatin1Char('{') + fragment + own + QLatin1Char('}');
}

} // namespace qel
