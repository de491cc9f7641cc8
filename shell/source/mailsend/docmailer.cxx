// The mail helper: takes a message as switches and values ("--to", "--cc", "--bcc", "--from",
// "--subject", "--attach", each followed by its value, and "--mapi-dialog", "--mapi-logon-ui")
// and opens it in the desktop's mail program by becoming xdg-email, with an argument vector.
// Exit code 2 for switches it does not know, 3 when xdg-email cannot be started, else
// xdg-email's own code.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr int EXIT_BAD_SWITCH = 2;
constexpr int EXIT_NO_MAILER = 3;

// The address as a mailto: URI, so that xdg-email never takes it for an option.
std::string mailtoUri(const std::string& rAddress)
{
    static const char* const pHex = "0123456789ABCDEF";
    std::string aUri = "mailto:";
    for (unsigned char c : rAddress)
    {
        const bool bPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '@' || c == '.' || c == '-' ||
                            c == '_' || c == '+' || c == '~';
        if (bPlain)
            aUri += char(c);
        else
        {
            aUri += '%';
            aUri += pHex[c >> 4];
            aUri += pHex[c & 15];
        }
    }
    return aUri;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> aMailer{"xdg-email", "--utf8"};
    std::string aTo;
    for (int i = 1; i < argc; ++i)
    {
        const std::string aSwitch = argv[i];
        if (aSwitch == "--mapi-dialog" || aSwitch == "--mapi-logon-ui")
            continue; // the desktop's mail program always shows the message
        if (i + 1 >= argc)
        {
            std::fprintf(stderr, "docmailer: %s needs a value\n", aSwitch.c_str());
            return EXIT_BAD_SWITCH;
        }
        const std::string aValue = argv[++i];
        if (aSwitch == "--to")
            aTo = aValue;
        else if (aSwitch == "--cc" || aSwitch == "--bcc" || aSwitch == "--subject" ||
                 aSwitch == "--attach")
        {
            if (aValue.empty())
                continue;
            aMailer.push_back(aSwitch);
            aMailer.push_back(aValue);
        }
        else if (aSwitch == "--from")
            continue; // the mail program sends from the user's own account
        else
        {
            std::fprintf(stderr, "docmailer: unknown switch %s\n", aSwitch.c_str());
            return EXIT_BAD_SWITCH;
        }
    }
    if (!aTo.empty())
        aMailer.push_back(mailtoUri(aTo));

    std::vector<char*> aArgv;
    for (auto& r : aMailer)
        aArgv.push_back(r.data());
    aArgv.push_back(nullptr);
    // Nothing waits here for the mail program, which may stay open while its user writes.
    ::execvp(aArgv[0], aArgv.data());
    std::perror("docmailer: xdg-email");
    return EXIT_NO_MAILER;
}
