/*
 * Keeps the names, unit, suffix and stale mark common to all values, and wraps their text in
 * coloured rich text. The setters return early on equal input and otherwise store first and emit
 * changed() last, so a slot reads the new state. The format functions take the reading from the
 * virtual valueStr() unless the caller supplies a text.
 */
#include "value.h"

#include "valueqmltypes.h"

namespace Pelmora {

namespace {

// In these tables the order is fixed by the use of m_stale as index: false selects entry 0, black,
// and true entry 1, dark grey.
const QString OnePart[] = {
    QStringLiteral("<font color=\"black\">%1</font>"),
    QStringLiteral("<font color=\"darkGray\">%1</font>"),
};
const QString TwoParts[] = {
    QStringLiteral("<font color=\"black\">%1 %2</font>"),
    QStringLiteral("<font color=\"darkGray\">%1 %2</font>"),
};
const QString ThreeParts[] = {
    QStringLiteral("<font color=\"black\">%1 %2 %3</font>"),
    QStringLiteral("<font color=\"darkGray\">%1 %2 %3</font>"),
};

} // namespace

Value::Value(QObject *parent, ValueType type, const QString &name, const QString &shortName,
             const QString &unit)
    : QObject(parent), m_type(type), m_name(name), m_shortName(shortName), m_unit(unit)
{
    registerValueQmlType();
}

Value::~Value() = default;

void Value::setName(const QString &name)
{
    m_stale = false;
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT changed();
}

void Value::setShortName(const QString &shortName)
{
    m_stale = false;
    if (m_shortName == shortName)
        return;
    m_shortName = shortName;
    Q_EMIT changed();
}

void Value::setTranslatedNames(const QString &name, const QString &shortName)
{
    m_stale = false;
    if (m_name == name && m_shortName == shortName)
        return;
    // Both names are stored before the one signal, so no observer meets a new name beside an old
    // short name.
    m_name = name;
    m_shortName = shortName;
    Q_EMIT changed();
}

void Value::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    Q_EMIT changed();
}

void Value::setSuffix(const QString &suffix)
{
    if (m_suffix == suffix)
        return;
    m_suffix = suffix;
    Q_EMIT changed();
}

void Value::updated()
{
    m_stale = false;
}

QString Value::valueStr() const
{
    return {};
}

QString Value::shownText(const QString &text) const
{
    return text.isEmpty() ? valueStr() : text;
}

// The parts are substituted in one pass, so a '%' inside a label or a
// reading is never taken for a placeholder.
QString Value::formatStr(const QString &text) const
{
    return OnePart[m_stale].arg(shownText(text));
}

QString Value::formatUnitStr(const QString &text) const
{
    return TwoParts[m_stale].arg(shownText(text), m_unit);
}

QString Value::formatStr(const QString &label, const QString &text) const
{
    return TwoParts[m_stale].arg(label, shownText(text));
}

QString Value::formatUnitStr(const QString &label, const QString &text) const
{
    // An empty unit still leaves the space before it in the result.
    return ThreeParts[m_stale].arg(label, shownText(text), m_unit);
}

} // namespace Pelmora
