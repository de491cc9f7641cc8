// quoroffice: starts the office from its registry, registers the component libraries of the
// program directory, lists what is registered, serves the office to other processes, and opens
// documents in windows on a display.

#include "serve.hxx"

#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/registration.hxx>
#include <office/registry.hxx>
#include <office/resource.hxx>
#include <office/servicemanager.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMain.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/XCancellable.hxx>
#include <osl/log.hxx>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <string>
#include <thread>
#include <vector>

#include <sys/eventfd.h>
#include <unistd.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
constexpr char NEW_PRESENTATION[] = "private:factory/qbrevant";

constexpr char USAGE_TEXT[] =
    "usage: quoroffice [--registry FILE] [--display=DISPLAY]\n"
    "                  [--accept=ACCEPT [--address-file FILE]] [DOCUMENT...]\n"
    "       quoroffice [--list] [--registry FILE] [--register FILE...]\n"
    "                  [--accept=ACCEPT [--address-file FILE]] [--help]\n"
    "  DOCUMENT         a file (or URL, such as private:factory/qdraw) to open in a window\n"
    "                   on the X display DISPLAY names; with nothing else to do the office\n"
    "                   opens a new presentation. The office ends with its last window; at\n"
    "                   SIGTERM, SIGINT or SIGHUP, or when the display goes away, it saves\n"
    "                   each modified document as NAME.recovered.EXT beside it (else in\n"
    "                   $QUOR_USER_DIR/backup; a new one in $QUOR_USER_DIR/backup/new,\n"
    "                   offered at the next start without documents) and ends\n"
    "  --display=DISPLAY  that X display instead\n"
    "  --list           print the registered implementations with their services,\n"
    "                   then the singletons\n"
    "  --registry FILE  use FILE as the registry (default: $QUOR_USER_DIR/registry.qreg,\n"
    "                   or var/registry.qreg beside the program directory)\n"
    "  --register FILE  register these component libraries too; a refusal fails\n"
    "  --accept=ACCEPT  serve the office on the accept string, e.g.\n"
    "                   \"socket,host=localhost,port=0;vrp;\" (port 0: the system chooses)\n"
    "                   or \"pipe,name=NAME;vrp;\"; prints \"accepting <where>;<protocol>;\"\n"
    "                   and serves until SIGTERM, SIGINT or SIGHUP\n"
    "  --address-file FILE  also write that line to FILE (removed again at the end)\n"
    "  --help           print this text\n";

std::string utf8(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// Component libraries of the program directory, by file name; platform libraries export no
// component entry and are passed over.
std::vector<std::string> componentLibraries(const std::string& directory)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return names;
    while (dirent* entry = ::readdir(dir))
    {
        std::string name = entry->d_name;
        if (name.rfind("lib", 0) == 0 && name.size() > 6 &&
            name.compare(name.size() - 3, 3, ".so") == 0 &&
            office::isComponentLibrary(directory + "/" + name))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The registry keeps the location for later activation, so a path must not depend on the
// directory quoroffice ran in; bare names stay bare (the program directory).
std::string absolute(const std::string& file)
{
    if (file.find('/') == std::string::npos || file[0] == '/')
        return file;
    char* resolved = ::realpath(file.c_str(), nullptr);
    if (!resolved)
        return file;
    std::string path(resolved);
    std::free(resolved);
    return path;
}

bool registerLibrary(
    const orv::Reference<com::tav::quor::registry::XImplementationRegistration>& registration,
    const std::string& location)
{
    try
    {
        registration->registerImplementation(OUString(), OUString::fromUtf8(location), {});
        return true;
    }
    catch (const orv::Exception& e)
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "%s", utf8(e.Message).c_str());
        return false;
    }
}

void list(const orv::Reference<orv::XComponentContext>& context)
{
    auto* manager = dynamic_cast<office::ServiceManager*>(context->getServiceManager().get());
    auto* ours = dynamic_cast<office::ComponentContext*>(context.get());
    if (manager)
        for (const office::ImplementationInfo& impl : manager->implementations())
        {
            std::printf("%s\n", utf8(impl.name).c_str());
            for (const OUString& service : impl.services)
                std::printf("    %s\n", utf8(service).c_str());
        }
    std::printf("singletons:\n");
    if (ours)
        for (const auto& singleton : ours->singletons())
            std::printf("    /singletons/%s (%s)\n", utf8(singleton.name).c_str(),
                        utf8(singleton.source).c_str());
}
struct Options
{
    bool bList = false;
    std::string sRegistryPath;
    std::vector<std::string> aToRegister;
    std::string sAccept;
    std::string sAddressFile;
    // The documents to show and the display option, as the document windows take them.
    std::vector<std::string> aDocuments;
    std::string sDisplay;
};

// Reads the command line into rOptions; answers the exit code when the program ends here
// (--help, or a bad option), else -1.
int parseOptions(int argc, char** argv, Options& rOptions)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        if (arg == "--help")
        {
            std::fputs(USAGE_TEXT, stdout);
            return 0;
        }
        if (arg == "--list")
            rOptions.bList = true;
        else if (arg == "--registry")
        {
            if (++i >= argc)
            {
                std::fprintf(stderr, "quoroffice: --registry needs a file\n%s", USAGE_TEXT);
                return 2;
            }
            rOptions.sRegistryPath = argv[i];
        }
        else if (arg == "--register")
        {
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0)
            {
                std::fprintf(stderr, "quoroffice: --register needs at least one file\n%s",
                             USAGE_TEXT);
                return 2;
            }
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
                rOptions.aToRegister.push_back(absolute(argv[++i]));
        }
        else if (arg.rfind("--accept=", 0) == 0 && arg.size() > 9)
            rOptions.sAccept = arg.substr(9);
        else if (arg == "--address-file")
        {
            if (++i >= argc)
            {
                std::fprintf(stderr, "quoroffice: --address-file needs a file\n%s", USAGE_TEXT);
                return 2;
            }
            rOptions.sAddressFile = argv[i];
        }
        else if (arg.rfind("--display=", 0) == 0)
            rOptions.sDisplay = arg;
        else if (arg.rfind("--", 0) != 0 && !arg.empty())
            rOptions.aDocuments.push_back(arg);
        else
        {
            std::fprintf(stderr, "quoroffice: unknown option %s\n%s", arg.c_str(), USAGE_TEXT);
            return 2;
        }
    }
    return -1;
}
// Document windows need the modules' configuration (their views and factories): the one
// installed beside the program, unless the user directory holds a configuration of its own.
std::string configurationDirectory(const Options& options)
{
    const std::string user = office::defaultConfigurationDirectory();
    struct stat info;
    if (options.aDocuments.empty() || ::stat((user + "/defaults").c_str(), &info) == 0)
        return user;
    return office::programDirectory() + "/../config";
}

// While the office serves or shows documents, components reach it through the process's
// context (a slide show creates its engine so) and read their strings and images from the
// program's resources.
struct ProcessContext
{
    explicit ProcessContext(const orv::Reference<orv::XComponentContext>& context)
    {
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
        office::setProcessComponentContext(context);
    }
    ~ProcessContext() { office::setProcessComponentContext({}); }
    ProcessContext(const ProcessContext&) = delete;
    ProcessContext& operator=(const ProcessContext&) = delete;
};

// The windows run on this thread, as a display wants. Another thread takes the termination
// signals (blocked in every thread) and, with --accept, serves the acceptor; its bridges call
// into the documents under the user-interface mutex, which the windows' loop gives up while it
// waits. A termination signal or a failure to serve asks the windows to end as the office does
// under them (modified documents are saved as recovery copies); the last window closed ends
// the other thread.
int openDocuments(const orv::Reference<orv::XComponentContext>& context, const Options& options)
{
    std::vector<std::string> given;
    if (!options.sDisplay.empty())
        given.push_back(options.sDisplay);
    given.insert(given.end(), options.aDocuments.begin(), options.aDocuments.end());
    orv::Sequence<OUString> arguments(sal_Int32(given.size()));
    for (size_t i = 0; i < given.size(); ++i)
        arguments.getArray()[i] = OUString::fromUtf8(given[i]);
    orv::Reference<lang::XMain> windows;
    try
    {
        windows.set(context->getServiceManager()->createInstanceWithContext(
                        OUString(u"com.tav.quor.frame.DocumentWindows"), context),
                    orv::QUERY);
    }
    catch (const orv::Exception& e)
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "%s", utf8(e.Message).c_str());
        return 1;
    }
    // Only a way to end them cleanly makes the signals theirs.
    const orv::Reference<util::XCancellable> ending(windows, orv::QUERY);
    if (!windows.is() || !ending.is())
    {
        osl::log(osl::LogLevel::Error, "quoroffice",
                 "no document windows (the desktop is not "
                 "installed)");
        return 1;
    }
    office::ServeAlongside alongside;
    alongside.nStop = ::eventfd(0, EFD_CLOEXEC);
    if (alongside.nStop < 0)
    {
        osl::log(osl::LogLevel::Error, "quoroffice",
                 "no descriptor to end the office's other thread");
        return 1;
    }
    // cancel() only posts into the windows' loop: a request before the loop turns is kept.
    alongside.aOnSignal = [&ending] { ending->cancel(); };
    int serveStatus = 0;
    std::thread other(
        [&]
        {
            if (options.sAccept.empty())
            {
                if (office::waitForTermination(alongside.nStop))
                    alongside.aOnSignal();
                return;
            }
            serveStatus =
                office::serveOffice(context, options.sAccept, options.sAddressFile, &alongside);
            if (serveStatus != 0)
                alongside.aOnSignal();
        });
    int windowStatus = 1;
    try
    {
        windowStatus = windows->run(arguments);
    }
    catch (const orv::Exception& e)
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "%s", utf8(e.Message).c_str());
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(alongside.nStop, &one, sizeof one);
    other.join();
    ::close(alongside.nStop);
    return serveStatus != 0 ? serveStatus : windowStatus;
}
} // namespace

int main(int argc, char** argv)
{
    // A write past the limit on file sizes fails (and is reported) instead of ending the office
    // with all its unsaved documents.
    std::signal(SIGXFSZ, SIG_IGN);
    Options options;
    if (int nExit = parseOptions(argc, argv, options); nExit >= 0)
        return nExit;
    if (!options.sAddressFile.empty() && options.sAccept.empty())
    {
        std::fprintf(stderr, "quoroffice: --address-file needs --accept\n%s", USAGE_TEXT);
        return 2;
    }
    if (!options.aDocuments.empty() && options.bList)
    {
        std::fprintf(stderr, "quoroffice: documents are opened without --list\n%s", USAGE_TEXT);
        return 2;
    }
    // Nothing asked for: a person started the office, which begins with a new presentation.
    if (!options.bList && options.aToRegister.empty() && options.sAccept.empty() &&
        options.aDocuments.empty())
        options.aDocuments.push_back(NEW_PRESENTATION);
    if (!options.sDisplay.empty() && options.aDocuments.empty())
    {
        std::fprintf(stderr, "quoroffice: --display needs a document\n%s", USAGE_TEXT);
        return 2;
    }
    if (!options.sAccept.empty() || !options.aDocuments.empty())
        office::blockTerminationSignals();
    const std::string& registryPath = options.sRegistryPath;

    office::OfficeSetup setup;
    setup.registry =
        OUString::fromUtf8(registryPath.empty() ? office::defaultRegistryPath() : registryPath);
    setup.configuration = OUString::fromUtf8(configurationDirectory(options));
    orv::Reference<orv::XComponentContext> context;
    try
    {
        context = office::createOfficeContext(setup);
    }
    catch (const orv::Exception& e)
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "cannot start: %s", utf8(e.Message).c_str());
        return 1;
    }

    int status = 0;
    auto registration = office::createImplementationRegistration(context);
    {
        // The registry file is written once after all libraries, not once a library.
        auto* manager = dynamic_cast<office::ServiceManager*>(context->getServiceManager().get());
        office::HeldFlushes held(manager ? manager->getRegistry() : nullptr);
        for (const std::string& name : componentLibraries(office::programDirectory()))
            registerLibrary(registration, name);
        for (const std::string& file : options.aToRegister)
            if (!registerLibrary(registration, file))
                status = 1;
        try
        {
            held.release();
        }
        catch (const orv::Exception& e)
        {
            // As before, only a registration asked for fails the run; the program's own
            // libraries are registered again at the next start.
            osl::log(osl::LogLevel::Error, "quoroffice", "%s", utf8(e.Message).c_str());
            if (!options.aToRegister.empty())
                status = 1;
        }
    }

    if (options.bList)
        list(context);
    if (status == 0 && (!options.sAccept.empty() || !options.aDocuments.empty()))
    {
        const ProcessContext process(context);
        if (options.aDocuments.empty())
            status = office::serveOffice(context, options.sAccept, options.sAddressFile);
        else
            status = openDocuments(context, options);
    }
    orv::Reference<lang::XComponent>(context, orv::QUERY)->dispose();
    return status;
}
