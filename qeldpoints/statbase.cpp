/*
 * Stores a failure's code and message; StatRef handles alone change its reference count.
 */
#include "statbase.h"

namespace qel {

StatBase::StatBase(const QString &code, const QString &msg)
    : m_code(code)
    , m_msg(msg)
{
}

StatBase::~StatBase() = default;

const QString &StatBase::getCode() const
{
    return m_code;
}

const QString &StatBase::getMsg() const
{
    return m_msg;
}

} // namespace qel
