// The file dialog helper and the query to save a document.

#include <appframe/filedlghelper.hxx>

#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>

#include <deque>

namespace qfx2
{
namespace
{
struct Choice
{
    bool bCancel;
    rtl::OUString aPath;
    rtl::OUString aFilter;
    bool bLink;
};
std::deque<Choice>& script()
{
    static std::deque<Choice> aScript;
    return aScript;
}
} // namespace

FileDialogHelper::FileDialogHelper(sal_Int16 nDialogType, sal_Int64 nFlags,
                                   const rtl::OUString& rFactory, QfxFilterFlags nMust,
                                   QfxFilterFlags nDont)
    : mnType(nDialogType), mnFlags(nFlags)
{
    if (rFactory.isEmpty())
        return;
    const QfxFilter* pDefault =
        QfxFilter::GetDefaultFilterFromFactory(rtl::OUString(u"private:factory/") + rFactory);
    if (!pDefault)
        return;
    for (const auto& p : QfxFilter::GetFilters())
    {
        if (p->GetServiceName() != pDefault->GetServiceName())
            continue;
        if ((p->GetFilterFlags() & nMust) != nMust || (p->GetFilterFlags() & nDont))
            continue;
        AddFilter(p->GetName(), p->GetWildcard());
    }
}

FileDialogHelper::~FileDialogHelper() = default;

void FileDialogHelper::AddFilter(const rtl::OUString& rName, const rtl::OUString& rWildcard)
{
    maFilters.emplace_back(rName, rWildcard);
    if (maCurrentFilter.isEmpty())
        maCurrentFilter = rName;
}

bool FileDialogHelper::SetCurrentFilter(const rtl::OUString& rName)
{
    for (const auto& [aName, aWildcard] : maFilters)
        if (aName == rName)
        {
            maCurrentFilter = rName;
            return true;
        }
    return false;
}

ErrCode FileDialogHelper::Execute()
{
    if (script().empty())
        throw ModalScriptMissing("a file dialog was executed without a scripted choice");
    Choice aChoice = script().front();
    script().pop_front();
    maPath = rtl::OUString();
    mbLink = false;
    if (aChoice.bCancel)
        return ERRCODE_CLASS_ABORT;
    if (!aChoice.aFilter.isEmpty() && !SetCurrentFilter(aChoice.aFilter))
        throw ModalScriptInvalid("the scripted filter is not offered by the file dialog");
    maPath = aChoice.aPath;
    mbLink = aChoice.bLink;
    if (mnType == FILESAVE_AUTOEXTENSION && !maCurrentFilter.isEmpty())
    {
        rtl::OUString aWildcard;
        for (const auto& [aName, aPatterns] : maFilters)
            if (aName == maCurrentFilter)
                aWildcard = aPatterns;
        sal_Int32 nEnd = aWildcard.indexOf(';');
        rtl::OUString aExt = (nEnd < 0 ? aWildcard : aWildcard.copy(0, nEnd));
        sal_Int32 nSlash = maPath.lastIndexOf('/');
        bool bHasExt = maPath.indexOf('.', nSlash + 1) >= 0;
        if (aExt.startsWith("*.") && !bHasExt)
            maPath += aExt.copy(1);
    }
    return ERRCODE_NONE;
}

void FileDialogHelper::PushScriptedChoice(const rtl::OUString& rPath, const rtl::OUString& rFilter,
                                          bool bLink)
{
    script().push_back(Choice{false, rPath, rFilter, bLink});
}

void FileDialogHelper::PushScriptedCancel()
{
    script().push_back(Choice{true, {}, {}, false});
}

void FileDialogHelper::ResetScript()
{
    script().clear();
}

} // namespace qfx2

short ExecuteQuerySaveDocument(Window* pParent, const rtl::OUString& rDocName)
{
    QueryBox aBox(pParent, WB_YES_NO_CANCEL | WB_DEF_YES,
                  "Do you want to save the changes to " + rDocName + "?");
    return aBox.Execute();
}
