/*
 * Registers the abstract backup and restore presenter type on construction; derived classes carry
 * out both operations.
 */
#include "ibackupandrestorepresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IBackupAndRestorePresenter::IBackupAndRestorePresenter()
{
    registerPresenterType<IBackupAndRestorePresenter>("IBackupAndRestorePresenter");
}

IBackupAndRestorePresenter::~IBackupAndRestorePresenter() = default;

} // namespace Pelmora
