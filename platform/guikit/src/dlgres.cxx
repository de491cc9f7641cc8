// Reading window resources: the text form is parsed whole before any control is made, so a
// bad resource creates nothing and says which item is wrong.

#include <guikit/dlgres.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/menu.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/status.hxx>
#include <guikit/tabctrl.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/treelist.hxx>

#include <basetools/resmgr.hxx>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr long MAX_COORD = 10000;

struct ItemDesc
{
    std::string aKind;
    std::vector<long> aNumbers;
    std::u16string aText;
    bool bHasText = false;
    std::vector<std::string> aFlags;
};

[[noreturn]] void fail(const std::string& rLabel, size_t nItem, const std::string& rWhy)
{
    throw DialogResourceError(rLabel + ": item " + std::to_string(nItem) + ": " + rWhy);
}

// Splits into items (by line break or ';' outside quotes) and each item into its parts.
std::vector<ItemDesc> tokenize(std::u16string_view aText, const std::string& rLabel)
{
    std::vector<ItemDesc> aItems;
    ItemDesc aCur;
    bool bAny = false;
    size_t i = 0;
    auto finishItem = [&]
    {
        if (bAny)
            aItems.push_back(std::move(aCur));
        aCur = ItemDesc();
        bAny = false;
    };
    while (i < aText.size())
    {
        char16_t c = aText[i];
        if (c == '\n' || c == ';')
        {
            finishItem();
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++i;
            continue;
        }
        size_t nItem = aItems.size() + 1;
        if (c == '"')
        {
            if (aCur.bHasText)
                fail(rLabel, nItem, "more than one text");
            ++i;
            std::u16string aStr;
            bool bClosed = false;
            while (i < aText.size())
            {
                char16_t d = aText[i++];
                if (d == '\\' && i < aText.size() && (aText[i] == '"' || aText[i] == '\\'))
                {
                    aStr += aText[i++];
                    continue;
                }
                if (d == '"')
                {
                    bClosed = true;
                    break;
                }
                if (d == '\n')
                    break;
                aStr += d;
            }
            if (!bClosed)
                fail(rLabel, nItem, "text without its closing quote");
            aCur.aText = aStr;
            aCur.bHasText = true;
            bAny = true;
            continue;
        }
        std::string aWord;
        while (i < aText.size() && aText[i] != ' ' && aText[i] != '\t' && aText[i] != '\n' &&
               aText[i] != ';' && aText[i] != '\r' && aText[i] != '"')
        {
            if (aText[i] > 0x7E)
                fail(rLabel, nItem, "a character that belongs in quotes");
            aWord += char(aText[i++]);
        }
        bAny = true;
        if (aCur.aKind.empty())
        {
            aCur.aKind = aWord;
            continue;
        }
        if (aWord[0] >= '0' && aWord[0] <= '9')
        {
            if (!aCur.aFlags.empty() || aCur.bHasText)
                fail(rLabel, nItem, "a number after the text or the flags");
            long n = 0;
            for (char d : aWord)
            {
                if (d < '0' || d > '9')
                    fail(rLabel, nItem, "bad number '" + aWord + "'");
                n = n * 10 + (d - '0');
                if (n > 65535)
                    fail(rLabel, nItem, "number out of range '" + aWord + "'");
            }
            aCur.aNumbers.push_back(n);
            continue;
        }
        aCur.aFlags.push_back(aWord);
    }
    finishItem();
    return aItems;
}

using Factory = std::function<Window*(Window*, WinBits)>;

const std::map<std::string, Factory>& factories()
{
    static const std::map<std::string, Factory> aMap = {
        {"Window", [](Window* p, WinBits n) { return new Window(p, n); }},
        {"FixedText", [](Window* p, WinBits n) { return new FixedText(p, n); }},
        {"FixedLine", [](Window* p, WinBits n) { return new FixedLine(p, n); }},
        {"PushButton", [](Window* p, WinBits n) { return new PushButton(p, n | WB_TABSTOP); }},
        {"OKButton", [](Window* p, WinBits n) { return new OKButton(p, n | WB_TABSTOP); }},
        {"CancelButton", [](Window* p, WinBits n) { return new CancelButton(p, n | WB_TABSTOP); }},
        {"HelpButton", [](Window* p, WinBits n) { return new HelpButton(p, n | WB_TABSTOP); }},
        {"CheckBox", [](Window* p, WinBits n) { return new CheckBox(p, n | WB_TABSTOP); }},
        {"RadioButton", [](Window* p, WinBits n) { return new RadioButton(p, n | WB_TABSTOP); }},
        {"Edit", [](Window* p, WinBits n) { return new Edit(p, n | WB_TABSTOP); }},
        {"MultiLineEdit",
         [](Window* p, WinBits n) { return new MultiLineEdit(p, n | WB_TABSTOP); }},
        {"ListBox", [](Window* p, WinBits n) { return new ListBox(p, n | WB_TABSTOP); }},
        {"MultiListBox", [](Window* p, WinBits n) { return new MultiListBox(p, n | WB_TABSTOP); }},
        {"ComboBox", [](Window* p, WinBits n) { return new ComboBox(p, n | WB_TABSTOP); }},
        {"SpinField", [](Window* p, WinBits n) { return new SpinField(p, n | WB_TABSTOP); }},
        {"NumericField", [](Window* p, WinBits n) { return new NumericField(p, n | WB_TABSTOP); }},
        {"MetricField", [](Window* p, WinBits n) { return new MetricField(p, n | WB_TABSTOP); }},
        {"ScrollBar", [](Window* p, WinBits n) { return new ScrollBar(p, n); }},
        {"TabControl", [](Window* p, WinBits n) { return new TabControl(p, n | WB_TABSTOP); }},
        {"ToolBox", [](Window* p, WinBits n) { return new ToolBox(p, n); }},
        {"StatusBar", [](Window* p, WinBits n) { return new StatusBar(p, n); }},
        {"TreeListBox", [](Window* p, WinBits n) { return new QvTreeListBox(p, n | WB_TABSTOP); }},
    };
    return aMap;
}

WinBits flagBits(const ItemDesc& rItem, const std::string& rLabel, size_t nItem, bool& rHidden,
                 bool& rDisabled, bool& rTriState)
{
    static const std::map<std::string, WinBits> aBits = {
        {"tabstop", WB_TABSTOP}, {"notabstop", WB_NOTABSTOP}, {"default", WB_DEFBUTTON},
        {"group", WB_GROUP},     {"readonly", WB_READONLY},   {"border", WB_BORDER},
        {"vert", WB_VERT},       {"horz", WB_HORZ},           {"dropdown", WB_DROPDOWN},
    };
    WinBits n = 0;
    for (const std::string& rFlag : rItem.aFlags)
    {
        if (rFlag == "hidden")
            rHidden = true;
        else if (rFlag == "disabled")
            rDisabled = true;
        else if (rFlag == "tristate")
            rTriState = true;
        else if (auto it = aBits.find(rFlag); it != aBits.end())
            n |= it->second;
        else
            fail(rLabel, nItem, "unknown flag '" + rFlag + "'");
    }
    return n;
}

Size toPixel(long nWidth, long nHeight)
{
    return OutputDevice::GetDefaultDevice()->LogicToPixel(Size(nWidth, nHeight),
                                                          MapMode(MAP_APPFONT));
}
} // namespace

WindowResourceHeader BuildWindowFromResourceText(Window& rParent, std::u16string_view aText,
                                                 const std::string& rLabel,
                                                 std::string_view aAcceptedKinds)
{
    std::vector<ItemDesc> aItems = tokenize(aText, rLabel);
    if (aItems.empty())
        throw DialogResourceError(rLabel + ": empty window resource");

    // Check everything before creating anything.
    const ItemDesc& rHead = aItems.front();
    std::string aAccepted = "," + std::string(aAcceptedKinds) + ",";
    if (aAccepted.find("," + rHead.aKind + ",") == std::string::npos)
        fail(rLabel, 1,
             "'" + rHead.aKind + "' where one of " + std::string(aAcceptedKinds) + " was expected");
    if (rHead.aNumbers.size() != 2)
        fail(rLabel, 1, "the window needs a width and a height");
    bool bHidden = false, bDisabled = false, bTriState = false;
    flagBits(rHead, rLabel, 1, bHidden, bDisabled, bTriState);
    std::map<long, size_t> aIds;
    bool bAfterTabControl = false;
    for (size_t i = 1; i < aItems.size(); ++i)
    {
        const ItemDesc& r = aItems[i];
        if (r.aKind == "Page")
        {
            if (!bAfterTabControl)
                fail(rLabel, i + 1, "a page without a tab control before it");
            if (r.aNumbers.size() != 1 || r.aNumbers[0] == 0 || !r.aFlags.empty())
                fail(rLabel, i + 1, "a page needs an id (1..65535) and a text");
            continue;
        }
        if (!factories().count(r.aKind))
            fail(rLabel, i + 1, "unknown control kind '" + r.aKind + "'");
        bAfterTabControl = r.aKind == "TabControl";
        if (r.aNumbers.size() != 5)
            fail(rLabel, i + 1, "a control needs an id, x, y, width and height");
        if (r.aNumbers[0] == 0)
            fail(rLabel, i + 1, "id 0 is not an id");
        for (size_t k = 1; k < 5; ++k)
            if (r.aNumbers[k] > MAX_COORD)
                fail(rLabel, i + 1, "position or size beyond " + std::to_string(MAX_COORD));
        if (!aIds.emplace(r.aNumbers[0], i).second)
            fail(rLabel, i + 1, "id " + std::to_string(r.aNumbers[0]) + " given twice");
        bool bH = false, bD = false, bT = false;
        flagBits(r, rLabel, i + 1, bH, bD, bT);
    }

    WindowResourceHeader aHeader;
    aHeader.aKind = rHead.aKind;
    Size aSize = toPixel(rHead.aNumbers[0], rHead.aNumbers[1]);
    aHeader.nWidth = aSize.Width();
    aHeader.nHeight = aSize.Height();
    aHeader.aTitle = rtl::OUString(rHead.aText.data(), sal_Int32(rHead.aText.size()));
    aHeader.bHidden = bHidden;

    TabControl* pLastTab = nullptr;
    for (size_t i = 1; i < aItems.size(); ++i)
    {
        const ItemDesc& r = aItems[i];
        rtl::OUString aText(r.aText.data(), sal_Int32(r.aText.size()));
        if (r.aKind == "Page")
        {
            pLastTab->InsertPage(sal_uInt16(r.aNumbers[0]), aText);
            continue;
        }
        bool bH = false, bD = false, bT = false;
        WinBits nBits = flagBits(r, rLabel, i + 1, bH, bD, bT);
        if (nBits & WB_NOTABSTOP)
            nBits &= ~WB_TABSTOP;
        Window* pControl = factories().at(r.aKind)(&rParent, nBits);
        if (nBits & WB_NOTABSTOP)
            pControl->SetStyle(pControl->GetStyle() & ~WB_TABSTOP);
        pControl->SetId(sal_uInt16(r.aNumbers[0]));
        Point aPos(toPixel(r.aNumbers[1], r.aNumbers[2]).Width(),
                   toPixel(r.aNumbers[1], r.aNumbers[2]).Height());
        pControl->SetPosSizePixel(aPos, toPixel(r.aNumbers[3], r.aNumbers[4]));
        if (r.bHasText)
            pControl->SetText(aText);
        if (bT)
            if (auto* pCheck = dynamic_cast<CheckBox*>(pControl))
                pCheck->EnableTriState();
        if (bD)
            pControl->Disable();
        if (!bH)
            pControl->Show();
        pLastTab = dynamic_cast<TabControl*>(pControl);
    }
    return aHeader;
}

namespace
{
// Menus are built recursively; no menu a person uses nests deeper.
constexpr size_t MAX_MENU_DEPTH = 8;

// Inserts the items from position i up to the matching "End" (or the end), sub menus owned.
size_t insertMenuItems(Menu& rMenu, const std::vector<ItemDesc>& rItems, size_t i)
{
    static const std::map<std::string, MenuItemBits> aBits = {
        {"checkable", MIB_CHECKABLE}, {"radio", MIB_RADIOCHECK}, {"autocheck", MIB_AUTOCHECK}};
    for (; i < rItems.size(); ++i)
    {
        const ItemDesc& r = rItems[i];
        if (r.aKind == "End")
            return i;
        if (r.aKind == "Separator")
        {
            rMenu.InsertSeparator();
            continue;
        }
        MenuItemBits nBits = 0;
        bool bDisabled = false;
        std::string aCommand, aHelpId;
        for (const std::string& rFlag : r.aFlags)
        {
            if (rFlag.rfind("command=", 0) == 0)
                aCommand = rFlag.substr(8);
            else if (rFlag.rfind("helpid=", 0) == 0)
                aHelpId = rFlag.substr(7);
            else
                rFlag == "disabled" ? void(bDisabled = true) : void(nBits |= aBits.at(rFlag));
        }
        const sal_uInt16 nId = sal_uInt16(r.aNumbers[0]);
        rMenu.InsertItem(nId, rtl::OUString(r.aText.data(), sal_Int32(r.aText.size())), nBits);
        if (!aCommand.empty())
            rMenu.SetItemCommand(nId, rtl::OUString::createFromAscii(aCommand.c_str()));
        if (!aHelpId.empty())
            rMenu.SetHelpId(nId, aHelpId);
        if (bDisabled)
            rMenu.EnableItem(nId, false);
        if (r.aKind == "Popup")
        {
            auto pSub = std::make_unique<PopupMenu>();
            i = insertMenuItems(*pSub, rItems, i + 1);
            rMenu.SetOwnedPopupMenu(nId, std::move(pSub));
        }
    }
    return i;
}
} // namespace

void BuildMenuFromResourceText(Menu& rMenu, std::u16string_view aText, const std::string& rLabel)
{
    std::vector<ItemDesc> aItems = tokenize(aText, rLabel);
    if (aItems.empty() || aItems.front().aKind != "Menu")
        fail(rLabel, 1, "a menu resource starts with Menu");
    std::map<long, size_t> aIds;
    size_t nDepth = 0;
    for (size_t i = 1; i < aItems.size(); ++i)
    {
        const ItemDesc& r = aItems[i];
        const bool bBare = r.aNumbers.empty() && !r.bHasText && r.aFlags.empty();
        if (r.aKind == "Separator" && bBare)
            continue;
        if (r.aKind == "End" && bBare)
        {
            if (nDepth == 0)
                fail(rLabel, i + 1, "End without its Popup");
            --nDepth;
            continue;
        }
        if (r.aKind != "Item" && r.aKind != "Popup")
            fail(rLabel, i + 1, "unknown menu item kind '" + r.aKind + "'");
        if (r.aNumbers.size() != 1 || r.aNumbers[0] == 0)
            fail(rLabel, i + 1, "a menu item needs an id (1..65535)");
        if (!aIds.emplace(r.aNumbers[0], i).second)
            fail(rLabel, i + 1, "id " + std::to_string(r.aNumbers[0]) + " given twice");
        for (const std::string& rFlag : r.aFlags)
            if (rFlag != "disabled" && rFlag != "checkable" && rFlag != "radio" &&
                rFlag != "autocheck" && !(rFlag.rfind("command=", 0) == 0 && rFlag.size() > 8) &&
                !(rFlag.rfind("helpid=", 0) == 0 && rFlag.size() > 7))
                fail(rLabel, i + 1, "unknown flag '" + rFlag + "'");
        if (r.aKind == "Popup" && ++nDepth > MAX_MENU_DEPTH)
            fail(rLabel, i + 1, "sub menus nest deeper than " + std::to_string(MAX_MENU_DEPTH));
    }
    if (nDepth != 0)
        fail(rLabel, aItems.size(), "a Popup has no End");
    insertMenuItems(rMenu, aItems, 1);
}

rtl::OUString ReadWindowResource(const ResId& rResId, std::string& rLabel)
{
    ResMgr* pMgr = rResId.GetResMgr();
    rLabel =
        (pMgr ? pMgr->GetModuleName() : std::string("?")) + ":" + std::to_string(rResId.GetId());
    if (!pMgr)
        throw DialogResourceError(rLabel + ": no resource manager");
    bool bFound = false;
    rtl::OUString aText = pMgr->ReadString(rResId.GetId(), &bFound);
    if (!bFound)
        throw DialogResourceError(rLabel + ": no such resource");
    return aText;
}
