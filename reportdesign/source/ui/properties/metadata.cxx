// The report inspector's property records, sorted by name once, and the texts behind the
// report module's resource ids that the inspector and its windows show.
#include <properties/metadata.hxx>

#include <algorithm>
#include <map>
#include <mutex>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace inspection = com::tav::quor::inspection;
using rtl::OUString;

namespace
{
struct ResourceText
{
    sal_uInt16 nId;
    const char16_t* pText;
};

// reportResourceText searches this from the top, so the order is free, but of two entries with the
// same id only the first is ever found. A record whose resource id has no entry here gets an empty
// display name. A placeholder such as the %1 in "Group: %1" is handed out unfilled.
const ResourceText g_aTexts[] = {
    {30846, u"Force New Page"},
    {30847, u"New Row Or Column"},
    {30848, u"Keep Together"},
    {30849, u"Can Grow"},
    {30850, u"Can Shrink"},
    {30851, u"Repeat Section"},
    {30891, u"Preserve as Link"},
    {30873, u"Visible"},
    {30876, u"Group keep together"},
    {30878, u"Page header"},
    {30879, u"Page footer"},
    {30893, u"Position X"},
    {30894, u"Position Y"},
    {30895, u"Width"},
    {30896, u"Height"},
    {30903, u"Formula"},
    {30862, u"Print repeated values"},
    {30863, u"Conditional Print Expression"},
    {30904, u"Initial value"},
    {30865, u"Start new column"},
    {30910, u"Data Field Type"},
    {30888, u"Data field"},
    {30889, u"Font"},
    {30870, u"Print When Group Change"},
    {30898, u"Deep traversing"},
    {30899, u"Pre evaluation"},
    {30855, u"Background Transparent"},
    {30856, u"Background Transparent"},
    {30861, u"Background color"},
    {30908, u"Function"},
    {30909, u"Scope"},
    {30867, u"Reset page number"},
    {30912, u"Chart"},
    {30913, u"Link master fields"},
    {30914, u"Link slave fields"},
    {30918, u"Preview Row(s)"},
    {30915, u"The chart's rows follow the report's: a chart column (detail) takes the value of "
            u"the report column (master) beside it."},
    {30916, u"Chart"},
    {30917, u"Report"},
    {30921, u"Area"},
    {30911, u"Export as"},
    {RID_STR_PROPTITLE_GENERAL, u"General"},
    {RID_STR_PROPTITLE_DATA, u"Data"},
    {RID_STR_OVERLAP_OTHER_CONTROL, u"The control overlaps another control of the section."},
    {RID_STR_ILLEGAL_POSITION, u"The position lies outside the section."},
    {RID_STR_SCOPE_GROUP, u"Group: %1"},
    {RID_STR_FIELDSELECTION, u"Add field:"},
    {RID_STR_INSERT, u"Insert"},
};

struct StringList
{
    sal_uInt16 nId;
    std::vector<const char16_t*> aEntries;
};

// The vectors make this array run-time data, filled during static initialisation, unlike the plain
// tables around it. A static initialiser in another source file must therefore not call
// loadStringList, as the lists may not exist yet. Within a list only the position identifies an
// entry: "No" is 0 and "Yes" is 1.
const StringList g_aLists[] = {
    {RID_STRLIST_BOOLEAN, {u"No", u"Yes"}},
    {RID_STRLIST_FORCENEWPAGE,
     {u"None", u"Before Section", u"After Section", u"Before & After Section"}},
    {RID_STRLIST_GROUPKEEPTOGETHER_CONST, {u"No", u"Whole Group", u"With First Detail"}},
    {RID_STRLIST_GROUPKEEPTOGETHER, {u"Per Page", u"Per Column"}},
    {RID_STRLIST_REPORTPRINTOPTION,
     {u"All Pages", u"Not With Report Header", u"Not With Report Footer",
      u"Not With Report Header/Footer"}},
    {RID_STRLIST_TYPE, {u"Field or Formula", u"Function", u"Counter", u"User defined Function"}},
};

// nFlags adds up PropertyUIFlag bits: 8 is composeable alone, 40 is 8 + 32 and marks a data
// property too. Since an id is a position, a record put in the middle renumbers all after it, and
// the PropertyId enumerators must move with it: ChartType stands 34th and PROPERTY_ID_CHARTTYPE is
// 34.
struct Record
{
    const char16_t* pName;
    sal_uInt16 nResource;
    sal_uInt32 nHelpId;
    sal_uInt32 nFlags;
};

// In property id order: the id is the position plus one.
const Record g_aRecords[] = {
    {u"ForceNewPage", 30846, 64477, 8},
    {u"NewRowOrCol", 30847, 64478, 8},
    {u"KeepTogether", 30848, 64479, 8},
    {u"CanGrow", 30849, 64480, 8},
    {u"CanShrink", 30850, 64481, 8},
    {u"RepeatSection", 30851, 64482, 8},
    {u"PreserveIRI", 30891, 64526, 8},
    {u"Visible", 30873, 64504, 8},
    {u"GroupKeepTogether", 30876, 64505, 8},
    {u"PageHeaderOption", 30878, 64506, 8},
    {u"PageFooterOption", 30879, 64507, 8},
    {u"PositionX", 30893, 64512, 8},
    {u"PositionY", 30894, 64513, 8},
    {u"Width", 30895, 64514, 8},
    {u"Height", 30896, 64515, 8},
    {u"Formula", 30903, 64522, 8},
    {u"PrintRepeatedValues", 30862, 64493, 8},
    {u"ConditionalPrintExpression", 30863, 64494, 8},
    {u"InitialFormula", 30904, 64523, 8},
    {u"StartNewColumn", 30865, 64496, 8},
    {u"Type", 30910, 64485, 40},
    {u"DataField", 30888, 64510, 40},
    {u"CharFontName", 30889, 64524, 8},
    {u"PrintWhenGroupChange", 30870, 64501, 8},
    {u"DeepTraversing", 30898, 64518, 8},
    {u"PreEvaluated", 30899, 64519, 8},
    {u"BackTransparent", 30855, 64527, 8},
    {u"ControlBackgroundTransparent", 30856, 64528, 8},
    {u"BackColor", 30861, 64511, 8},
    {u"ControlBackground", 30861, 64511, 8},
    {u"FormulaList", 30908, 64483, 40},
    {u"Scope", 30909, 64484, 40},
    {u"ResetPageNumber", 30867, 64498, 8},
    {u"ChartType", 30912, 64502, 8},
    {u"MasterFields", 30913, 64486, 40},
    {u"DetailFields", 30914, 64487, 40},
    {u"RowLimit", 30918, 64509, 8},
    {u"Area", 30921, 64488, 8},
    {u"MimeType", 30911, 64490, 40},
};

// Filters only what the form handler offers. PositionX, Scope and Type, for instance, are also
// records of our own table, and those can still be found by name and id; an entry here merely
// keeps the form handler's property of that name out of the collected list.
const char16_t* const g_aNotOffered[] = {
    u"Enabled",
    u"Printable",
    u"WordBreak",
    u"MultiLine",
    u"Tag",
    u"HelpText",
    u"HelpURL",
    u"MaxTextLen",
    u"ReadOnly",
    u"Tabstop",
    u"TabIndex",
    u"ValueMin",
    u"ValueMax",
    u"Spin",
    u"SpinValue",
    u"SpinValueMin",
    u"SpinValueMax",
    u"DefaultSpinValue",
    u"SpinIncrement",
    u"Repeat",
    u"RepeatDelay",
    u"ControlLabel",
    u"LabelControl",
    u"Title",
    u"EffectiveDefault",
    u"EffectiveMax",
    u"EffectiveMin",
    u"HideInactiveSelection",
    u"SubmitAction",
    u"InputRequired",
    u"ConvertEmptyToNull",
    u"UseFilterValueProposal",
    u"PositionX",
    u"PositionY",
    u"Width",
    u"Height",
    u"FontName",
    u"Label",
    u"LineColor",
    u"Border",
    u"BorderColor",
    u"BackTransparent",
    u"ControlBackground",
    u"BackgroundColor",
    u"ControlBackgroundTransparent",
    u"FormulaList",
    u"Scope",
    u"Type",
    u"DataSourceName",
};

// Compares whole names exactly, upper and lower case included, so "enabled" would not be held
// back.
bool isNotOffered(const OUString& rName)
{
    return std::any_of(std::begin(g_aNotOffered), std::end(g_aNotOffered),
                       [&](const char16_t* p) { return rName == OUString(p); });
}
} // namespace

OUString reportResourceText(sal_uInt16 nId)
{
    for (const ResourceText& r : g_aTexts)
        if (r.nId == nId)
            return OUString(r.pText);
    return OUString();
}

// An unknown id gives an empty list and no error, so check the size before indexing.
std::vector<OUString> loadStringList(sal_uInt16 nId)
{
    std::vector<OUString> aList;
    for (const StringList& r : g_aLists)
        if (r.nId == nId)
            for (const char16_t* p : r.aEntries)
                aList.emplace_back(p);
    return aList;
}

// The id is widened to a signed 64-bit number first, so the upper half of the 32-bit range stays
// positive. 64510 becomes "HID:64510".
OUString helpURL(sal_uInt32 nHelpId)
{
    return u"HID:" + OUString::number(static_cast<sal_Int64>(nHelpId));
}

// Built on the first call and kept for the rest of the program; C++ makes concurrent first callers
// wait for the one build. The entries never move or change afterwards, which is what lets
// findByName and findById hand out bare pointers.
const std::vector<OPropertyInfoImpl>& OPropertyInfoService::getTable()
{
    static const std::vector<OPropertyInfoImpl> s_aTable = []
    {
        std::vector<OPropertyInfoImpl> aTable;
        // Ids are given out in the order of g_aRecords, before the sort. Counting after it would
        // number the records by name and break the match with PropertyId.
        sal_Int32 nId = 1;
        for (const Record& r : g_aRecords)
            aTable.push_back(
                {OUString(r.pName), reportResourceText(r.nResource), r.nHelpId, nId++, r.nFlags});
        // The binary search in findByName uses this same compareTo order. Changing one comparison
        // without the other would make it miss records that exist.
        std::sort(aTable.begin(), aTable.end(),
                  [](const OPropertyInfoImpl& a, const OPropertyInfoImpl& b)
                  { return a.sName.compareTo(b.sName) < 0; });
        return aTable;
    }();
    return s_aTable;
}

const OPropertyInfoImpl* OPropertyInfoService::findByName(const OUString& rName)
{
    const std::vector<OPropertyInfoImpl>& rTable = getTable();
    auto it = std::lower_bound(rTable.begin(), rTable.end(), rName,
                               [](const OPropertyInfoImpl& a, const OUString& b)
                               { return a.sName.compareTo(b) < 0; });
    // lower_bound gives the first name not less than the one sought, which may be a different name
    // or the end of the table. Only the equality test turns such a near miss, as for "chartType",
    // into null.
    return it != rTable.end() && it->sName == rName ? &*it : nullptr;
}

// The table is in name order, so nId - 1 is no index into it and the records are searched one by
// one. Ids outside 1 to 39 give null.
const OPropertyInfoImpl* OPropertyInfoService::findById(sal_Int32 nId)
{
    for (const OPropertyInfoImpl& r : getTable())
        if (r.nId == nId)
            return &r;
    return nullptr;
}

// -1 stands for an unknown name and cannot be mistaken for a record, as ids start at 1.
sal_Int32 OPropertyInfoService::idOf(const OUString& rName) const
{
    const OPropertyInfoImpl* p = findByName(rName);
    return p ? p->nId : -1;
}

OUString OPropertyInfoService::displayNameOf(sal_Int32 nId) const
{
    const OPropertyInfoImpl* p = findById(nId);
    return p ? p->sTranslation : OUString();
}

sal_uInt32 OPropertyInfoService::helpIdOf(sal_Int32 nId) const
{
    const OPropertyInfoImpl* p = findById(nId);
    return p ? p->nHelpId : 0;
}

sal_uInt32 OPropertyInfoService::uiFlagsOf(sal_Int32 nId) const
{
    const OPropertyInfoImpl* p = findById(nId);
    return p ? p->nUIFlags : 0;
}

// The report's own record decides first, even against the form handler: Visible carries flag 8 and
// is composeable whatever the handler says. Only a name without a record is passed on, and without
// a handler the answer is then false.
bool OPropertyInfoService::isComposableProperty(
    const OUString& rName, const orv::Reference<inspection::XPropertyHandler>& xFormHandler) const
{
    if (const OPropertyInfoImpl* p = findByName(rName))
        return (p->nUIFlags & PROP_FLAG_COMPOSEABLE) != 0;
    return xFormHandler.is() && xFormHandler->isComposable(rName);
}

// Adds to rProperties and leaves what is already in it; a null handler adds nothing. Command and
// Visible pass the filter, for instance, while Enabled is dropped.
void OPropertyInfoService::collectOfferedFormProperties(
    std::vector<beans::Property>& rProperties,
    const orv::Reference<inspection::XPropertyHandler>& xFormHandler) const
{
    if (!xFormHandler.is())
        return;
    const orv::Sequence<beans::Property> aOffered = xFormHandler->getSupportedProperties();
    for (const beans::Property& r : aOffered)
        if (!isNotOffered(r.Name))
            rProperties.push_back(r);
}
} // namespace rptui
