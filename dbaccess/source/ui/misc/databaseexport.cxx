// What the HTML and rich-text table importers share: the question after an insert error.
#include <misc/databaseexport.hxx>

#include <misc/dbustrings.hxx>
#include <misc/moduledbu.hxx>

#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>

namespace dared
{

void ODatabaseExport::showInsertErrorQuestion(const com::tav::quor::qdbc::SQLException& rException)
{
    if (m_bDontAskAgain)
        return;
    const rtl::OUString sDetail = rException.Message + u"\n" + ModuleResString(STR_QRY_CONTINUE);
    // The warning shows the main text above the details, as the error dialog does.
    WarningBox aBox(nullptr, WB_YES_NO | WB_DEF_NO,
                    ModuleResString(STR_SQL_INSERT_ERROR) + u"\n\n" + sDetail);
    if (aBox.Execute() == RET_YES)
        m_bDontAskAgain = true;
    else
        m_bError = true;
}

void ODatabaseExport::clearCellTexts()
{
    m_sTextToken = rtl::OUString();
    m_sNumToken = rtl::OUString();
    m_sValToken = rtl::OUString();
}

} // namespace dared
