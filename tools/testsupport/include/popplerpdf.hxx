// Reading a PDF the way a person's viewer would, through poppler's tools: the page count and
// size, the text of a page or the document, a page as a PNG, the colour at a point. A missing
// poppler fails the calling test with what to install.
#pragma once

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quortest
{
inline std::string poppler(const std::string& rTool, const std::vector<std::string>& rArgs)
{
    std::vector<std::string> aArgv{"/usr/bin/" + rTool};
    aArgv.insert(aArgv.end(), rArgs.begin(), rArgs.end());
    std::string aOut;
    if (run(aArgv, &aOut) == 127)
        ADD_FAILURE() << rTool << " is missing: install poppler-utils";
    return aOut;
}

inline int pdfPageCount(const std::string& rPdf)
{
    const std::string aInfo = poppler("pdfinfo", {rPdf});
    const size_t nAt = aInfo.find("Pages:");
    return nAt == std::string::npos ? -1 : std::atoi(aInfo.c_str() + nAt + 6);
}

// pdfinfo's "Page size:" line, as "595.32 x 841.92 pts (A4)".
inline std::string pdfPageSize(const std::string& rPdf)
{
    const std::string aInfo = poppler("pdfinfo", {rPdf});
    const size_t nAt = aInfo.find("Page size:");
    if (nAt == std::string::npos)
        return std::string();
    const size_t nStart = aInfo.find_first_not_of(' ', nAt + 10);
    return aInfo.substr(nStart, aInfo.find('\n', nStart) - nStart);
}

// The text of a page (1-based) in its physical layout, line by line, blanks and line breaks
// each taken as one blank.
inline std::string pdfPageText(const std::string& rPdf, int nPage)
{
    const std::string n = std::to_string(nPage);
    const std::string aRaw = poppler("pdftotext", {"-f", n, "-l", n, "-layout", rPdf, "-"});
    std::string aText;
    for (char c : aRaw)
    {
        const bool bBlank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        if (bBlank && (aText.empty() || aText.back() == ' '))
            continue;
        aText += bBlank ? ' ' : c;
    }
    while (!aText.empty() && aText.back() == ' ')
        aText.pop_back();
    return aText;
}

// The whole document's text as pdftotext gives it (no layout).
inline std::string pdfText(const std::string& rPdf)
{
    return poppler("pdftotext", {rPdf, "-"});
}

// Draws the page (1-based) into STEM.png, nWidth × nHeight pixels (-1 keeps the page's aspect);
// false, with a failure recorded, when poppler made no picture.
inline bool pdfPagePng(const std::string& rPdf, int nPage, int nWidth, int nHeight,
                       const std::string& rStem)
{
    const std::string n = std::to_string(nPage);
    poppler("pdftoppm",
            {"-png", "-singlefile", "-f", n, "-l", n, "-scale-to-x", std::to_string(nWidth),
             "-scale-to-y", std::to_string(nHeight), rPdf, rStem});
    const bool bMade = !readFile(rStem + ".png").empty();
    EXPECT_TRUE(bMade) << "pdftoppm made no picture of page " << nPage << " of " << rPdf;
    return bMade;
}

// The colour at a point (in points from the top left) of a page rendered at 72 dpi, as
// "r g b"; "none" when poppler rendered nothing.
inline std::string pdfPixelAt(const std::string& rPdf, const TempDir& rDir, int nPage, int nX,
                              int nY)
{
    const std::string aBase = rDir.file("probe");
    const std::string n = std::to_string(nPage);
    poppler("pdftoppm", {"-f", n, "-l", n, "-singlefile", "-r", "72", "-x", std::to_string(nX),
                         "-y", std::to_string(nY), "-W", "1", "-H", "1", rPdf, aBase});
    const std::string aPpm = readFile(aBase + ".ppm");
    std::remove((aBase + ".ppm").c_str());
    if (aPpm.size() < 3)
        return "none";
    const auto* p = reinterpret_cast<const unsigned char*>(aPpm.data() + aPpm.size() - 3);
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}
} // namespace quortest
