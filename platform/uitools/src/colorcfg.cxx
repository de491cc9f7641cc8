#include <uitools/colorcfg.hxx>

#include <itemstore/hint.hxx>

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace qvtools
{
namespace
{
std::mutex aMutex;
// Every entry starts automatic: its default colour.
std::array<ColorConfigValue, ColorConfigEntryCount> aValues;
// The live configuration objects, told of every change (main thread only).
std::vector<ColorConfig*>& instances()
{
    static std::vector<ColorConfig*> s_aInstances;
    return s_aInstances;
}
} // namespace

ColorConfig::ColorConfig()
{
    instances().push_back(this);
}

ColorConfig::ColorConfig(const ColorConfig& r) : QfxBroadcaster(r)
{
    instances().push_back(this);
}

ColorConfig::~ColorConfig()
{
    auto& rAll = instances();
    rAll.erase(std::remove(rAll.begin(), rAll.end(), this), rAll.end());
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
    // Outside the lock: listeners read the colours. One may delete its configuration meanwhile.
    const std::vector<ColorConfig*> aAll = instances();
    for (ColorConfig* p : aAll)
        if (std::find(instances().begin(), instances().end(), p) != instances().end())
            p->Broadcast(QfxSimpleHint(QVT_HINT_COLORSCHANGED));
}
} // namespace qvtools
