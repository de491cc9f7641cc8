// What the fields in the module's texts show: the field-value handler of its outliners.
#include <module/qdmod.hxx>
#include <basetools/urlhistory.hxx>

#include <docshell/drawdocshell.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <view/outlineview.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>

#include <itemstore/numformat.hxx>
#include <itemstore/useroptions.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <uitools/colorcfg.hxx>

namespace
{
constexpr sal_uInt16 STR_FIELD_PLACEHOLDER_HEADER = 20692;
constexpr sal_uInt16 STR_FIELD_PLACEHOLDER_FOOTER = 20693;
constexpr sal_uInt16 STR_FIELD_PLACEHOLDER_DATETIME = 20694;
constexpr sal_uInt16 STR_FIELD_PLACEHOLDER_NUMBER = 20695;

// Loaded once per process: the handler runs on every layout pass of every field.
const rtl::OUString& placeholder(sal_uInt16 nId)
{
    static const rtl::OUString aHeader = QdResId(STR_FIELD_PLACEHOLDER_HEADER).toString();
    static const rtl::OUString aFooter = QdResId(STR_FIELD_PLACEHOLDER_FOOTER).toString();
    static const rtl::OUString aDateTime = QdResId(STR_FIELD_PLACEHOLDER_DATETIME).toString();
    static const rtl::OUString aNumber = QdResId(STR_FIELD_PLACEHOLDER_NUMBER).toString();
    switch (nId)
    {
    case STR_FIELD_PLACEHOLDER_HEADER:
        return aHeader;
    case STR_FIELD_PLACEHOLDER_FOOTER:
        return aFooter;
    case STR_FIELD_PLACEHOLDER_DATETIME:
        return aDateTime;
    default:
        return aNumber;
    }
}

long fieldTextStub(void*, void* pCaller)
{
    QdModule* pModule = QdModule::Get();
    return pModule ? pModule->ComputeFieldText(static_cast<EditFieldInfo*>(pCaller)) : 0;
}

// A link to what the office opened shows in the visited colour.
Color linkColour(const rtl::OUString& rURL)
{
    const bool bVisited = INetURLHistory::GetOrCreate().QueryUrl(INetURLObject(rURL));
    return Color(qvtools::ColorConfig()
                     .GetColorValue(bVisited ? qvtools::LINKSVISITED : qvtools::LINKS, true)
                     .nColor);
}

const QdrTextObj* textObjectOf(const EditFieldInfo& rInfo)
{
    const auto* pOutliner = dynamic_cast<const QdrOutliner*>(rInfo.pOutliner);
    return pOutliner ? pOutliner->GetTextObj() : nullptr;
}
} // namespace

namespace qd
{
QdPage* FindFieldPage(const EditFieldInfo& rInfo, ViewShell* pViewShell, bool& rbMaster)
{
    rbMaster = false;
    if (auto* pPage = dynamic_cast<QdPage*>(const_cast<QdrPage*>(rInfo.pPage)))
        return pPage;
    // In the outline each title paragraph begins a slide: a field's slide is the one of the last
    // title up to its paragraph.
    const auto* pOutlineShell = dynamic_cast<const OutlineShellAccess*>(pViewShell);
    if (OutlineView* pOutline = pOutlineShell ? pOutlineShell->GetOutlineView() : nullptr;
        pOutline && rInfo.pOutliner == &pOutline->GetOutliner() && pViewShell->GetDoc())
    {
        const ::Outliner& rOutliner = *rInfo.pOutliner;
        sal_uInt16 nTitles = 0;
        for (sal_uInt16 nPara = 0; nPara <= rInfo.nPara && nPara < rOutliner.GetParagraphCount();
             ++nPara)
            nTitles += rOutliner.HasParaFlag(rOutliner.GetParagraph(nPara), PARAFLAG_ISPAGE);
        return nTitles ? pViewShell->GetDoc()->GetQdPage(sal_uInt16(nTitles - 1), PK_STANDARD)
                       : nullptr;
    }
    QdPage* pPage = nullptr;
    if (const QdrTextObj* pTextObj = textObjectOf(rInfo))
        pPage = dynamic_cast<QdPage*>(pTextObj->GetPage());
    if (pPage)
        rbMaster = pPage->IsMasterPage();
    return pPage;
}
} // namespace qd

Link QdModule::GetFieldTextLink()
{
    return Link(nullptr, &fieldTextStub);
}

QvNumberFormatter* QdModule::GetNumberFormatter()
{
    if (!mpNumberFormatter)
        mpNumberFormatter = std::make_unique<QvNumberFormatter>(0);
    return mpNumberFormatter.get();
}

// Fills the text of one field of an outliner: dates and times by the formatter, files and
// authors (variable ones from the document and the current user), page numbers in the
// document's numbering type, header, footer and date-time from the page's settings, URLs in
// the link colour; a field of no known kind keeps its text. Always answers 0.
long QdModule::ComputeFieldText(EditFieldInfo* pInfo)
{
    const QvxFieldData* pField = pInfo ? pInfo->rFieldItem.GetField() : nullptr;
    if (!pField)
        return 0;
    Outliner* pOutliner = pInfo->pOutliner;
    const sal_uInt16 nLanguage = pOutliner ? pOutliner->GetLanguage(pInfo->nPara, pInfo->nPos) : 0;

    // The document of the text object, and its shell; else the current document shell.
    const QdrTextObj* pTextObj = textObjectOf(*pInfo);
    QdDrawDocument* pDoc = pTextObj ? dynamic_cast<QdDrawDocument*>(pTextObj->GetModel()) : nullptr;
    qd::DrawDocShell* pDocShell = pDoc ? pDoc->GetDocSh() : nullptr;
    if (!pDocShell)
        pDocShell = qd::GetCurrentDrawDocShell();

    if (const auto* pDate = dynamic_cast<const QvxDateField*>(pField))
        pInfo->aRepresentation = pDate->GetFormatted(*GetNumberFormatter(), nLanguage);
    else if (const auto* pTime = dynamic_cast<const QvxExtTimeField*>(pField))
        pInfo->aRepresentation = pTime->GetFormatted(*GetNumberFormatter(), nLanguage);
    else if (const auto* pFile = dynamic_cast<const QvxExtFileField*>(pField))
    {
        // A variable file field names the document it is in.
        if (pDocShell && pFile->GetType() == QVXFIELDTYPE_VAR)
        {
            auto pNamed = std::make_unique<QvxExtFileField>(*pFile);
            pNamed->SetFile(pDocShell->GetName());
            pInfo->aRepresentation = pNamed->GetFormatted();
            pInfo->pReplacement = std::move(pNamed);
        }
        else
            pInfo->aRepresentation = pFile->GetFormatted();
    }
    else if (const auto* pAuthor = dynamic_cast<const QvxAuthorField*>(pField))
    {
        // A variable author field shows whoever works on the document now.
        if (pAuthor->GetType() == QVXFIELDTYPE_VAR)
        {
            const QvtUserOptions aUser;
            auto pCurrent = std::make_unique<QvxAuthorField>(
                aUser.GetFirstName(), aUser.GetLastName(), aUser.GetID(), pAuthor->GetType(),
                pAuthor->GetFormat());
            pInfo->aRepresentation = pCurrent->GetFormatted();
            pInfo->pReplacement = std::move(pCurrent);
        }
        else
            pInfo->aRepresentation = pAuthor->GetFormatted();
    }
    else if (dynamic_cast<const QvxPageField*>(pField))
    {
        qd::ViewShell* pViewShell = pDocShell ? qd::GetActiveViewShell(*pDocShell) : nullptr;
        if (!pViewShell)
            if (qd::ViewShellBase* pBase =
                    qd::ViewShellBase::GetViewShellBase(QfxViewShell::Current()))
                pViewShell = pBase->GetMainViewShell().get();
        if (!pDoc && pViewShell)
            pDoc = pViewShell->GetDoc();
        bool bMaster = false;
        const QdPage* pPage = qd::FindFieldPage(*pInfo, pViewShell, bMaster);
        if (pPage && pDoc && !pPage->IsMasterPage())
        {
            // Slides and notes pages alternate after the handout page; the print manager's
            // handout numbers are not kept here, so a handout page counts like the others.
            const sal_uInt16 nNumber = sal_uInt16((pPage->GetPageNum() - 1) / 2 + 1);
            pInfo->aRepresentation = pDoc->CreatePageNumberText(nNumber);
        }
        else
            pInfo->aRepresentation = placeholder(STR_FIELD_PLACEHOLDER_NUMBER);
    }
    else if (const auto* pURL = dynamic_cast<const QvxURLField*>(pField))
    {
        switch (pURL->GetFormat())
        {
        case 0:
        case 2:
            pInfo->aRepresentation = pURL->GetRepresentation();
            break;
        case 1:
            pInfo->aRepresentation = pURL->GetURL();
            break;
        default:
            break;
        }
        pInfo->oTextColor = linkColour(pURL->GetURL());
    }
    else if (dynamic_cast<const QdrMeasureField*>(pField))
        pInfo->oFieldColor.reset();
    else if (dynamic_cast<const QvxHeaderField*>(pField) ||
             dynamic_cast<const QvxFooterField*>(pField) ||
             dynamic_cast<const QvxDateTimeField*>(pField))
    {
        qd::ViewShell* pViewShell = pDocShell ? qd::GetActiveViewShell(*pDocShell) : nullptr;
        bool bMaster = false;
        const QdPage* pPage = qd::FindFieldPage(*pInfo, pViewShell, bMaster);
        rtl::OUString aText;
        if (pPage && !pPage->IsMasterPage())
        {
            const qd::HeaderFooterSettings& rSettings = pPage->getHeaderFooterSettings();
            if (dynamic_cast<const QvxHeaderField*>(pField))
                aText = rSettings.headerText;
            else if (dynamic_cast<const QvxFooterField*>(pField))
                aText = rSettings.footerText;
            else if (rSettings.dateTimeFixed)
                aText = rSettings.dateTimeText;
            else
            {
                const DateTime aNow = qvx::GetFieldNow();
                aText = QvxDateTimeField::GetFormatted(aNow.GetDateOf(), aNow.GetTimeOf(),
                                                       rSettings.dateTimeFormat,
                                                       *GetNumberFormatter(), nLanguage);
            }
        }
        else if (dynamic_cast<const QvxHeaderField*>(pField))
            aText = placeholder(STR_FIELD_PLACEHOLDER_HEADER);
        else if (dynamic_cast<const QvxFooterField*>(pField))
            aText = placeholder(STR_FIELD_PLACEHOLDER_FOOTER);
        else
            aText = placeholder(STR_FIELD_PLACEHOLDER_DATETIME);
        pInfo->aRepresentation = aText.isEmpty() ? rtl::OUString(u" ") : aText;
    }
    return 0;
}
