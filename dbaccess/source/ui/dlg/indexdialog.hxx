// The index design dialog: the indexes of one table listed, the fields, sort orders and unique
// flag of the selected one edited, and every changed index written to the database as soon as
// the user leaves it.

#pragma once

#include <control/indexfieldscontrol.hxx>
#include <control/toolboxhelper.hxx>
#include <misc/indexes.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/treelist.hxx>

#include <memory>
#include <vector>

namespace dared
{

namespace orv = com::tav::quor::orv;

/** The list of the indexes, whose names are edited in place and checked as SQL names. */
class DbaIndexList : public QvTreeListBox
{
public:
    explicit DbaIndexList(Window* pParent);

    void attachConnection(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection)
    {
        m_xConnection = xConnection;
    }
    void setSelectHandler(const Link& rLink) { m_aSelectHdl = rLink; }
    /** Called with the entry and the new text (as a pointer to it); 0 rejects the name. */
    void setEndEditHandler(const std::function<bool(QvLBoxEntry*, const rtl::OUString&)>& rHdl)
    {
        m_aEndEditHdl = rHdl;
    }
    void selectWithoutNotify(QvLBoxEntry* pEntry);
    void SelectHdl() override;

protected:
    bool EditedEntry(QvLBoxEntry* pEntry, const rtl::OUString& rNewText) override;

private:
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    Link m_aSelectHdl;
    std::function<bool(QvLBoxEntry*, const rtl::OUString&)> m_aEndEditHdl;
    bool m_bSuspendSelectHdl = false;
};

class DbaIndexDialog : public ModalDialog, public OToolBoxHelper
{
public:
    /** The tool box's items. */
    enum : sal_uInt16
    {
        ID_INDEX_NEW = 36,
        ID_INDEX_DROP = 37,
        ID_INDEX_RENAME = 38,
        ID_INDEX_SAVE = 39,
        ID_INDEX_RESET = 40
    };
    static constexpr sal_uInt32 STR_LOGICAL_INDEX_NAME = 19303;
    static constexpr sal_uInt32 STR_CONFIRM_DROP_INDEX = 19302;
    static constexpr sal_uInt32 STR_INDEX_NAME_ALREADY_USED = 19284;
    // The module's file keeps one text per id: these take ids of their own beside the others.
    static constexpr sal_uInt32 STR_SAVE_INDEX_QUESTION = 19306;
    static constexpr sal_uInt32 STR_NEED_INDEX_FIELDS = 19287;
    static constexpr sal_uInt32 STR_DOUBLE_INDEX_FIELD = 19288;
    static constexpr sal_uInt32 STR_INDEX_NEEDS_NAME = 19290;

    DbaIndexDialog(Window* pParent, const std::vector<rtl::OUString>& rFieldNames,
                   const orv::Reference<com::tav::quor::container::XNameAccess>& xIndexes,
                   const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
                   const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                   sal_Int32 nMaxColumnsInIndex);
    ~DbaIndexDialog() override;

    ToolBox& toolBox() const { return *m_pActions; }
    /** The tool box's images for the symbol size of the options and the background. */
    ImageList fetchImageList(sal_Int16 nSymbolsSize, bool bHiContrast) const override;
    /** The controls below and beside the tool box make room for it, and the dialog too. */
    void onToolBoxSizeChanged(const Size& rDifference) override;
    void StateChanged(StateChangedType nStateChange) override;
    DbaIndexList& indexList() const { return *m_pIndexList; }
    CheckBox& uniqueBox() const { return *m_pUnique; }
    FixedText& descriptionText() const { return *m_pDescription; }
    FixedText& descriptionLabel() const { return *m_pDescriptionLabel; }
    IndexFieldsControl& fieldsGrid() const { return *m_pFields; }
    PushButton& closeButton() const { return *m_pClose; }
    const OTableIndexSet& indexes() const { return *m_pIndexes; }

private:
    DECL_LINK(onToolBoxItem, ToolBox*);
    DECL_LINK(onSelectionChanged, void*);
    DECL_LINK(onDetailsModified, void*);
    DECL_LINK(onClose, void*);
    DECL_LINK(reopenNameEditing, void*);
    bool onNameEdited(QvLBoxEntry* pEntry, const rtl::OUString& rNewName);
    bool refuseName(QvLBoxEntry* pEntry, const rtl::OUString& rMessage);

    void populateIndexList();
    void layoutControls();
    void hideDescription();
    void refreshToolBoxState();
    OTableIndexSet::Iterator indexOf(QvLBoxEntry* pEntry);
    void updatePositions();
    void showIndexDetails(QvLBoxEntry* pEntry);
    bool takeOverDetails(bool bWithChecks);
    bool checkFieldsValid();
    bool commitPreviousSelection();
    bool commitIndex(QvLBoxEntry* pEntry);
    bool dropIndexEntry(QvLBoxEntry* pEntry, bool bRemove);
    void createNewIndex();
    void deleteSelectedIndex(bool bConfirm);
    void startRename();
    void saveSelectedIndex();
    void revertSelectedIndex();
    void showError(const com::tav::quor::qdbc::SQLException& rError);

    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    std::unique_ptr<ToolBox> m_pActions;
    std::unique_ptr<DbaIndexList> m_pIndexList;
    std::unique_ptr<FixedLine> m_pIndexDetails;
    std::unique_ptr<FixedText> m_pDescriptionLabel;
    std::unique_ptr<FixedText> m_pDescription;
    std::unique_ptr<CheckBox> m_pUnique;
    std::unique_ptr<FixedText> m_pFieldsLabel;
    std::unique_ptr<IndexFieldsControl> m_pFields;
    std::unique_ptr<PushButton> m_pClose;
    std::unique_ptr<HelpButton> m_pHelp;
    std::unique_ptr<OTableIndexSet> m_pIndexes;
    QvLBoxEntry* m_pPreviousSelection = nullptr;
    bool m_bEditAgain = false;
    bool m_bUniqueSaved = false;
    sal_uInt32 m_nReopenEvent = 0;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
};

} // namespace dared
