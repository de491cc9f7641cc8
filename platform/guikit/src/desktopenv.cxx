// The desktop environment the toolkit answers: its own backend's name unless a test set one.

#include <guikit/display.hxx>
#include <guikit/svapp.hxx>

#include <mutex>

namespace
{
std::mutex aDesktopEnvironmentMutex;
rtl::OUString aForTest;
} // namespace

rtl::OUString Application::GetDesktopEnvironment()
{
    {
        std::lock_guard aGuard(aDesktopEnvironmentMutex);
        if (!aForTest.isEmpty())
            return aForTest;
    }
    return guikit::GetDisplayKind() == guikit::DisplayKind::X11 ? rtl::OUString(u"X11")
                                                                : rtl::OUString(u"headless");
}

void Application::ImplSetDesktopEnvironmentForTest(const rtl::OUString& rName)
{
    std::lock_guard aGuard(aDesktopEnvironmentMutex);
    aForTest = rName;
}
