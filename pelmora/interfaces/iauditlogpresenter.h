#pragma once

#include "ipresenter.h"

namespace Pelmora {

class IFormatsSettings;

class PELMORA_EXPORT IAuditLogPresenter : public IPresenter
{
    Q_OBJECT
public:
    IAuditLogPresenter(const IFormatsSettings &formatsSettings, const QString &path);
    ~IAuditLogPresenter() override;

protected:
    const IFormatsSettings &m_formatsSettings; // not owned
};

} // namespace Pelmora
