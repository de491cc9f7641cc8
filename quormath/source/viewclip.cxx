// The formula view and the clipboard: cut, copy and paste of text and of the formula object,
// and the listener that keeps the paste state in step with the clipboard.
#include <view.hxx>

#include <appframe/commonslots.hxx>

#include <docsh.hxx>
#include <editwin.hxx>
#include <mathmodel.hxx>
#include <package.hxx>

#include <appframe/bindings.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/datatransfer/clipboard/ClipboardEvent.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardNotifier.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <uitools/transfer.hxx>

#include <cstring>

namespace orv = com::tav::quor::orv;
namespace dtc = com::tav::quor::datatransfer::clipboard;

namespace
{
constexpr sal_uInt32 FORMAT_STRING = 1;
constexpr sal_uInt32 FORMAT_OBJECTDESCRIPTOR = 83;
constexpr sal_uInt32 FORMAT_EMBED_SOURCE = 85;
constexpr sal_uInt32 FORMAT_EMBEDDED_OBJ = 87;

// The formula as an object: its package and its descriptor, taken when it was copied, so that
// later edits do not change what is on the clipboard.
class QmFormulaTransferable : public TransferableHelper
{
public:
    explicit QmFormulaTransferable(QmDocShell& rDoc)
    {
        maPackage = QmFormulaPackage(rDoc.GetModel()).WriteToBytes();
        maDescriptor.maClassName = rtl::OUString(u"com.tav.quor.formula.FormulaProperties");
        maDescriptor.maTypeName = rtl::OUString(u"Formula");
        maDescriptor.maDisplayName = rtl::OUString(u"Formula");
        maDescriptor.maSize = rDoc.GetVisArea().GetSize();
    }

protected:
    void AddSupportedFormats() override
    {
        if (maPackage.empty())
            return;
        AddFormat(FORMAT_OBJECTDESCRIPTOR);
        AddFormat(FORMAT_EMBED_SOURCE);
    }
    bool GetData(sal_uInt32 nFormat) override
    {
        if (nFormat == FORMAT_OBJECTDESCRIPTOR)
            return SetTransferableObjectDescriptor(maDescriptor);
        if (nFormat == FORMAT_EMBED_SOURCE)
            return SetBytes(std::vector<sal_Int8>(maPackage.begin(), maPackage.end()));
        return false;
    }

private:
    std::vector<sal_uInt8> maPackage;
    TransferableObjectDescriptor maDescriptor;
};
} // namespace

void QmClipboardChangeListener::changedContents(const dtc::ClipboardEvent& rEvent)
{
    SolarMutexGuard aGuard;
    if (!mpView)
        return;
    mpView->SetPasteAvailable(QmViewShell::IsPasteable(TransferableDataHelper(rEvent.Contents)));
    if (QfxViewFrame* pFrame = mpView->GetViewFrame())
        pFrame->GetBindings().Invalidate(SID_PASTE);
}

void QmClipboardChangeListener::RegisterAtClipboard(bool bAdd)
{
    if (!mpView)
        return;
    try
    {
        QmEditWindow* pEdit = mpView->GetEditWindow();
        if (!pEdit)
            return;
        orv::Reference<dtc::XClipboard> xClipboard = pEdit->GetClipboard();
        orv::Reference<dtc::XClipboardNotifier> xNotifier(xClipboard, orv::Query::Tag);
        if (!xNotifier.is())
            return;
        if (bAdd)
            xNotifier->addClipboardListener(this);
        else
            xNotifier->removeClipboardListener(this);
    }
    catch (const orv::Exception&)
    {
        // Without a clipboard the paste state stays as it is.
        cppo::logDroppedException();
    }
}

void QmViewShell::SetClipboardListening(bool bAdd)
{
    SolarMutexGuard aGuard;
    if (bAdd && !mxClipboardListener.is())
    {
        mxClipboardListener = new QmClipboardChangeListener(*this);
        mxClipboardListener->RegisterAtClipboard(true);
    }
    else if (!bAdd && mxClipboardListener.is())
    {
        mxClipboardListener->RegisterAtClipboard(false);
        mxClipboardListener->ClearViewShell();
    }
}

bool QmViewShell::IsPasteable(const TransferableDataHelper& rData)
{
    return rData.GetTransferable().is() &&
           (rData.HasFormat(FORMAT_STRING) || rData.HasFormat(FORMAT_EMBEDDED_OBJ) ||
            (rData.HasFormat(FORMAT_OBJECTDESCRIPTOR) && rData.HasFormat(FORMAT_EMBED_SOURCE)));
}

void QmViewShell::CopyObject()
{
    QmDocShell* pDoc = GetDoc();
    if (!pDoc)
        return;
    rtl::Reference<QmFormulaTransferable> xTransfer(new QmFormulaTransferable(*pDoc));
    xTransfer->CopyToClipboard(GetEditWindow());
}

void QmViewShell::PasteObject()
{
    try
    {
        const TransferableDataHelper aData =
            TransferableDataHelper::CreateFromSystemClipboard(GetEditWindow());
        sal_uInt32 nFormat = 0;
        if (aData.HasFormat(FORMAT_EMBEDDED_OBJ))
            nFormat = FORMAT_EMBEDDED_OBJ;
        else if (aData.HasFormat(FORMAT_OBJECTDESCRIPTOR) && aData.HasFormat(FORMAT_EMBED_SOURCE))
            nFormat = FORMAT_EMBED_SOURCE;
        orv::Sequence<sal_Int8> aBytes;
        if (!nFormat || !aData.GetSequence(nFormat, aBytes))
            return;
        const auto* p = reinterpret_cast<const sal_uInt8*>(aBytes.getConstArray());
        if (InsertFormulaFromPackage(std::vector<sal_uInt8>(p, p + aBytes.getLength())))
            if (QmDocShell* pDoc = GetDoc())
                pDoc->TakeOverEditText();
    }
    catch (const orv::Exception&)
    {
        // What cannot be read from the clipboard is not pasted; the document is unchanged.
        cppo::logDroppedException();
    }
}

bool QmViewShell::InsertFormulaFromPackage(const std::vector<sal_uInt8>& rPackage)
{
    QmDocShell* pDoc = GetDoc();
    // Only a package: the object formats hold storages, never a bare MathML stream.
    if (!pDoc || rPackage.size() < 4 || std::memcmp(rPackage.data(), "PK\x03\x04", 4) != 0)
        return false;
    QmDocShell aRead(pDoc->GetSymbols());
    const QmLoadResult aResult = QmFormulaPackage(aRead.GetModel()).ReadFromBytes(rPackage);
    if (aResult.nCode != QM_LOAD_OK)
    {
        SetStatusLine(aResult.aMessage);
        return false;
    }
    InsertReadFormula(aRead.GetFormulaText());
    return true;
}
