/*
 * Redirects the standard output descriptor to a temporary file until text() or the destructor puts
 * it back.
 */
#pragma once

// Captures what the code under test prints on standard output.

#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

class StdoutCapture
{
public:
    StdoutCapture()
    {
        m_file.open();
        // Output buffered earlier must still reach the old target.
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        ::dup2(m_file.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }

    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        // Moves buffered text into the file before the descriptor changes back.
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        // Marks the restore as done, so the destructor does not repeat it after text().
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};
