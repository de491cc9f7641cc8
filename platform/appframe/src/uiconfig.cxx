// Reading a module's user interface configuration, and icons of the freedesktop themes.

#include <appframe/layoutmanager.hxx>
#include <appframe/uiconfig.hxx>

#include <basetools/stream.hxx>
#include <guikit/bitmapex.hxx>
#include <office/loader.hxx>

#include <filesystem>
#include <map>
#include <sstream>

namespace qfx
{
namespace
{
// The element kinds, their directories and their URL's prefix.
struct ElementDir
{
    // Name of the directory below the module's own directory.
    const char* pDirectory;
    // Put before a file's stem to form the element's URL.
    const char16_t* pPrefix;
};
// Load visits the kinds in this order. A file menubar/main.ui, for example, becomes
// private:resource/menubar/main.
constexpr ElementDir ELEMENT_DIRS[] = {
    {"menubar", u"private:resource/menubar/"},
    {"toolbar", TOOLBAR_PREFIX},
    {"statusbar", u"private:resource/statusbar/"},
    {"popupmenu", POPUPMENU_PREFIX},
};
constexpr char FILE_SUFFIX[] = ".ui";
// Labels may therefore contain spaces, but no tab.
constexpr char FIELD_SEPARATOR = '\t';
// Themes looked in, in order, and where they lie.
constexpr const char* ICON_THEMES[] = {"Adwaita", "hicolor"};
constexpr char ICON_ROOT[] = "/usr/share/icons/";

// Splits at each tab. An empty field in the middle is kept, so a tab pair yields an empty string,
// while a tab at the very end adds no further field.
std::vector<std::string> fieldsOf(const std::string& rLine)
{
    std::vector<std::string> aFields;
    std::string aField;
    std::istringstream aIn(rLine);
    while (std::getline(aIn, aField, FIELD_SEPARATOR))
        aFields.push_back(aField);
    return aFields;
}

rtl::OUString ustr(const std::string& s)
{
    return rtl::OUString::fromUtf8(s);
}

// An element file that cannot be read, or is no regular file, has no items, as an empty one.
std::string readFile(const std::filesystem::path& rPath)
{
    std::string aText;
    QvReadRegularFile(rPath.string(), aText);
    return aText;
}
} // namespace

// Reads one item per line into a tree. "Menu", a tab and "File" opens a submenu, the lines after
// it become its children, and "End" returns to the level above. Any line it cannot understand ends
// the parse with a UIConfigError naming rWhere and the line, so no half-read element is returned.
// An empty text gives an empty list.
std::vector<UIItem> UIConfiguration::Parse(const std::string& rText, const std::string& rWhere,
                                           Dock* pDock)
{
    std::vector<UIItem> aTop;
    // The menus being filled, innermost last.
    std::vector<std::vector<UIItem>*> aOpen{&aTop};
    std::istringstream aIn(rText);
    std::string aLine;
    int nLine = 0;
    // Throws, so the code after a call of fail may rely on the condition it tested. nLine is
    // captured by reference and names the line being read, counted from 1.
    auto fail = [&](const std::string& rWhy)
    { throw UIConfigError(rWhere + ":" + std::to_string(nLine) + ": " + rWhy); };
    while (std::getline(aIn, aLine))
    {
        ++nLine;
        // Files with CRLF line ends leave a carriage return behind, which would otherwise stick to
        // the last field.
        if (!aLine.empty() && aLine.back() == '\r')
            aLine.pop_back();
        // Only spaces count as indentation. A leading tab is a separator, so it makes the first
        // field empty and the line is refused as no command.
        const size_t nStart = aLine.find_first_not_of(' ');
        if (nStart == std::string::npos || aLine[nStart] == '#')
            continue;
        const std::vector<std::string> aFields = fieldsOf(aLine.substr(nStart));
        // The line has at least one character left here, so there is a first field.
        const std::string& rFirst = aFields[0];
        UIItem aItem;
        if (rFirst == "-")
            aItem.eKind = UIItem::Kind::Separator;
        else if (rFirst == "End")
        {
            // The outermost list is the last entry and must stay, since later items are added to
            // aOpen.back().
            if (aOpen.size() == 1)
                fail("End without a Menu");
            aOpen.pop_back();
            continue;
        }
        else if (rFirst == "Dock")
        {
            if (aFields.size() < 2 || (aFields[1] != "Top" && aFields[1] != "Bottom"))
                fail("Dock takes Top or Bottom");
            // The value is checked even when the caller passed no pDock. With several Dock lines
            // the last one counts, and none of them adds an item.
            if (pDock)
                *pDock = aFields[1] == "Top" ? Dock::Top : Dock::Bottom;
            continue;
        }
        else if (rFirst == "Menu")
        {
            if (aFields.size() < 2 || aFields[1].empty())
                fail("a Menu needs a label");
            aItem.eKind = UIItem::Kind::SubMenu;
            aItem.aLabel = ustr(aFields[1]);
        }
        else if (rFirst.rfind(".orv:", 0) == 0 || rFirst.rfind(".component:", 0) == 0)
        {
            if (aFields.size() < 2 || aFields[1].empty())
                fail("the command " + rFirst + " needs a label");
            aItem.aCommand = ustr(rFirst);
            aItem.aLabel = ustr(aFields[1]);
            // A third field that is absent or "*" leaves both width and icon unset, which lets a
            // fourth field follow without either.
            if (aFields.size() > 2 && aFields[2] != "*")
            {
                // A field width for a status bar, else an icon name.
                const bool bNumber = !aFields[2].empty() && aFields[2].find_first_not_of(
                                                                "0123456789") == std::string::npos;
                // At most five digits reach stol, so the largest value is 99999 and it cannot
                // overflow. "120" becomes a width of 120; "123456" and "zoom-in" are taken as icon
                // names.
                if (bNumber && aFields[2].size() <= 5)
                    aItem.nWidth = std::stol(aFields[2]);
                else
                    aItem.aIcon = ustr(aFields[2]);
            }
            if (aFields.size() > 3)
                aItem.aController = ustr(aFields[3]);
        }
        else
            fail("neither a command URL, '-', Menu nor End: " + rFirst);
        // Copied into the innermost open menu, or into the top list when no menu is open.
        aOpen.back()->push_back(aItem);
        // The pointer leads into the item just stored. It stays valid because the list holding
        // that item does not grow again until End has removed the pointer.
        if (aItem.eKind == UIItem::Kind::SubMenu)
            aOpen.push_back(&aOpen.back()->back().aChildren);
    }
    // Reached after the last line, so the message carries the number of the last line, not that of
    // the open Menu.
    if (aOpen.size() != 1)
        fail("a Menu without its End");
    return aTop;
}

// Reads the module's directory below rDirectory, one subdirectory per element kind. Missing
// subdirectories are skipped and give no elements, but a UIConfigError from Parse goes through to
// the caller, so one malformed file stops the whole load.
UIConfiguration UIConfiguration::Load(const std::string& rDirectory, const rtl::OUString& rModule)
{
    UIConfiguration aConfig;
    aConfig.maModule = rModule;
    const std::filesystem::path aModuleDir =
        std::filesystem::path(rDirectory) / rModule.toUtf8().getStr();
    std::error_code aError;
    for (const ElementDir& rDir : ELEMENT_DIRS)
    {
        const std::filesystem::path aDir = aModuleDir / rDir.pDirectory;
        if (!std::filesystem::is_directory(aDir, aError))
            continue;
        for (const auto& rEntry : std::filesystem::directory_iterator(aDir, aError))
        {
            const std::filesystem::path& rPath = rEntry.path();
            // Other suffixes, and directories that happen to end in .ui, are passed over.
            if (rPath.extension() != FILE_SUFFIX || !rEntry.is_regular_file(aError))
                continue;
            const rtl::OUString aURL = rtl::OUString(rDir.pPrefix) + ustr(rPath.stem().string());
            // Fresh for each file, so an element without a Dock line is docked at the top.
            Dock eDock = Dock::Top;
            aConfig.maElements[aURL] = Parse(readFile(rPath), rPath.string(), &eDock);
            aConfig.maDocks[aURL] = eDock;
        }
    }
    return aConfig;
}

UIConfiguration UIConfiguration::ForModule(const rtl::OUString& rModule)
{
    return Load(office::programDirectory() + "/uiconfig", rModule);
}

// The pointer leads into this configuration: it must not outlive it, and SetElement for the same
// URL changes what it shows.
const std::vector<UIItem>* UIConfiguration::GetElement(const rtl::OUString& rResourceURL) const
{
    auto it = maElements.find(rResourceURL);
    return it == maElements.end() ? nullptr : &it->second;
}

// An unknown URL gets the same answer as an element without a Dock line.
Dock UIConfiguration::GetDock(const rtl::OUString& rResourceURL) const
{
    auto it = maDocks.find(rResourceURL);
    return it == maDocks.end() ? Dock::Top : it->second;
}

// Adds or replaces the items only; a dock side read by Load stays as it was.
void UIConfiguration::SetElement(const rtl::OUString& rResourceURL, std::vector<UIItem> aItems)
{
    maElements[rResourceURL] = std::move(aItems);
}

// Looks for a PNG of exactly nSize in the theme directories. "go-up" at 16 is sought as go-up.png,
// then go-up-symbolic.symbolic.png, in each subdirectory of Adwaita/16x16, and in hicolor/16x16
// only when Adwaita gave no image.
Image FindThemeIcon(const rtl::OUString& rName, long nSize)
{
    // Failed searches are remembered as empty images too, so an unknown name costs one walk
    // through the directories. An icon installed later is not noticed while the process runs.
    static std::map<std::pair<rtl::OUString, long>, Image> aCache;
    const auto aKey = std::make_pair(rName, nSize);
    if (auto it = aCache.find(aKey); it != aCache.end())
        return it->second;
    Image aImage;
    const std::string aName = rName.toUtf8().getStr();
    const std::string aSize = std::to_string(nSize) + "x" + std::to_string(nSize);
    std::error_code aError;
    // A name may be a full icon or, as Adwaita ships its action icons, a symbolic one.
    const std::string aFiles[] = {aName + ".png", aName + "-symbolic.symbolic.png"};
    for (const char* pTheme : ICON_THEMES)
    {
        const std::filesystem::path aDir = std::filesystem::path(ICON_ROOT) / pTheme / aSize;
        // An empty name or one with a slash is no plain file name, so no theme is searched and the
        // empty image is cached.
        if (aName.empty() || aName.find('/') != std::string::npos ||
            !std::filesystem::is_directory(aDir, aError))
            continue;
        for (const auto& rContext : std::filesystem::directory_iterator(aDir, aError))
            for (const std::string& rFile : aFiles)
                if (!aImage && std::filesystem::is_regular_file(rContext.path() / rFile, aError))
                    aImage = Image(BitmapEx::FromPNGFile((rContext.path() / rFile).string()));
        // The first theme that has the icon wins.
        if (!!aImage)
            break;
    }
    aCache.emplace(aKey, aImage);
    return aImage;
}
} // namespace qfx
