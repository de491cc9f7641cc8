/* Running an outside program: argument vector (never a shell), pipes, time limit; or detached. */
#ifndef OSL_PROCESSEXEC_H
#define OSL_PROCESSEXEC_H

#include <sal/types.h>
#include <osl/process.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct
    {
        /* Program and arguments, terminated by a null pointer. A program name without '/' is
           searched on PATH. Nothing is interpreted by a shell. */
        const char* const* ppArguments;
        /* Working directory of the child, or null for the caller's. */
        const char* pWorkingDir;
        /* "NAME=value" strings ending in a null pointer for the child's environment, or null for
           the caller's. */
        const char* const* ppEnvironment;
        /* Bytes fed to the child's standard input, which is then closed (empty input when null). */
        const void* pStdinData;
        sal_Size nStdinSize;
        /* Wall-clock limit in milliseconds; 0 means none. On expiry the child's whole process
           group is killed. */
        sal_uInt32 nTimeoutMs;
        /* Most bytes kept of standard output and of standard error each; 0 means no limit.
           A child that writes more is killed and the result is marked truncated. */
        sal_Size nMaxOutput;
    } oslProcessExecRequest;

    typedef struct
    {
        /* Exit status of the child; -1 when it ended by a signal or was killed. */
        sal_Int32 nExitCode;
        sal_Bool bTimedOut;
        sal_Bool bOutputTruncated;
        /* True when the child took all of the standard input before closing it. */
        sal_Bool bStdinComplete;
        /* Collected output, owned by the result (free with osl_freeProcessExecResult). */
        char* pStdout;
        sal_Size nStdoutSize;
        char* pStderr;
        sal_Size nStderrSize;
    } oslProcessExecResult;

    /* Starts the program in its own process group, feeds its input while draining both outputs
       (no deadlock whatever order the child reads and writes in), and waits for it to end or for
       the time limit. Returns NotFound when the program cannot be started, TimedOut when it was
       killed for the limit, Unknown on other system failures, None when it ran to its end (look at
       nExitCode). The result is filled in every case and must be freed. */
    [[nodiscard]] SAL_DLLPUBLIC oslProcessError
    osl_executeProcessPiped(const oslProcessExecRequest* pRequest, oslProcessExecResult* pResult);

    SAL_DLLPUBLIC void osl_freeProcessExecResult(oslProcessExecResult* pResult);

    /* Starts the program (ppArguments as above, ending in a null pointer) detached from the
       caller, for programs a person keeps open (a browser, a mail program): in a session of its
       own, its input and outputs on /dev/null, no other descriptor of the caller's, never
       waited for (nothing is left to reap). Returns 0 once the program runs, else the errno of
       what kept it from starting (ENOENT for no such program, the exec's own error otherwise). */
    [[nodiscard]] SAL_DLLPUBLIC int osl_spawnDetached(const char* const* ppArguments);

#ifdef __cplusplus
}
#endif

#endif
