// The generated tables, defined in the file gentables.py writes.
#pragma once

#include <sal/types.h>

namespace convdicts
{
// Declares constant arrays of 16-bit and 32-bit units together with the counts and lengths that go
// with some of them. The arrays carry no bound here, so sizeof cannot measure them. The extern is
// needed because a const at namespace scope would otherwise be private to each source file.
extern const sal_uInt16 aHangul2HanjaIndex[];
extern const sal_uInt16 nHangul2HanjaIndexCount;
extern const sal_uInt16 aHangul2HanjaData[];
extern const sal_uInt16 aHanja2HangulIndex[];
extern const sal_uInt16 aHanja2HangulData[];
extern const sal_uInt16 aS2TIndex[];
extern const sal_uInt16 aS2TData[];
extern const sal_uInt16 aS2VIndex[];
extern const sal_uInt16 aS2VData[];
extern const sal_uInt16 aT2SIndex[];
extern const sal_uInt16 aT2SData[];
extern const sal_uInt16 aWordData[];
extern const sal_Int32 nWordDataLength;
extern const sal_uInt16 aWordIndexS2T[];
extern const sal_uInt16 aWordEntryS2T[];
extern const sal_Int32 nWordMaxS2T;
extern const sal_uInt16 aWordIndexT2S[];
extern const sal_uInt16 aWordEntryT2S[];
extern const sal_Int32 nWordMaxT2S;
extern const char16_t aHangulWordData[];
extern const sal_Int32 nHangulWordDataLength;
extern const sal_uInt32 aHangulWordEntry[];
extern const sal_Int32 nHangulWordCount;
} // namespace convdicts
