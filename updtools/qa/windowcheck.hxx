// What the window tests of the update tools share: geometry checks and a PNG read back by Pillow.
#pragma once

#include "updtest.hxx"

#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace updtest
{
inline std::string describe(const Window& rWindow)
{
    return std::string(rWindow.GetText().toUtf8().getStr()) + " (id " +
           std::to_string(rWindow.GetId()) + ")";
}

/** Every shown child lies inside its parent, and no two shown siblings overlap. */
inline void expectSaneGeometry(const Window& rWindow)
{
    const Size aSize = rWindow.GetSizePixel();
    ASSERT_GT(aSize.Width(), 0) << describe(rWindow);
    ASSERT_GT(aSize.Height(), 0) << describe(rWindow);
    const Rectangle aInside(Point(), aSize);
    std::vector<const Window*> aShown;
    for (sal_uInt16 i = 0; i < rWindow.GetChildCount(); ++i)
        if (rWindow.GetChild(i)->IsVisible())
            aShown.push_back(rWindow.GetChild(i));
    for (size_t i = 0; i < aShown.size(); ++i)
    {
        const Rectangle aRect(aShown[i]->GetPosPixel(), aShown[i]->GetSizePixel());
        EXPECT_FALSE(aRect.IsEmpty()) << describe(*aShown[i]);
        EXPECT_TRUE(aInside.IsInside(aRect))
            << describe(*aShown[i]) << " leaves " << describe(rWindow);
        for (size_t j = i + 1; j < aShown.size(); ++j)
            EXPECT_FALSE(
                aRect.IsOver(Rectangle(aShown[j]->GetPosPixel(), aShown[j]->GetSizePixel())))
                << describe(*aShown[i]) << " overlaps " << describe(*aShown[j]);
        expectSaneGeometry(*aShown[i]);
    }
}

/** Renders the window to a PNG and has Pillow read it back: "W H" and "r,g,b" of each point
    ("x:y" words in rPoints). */
inline std::string renderAndRead(Window& rWindow, const std::string& rPng,
                                 const std::string& rPoints)
{
    if (!RenderWindowToPNG(rWindow, rtl::OUString::fromUtf8(rPng)))
        return "not rendered";
    const std::string aOut = rPng + ".txt";
    const std::string aError = runPython({"-c",
                                          "import sys\n"
                                          "from PIL import Image\n"
                                          "im = Image.open(sys.argv[1]).convert('RGB')\n"
                                          "w = ['%d %d' % im.size]\n"
                                          "for p in sys.argv[3].split():\n"
                                          "    x, y = map(int, p.split(':'))\n"
                                          "    w.append('%d,%d,%d' % im.getpixel((x, y)))\n"
                                          "open(sys.argv[2], 'w').write(' '.join(w))\n",
                                          rPng, aOut, rPoints},
                                         "");
    if (!aError.empty())
        return aError + " (the PNG reader is Pillow: install python3-pil)";
    return readFile(aOut);
}
} // namespace updtest
