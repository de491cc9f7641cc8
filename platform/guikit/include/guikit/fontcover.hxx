// Which scripts an installed font family has glyphs for, asked by name before text is set in it.
#pragma once

#include <rtl/ustring.hxx>

namespace guikit
{
/** Whether a font family of exactly that name (ASCII case ignored) has glyphs for Chinese,
    Japanese and Korean text: ideographs, kana and hangul. The office's own faces are asked
    first, then the fonts fontconfig's configuration installs; a name no font has is false,
    never a fallback's answer. */
bool FamilyCoversCJK(const rtl::OUString& rFamily);
} // namespace guikit
