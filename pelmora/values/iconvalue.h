#pragma once

#include "value.h"

namespace Pelmora {

// A status icon; the text given at construction is both short name and unit.
class PELMORA_EXPORT IconValue : public Value
{
    Q_OBJECT
public:
    // Fixed underlying type: owners may store codes beyond the named ones.
    enum IconStatus : int {
        IconDisabled = 1,
        IconNormal = 2,
        IconWarning = 3,
        IconFault = 4,
    };
    Q_ENUM(IconStatus)

    IconValue(QObject *parent, unsigned int id, const QString &text);
    ~IconValue() override;

    unsigned int id() const { return m_id; }
    IconStatus value() const { return m_value; }
    bool isVisible() const { return m_visible; }
    void setValue(IconStatus value);
    void setVisible(bool visible);

    QString valueStr() const override;

private:
    const unsigned int m_id;
    IconStatus m_value = IconDisabled;
    bool m_visible = true;
};

} // namespace Pelmora
