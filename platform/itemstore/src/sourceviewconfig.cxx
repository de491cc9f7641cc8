// The source view's font, shared by its live objects and told to their listeners.
#include <itemstore/settingbroadcasters.hxx>
#include <itemstore/sourceviewconfig.hxx>

#include <mutex>

namespace qvt
{

namespace
{
std::mutex aMutex;
rtl::OUString aFontName;
sal_Int16 nFontHeight = 10;
using Instances = QfxSettingBroadcasters<SourceViewConfig>;
} // namespace

SourceViewConfig::SourceViewConfig()
{
    Instances::Add(this);
}

SourceViewConfig::SourceViewConfig(const SourceViewConfig& r) : QfxBroadcaster(r)
{
    Instances::Add(this);
}

SourceViewConfig::~SourceViewConfig()
{
    Instances::Remove(this);
}

rtl::OUString SourceViewConfig::GetFontName() const
{
    std::lock_guard aGuard(aMutex);
    return aFontName;
}

sal_Int16 SourceViewConfig::GetFontHeight() const
{
    std::lock_guard aGuard(aMutex);
    return nFontHeight;
}

void SourceViewConfig::SetFont(const rtl::OUString& rName, sal_Int16 nHeight)
{
    {
        std::lock_guard aGuard(aMutex);
        aFontName = rName;
        nFontHeight = nHeight;
    }
    // Outside the lock: listeners read the font.
    Instances::BroadcastAll(QVT_HINT_SOURCEVIEWCHANGED);
}

} // namespace qvt
