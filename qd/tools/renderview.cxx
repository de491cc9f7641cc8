// qdrenderview: renders the window of a presentation view (the view shell base's window with
// the pane and the view shell's content window, scroll bars and box) to a PNG file, for a
// person to look at how a view is laid out.
//
//   qdrenderview <out.png> [slide|notes|handout] [width height]

#include <DrawViewShell.hxx>
#include <ViewShellBase.hxx>
#include <ViewShellManager.hxx>
#include <drawdoc.hxx>
#include <qdpage.hxx>

#include <appframe/objsh.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// Lays out one view of a newly created presentation document and writes the frame's window to a
// PNG file. The arguments are checked before anything is built; readSize takes a whole decimal
// number in range and otherwise leaves its output alone. Then come the document, the frame, the
// view shell base and the draw view shell, which is activated, initialized and zoomed before the
// rendering. The exit code is 2 for unusable arguments, 1 when the image was not written and 0 on
// success.
bool readSize(const char* p, long& rValue)
{
    char* pEnd = nullptr;
    const long n = std::strtol(p, &pEnd, 10);
    // Text left after the number fails: "800px" stops at the p. A number too large for long comes
    // back as the type's limit and fails the range check.
    if (!*p || *pEnd || n < 16 || n > 8192)
        return false;
    rValue = n;
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    // The count includes the program name. Four is refused, so a width needs its height, and a
    // size can only follow a page kind.
    if (argc != 2 && argc != 3 && argc != 5)
    {
        std::fprintf(stderr, "usage: %s <out.png> [slide|notes|handout] [width height]\n", argv[0]);
        return 2;
    }
    PageKind eKind = PK_STANDARD;
    if (argc >= 3)
    {
        if (!std::strcmp(argv[2], "notes"))
            eKind = PK_NOTES;
        else if (!std::strcmp(argv[2], "handout"))
            eKind = PK_HANDOUT;
        else if (std::strcmp(argv[2], "slide"))
        {
            std::fprintf(stderr, "qdrenderview: '%s' is no page kind\n", argv[2]);
            return 2;
        }
    }
    long nWidth = 800;
    long nHeight = 600;
    // Without a size the first test fails and 800 by 600 stays.
    if (argc == 5 && (!readSize(argv[3], nWidth) || !readSize(argv[4], nHeight)))
    {
        std::fprintf(stderr, "qdrenderview: the size must be two numbers from 16 to 8192\n");
        return 2;
    }

    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    aDoc.StopWorkStartupDelay();
    QfxObjectShell aDocShell;
    QfxViewFrame aFrame(&aDocShell);
    aFrame.GetWindow().SetPosSizePixel(Point(0, 0), Size(nWidth, nHeight));
    aFrame.GetWindow().Show();
    // Declared outside the block, as the result is needed after the view shell base is gone.
    bool bWritten = false;
    {
        qd::ViewShellBase aBase(&aFrame, &aDoc);
        aBase.ResizeWithoutZoom(Point(0, 0), Size(nWidth, nHeight));
        ::Window* pPane = new ::Window(aBase.GetViewWindow());
        pPane->SetPosSizePixel(Point(0, 0), Size(nWidth, nHeight));
        pPane->Show();
        auto pShell = std::make_shared<qd::DrawViewShell>(&aFrame, pPane, aBase, eKind);
        aBase.SetCenterViewShell(pShell);
        {
            // The inner block ends the lock's life before Init runs.
            qd::ViewShellManager::UpdateLock aLock(aBase.GetViewShellManager());
            aBase.GetViewShellManager()->ActivateViewShell(pShell.get());
        }
        pShell->Init(true);
        // The page in the middle of a view three pages wide and two high.
        if (QdPage* pPage = pShell->GetActualPage())
        {
            // For a page of 28000 by 21000 the origin is (28000, 10500) and the view 84000 by
            // 42000: one page width free on either side, half a page height above and below.
            const Size aPage = pPage->GetSize();
            pShell->SetupWindowGeometry(Point(aPage.Width(), aPage.Height() / 2),
                                        Size(3 * aPage.Width(), 2 * aPage.Height()), Point(-1, -1),
                                        true);
        }
        pShell->Resize();
        // The zoom is asked for the whole page, or for a 28000 by 21000 area when the shell has no
        // page.
        pShell->SetZoomRect(Rectangle(Point(0, 0), pShell->GetActualPage()
                                                       ? pShell->GetActualPage()->GetSize()
                                                       : Size(28000, 21000)));
        // Rendered while the base and shell still exist, and from the frame's window rather than
        // the pane, so that everything around the pane is included.
        bWritten = RenderWindowToPNG(aFrame.GetWindow(), rtl::OUString::fromUtf8(argv[1]));
        // The base lets go of the shell before its own destruction; pShell still holds it until
        // the block ends.
        aBase.SetCenterViewShell(nullptr);
    }
    Application::ImplResetForTest();
    if (!bWritten)
    {
        std::fprintf(stderr, "qdrenderview: could not write '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
