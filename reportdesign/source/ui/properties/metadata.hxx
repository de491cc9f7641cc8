// The fixed records of the report's own inspector properties (name, id, display name, help id,
// flags) and the form-control properties the report's handlers leave out.
#pragma once

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/inspection/XPropertyHandler.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace rptui
{
enum PropertyId : sal_Int32
{
    PROPERTY_ID_FORCENEWPAGE = 1,
    PROPERTY_ID_NEWROWORCOL,
    PROPERTY_ID_KEEPTOGETHER,
    PROPERTY_ID_CANGROW,
    PROPERTY_ID_CANSHRINK,
    PROPERTY_ID_REPEATSECTION,
    PROPERTY_ID_PRESERVEIRI,
    PROPERTY_ID_VISIBLE,
    PROPERTY_ID_GROUPKEEPTOGETHER,
    PROPERTY_ID_PAGEHEADEROPTION,
    PROPERTY_ID_PAGEFOOTEROPTION,
    PROPERTY_ID_POSITIONX,
    PROPERTY_ID_POSITIONY,
    PROPERTY_ID_WIDTH,
    PROPERTY_ID_HEIGHT,
    PROPERTY_ID_FORMULA,
    PROPERTY_ID_PRINTREPEATEDVALUES,
    PROPERTY_ID_CONDITIONALPRINTEXPRESSION,
    PROPERTY_ID_INITIALFORMULA,
    PROPERTY_ID_STARTNEWCOLUMN,
    PROPERTY_ID_TYPE,
    PROPERTY_ID_DATAFIELD,
    PROPERTY_ID_CHARFONTNAME,
    PROPERTY_ID_PRINTWHENGROUPCHANGE,
    PROPERTY_ID_DEEPTRAVERSING,
    PROPERTY_ID_PREEVALUATED,
    PROPERTY_ID_BACKTRANSPARENT,
    PROPERTY_ID_CONTROLBACKGROUNDTRANSPARENT,
    PROPERTY_ID_BACKCOLOR,
    PROPERTY_ID_CONTROLBACKGROUND,
    PROPERTY_ID_FORMULALIST,
    PROPERTY_ID_SCOPE,
    PROPERTY_ID_RESETPAGENUMBER,
    PROPERTY_ID_CHARTTYPE,
    PROPERTY_ID_MASTERFIELDS,
    PROPERTY_ID_DETAILFIELDS,
    PROPERTY_ID_ROWLIMIT,
    PROPERTY_ID_AREA,
    PROPERTY_ID_MIMETYPE,
};

enum PropertyUIFlag : sal_uInt32
{
    PROP_FLAG_COMPOSEABLE = 8,
    PROP_FLAG_DATA_PROPERTY = 32,
};

struct OPropertyInfoImpl
{
    rtl::OUString sName;
    rtl::OUString sTranslation;
    sal_uInt32 nHelpId;
    sal_Int32 nId;
    sal_uInt32 nUIFlags;
};

/** The text of one of the report module's resource ids; the texts are our own. */
rtl::OUString reportResourceText(sal_uInt16 nId);
/** The strings of a resource string list, in order. */
std::vector<rtl::OUString> loadStringList(sal_uInt16 nId);

enum ResourceId : sal_uInt16
{
    RID_STR_PROPTITLE_GENERAL = 30842,
    RID_STR_PROPTITLE_DATA = 30843,
    RID_STR_OVERLAP_OTHER_CONTROL = 30857,
    RID_STR_ILLEGAL_POSITION = 30858,
    RID_STR_SCOPE_GROUP = 30882,
    RID_STR_FIELDSELECTION = 30837,
    RID_STR_INSERT = 30922,
    RID_STR_EXPLANATION = 30915,
    RID_STR_DETAILLABEL = 30916,
    RID_STR_MASTERLABEL = 30917,
    RID_STRLIST_BOOLEAN = 30768,
    RID_STRLIST_FORCENEWPAGE = 30769,
    RID_STRLIST_GROUPKEEPTOGETHER_CONST = 30770,
    RID_STRLIST_GROUPKEEPTOGETHER = 30771,
    RID_STRLIST_REPORTPRINTOPTION = 30772,
    RID_STRLIST_TYPE = 30774,
};

class OPropertyInfoService
{
public:
    static const std::vector<OPropertyInfoImpl>& getTable();
    static const OPropertyInfoImpl* findByName(const rtl::OUString& rName);
    static const OPropertyInfoImpl* findById(sal_Int32 nId);

    sal_Int32 idOf(const rtl::OUString& rName) const;
    rtl::OUString displayNameOf(sal_Int32 nId) const;
    sal_uInt32 helpIdOf(sal_Int32 nId) const;
    sal_uInt32 uiFlagsOf(sal_Int32 nId) const;
    bool isComposableProperty(
        const rtl::OUString& rName,
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>&
            xFormHandler) const;
    /** Appends the form handler's properties the report offers, in the handler's order. */
    void collectOfferedFormProperties(
        std::vector<com::tav::quor::beans::Property>& rProperties,
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>&
            xFormHandler) const;
};

/** "HID:" and the decimal help id. */
rtl::OUString helpURL(sal_uInt32 nHelpId);
} // namespace rptui
