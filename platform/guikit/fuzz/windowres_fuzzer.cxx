// Window and menu resource texts: any input builds controls or gives a DialogResourceError,
// nothing else; a refused text leaves the parent without children.
#include <guikit/dlgres.hxx>
#include <guikit/menu.hxx>
#include <guikit/window.hxx>

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    std::u16string aText;
    for (size_t i = 0; i < size; ++i)
        aText += char16_t(data[i]);
    {
        Window aParent(nullptr);
        try
        {
            BuildWindowFromResourceText(aParent, aText, "fuzz:1", "Dialog,TabDialog,TabPage");
        }
        catch (const DialogResourceError&)
        {
            // Refusing is a correct answer, but then nothing may have been built.
            if (aParent.GetChildCount() != 0)
                std::abort();
        }
    }
    PopupMenu aMenu;
    try
    {
        BuildMenuFromResourceText(aMenu, aText, "fuzz:2");
    }
    catch (const DialogResourceError&)
    {
        if (aMenu.GetItemCount() != 0)
            std::abort();
    }
    return 0;
}
