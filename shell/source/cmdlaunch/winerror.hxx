// The system layer's file error number for an error number of the original platform's shell
// (the table of its file layer; kept because callers compare the numbers).

#pragma once

#include <sal/types.h>

sal_Int32 MapWinErrorToFileError(sal_uInt32 nWinError);
