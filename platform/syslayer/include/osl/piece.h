/* A piece of memory among others that one gathered write sends in order (osl_writeSocketGathered,
   osl_writePipeGathered): a frame's header and its body go out in one system call. */
#ifndef OSL_PIECE_H
#define OSL_PIECE_H

#include <sal/types.h>

typedef struct _oslPiece
{
    const void* pData;
    sal_Int32 nSize;
} oslPiece;

#endif
