// The edit engine's text laid out in lines, as the painter lays out a text object's: kept per
// paragraph and laid out again only where a paragraph, its place in the numbering or the
// frame changed. Coordinates are the reference device's logical units from the top left of the
// paper.

#pragma once

#include "textlayout.hxx"

#include <shapekit/editeng.hxx>

#include <guikit/font.hxx>
#include <guikit/mapmod.hxx>

#include <memory>
#include <vector>

class EditLayout
{
public:
    explicit EditLayout(const EditEngine& rEngine) : mrEngine(rEngine) {}
    EditLayout(const EditLayout&) = delete;
    EditLayout& operator=(const EditLayout&) = delete;

    /** The laid-out paragraphs, one for each of the engine's, brought up to date. */
    const qdr::LaidText& Laid();
    /** Whether a view shows the paragraph (it takes no room otherwise), as at the last Laid. */
    bool IsShown(sal_uInt16 nPara) const { return nPara < maShown.size() && maShown[nPara]; }
    /** Forgets every paragraph's layout. */
    void Drop();
    sal_uInt32 GetLaidCount() const { return mnLaidCount; }

    /** Where a caret before the position stands: its x from the paper's left, the top and
        height of its line, and which line of the paragraph that is. */
    struct Caret
    {
        long nX = 0;
        long nTop = 0;
        long nHeight = 0;
        size_t nLine = 0;
    };
    Caret CaretAt(sal_uInt16 nPara, sal_uInt16 nPos);
    /** The position on a line of a paragraph nearest to nX. */
    sal_uInt16 PositionOnLine(sal_uInt16 nPara, size_t nLine, long nX);
    /** The position nearest to a point: on the shown line under it, or the nearest line. */
    EPosition PositionAt(const Point& rDoc);
    /** Where a caret before the position would stand on the line, whichever line it belongs
        to (a line's end is the next one's start). */
    long XOnLine(sal_uInt16 nPara, size_t nLine, sal_uInt16 nPos);
    /** The first and the last shown position of a line. */
    sal_uInt16 LineStart(sal_uInt16 nPara, size_t nLine);
    sal_uInt16 LineEnd(sal_uInt16 nPara, size_t nLine);

    /** Vertical text is laid out upright along the paper's height and stands turned: its
        lines are columns from the right, the first line's top at the text's right edge, which
        lies as far from the paper's left as the text is high. Where a rectangle of the
        upright layout stands on the paper, and which point of the layout lies under a point
        of the paper (both unchanged for horizontal text). */
    Rectangle ToPaper(const Rectangle& rLaid);
    Point FromPaper(const Point& rPaper);
    /** The point of the paper the upright layout's top left is turned about. */
    Point TurnOrigin();

private:
    class Source;

    struct Frame
    {
        OutputDevice* pDevice = nullptr;
        MapMode aMapMode;
        Font aFont;
        long nWidth = 0;
        long nDefTab = 0;
        std::unique_ptr<QfxItemSet> pBase;
        bool operator==(const Frame& r) const;
    };

    // What a paragraph was laid out from: equal keys give equal layouts in the same frame.
    struct Key
    {
        rtl::OUString aText;
        std::vector<EECharAttrib> aCharAttribs;
        std::unique_ptr<QfxItemSet> pParaAttribs;
        const QfxStyleSheet* pStyle = nullptr;
        rtl::OUString aStyleName;
        sal_Int16 nDepth = -1;
        sal_uInt32 nLabelsBefore = 0;
        bool Matches(const EEParaData& rPara, sal_Int16 nDepth, sal_uInt32 nLabelsBefore) const;
    };

    Frame currentFrame() const;
    void relayout();
    const qdr::LaidPara* laidPara(sal_uInt16 nPara);

    const EditEngine& mrEngine;
    Frame maFrame;
    sal_uInt32 mnChangeCount = 0;
    bool mbValid = false;
    std::vector<bool> maShown;
    std::vector<Key> maKeys;
    qdr::LaidText maLaid;
    sal_uInt32 mnLaidCount = 0;
};
