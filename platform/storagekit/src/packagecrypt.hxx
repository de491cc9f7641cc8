// The pieces of package encryption the manifest reader needs.
#pragma once

#include <sal/types.h>

#include <string>
#include <vector>

namespace storagekit
{
// The bytes of base64 text (whitespace ignored); empty when the text is no base64.
std::vector<sal_uInt8> DecodeBase64(const std::string& rText);
std::string EncodeBase64(const std::vector<sal_uInt8>& rBytes);
} // namespace storagekit
