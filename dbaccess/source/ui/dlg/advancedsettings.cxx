// The advanced settings dialog and its two pages: generated values and special settings.
#include <dlg/advancedsettings.hxx>

#include <guikit/button.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <memory>
#include <utility>
#include <vector>

namespace dared
{

using dataaccess::DATASOURCE_TYPE;
using rtl::OUString;

namespace
{

// Lets the user edit a data source's generated-value and special settings on up to two tab pages
// and saves them on OK. The dialog reads the source into the caller's item set, clones that set
// and adds the pages whose feature flags the kind of source has. Both pages load their controls in
// initControlsFromSet, let a check box govern the enabled state of others, and hand changed values
// back through FillItemSet. Page commits and the final save work on the clone, so it has to exist
// before either runs.
constexpr long SETTINGS_PAGE_WIDTH = 400;

// When the cast yields no bool item the flag reads as false, so callers need no check of their
// own.
bool settingsFlagOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = PtrCast<QfxBoolItem>(&rSet.Get(nId, true));
    return p && p->GetValue();
}

// Falls back to an empty text when the item is not a string item.
OUString settingsTextOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = PtrCast<QfxStringItem>(&rSet.Get(nId, true));
    return p ? p->GetValue() : OUString();
}

bool anyFeatureFlag(const FeatureFlags& rFlags)
{
    // The scan starts at 1, so a set whose one true entry sits at index 0 gives false.
    for (std::size_t i = 1; i < rFlags.size(); ++i)
        if (rFlags[i])
            return true;
    return false;
}

/** How generated key values are had: switched on, and the two statements. */
class GeneratedValuesPage : public OGenericAdministrationPage
{
public:
    // Loads no values: initControlsFromSet does that and sets the enabled states. The statement
    // rows start at x 30 against 14 for the check box, which marks them as depending on it.
    GeneratedValuesPage(Window* pParent, const QfxItemSet& rSet)
        : OGenericAdministrationPage(pParent, rSet), m_aLine(this), m_aRetrieve(this),
          m_aCreationLabel(this), m_aCreation(this), m_aQueryLabel(this), m_aQuery(this)
    {
        SetText(OUString(u"Generated Values"));
        m_aLine.SetText(OUString(u"Settings"));
        place(m_aLine, 8, 8, SETTINGS_PAGE_WIDTH - 16, 16);
        m_aRetrieve.SetText(OUString(u"Re~trieve generated values"));
        place(m_aRetrieve, 14, 30, SETTINGS_PAGE_WIDTH - 28, 18);
        // The box has a handler of its own, where the edits use modifiedLink, because a toggle
        // must also enable or disable the statement rows.
        m_aRetrieve.SetToggleHdl(LINK(this, GeneratedValuesPage, OnToggled));
        m_aCreationLabel.SetText(OUString(u"~Auto-increment statement"));
        place(m_aCreationLabel, 30, 58, 170, 18);
        place(m_aCreation, 204, 56, 180, 22);
        m_aQueryLabel.SetText(OUString(u"~Query of generated values"));
        place(m_aQueryLabel, 30, 88, 170, 18);
        place(m_aQuery, 204, 86, 180, 22);
        m_aCreation.SetModifyHdl(modifiedLink());
        m_aQuery.SetModifyHdl(modifiedLink());
    }
    // The three calls share bChanged, so one changed control is enough to return true. Both
    // statements are passed on whether or not retrieval is checked; switching it off does not
    // clear them.
    bool FillItemSet(QfxItemSet& rSet) override
    {
        bool bChanged = false;
        putStringIfChanged(rSet, &m_aCreation, AdminItem::AutoIncrementCreation, bChanged);
        putBoolIfChanged(rSet, &m_aRetrieve, AdminItem::IsAutoRetrievingEnabled, bChanged);
        putStringIfChanged(rSet, &m_aQuery, AdminItem::AutoRetrievingStatement, bChanged);
        return bChanged;
    }
    static QfxTabPage* create(Window* pParent, const QfxItemSet& rSet)
    {
        return new GeneratedValuesPage(pParent, rSet);
    }

protected:
    // An invalid selection leaves the controls' contents as they are, but the base call and the
    // enabling still run.
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override
    {
        bool bValid = false, bReadOnly = false;
        readSelectionFlags(rSet, bValid, bReadOnly);
        if (bValid)
        {
            m_aRetrieve.Check(settingsFlagOf(rSet, AdminItem::IsAutoRetrievingEnabled));
            m_aCreation.SetText(settingsTextOf(rSet, AdminItem::AutoIncrementCreation));
            m_aQuery.SetText(settingsTextOf(rSet, AdminItem::AutoRetrievingStatement));
            // Clearing the flags after SetText keeps the loaded texts from counting as edits by
            // the user.
            m_aCreation.ClearModifyFlag();
            m_aQuery.ClearModifyFlag();
        }
        OGenericAdministrationPage::initControlsFromSet(rSet, bSaveValue);
        // Comes last because it reads the box's checked and enabled states, which the steps above
        // may change.
        enableDependents();
    }
    void collectValueControls(WrapperList& rList) override
    {
        // A box written in FillItemSet has to be listed here too, since savedState answers with
        // what the box's wrapper remembered.
        rList.push_back(valueWrapper(&m_aRetrieve));
        rList.push_back(valueWrapper(&m_aCreation));
        rList.push_back(valueWrapper(&m_aQuery));
    }
    void collectDisableOnlyControls(WrapperList& rList) override
    {
        for (Window* p :
             std::initializer_list<Window*>{&m_aLine, &m_aCreationLabel, &m_aQueryLabel})
            rList.push_back(disableWrapper(p));
    }

private:
    DECL_LINK(OnToggled, CheckBox*);
    // Tests IsEnabled as well as IsChecked: a box that is checked but disabled gives false, so the
    // statement edits are not switched on again while the box itself is locked.
    void enableDependents()
    {
        // the statements count only while retrieval is on
        const bool bOn = m_aRetrieve.IsChecked() && m_aRetrieve.IsEnabled();
        for (Window* p : std::initializer_list<Window*>{&m_aCreationLabel, &m_aCreation,
                                                        &m_aQueryLabel, &m_aQuery})
            p->Enable(bOn);
    }

    FixedLine m_aLine;
    CheckBox m_aRetrieve;
    FixedText m_aCreationLabel;
    Edit m_aCreation;
    FixedText m_aQueryLabel;
    Edit m_aQuery;
};

// Updates the dependent controls before notifying, so the change handler meets a page that already
// fits the new state.
IMPL_LINK(GeneratedValuesPage, OnToggled, CheckBox*, /*pBox*/)
{
    enableDependents();
    notifyModified();
    return 0;
}

struct SpecialSetting
{
    sal_uInt16 nId;
    const char16_t* pText;
    // True when the box shows the opposite of the stored flag.
    bool bInverted;
};

// Table order is the order of the boxes on the page. The pages keep pointers to these entries, so
// the table must outlive them, as its static storage ensures.
const SpecialSetting SPECIAL_SETTINGS[] = {
    {AdminItem::EnableSQL92Check, u"Use SQL92 naming constraints", false},
    {AdminItem::AppendTableAliasName, u"Append the table alias name in SELECT statements", false},
    {AdminItem::GenerateASBeforeCorrelationName, u"Use keyword AS before table alias names", false},
    {AdminItem::EnableOuterJoinEscape, u"Use Outer Join syntax '{oj }'", false},
    {AdminItem::IgnoreDriverPrivileges, u"Ignore the privileges from the database driver", false},
    {AdminItem::ParameterNameSubstitution, u"Replace named parameters with '?'", false},
    {AdminItem::SuppressVersionColumns, u"Display version columns (when available)", true},
    {AdminItem::UseCatalogInSelect, u"Use the catalog name in SELECT statements", false},
    {AdminItem::UseSchemaInSelect, u"Use the schema name in SELECT statements", false},
    {AdminItem::AddIndexAppendix, u"Create index with ASC or DESC statement", false},
    {AdminItem::PreferDosLikeLineEnds, u"End text lines with CR+LF", false},
    {AdminItem::FormsCheckRequiredFields, u"Form data input checks for required fields", false},
    {AdminItem::IgnoreCurrency, u"Ignore currency field information", false},
};

/** One check box per special setting the kind supports, and the boolean comparison mode. */
class SpecialSettingsPage : public OGenericAdministrationPage
{
public:
    // Builds just the controls the kind supports, so the boxes, the mode label and the mode list
    // may each be absent. The kind is taken from the item set once, and a later change of type in
    // the set does not rebuild the page.
    SpecialSettingsPage(Window* pParent, const QfxItemSet& rSet)
        : OGenericAdministrationPage(pParent, rSet),
          m_aFlags(featureFlagsOf(ODataSourceSettingsHelper::getTypeOfSettings(rSet)))
    {
        SetText(OUString(u"Special Settings"));
        long nY = 8;
        for (const SpecialSetting& r : SPECIAL_SETTINGS)
        {
            // Skipping before nY advances leaves no gap for an unsupported setting.
            if (!featureFlagAllows(m_aFlags, r.nId))
                continue;
            auto pBox = std::make_unique<CheckBox>(this);
            pBox->SetText(OUString(r.pText));
            place(*pBox, 8, nY, SETTINGS_PAGE_WIDTH - 16, 18);
            pBox->SetToggleHdl(LINK(this, SpecialSettingsPage, OnToggled));
            m_aBoxes.emplace_back(&r, std::move(pBox));
            nY += 22;
        }
        // With three boxes above, nY is 8 + 3 * 22 = 74, which puts the label at 80 and the list
        // at 78.
        if (featureFlagAllows(m_aFlags, AdminItem::BooleanComparisonMode))
        {
            m_pModeLabel = std::make_unique<FixedText>(this);
            m_pModeLabel->SetText(OUString(u"Comparison of Boolean values"));
            place(*m_pModeLabel, 8, nY + 6, 190, 18);
            m_pMode = std::make_unique<ListBox>(this, WB_BORDER | WB_DROPDOWN | WB_TABSTOP);
            // The position in the list is the stored value, from 0 for "Default" to 3 for "MS
            // Access", so reordering these entries would change the meaning of saved settings.
            for (const char16_t* p : {u"Default", u"SQL", u"Mixed", u"MS Access"})
                m_pMode->InsertEntry(OUString(p));
            m_pMode->SetSelectHdl(modifiedLink());
            place(*m_pMode, 204, nY + 4, 150, 22);
        }
    }
    bool FillItemSet(QfxItemSet& rSet) override
    {
        bool bChanged = false;
        // Passing bInverted on lets the helper turn the box state back into the stored flag.
        for (const auto& [pSetting, pBox] : m_aBoxes)
            putBoolIfChanged(rSet, pBox.get(), pSetting->nId, bChanged, pSetting->bInverted);
        // The mode is compared by hand with m_nSavedMode, since valueWrapper has no overload for a
        // plain ListBox.
        if (m_pMode && m_pMode->GetSelectEntryPos() != m_nSavedMode)
        {
            rSet.Put(QfxInt32Item(AdminItem::BooleanComparisonMode, m_pMode->GetSelectEntryPos()));
            bChanged = true;
        }
        return bChanged;
    }
    static QfxTabPage* create(Window* pParent, const QfxItemSet& rSet)
    {
        return new SpecialSettingsPage(pParent, rSet);
    }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override
    {
        bool bValid = false, bReadOnly = false;
        readSelectionFlags(rSet, bValid, bReadOnly);
        if (bValid)
        {
            // The inequality flips the flag for inverted settings: a stored true for
            // SuppressVersionColumns gives true != true, so "Display version columns" is
            // unchecked, while a stored false checks it.
            for (const auto& [pSetting, pBox] : m_aBoxes)
                pBox->Check(settingsFlagOf(rSet, pSetting->nId) != pSetting->bInverted);
            if (m_pMode)
            {
                const auto* p = PtrCast<QfxInt32Item>(&rSet.Get(AdminItem::BooleanComparisonMode));
                // Without an int32 item the list shows entry 0, "Default".
                m_pMode->SelectEntryPos(sal_uInt16(p ? p->GetValue() : 0));
            }
        }
        // Taken after the selection above, so that FillItemSet compares with the loaded mode and
        // not the one before it.
        if (bSaveValue && m_pMode)
            m_nSavedMode = m_pMode->GetSelectEntryPos();
        OGenericAdministrationPage::initControlsFromSet(rSet, bSaveValue);
        enableDependents();
    }
    void collectValueControls(WrapperList& rList) override
    {
        for (const auto& [pSetting, pBox] : m_aBoxes)
            rList.push_back(valueWrapper(pBox.get()));
    }
    void collectDisableOnlyControls(WrapperList& rList) override
    {
        if (m_pModeLabel)
            rList.push_back(disableWrapper(m_pModeLabel.get()));
        // The list is here and not among the value controls because m_nSavedMode already keeps its
        // value.
        if (m_pMode)
            rList.push_back(disableWrapper(m_pMode.get()));
    }

private:
    DECL_LINK(OnToggled, CheckBox*);
    // Returns null when the kind does not support the setting. The box stays owned by m_aBoxes.
    CheckBox* boxOf(sal_uInt16 nId) const
    {
        for (const auto& [pSetting, pBox] : m_aBoxes)
            if (pSetting->nId == nId)
                return pBox.get();
        return nullptr;
    }
    void enableDependents()
    {
        // AS before an alias matters only while aliases are appended
        CheckBox* pAlias = boxOf(AdminItem::AppendTableAliasName);
        CheckBox* pAs = boxOf(AdminItem::GenerateASBeforeCorrelationName);
        // Does nothing unless both boxes exist. A disabled alias box leaves the AS box as it is,
        // so a locked page is not partly unlocked; disabling the AS box keeps its check mark.
        if (pAlias && pAs && pAlias->IsEnabled())
            pAs->Enable(pAlias->IsChecked());
    }

    FeatureFlags m_aFlags;
    // The setting pointers refer into SPECIAL_SETTINGS, while the check boxes belong to the page.
    std::vector<std::pair<const SpecialSetting*, std::unique_ptr<CheckBox>>> m_aBoxes;
    std::unique_ptr<FixedText> m_pModeLabel;
    std::unique_ptr<ListBox> m_pMode;
    // Until a mode has been saved, a selected entry counts as a change.
    sal_uInt16 m_nSavedMode = LISTBOX_ENTRY_NOTFOUND;
};

IMPL_LINK(SpecialSettingsPage, OnToggled, CheckBox*, /*pBox*/)
{
    enableDependents();
    notifyModified();
    return 0;
}

} // namespace

// Uses the same two conditions under which the constructor adds its pages, and they must stay in
// step: a kind that gives false here would open a dialog without tabs.
bool AdvancedSettingsDialog::typeHasAdvancedSettings(DATASOURCE_TYPE eType)
{
    const FeatureFlags aFlags = featureFlagsOf(eType);
    return featureFlagAllows(aFlags, AdminItem::IsAutoRetrievingEnabled) || anyFeatureFlag(aFlags);
}

// readSourceInto runs as an argument of the first base, so rInput is filled before the tab dialog
// receives it. At that point no base or member of this object exists, so the call cannot rely on
// any of them.
AdvancedSettingsDialog::AdvancedSettingsDialog(
    Window* pParent, QfxItemSet& rInput,
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource)
    : QfxTabDialog(pParent, &readSourceInto(rInput, xORB, pContext, rDataSource),
                   *rInput.GetPool()),
      ODataSourceSettingsDialogBase(this, xORB, pContext)
{
    SetText(OUString(u"Advanced Settings"));
    layoutSettingsTabDialog(*this, Size(ADMIN_DIALOG_PAGE_WIDTH, ADMIN_DIALOG_PAGE_HEIGHT),
                            Link(this, &AdvancedSettingsDialog::OkClickHdl));
    // The source has to be set before resolveDataSource, which takes no argument and works on the
    // helper's current source.
    m_pHelper->setCurrentSource(rDataSource);
    m_pHelper->resolveDataSource();
    // Cloned after the source was read, so the working set starts with its values and later edits
    // do not reach the caller's set.
    m_pWorking.reset(rInput.Clone());
    const FeatureFlags aFlags = featureFlagsOf(dataSourceType(rInput));
    if (featureFlagAllows(aFlags, AdminItem::IsAutoRetrievingEnabled))
        AddTabPage(AdvancedPageId::GeneratedValues, OUString(u"Generated Values"),
                   &GeneratedValuesPage::create);
    if (anyFeatureFlag(aFlags))
        AddTabPage(AdvancedPageId::SpecialSettings, OUString(u"Special Settings"),
                   &SpecialSettingsPage::create);
    const TabControl* pTabs = GetTabControl();
    // A kind without either page leaves the control empty, and there is no first page id to ask
    // for.
    if (pTabs->GetPageCount())
        SetCurPageId(pTabs->GetPageId(0));
}

// Defined here, where itemset.hxx makes QfxItemSet complete for the deletion of m_pWorking.
AdvancedSettingsDialog::~AdvancedSettingsDialog() = default;

void AdvancedSettingsDialog::PageCreated(sal_uInt16 nId, QfxTabPage& rPage)
{
    attachPage(rPage);
    QfxTabDialog::PageCreated(nId, rPage);
}

// The page's controls go into the working clone, the same set that OK saves.
bool AdvancedSettingsDialog::commitCurrentPage()
{
    return commitTabDialogPage(*this, m_pWorking.get());
}

long AdvancedSettingsDialog::OkClickHdl(void* pThis, void*)
{
    // The cast must name the type that was passed as "this" in the constructor. With two base
    // classes, a pointer to the second one turned into void* would come back as a wrong address.
    auto* pDialog = static_cast<AdvancedSettingsDialog*>(pThis);
    return pDialog->commitAndSave(*pDialog, *pDialog->m_pWorking);
}

} // namespace dared
