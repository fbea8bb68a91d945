#pragma once

#include "pelmora_export.h"

#include <QObject>
#include <QString>

namespace Pelmora {

// One named, observable datum of the unit, shown as text. Subclasses hold
// the datum and render it through valueStr(); changed() is emitted only when
// something shown really changes.
class PELMORA_EXPORT Value : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString valueStr READ valueStr NOTIFY changed)
    Q_PROPERTY(ValueType type READ type CONSTANT)
public:
    enum ValueType {
        Tp_Null = 0,
        Tp_String = 1,
        Tp_Double = 2,
        Tp_TripleDouble = 4,
        Tp_Breaker = 8,
        Tp_Line = 16,
        Tp_Icon = 32,
        Tp_Bool = 64,
        Tp_Integer = 128,
        Tp_Date = 256,
        Tp_Temperature = 512,
        Tp_TripleTemperature = 1024,
    };
    Q_ENUM(ValueType)

    Value(QObject *parent, ValueType type, const QString &name, const QString &shortName,
          const QString &unit);
    ~Value() override;

    ValueType type() const { return m_type; }
    QString name() const { return m_name; }
    QString shortName() const { return m_shortName; }
    QString unit() const { return m_unit; }
    QString suffix() const { return m_suffix; }
    // True until the datum or the names were first set or confirmed.
    bool isStale() const { return m_stale; }

    void setName(const QString &name);
    void setShortName(const QString &shortName);
    // One changed() for both; called with the translated labels on every
    // language change.
    void setTranslatedNames(const QString &name, const QString &shortName);
    // Unit and suffix are presentation, not the datum: they leave the value stale.
    void setUnit(const QString &unit);
    void setSuffix(const QString &suffix);
    // The datum was confirmed unchanged.
    void updated();

    virtual QString valueStr() const;

    // Rich-text forms for labels, dark grey while stale. An empty text
    // stands for valueStr().
    QString formatStr(const QString &text = QString()) const;
    QString formatUnitStr(const QString &text = QString()) const;
    QString formatStr(const QString &label, const QString &text) const;
    QString formatUnitStr(const QString &label, const QString &text) const;

Q_SIGNALS:
    void changed();

protected:
    void clearStale() { m_stale = false; }
    // The setters' rule: a write clears the stale mark even when it changes
    // nothing (observers re-render on changed() and must not see the value
    // stale then), and changed() comes only when field takes a new value.
    template<typename T>
    void store(T &field, const T &value)
    {
        clearStale();
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }

private:
    QString shownText(const QString &text) const;

    bool m_stale = true;
    const ValueType m_type;
    QString m_name;
    QString m_shortName;
    QString m_unit;
    QString m_suffix;
};

} // namespace Pelmora
