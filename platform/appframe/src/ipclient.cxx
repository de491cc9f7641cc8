// The in-place client of an embedded object in a view: its size scale, and the object's client
// site through which the object's view is shown over its area and goes again.
#include <appframe/ipclient.hxx>

#include <appframe/objsh.hxx>
#include <appframe/viewfrm.hxx>
#include <awtbridge/orvhelper.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <guikit/window.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/embed/EmbedStates.hxx>
#include <com/tav/quor/embed/UnreachableStateException.hxx>
#include <com/tav/quor/embed/WrongStateException.hxx>
#include <com/tav/quor/embed/XInplaceClient.hxx>
#include <com/tav/quor/embed/XInplaceDocument.hxx>
#include <com/tav/quor/embed/XInplaceObject.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/embed/VisualRepresentation.hxx>
#include <com/tav/quor/embed/XComponentSupplier.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/util/XModifiable.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace embed = com::tav::quor::embed;
namespace util = com::tav::quor::util;
namespace container = com::tav::quor::container;

namespace qfx
{
// The object's side of the client: answers while the client lives, nothing after. Its parent
// is the container's document, whose address an object relative to it needs.
class InPlaceClientSite : public cppo::WeakImplHelper<embed::XInplaceClient, container::XChild>
{
public:
    orv::Reference<orv::XInterface> getParent() override
    {
        const QfxViewFrame* pFrame = mpClient && mpClient->GetViewShell()
                                         ? mpClient->GetViewShell()->GetViewFrame()
                                         : nullptr;
        return pFrame && pFrame->GetObjectShell() ? pFrame->GetObjectShell()->GetModel() : nullptr;
    }
    void setParent(const orv::Reference<orv::XInterface>&) override
    {
        throw com::tav::quor::lang::NoSupportException(u"the client's document is its view's",
                                                       static_cast<embed::XInplaceClient*>(this));
    }

    explicit InPlaceClientSite(QfxInPlaceClient& rClient) : mpClient(&rClient) {}
    void ClientGone() { mpClient = nullptr; }

    orv::Reference<awt::XWindow> getWindow() override
    {
        return mpClient ? ZAVOrvHelper::GetInterface(mpClient->GetEditWin()) : nullptr;
    }
    awt::Rectangle getPlacement() override
    {
        if (!mpClient)
            return {};
        const Rectangle aArea = mpClient->GetObjAreaPixel();
        return awt::Rectangle{sal_Int32(aArea.Left()), sal_Int32(aArea.Top()),
                              sal_Int32(aArea.GetWidth()), sal_Int32(aArea.GetHeight())};
    }
    void activatingUI() override
    {
        if (mpClient)
            mpClient->ObjectUIActivating();
    }
    void deactivatedUI() override
    {
        if (mpClient)
            mpClient->ObjectUIDeactivated();
    }

private:
    QfxInPlaceClient* mpClient;
};
} // namespace qfx

namespace
{
std::vector<QfxInPlaceClient*>& allClients()
{
    static std::vector<QfxInPlaceClient*> aClients;
    return aClients;
}

long scaled(long nValue, const Fraction& rScale)
{
    return rScale.GetDenominator() > 0
               ? long(sal_Int64(nValue) * rScale.GetNumerator() / rScale.GetDenominator())
               : 0;
}

// The verbs that show an object in place: primary, show, UI-activate.
constexpr long VERB_PRIMARY = 0;
constexpr long VERB_SHOW = -1;
constexpr long VERB_UIACTIVATE = -4;
} // namespace

QfxInPlaceClient::QfxInPlaceClient(QfxViewShell* pViewShell, Window* pDraw, sal_Int64 nAspect)
    : mpViewShell(pViewShell), mpEditWin(pDraw), mnAspect(nAspect),
      mxSite(new qfx::InPlaceClientSite(*this))
{
    allClients().push_back(this);
}

QfxInPlaceClient::~QfxInPlaceClient()
{
    auto& rClients = allClients();
    rClients.erase(std::remove(rClients.begin(), rClients.end(), this), rClients.end());
    // The view goes with the client; the hooks of a dying client are not called.
    mxSite->ClientGone();
    if (!mxObject.is())
        return;
    try
    {
        if (IsObjectInPlaceActive())
            mxObject->changeState(embed::EmbedStates::RUNNING);
        if (mxObject->getClientSite() == orv::Reference<embed::XInplaceClient>(mxSite.get()))
            mxObject->setClientSite(nullptr);
    }
    catch (const orv::Exception&)
    {
        // the object is left as it is; nothing of the client remains to be told
        cppo::logDroppedException();
    }
}

void QfxInPlaceClient::SetObjArea(const Rectangle& rArea)
{
    maObjArea = rArea;
    const orv::Reference<embed::XInplaceObject> xInplace(mxObject, orv::QUERY);
    if (!xInplace.is() || !IsObjectInPlaceActive())
        return;
    const Rectangle aPixel = GetObjAreaPixel();
    const awt::Rectangle aPos{sal_Int32(aPixel.Left()), sal_Int32(aPixel.Top()),
                              sal_Int32(aPixel.GetWidth()), sal_Int32(aPixel.GetHeight())};
    xInplace->setObjectRectangles(aPos, aPos);
}

void QfxInPlaceClient::SetSizeScale(const Fraction& rScaleWidth, const Fraction& rScaleHeight)
{
    maScaleWidth = rScaleWidth;
    maScaleHeight = rScaleHeight;
}

void QfxInPlaceClient::SetObject(const orv::Reference<embed::XEmbeddedObject>& xObject)
{
    if (xObject == mxObject)
        return;
    if (IsObjectInPlaceActive())
        DeactivateObject();
    mxObject = xObject;
}

bool QfxInPlaceClient::IsObjectInPlaceActive() const
{
    if (!mxObject.is() ||
        mxObject->getClientSite() != orv::Reference<embed::XInplaceClient>(mxSite.get()))
        return false;
    return mxObject->getCurrentState() >= embed::EmbedStates::INPLACE_ACTIVE;
}

bool QfxInPlaceClient::IsObjectUIActive() const
{
    return IsObjectInPlaceActive() && mxObject->getCurrentState() == embed::EmbedStates::UI_ACTIVE;
}

Rectangle QfxInPlaceClient::GetObjAreaPixel() const
{
    if (!mpEditWin)
        return {};
    const Size aShown(scaled(maObjArea.GetWidth(), maScaleWidth),
                      scaled(maObjArea.GetHeight(), maScaleHeight));
    return mpEditWin->LogicToPixel(Rectangle(maObjArea.TopLeft(), aShown));
}

namespace
{
// The object runs here and what runs it shows an editing view of its own in a container.
bool isEditedInPlace(const orv::Reference<embed::XEmbeddedObject>& xObject)
{
    try
    {
        if (xObject->getCurrentState() >= embed::EmbedStates::INPLACE_ACTIVE)
            return true;
        const orv::Reference<embed::XComponentSupplier> xSupplier(xObject, orv::QUERY);
        return orv::Reference<embed::XInplaceDocument>(
                   xSupplier.is() ? xSupplier->getComponent() : nullptr, orv::QUERY)
            .is();
    }
    catch (const orv::Exception&)
    {
        // an object that cannot tell its state does not run
        cppo::logDroppedException();
        return false;
    }
}
} // namespace

sal_uInt32 QfxInPlaceClient::DoVerb(long nVerb)
{
    rtl::OUString aWhy;
    return DoVerb(nVerb, aWhy);
}

sal_uInt32 QfxInPlaceClient::DoVerb(long nVerb, rtl::OUString& rWhy)
{
    rWhy = rtl::OUString();
    if (!mxObject.is() || !mpEditWin ||
        (nVerb != VERB_PRIMARY && nVerb != VERB_SHOW && nVerb != VERB_UIACTIVATE))
        return ERRCODE_SO_NOTIMPL;
    // A class that is not edited in place here is shown as its picture by design: that is no
    // refusal, and there is nothing to tell.
    if (!isEditedInPlace(mxObject))
        return ERRCODE_SO_NOTIMPL;
    try
    {
        mxObject->setClientSite(mxSite.get());
        mxObject->changeState(embed::EmbedStates::UI_ACTIVE);
        return 0;
    }
    catch (const embed::UnreachableStateException& rError)
    {
        // the object's view would not come up: the caller decides whether a person is told why
        rWhy = rError.Message;
    }
    catch (const embed::WrongStateException& rError)
    {
        // shown through another client already
        rWhy = rError.Message;
    }
    return ERRCODE_SO_NOTIMPL;
}

void QfxInPlaceClient::DeactivateObject()
{
    if (!IsObjectInPlaceActive())
        return;
    mxObject->changeState(embed::EmbedStates::RUNNING);
}

void QfxInPlaceClient::ObjectUIActivating()
{
    UIActivating();
}

void QfxInPlaceClient::ObjectUIDeactivated()
{
    // The object stored its edits into its entry as its view went; they are the container's
    // changes now.
    const orv::Reference<embed::XComponentSupplier> xSupplier(mxObject, orv::QUERY);
    if (const orv::Reference<util::XModifiable> xModifiable(
            xSupplier.is() ? xSupplier->getComponent() : nullptr, orv::QUERY);
        xModifiable.is() && xModifiable->isModified())
    {
        ObjectModified();
        xModifiable->setModified(false);
    }
    if (const orv::Reference<embed::XVisualObject> xVisual(mxObject, orv::QUERY); xVisual.is())
    {
        // the picture first: the object's change, announced next, paints it
        const embed::VisualRepresentation aPicture =
            xVisual->getPreferredVisualRepresentation(mnAspect);
        orv::Sequence<sal_Int8> aBytes;
        if ((aPicture.Data >>= aBytes) && aBytes.getLength())
        {
            const auto* pFirst = reinterpret_cast<const sal_uInt8*>(aBytes.getConstArray());
            ReplacementChanged(std::vector<sal_uInt8>(pFirst, pFirst + aBytes.getLength()),
                               aPicture.Flavor.MimeType);
        }
        const awt::Size aSize = xVisual->getVisualAreaSize(mnAspect);
        if (aSize.Width > 0 && aSize.Height > 0)
            SetObjectVisualAreaSize(Size(aSize.Width, aSize.Height));
        OnViewChanged();
    }
    UIDeactivated();
}

std::vector<QfxInPlaceClient*> QfxInPlaceClient::GetClients(const QfxViewShell* pViewShell)
{
    std::vector<QfxInPlaceClient*> aClients;
    for (QfxInPlaceClient* p : allClients())
        if (p->GetViewShell() == pViewShell)
            aClients.push_back(p);
    return aClients;
}

QfxInPlaceClient* QfxInPlaceClient::GetUIActiveClient(const QfxViewShell* pViewShell)
{
    for (QfxInPlaceClient* p : GetClients(pViewShell))
        if (p->IsObjectUIActive())
            return p;
    return nullptr;
}

bool QfxInPlaceClient::HasUIActiveObject(const QfxObjectShell* pDocShell)
{
    if (!pDocShell)
        return false;
    for (QfxInPlaceClient* p : allClients())
    {
        const QfxViewFrame* pFrame =
            p->GetViewShell() ? p->GetViewShell()->GetViewFrame() : nullptr;
        if (pFrame && pFrame->GetObjectShell() == pDocShell && p->IsObjectUIActive())
            return true;
    }
    return false;
}

void QfxInPlaceClient::DeleteClients(const QfxViewShell* pViewShell)
{
    for (QfxInPlaceClient* p : GetClients(pViewShell))
        delete p;
}
