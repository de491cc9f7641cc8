// The pages of the copy-table wizard: options (name, operation, key column), pairing with an
// existing table's columns, the column selection and the column types.

#pragma once

#include <control/fielddesccontrol.hxx>
#include <copytable/copytablewizard.hxx>

#include <guikit/ctrl.hxx>

#include <set>

namespace dared
{

/** Page 0: the destination name, the operation and the automatic key column. */
class OCopyTable final : public OWizardPage
{
public:
    explicit OCopyTable(OCopyTableWizard* pWizard);
    void fillFromWizard() override;
    bool commitToWizard() override;
    rtl::OUString pageTitle() const override { return u"Copy table"; }
    void ActivatePage() override;
    void presetKeyColumn(bool bCreate, const rtl::OUString& rName);
    void selectOperationOption(CopyOperation eOperation);
    void disableViewOption() { m_aView.Disable(); }
    bool checkAppendTarget();

    Edit& nameEdit() { return m_aName; }
    Edit& keyNameEdit() { return m_aKeyName; }
    CheckBox& keyCheck() { return m_aKey; }
    RadioButton& option(CopyOperation e);

private:
    DECL_LINK(ImplOptionHdl, Button*);
    DECL_LINK(ImplKeyHdl, Button*);

    FixedText m_aNameLabel;
    Edit m_aName;
    RadioButton m_aDefData;
    RadioButton m_aDef;
    RadioButton m_aView;
    RadioButton m_aAppend;
    CheckBox m_aKey;
    FixedText m_aKeyLabel;
    Edit m_aKeyName;
    rtl::OUString m_sSavedName;
    bool m_bKeyAllowed = false;
    CopyOperation m_ePreviousOperation = CopyOperation::COPY_DEFINITION_AND_DATA;
};

/** Page 1: each source column (checked ones are copied) paired with the existing table's
    column at the same place; both lists can be reordered. */
class OWizNameMatching final : public OWizardPage
{
public:
    explicit OWizNameMatching(OCopyTableWizard* pWizard);
    void fillFromWizard() override;
    bool commitToWizard() override;
    rtl::OUString pageTitle() const override { return u"Assign columns"; }
    void ActivatePage() override;

    ListBox& sourceList() { return m_aSource; }
    ListBox& destinationList() { return m_aDestination; }
    /** Whether the source entry at nPos is copied. */
    bool isChecked(sal_uInt16 nPos) const;
    void setChecked(sal_uInt16 nPos, bool bCheck);
    void moveEntry(ListBox& rList, bool bUp);

private:
    DECL_LINK(ImplButtonHdl, Button*);
    DECL_LINK(ImplToggleHdl, ListBox*);
    void fill(ListBox& rList, const std::vector<OColumnDescription*>& rOrder, bool bChecks);
    static rtl::OUString entryText(const rtl::OUString& rName, bool bCheck, bool bChecks);

    FixedText m_aSourceLabel;
    FixedText m_aDestLabel;
    ListBox m_aSource;
    ListBox m_aDestination;
    PushButton m_aSourceUp, m_aSourceDown, m_aDestUp, m_aDestDown, m_aAll, m_aNone;
    std::vector<bool> m_aChecks;
};

/** Page 2: which source columns are created, in which order. */
class OWizColumnSelect final : public OWizardPage
{
public:
    explicit OWizColumnSelect(OCopyTableWizard* pWizard);
    ~OWizColumnSelect() override;
    void fillFromWizard() override;
    bool commitToWizard() override;
    rtl::OUString pageTitle() const override { return u"Apply columns"; }
    void ActivatePage() override;

    MultiListBox& sourceList() { return m_aSource; }
    MultiListBox& destinationList() { return m_aDestination; }
    PushButton& moveRight() { return m_aRight; }
    PushButton& moveAllRight() { return m_aAllRight; }
    PushButton& moveLeft() { return m_aLeft; }
    PushButton& moveAllLeft() { return m_aAllLeft; }

private:
    DECL_LINK(ImplButtonHdl, Button*);
    DECL_LINK(ImplDoubleClickHdl, MultiListBox*);
    void move(MultiListBox& rFrom, MultiListBox& rTo, bool bAll);
    void moveColumn(MultiListBox& rTo, std::set<rtl::OUString>& rNames, const rtl::OUString& rName,
                    const rtl::OUString& rExtra, sal_Int32 nMaxLength);
    void createDestinationColumn(MultiListBox& rTo, const OColumnDescription& rSource,
                                 std::set<rtl::OUString>& rNames, const rtl::OUString& rName,
                                 const rtl::OUString& rExtra, sal_Int32 nMaxLength);
    void updateButtons();
    void clearList(MultiListBox& rList, bool bDelete);

    MultiListBox m_aSource;
    MultiListBox m_aDestination;
    PushButton m_aRight, m_aAllRight, m_aLeft, m_aAllLeft;
};

/** Page 3: the destination columns' names, types, sizes and key marks; an import can guess
    the types from its first rows. */
/** The columns of the type page, several selected at a time; its context menu makes the
    selected ones the key (or no longer the key) and the others no key. */
class OWizTypeSelectList final : public MultiListBox
{
public:
    static constexpr sal_uInt16 MENU_PRIMARY_KEY = 38890;

    explicit OWizTypeSelectList(Window* pParent) : MultiListBox(pParent) {}
    void setKeyAllowed(bool bAllowed) { m_bKeyAllowed = bAllowed; }
    /** Every selected column can be a key: the destination takes keys and searches it. */
    bool selectionMayBeKey() const;
    void Command(const CommandEvent& rCEvt) override;
    /** A plain right press keeps the selection the menu is to act on. */
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    /** The column's description of an entry; null for none. */
    OColumnDescription* columnAt(sal_uInt16 nPos) const;

private:
    bool m_bKeyAllowed = false;
};

class OWizTypeSelect;

/** The property editor of the type page: the table designer's, without the default value,
    the format, the automatic value and its statement, answering from the page and the
    wizard. */
class OWizTypeSelectControl final : public OFieldDescControl
{
public:
    OWizTypeSelectControl(OWizTypeSelect* pPage, OCopyTableWizard* pWizard);
    ~OWizTypeSelectControl() override;

    void ShowRow(sal_uInt16 nRow) override;
    void HideRow(sal_uInt16 nRow) override;
    com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter> GetFormatter() override;
    com::tav::quor::lang::Locale GetLocale() const override;
    /** A new name is checked by the page; every change goes into the shown column. */
    void NotifyValueChanged(sal_Int32 nRow, sal_uInt16 nValueId) override;
    const TypeInfoMap& GetTypeInfoMap() const override;
    TOTypeInfoSP GetTypeInfoAt(sal_Int32 nPos) const override;
    bool AllowsAutoIncrementStatement() const override;
    rtl::OUString GetAutoIncrementStatement() const override;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData>
    GetDatabaseMetaData() override;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> GetConnection() override;

private:
    /** The rows that never show here. */
    static bool isLeftOut(sal_uInt16 nRow);

    OWizTypeSelect* m_pPage;
    OCopyTableWizard* m_pWizard;
};

class OWizTypeSelect : public OWizardPage
{
public:
    OWizTypeSelect(OCopyTableWizard* pWizard, bool bWithRecognition);
    void fillFromWizard() override;
    bool commitToWizard() override;
    rtl::OUString pageTitle() const override { return u"Type formatting"; }
    void ActivatePage() override;
    void setRowToShow(sal_uInt16 nRow) { m_nRowToShow = nRow; }

    ListBox& columnList() { return m_aColumns; }
    OWizTypeSelectControl& editor() { return m_aEditor; }
    /** The rows of the shown column's name and type. */
    Edit& nameEdit();
    ListBox& typeList();
    CheckBox& keyCheck() { return m_aKey; }
    /** The editor's new name for the shown column: refused (the column keeps its name, the
        page notes a taken name) or taken over by the column, the list and the wizard. */
    void renameShownColumn();
    /** The type chosen in the editor: the column's type name follows it. */
    void shownTypeChanged();
    bool autoIncrementEnabled() const { return m_bAutoIncrementEnabled; }
    const rtl::OUString& autoIncrementValue() const { return m_aAutoIncrementValue; }
    Edit& rowCountEdit() { return m_aRowCount; }
    PushButton& recognizeButton() { return m_aRecognize; }
    /** Runs the type recognition over the first rows of the sample. */
    void recognizeTypes();

protected:
    /** Adjusts the destination columns' types from at most nRows rows; nothing by default. */
    virtual void runSampleRecognition(sal_Int32 nRows);

private:
    DECL_LINK(ImplSelectHdl, ListBox*);
    DECL_LINK(ImplRecognizeHdl, Button*);
    DECL_LINK(ImplKeyHdl, Button*);
    void showColumn(OColumnDescription* pColumn);
    /** Writes the editor into the column; false when its new name is taken. */
    bool saveColumn(OColumnDescription* pColumn);
    /** The editor's name for the column: false (and the old name shown) when it is taken. */
    bool takeNewName(OColumnDescription* pColumn);
    OColumnDescription* selectedColumn() const;

    OWizTypeSelectList m_aColumns;
    OWizTypeSelectControl m_aEditor;
    FixedText m_aRowsLabel;
    CheckBox m_aKey;
    Edit m_aRowCount;
    PushButton m_aRecognize;
    bool m_bKeyAllowed = false;
    bool m_bAutoIncrementEnabled = false;
    rtl::OUString m_aAutoIncrementValue;
    bool m_bDuplicateName = false;
    sal_uInt16 m_nRowToShow = 0;
    OColumnDescription* m_pShown = nullptr;
};

/** The type page of a copy from a database object: no recognition. */
class OWizNormalExtend final : public OWizTypeSelect
{
public:
    explicit OWizNormalExtend(OCopyTableWizard* pWizard) : OWizTypeSelect(pWizard, false) {}
};

} // namespace dared
