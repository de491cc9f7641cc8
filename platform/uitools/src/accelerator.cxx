// Accelerator tables: parsing the module's file and looking key chords up.

#include <uitools/accelerator.hxx>

#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/exception.hxx>

#include <cstdio>
#include <dlfcn.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;

namespace qvt
{
namespace
{
struct NamedKey
{
    const char* pName;
    sal_uInt16 nCode;
};

constexpr NamedKey NAMED_KEYS[] = {
    {"Delete", KEY_DELETE},
    {"Insert", KEY_INSERT},
    {"Return", KEY_RETURN},
    {"Escape", KEY_ESCAPE},
    {"Tab", KEY_TAB},
    {"Space", KEY_SPACE},
    {"Backspace", KEY_BACKSPACE},
    {"Home", KEY_HOME},
    {"End", KEY_END},
    {"PageUp", KEY_PAGEUP},
    {"PageDown", KEY_PAGEDOWN},
    {"Up", KEY_UP},
    {"Down", KEY_DOWN},
    {"Left", KEY_LEFT},
    {"Right", KEY_RIGHT},
    {"Plus", KEY_ADD},
    {"Minus", KEY_SUBTRACT},
    {"Multiply", KEY_MULTIPLY},
    {"Divide", KEY_DIVIDE},
    {"BracketLeft", KEY_BRACKETLEFT},
    {"BracketRight", KEY_BRACKETRIGHT},
};

constexpr int FUNCTION_KEYS = 24;

sal_uInt16 codeOf(const std::string& rKey)
{
    if (rKey.size() == 1 && rKey[0] >= 'A' && rKey[0] <= 'Z')
        return sal_uInt16(KEY_A + (rKey[0] - 'A'));
    if (rKey.size() == 1 && rKey[0] >= '0' && rKey[0] <= '9')
        return sal_uInt16(KEY_0 + (rKey[0] - '0'));
    if (rKey.size() >= 2 && rKey[0] == 'F' &&
        rKey.find_first_not_of("0123456789", 1) == std::string::npos)
    {
        const int n = std::stoi(rKey.substr(1));
        return n >= 1 && n <= FUNCTION_KEYS ? sal_uInt16(KEY_F1 + n - 1) : 0;
    }
    for (const NamedKey& r : NAMED_KEYS)
        if (rKey == r.pName)
            return r.nCode;
    return 0;
}

// The directory of the share tree: beside the program directory that holds this library.
std::string shareDirectory()
{
    Dl_info aInfo;
    if (!dladdr(reinterpret_cast<void*>(&shareDirectory), &aInfo) || !aInfo.dli_fname)
        return "share";
    std::string aLib = aInfo.dli_fname;
    const size_t nSlash = aLib.rfind('/');
    return (nSlash == std::string::npos ? std::string(".") : aLib.substr(0, nSlash)) + "/../share";
}
} // namespace

KeyCode AcceleratorTable::KeyFromName(const std::string& rName)
{
    sal_uInt16 nModifiers = 0;
    size_t nStart = 0;
    for (;;)
    {
        const size_t nPlus = rName.find('+', nStart);
        // "Ctrl+Plus" names the plus key by name, so a "+" always separates.
        if (nPlus == std::string::npos)
            break;
        const std::string aModifier = rName.substr(nStart, nPlus - nStart);
        if (aModifier == "Ctrl")
            nModifiers |= KEY_MOD1;
        else if (aModifier == "Shift")
            nModifiers |= KEY_SHIFT;
        else if (aModifier == "Alt")
            nModifiers |= KEY_MOD2;
        else
            return KeyCode();
        nStart = nPlus + 1;
    }
    const sal_uInt16 nCode = codeOf(rName.substr(nStart));
    return nCode ? KeyCode(nCode, nModifiers) : KeyCode();
}

AcceleratorTable AcceleratorTable::Parse(const std::string& rText, const std::string& rSource)
{
    AcceleratorTable aTable;
    std::istringstream aIn(rText);
    std::string aLine;
    for (int nLine = 1; std::getline(aIn, aLine); ++nLine)
    {
        if (!aLine.empty() && aLine.back() == '\r')
            aLine.pop_back();
        if (aLine.empty() || aLine[0] == '#')
            continue;
        const std::string aWhere = rSource + ":" + std::to_string(nLine) + ": ";
        const size_t nTab = aLine.find('\t');
        if (nTab == std::string::npos)
            throw AcceleratorError(aWhere + "a key and a command, separated by a tab");
        const std::string aKeyName = aLine.substr(0, nTab);
        const std::string aCommand = aLine.substr(nTab + 1);
        const KeyCode aKey = KeyFromName(aKeyName);
        if (!aKey.GetCode())
            throw AcceleratorError(aWhere + "no key is named \"" + aKeyName + "\"");
        if (aCommand.rfind(".orv:", 0) != 0 || aCommand.size() == 5 ||
            aCommand.find_first_of(" \t") != std::string::npos)
            throw AcceleratorError(aWhere + "\"" + aCommand + "\" is no .orv: command");
        if (aTable.maByKey.count(aKey.GetFullCode()))
            throw AcceleratorError(aWhere + aKeyName + " is bound twice");
        aTable.maByKey[aKey.GetFullCode()] = aTable.maEntries.size();
        aTable.maEntries.push_back({aKeyName, aKey, rtl::OUString::fromUtf8(aCommand)});
    }
    return aTable;
}

const AcceleratorTable& AcceleratorTable::ForModule(const std::string& rModule)
{
    static std::mutex aMutex;
    static std::map<std::string, std::unique_ptr<AcceleratorTable>> aTables;
    std::lock_guard aGuard(aMutex);
    std::unique_ptr<AcceleratorTable>& rpTable = aTables[rModule];
    if (rpTable)
        return *rpTable;
    rpTable = std::make_unique<AcceleratorTable>();
    const std::string aPath = shareDirectory() + "/uiconfig/" + rModule + "/accelerator.tsv";
    std::ifstream aFile(aPath);
    if (!aFile)
    {
        std::fprintf(stderr, "uitools: no accelerator table %s: keys run no commands\n",
                     aPath.c_str());
        return *rpTable;
    }
    std::ostringstream aText;
    aText << aFile.rdbuf();
    try
    {
        *rpTable = Parse(aText.str(), aPath);
    }
    catch (const AcceleratorError& e)
    {
        std::fprintf(stderr, "uitools: %s\n", e.what());
    }
    return *rpTable;
}

rtl::OUString AcceleratorTable::GetCommand(const KeyCode& rKey) const
{
    const auto it = maByKey.find(rKey.GetFullCode() & (KEY_CODE | KEY_MODTYPE));
    return it == maByKey.end() ? rtl::OUString() : maEntries[it->second].aCommand;
}

namespace
{
// The modules whose windows live in component frames, by a service their controllers support.
constexpr std::pair<const char16_t*, const char*> CONTROLLER_MODULES[] = {
    {u"com.tav.quor.qdb.DataSourceBrowser", "dbbrowser"},
    {u"com.tav.quor.qdb.TableDesign", "dbtdesign"},
    {u"com.tav.quor.qdb.QueryDesign", "dbquery"},
    {u"com.tav.quor.qdb.ViewDesign", "dbquery"},
    {u"com.tav.quor.qdb.RelationDesign", "dbrelation"},
    {u"com.tav.quor.qdb.ReportDesign", "dbreport"},
    {u"com.tav.quor.qdb.application.DefaultViewController", "dbapp"},
};
} // namespace

std::unique_ptr<AcceleratorExecute> AcceleratorExecute::createAcceleratorHelper()
{
    return std::unique_ptr<AcceleratorExecute>(new AcceleratorExecute);
}

std::string
AcceleratorExecute::ModuleOfController(const orv::Reference<frame::XController>& xController)
{
    const orv::Reference<lang::XServiceInfo> xInfo(xController, orv::QUERY);
    if (!xInfo.is())
        return std::string();
    for (const auto& [pService, pModule] : CONTROLLER_MODULES)
        if (xInfo->supportsService(rtl::OUString(pService)))
            return pModule;
    return std::string();
}

void AcceleratorExecute::init(const orv::Reference<lang::XMultiServiceFactory>& xORB,
                              const orv::Reference<frame::XFrame>& xFrame)
{
    mxFrame = xFrame;
    mpTable = nullptr;
    if (!xFrame.is())
        return;
    const std::string aModule = ModuleOfController(xFrame->getController());
    if (!aModule.empty())
        mpTable = &AcceleratorTable::ForModule(aModule);
    if (xORB.is() && !mxURLTransformer.is())
    {
        try
        {
            mxURLTransformer.set(xORB->createInstance(u"com.tav.quor.util.URLTransformer"),
                                 orv::QUERY);
        }
        catch (const orv::Exception&)
        {
            // Without a transformer commands go out as their complete text.
            cppo::logDroppedException();
        }
    }
}

rtl::OUString AcceleratorExecute::findCommand(const KeyCode& rKey) const
{
    return mpTable && mxFrame.is() ? mpTable->GetCommand(rKey) : rtl::OUString();
}

bool AcceleratorExecute::execute(const KeyCode& rKey)
{
    if (!mpTable || !mxFrame.is())
        return false;
    const rtl::OUString aCommand = mpTable->GetCommand(rKey);
    if (aCommand.isEmpty())
        return false;
    util::URL aURL;
    aURL.Complete = aCommand;
    if (mxURLTransformer.is())
        mxURLTransformer->parseStrict(aURL);
    orv::Reference<frame::XDispatchProvider> xProvider(mxFrame, orv::QUERY);
    if (!xProvider.is())
        xProvider.set(mxFrame->getController(), orv::QUERY);
    if (!xProvider.is())
        return false;
    const orv::Reference<frame::XDispatch> xDispatch = xProvider->queryDispatch(aURL, {}, 0);
    if (!xDispatch.is())
        return false;
    // Held here: the command may close the window, its frame and this helper's owner.
    xDispatch->dispatch(aURL, {});
    return true;
}
} // namespace qvt
