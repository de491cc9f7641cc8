// The office's colour settings: each entry's default and set colour, told to listeners when it
// changes.
#include <uitools/colorcfg.hxx>

#include <itemstore/settingbroadcasters.hxx>

#include <array>
#include <mutex>

namespace qvtools
{
namespace
{
std::mutex aMutex;
// Every entry starts automatic: its default colour.
std::array<ColorConfigValue, ColorConfigEntryCount> aValues;
using Instances = QfxSettingBroadcasters<ColorConfig>;
} // namespace

ColorConfig::ColorConfig()
{
    Instances::Add(this);
}

ColorConfig::ColorConfig(const ColorConfig& r) : QfxBroadcaster(r)
{
    Instances::Add(this);
}

ColorConfig::~ColorConfig()
{
    Instances::Remove(this);
}

Color ColorConfig::GetDefaultColor(ColorConfigEntry eEntry)
{
    static const ColorData aDefaults[ColorConfigEntryCount] = {
        COL_WHITE,                       // document
        COL_LIGHTGRAY,                   // document boundaries
        RGB_COLORDATA(0xDF, 0xDF, 0xDE), // application background
        COL_LIGHTGRAY,                   // object boundaries
        COL_LIGHTGRAY,                   // table boundaries
        COL_BLACK,                       // font
        RGB_COLORDATA(0x00, 0x00, 0x80), // links
        RGB_COLORDATA(0x00, 0x00, 0xCC), // visited links
        RGB_COLORDATA(0x00, 0x99, 0x00), // SQL identifiers
        RGB_COLORDATA(0xFF, 0x00, 0x00), // SQL numbers
        RGB_COLORDATA(0xFF, 0x00, 0x00), // SQL strings
        COL_BLACK,                       // SQL operators
        RGB_COLORDATA(0x00, 0x00, 0xE6), // SQL keywords
        RGB_COLORDATA(0x25, 0x9D, 0x9D), // SQL parameters
        COL_GRAY,                        // SQL comments
    };
    return Color(eEntry >= 0 && eEntry < ColorConfigEntryCount ? aDefaults[eEntry] : COL_BLACK);
}

ColorConfigValue ColorConfig::GetColorValue(ColorConfigEntry eEntry, bool bSmart) const
{
    if (eEntry < 0 || eEntry >= ColorConfigEntryCount)
        return ColorConfigValue();
    ColorConfigValue aValue;
    {
        std::lock_guard aGuard(aMutex);
        aValue = aValues[size_t(eEntry)];
    }
    if (bSmart && aValue.nColor == COL_AUTO)
        aValue.nColor = GetDefaultColor(eEntry).GetColor();
    return aValue;
}

void ColorConfig::SetColorValue(ColorConfigEntry eEntry, const ColorConfigValue& rValue)
{
    if (eEntry < 0 || eEntry >= ColorConfigEntryCount)
        return;
    {
        std::lock_guard aGuard(aMutex);
        aValues[size_t(eEntry)] = rValue;
    }
    // Outside the lock: listeners read the colours.
    Instances::BroadcastAll(QVT_HINT_COLORSCHANGED);
}
} // namespace qvtools
