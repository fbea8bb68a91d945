/*
 * Fulfils the backup and restore interface with empty bodies, so calling either operation changes
 * nothing.
 */
#include "backupandrestorepresenter.h"

namespace App {

BackupAndRestorePresenter::BackupAndRestorePresenter() = default;

BackupAndRestorePresenter::~BackupAndRestorePresenter() = default;

void BackupAndRestorePresenter::restoreToDefault() {}

void BackupAndRestorePresenter::backup() {}

} // namespace App
