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
        maFoundHandler = std::move(aHandler);
    }
    /** Told where the search stands when the dialog closes. */
    void SetCanceledNotFoundHdl(std::function<void(const FmFoundRecordInformation&)> aHandler)
    {
        maCanceledHandler = std::move(aHandler);
    }

    Edit& GetSearchText() { return *mpSearchText; }
    CheckBox& GetAllFields() { return *mpAllFields; }
    PushButton& GetSearchButton() { return *mpSearch; }
    CancelButton& GetCloseButton() { return *mpClose; }
    /** "Not found" after a search without a hit, else empty. */
    rtl::OUString GetStatusText() const { return maStatus; }

    /** Runs the dialog; when it ends, the cancel handler hears where the search stands. */
    short Execute() override;

private:
    DECL_LINK(OnSearch, void*);
    /** Looks from the row after nStart on; the hit or 0. */
    bool search(sal_Int32 nStart, FmFoundRecordInformation& rHit);

    std::unique_ptr<FixedText> mpLabel;
    std::unique_ptr<Edit> mpSearchText;
    std::unique_ptr<CheckBox> mpAllFields;
    std::unique_ptr<PushButton> mpSearch;
    std::unique_ptr<CancelButton> mpClose;
    std::unique_ptr<FixedText> mpStatus;
    std::function<sal_uInt32(FmSearchContext&)> maContextHandler;
    std::function<void(const FmFoundRecordInformation&)> maFoundHandler;
    std::function<void(const FmFoundRecordInformation&)> maCanceledHandler;
    FmSearchContext maContext;
    std::vector<rtl::OUString> maFieldNames;
    rtl::OUString maActiveField;
    rtl::OUString maStatus;
    sal_Int32 mnStartRow = 0; // where the search began, told when it is cancelled
    sal_Int32 mnLastHit = 0;
};
