// The office's colour settings: the colours of documents, boundaries, the application
// background, fonts and links, each with a visibility flag.
//
// Simulated: the settings are one set per process, starting with the office's default scheme;
// SetColorValue changes them for every ColorConfig (what the options dialog would do), and each
// ColorConfig broadcasts QVT_HINT_COLORSCHANGED to its listeners.
#pragma once
#include <basetools/color.hxx>
#include <itemstore/brdcst.hxx>
#include <sal/types.h>

inline constexpr sal_uInt32 QVT_HINT_COLORSCHANGED = 4096;

namespace qvtools
{
enum ColorConfigEntry
{
    DOCCOLOR = 0,
    DOCBOUNDARIES = 1,
    APPBACKGROUND = 2,
    OBJECTBOUNDARIES = 3,
    TABLEBOUNDARIES = 4,
    FONTCOLOR = 5,
    LINKS = 6,
    LINKSVISITED = 7,
    // The colours of SQL text in the syntax-highlighting edit.
    SQLIDENTIFIER = 8,
    SQLNUMBER = 9,
    SQLSTRING = 10,
    SQLOPERATOR = 11,
    SQLKEYWORD = 12,
    SQLPARAMETER = 13,
    SQLCOMMENT = 14,
    ColorConfigEntryCount
};

struct ColorConfigValue
{
    bool bIsVisible = true;
    ColorData nColor = COL_AUTO;
};

class ColorConfig : public QfxBroadcaster
{
public:
    ColorConfig();
    ColorConfig(const ColorConfig&);
    ~ColorConfig() override;

    // bSmart: an automatic value is given as the entry's default colour.
    ColorConfigValue GetColorValue(ColorConfigEntry eEntry, bool bSmart = true) const;

    static void SetColorValue(ColorConfigEntry eEntry, const ColorConfigValue& rValue);
    static Color GetDefaultColor(ColorConfigEntry eEntry);
};
} // namespace qvtools
