// The pages of a data source's settings: the base's reading, writing and disabling of controls
// and its test connection, the connection page, and the detail pages of the kinds of source.
#include <dlg/adminpages.hxx>

#include <dlg/connectionhelper.hxx>

#include <dlg/adabasdetails.hxx>
#include <dlg/dbaseindex.hxx>
#include <dlg/ldapdetails.hxx>
#include <dlg/mysqlnative.hxx>
#include <dlg/odbclist.hxx>
#include <dlg/sqlmessage.hxx>
#include <dlg/textconnection.hxx>
#include <misc/dsmeta.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <itemstore/items.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/itemset.hxx>
#include <osl/file.hxx>
#include <osl/thread.h>
#include <cppo/exception.hxx>

#include <filesystem>
#include <set>
#include <system_error>

namespace dared
{

using dataaccess::DATASOURCE_TYPE;
using rtl::OUString;
namespace lang = com::tav::quor::lang;

namespace
{

constexpr sal_uInt32 ADMIN_STR_CONNECTION_TEST = 19304;
constexpr sal_uInt32 ADMIN_STR_CONNECTION_SUCCESS = 19305;
constexpr sal_uInt32 ADMIN_STR_CONNECTION_NO_SUCCESS = 19310;

// Pixel grid shared by the pages: labels start at x 8 and end at 158, fields run from 164 to 164 +
// 220 = 384, which leaves 16 free on a page 400 wide. A row of 28 holds a field 22 high and a gap
// of 6, so a wider field or higher control needs these values changed together.
constexpr long ADMIN_PAGE_WIDTH = 400;
constexpr long LABEL_WIDTH = 150;
constexpr long ADMIN_FIELD_X = 164;
constexpr long ADMIN_FIELD_WIDTH = 220;
constexpr long ROW = 28;

// Adapts an edit field to the two operations the base page runs over its controls. The saved text
// is kept inside the Edit itself, where putStringIfChanged and putInt32IfChanged find it later, so
// the wrapper may be destroyed straight after use.
class EditWrapper : public ISaveValueWrapper
{
public:
    explicit EditWrapper(Edit* p) : m_pEdit(p) {}
    bool keepCurrentValue() override
    {
        m_pEdit->SaveValue();
        return true;
    }
    bool disableControl() override
    {
        m_pEdit->Enable(false);
        return true;
    }

private:
    Edit* m_pEdit;
};

// Unlike the edit fields, the saved state of a check box is kept outside the control, in a map of
// the page keyed by the box's address. The entry outlives the wrapper, and savedState reads it
// when the page is written back.
class CheckBoxWrapper : public ISaveValueWrapper
{
public:
    CheckBoxWrapper(CheckBox* p, std::map<const CheckBox*, bool>& rSaved)
        : m_pBox(p), m_rSaved(rSaved)
    {
    }
    bool keepCurrentValue() override
    {
        m_rSaved[m_pBox] = m_pBox->IsChecked();
        return true;
    }
    bool disableControl() override
    {
        m_pBox->Enable(false);
        return true;
    }

private:
    CheckBox* m_pBox;
    // A reference into the page, so a wrapper must not outlive the page that made it; the base
    // holds wrappers just for the length of one initControlsFromSet call.
    std::map<const CheckBox*, bool>& m_rSaved;
};

// Kept apart from EditWrapper because the list is no Edit; the value saved here is the list's own,
// and the comparison with it is left to StoreSelectedCharSet.
class CharSetWrapper : public ISaveValueWrapper
{
public:
    explicit CharSetWrapper(CharSetListBox* p) : m_pList(p) {}
    bool keepCurrentValue() override
    {
        m_pList->SaveValue();
        return true;
    }
    bool disableControl() override
    {
        m_pList->Enable(false);
        return true;
    }

private:
    CharSetListBox* m_pList;
};

// For labels, lines and buttons, which have no value to compare: keepCurrentValue succeeds without
// doing anything, so these windows can share one list with the value controls.
class DisableWrapper : public ISaveValueWrapper
{
public:
    explicit DisableWrapper(Window* p) : m_pWindow(p) {}
    bool keepCurrentValue() override { return true; }
    bool disableControl() override
    {
        m_pWindow->Enable(false);
        return true;
    }

private:
    Window* m_pWindow;
};

// Asks the set with the second argument true and casts the item to a string item. The result can
// be null, which the caller has to check, and it points into the set or its defaults, so it must
// not be kept beyond them.
const QfxStringItem* adminStringItem(const QfxItemSet& rSet, sal_uInt16 nId)
{
    return PtrCast<QfxStringItem>(&rSet.Get(nId, true));
}

// An item that is no string item reads as an empty text, so the pages can fill their fields
// without a check of their own.
OUString adminTextOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const QfxStringItem* p = adminStringItem(rSet, nId);
    return p ? p->GetValue() : OUString();
}

// An item that is no bool item counts as false. For the two selection flags this means valid and
// writable, for a check box it means unchecked.
bool adminFlagOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = PtrCast<QfxBoolItem>(&rSet.Get(nId, true));
    return p && p->GetValue();
}

// An item that is no number item reads as 0, which callers cannot tell from a stored 0.
sal_Int32 numberOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = PtrCast<QfxInt32Item>(&rSet.Get(nId, true));
    return p ? p->GetValue() : 0;
}

} // namespace

// ---- the base ---------------------------------------------------------------------------------

OGenericAdministrationPage::OGenericAdministrationPage(Window* pParent, const QfxItemSet& rSet)
    : QfxTabPage(pParent, rSet)
{
    SetExchangeSupport();
    SetSizePixel(Size(ADMIN_PAGE_WIDTH, 300));
}

// Besides placing the window this makes it visible. A control that has to stay hidden must be
// hidden after the call, as the dBASE note is, and placing a control again later undoes an earlier
// Hide.
void OGenericAdministrationPage::place(Window& rWindow, long nX, long nY, long nWidth, long nHeight)
{
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    rWindow.Show();
}

// The call without a set comes from the tab control; it is passed on to the overload with a set
// only once the dialog has a working set, since there is nothing to fill the controls from before
// that.
void OGenericAdministrationPage::ActivatePage()
{
    QfxTabPage::ActivatePage();
    if (m_pItemSetAccess && m_pItemSetAccess->outputSet())
        ActivatePage(*m_pItemSetAccess->outputSet());
}

// Fills the controls without recording their values as saved. What counts as a change is still
// measured against the last call that did save, usually the last activation.
void OGenericAdministrationPage::Reset(const QfxItemSet& rSet)
{
    initControlsFromSet(rSet, false);
}

// Filling with bSaveValue true makes the values shown on activation the baseline that FillItemSet
// compares with, so a page that is entered and left untouched has nothing to write.
void OGenericAdministrationPage::ActivatePage(const QfxItemSet& rSet)
{
    // The dialog's working set is the one its pages share; the framework's set is its copy.
    const QfxItemSet* pWorking = m_pItemSetAccess ? m_pItemSetAccess->outputSet() : nullptr;
    initControlsFromSet(pWorking ? *pWorking : rSet, true);
}

// The page is checked before it is written: if canLeavePage refuses, nothing reaches the set and
// the page stays in front. Without a set the page is left with neither check nor writing.
// Otherwise the changes go into the dialog's working set, which the next page reads on activation,
// and into pSet just when there is no working set.
int OGenericAdministrationPage::DeactivatePage(QfxItemSet* pSet)
{
    if (!pSet)
        return QFX_LEAVE_PAGE;
    if (!canLeavePage())
        return QFX_KEEP_PAGE;
    QfxItemSet* pWorking = m_pItemSetAccess ? m_pItemSetAccess->writableOutputSet() : nullptr;
    FillItemSet(pWorking ? *pWorking : *pSet);
    return QFX_LEAVE_PAGE;
}

// An invalid selection implies read-only, but not the reverse. With InvalidSelection set the
// result is rValid false and rReadOnly true whatever IsReadOnly says; with IsReadOnly alone it is
// true and true, so the values are still shown but the controls are disabled.
void OGenericAdministrationPage::readSelectionFlags(const QfxItemSet& rSet, bool& rValid,
                                                    bool& rReadOnly)
{
    rValid = !adminFlagOf(rSet, AdminItem::InvalidSelection);
    rReadOnly = !rValid || adminFlagOf(rSet, AdminItem::IsReadOnly);
}

// Shared last step of filling a page. The controls come from the two virtual collect functions, so
// a derived page takes part by overriding those. The detail pages here set their controls first
// and call this afterwards, because it saves whatever the controls hold at that moment; called
// earlier, it would record the old values and the loaded ones would look like edits.
void OGenericAdministrationPage::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    bool bValid = false, bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    // One list serves both steps. The value controls enter it only when values are saved, so a
    // read-only set passed with bSaveValue false disables just the controls from
    // collectDisableOnlyControls; the activation that follows disables the fields too.
    WrapperList aList;
    if (bSaveValue)
    {
        collectValueControls(aList);
        for (const auto& p : aList)
            p->keepCurrentValue();
    }
    if (bReadOnly)
    {
        collectDisableOnlyControls(aList);
        for (const auto& p : aList)
            p->disableControl();
    }
}

// A box whose state was never saved counts as unchecked, so it is written if it is checked now and
// left alone if it is not.
bool OGenericAdministrationPage::savedState(const CheckBox* pBox) const
{
    const auto it = m_aSavedStates.find(pBox);
    return it != m_aSavedStates.end() && it->second;
}

// The comparison uses the box as the user sees it; bInvert affects only the stored value, for
// items that mean the opposite of their label. A box saved as unchecked and now checked stores
// true, or false with bInvert. rChanged is set but never cleared, so calls can be chained over one
// flag.
void OGenericAdministrationPage::putBoolIfChanged(QfxItemSet& rSet, const CheckBox* pBox,
                                                  sal_uInt16 nId, bool& rChanged,
                                                  bool bInvert) const
{
    if (!pBox || pBox->IsChecked() == savedState(pBox))
        return;
    rSet.Put(QfxBoolItem(nId, bInvert ? !pBox->IsChecked() : pBox->IsChecked()));
    rChanged = true;
}

// Compares numbers, not texts: a saved "80" and a field value of 80 put nothing, while 81 puts the
// new number. An empty saved text counts as 0, so a field that now holds 1 is written. The field
// must have been saved as an Edit, through its wrapper, for the saved text to exist.
void OGenericAdministrationPage::putInt32IfChanged(QfxItemSet& rSet, const NumericField* pField,
                                                   sal_uInt16 nId, bool& rChanged)
{
    if (!pField)
        return;
    // a saved text that is no number counts as 0
    const sal_Int32 nSaved = pField->GetSavedValue().toInt32();
    const sal_Int32 nValue = sal_Int32(pField->GetValue());
    if (nSaved == nValue)
        return;
    rSet.Put(QfxInt32Item(nId, nValue));
    rChanged = true;
}

// A null field is skipped, which lets a page with optional groups pass its pointer without asking
// whether the group was created.
void OGenericAdministrationPage::putStringIfChanged(QfxItemSet& rSet, const Edit* pEdit,
                                                    sal_uInt16 nId, bool& rChanged)
{
    if (!pEdit || !pEdit->IsValueChangedFromSaved())
        return;
    rSet.Put(QfxStringItem(nId, pEdit->GetText()));
    rChanged = true;
}

// The overloads pick the way of saving by the static type of the control. A NumericField arrives
// here as an Edit, so its text is what gets saved and what putInt32IfChanged later converts back.
std::unique_ptr<ISaveValueWrapper> OGenericAdministrationPage::valueWrapper(Edit* pEdit)
{
    return std::make_unique<EditWrapper>(pEdit);
}

// Hands the page's own map to the wrapper, so savedState can answer after the wrapper is gone.
std::unique_ptr<ISaveValueWrapper> OGenericAdministrationPage::valueWrapper(CheckBox* pBox)
{
    return std::make_unique<CheckBoxWrapper>(pBox, m_aSavedStates);
}

std::unique_ptr<ISaveValueWrapper> OGenericAdministrationPage::valueWrapper(CharSetListBox* pList)
{
    return std::make_unique<CharSetWrapper>(pList);
}

// Not an overload of valueWrapper on purpose of meaning: a control wrapped here is disabled for
// read-only sources but its value is never saved or compared.
std::unique_ptr<ISaveValueWrapper> OGenericAdministrationPage::disableWrapper(Window* pWindow)
{
    return std::make_unique<DisableWrapper>(pWindow);
}

IMPL_LINK(OGenericAdministrationPage, OnControlChanged, void*, /*pUnused*/)
{
    notifyModified();
    return 0;
}

IMPL_LINK(OGenericAdministrationPage, OnTestConnection, PushButton*, /*pButton*/)
{
    testConnection();
    return 0;
}

// Tests with what the controls show now: the current page is first committed to the working set,
// and only then is the connection opened from the dialog. Success means a connection came back.
// Without a settings dialog the button does nothing.
void OGenericAdministrationPage::testConnection()
{
    if (!m_pSettingsDialog)
        return;
    // Must come before openConnection, or the test would use the settings as they were when the
    // page was last left.
    m_pSettingsDialog->commitCurrentPage();
    if (m_pItemSetAccess && m_pItemSetAccess->outputSet())
        OGenericAdministrationPage::initControlsFromSet(*m_pItemSetAccess->outputSet(), true);
    // The defaults matter if openConnection throws: bShowMessage is then still true and bSuccess
    // false, so the failure is reported instead of passing in silence.
    bool bShowMessage = true;
    bool bSuccess = false;
    try
    {
        auto [xConnection, bReturned] = m_pSettingsDialog->openConnection();
        // The second value decides whether a result box appears. If it is false the test ends
        // without a message, even though the missing connection still counts as a failure below.
        bShowMessage = bReturned;
        bSuccess = xConnection.is();
        // The connection served just the test and is closed at once by disposing it. The query
        // gives an empty reference if the object is no XComponent, hence the check.
        const orv::Reference<lang::XComponent> xComponent(xConnection, orv::QUERY);
        if (xComponent.is())
            xComponent->dispose();
    }
    catch (const orv::Exception&)
    {
        // Also reached when dispose throws after a connection was made; the test is then reported
        // as failed although bSuccess had been true.
        cppo::logDroppedException();
        bSuccess = false;
    }
    if (bShowMessage)
    {
        OSQLMessageBox aMessage(this, ModuleResString(ADMIN_STR_CONNECTION_TEST),
                                ModuleResString(bSuccess ? ADMIN_STR_CONNECTION_SUCCESS
                                                         : ADMIN_STR_CONNECTION_NO_SUCCESS),
                                WB_OK,
                                bSuccess ? OSQLMessageBox::KindInfo : OSQLMessageBox::KindError);
        aMessage.Execute();
    }
    // Runs for failures with and without a message, so a password that may have caused the failure
    // is not used again for the next attempt.
    if (!bSuccess)
        m_pSettingsDialog->forgetPassword();
}

// ---- the groups of the detail pages -----------------------------------------------------------

OCommonBehaviourTabPage::OCommonBehaviourTabPage(Window* pParent, const QfxItemSet& rSet,
                                                 sal_uInt32 nGroups, const OUString& rTitle)
    : OGenericAdministrationPage(pParent, rSet)
{
    SetText(rTitle);
    // nGroups is a set of bits, and a group that is not asked for leaves its pointers null; the
    // other methods of the class test them. Each group moves m_nNextRow below itself: with both
    // groups that is 28 + 20 + 28 = 76 below the start. Derived pages place their own controls
    // from there, so a new group must advance it as well.
    if (nGroups & OptionsGroup)
    {
        m_pOptionsLabel = std::make_unique<FixedText>(this);
        m_pOptionsLabel->SetText(OUString(u"Driver ~settings"));
        place(*m_pOptionsLabel, 8, m_nNextRow + 2, LABEL_WIDTH, 18);
        m_pOptions = std::make_unique<Edit>(this);
        m_pOptions->SetModifyHdl(modifiedLink());
        place(*m_pOptions, ADMIN_FIELD_X, m_nNextRow, ADMIN_FIELD_WIDTH, 22);
        m_nNextRow += ROW;
    }
    if (nGroups & CharSetGroup)
    {
        m_pCharSetLine = std::make_unique<FixedLine>(this);
        m_pCharSetLine->SetText(OUString(u"Data conversion"));
        place(*m_pCharSetLine, 8, m_nNextRow, ADMIN_PAGE_WIDTH - 16, 16);
        m_nNextRow += 20;
        m_pCharSetLabel = std::make_unique<FixedText>(this);
        m_pCharSetLabel->SetText(OUString(u"~Character set"));
        place(*m_pCharSetLabel, 8, m_nNextRow + 2, LABEL_WIDTH, 18);
        m_pCharSet = std::make_unique<CharSetListBox>(this);
        m_pCharSet->SetSelectHdl(modifiedLink());
        place(*m_pCharSet, ADMIN_FIELD_X, m_nNextRow, ADMIN_FIELD_WIDTH, 22);
        m_nNextRow += ROW;
    }
}

// The values are loaded only for a valid selection, since otherwise the set describes no source
// and the fields keep what they had. The base call stands last so that it saves the loaded texts
// and not those of the source shown before.
void OCommonBehaviourTabPage::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    bool bValid = false, bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    if (bValid)
    {
        if (m_pOptions)
        {
            m_pOptions->SetText(adminTextOf(rSet, AdminItem::SystemDriverSettings));
            m_pOptions->ClearModifyFlag();
        }
        if (m_pCharSet)
            m_pCharSet->SelectEntryByIanaName(adminTextOf(rSet, AdminItem::CharSet));
    }
    OGenericAdministrationPage::initControlsFromSet(rSet, bSaveValue);
}

// Derived pages call this first and carry its result on as their own flag, so a change in the
// shared groups is reported even if their own controls are unchanged.
bool OCommonBehaviourTabPage::FillItemSet(QfxItemSet& rSet)
{
    bool bChanged = false;
    putStringIfChanged(rSet, m_pOptions.get(), AdminItem::SystemDriverSettings, bChanged);
    // StoreSelectedCharSet does the comparing and the putting in one call. It must run even when
    // bChanged is already true, so it may not be moved behind that flag in a short-circuit
    // condition.
    if (m_pCharSet && m_pCharSet->StoreSelectedCharSet(rSet, AdminItem::CharSet))
        bChanged = true;
    return bChanged;
}

// Derived pages that override this have to call it too; otherwise the options and character set
// would be neither saved as a baseline nor disabled for a read-only source.
void OCommonBehaviourTabPage::collectValueControls(WrapperList& rList)
{
    if (m_pOptions)
        rList.push_back(valueWrapper(m_pOptions.get()));
    if (m_pCharSet)
        rList.push_back(valueWrapper(m_pCharSet.get()));
}

void OCommonBehaviourTabPage::collectDisableOnlyControls(WrapperList& rList)
{
    // The list type is spelled out because the pointers are of different window classes and have
    // to convert to one common type. Labels of groups that were not created are null and are
    // skipped.
    for (Window* p : std::initializer_list<Window*>{m_pOptionsLabel.get(), m_pCharSetLine.get(),
                                                    m_pCharSetLabel.get()})
        if (p)
            rList.push_back(disableWrapper(p));
}

namespace
{

/** A label and an edit field in one row of a page. */
struct LabelledEdit
{
    LabelledEdit(Window* pPage, const OUString& rLabel, long nY, const Link& rModified)
        : aLabel(pPage), aEdit(pPage)
    {
        aLabel.SetText(rLabel);
        aLabel.SetPosSizePixel(Point(8, nY + 2), Size(LABEL_WIDTH, 18));
        aLabel.Show();
        aEdit.SetPosSizePixel(Point(ADMIN_FIELD_X, nY), Size(ADMIN_FIELD_WIDTH, 22));
        aEdit.SetModifyHdl(rModified);
        aEdit.Show();
    }
    FixedText aLabel;
    Edit aEdit;
};

/** dBASE: the deleted rows shown or not. */
class ODbaseDetailsPage : public OCommonBehaviourTabPage
{
public:
    ODbaseDetailsPage(Window* pParent, const QfxItemSet& rSet)
        : OCommonBehaviourTabPage(pParent, rSet, CharSetGroup, OUString(u"dBASE")),
          m_aShowDeleted(this), m_aNote(this), m_aIndexes(this)
    {
        m_aShowDeleted.SetText(OUString(u"Display deleted records as well"));
        place(m_aShowDeleted, 8, nextRow() + 8, ADMIN_PAGE_WIDTH - 16, 18);
        m_aShowDeleted.SetToggleHdl(LINK(this, ODbaseDetailsPage, OnDeletedToggled));
        m_aNote.SetText(OUString(u"Deleted records are shown but cannot be changed."));
        place(m_aNote, 24, nextRow() + 32, ADMIN_PAGE_WIDTH - 32, 18);
        // place() has just shown the note; it stays hidden until the box is checked, by loading or
        // by the user.
        m_aNote.Hide();
        m_aIndexes.SetText(OUString(u"~Indexes..."));
        place(m_aIndexes, ADMIN_PAGE_WIDTH - 128, nextRow() + 64, 120, 24);
        m_aIndexes.SetClickHdl(LINK(this, ODbaseDetailsPage, OnIndexes));
    }
    bool FillItemSet(QfxItemSet& rSet) override
    {
        bool bChanged = OCommonBehaviourTabPage::FillItemSet(rSet);
        putBoolIfChanged(rSet, &m_aShowDeleted, AdminItem::ShowDeleted, bChanged);
        return bChanged;
    }
    static QfxTabPage* create(Window* pParent, const QfxItemSet& rSet)
    {
        return new ODbaseDetailsPage(pParent, rSet);
    }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override
    {
        bool bValid = false, bReadOnly = false;
        // The index dialog needs a folder, so the URL is reduced here on every filling, even for
        // an invalid selection. With an empty URL or no type collection, m_aFolder keeps its
        // previous value.
        readSelectionFlags(rSet, bValid, bReadOnly);
        // the folder the index dialog works on: the URL without its kind's prefix
        const auto* pTypes =
            PtrCast<VovTypeCollectionItem>(&rSet.Get(AdminItem::TypeCollection, true));
        const OUString aUrl = adminTextOf(rSet, AdminItem::ConnectionUrl);
        if (pTypes && pTypes->getCollection() && !aUrl.isEmpty())
            m_aFolder = pTypes->getCollection()->cutPrefix(aUrl);
        if (bValid)
        {
            m_aShowDeleted.Check(adminFlagOf(rSet, AdminItem::ShowDeleted));
            // The note follows the box here as well as in the toggle handler, so it is right after
            // loading whether or not setting the box by code calls that handler.
            m_aNote.Show(m_aShowDeleted.IsChecked());
        }
        OCommonBehaviourTabPage::initControlsFromSet(rSet, bSaveValue);
    }
    void collectValueControls(WrapperList& rList) override
    {
        OCommonBehaviourTabPage::collectValueControls(rList);
        rList.push_back(valueWrapper(&m_aShowDeleted));
    }
    void collectDisableOnlyControls(WrapperList& rList) override
    {
        OCommonBehaviourTabPage::collectDisableOnlyControls(rList);
        rList.push_back(disableWrapper(&m_aNote));
        rList.push_back(disableWrapper(&m_aIndexes));
    }

private:
    DECL_LINK(OnDeletedToggled, CheckBox*);
    DECL_LINK(OnIndexes, PushButton*);

    CheckBox m_aShowDeleted;
    FixedText m_aNote;
    PushButton m_aIndexes;
    // Taken from the set in initControlsFromSet and passed to the index dialog on a click; it
    // reflects the URL as of the last filling of this page.
    OUString m_aFolder;
};

IMPL_LINK(ODbaseDetailsPage, OnIndexes, PushButton*, /*pButton*/)
{
    ODbaseIndexDialog aDialog(this, m_aFolder);
    aDialog.Execute();
    return 0;
}

// Replaces the plain modified link of the other pages, so it has to report the change itself
// besides switching the note.
IMPL_LINK(ODbaseDetailsPage, OnDeletedToggled, CheckBox*, /*pBox*/)
{
    m_aNote.Show(m_aShowDeleted.IsChecked());
    notifyModified();
    return 0;
}

/** ODBC: driver options, character set and whether catalogs are used. */
class OOdbcDetailsPage : public OCommonBehaviourTabPage
{
public:
    OOdbcDetailsPage(Window* pParent, const QfxItemSet& rSet)
        : OCommonBehaviourTabPage(pParent, rSet, OptionsGroup | CharSetGroup, OUString(u"ODBC")),
          m_aUseCatalog(this)
    {
        m_aUseCatalog.SetText(OUString(u"~Use catalog for file-based databases"));
        m_aUseCatalog.SetToggleHdl(modifiedLink());
        place(m_aUseCatalog, 8, nextRow() + 8, ADMIN_PAGE_WIDTH - 16, 18);
    }
    bool FillItemSet(QfxItemSet& rSet) override
    {
        bool bChanged = OCommonBehaviourTabPage::FillItemSet(rSet);
        putBoolIfChanged(rSet, &m_aUseCatalog, AdminItem::UseCatalog, bChanged);
        return bChanged;
    }
    static QfxTabPage* create(Window* pParent, const QfxItemSet& rSet)
    {
        return new OOdbcDetailsPage(pParent, rSet);
    }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override
    {
        bool bValid = false, bReadOnly = false;
        readSelectionFlags(rSet, bValid, bReadOnly);
        if (bValid)
            m_aUseCatalog.Check(adminFlagOf(rSet, AdminItem::UseCatalog));
        OCommonBehaviourTabPage::initControlsFromSet(rSet, bSaveValue);
    }
    void collectValueControls(WrapperList& rList) override
    {
        OCommonBehaviourTabPage::collectValueControls(rList);
        rList.push_back(valueWrapper(&m_aUseCatalog));
    }

private:
    CheckBox m_aUseCatalog;
};

/** A user-defined driver: its options, character set and whether it uses catalogs. Its page
    has no host or port: the driver's URL is the user's own, and nothing would keep them. */
class OUserDriverDetailsPage : public OCommonBehaviourTabPage
{
public:
    OUserDriverDetailsPage(Window* pParent, const QfxItemSet& rSet, const OUString& rTitle)
        : OCommonBehaviourTabPage(pParent, rSet, OptionsGroup | CharSetGroup, rTitle),
          m_aUseCatalog(this)
    {
        m_aUseCatalog.SetText(OUString(u"~Use catalog"));
        m_aUseCatalog.SetToggleHdl(modifiedLink());
        place(m_aUseCatalog, 8, nextRow() + 8, ADMIN_PAGE_WIDTH - 16, 18);
    }
    bool FillItemSet(QfxItemSet& rSet) override
    {
        bool bChanged = OCommonBehaviourTabPage::FillItemSet(rSet);
        putBoolIfChanged(rSet, &m_aUseCatalog, AdminItem::UseCatalog, bChanged);
        return bChanged;
    }
    // Falls back to the fixed title "Driver" if the set has no type collection or the collection
    // knows no name for the kind. The name is fixed at creation, so the page has to be created
    // anew to show another driver's name.
    static QfxTabPage* create(Window* pParent, const QfxItemSet& rSet)
    {
        // the tab is named like the driver
        OUString aTitle(u"Driver");
        if (const auto* pTypes =
                PtrCast<VovTypeCollectionItem>(&rSet.Get(AdminItem::TypeCollection, true));
            pTypes && pTypes->getCollection())
            if (const OUString aName = pTypes->getCollection()->getTypeDisplayName(
                    ODataSourceSettingsHelper::getTypeOfSettings(rSet));
                !aName.isEmpty())
                aTitle = aName;
        return new OUserDriverDetailsPage(pParent, rSet, aTitle);
    }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override
    {
        bool bValid = false, bReadOnly = false;
        readSelectionFlags(rSet, bValid, bReadOnly);
        if (bValid)
            m_aUseCatalog.Check(adminFlagOf(rSet, AdminItem::UseCatalog));
        OCommonBehaviourTabPage::initControlsFromSet(rSet, bSaveValue);
    }
    void collectValueControls(WrapperList& rList) override
    {
        OCommonBehaviourTabPage::collectValueControls(rList);
        rList.push_back(valueWrapper(&m_aUseCatalog));
    }

private:
    CheckBox m_aUseCatalog;
};

/** The kinds whose only own setting is the character set. */
class OCharSetDetailsPage : public OCommonBehaviourTabPage
{
public:
    OCharSetDetailsPage(Window* pParent, const QfxItemSet& rSet, const OUString& rTitle)
        : OCommonBehaviourTabPage(pParent, rSet, CharSetGroup, rTitle)
    {
    }
    static QfxTabPage* createMySqlOdbc(Window* pParent, const QfxItemSet& rSet)
    {
        return new OCharSetDetailsPage(pParent, rSet, OUString(u"MySQL"));
    }
    static QfxTabPage* createAdo(Window* pParent, const QfxItemSet& rSet)
    {
        return new OCharSetDetailsPage(pParent, rSet, OUString(u"ADO"));
    }
};

/** A text folder: the file extension, the separators, the header line and the character set,
    in the text settings group. */
class OTextDetailsPage : public OCommonBehaviourTabPage
{
public:
    OTextDetailsPage(Window* pParent, const QfxItemSet& rSet)
        : OCommonBehaviourTabPage(pParent, rSet, 0, OUString(u"Text")),
          m_pSettings(std::make_unique<OTextConnectionHelper>(this, TextSection::All, 8))
    {
        m_pSettings->setModifiedLink(modifiedLink());
    }
    // The base's result goes in and comes back combined with the helper's own changes, so the base
    // part is written first.
    bool FillItemSet(QfxItemSet& rSet) override
    {
        return m_pSettings->putChangedItems(rSet, OCommonBehaviourTabPage::FillItemSet(rSet));
    }
    // Called by DeactivatePage before anything is written, so settings the helper rejects keep the
    // user on this page.
    bool canLeavePage() override { return m_pSettings->validateSettings(); }
    static QfxTabPage* create(Window* pParent, const QfxItemSet& rSet)
    {
        return new OTextDetailsPage(pParent, rSet);
    }

protected:
    // The helper's controls are not in the lists of the collect functions, so this method saves
    // and disables them itself, after they have been filled. That is why a read-only set disables
    // them here on Reset too, not only on activation.
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override
    {
        bool bValid = false, bReadOnly = false;
        readSelectionFlags(rSet, bValid, bReadOnly);
        m_pSettings->fillFromSet(rSet, bValid);
        OCommonBehaviourTabPage::initControlsFromSet(rSet, bSaveValue);
        if (bSaveValue)
            m_pSettings->saveValues();
        if (bReadOnly)
            m_pSettings->disableControls();
    }

private:
    std::unique_ptr<OTextConnectionHelper> m_pSettings;
};

/** MySQL or Oracle through JDBC: host, port and driver class; an empty class becomes the
    kind's default on the first apply. */
class OGeneralSpecialJDBCDetailsPage : public OCommonBehaviourTabPage
{
public:
    // nPortId decides which item holds the port, so MySQL and Oracle keep separate ports in one
    // set while sharing the items for host and driver class. The rows lie at 4, 4 + 28 = 32 and 4
    // + 56 = 60 below nextRow(): server, port, driver class.
    OGeneralSpecialJDBCDetailsPage(Window* pParent, const QfxItemSet& rSet, sal_uInt16 nPortId,
                                   const OUString& rDefaultClass, const OUString& rTitle)
        : OCommonBehaviourTabPage(pParent, rSet, CharSetGroup, rTitle),
          m_aHost(this, OUString(u"~Server"), nextRow() + 4, modifiedLink()), m_aPortLabel(this),
          m_aPort(this),
          m_aDriverClass(this, OUString(u"~Driver class"), nextRow() + 4 + 2 * ROW, modifiedLink()),
          m_nPortId(nPortId), m_aDefaultClass(rDefaultClass)
    {
        m_aPortLabel.SetText(OUString(u"~Port number"));
        place(m_aPortLabel, 8, nextRow() + 6 + ROW, LABEL_WIDTH, 18);
        // The limits are those of TCP port numbers; 0 is not offered as a port.
        m_aPort.SetMin(1);
        m_aPort.SetMax(65535);
        m_aPort.SetModifyHdl(modifiedLink());
        place(m_aPort, ADMIN_FIELD_X, nextRow() + 4 + ROW, 90, 22);
    }
    bool FillItemSet(QfxItemSet& rSet) override
    {
        bool bChanged = OCommonBehaviourTabPage::FillItemSet(rSet);
        putStringIfChanged(rSet, &m_aDriverClass.aEdit, AdminItem::JavaDriverClass, bChanged);
        putStringIfChanged(rSet, &m_aHost.aEdit, AdminItem::HostName, bChanged);
        putInt32IfChanged(rSet, &m_aPort, m_nPortId, bChanged);
        return bChanged;
    }
    static QfxTabPage* createMySql(Window* pParent, const QfxItemSet& rSet)
    {
        return new OGeneralSpecialJDBCDetailsPage(pParent, rSet, AdminItem::MySqlPort,
                                                  OUString(u"com.mysql.jdbc.Driver"),
                                                  OUString(u"MySQL"));
    }
    static QfxTabPage* createOracle(Window* pParent, const QfxItemSet& rSet)
    {
        return new OGeneralSpecialJDBCDetailsPage(pParent, rSet, AdminItem::OraclePort,
                                                  OUString(u"oracle.jdbc.driver.OracleDriver"),
                                                  OUString(u"Oracle"));
    }

protected:
    // The order here is load, save, then default. With no class stored, the field is loaded and
    // saved as "", then gets for example com.mysql.jdbc.Driver; putStringIfChanged sees the
    // difference and stores it. Setting the default before the base call would save it as the
    // baseline, and it would be displayed but never written.
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override
    {
        bool bValid = false, bReadOnly = false;
        readSelectionFlags(rSet, bValid, bReadOnly);
        if (bValid)
        {
            m_aDriverClass.aEdit.SetText(adminTextOf(rSet, AdminItem::JavaDriverClass));
            m_aHost.aEdit.SetText(adminTextOf(rSet, AdminItem::HostName));
            m_aPort.SetValue(numberOf(rSet, m_nPortId));
        }
        OCommonBehaviourTabPage::initControlsFromSet(rSet, bSaveValue);
        // saved as empty, so the next apply writes the default
        if (m_aDriverClass.aEdit.GetText().isEmpty())
            m_aDriverClass.aEdit.SetText(m_aDefaultClass);
    }
    void collectValueControls(WrapperList& rList) override
    {
        OCommonBehaviourTabPage::collectValueControls(rList);
        rList.push_back(valueWrapper(&m_aDriverClass.aEdit));
        rList.push_back(valueWrapper(&m_aHost.aEdit));
        // Passed as an Edit; without this entry no text would be saved for the port and any value
        // but 0 would look changed.
        rList.push_back(valueWrapper(&m_aPort));
    }
    void collectDisableOnlyControls(WrapperList& rList) override
    {
        OCommonBehaviourTabPage::collectDisableOnlyControls(rList);
        rList.push_back(disableWrapper(&m_aHost.aLabel));
        rList.push_back(disableWrapper(&m_aPortLabel));
        rList.push_back(disableWrapper(&m_aDriverClass.aLabel));
    }

private:
    LabelledEdit m_aHost;
    FixedText m_aPortLabel;
    NumericField m_aPort;
    LabelledEdit m_aDriverClass;
    sal_uInt16 m_nPortId;
    OUString m_aDefaultClass;
};

// ---- the connection page ----------------------------------------------------------------------

/** The URL of the source, the user and whether a password is asked for, the driver class of a
    JDBC source with its check, and the test. */
class OConnectionTabPage : public OConnectionHelper
{
public:
    OConnectionTabPage(Window* pParent, const QfxItemSet& rSet)
        : OConnectionHelper(pParent, rSet), m_aAuthLine(this), m_aUserLabel(this), m_aUser(this),
          m_aPasswordRequired(this), m_aJdbcLine(this), m_aDriverClassLabel(this),
          m_aDriverClass(this), m_aTestJavaDriver(this), m_aTest(this)
    {
        SetText(OUString(u"Connection"));
        // The URL and driver class fields use their own handler because they decide whether the
        // test button is enabled; the user name and password box do not, so the plain modified
        // link is enough for them.
        m_aConnectionURL.SetModifyHdl(LINK(this, OConnectionTabPage, OnTextChanged));
        m_aAuthLine.SetText(OUString(u"Authentication"));
        place(m_aAuthLine, 8, 40, ADMIN_PAGE_WIDTH - 16, 16);
        m_aUserLabel.SetText(OUString(u"~User name"));
        place(m_aUserLabel, 8, 62, LABEL_WIDTH, 18);
        place(m_aUser, ADMIN_FIELD_X, 60, ADMIN_FIELD_WIDTH, 22);
        m_aUser.SetModifyHdl(modifiedLink());
        m_aPasswordRequired.SetText(OUString(u"~Password required"));
        place(m_aPasswordRequired, ADMIN_FIELD_X, 88, ADMIN_FIELD_WIDTH, 18);
        m_aPasswordRequired.SetToggleHdl(modifiedLink());
        m_aJdbcLine.SetText(OUString(u"JDBC properties"));
        place(m_aJdbcLine, 8, 114, ADMIN_PAGE_WIDTH - 16, 16);
        m_aDriverClassLabel.SetText(OUString(u"JDBC d~river class"));
        place(m_aDriverClassLabel, 8, 136, LABEL_WIDTH, 18);
        place(m_aDriverClass, ADMIN_FIELD_X, 134, ADMIN_FIELD_WIDTH - 74, 22);
        m_aDriverClass.SetModifyHdl(LINK(this, OConnectionTabPage, OnTextChanged));
        m_aTestJavaDriver.SetText(OUString(u"Test ~Class"));
        place(m_aTestJavaDriver, ADMIN_FIELD_X + ADMIN_FIELD_WIDTH - 70, 133, 70, 24);
        m_aTestJavaDriver.SetClickHdl(LINK(this, OConnectionTabPage, OnCheckDriverClass));
        m_aTest.SetText(OUString(u"~Test Connection"));
        place(m_aTest, ADMIN_FIELD_X, 168, 130, 24);
        m_aTest.SetClickHdl(testLink());
    }

    bool FillItemSet(QfxItemSet& rSet) override
    {
        bool bChanged = false;
        // The password is emptied together with the name in the same step, so the set never pairs
        // the new user with the old password.
        if (m_aUser.IsValueChangedFromSaved())
        {
            // another user: the stored password is not that user's
            rSet.Put(QfxStringItem(AdminItem::User, m_aUser.GetText()));
            rSet.Put(QfxStringItem(AdminItem::Password, OUString()));
            bChanged = true;
        }
        putBoolIfChanged(rSet, &m_aPasswordRequired, AdminItem::IsPasswordRequired, bChanged);
        // The driver class field is filled for all kinds but shown for JDBC only. For MySQL and
        // Oracle the same item belongs to their detail page, so writing it from here as well could
        // overwrite that page's value.
        if (m_eType == dataaccess::DST_JDBC)
            putStringIfChanged(rSet, &m_aDriverClass, AdminItem::JavaDriverClass, bChanged);
        if (m_aConnectionURL.IsValueChangedFromSaved())
        {
            // a typed path of a file kind is stored as the file URL the drivers take
            rSet.Put(QfxStringItem(AdminItem::ConnectionUrl, readURL(true)));
            bChanged = true;
        }
        return bChanged;
    }
    PushButton& testButton() { return m_aTest; }
    /** The check of a typed file or folder, when the field was not left before. */
    bool canLeavePage() override { return acceptTypedURL(); }
    // A hidden URL field means the kind has nothing to enter, so its test is allowed at once; a
    // visible one needs text beyond the prefix. JDBC also needs a driver class: a URL with an
    // empty class leaves the button disabled.
    bool updateTestState() override
    {
        bool bEnable =
            !m_aConnectionURL.IsVisible() || !m_aConnectionURL.GetTextNoPrefix().isEmpty();
        if (m_eType == dataaccess::DST_JDBC)
            bEnable = bEnable && !m_aDriverClass.GetText().isEmpty();
        m_aTest.Enable(bEnable);
        return true;
    }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    // Adds this page's fields and lets the helper add the URL controls. Leaving out the helper's
    // call would leave its URL field without a saved value to compare with.
    void collectValueControls(WrapperList& rList) override
    {
        rList.push_back(valueWrapper(&m_aDriverClass));
        rList.push_back(valueWrapper(&m_aUser));
        rList.push_back(valueWrapper(&m_aPasswordRequired));
        OConnectionHelper::collectValueControls(rList);
    }
    void collectDisableOnlyControls(WrapperList& rList) override
    {
        for (Window* p :
             std::initializer_list<Window*>{&m_aAuthLine, &m_aDriverClassLabel, &m_aTestJavaDriver,
                                            &m_aJdbcLine, &m_aUserLabel, &m_aTest})
            rList.push_back(disableWrapper(p));
        OConnectionHelper::collectDisableOnlyControls(rList);
    }
    // Does for changes reported by the URL helper what OnTextChanged does for typed text, so that
    // both ways refresh the test button.
    void urlModified() override
    {
        updateTestState();
        notifyModified();
    }

private:
    DECL_LINK(OnTextChanged, Edit*);
    DECL_LINK(OnCheckDriverClass, PushButton*);

    FixedLine m_aAuthLine;
    FixedText m_aUserLabel;
    Edit m_aUser;
    CheckBox m_aPasswordRequired;
    FixedLine m_aJdbcLine;
    FixedText m_aDriverClassLabel;
    Edit m_aDriverClass;
    PushButton m_aTestJavaDriver;
    PushButton m_aTest;
};

/** The label of the URL field by kind; empty for the kinds that have nothing to enter. */
OUString urlLabelOf(DATASOURCE_TYPE eType)
{
    switch (eType)
    {
    case dataaccess::DST_MSACCESS:
    case dataaccess::DST_MSACCESS_2007:
        return OUString(u"~Microsoft Access database file");
    case dataaccess::DST_MYSQL_ODBC:
    case dataaccess::DST_ODBC:
        return OUString(u"~Name of the ODBC data source");
    case dataaccess::DST_MYSQL_JDBC:
    case dataaccess::DST_MYSQL_NATIVE:
        return OUString(u"~Name of the MySQL database");
    case dataaccess::DST_ORACLE_JDBC:
        return OUString(u"~Name of the Oracle database");
    case dataaccess::DST_ADABAS:
        return OUString(u"~Name of the Adabas D database");
    case dataaccess::DST_CALC:
        return OUString(u"~Location and file name");
    case dataaccess::DST_DBASE:
    case dataaccess::DST_FLAT:
        return OUString(u"~Path to the files");
    case dataaccess::DST_MOZILLA:
        return OUString(u"~Mozilla profile name");
    case dataaccess::DST_THUNDERBIRD:
        return OUString(u"~Thunderbird profile name");
    case dataaccess::DST_LDAP:
        return OUString(u"~Host name");
    case dataaccess::DST_OUTLOOK:
    case dataaccess::DST_OUTLOOKEXP:
    case dataaccess::DST_EVOLUTION:
    case dataaccess::DST_KAB:
    case dataaccess::DST_MACAB:
        return OUString();
    // Takes in the plain JDBC, ADO and user-defined kinds, whose URL the user enters as a whole.
    default:
        return OUString(u"~Data source URL");
    }
}

void OConnectionTabPage::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    bool bValid = false, bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    // The kind is taken from the dialog if there is one and from the set otherwise. It has to be
    // known before the label, the login controls and the test button are set up below.
    m_eType = m_pSettingsDialog ? m_pSettingsDialog->dataSourceType(rSet)
                                : ODataSourceSettingsHelper::getTypeOfSettings(rSet);
    OConnectionHelper::initControlsFromSet(rSet, bSaveValue);
    const OUString aLabel = urlLabelOf(m_eType);
    if (aLabel.isEmpty())
    {
        // nothing to enter: the label says what the test does
        m_aFT_Connection.SetText(OUString(u"No settings are needed. Press \"%test\" to check "
                                          u"the connection.")
                                     .replaceAll(u"%test", m_aTest.GetText())
                                     .replaceAll(u"~", u""));
        m_aConnectionURL.Hide();
    }
    else
        m_aFT_Connection.SetText(aLabel);
    // The kind of login decides what is shown: with AuthNone the whole group disappears, with
    // AuthUserPwd the user name and the box appear, with AuthPwd only the line and the box.
    const AuthenticationMode eMode = DataSourceMetaData::GetCredentialKind(m_eType);
    m_aAuthLine.Show(eMode != AuthNone);
    m_aPasswordRequired.Show(eMode != AuthNone);
    m_aUserLabel.Show(eMode == AuthUserPwd);
    m_aUser.Show(eMode == AuthUserPwd);
    // password only: the box takes the group's first row
    place(m_aPasswordRequired, eMode == AuthPwd ? 8 : ADMIN_FIELD_X, eMode == AuthPwd ? 62 : 88,
          ADMIN_FIELD_WIDTH, 18);
    // place() made the box visible again, so its visibility must be set once more; without this
    // line a kind with AuthNone would show a lone password box.
    m_aPasswordRequired.Show(eMode != AuthNone);
    if (bValid)
    {
        m_aUser.SetText(adminTextOf(rSet, AdminItem::User));
        m_aPasswordRequired.Check(adminFlagOf(rSet, AdminItem::IsPasswordRequired));
        const bool bJdbc = m_eType == dataaccess::DST_JDBC;
        for (Window* p : std::initializer_list<Window*>{&m_aJdbcLine, &m_aDriverClassLabel,
                                                        &m_aDriverClass, &m_aTestJavaDriver})
            p->Show(bJdbc);
        m_aDriverClass.SetText(adminTextOf(rSet, AdminItem::JavaDriverClass));
        // The class check needs only a class name, while the connection test also needs a URL, so
        // the two buttons are enabled separately.
        m_aTestJavaDriver.Enable(!m_aDriverClass.GetText().isEmpty());
        // Has to follow the filling of the driver class, whose text it reads for a JDBC source.
        updateTestState();
        m_aUser.ClearModifyFlag();
        m_aConnectionURL.ClearModifyFlag();
        m_aDriverClass.ClearModifyFlag();
    }
}

// Looks for the class under the name as typed, less surrounding blanks, and shows the result
// without changing any setting. The service factory is the dialog's; the page's own is used when
// it has no dialog.
IMPL_LINK(OConnectionTabPage, OnCheckDriverClass, PushButton*, /*pButton*/)
{
    const bool bFound =
        javaDriverClassExists(m_pSettingsDialog ? m_pSettingsDialog->serviceFactory() : m_xORB,
                              m_aDriverClass.GetText().trim());
    showDriverClassResult(this, bFound);
    return 0;
}

// Serves two fields, told apart by pEdit: only a change of the driver class affects the class
// check button, while either change can affect the connection test.
IMPL_LINK(OConnectionTabPage, OnTextChanged, Edit*, pEdit)
{
    if (pEdit == &m_aDriverClass)
        m_aTestJavaDriver.Enable(!m_aDriverClass.GetText().isEmpty());
    updateTestState();
    notifyModified();
    return 0;
}

} // namespace

// The page class is local to this source file, so this function is the way for others to create
// one. The page is made with new and returned as a plain pointer, so the caller takes charge of
// it.
QfxTabPage* createConnectionTabPage(Window* pParent, const QfxItemSet& rSet)
{
    return new OConnectionTabPage(pParent, rSet);
}

// Pairs the page id with the function that creates the page, so a caller can add the right tab
// without knowing the classes. Plain JDBC has no entry, as its driver class is edited on the
// connection page. A new kind with settings of its own needs a case here.
DetailPage detailPageOf(DATASOURCE_TYPE eType)
{
    switch (eType)
    {
    case dataaccess::DST_MYSQL_ODBC:
        return {AdminPageId::MySqlOdbc, &OCharSetDetailsPage::createMySqlOdbc};
    case dataaccess::DST_MYSQL_JDBC:
        return {AdminPageId::MySqlJdbc, &OGeneralSpecialJDBCDetailsPage::createMySql};
    case dataaccess::DST_ORACLE_JDBC:
        return {AdminPageId::OracleJdbc, &OGeneralSpecialJDBCDetailsPage::createOracle};
    case dataaccess::DST_DBASE:
        return {AdminPageId::Dbase, &ODbaseDetailsPage::create};
    case dataaccess::DST_FLAT:
        return {AdminPageId::Text, &OTextDetailsPage::create};
    case dataaccess::DST_ODBC:
        return {AdminPageId::Odbc, &OOdbcDetailsPage::create};
    case dataaccess::DST_ADO:
        return {AdminPageId::Ado, &OCharSetDetailsPage::createAdo};
    case dataaccess::DST_LDAP:
        return {AdminPageId::Ldap, &OLDAPDetailsPage::create};
    case dataaccess::DST_ADABAS:
        return {AdminPageId::Adabas, &OAdabasDetailsPage::create};
    case dataaccess::DST_MYSQL_NATIVE:
        return {AdminPageId::MySqlNative, &MySQLNativePage::create};
    default:
        // The ten user-defined kinds share one page and are recognised by range, which relies on
        // their enumerators being consecutive with no other kind between them.
        if (eType >= dataaccess::DST_USERDEFINE1 && eType <= dataaccess::DST_USERDEFINE10)
            return {AdminPageId::UserDriver, &OUserDriverDetailsPage::create};
        // An empty result stands for a kind without a detail page, such as DST_CALC; callers have
        // to check for it before they use the creation function.
        return {};
    }
}

} // namespace dared
