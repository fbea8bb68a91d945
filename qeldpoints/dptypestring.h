/*
 * Describes a text value by its default, allowed characters, format and maximum length, which
 * _init replaces together and toJson writes out.
 */
#pragma once

#include "dptypebase.h"
#include "qeldpoints_export.h"

namespace qel {

class QELDPOINTS_EXPORT DPTypeString : public DPTypeBase
{
    Q_OBJECT
public:
    explicit DPTypeString(QObject *parent = nullptr);
    ~DPTypeString() override;

    QVariant getDefaultValue() const override;
    QString toJson() const override;
    // Takes the values as given: the default is neither matched against charPattern nor cut to
    // maxLength.
    virtual DPTypeString *_init(const QString &defaultValue, const QString &charPattern,
                                const QString &format, int maxLength);

    const QString &defaultValue() const { return m_defaultValue; }
    const QString &charPattern() const { return m_charPattern; }
    const QString &format() const { return m_format; }
    int maxLength() const { return m_maxLength; }

private:
    QString m_defaultValue;
    QString m_charPattern; // regular expression of the allowed characters
    QString m_format;
    // Stays 0, and is written as 0, until _init sets it.
    int m_maxLength = 0;
};

} // namespace qel
