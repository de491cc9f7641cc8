// The record search of the form layer: a dialog that looks for a text in the fields of a
// cursor's rows, from the row after the current one on, and tells its caller where it found
// it. The caller says which fields take part (a search context) and moves to a hit.

#pragma once

#include <basetools/link.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <memory>
#include <vector>

/** What the caller fills in for a search: the cursor, and the fields (1-based cursor columns)
    in the order of the field positions a hit reports. */
struct FmSearchContext
{
    sal_Int16 nContext = 0;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet> xCursor;
    std::vector<sal_Int32> arrFields;
    rtl::OUString strUsedFields; // the fields' names, separated by ";"
};

/** A hit, or where a search ended: the row (1-based, as the cursor's absolute position) and
    the position of the field in the context's list. */
struct FmFoundRecordInformation
{
    sal_Int32 aPosition = 0;
    sal_Int16 nFieldPos = 0;
    sal_Int16 nContext = 0;
};

class FmSearchDialog : public Dialog
{
public:
    /** The contexts are named for the user; aContextHandler fills a context in and returns its
        number of fields. */
    FmSearchDialog(Window* pParent, const rtl::OUString& rInitialText,
                   const std::vector<rtl::OUString>& rContexts, sal_Int16 nInitialContext,
                   std::function<sal_uInt32(FmSearchContext&)> aContextHandler);
    ~FmSearchDialog() override;

    /** The field the search starts in; with "all fields" unchecked the only one searched. */
    void SetActiveField(const rtl::OUString& rField);
    void SetFoundHandler(std::function<void(const FmFoundRecordInformation&)> aHandler)
    {
        m_aFoundHandler = std::move(aHandler);
    }
    /** Told where the search stands when the dialog closes. */
    void SetCanceledNotFoundHdl(std::function<void(const FmFoundRecordInformation&)> aHandler)
    {
        m_aCanceledHandler = std::move(aHandler);
    }

    Edit& GetSearchText() { return *m_pSearchText; }
    CheckBox& GetAllFields() { return *m_pAllFields; }
    PushButton& GetSearchButton() { return *m_pSearch; }
    CancelButton& GetCloseButton() { return *m_pClose; }
    /** "Not found" after a search without a hit, else empty. */
    rtl::OUString GetStatusText() const { return m_aStatus; }

    /** Runs the dialog; when it ends, the cancel handler hears where the search stands. */
    short Execute() override;

private:
    DECL_LINK(OnSearch, void*);
    /** Looks from the row after nStart on; the hit or 0. */
    bool search(sal_Int32 nStart, FmFoundRecordInformation& rHit);

    std::unique_ptr<FixedText> mpLabel;
    std::unique_ptr<Edit> m_pSearchText;
    std::unique_ptr<CheckBox> m_pAllFields;
    std::unique_ptr<PushButton> m_pSearch;
    std::unique_ptr<CancelButton> m_pClose;
    std::unique_ptr<FixedText> mpStatus;
    std::function<sal_uInt32(FmSearchContext&)> m_aContextHandler;
    std::function<void(const FmFoundRecordInformation&)> m_aFoundHandler;
    std::function<void(const FmFoundRecordInformation&)> m_aCanceledHandler;
    FmSearchContext m_aContext;
    std::vector<rtl::OUString> m_aFieldNames;
    rtl::OUString m_aActiveField;
    rtl::OUString m_aStatus;
    sal_Int32 m_nStartRow = 0; // where the search began, told when it is cancelled
    sal_Int32 m_nLastHit = 0;
};
