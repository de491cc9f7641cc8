// Quick help and balloon help, recorded for tests rather than shown.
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
    // Context help (the help of the window under the pointer) and extended help (the longer
    // tips): switches only; nothing shows them headless.
    static void EnableContextHelp() { gbContext = true; }
    static void DisableContextHelp() { gbContext = false; }
    static bool IsContextHelpEnabled() { return gbContext; }
    static void EnableExtHelp() { gbExt = true; }
    static void DisableExtHelp() { gbExt = false; }
    static bool IsExtHelpEnabled() { return gbExt; }

    // False (nothing shown) when that kind of help is off or the text is empty.
    // On a display the quick help also shows, in a small window below rScreenRect, until
    // HideQuickHelp or the next quick help.
    static bool ShowQuickHelp(Window* pParent, const Rectangle& rScreenRect,
                              const rtl::OUString& rHelpText);
    static void HideQuickHelp();
    static bool ShowBalloon(Window* pParent, const Point& rScreenPos,
                            const rtl::OUString& rHelpText);
    static const std::vector<Shown>& GetShown() { return gaShown; }
    static void ImplResetForTest();

private:
    static bool gbQuick;
    static bool gbBalloon;
    static bool gbContext;
    static bool gbExt;
    static std::vector<Shown> gaShown;
};

#endif
