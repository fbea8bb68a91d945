#pragma once

// A medium whose folders cannot be synced (a failing or network file system
// gives EIO there): while the object lives, every folder sync of a file
// replaced through qel::replaceFile fails after the rename.

#include <replacefile.h>

#include <cerrno>

namespace TestFiles {

class FailingFolderSync
{
public:
    FailingFolderSync()
    {
        qel::setFolderSync([this](int) {
            ++m_failed;
            errno = EIO;
            return -1;
        });
    }
    ~FailingFolderSync() { qel::setFolderSync({}); }
    FailingFolderSync(const FailingFolderSync &) = delete;
    FailingFolderSync &operator=(const FailingFolderSync &) = delete;

    // The folder syncs that failed so far.
    int failed() const { return m_failed; }

private:
    int m_failed = 0;
};

} // namespace TestFiles
