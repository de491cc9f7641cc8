// A sentence as the spelling dialog shows it: runs of text, each a checked word that the
// speller refused (with its proposals) or the text between such words.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

namespace qvx
{
struct SpellPortion
{
    rtl::OUString sText;
    sal_uInt16 eLanguage = 0;
    bool bIsError = false;
    std::vector<rtl::OUString> aAlternatives; // best first; only for an error
};

typedef std::vector<SpellPortion> SpellPortions;
} // namespace qvx
