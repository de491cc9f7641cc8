// quorrender: renders a window resource (dialog, tab dialog or tab page) to a PNG file, for a
// person to look at what a resource describes.
//
//   quorrender <resource directory> <module> <resource number> <out.png>

#include <guikit/dlgres.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <basetools/resid.hxx>
#include <basetools/resmgr.hxx>
#include <office/resource.hxx>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Checks the arguments, loads the resource's text, builds a window from it and writes that window
// out as a PNG. Wrong usage or a malformed number ends with exit code 2; a missing module, a
// DialogResourceError or an image that can't be written ends with 1, and success with 0. Messages
// go to stderr.
int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf(stderr,
                     "usage: %s <resource directory> <module> <resource number> <out.png>\n",
                     argv[0]);
        return 2;
    }
    char* pEnd = nullptr;
    unsigned long nId = std::strtoul(argv[3], &pEnd, 10);
    // Refuses an empty argument and one with trailing characters, such as "12x", where pEnd stops
    // at the x. The upper limit matters where unsigned long has 64 bits: the later cast to
    // sal_uInt32 would turn 4294967296 into 0.
    if (!*argv[3] || *pEnd || nId > 0xFFFFFFFFul)
    {
        std::fprintf(stderr, "quorrender: '%s' is no resource number\n", argv[3]);
        return 2;
    }
    office::setResourceDirectory(rtl::OUString::createFromAscii(argv[1]));
    // Declared outside the try block, so the manager outlives the window and the ResId that refers
    // to it.
    std::unique_ptr<ResMgr> pMgr(ResMgr::CreateResMgr(argv[2]));
    if (!pMgr)
    {
        std::fprintf(stderr, "quorrender: no module '%s'\n", argv[2]);
        return 1;
    }
    try
    {
        std::string aLabel;
        rtl::OUString aText = ReadWindowResource(ResId(sal_uInt32(nId), *pMgr), aLabel);
        WorkWindow aWindow(nullptr, WB_DIALOGCONTROL);
        // The view doesn't own its characters, so aText has to stay alive during this call. The
        // header it returns supplies the title and size set below.
        WindowResourceHeader aHeader = BuildWindowFromResourceText(
            aWindow, std::u16string_view(aText.getStr(), aText.getLength()), aLabel,
            "Dialog,TabDialog,TabPage");
        aWindow.SetText(aHeader.aTitle);
        aWindow.SetSizePixel(Size(aHeader.nWidth, aHeader.nHeight));
        aWindow.Show();
        if (!RenderWindowToPNG(aWindow, rtl::OUString::createFromAscii(argv[4])))
        {
            std::fprintf(stderr, "quorrender: cannot write %s\n", argv[4]);
            return 1;
        }
    }
    catch (const DialogResourceError& e)
    {
        std::fprintf(stderr, "quorrender: %s\n", e.what());
        return 1;
    }
    return 0;
}
