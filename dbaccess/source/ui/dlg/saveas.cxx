// The save-as dialog: the rows the database supports (catalog, schema, name), the SQL name
// filter of its fields, and OK only for a name the caller's check accepts.
#include <dlg/saveas.hxx>

#include <misc/dbuitools.hxx>
#include <misc/moduledbu.hxx>
#include <misc/objecttools.hxx>

#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>

namespace dared
{

namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
// Where the rows lie: the description line, then a row each for catalog, schema and name.
constexpr long SAVEAS_LABEL_X = 6;
constexpr long SAVEAS_FIELD_X = 90;
constexpr long SAVEAS_FIELD_WIDTH = 200;
constexpr long DESCRIPTION_Y = 6;
// The top of the first row. With ROW_STEP the catalog, schema and name fields start at 28, 54 and
// 80; the init methods later move them from there.
constexpr long CATALOG_Y = 28;
constexpr long ROW_STEP = 26;
constexpr long FIELD_HEIGHT = 22;
constexpr long BUTTON_WIDTH = 64;
constexpr long BUTTON_HEIGHT = 24;
// The fields' right edge plus a margin: 90 + 200 + 8 = 298 pixels. The buttons are placed from
// this edge leftwards.
constexpr long DIALOG_WIDTH = SAVEAS_FIELD_X + SAVEAS_FIELD_WIDTH + 8;

void moveY(Window& rWindow, long nY)
{
    rWindow.SetPosPixel(Point(rWindow.GetPosPixel().X(), nY));
}
} // namespace

// For types that may need the database. The metadata is read before the controls are made, because
// the name fields take the extra characters at construction; without a connection both the
// metadata and these characters stay empty.
OSaveAsDlg::OSaveAsDlg(Window* pParent, const sal_Int32& rType,
                       const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                       const orv::Reference<qdbc::XConnection>& xConnection,
                       const OUString& rDefault, const IObjectNameCheck& rObjectNameCheck,
                       sal_Int32 nFlags)
    : ModalDialog(pParent), m_xORB(xORB), m_aName(rDefault), m_rObjectNameCheck(rObjectNameCheck),
      m_nType(rType), m_nFlags(nFlags)
{
    // Paired with RevokeResourceModuleClient in the destructor. Both constructors register, so the
    // count stays even.
    RegisterResourceModuleClient();
    OUString aAllowed;
    try
    {
        if (xConnection.is())
            m_xMetaData = xConnection->getMetaData();
        if (m_xMetaData.is())
            aAllowed = m_xMetaData->getExtraNameCharacters();
    }
    catch (const qdbc::SQLException&)
    {
        // Without the metadata only the plain SQL name characters are let through.
        cppo::logDroppedException();
    }
    createControls(aAllowed);
    switch (m_nType)
    {
    case TYPE_QUERY:
        initTitleOnly(u"Query name");
        break;
    case TYPE_TABLE:
        initTable(xConnection);
        break;
    default:
        break;
    }
    // Runs after the type's own setup, as it shifts the controls from their final places and sets
    // the state of OK from the name already entered.
    initCommon();
}

// For a name that needs no connection. TYPE_OTHER makes OnOkClicked hand the name to the check as
// typed, without composing it with a catalog or schema.
OSaveAsDlg::OSaveAsDlg(Window* pParent,
                       const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                       const OUString& rDefault, const OUString& rLabel,
                       const IObjectNameCheck& rObjectNameCheck, sal_Int32 nFlags)
    : ModalDialog(pParent), m_xORB(xORB), m_aName(rDefault), m_rObjectNameCheck(rObjectNameCheck),
      m_nType(TYPE_OTHER), m_nFlags(nFlags)
{
    RegisterResourceModuleClient();
    createControls(OUString());
    initTitleOnly(rLabel);
    initCommon();
}

OSaveAsDlg::~OSaveAsDlg()
{
    // The controls go in the reverse order of their creation in createControls, while the dialog
    // that is their parent still exists. The resource module is given up last, after the controls.
    m_pHelp.reset();
    m_pCancel.reset();
    m_pOK.reset();
    m_pTitle.reset();
    m_pLabelTitle.reset();
    m_pSchema.reset();
    m_pSchemaLbl.reset();
    m_pCatalog.reset();
    m_pCatalogLbl.reset();
    m_pDescription.reset();
    m_xORB.clear();
    RevokeResourceModuleClient();
}

// Makes the controls for all kinds of the dialog. The init methods then hide what a kind does not
// use, so code can rely on each control being there, if perhaps hidden.
void OSaveAsDlg::createControls(const OUString& rAllowedChars)
{
    SetText(u"Save As");
    m_pDescription = std::make_unique<FixedText>(this);
    m_pCatalogLbl = std::make_unique<FixedText>(this);
    m_pCatalog = std::make_unique<OSQLNameComboBox>(this, rAllowedChars, WB_TABSTOP | WB_BORDER);
    m_pSchemaLbl = std::make_unique<FixedText>(this);
    m_pSchema = std::make_unique<OSQLNameComboBox>(this, rAllowedChars, WB_TABSTOP | WB_BORDER);
    m_pLabelTitle = std::make_unique<FixedText>(this);
    m_pTitle = std::make_unique<OSQLNameEdit>(this, rAllowedChars, WB_TABSTOP | WB_BORDER);
    m_pOK = std::make_unique<OKButton>(this);
    m_pCancel = std::make_unique<CancelButton>(this);
    m_pHelp = std::make_unique<HelpButton>(this);
    m_pDescription->SetText(u"Please enter a name for the object to be created:");
    m_pCatalogLbl->SetText(u"~Catalog");
    m_pSchemaLbl->SetText(u"~Schema");
    m_pLabelTitle->SetText(u"~Name");
    placeControls();
}

void OSaveAsDlg::placeControls()
{
    m_pDescription->SetPosSizePixel(Point(SAVEAS_LABEL_X, DESCRIPTION_Y),
                                    Size(DIALOG_WIDTH - 12, 16));
    // The labels and fields are paired in the order in which the rows appear; the combo boxes are
    // handled here as edit fields.
    const std::pair<FixedText*, Edit*> aRows[] = {
        {m_pCatalogLbl.get(), m_pCatalog.get()},
        {m_pSchemaLbl.get(), m_pSchema.get()},
        {m_pLabelTitle.get(), m_pTitle.get()},
    };
    // After the three rows nY is 28 + 3 * 26 = 106, so the buttons start at 110.
    long nY = CATALOG_Y;
    for (const auto& [pLabel, pField] : aRows)
    {
        pLabel->SetPosSizePixel(Point(SAVEAS_LABEL_X, nY + 3),
                                Size(SAVEAS_FIELD_X - SAVEAS_LABEL_X - 4, 16));
        pField->SetPosSizePixel(Point(SAVEAS_FIELD_X, nY), Size(SAVEAS_FIELD_WIDTH, FIELD_HEIGHT));
        nY += ROW_STEP;
    }
    // Each button takes its width and a gap of 6, counted from the right edge: 298 - 3 * 70 = 88
    // for OK, then 158 and 228.
    m_pOK->SetPosSizePixel(Point(DIALOG_WIDTH - 3 * (BUTTON_WIDTH + 6), nY + 4),
                           Size(BUTTON_WIDTH, BUTTON_HEIGHT));
    m_pCancel->SetPosSizePixel(Point(DIALOG_WIDTH - 2 * (BUTTON_WIDTH + 6), nY + 4),
                               Size(BUTTON_WIDTH, BUTTON_HEIGHT));
    m_pHelp->SetPosSizePixel(Point(DIALOG_WIDTH - (BUTTON_WIDTH + 6), nY + 4),
                             Size(BUTTON_WIDTH, BUTTON_HEIGHT));
    for (Window* pWindow : std::initializer_list<Window*>{
             m_pDescription.get(), m_pCatalogLbl.get(), m_pCatalog.get(), m_pSchemaLbl.get(),
             m_pSchema.get(), m_pLabelTitle.get(), m_pTitle.get(), m_pOK.get(), m_pCancel.get(),
             m_pHelp.get()})
        pWindow->Show();
    // The space under the buttons is half a field's height: 110 + 24 + 11 = 145 pixels in all.
    // moveButtonsTo keeps the same rule.
    SetOutputSizePixel(Size(DIALOG_WIDTH, nY + 4 + BUTTON_HEIGHT + FIELD_HEIGHT / 2));
}

// Gives the buttons a new height on the dialog and fits the dialog's own height to them. The width
// is set back to DIALOG_WIDTH, so this has to come before initCommon widens the dialog.
void OSaveAsDlg::moveButtonsTo(long nY)
{
    for (Window* pButton :
         std::initializer_list<Window*>{m_pOK.get(), m_pCancel.get(), m_pHelp.get()})
        moveY(*pButton, nY);
    SetOutputSizePixel(Size(DIALOG_WIDTH, nY + m_pOK->GetSizePixel().Height() +
                                              m_pTitle->GetSizePixel().Height() / 2));
}

void OSaveAsDlg::initTitleOnly(const OUString& rLabel)
{
    m_pLabelTitle->SetText(rLabel);
    for (Window* pWindow : std::initializer_list<Window*>{m_pCatalogLbl.get(), m_pCatalog.get(),
                                                          m_pSchemaLbl.get(), m_pSchema.get()})
        pWindow->Hide();
    // The hidden controls keep their positions and serve as marks: the name row takes the place of
    // the catalog row, and the buttons that of the schema's label, 54 + 3 = 57.
    m_pLabelTitle->SetPosPixel(m_pCatalogLbl->GetPosPixel());
    m_pTitle->SetPosPixel(m_pCatalog->GetPosPixel());
    moveButtonsTo(m_pSchemaLbl->GetPosPixel().Y());
    m_pTitle->SetText(m_aName);
    // The SQL name check is off for such names, so they are not held to the characters allowed in
    // an SQL name.
    m_pTitle->setCheck(false);
}

void OSaveAsDlg::initTable(const orv::Reference<qdbc::XConnection>& xConnection)
{
    m_pLabelTitle->SetText(u"~Table name");
    // These defaults are what holds when there is no metadata or when a call below fails: what was
    // read before the failure is kept, the rest stays unsupported, empty or 0.
    bool bCatalogs = false;
    bool bSchemas = false;
    OUString aCurrentCatalog;
    OUString aUser;
    sal_Int32 nMaxLength = 0;
    // Kept for OnOkClicked, which composes the table's full name with it.
    m_xConnection = xConnection;
    try
    {
        if (m_xMetaData.is())
        {
            bCatalogs = m_xMetaData->supportsCatalogsInTableDefinitions();
            bSchemas = m_xMetaData->supportsSchemasInTableDefinitions();
            aUser = m_xMetaData->getUserName();
            nMaxLength = m_xMetaData->getMaxTableNameLength();
        }
        if (bCatalogs && xConnection.is())
            aCurrentCatalog = xConnection->getCatalog();
    }
    catch (const qdbc::SQLException&)
    {
        // What the metadata cannot tell is not offered.
        cppo::logDroppedException();
    }
    // The height of the row that became free at the bottom; -1 means that all three rows are in
    // use and the buttons stay where they are.
    long nFreedRow = -1;
    if (bCatalogs)
        fillNameList(*m_pCatalog, true, aCurrentCatalog);
    else
    {
        m_pCatalogLbl->Hide();
        m_pCatalog->Hide();
        // The name's height is noted before it moves up. The name row must move before the schema
        // row, because it takes the schema's old place. Without catalogs the schema ends at 28,
        // the name at 54, and 80 is free.
        nFreedRow = m_pTitle->GetPosPixel().Y();
        moveY(*m_pLabelTitle, m_pSchemaLbl->GetPosPixel().Y());
        moveY(*m_pTitle, m_pSchema->GetPosPixel().Y());
        moveY(*m_pSchemaLbl, m_pCatalogLbl->GetPosPixel().Y());
        moveY(*m_pSchema, m_pCatalog->GetPosPixel().Y());
    }
    if (bSchemas)
        fillNameList(*m_pSchema, false, aUser);
    else
    {
        m_pSchemaLbl->Hide();
        m_pSchema->Hide();
        // When the catalog row has gone too, the name stands at 54 here and moves to 28, so the
        // free row becomes 54 and replaces the 80 noted before.
        nFreedRow = m_pTitle->GetPosPixel().Y();
        moveY(*m_pLabelTitle, m_pSchemaLbl->GetPosPixel().Y());
        moveY(*m_pTitle, m_pSchema->GetPosPixel().Y());
    }

    // A default name with a dot is taken apart by the database's rules; one without a dot goes
    // into the name field whole.
    if (m_aName.indexOf(u'.') >= 0)
    {
        OUString aCatalog, aSchema, aTable;
        dbtools::qualifiedNameComponents(m_xMetaData, m_aName, aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eInDataManipulation);
        // A catalog or schema from the name is selected if its box lists it. Otherwise the choice
        // made by fillNameList stays.
        if (m_pCatalog->IsVisible())
            if (const sal_uInt16 nPos = m_pCatalog->GetEntryPos(aCatalog);
                nPos != LISTBOX_ENTRY_NOTFOUND)
                m_pCatalog->SelectEntryPos(nPos);
        if (!aSchema.isEmpty() && m_pSchema->IsVisible())
            if (const sal_uInt16 nPos = m_pSchema->GetEntryPos(aSchema);
                nPos != LISTBOX_ENTRY_NOTFOUND)
                m_pSchema->SelectEntryPos(nPos);
        m_pTitle->SetText(aTable);
    }
    else
        m_pTitle->SetText(m_aName);

    // The 4 pixels are the gap that placeControls also leaves above the buttons. With one hidden
    // row they move from 110 to 84, with two to 58.
    if (nFreedRow >= 0)
        moveButtonsTo(nFreedRow + 4);
    // A reported length of 0 means that there is no limit or none is known, so the fields get
    // 0xFFFF; a length of 128 is used as it is.
    const sal_Int32 nLimit = sal_uInt16(nMaxLength) == 0 ? 0xFFFF : sal_uInt16(nMaxLength);
    m_pTitle->SetMaxTextLen(nLimit);
    m_pSchema->SetMaxTextLen(nLimit);
    m_pCatalog->SetMaxTextLen(nLimit);
    // Without a connection there is no setting to ask, and the check is off for all three fields.
    const bool bCheck = xConnection.is() && IsSQL92CheckEnabled(xConnection);
    m_pTitle->setCheck(bCheck);
    m_pSchema->setCheck(bCheck);
    m_pCatalog->setCheck(bCheck);
}

void OSaveAsDlg::initCommon()
{
    if (!(m_nFlags & SAVEAS_DESCRIPTION))
    {
        m_pDescription->Hide();
        // The distance from the description to the first row, 28 - 6 = 22. It is taken before the
        // loop, which moves the catalog box as well, and it holds for a hidden catalog box too, as
        // hiding does not change its position.
        const long nDelta = m_pCatalog->GetPosPixel().Y() - m_pDescription->GetPosPixel().Y();
        // Hidden controls move along with the rest, so their places relative to the visible ones
        // stay as they were.
        for (sal_uInt16 i = 0; i < GetChildCount(); ++i)
            if (Window* pChild = GetChild(i); pChild && pChild != m_pDescription.get())
                moveY(*pChild, pChild->GetPosPixel().Y() - nDelta);
        const Size aSize = GetOutputSizePixel();
        SetOutputSizePixel(Size(aSize.Width(), aSize.Height() - nDelta));
    }
    else if (const long nWider = m_pDescription->GetTextWidth(m_pDescription->GetText()) -
                                 m_pDescription->GetSizePixel().Width();
             nWider > 0)
    {
        // The description is read whole: the dialog grows to hold it, the buttons keep to the
        // right edge.
        const Size aLine = m_pDescription->GetSizePixel();
        // The line grows by just what the text lacks: a text 320 pixels wide in a line of 286
        // makes the line, the buttons' positions and the dialog 34 wider. The name fields keep
        // their width.
        m_pDescription->SetSizePixel(Size(aLine.Width() + nWider, aLine.Height()));
        for (Window* pButton :
             std::initializer_list<Window*>{m_pOK.get(), m_pCancel.get(), m_pHelp.get()})
            pButton->SetPosPixel(
                Point(pButton->GetPosPixel().X() + nWider, pButton->GetPosPixel().Y()));
        const Size aSize = GetOutputSizePixel();
        SetOutputSizePixel(Size(aSize.Width() + nWider, aSize.Height()));
    }
    // The paste title wins when both title flags are set; without either, the title from
    // createControls stays.
    if (m_nFlags & SAVEAS_TITLE_PASTE)
        SetText(u"Insert as");
    else if (m_nFlags & SAVEAS_TITLE_RENAME)
    {
        SetText(u"Rename To");
        m_pTitle->SetHelpId("39005");
    }
    // OK is handled by OnOkClicked, which ends the dialog with RET_OK only after the name check
    // has accepted the name.
    m_pOK->SetClickHdl(LINK(this, OSaveAsDlg, OnOkClicked));
    m_pTitle->SetModifyHdl(LINK(this, OSaveAsDlg, OnNameModified));
    // Called by hand because the name was set before the handler was installed. An empty default
    // name thus opens the dialog with OK disabled.
    OnNameModified(nullptr);
    m_pTitle->GrabFocus();
}

// Needs m_xMetaData: initTable calls this only after the metadata has reported support for
// catalogs or schemas. Any exception ends the reading, and the selection below is still made from
// the names that were found.
void OSaveAsDlg::fillNameList(OSQLNameComboBox& rBox, bool bCatalogs, const OUString& rDefault)
{
    try
    {
        const orv::Reference<qdbc::XResultSet> xRes =
            bCatalogs ? m_xMetaData->getCatalogs() : m_xMetaData->getSchemas();
        const orv::Reference<qdbc::XRow> xRow(xRes, orv::QUERY);
        // A driver may give no result set, or one without row access; the box then stays empty.
        while (xRes.is() && xRow.is() && xRes->next())
        {
            const OUString aName = xRow->getString(1);
            // wasNull speaks of the value read last, so it has to follow getString directly.
            if (!xRow->wasNull())
                rBox.InsertEntry(aName);
        }
    }
    catch (const orv::Exception&)
    {
        // The box keeps the names read so far.
        cppo::logDroppedException();
    }
    const sal_uInt16 nPos = rBox.GetEntryPos(rDefault);
    // The current catalog or the user's schema is preselected if the database lists it, otherwise
    // the first name. An empty box gets no selection.
    if (nPos != LISTBOX_ENTRY_NOTFOUND)
        rBox.SelectEntryPos(nPos);
    else if (rBox.GetEntryCount())
        rBox.SelectEntryPos(0);
}

OUString OSaveAsDlg::GetCatalog() const
{
    // A hidden box means that this kind of name has no catalog, whatever text the box holds;
    // GetSchema follows the same rule.
    return m_pCatalog->IsVisible() ? m_pCatalog->GetText() : OUString();
}

OUString OSaveAsDlg::GetSchema() const
{
    return m_pSchema->IsVisible() ? m_pSchema->GetText() : OUString();
}

IMPL_LINK_NOARG(OSaveAsDlg, OnOkClicked)
{
    // The name is stored before it is checked, so m_aName also holds a name that was refused. A
    // caller should use it only after RET_OK, as pasteNameAsker does.
    m_aName = m_pTitle->GetText();
    // The typed name is the starting value, so it is what gets checked for the other types and
    // when composing the table name throws an SQL exception.
    OUString aToCheck = m_aName;
    if (m_nType == TYPE_TABLE)
    {
        // Checked as the database will list the table: a taken name would pass without the
        // catalog a table made without one goes into.
        const OUString aCatalog = m_pCatalog->IsVisible() ? GetCatalog() : OUString();
        try
        {
            aToCheck =
                m_xConnection.is()
                    ? composeTableNameAsListed(m_xConnection, aCatalog, GetSchema(), m_aName)
                    : dbtools::composeTableName(m_xMetaData, aCatalog, GetSchema(), m_aName, false,
                                                dbtools::EComposeRule::eInDataManipulation);
        }
        catch (const qdbc::SQLException&)
        {
            // What the connection cannot tell, the name check judges as typed.
            cppo::logDroppedException();
        }
    }
    dbtools::SQLExceptionInfo aNameError;
    // A refused name leaves the dialog open with the focus back in the name field. The error is
    // shown only if the check supplied one.
    if (m_rObjectNameCheck.validateName(aToCheck, aNameError))
    {
        EndDialog(RET_OK);
        return 0;
    }
    if (aNameError.isValid())
        ShowSQLError(aNameError, this);
    m_pTitle->GrabFocus();
    return 0;
}

IMPL_LINK_NOARG(OSaveAsDlg, OnNameModified)
{
    // An empty name cannot be confirmed; initCommon calls this once, and later each change of the
    // text does.
    m_pOK->Enable(!m_pTitle->GetText().isEmpty());
    return 0;
}

DocumentNameAsker
pasteNameAsker(Window* pParent,
               const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
{
    // The parent is captured as a plain pointer, so it has to outlive the function that is
    // returned; the service factory is held by reference count.
    return [pParent, xORB](const OUString& rProposal, const OUString& rLabel,
                           const IObjectNameCheck& rCheck)
    {
        OSaveAsDlg aDialog(pParent, xORB, rProposal, rLabel, rCheck,
                           OSaveAsDlg::SAVEAS_DESCRIPTION | OSaveAsDlg::SAVEAS_TITLE_PASTE);
        // An empty result means that the user cancelled. It cannot be mistaken for a name, since
        // OK is disabled while the name field is empty.
        return aDialog.Execute() == RET_OK ? aDialog.GetName() : OUString();
    };
}

} // namespace dared
