// An applet object shown in place: a window of the container over the object's area holds the
// applet's frame; Escape in it, or the container, ends the showing, and with it the applet.
#include "appletdocument.hxx"

#include <awtbridge/inplaceview.hxx>
#include <awtbridge/orvhelper.hxx>
#include <cppo/exception.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/display.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <osl/file.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/embed/XInplaceClient.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <climits>
#include <cstdlib>
#include <string>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace embed = com::tav::quor::embed;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace appletembed
{
namespace
{
// The system path of a file URL with every link followed; nothing for a path that is missing.
std::optional<std::string> realPath(const OUString& rFileUrl)
{
    OUString aPath;
    if (osl::FileBase::getSystemPathFromFileURL(rFileUrl, aPath) != osl::FileBase::E_None)
        return std::nullopt;
    // realpath fails on a path that does not exist, so a missing folder ends as nothing here, not
    // as an unresolved path.
    char aReal[PATH_MAX];
    if (!::realpath(aPath.toUtf8().getStr(), aReal))
        return std::nullopt;
    return std::string(aReal);
}

bool isAbsoluteUrl(const OUString& r)
{
    const sal_Int32 nColon = r.indexOf(u':');
    const sal_Int32 nSlash = r.indexOf(u'/');
    return nColon > 0 && (nSlash < 0 || nColon < nSlash);
}

// The address of the document the object's client shows it in.
OUString containerUrl(const orv::Reference<embed::XEmbeddedObject>& xObject)
{
    // A missing object, site or model passes null to the next query and ends as an empty address,
    // which AllowedCodeBase refuses because it lacks "file:".
    const orv::Reference<com::tav::quor::container::XChild> xSite(
        xObject.is() ? xObject->getClientSite() : nullptr, orv::QUERY);
    const orv::Reference<com::tav::quor::frame::XModel> xModel(
        xSite.is() ? xSite->getParent() : nullptr, orv::QUERY);
    return xModel.is() ? xModel->getURL() : OUString();
}
} // namespace

std::optional<OUString> AllowedCodeBase(const OUString& rDocumentUrl, const OUString& rCodeBase)
{
    if (!rDocumentUrl.startsWithIgnoreAsciiCase(u"file:"))
        return std::nullopt;
    const sal_Int32 nLastSlash = rDocumentUrl.lastIndexOf(u'/');
    if (nLastSlash < 0)
        return std::nullopt;
    const OUString aFolderUrl = rDocumentUrl.copy(0, nLastSlash + 1);
    OUString aCodeBaseUrl;
    if (isAbsoluteUrl(rCodeBase))
    {
        if (!rCodeBase.startsWithIgnoreAsciiCase(u"file:"))
            return std::nullopt;
        aCodeBaseUrl = rCodeBase;
    }
    else if (osl::FileBase::getAbsoluteFileURL(aFolderUrl, rCodeBase, aCodeBaseUrl) !=
             osl::FileBase::E_None)
        return std::nullopt;
    // The comparison below needs resolved paths: on the bare URLs, "deck/away" would look as if it
    // lay below deck even when it is a link to a folder elsewhere.
    const std::optional<std::string> oFolder = realPath(aFolderUrl);
    const std::optional<std::string> oCodeBase = realPath(aCodeBaseUrl);
    if (!oFolder || !oCodeBase)
        return std::nullopt;
    // The closing slash makes the prefix test stop at a folder's name: without it "/d/deck2" would
    // pass as lying below "/d/deck". The root already ends in a slash and must not get a second
    // one.
    const std::string sFolder = oFolder->back() == '/' ? *oFolder : *oFolder + "/";
    // With its own slash the document's folder matches itself: "/d/deck/" against "/d/deck/".
    const std::string sCodeBase = *oCodeBase + "/";
    if (sCodeBase.compare(0, sFolder.size(), sFolder) != 0)
        return std::nullopt;
    // The result is built from the resolved path, so the applet gets the very folder that was
    // checked and not the link that led to it.
    OUString aUrl;
    if (osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(sCodeBase), aUrl) !=
        osl::FileBase::E_None)
        return std::nullopt;
    return aUrl;
}

QvCommandList AppletParameters(const QvxApplet& rApplet, const OUString& rCodeBase)
{
    QvCommandList aList;
    aList.Append(u"code", rApplet.aCode);
    aList.Append(u"codebase", rCodeBase);
    if (!rApplet.aName.isEmpty())
        aList.Append(u"name", rApplet.aName);
    // Keys are compared in lower case, so "CodeBase" is dropped like "codebase", while a kept key
    // goes on in its own spelling. A "name" among the parameters is dropped even when the applet
    // has no name of its own.
    for (const auto& [aKey, aValue] : rApplet.aParameters)
        if (const OUString aLower = aKey.toAsciiLowerCase();
            aLower != u"code" && aLower != u"codebase" && aLower != u"name")
            aList.Append(aKey, aValue);
    return aList;
}

// The window that holds the applet's frame, over the object's area; it has the keys, so that
// Escape ends the showing (from the main loop: the view goes with it). The display gives the
// keys typed over the applet to the applet's frame: Escape is kept for the office there, the
// applet's other keys stay the applet's.
class AppletDocument::View : public Window
{
public:
    View(Window& rParent, const Rectangle& rArea, std::function<void()> aEnd)
        : Window(&rParent), m_aEnd(std::move(aEnd))
    {
        SetPosSizePixel(rArea.TopLeft(), rArea.GetSize());
        Show();
        GrabFocus();
    }
    // Repeats the key release and the applet's reset from Stop, so that a view destroyed without
    // Stop gives them back too.
    ~View() override
    {
        guikit::ReleaseKey(*this);
        // A queued end event would otherwise call EndHdl on a view that is gone.
        if (m_nEndEvent)
            Application::RemoveUserEvent(m_nEndEvent);
        m_oApplet.reset();
    }

    void Start(const orv::Reference<orv::XComponentContext>& xContext, const OUString& rDocUrl,
               const QvCommandList& rParameters)
    {
        m_oApplet.emplace();
        m_oApplet->Init(xContext, this, INetURLObject(rDocUrl), rParameters);
        guikit::KeepKey(*this, KEY_ESCAPE);
    }
    void SetArea(const Rectangle& rArea)
    {
        // Only the position is set on the window directly. The applet's setSizePixel also sizes
        // the window it was started in, which is this one; the window sizes itself only when there
        // is no applet, as after Stop.
        SetPosPixel(rArea.TopLeft());
        if (m_oApplet)
            m_oApplet->setSizePixel(rArea.GetSize());
        else
            SetSizePixel(rArea.GetSize());
    }
    // The applet stops and gives back what it made before its window goes.
    void Stop()
    {
        // May be called more than once: with the applet already gone, just the key is released
        // again.
        guikit::ReleaseKey(*this);
        if (!m_oApplet)
            return;
        try
        {
            m_oApplet->appletClose();
        }
        catch (const orv::RuntimeException&)
        {
            // an applet that fails as it stops is given back all the same
            cppo::logDroppedException();
        }
        m_oApplet.reset();
    }

    void KeyInput(const KeyEvent& rKEvt) override
    {
        // Only Escape without modifiers ends the showing; Shift+Escape, for one, goes on to the
        // base class.
        if (rKEvt.GetKeyCode().GetCode() == KEY_ESCAPE && !rKEvt.GetKeyCode().GetModifier())
        {
            // A second Escape before the event is delivered posts nothing, so the end is asked for
            // once.
            if (!m_nEndEvent)
                m_nEndEvent = Application::PostUserEvent(LINK(this, View, EndHdl));
            return;
        }
        Window::KeyInput(rKEvt);
    }

private:
    DECL_LINK(EndHdl, void*);

    std::function<void()> m_aEnd;
    std::optional<QjApplet2> m_oApplet;
    // The id of the posted end event; 0 while none is waiting.
    sal_uInt32 m_nEndEvent = 0;
};

IMPL_LINK_NOARG(AppletDocument::View, EndHdl)
{
    // Cleared before the call, since m_aEnd can destroy this view: the destructor then has no
    // delivered event to remove, and no member may be touched after the call.
    m_nEndEvent = 0;
    if (m_aEnd)
        m_aEnd();
    return 0;
}

AppletDocument::AppletDocument(const orv::Reference<orv::XComponentContext>& xContext)
    : cppo::WeakComponentImplHelper<lang::XInitialization, embed::XInplaceDocument,
                                    lang::XServiceInfo>(m_aMutex),
      m_xContext(xContext)
{
}

AppletDocument::~AppletDocument() = default;

// Takes exactly one argument, a byte sequence read as UTF-8. Parsing is done before the lock is
// taken, which then covers just the assignment.
void AppletDocument::initialize(const orv::Sequence<orv::Any>& rArgs)
{
    orv::Sequence<sal_Int8> aBytes;
    if (rArgs.getLength() != 1 || !(rArgs[0] >>= aBytes))
        throw lang::IllegalArgumentException(u"an applet is made with its object's stream",
                                             static_cast<lang::XInitialization*>(this), 0);
    const QvxApplet aApplet = QvxParseApplet(OUString::fromUtf8(std::string_view(
        reinterpret_cast<const char*>(aBytes.getConstArray()), std::size_t(aBytes.getLength()))));
    osl::MutexGuard aGuard(m_aMutex);
    m_aApplet = aApplet;
}

void AppletDocument::showInplaceView(const orv::Reference<awt::XWindow>& xParent,
                                     const awt::Rectangle& rArea,
                                     const orv::Reference<embed::XEmbeddedObject>& xObject)
{
    // m_aMutex guards the description and the solar mutex guards the view. Working on a copy lets
    // the first be released before the second is taken, so the two are not held together here.
    QvxApplet aApplet;
    {
        osl::MutexGuard aGuard(m_aMutex);
        aApplet = m_aApplet;
    }
    const OUString aDocUrl = containerUrl(xObject);
    // Worked out on each showing from the document's address at that time, so a document saved
    // elsewhere is judged by its new folder.
    const std::optional<OUString> oCodeBase = AllowedCodeBase(aDocUrl, aApplet.aCodeBase);
    if (!oCodeBase || aApplet.aCode.isEmpty())
        throw lang::IllegalArgumentException(
            u"an applet runs only from a folder at or below its document's own",
            static_cast<embed::XInplaceDocument*>(this), 0);
    SolarMutexGuard aSolar;
    Window* pParent = ZAVOrvHelper::GetWindow(xParent);
    if (!pParent)
        throw lang::IllegalArgumentException(u"the applet is shown in a window of this office",
                                             static_cast<embed::XInplaceDocument*>(this), 0);
    // Comes after all the checks, so a refused call leaves a view that is already shown as it was;
    // past this point the old one ends before the new one is made.
    hideInplaceView();
    m_pView = std::make_unique<View>(*pParent, awtbridge::ToRectangle(rArea),
                                     awtbridge::EndByRunning(xObject));
    // m_pView already owns the view when the applet starts, so if Start throws, the next
    // hideInplaceView still finds the view and ends it.
    m_pView->Start(m_xContext, aDocUrl, AppletParameters(aApplet, *oCodeBase));
}

void AppletDocument::setInplaceArea(const awt::Rectangle& rArea)
{
    SolarMutexGuard aSolar;
    if (m_pView)
        m_pView->SetArea(awtbridge::ToRectangle(rArea));
}

void AppletDocument::hideInplaceView()
{
    // showInplaceView calls this with the solar mutex already held, so the code relies on that
    // mutex being recursive.
    SolarMutexGuard aSolar;
    if (!m_pView)
        return;
    m_pView->Stop();
    // A container's window that went first took the view's window with it.
    if (!Window::IsAlive(m_pView.get()))
    {
        static_cast<void>(m_pView.release());
        return;
    }
    // Read before the reset, which destroys the view; the parent is then repainted where the
    // applet stood.
    Window* pParent = m_pView->GetParent();
    m_pView.reset();
    if (pParent)
        pParent->Invalidate();
}

bool AppletDocument::isInplaceViewShown()
{
    SolarMutexGuard aSolar;
    // Tells that a view exists, not that its applet runs: a view whose applet failed to start
    // counts as shown.
    return m_pView != nullptr;
}

void AppletDocument::disposing()
{
    // Disposing the component ends a view still shown, so the applet stops with it.
    hideInplaceView();
}

OUString AppletDocument::implementationName()
{
    return u"com.tav.quor.comp.embed.AppletDocument";
}

orv::Sequence<OUString> AppletDocument::serviceNames()
{
    return {u"com.tav.quor.embed.AppletDocument"};
}

OUString AppletDocument::getImplementationName()
{
    return implementationName();
}

bool AppletDocument::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> AppletDocument::getSupportedServiceNames()
{
    return serviceNames();
}
} // namespace appletembed
