// The picker's dialog on the toolkit: the standard controls, the folder list read from the file
// system, the template's custom controls in the hook dialog, and the run that ties them to the
// virtual calls of CFileOpenDialog.

#include "fileopendialog.hxx"
#include "pickerdialog.hxx"
#include "templates.hxx"

#include <guikit/svapp.hxx>
#include <osl/file.hxx>

#include <cassert>

#include <unistd.h>

using rtl::OUString;

CFileOpenDialog::CFileOpenDialog(bool bFileOpenDialog, sal_uInt16 nTemplateId)
    : m_bFileOpenDialog(bFileOpenDialog), m_nTemplateId(nTemplateId)
{
}

CFileOpenDialog::~CFileOpenDialog()
{
    assert(!m_pRunning);
}

void CFileOpenDialog::setTitle(const OUString& rTitle)
{
    m_aTitle = rTitle;
}

void CFileOpenDialog::setFileName(const OUString& rName)
{
    m_aFileName = rName;
    if (m_pRunning)
        m_pRunning.load()->setFileName(rName);
}

void CFileOpenDialog::setDisplayDirectory(const OUString& rDirectory)
{
    m_aStartDirectory = rDirectory;
}

OUString CFileOpenDialog::urlOfPath(const OUString& rPath)
{
    OUString aUrl;
    if (rPath.isEmpty() ||
        osl::FileBase::getFileURLFromSystemPath(rPath, aUrl) != osl::FileBase::E_None)
        return OUString();
    return aUrl;
}

OUString CFileOpenDialog::getCurrentFilePath() const
{
    return m_pRunning ? m_pRunning.load()->currentFilePath() : OUString();
}

OUString CFileOpenDialog::getCurrentFolderPath() const
{
    return m_pRunning ? m_pRunning.load()->currentFolder() : OUString();
}

Window* CFileOpenDialog::getDialogWindow() const
{
    return m_pRunning;
}

Window* CFileOpenDialog::getHookDialogWindow() const
{
    return m_pRunning ? m_pRunning.load()->hookDialog() : nullptr;
}

void CFileOpenDialog::postCancel()
{
    if (m_pRunning && m_pRunning.load()->IsInExecute())
        m_pRunning.load()->EndDialog(RET_CANCEL);
}

void CFileOpenDialog::postModal(sal_Int16 nResult)
{
    // The folder of the answer is where the next run starts.
    if (nResult == RESULT_OK && !m_aResult.empty())
    {
        const OUString& rFirst = m_aResult.front();
        if (m_aResult.size() > 1)
            m_aStartDirectory = rFirst;
        else
            m_aStartDirectory = rFirst.copy(0, std::max<sal_Int32>(rFirst.lastIndexOf('/'), 1));
    }
}

void CFileOpenDialog::onInitDone()
{
    if (m_pRunning)
        m_pRunning.load()->centreOverOwner();
}

sal_Int16 CFileOpenDialog::doModal()
{
    if (!preModal())
        return RESULT_ERROR;
    SolarMutexGuard aGuard;
    PickerDialog aDialog(*this, PickerDialog::findOwner());
    m_pRunning = &aDialog;
    // Whatever ends the run (an answer or an exception of the toolkit), the implementation
    // sees the dialog go while its windows still exist.
    struct Leave
    {
        CFileOpenDialog& r;
        sal_Int16 nResult = RESULT_CANCEL;
        ~Leave()
        {
            r.onShow(false);
            r.m_pRunning = nullptr;
            r.postModal(nResult);
        }
    } aLeave{*this};
    m_aResult.clear();
    aDialog.start(m_aTitle, m_aStartDirectory, m_aFileName, m_aFilterText, m_nFilterIndex);
    onInitDialog(aDialog.hookDialog());
    onInitDone();
    onShow(true);
    // As the system dialog does when it opens.
    onSelChanged();
    aLeave.nResult = aDialog.Execute() == RET_OK ? RESULT_OK : RESULT_CANCEL;
    if (aLeave.nResult == RESULT_OK)
        m_aResult = aDialog.result();
    m_nFilterIndex = aDialog.filterIndex();
    return aLeave.nResult;
}
