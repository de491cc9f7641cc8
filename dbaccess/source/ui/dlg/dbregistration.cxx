// The registered databases: a list of names over the selected one's location, with New, Edit
// and Delete; and the dialog of one registration, its name and its document's location.
#include <dlg/dbregistration.hxx>

#include <misc/dbuitools.hxx>
#include <misc/moduledbu.hxx>

#include <appframe/filedlghelper.hxx>
#include <basetools/urlobj.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/msgbox.hxx>
#include <osl/file.hxx>

#include <algorithm>

namespace dared
{

using rtl::OUString;

namespace
{
// Keeps the office's registered databases: one dialog lists the names held by the database
// context, the other edits a single pair of name and location. New and Edit both run through
// editRegistration(), which opens the second dialog, compares its result with the old pair and
// writes to the context; Delete revokes directly. The names are not cached: after a write, or one
// that failed, fill() reads them from the context again, and selectionChanged() brings the
// location line and the buttons up to date. Locations travel as file URLs and are shown as system
// paths, with shownPath() and typedFileUrl() converting between the two.
enum RegistrationResId : sal_uInt16
{
    STR_REGISTERED_TITLE = 19440,
    STR_REGISTRATION_TITLE = 19441,
    STR_REGISTRATION_NAME = 19442,
    STR_REGISTRATION_LOCATION = 19443,
    STR_REGISTRATION_NO_NAME = 19444,
    STR_REGISTRATION_NAME_TAKEN = 19445,
    STR_REGISTRATION_NO_DOCUMENT = 19446,
    STR_REGISTRATION_BUTTONS = 19447
};

// The button texts: New, Edit, Delete and Browse, in this order.
OUString buttonText(sal_Int32 nIndex)
{
    // The texts share one resource string, separated by semicolons, so their number and order must
    // stay as they are; index 3 takes the fourth token, Browse.
    return ModuleResString(STR_REGISTRATION_BUTTONS).getToken(nIndex, ';');
}

/** Places a control in dialog units and shows it. */
void place(Window& rDialog, Window& rWindow, long nX, long nY, long nWidth, long nHeight)
{
    // MAP_APPFONT units follow the size of the font, so the numbers the constructors pass are not
    // pixels and the layout grows with the font.
    const MapMode aFont(MAP_APPFONT);
    rWindow.SetPosSizePixel(rDialog.LogicToPixel(Point(nX, nY), aFont),
                            rDialog.LogicToPixel(Size(nWidth, nHeight), aFont));
    rWindow.Show();
}

/** A file URL as a person reads it: its system path (the URL itself where it has none). */
OUString shownPath(const OUString& rUrl)
{
    OUString aPath;
    return osl::FileBase::getSystemPathFromFileURL(rUrl, aPath) == osl::FileBase::E_None ? aPath
                                                                                         : rUrl;
}

bool isDatabaseDocument(const OUString& rUrl)
{
    osl::DirectoryItem aItem;
    // Just the type is asked for, so no other field of the status may be read here.
    osl::FileStatus aStatus(osl_FileStatus_Mask_Type);
    return rUrl.endsWithIgnoreAsciiCase(".odb") &&
           osl::DirectoryItem::get(rUrl, aItem) == osl::FileBase::E_None &&
           aItem.getFileStatus(aStatus) == osl::FileBase::E_None &&
           aStatus.getFileType() == osl::FileStatus::Regular;
}
} // namespace

// rLocation is a file URL, or empty for a new registration. aNameTaken is kept and called at OK,
// so whatever it refers to must live as long as the dialog; it may be empty, and OnOK then leaves
// that test out.
ODatabaseRegistrationDialog::ODatabaseRegistrationDialog(Window* pParent, const OUString& rName,
                                                         const OUString& rLocation,
                                                         NameTaken aNameTaken)
    : ModalDialog(pParent), m_aNameLabel(this), m_aName(this), m_aLocationLabel(this),
      m_aLocation(this), m_aBrowse(this), m_aOK(this, WB_TABSTOP | WB_DEFBUTTON), m_aCancel(this),
      m_aNameTaken(std::move(aNameTaken))
{
    SetText(ModuleResString(STR_REGISTRATION_TITLE));
    m_aNameLabel.SetText(ModuleResString(STR_REGISTRATION_NAME));
    m_aLocationLabel.SetText(ModuleResString(STR_REGISTRATION_LOCATION));
    m_aBrowse.SetText(buttonText(3));
    m_aOK.SetText(ButtonDialog::GetStandardText(BUTTON_OK));
    m_aName.SetText(rName);
    m_aLocation.SetText(shownPath(rLocation));
    m_aBrowse.SetClickHdl(LINK(this, ODatabaseRegistrationDialog, OnBrowse));
    // m_aOK is a plain PushButton with a handler of its own, so the dialog ends with RET_OK from
    // OnOK alone, after the checks.
    m_aOK.SetClickHdl(LINK(this, ODatabaseRegistrationDialog, OnOK));
    SetOutputSizePixel(LogicToPixel(Size(240, 74), MapMode(MAP_APPFONT)));
    place(*this, m_aNameLabel, 6, 8, 60, 8);
    place(*this, m_aName, 70, 6, 164, 12);
    place(*this, m_aLocationLabel, 6, 26, 60, 8);
    place(*this, m_aLocation, 70, 24, 110, 12);
    place(*this, m_aBrowse, 184, 23, 50, 14);
    place(*this, m_aOK, 128, 54, 50, 14);
    place(*this, m_aCancel, 184, 54, 50, 14);
}

// Converted afresh at each call, so the result follows what is typed; callers treat an empty URL
// as text that gives no location.
OUString ODatabaseRegistrationDialog::location() const
{
    return typedFileUrl(m_aLocation.GetText().trim());
}

IMPL_LINK_NOARG(ODatabaseRegistrationDialog, OnBrowse)
{
    qfx2::FileDialogHelper aDialog(qfx2::FILEOPEN_SIMPLE, 0);
    aDialog.AddFilter(OUString(u"Database document"), OUString(u"*.odb"));
    aDialog.SetCurrentFilter(OUString(u"Database document"));
    if (const OUString aLocation = location(); !aLocation.isEmpty())
    {
        // The picker starts in the folder of the document now in the field, found by taking the
        // last segment off its URL.
        INetURLObject aFolder(aLocation);
        aFolder.removeSegment();
        aDialog.SetDisplayDirectory(aFolder.GetMainURL(INetURLObject::NO_DECODE));
    }
    if (aDialog.Execute() != ERRCODE_NONE || aDialog.GetPath().isEmpty())
        return 0;
    // Text that gives no URL is put in the field as it came, and OnOK judges it later like typed
    // text.
    const OUString aChosen = typedFileUrl(aDialog.GetPath());
    m_aLocation.SetText(aChosen.isEmpty() ? aDialog.GetPath() : shownPath(aChosen));
    // A new registration is named after its document.
    if (name().isEmpty())
        m_aName.SetText(INetURLObject(aChosen).getBase(INetURLObject::DECODE_WITH_CHARSET));
    return 0;
}

// The checks run in order and the first failure is the one shown: an empty name, then a name in
// use, then a location that is no existing .odb file.
IMPL_LINK_NOARG(ODatabaseRegistrationDialog, OnOK)
{
    OUString aFailure;
    if (name().isEmpty())
        aFailure = ModuleResString(STR_REGISTRATION_NO_NAME);
    else if (m_aNameTaken && m_aNameTaken(name()))
        aFailure = ModuleResString(STR_REGISTRATION_NAME_TAKEN).replaceAll(u"$name$", name());
    else if (!isDatabaseDocument(location()))
        aFailure = ModuleResString(STR_REGISTRATION_NO_DOCUMENT)
                       .replaceAll(u"$path$", m_aLocation.GetText().trim());
    if (aFailure.isEmpty())
    {
        EndDialog(RET_OK);
        return 0;
    }
    // The dialog is not ended here, so the user returns to the fields as typed.
    ErrorBox(this, WB_OK, aFailure).Execute();
    return 0;
}

// The context is held by reference and must outlive the dialog.
ORegisteredDatabasesDialog::ORegisteredDatabasesDialog(Window* pParent,
                                                       dataaccess::ODatabaseContext& rContext)
    : ModalDialog(pParent), m_rContext(rContext), m_aList(this), m_aLocation(this), m_aNew(this),
      m_aEdit(this), m_aDelete(this), m_aClose(this)
{
    SetText(ModuleResString(STR_REGISTERED_TITLE));
    m_aNew.SetText(buttonText(0));
    m_aEdit.SetText(buttonText(1));
    m_aDelete.SetText(buttonText(2));
    m_aClose.SetText(ButtonDialog::GetStandardText(BUTTON_CLOSE));
    m_aList.SetSelectHdl(LINK(this, ORegisteredDatabasesDialog, OnSelect));
    m_aList.SetDoubleClickHdl(LINK(this, ORegisteredDatabasesDialog, OnEdit));
    m_aNew.SetClickHdl(LINK(this, ORegisteredDatabasesDialog, OnNew));
    m_aEdit.SetClickHdl(LINK(this, ORegisteredDatabasesDialog, OnEdit));
    m_aDelete.SetClickHdl(LINK(this, ORegisteredDatabasesDialog, OnDelete));
    SetOutputSizePixel(LogicToPixel(Size(260, 150), MapMode(MAP_APPFONT)));
    place(*this, m_aList, 6, 6, 192, 110);
    place(*this, m_aLocation, 6, 120, 248, 8);
    place(*this, m_aNew, 204, 6, 50, 14);
    place(*this, m_aEdit, 204, 24, 50, 14);
    place(*this, m_aDelete, 204, 42, 50, 14);
    place(*this, m_aClose, 204, 130, 50, 14);
    // With no name asked for, the first entry is selected. The call also sets the location line
    // and the Edit and Delete buttons, so it follows the placing of the controls.
    fill(OUString());
}

// The context may know names that are no registrations, so each one is tested first. The sort goes
// by character code: Zoo stands before apple.
void ORegisteredDatabasesDialog::fill(const OUString& rSelect)
{
    m_aList.Clear();
    std::vector<OUString> aNames;
    for (const OUString& rName : m_rContext.getElementNames())
        if (m_rContext.hasRegisteredDatabase(rName))
            aNames.push_back(rName);
    std::sort(aNames.begin(), aNames.end());
    for (const OUString& rName : aNames)
        m_aList.InsertEntry(rName);
    // A name that is empty or gone from the list falls back to the first entry; an empty list is
    // left without a selection.
    if (m_aList.GetEntryPos(rSelect) != LISTBOX_ENTRY_NOTFOUND)
        m_aList.SelectEntry(rSelect);
    else if (m_aList.GetEntryCount())
        m_aList.SelectEntryPos(0);
    // Called outright, so that an emptied list also clears the location and disables Edit and
    // Delete.
    selectionChanged();
}

void ORegisteredDatabasesDialog::selectionChanged()
{
    const bool bSelected = m_aList.GetSelectEntryCount() > 0;
    m_aLocation.SetText(bSelected
                            ? shownPath(m_rContext.getDatabaseLocation(m_aList.GetSelectEntry()))
                            : OUString());
    m_aEdit.Enable(bSelected);
    m_aDelete.Enable(bSelected);
}

void ORegisteredDatabasesDialog::showFailure(const OUString& rMessage)
{
    ErrorBox(this, WB_OK, rMessage).Execute();
}

// An empty rOldName means a new registration. False comes back for a cancelled dialog, an
// unchanged pair and a failed write alike.
bool ORegisteredDatabasesDialog::editRegistration(const OUString& rOldName)
{
    const OUString aOldLocation =
        rOldName.isEmpty() ? OUString() : m_rContext.getDatabaseLocation(rOldName);
    // Keeping the old name is no clash. Other names are tested with hasByName(), so a name the
    // context knows is refused even where the list does not show it.
    ODatabaseRegistrationDialog aDialog(this, rOldName, aOldLocation,
                                        [this, &rOldName](const OUString& rName) {
                                            return rName != rOldName && m_rContext.hasByName(rName);
                                        });
    if (aDialog.Execute() != RET_OK)
        return false;
    // An unchanged pair ends here, before anything is revoked.
    if (aDialog.name() == rOldName && aDialog.location() == aOldLocation)
        return false;
    try
    {
        // The old registration goes only once the new one can be written in its place.
        if (!rOldName.isEmpty())
            m_rContext.revokeObject(rOldName);
        try
        {
            m_rContext.registerDatabaseLocation(aDialog.name(), aDialog.location());
        }
        catch (const orv::Exception&)
        {
            // The old pair is put back before the exception goes on to the outer handler, which
            // shows its message.
            if (!rOldName.isEmpty())
                m_rContext.registerDatabaseLocation(rOldName, aOldLocation);
            throw;
        }
    }
    catch (const orv::Exception& e)
    {
        showFailure(e.Message);
        // Read again after a failure, so the list shows what the context really holds now.
        fill(rOldName);
        return false;
    }
    fill(aDialog.name());
    return true;
}

IMPL_LINK_NOARG(ORegisteredDatabasesDialog, OnSelect)
{
    selectionChanged();
    return 0;
}

IMPL_LINK_NOARG(ORegisteredDatabasesDialog, OnNew)
{
    editRegistration(OUString());
    return 0;
}

IMPL_LINK_NOARG(ORegisteredDatabasesDialog, OnEdit)
{
    // A double click on the list arrives here too, past the state of the Edit button, so the
    // selection is tested again.
    if (m_aList.GetSelectEntryCount())
        editRegistration(m_aList.GetSelectEntry());
    return 0;
}

IMPL_LINK_NOARG(ORegisteredDatabasesDialog, OnDelete)
{
    if (!m_aList.GetSelectEntryCount())
        return 0;
    const OUString aName = m_aList.GetSelectEntry();
    try
    {
        // The document stays where it is; only its name in the office goes.
        m_rContext.revokeObject(aName);
    }
    catch (const orv::Exception& e)
    {
        showFailure(e.Message);
    }
    // Runs after a failure as well; the deleted name is gone, so the first entry becomes the
    // selection.
    fill(OUString());
    return 0;
}

} // namespace dared
