/*
 * Keeps an icon's status and visibility; the text depends on the status alone and is translated
 * for the named codes.
 */
#include "iconvalue.h"

namespace Pelmora {

IconValue::IconValue(QObject *parent, unsigned int id, const QString &text)
    : Value(parent, Tp_Icon, QString(), text, text), m_id(id)
{
}

IconValue::~IconValue() = default;

void IconValue::setValue(IconStatus value)
{
    store(m_value, value);
}

void IconValue::setVisible(bool visible)
{
    store(m_visible, visible);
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
    // A code outside 1 to 4, such as 7, matches no case and ends here.
    return QStringLiteral("?");
}

} // namespace Pelmora
