// The setup launcher program: its arguments form the command line it parses.
#include "msgwindow.hxx"

int main(int argc, char** argv)
{
    // Arguments with blanks are quoted again, so that the line splits as it was given.
    std::string aLine;
    for (int i = 0; i < argc; ++i)
    {
        std::string aArg = argv[i];
        if (aArg.find_first_of(" \t") != std::string::npos)
            aArg = "\"" + aArg + "\"";
        aLine += (i ? " " : "") + aArg;
    }
    SetupApp aApp;
    UseMessageWindows(aApp);
    return int(SetupLauncherMain(aApp, aLine));
}
