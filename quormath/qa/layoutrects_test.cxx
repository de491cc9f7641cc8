// Every node's rectangle of every formula of the tables, and a fingerprint of what painting
// draws, against the recorded figures in data/layout-rects.txt. Device and layout speed-ups
// must leave all of them as they are. QUOR_WRITE_LAYOUT_RECTS=1 writes the file anew (only when
// a layout change is meant).
#include "formulatable.hxx"
#include "treedump.hxx"

#include <format.hxx>
#include <parse.hxx>

#include <guikit/gdimtf.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/metaact.hxx>
#include <guikit/print.hxx>
#include <guikit/virdev.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const char* const RECTS_FILE = QUORMATH_QA_DIR "/data/layout-rects.txt";

// Formulas beyond the tables: large sizes (their ink is measured at a reduced size), colours,
// fonts and stretched glyphs.
const char* const aExtraFormulas[] = {
    "size 60 {a + b}",
    "size 200 {x^2 over sqrt y}",
    "size 500 {int from a to b f}",
    "color red a + color blue {b over c}",
    "font sans a + font serif b + font fixed c + bold italic d",
    "left ( {a over b} over c right ) + abs {x over y} + sqrt{{a over b} over {c over d}}",
    "%alpha + %pi + %iGAMMA + nroot 3 {x + 1}",
    "matrix{1 # 2 ## {a over b} # c} + stack{x # y # z} + binom n k",
    "lim from {x toward 0} {sin x} over x + sum from {i=1} to n i^2 + prod from k {k}",
    "hat x + vec v + overline{a b} + tilde y + widevec{xyz} + underline q",
};

std::string rectLine(const QmNode& r, int nDepth)
{
    std::ostringstream s;
    s << std::string(size_t(nDepth), ' ') << int(r.GetType()) << ' ' << ToUtf8(r.GetToken().text)
      << " | " << r.GetLeft() << ' ' << r.GetTop() << ' ' << r.GetWidth() << ' ' << r.GetHeight()
      << " b" << r.GetBaseline() << " a" << r.GetAlignT() << ',' << r.GetAlignM() << ','
      << r.GetAlignB() << " g" << r.GetGlyphTop() << ',' << r.GetGlyphBottom() << " i"
      << r.GetItalicLeftSpace() << ',' << r.GetItalicRightSpace() << " f" << r.GetLoAttrFence()
      << ',' << r.GetHiAttrFence() << " w" << r.GetBorderWidth() << " h"
      << r.GetFont().GetSize().Width() << 'x' << r.GetFont().GetSize().Height() << '\n';
    return s.str();
}

void dumpRects(const QmNode* p, int nDepth, std::string& rOut)
{
    if (!p)
    {
        rOut += std::string(size_t(nDepth), ' ') + "_\n";
        return;
    }
    rOut += rectLine(*p, nDepth);
    for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
        dumpRects(p->ChildAt(i), nDepth + 1, rOut);
}

// What a metafile draws, as one line: the action types, and the places and texts of the texts
// and the rectangles and polygon bounds of the shapes.
std::string paintFingerprint(const GDIMetaFile& rMtf)
{
    std::ostringstream s;
    for (size_t i = 0; i < rMtf.GetActionCount(); ++i)
    {
        const MetaAction* a = rMtf.GetAction(i);
        s << a->GetType();
        if (auto* t = dynamic_cast<const MetaTextAction*>(a))
            s << '(' << t->GetPoint().X() << ',' << t->GetPoint().Y() << ',' << ToUtf8(t->GetText())
              << ')';
        else if (auto* r = dynamic_cast<const MetaRectAction*>(a))
            s << '(' << r->GetRect().Left() << ',' << r->GetRect().Top() << ','
              << r->GetRect().Right() << ',' << r->GetRect().Bottom() << ')';
        else if (auto* g = dynamic_cast<const MetaPolygonAction*>(a))
        {
            const Rectangle b = g->GetPolygon().GetBoundRect();
            s << '(' << b.Left() << ',' << b.Top() << ',' << b.Right() << ',' << b.Bottom() << ')';
        }
        s << ' ';
    }
    return s.str();
}

// The section of one formula on one device: its tree of rectangles, then its painting.
std::string layOutAndDump(OutputDevice& rDev, const char* pText)
{
    const QmFormat aFormat;
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(FromUtf8(pText));
    pTree->ApplyFormat(aFormat, nullptr);
    pTree->LayOut(rDev, aFormat);
    std::string aOut;
    dumpRects(pTree.get(), 0, aOut);
    VirtualDevice aTarget;
    aTarget.SetMapMode(MapMode(MAP_100TH_MM));
    GDIMetaFile aMtf;
    aMtf.Record(&aTarget);
    pTree->Paint(aTarget, Point(0, 0));
    aMtf.Stop();
    aOut += "paint " + paintFingerprint(aMtf) + "\n";
    return aOut;
}

std::vector<const char*> allFormulas()
{
    std::vector<const char*> a;
    for (const FormulaCase& c : aValidFormulas)
        a.push_back(c.text);
    for (const ErrorCase& c : aFaultyFormulas)
        a.push_back(c.text);
    for (const char* p : aExtraFormulas)
        a.push_back(p);
    return a;
}

// Sections keyed "device: formula".
std::map<std::string, std::string> readRecorded()
{
    std::map<std::string, std::string> aMap;
    std::ifstream aIn(RECTS_FILE);
    std::string aLine, aKey;
    while (std::getline(aIn, aLine))
    {
        if (aLine.rfind("== ", 0) == 0)
        {
            aKey = aLine.substr(3);
            aMap[aKey];
        }
        else if (!aKey.empty())
            aMap[aKey] += aLine + "\n";
    }
    return aMap;
}

struct DeviceCase
{
    const char* pName;
    std::function<std::unique_ptr<OutputDevice>()> make;
};

TEST(FormulaLayoutRects, EveryNodeKeepsItsRecordedRectangle)
{
    // Output on (a window's painting), output off (measuring only, as the bench and the
    // document's formatting do), and the display printer (the printer's leading rule).
    const std::vector<DeviceCase> aDevices = {
        {"screen",
         []
         {
             auto p = std::make_unique<VirtualDevice>();
             p->SetMapMode(MapMode(MAP_100TH_MM));
             return std::unique_ptr<OutputDevice>(std::move(p));
         }},
        {"screen",
         []
         {
             auto p = std::make_unique<VirtualDevice>();
             p->EnableOutput(false);
             p->SetMapMode(MapMode(MAP_100TH_MM));
             return std::unique_ptr<OutputDevice>(std::move(p));
         }},
        {"printer",
         []
         {
             auto p = std::make_unique<Printer>();
             p->SetMapMode(MapMode(MAP_100TH_MM));
             return std::unique_ptr<OutputDevice>(std::move(p));
         }},
    };
    const bool bWrite = std::getenv("QUOR_WRITE_LAYOUT_RECTS") != nullptr;
    const std::map<std::string, std::string> aRecorded =
        bWrite ? std::map<std::string, std::string>() : readRecorded();
    ASSERT_TRUE(bWrite || !aRecorded.empty()) << "cannot read " << RECTS_FILE;
    std::ostringstream aNew;
    std::map<std::string, bool> aWritten;
    for (const DeviceCase& d : aDevices)
    {
        // One device for all formulas, as a document keeps its device from one layout to the
        // next: what one formula leaves set must not change the next one's layout.
        std::unique_ptr<OutputDevice> pDev = d.make();
        for (const char* pText : allFormulas())
        {
            const std::string aKey = std::string(d.pName) + ": " + pText;
            const std::string aDump = layOutAndDump(*pDev, pText);
            if (bWrite)
            {
                if (!aWritten[aKey])
                    aNew << "== " << aKey << "\n" << aDump;
                aWritten[aKey] = true;
                continue;
            }
            auto it = aRecorded.find(aKey);
            ASSERT_NE(it, aRecorded.end()) << "not recorded: " << aKey;
            EXPECT_EQ(aDump, it->second) << aKey << (pDev->IsOutputEnabled() ? "" : " (no output)");
        }
    }
    if (bWrite)
    {
        std::ofstream aOut(RECTS_FILE);
        aOut << aNew.str();
        ASSERT_TRUE(aOut.good()) << "cannot write " << RECTS_FILE;
    }
}
} // namespace
