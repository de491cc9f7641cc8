/* Named pipes: Unix domain stream sockets in a directory of the user's own.

   The directory is $QUOR_PIPE_DIR when set, else "$XDG_RUNTIME_DIR/quor", else
   "/tmp/quor-pipe-<uid>"; it is created with mode 0700 when missing and refused unless it is a
   real directory owned by the user that no one else may enter. A pipe named N is the socket
   "<directory>/N". Both ends check who the other runs as: a server refuses a peer of another
   user, and a client a server of another user. */
#ifndef OSL_PIPE_H
#define OSL_PIPE_H

#include <osl/piece.h>
#include <sal/types.h>
#include <rtl/ustring.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct oslPipeImpl* oslPipe;

    typedef enum
    {
        osl_Pipe_OPEN,  /* connect to the server of an existing pipe */
        osl_Pipe_CREATE /* become the server of a new pipe */
    } oslPipeMode;

    typedef enum
    {
        osl_Pipe_E_None = 0,
        osl_Pipe_E_NotFound = 1,      /* no server has the name */
        osl_Pipe_E_AlreadyExists = 2, /* a live server has the name */
        osl_Pipe_E_InvalidName = 3,   /* empty, with "/" or NUL, "." or "..", or too long */
        osl_Pipe_E_Directory = 4,     /* the directory is missing, cannot be made, or not private */
        osl_Pipe_E_PeerRefused = 5,   /* the server runs as another user */
        osl_Pipe_E_Closed = 6,        /* osl_closePipe came first, or while waiting */
        osl_Pipe_E_ConnectionReset = 7,
        osl_Pipe_E_System = 8 /* any other failure of the system */
    } oslPipeError;

    /* Null on failure; osl_getLastPipeError(NULL) then tells why. A server takes over the name
       of a server that has gone (its socket file is stale) but never that of a live one. */
    SAL_DLLPUBLIC oslPipe osl_createPipe(rtl_uString* pName, oslPipeMode eMode);
    /* Waits for a client of a server pipe and answers its connection. A client of another
       user is disconnected at once and the wait goes on. Null when the pipe was closed or on
       failure. */
    SAL_DLLPUBLIC oslPipe osl_acceptPipe(oslPipe pPipe);
    /* Reads until nBytes have arrived or the stream has ended and returns the count read;
       -1 on failure. */
    SAL_DLLPUBLIC sal_Int32 osl_readPipe(oslPipe pPipe, void* pBuffer, sal_Int32 nBytes);
    /* Writes all nBytes and returns nBytes; -1 on failure (a peer that has gone gives no
       signal). */
    SAL_DLLPUBLIC sal_Int32 osl_writePipe(oslPipe pPipe, const void* pBuffer, sal_Int32 nBytes);
    /* Writes the nPieces pieces one after the other as osl_writePipe writes one, in as few
       system calls as the system takes them; returns the count of all of them, -1 on failure. */
    SAL_DLLPUBLIC sal_Int64 osl_writePipeGathered(oslPipe pPipe, const oslPiece* pPieces,
                                                  sal_Int32 nPieces);
    /* Ends a wait in osl_acceptPipe, shuts the connection down and, for a server, removes the
       name. The handle stays valid until released. Safe while other threads use the pipe. */
    SAL_DLLPUBLIC void osl_closePipe(oslPipe pPipe);
    /* Closes when not closed yet and frees the handle; no other thread may still use it. */
    SAL_DLLPUBLIC void osl_releasePipe(oslPipe pPipe);

    /* The error of the calling thread's last call on the pipe when its last pipe call was on
       this one, else the pipe's last; for null, the calling thread's last pipe call. */
    SAL_DLLPUBLIC oslPipeError osl_getLastPipeError(oslPipe pPipe);
    SAL_DLLPUBLIC void osl_getPipeErrorText(oslPipeError eError, rtl_uString** ppText);
    /* The pipe directory, made when missing; false (E_Directory) when it cannot be used. */
    SAL_WARN_UNUSED_RESULT SAL_DLLPUBLIC sal_Bool osl_getPipeDirectory(rtl_uString** ppPath);

#ifdef __cplusplus
}
#endif

#endif
