#ifndef GUIKIT_HELP_HXX
#define GUIKIT_HELP_HXX

#include <basetools/gen.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class Window;

// Quick help and balloon help, headless: what would be shown is recorded for tests.
class Help
{
public:
    struct Shown
    {
        bool bBalloon;
        Rectangle aScreenRect;
        rtl::OUString aText;
    };

    static void EnableQuickHelp() { gbQuick = true; }
    static void DisableQuickHelp() { gbQuick = false; }
    static bool IsQuickHelpEnabled() { return gbQuick; }
    static void EnableBalloonHelp() { gbBalloon = true; }
    static void DisableBalloonHelp() { gbBalloon = false; }
    static bool IsBalloonHelpEnabled() { return gbBalloon; }

    // False (nothing shown) when that kind of help is off or the text is empty.
    static bool ShowQuickHelp(Window* pParent, const Rectangle& rScreenRect,
                              const rtl::OUString& rHelpText);
    static bool ShowBalloon(Window* pParent, const Point& rScreenPos,
                            const rtl::OUString& rHelpText);
    static const std::vector<Shown>& GetShown() { return gaShown; }
    static void ImplResetForTest();

private:
    static bool gbQuick;
    static bool gbBalloon;
    static std::vector<Shown> gaShown;
};

#endif
