// The templates of the picker dialog and the loader of the custom controls' labels.

#include "templates.hxx"

#include <basetools/resmgr.hxx>
#include <guikit/svapp.hxx>

#include <array>

namespace
{
using K = TemplateControlKind;

// The built-in captions, shown until the resource file's label replaces them.
constexpr char16_t CAPTION_AUTOEXTENSION[] = u"Automatische Dateinamenserweiterung";
constexpr char16_t CAPTION_PASSWORD[] = u"Mit Kennwort speichern";
constexpr char16_t CAPTION_FILTEROPTIONS[] = u"Filtereinstellungen bearbeiten";
constexpr char16_t CAPTION_READONLY[] = u"Mit Schreibschutz öffnen";
constexpr char16_t CAPTION_LINK[] = u"Als Link einfügen";
constexpr char16_t CAPTION_PREVIEW[] = u"Vorschau";
constexpr char16_t CAPTION_PLAY[] = u"Abspielen";
constexpr char16_t CAPTION_SELECTION[] = u"Selektion";
constexpr char16_t CAPTION_NONE[] = u"";

TemplateControl placeholder(long nWidth, long nHeight, bool bVisible = true)
{
    return {CTRL_PLACEHOLDER, K::Static, 0, 0, nWidth, nHeight, bVisible, CAPTION_NONE};
}

const std::vector<DialogTemplate>& templates()
{
    static const std::vector<DialogTemplate> aTemplates = {
        {1001,
         338,
         67,
         {{CTRL_READONLY, K::CheckBox, 130, 51, 161, 14, true, CAPTION_READONLY},
          {CTRL_VERSION_LIST, K::ListBox, 130, 35, 164, 52, true, CAPTION_NONE},
          {CTRL_VERSION_LABEL, K::Static, 68, 37, 56, 11, true, u"Version:"},
          placeholder(336, 35)}},
        {2001,
         280,
         72,
         {{CTRL_PREVIEW, K::CheckBox, 130, 58, 144, 16, true, CAPTION_PREVIEW},
          {CTRL_LINK, K::CheckBox, 130, 45, 144, 14, true, CAPTION_LINK},
          {CTRL_IMAGE_TEMPLATE_LIST, K::ListBox, 130, 28, 164, 62, true, CAPTION_NONE},
          {CTRL_IMAGE_TEMPLATE_LABEL, K::Static, 67, 30, 47, 11, true, u"Bildvorlage:"},
          placeholder(281, 28)}},
        {3001,
         296,
         72,
         {{CTRL_AUTOEXTENSION, K::CheckBox, 130, 58, 157, 14, true, CAPTION_AUTOEXTENSION},
          {CTRL_TEMPLATE_LIST, K::ListBox, 130, 41, 164, 100, true, CAPTION_NONE},
          {CTRL_TEMPLATE_LABEL, K::Static, 67, 42, 58, 8, true, u"Vorlagen:"},
          placeholder(293, 41)}},
        {4001,
         278,
         67,
         {{CTRL_PASSWORD, K::CheckBox, 130, 51, 144, 16, true, CAPTION_PASSWORD},
          {CTRL_AUTOEXTENSION, K::CheckBox, 130, 38, 144, 14, true, CAPTION_AUTOEXTENSION},
          placeholder(277, 38)}},
        {5001,
         278,
         79,
         {{CTRL_FILTEROPTIONS, K::CheckBox, 130, 66, 144, 13, true, CAPTION_FILTEROPTIONS},
          {CTRL_PASSWORD, K::CheckBox, 130, 52, 144, 13, true, CAPTION_PASSWORD},
          {CTRL_AUTOEXTENSION, K::CheckBox, 130, 38, 144, 14, true, CAPTION_AUTOEXTENSION},
          placeholder(277, 38)}},
        {6001,
         366,
         40,
         {placeholder(364, 18, false),
          {CTRL_PLAY, K::PushButton, 316, 18, 50, 14, true, CAPTION_PLAY}}},
        {7001,
         278,
         65,
         {{CTRL_SELECTION, K::CheckBox, 130, 51, 144, 16, true, CAPTION_SELECTION},
          {CTRL_AUTOEXTENSION, K::CheckBox, 130, 38, 144, 14, true, CAPTION_AUTOEXTENSION},
          placeholder(277, 38)}},
        {8001,
         278,
         65,
         {{CTRL_PREVIEW, K::CheckBox, 130, 51, 144, 16, true, CAPTION_PREVIEW},
          {CTRL_LINK, K::CheckBox, 130, 38, 144, 14, true, CAPTION_LINK},
          placeholder(277, 38)}},
        {9001,
         278,
         54,
         {{CTRL_AUTOEXTENSION, K::CheckBox, 130, 38, 144, 14, true, CAPTION_AUTOEXTENSION},
          placeholder(277, 38)}},
    };
    return aTemplates;
}

struct CodeEntry
{
    PickerTemplateCode eCode;
    bool bOpen;
    sal_uInt16 nBaseId;
};

constexpr std::array<CodeEntry, 11> CODES = {{
    {PickerTemplateCode::FileOpenSimple, true, 0},
    {PickerTemplateCode::FileSaveSimple, false, 0},
    {PickerTemplateCode::FileSaveAutoExtensionPassword, false, 4000},
    {PickerTemplateCode::FileSaveAutoExtensionPasswordFilterOptions, false, 5000},
    {PickerTemplateCode::FileSaveAutoExtensionSelection, false, 7000},
    {PickerTemplateCode::FileSaveAutoExtensionTemplate, false, 3000},
    {PickerTemplateCode::FileOpenLinkPreviewImageTemplate, true, 2000},
    {PickerTemplateCode::FileOpenPlay, true, 6000},
    {PickerTemplateCode::FileOpenReadOnlyVersion, true, 1000},
    {PickerTemplateCode::FileOpenLinkPreview, true, 8000},
    {PickerTemplateCode::FileSaveAutoExtension, false, 9000},
}};

struct LabelEntry
{
    sal_uInt16 nControlId;
    sal_uInt32 nStringId;
};

constexpr std::array<LabelEntry, 13> LABELS = {{
    {CTRL_AUTOEXTENSION, 16264},
    {CTRL_PASSWORD, 16265},
    {CTRL_FILTEROPTIONS, 16266},
    {CTRL_READONLY, 16267},
    {CTRL_LINK, 16268},
    {CTRL_PREVIEW, 16269},
    {CTRL_PLAY, 16270},
    {CTRL_VERSION_LABEL, 16271},
    {CTRL_TEMPLATE_LABEL, 16272},
    {CTRL_IMAGE_TEMPLATE_LABEL, 16273},
    {CTRL_SELECTION, 16274},
    {500, 16276},
    {501, 16277},
}};
} // namespace

std::optional<TemplateChoice> TemplateForCode(sal_Int16 nCode)
{
    for (const CodeEntry& r : CODES)
        if (sal_Int16(r.eCode) == nCode)
            return TemplateChoice{r.bOpen, sal_uInt16(r.nBaseId ? r.nBaseId + 1 : 0)};
    return std::nullopt;
}

const DialogTemplate* GetDialogTemplate(sal_uInt16 nResourceId)
{
    for (const DialogTemplate& r : templates())
        if (r.nResourceId == nResourceId)
            return &r;
    return nullptr;
}

CLabelResources::CLabelResources()
{
    SolarMutexGuard aGuard;
    m_pResMgr.reset(SimpleResMgr::Create("winpicker_office"));
}

CLabelResources::~CLabelResources() = default;

rtl::OUString CLabelResources::getResString(sal_Int16 nControlId) const
{
    if (!m_pResMgr)
        return rtl::OUString();
    for (const LabelEntry& r : LABELS)
    {
        if (r.nControlId != sal_uInt16(nControlId))
            continue;
        if (!m_pResMgr->IsAvailable(RSC_STRING, r.nStringId))
            return rtl::OUString();
        return m_pResMgr->ReadString(r.nStringId);
    }
    return rtl::OUString();
}
