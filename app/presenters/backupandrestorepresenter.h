#pragma once

#include "ibackupandrestorepresenter.h"

namespace App {

// Backups are the settings export's; both operations do nothing.
class BackupAndRestorePresenter : public Pelmora::IBackupAndRestorePresenter
{
    Q_OBJECT
public:
    BackupAndRestorePresenter();
    ~BackupAndRestorePresenter() override;

    void restoreToDefault() override;
    void backup() override;
};

} // namespace App
