// The language options of Asian and complex-text-layout support.
#include <uitools/langoptions.hxx>

namespace
{
bool g_bAsianSupport = false;
bool g_bCTLSupport = false;
} // namespace

bool QvtLanguageOptions::IsAnyEnabled() const
{
    return g_bAsianSupport;
}

void QvtLanguageOptions::SetAsianSupport(bool bEnabled)
{
    g_bAsianSupport = bEnabled;
}

bool QvtLanguageOptions::IsVerticalTextEnabled() const
{
    return g_bAsianSupport;
}

bool QvtLanguageOptions::IsCTLFontEnabled() const
{
    return g_bCTLSupport;
}

void QvtLanguageOptions::SetCTLSupport(bool bEnabled)
{
    g_bCTLSupport = bEnabled;
}
