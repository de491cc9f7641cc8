// The picker's dialog templates (the office's own controls below the standard ones), the ids of
// the dialog's controls, and the labels the office's resource file gives the custom controls.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <optional>
#include <vector>

class SimpleResMgr;

// The office's own controls a template carries; a list box's label has the list's id + 100.
enum CustomControlId : sal_uInt16
{
    CTRL_AUTOEXTENSION = 100,
    CTRL_PASSWORD = 101,
    CTRL_FILTEROPTIONS = 102,
    CTRL_READONLY = 103,
    CTRL_LINK = 104,
    CTRL_PREVIEW = 105,
    CTRL_PLAY = 106,
    CTRL_VERSION_LIST = 107,
    CTRL_TEMPLATE_LIST = 108,
    CTRL_IMAGE_TEMPLATE_LIST = 109,
    CTRL_SELECTION = 110,
    CTRL_VERSION_LABEL = 207,
    CTRL_TEMPLATE_LABEL = 208,
    CTRL_IMAGE_TEMPLATE_LABEL = 209,
    CTRL_PLACEHOLDER = 1119,
};
inline constexpr sal_uInt16 LIST_LABEL_OFFSET = 100;
// Ids below this are the office's controls; commands from them are reported to listeners.
inline constexpr sal_uInt16 FIRST_STANDARD_CONTROL_ID = 1024;

// The standard controls of the dialog around the template.
enum StandardControlId : sal_uInt16
{
    STD_OK = 1,
    STD_CANCEL = 2,
    STD_TOOLBAR = 1088,
    STD_FILE_TYPE_LABEL = 1089,
    STD_FILE_NAME_LABEL = 1090,
    STD_LOOK_IN_LABEL = 1091,
    STD_FILE_LIST = 1120,
    STD_FILE_TYPE_BOX = 1136,
    STD_LOOK_IN_BOX = 1137,
    STD_FILE_NAME_BOX = 1148,
    STD_UP_BUTTON = 1200,
    STD_HOME_BUTTON = 1201,
    STD_STATUS_LINE = 1202,
};

// The template codes of a picker's initialize.
enum class PickerTemplateCode : sal_Int16
{
    FileOpenSimple = 0,
    FileSaveSimple = 1,
    FileSaveAutoExtensionPassword = 2,
    FileSaveAutoExtensionPasswordFilterOptions = 3,
    FileSaveAutoExtensionSelection = 4,
    FileSaveAutoExtensionTemplate = 5,
    FileOpenLinkPreviewImageTemplate = 6,
    FileOpenPlay = 7,
    FileOpenReadOnlyVersion = 8,
    FileOpenLinkPreview = 9,
    FileSaveAutoExtension = 10,
};

enum class TemplateControlKind
{
    CheckBox,
    PushButton,
    ListBox,
    Static,
};

// Positions in dialog units.
struct TemplateControl
{
    sal_uInt16 nId;
    TemplateControlKind eKind;
    long nX, nY, nWidth, nHeight;
    bool bVisible;
    const char16_t* pCaption;
};

struct DialogTemplate
{
    sal_uInt16 nResourceId;
    long nWidth, nHeight;
    std::vector<TemplateControl> aControls;
};

struct TemplateChoice
{
    bool bOpen;
    sal_uInt16 nResourceId; // 0: no template
};

// The dialog kind and template of a code, nullopt for an unknown code. The later-system variant
// of each template (its base id + 1) is the one used.
std::optional<TemplateChoice> TemplateForCode(sal_Int16 nCode);
// The template with the resource id, null when none.
const DialogTemplate* GetDialogTemplate(sal_uInt16 nResourceId);

// The custom controls' labels from the resource file "winpicker_office".
class CLabelResources
{
public:
    CLabelResources();
    ~CLabelResources();
    CLabelResources(const CLabelResources&) = delete;
    CLabelResources& operator=(const CLabelResources&) = delete;

    // Empty when the id has no entry or the resource file lacks its string.
    rtl::OUString getResString(sal_Int16 nControlId) const;

private:
    std::unique_ptr<SimpleResMgr> m_pResMgr;
};
