#include "iconvalue.h"

namespace Pelmora {

IconValue::IconValue(QObject *parent, unsigned int id, const QString &text)
    : Value(parent, Tp_Icon, QString(), text, text), m_id(id)
{
}

IconValue::~IconValue() = default;

void IconValue::setValue(IconStatus value)
{
    clearStale();
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT changed();
}

void IconValue::setVisible(bool visible)
{
    clearStale();
    if (m_visible == visible)
        return;
    m_visible = visible;
    Q_EMIT changed();
}

QString IconValue::valueStr() const
{
    switch (m_value) {
    case IconDisabled:
        return tr("DISABLED");
    case IconNormal:
        return tr("NORMAL");
    case IconWarning:
        return tr("WARNING");
    case IconFault:
        return tr("FAULT");
    }
    return QStringLiteral("?");
}

} // namespace Pelmora
