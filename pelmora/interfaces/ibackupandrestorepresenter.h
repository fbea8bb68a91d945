#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT IBackupAndRestorePresenter : public IPresenter
{
    Q_OBJECT
public:
    IBackupAndRestorePresenter();
    ~IBackupAndRestorePresenter() override;
};

} // namespace Pelmora
