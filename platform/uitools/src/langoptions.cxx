#include <uitools/langoptions.hxx>

namespace
{
bool g_bAsianSupport = false;
}

bool QvtLanguageOptions::IsAnyEnabled() const
{
    return g_bAsianSupport;
}

void QvtLanguageOptions::SetAsianSupport(bool bEnabled)
{
    g_bAsianSupport = bEnabled;
}
