// Which scripts an installed font family has glyphs for, asked by name before text is set in it.
#pragma once

#include <rtl/ustring.hxx>

class Font;

namespace guikit
{
/** Whether a font family of exactly that name (ASCII case ignored) has glyphs for Chinese,
    Japanese and Korean text: ideographs, kana and hangul. The office's own faces are asked
    first, then the fonts fontconfig's configuration installs; a name no font has is false,
    never a fallback's answer. */
bool FamilyCoversCJK(const rtl::OUString& rFamily);

/** The family of the office's faces that draws a font of no name, or of none installed: the one
    its family and pitch ask for. */
rtl::OUString FallbackFamilyName(const Font& rFont);
} // namespace guikit
