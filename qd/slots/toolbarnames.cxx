// The tool bar names: each name as a string built once, and the URL prefix the layout manager knows
// them by.

#include <slots/toolbarnames.hxx>

namespace qd
{
using rtl::OUString;

// Built at load in this order, the prefix last.
const OUString MainToolBarName(u"toolbar");
const OUString OptionsToolBarName(u"optionsbar");
const OUString CommonTaskToolBarName(u"commontaskbar");
const OUString ViewerToolBarName(u"viewerbar");
const OUString SlideSorterToolBarName(u"slideviewtoolbar");
const OUString SlideSorterObjectBarName(u"slideviewobjectbar");
const OUString OutlineToolBarName(u"outlinetoolbar");
const OUString MasterViewToolBarName(u"masterviewtoolbar");
const OUString DrawingObjectBarName(u"drawingobjectbar");
const OUString GluePointsObjectBarName(u"gluepointsobjectbar");
const OUString TextObjectBarName(u"textobjectbar");
const OUString BezierObjectBarName(u"bezierobjectbar");
const OUString GraphicObjectBarName(u"graphicobjectbar");
const OUString MediaObjectBarName(u"mediaobjectbar");
const OUString TableObjectBarName(u"tableobjectbar");
const OUString ToolBarResourcePrefix(u"private:resource/toolbar/");

namespace
{
// Pairs a shell id with the address of its tool bar's name. Storing the address and not a copy
// keeps the table independent of when the strings themselves are built.
struct ShellToolBar
{
    sal_uInt16 nShellId;
    const OUString* pName;
};

// Both lookups below read this one table, so a new object bar needs a single row and the two
// directions cannot disagree. Ids and names must each be unique, as the first match is returned.
const ShellToolBar OBJECT_BAR_SHELLS[] = {
    {23015, &BezierObjectBarName},  {23016, &TextObjectBarName},  {23018, &TableObjectBarName},
    {23030, &GraphicObjectBarName}, {23031, &MediaObjectBarName},
};
} // namespace

// "tableobjectbar" becomes "private:resource/toolbar/tableobjectbar". The name is not checked, so
// an empty one gives the bare prefix.
OUString GetToolBarResourceURL(const OUString& rsName)
{
    return ToolBarResourcePrefix + rsName;
}

OUString GetObjectBarToolBarName(sal_uInt16 nShellId)
{
    for (const ShellToolBar& r : OBJECT_BAR_SHELLS)
        if (r.nShellId == nShellId)
            return *r.pName;
    // An empty result means that the shell has no tool bar here; test for it before building a
    // URL.
    return OUString();
}

sal_uInt16 GetToolBarObjectBarShell(const OUString& rsName)
{
    for (const ShellToolBar& r : OBJECT_BAR_SHELLS)
        if (*r.pName == rsName)
            return r.nShellId;
    // 0 can stand for "none" because no row uses it as an id. "slideviewobjectbar" ends here
    // despite its name, as it has no row.
    return 0;
}

std::vector<OUString> GetMainViewShellToolBars(sal_Int32 nViewShellType)
{
    switch (nViewShellType)
    {
    case 1:
        return {MainToolBarName, OptionsToolBarName, ViewerToolBarName};
    case 2:
    // Types 2, 3 and 4 share one list, which is that of type 1 with the common task bar put in
    // before the viewer bar.
    case 3:
    case 4:
        return {MainToolBarName, OptionsToolBarName, CommonTaskToolBarName, ViewerToolBarName};
    case 5:
        return {OutlineToolBarName, ViewerToolBarName};
    case 6:
        return {ViewerToolBarName, SlideSorterToolBarName, SlideSorterObjectBarName};
    // An unknown type gets an empty list, so a loop over the result simply does nothing.
    default:
        return {};
    }
}
} // namespace qd
