// Vocabulary the module's features share: accessible shape types, template scanning, filter,
// controller service and property names.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

namespace qd
{
/** The kind of accessible object made for a presentation shape type. */
enum class AccessibleShapeKind
{
    Presentation,
    PresentationGraphic,
    PresentationOLE
};

struct PresentationShapeType
{
    sal_Int32 nId; // its position in the list
    const char16_t* pServiceName;
    AccessibleShapeKind eKind;
};

constexpr sal_Int32 PRESENTATION_SHAPE_TYPE_COUNT = 14;
/** The shape types handed to the drawing layer's accessible shape registry. */
extern const PresentationShapeType aPresentationShapeTypes[PRESENTATION_SHAPE_TYPE_COUNT];

/** Columns of the template folders and of one folder's entries, in the order asked for. */
extern const char16_t* const aTemplateFolderColumns[2];
extern const char16_t* const aTemplateEntryColumns[3];
extern const rtl::OUString TemplateRootService;
/** Content types taken as presentation templates besides the document template type. */
extern const char16_t* const aTemplateContentTypes[4];
extern const rtl::OUString PresentationTemplateContentType;

/** Filters whose media the document shell loads with the binary presentation import. */
extern const rtl::OUString BinaryPresentationFilterName;
extern const rtl::OUString BinaryPresentationTemplateFilterName;

extern const rtl::OUString DrawViewControllerServiceName;

/** Controller properties the event multiplexer watches. */
extern const rtl::OUString CurrentPagePropertyName;
extern const rtl::OUString IsMasterPageModePropertyName;

/** Whether a content type is that of a presentation template, tested in the documented order. */
bool IsPresentationTemplateContentType(const rtl::OUString& rsContentType);

/** The command and child window id of the spelling dialog. */
inline constexpr sal_uInt16 SID_SPELL_DIALOG = 10243;
/** The command that shows a panel of the task pane. */
inline constexpr sal_uInt16 SID_TASK_PANE_SHOW_PANEL = 27430;

/** The office's component class ids of the objects the module makes, with the program names
    their placeholders and stored objects give. */
inline constexpr const char16_t* CHART_CLASS_ID = u"12DCAE26-281F-416F-A234-C3086127382E";
inline constexpr const char16_t* SPREADSHEET_CLASS_ID = u"47BBB4CB-CE4C-4E80-A591-42D9AE74950F";
inline constexpr const char16_t* FORMULA_CLASS_ID = u"078B7ABA-54FC-457F-8551-6147E776A997";
/** The class of an object that has none yet, by its program's name (an organisation chart is a
    chart); null for a program the module makes no object of. */
const char16_t* ClassIdOfProgram(const rtl::OUString& rProgName);
/** An embedded object's aspect when it is shown as its icon. */
inline constexpr sal_Int64 OBJECT_ASPECT_ICON = 4;
} // namespace qd

/** Which id of the medium's item holding the filter's options (property values). */
inline constexpr sal_uInt16 QID_FILTER_DATA = 6375;
/** Which id of the medium's item asking to export the selection instead of the page. */
inline constexpr sal_uInt16 QID_SELECTION = 5346;
