// The next document described and opened (a file, a template, a new text), another file put in
// at the cursor, the document exported as PDF or HTML, and the control's version text.
#include "calllayer.hxx"
#include "kvroffice.hxx"

#include <filesystem>
#include <fstream>

namespace kvroffice
{
namespace
{
// WdOpenFlag: what openDocument opens.
enum WdOpenFlag : LONG
{
    ID_READONLY = 0,
    ID_OPENTEMPLATE = 1,
    ID_OPEN = 2,
    ID_READONLYTEMPLATE = 3,
    ID_NEW = 4
};
} // namespace

void KVROffice::describeNewText()
{
    m_aDocumentKind = u"qwriter";
    m_aDocumentLocation = u"private:factory/qwriter";
    m_nOpenMode = 0;
}

HRESULT KVROffice::openDocument(const std::u16string& rFileName, LONG nFlag, LONG* pResult)
{
    CloseDocumentFrame();
    m_aDocumentLocation = rFileName;
    m_nOpenMode = 1;
    switch (nFlag)
    {
    case ID_READONLY:
    case ID_OPENTEMPLATE:
    case ID_OPEN:
    case ID_READONLYTEMPLATE:
        m_nOpenReadOnly = nFlag == ID_READONLY || nFlag == ID_READONLYTEMPLATE ? 1 : 0;
        m_nTemplateRequest = nFlag == ID_OPENTEMPLATE || nFlag == ID_READONLYTEMPLATE ? 1 : 0;
        break;
    case ID_NEW:
        describeNewText();
        break;
    default: // the flags stay as the last open left them
        break;
    }
    *pResult = LoadRequestedDocument();
    return S_OK;
}

// newDocument and New: an empty text makes a new text document, any other a new untitled one
// from that file as a template.
HRESULT KVROffice::newFromTemplate(const std::u16string& rTemplate, LONG* pResult)
{
    CloseDocumentFrame();
    if (rTemplate.empty())
        describeNewText();
    else
    {
        m_aDocumentLocation = rTemplate;
        m_nOpenMode = 1;
        m_nTemplateRequest = 1;
    }
    *pResult = LoadRequestedDocument();
    return S_OK;
}

// A local file that is missing or no readable file is told (wdFileNotExist, wdFail) rather
// than dispatched to insert nothing; wdSuccess once the command went to the view.
HRESULT KVROffice::insertFile(const std::u16string& rFileUrl, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    const std::size_t nDot = rFileUrl.rfind(u'.');
    const std::u16string aExtension =
        nDot == std::u16string::npos ? rFileUrl : rFileUrl.substr(nDot + 1);
    const std::u16string aFilter = FilterNameForExtension(CComBSTR(aExtension.c_str()));
    CComPtr<IDispatch> xUrl = ParseUrlSmart(m_xServiceManager, CComBSTR(rFileUrl.c_str()));
    if (!xUrl)
        return S_OK;
    CComVariant aProtocol = GetPropertyAsVariant(xUrl, u"protocol");
    const std::u16string aScheme =
        aProtocol.vt == VT_BSTR && aProtocol.bstrVal ? aProtocol.bstrVal : u"";
    if (aScheme != u"file://" && aScheme != u"ftp://" && aScheme != u"http://")
        return S_OK;
    const CComVariant aComplete = GetPropertyAsVariant(xUrl, u"Complete");
    if (aScheme == u"file://")
    {
        const std::u16string aPath = SystemPathOfUrl(
            m_xServiceManager,
            aComplete.vt == VT_BSTR && aComplete.bstrVal ? aComplete.bstrVal : rFileUrl);
        std::error_code aError;
        const std::filesystem::path aFile(comlayer::toUtf8(aPath.c_str()));
        if (aPath.empty() || !std::filesystem::exists(aFile, aError))
        {
            *pResult = wdFileNotExist;
            return S_OK;
        }
        if (!std::filesystem::is_regular_file(aFile, aError) || !std::ifstream(aFile))
        {
            *pResult = wdFail;
            return S_OK;
        }
    }
    *pResult =
        SUCCEEDED(DispatchCommand(u".orv:InsertDoc", {CComVariant(u"Filter"), CComVariant(u"Name")},
                                  {CComVariant(aFilter.c_str()), aComplete}))
            ? wdSuccess
            : wdFail;
    return S_OK;
}

} // namespace kvroffice
