// Bytes as the base64 text XML streams keep them in (config:type "base64Binary", the formula
// package's settings).

#pragma once

#include <orv/Sequence.hxx>
#include <sal/types.h>

#include <string>
#include <string_view>

namespace odfio
{
std::string EncodeBase64(const sal_Int8* pData, sal_Int32 nLength);
/** False on a character outside the alphabet or a length that is no multiple of four; white
    space is skipped. */
bool DecodeBase64(std::string_view aText, com::tav::quor::orv::Sequence<sal_Int8>& rBytes);
} // namespace odfio
