// The shared vocabulary's strings: template service and content type, filter, controller service
// and property names.

#include <slots/qdconstants.hxx>

namespace qd
{
using rtl::OUString;

// Holds the fixed names and tables that the module's features look up, and answers two questions
// about them by comparing whole strings. IsPresentationTemplateContentType tests a content type
// against the document template type and then against the table of other types, while
// ClassIdOfProgram turns a program name into one of the header's class ids. In the shape table
// each nId equals the entry's index, so a new shape goes at the end with the next number. The
// declared count of 14 must grow with it, since a longer list does not compile and a shorter one
// leaves entries with a null service name.
const PresentationShapeType aPresentationShapeTypes[PRESENTATION_SHAPE_TYPE_COUNT] = {
    {0, u"com.tav.quor.presentation.OutlinerShape", AccessibleShapeKind::Presentation},
    {1, u"com.tav.quor.presentation.SubtitleShape", AccessibleShapeKind::Presentation},
    {2, u"com.tav.quor.presentation.GraphicObjectShape", AccessibleShapeKind::PresentationGraphic},
    {3, u"com.tav.quor.presentation.PageShape", AccessibleShapeKind::Presentation},
    {4, u"com.tav.quor.presentation.OLE2Shape", AccessibleShapeKind::PresentationOLE},
    {5, u"com.tav.quor.presentation.ChartShape", AccessibleShapeKind::PresentationOLE},
    {6, u"com.tav.quor.presentation.TableShape", AccessibleShapeKind::PresentationOLE},
    {7, u"com.tav.quor.presentation.NotesShape", AccessibleShapeKind::Presentation},
    {8, u"com.tav.quor.presentation.TitleTextShape", AccessibleShapeKind::Presentation},
    {9, u"com.tav.quor.presentation.HandoutShape", AccessibleShapeKind::Presentation},
    {10, u"com.tav.quor.presentation.HeaderShape", AccessibleShapeKind::Presentation},
    {11, u"com.tav.quor.presentation.FooterShape", AccessibleShapeKind::Presentation},
    {12, u"com.tav.quor.presentation.DateTimeShape", AccessibleShapeKind::Presentation},
    {13, u"com.tav.quor.presentation.SlideNumberShape", AccessibleShapeKind::Presentation},
};

const char16_t* const aTemplateFolderColumns[2] = {u"Title", u"TargetDirURL"};
const char16_t* const aTemplateEntryColumns[3] = {u"Title", u"TargetURL", u"TypeDescription"};
const OUString TemplateRootService(u"com.tav.quor.frame.DocumentTemplates");
const char16_t* const aTemplateContentTypes[4] = {
    u"application/vnd.oasis.opendocument.presentation", u"application/vnd.quordivision.brevant",
    u"application/vnd.tav.xml.brevant", u"Brevant 2.0"};
const OUString
    PresentationTemplateContentType(u"application/vnd.oasis.opendocument.presentation-template");

const OUString BinaryPresentationFilterName(u"MS PowerPoint 97");
const OUString BinaryPresentationTemplateFilterName(u"MS PowerPoint 97 Vorlage");

const OUString DrawViewControllerServiceName(u"com.tav.quor.drawing.DrawingDocumentDrawView");

const OUString CurrentPagePropertyName(u"CurrentPage");
const OUString IsMasterPageModePropertyName(u"IsMasterPageMode");

bool IsPresentationTemplateContentType(const OUString& rsContentType)
{
    if (rsContentType == PresentationTemplateContentType)
        return true;
    // The whole text must match, case included: a content type with a parameter appended is not
    // recognised, and "Brevant 2.0" matches only when spelled exactly so.
    for (const char16_t* p : aTemplateContentTypes)
        if (rsContentType == OUString(p))
            return true;
    return false;
}
const char16_t* ClassIdOfProgram(const rtl::OUString& rProgName)
{
    // Two programs share the chart class, so the class id alone does not tell "QuorOrg" from
    // "QuorChart".
    if (rProgName == u"QuorChart" || rProgName == u"QuorOrg")
        return CHART_CLASS_ID;
    if (rProgName == u"QuorKolv")
        return SPREADSHEET_CLASS_ID;
    if (rProgName == u"QuorMath")
        return FORMULA_CLASS_ID;
    // An empty name ends here too. Test for null before making a string of the result; the other
    // results are literals, which the caller must not free.
    return nullptr;
}

} // namespace qd
