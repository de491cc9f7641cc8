// The table from the original platform's shell error numbers to the system layer's file errors.
#include "winerror.hxx"

namespace
{

struct ErrorPair
{
    sal_uInt32 nWinError;
    sal_Int32 nFileError;
};

// clang-format off
constexpr ErrorPair ERROR_TABLE[] = {
    {1, 21},   {2, 2},     {3, 2},     {4, 23},    {5, 13},    {6, 9},     {7, 12},    {8, 12},
    {9, 12},   {10, 7},    {11, 8},    {12, 21},   {13, 21},   {15, 2},    {16, 13},   {17, 17},
    {18, 2},   {33, 13},   {53, 2},    {65, 13},   {67, 2},    {80, 16},   {82, 13},   {83, 13},
    {87, 21},  {89, 11},   {108, 13},  {109, 30},  {112, 26},  {114, 9},   {128, 10},  {129, 10},
    {130, 9},  {131, 21},  {132, 13},  {145, 37},  {158, 13},  {161, 2},   {164, 11},  {167, 13},
    {183, 16}, {206, 2},   {215, 11},  {1816, 12},
};
// clang-format on

constexpr sal_Int32 EACCES_FILE_ERROR = 13;
constexpr sal_Int32 ENOEXEC_FILE_ERROR = 8;
constexpr sal_Int32 EINVAL_FILE_ERROR = 21;

} // namespace

// The table is searched before the ranges, so a row wins over the range around it: 33 is answered
// by its row, while 19 has none and gets 13 from the range. A number found nowhere, such as 14,
// gets 21.
sal_Int32 MapWinErrorToFileError(sal_uInt32 nWinError)
{
    for (const ErrorPair& r : ERROR_TABLE)
        if (r.nWinError == nWinError)
            return r.nFileError;
    if (nWinError >= 19 && nWinError <= 36)
        return EACCES_FILE_ERROR;
    // Both ends belong to the range: 188 and 202 give 8, while 203 falls through to the default.
    if (nWinError >= 188 && nWinError <= 202)
        return ENOEXEC_FILE_ERROR;
    return EINVAL_FILE_ERROR;
}
