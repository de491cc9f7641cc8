// Makes the process's writes into regular files fail while it lives, even for root: the file
// size limit drops to 0 and SIGXFSZ is ignored, so that a write answers EFBIG. For tests of what
// a failed save leaves behind.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace quortest
{

class FileWritesFail
{
public:
    FileWritesFail()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_aOld);
        m_pOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit aNone = m_aOld;
        aNone.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &aNone);
    }
    ~FileWritesFail()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_aOld);
        std::signal(SIGXFSZ, m_pOldHandler);
    }
    FileWritesFail(const FileWritesFail&) = delete;
    FileWritesFail& operator=(const FileWritesFail&) = delete;

private:
    rlimit m_aOld{};
    void (*m_pOldHandler)(int) = SIG_DFL;
};

} // namespace quortest
