#pragma once

#include "qeldpoints_export.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace qel {

// What a dictionary says about the values of one data point, rendered as a
// JSON fragment (members without the enclosing braces).
class QELDPOINTS_EXPORT DPTypeBase : public QObject
{
    Q_OBJECT
public:
    explicit DPTypeBase(QObject *parent = nullptr);
    ~DPTypeBase() override;

    virtual QVariant getDefaultValue() const = 0;
    virtual QString toJson() const = 0;
};

} // namespace qel
