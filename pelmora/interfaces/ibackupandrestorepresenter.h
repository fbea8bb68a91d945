#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the backup and restore screen.
class PELMORA_EXPORT IBackupAndRestorePresenter : public IPresenter
{
    Q_OBJECT
public:
    IBackupAndRestorePresenter();
    ~IBackupAndRestorePresenter() override;

    Q_INVOKABLE virtual void restoreToDefault() = 0;
    Q_INVOKABLE virtual void backup() = 0;
};

} // namespace Pelmora
