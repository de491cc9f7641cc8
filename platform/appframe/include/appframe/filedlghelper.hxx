// The framework's file dialog, headless: Execute answers from a script the test sets (a path
// and a filter, or cancel) and fails loudly without one.

#pragma once

#include <appframe/docfilt.hxx>
#include <basetools/errcode.hxx>
#include <rtl/ustring.hxx>

#include <optional>
#include <utility>
#include <vector>

class Window;

namespace qfx2
{

// Dialog kinds the callers pass as numbers.
inline constexpr sal_Int16 FILEOPEN_SIMPLE = 0;
inline constexpr sal_Int16 FILESAVE_SIMPLE = 1;
inline constexpr sal_Int16 FILESAVE_AUTOEXTENSION = 10;

class FileDialogHelper
{
public:
    // The filters of the factory's document service (by its short name, as registered with
    // QfxFilter::RegisterFactory) that have nMust and lack nDont; an empty factory adds none.
    FileDialogHelper(sal_Int16 nDialogType, sal_Int64 nFlags,
                     const rtl::OUString& rFactory = rtl::OUString(), QfxFilterFlags nMust = 0,
                     QfxFilterFlags nDont = 0);
    virtual ~FileDialogHelper();
    FileDialogHelper(const FileDialogHelper&) = delete;
    FileDialogHelper& operator=(const FileDialogHelper&) = delete;

    sal_Int16 GetDialogType() const { return mnType; }
    sal_Int64 GetFlags() const { return mnFlags; }
    void SetTitle(const rtl::OUString& rTitle) { maTitle = rTitle; }
    const rtl::OUString& GetTitle() const { return maTitle; }
    void SetDisplayDirectory(const rtl::OUString& rDir) { maDisplayDir = rDir; }
    const rtl::OUString& GetDisplayDirectory() const { return maDisplayDir; }
    void SetFileName(const rtl::OUString& rName) { maFileName = rName; }

    // Filters offered: a name and its ';'-separated patterns.
    void AddFilter(const rtl::OUString& rName, const rtl::OUString& rWildcard);
    const std::vector<std::pair<rtl::OUString, rtl::OUString>>& GetFilters() const
    {
        return maFilters;
    }
    // False when no such filter is offered.
    bool SetCurrentFilter(const rtl::OUString& rName);
    const rtl::OUString& GetCurrentFilter() const { return maCurrentFilter; }

    // ERRCODE_NONE with the chosen path, or ERRCODE_ABORT (ERRCODE_CLASS_ABORT) when cancelled.
    // A save dialog with automatic extension adds the current filter's extension to a name
    // without one.
    ErrCode Execute();
    const rtl::OUString& GetPath() const { return maPath; }
    // Whether the user ticked the dialog's link box (a file to be linked, not copied in).
    bool IsLinkChecked() const { return mbLink; }

    // The next Execute chooses rPath (with a filter when given, which must be offered), the
    // link box ticked with bLink.
    static void PushScriptedChoice(const rtl::OUString& rPath,
                                   const rtl::OUString& rFilter = rtl::OUString(),
                                   bool bLink = false);
    static void PushScriptedCancel();
    static void ResetScript();

private:
    sal_Int16 mnType;
    sal_Int64 mnFlags;
    rtl::OUString maTitle;
    rtl::OUString maDisplayDir;
    rtl::OUString maFileName;
    rtl::OUString maCurrentFilter;
    rtl::OUString maPath;
    std::vector<std::pair<rtl::OUString, rtl::OUString>> maFilters;
    bool mbLink = false;
};

} // namespace qfx2

// Asks whether to save a modified document: RET_YES (2), RET_NO (3) or RET_CANCEL (0), as
// the modal script answers.
short ExecuteQuerySaveDocument(Window* pParent, const rtl::OUString& rDocName);
