// The language options of Asian and complex-text-layout support.
#include <uitools/langoptions.hxx>

#include <itemstore/linguconfig.hxx>

namespace
{
bool g_bAsianSupport = false;
bool g_bCTLSupport = false;
} // namespace

namespace
{
// Switched on for the process, or in the office's configuration.
bool asianSupport()
{
    if (g_bAsianSupport)
        return true;
    bool bConfigured = false;
    QvtLinguConfig().GetProperty(u"AsianLanguageSupport") >>= bConfigured;
    return bConfigured;
}
} // namespace

bool QvtLanguageOptions::IsAnyEnabled() const
{
    return asianSupport();
}

void QvtLanguageOptions::SetAsianSupport(bool bEnabled)
{
    g_bAsianSupport = bEnabled;
}

bool QvtLanguageOptions::IsVerticalTextEnabled() const
{
    return asianSupport();
}

bool QvtLanguageOptions::IsCTLFontEnabled() const
{
    if (g_bCTLSupport)
        return true;
    bool bConfigured = false;
    QvtLinguConfig().GetProperty(u"ComplexTextLayoutSupport") >>= bConfigured;
    return bConfigured;
}

void QvtLanguageOptions::SetCTLSupport(bool bEnabled)
{
    g_bCTLSupport = bEnabled;
}
