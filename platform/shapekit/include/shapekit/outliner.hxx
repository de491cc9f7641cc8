// The outliner: an edit engine whose paragraphs carry a depth (-1 .. 9) and flags, with the
// notification links of insertion, removal and depth changes; and the text object it makes.

#pragma once

#include <shapekit/editeng.hxx>
#include <shapekit/flditem.hxx>

#include <basetools/link.hxx>

#include <functional>
#include <memory>
#include <vector>

inline constexpr sal_uInt16 OUTLINERMODE_DONTKNOW = 0;
inline constexpr sal_uInt16 OUTLINERMODE_TEXTOBJECT = 1;
inline constexpr sal_uInt16 OUTLINERMODE_TITLEOBJECT = 2;
inline constexpr sal_uInt16 OUTLINERMODE_OUTLINEOBJECT = 3;
inline constexpr sal_uInt16 OUTLINERMODE_OUTLINEVIEW = 4;

/** The paragraph is a page title (the k-th such paragraph is page k). */
inline constexpr sal_uInt16 PARAFLAG_ISPAGE = 0x0100;

class Paragraph
{
public:
    explicit Paragraph(sal_Int16 depth = -1) : nDepth(depth) {}

    sal_Int16 GetDepth() const { return nDepth; }
    sal_uInt16 GetFlags() const { return nFlags; }
    bool HasFlag(sal_uInt16 flag) const { return (nFlags & flag) != 0; }
    /** Whether the deeper paragraphs after it are hidden; shown or not, they stay text. */
    bool IsCollapsed() const { return bCollapsed; }

private:
    friend class Outliner;
    sal_Int16 nDepth;
    sal_uInt16 nFlags = 0;
    bool bCollapsed = false;
};

struct ParagraphData
{
    sal_Int16 nDepth = -1;
    sal_uInt16 nFlags = 0;
    bool operator==(const ParagraphData& r) const
    {
        return nDepth == r.nDepth && nFlags == r.nFlags;
    }
};

class OutlinerParaObject
{
public:
    OutlinerParaObject(const EditTextObject& text, const std::vector<ParagraphData>& paras,
                       sal_uInt16 mode);
    /** Plain text: depth -1 (0 in outline modes) for every paragraph. */
    explicit OutlinerParaObject(const EditTextObject& text);
    OutlinerParaObject(const OutlinerParaObject& r);
    OutlinerParaObject& operator=(const OutlinerParaObject&) = delete;
    ~OutlinerParaObject();

    const EditTextObject& GetTextObject() const { return *mpText; }
    EditTextObject& GetTextObject() { return *mpText; }
    sal_uInt16 Count() const { return sal_uInt16(maParagraphData.size()); }
    sal_Int16 GetDepth(sal_uInt16 para) const;
    const ParagraphData& GetParagraphData(sal_uInt16 para) const { return maParagraphData[para]; }
    bool IsVertical() const { return mpText->IsVertical(); }
    void SetVertical(bool vertical) { mpText->SetVertical(vertical); }
    sal_uInt16 GetOutlinerMode() const { return mnMode; }
    void SetOutlinerMode(sal_uInt16 mode) { mnMode = mode; }
    bool ChangeStyleSheetName(sal_uInt16 family, const rtl::OUString& oldName,
                              const rtl::OUString& newName)
    {
        return mpText->ChangeStyleSheetName(family, oldName, newName);
    }

    bool operator==(const OutlinerParaObject& r) const;
    bool operator!=(const OutlinerParaObject& r) const { return !(*this == r); }

private:
    std::unique_ptr<EditTextObject> mpText;
    std::vector<ParagraphData> maParagraphData;
    sal_uInt16 mnMode;
};

/** What the paste-or-drop links are told: the first and the last paragraph the paste touched. */
struct PasteOrDropInfos
{
    sal_uInt16 nStartPara;
    sal_uInt16 nEndPara;
};

/** What the painting-first-line link is told: the paragraph and where its first line starts. */
struct PaintFirstLineInfo
{
    sal_uInt16 mnPara;
    Point maStartPos;
    OutputDevice* mpOutDev;
};

class Outliner : public EditEngine
{
public:
    Outliner(QfxItemPool* pool, sal_uInt16 mode);
    ~Outliner() override;

    /** Sets the mode; depths are clamped to the new minimum. */
    void Init(sal_uInt16 mode);
    sal_uInt16 GetMode() const { return mnMode; }
    /** Lowest depth allowed: -1 for titles and outline views, else 0. */
    sal_Int16 GetMinDepth() const;

    Paragraph* GetParagraph(sal_uInt16 para) const;
    sal_uInt16 GetAbsPos(const Paragraph* para) const;
    sal_uInt16 GetParagraphCount() const { return EditEngine::GetParagraphCount(); }
    sal_Int16 GetDepth(sal_uInt16 para) const;
    /** Sets the depth (clamped to min .. 9) and tells the depth-changed link when it changes. */
    void SetDepth(Paragraph* para, sal_Int16 depth);
    /** Moves the paragraph's depth by delta as the Tab keys do. In the outline view's mode
        depth -1 is a page: reaching it sets the page flag, leaving it clears the flag, and the
        depth-changed link sees the flags before the change. */
    void Indent(Paragraph* para, sal_Int16 delta);
    void SetParaFlag(Paragraph* para, sal_uInt16 flag);
    void RemoveParaFlag(Paragraph* para, sal_uInt16 flag);
    bool HasParaFlag(const Paragraph* para, sal_uInt16 flag) const
    {
        return para && para->HasFlag(flag);
    }

    /** Inserts a paragraph of that text and depth before pos (past the end: appends). */
    Paragraph* Insert(const rtl::OUString& text, sal_uInt16 pos = EE_PARA_ALL, sal_Int16 depth = 0);
    void SetText(const rtl::OUString& text) override;
    void SetText(const rtl::OUString& text, Paragraph* para);
    void SetText(const OutlinerParaObject& text);
    void SetText(const EditTextObject& text) override { EditEngine::SetText(text); }
    void AddText(const OutlinerParaObject& text);
    /** As the engine's Read; each paragraph's depth is its outline level (clamped to the
        mode's range) and its flags are cleared. */
    ErrCode Read(QvStream& input, const rtl::OUString& baseURL, EETextFormat format);
    void Clear() override;
    /** The paragraphs start .. start+count-1 (clamped) as a text object; null when none. */
    OutlinerParaObject* CreateParaObject(sal_uInt16 start = 0,
                                         sal_uInt16 count = EE_PARA_ALL) const;

    // notifications: the link is called with this outliner; the paragraph and, for depth changes,
    // the previous depth and flags are queryable meanwhile
    void SetParaInsertedHdl(const Link& link) { maParaInsertedHdl = link; }
    void SetParaRemovingHdl(const Link& link) { maParaRemovingHdl = link; }
    void SetDepthChangedHdl(const Link& link) { maDepthChangedHdl = link; }
    /** Told before and after MoveParagraphs moves paragraphs. */
    void SetBeginMovingHdl(const Link& link) { maBeginMovingHdl = link; }
    void SetEndMovingHdl(const Link& link) { maEndMovingHdl = link; }
    /** Called with a PaintFirstLineInfo as a view paints a paragraph's first line. */
    void SetPaintingFirstLineHdl(const Link& link) { maPaintingFirstLineHdl = link; }
    void PaintingFirstLine(sal_uInt16 para, const Point& start, OutputDevice& dev) override;
    /** Moves the paragraphs first .. last (clamped) before target, a position of the text
        before the move; the paragraphs keep their records. False when nothing moves. */
    bool MoveParagraphs(sal_uInt16 first, sal_uInt16 last, sal_uInt16 target);
    Paragraph* GetHdlParagraph() const { return mpHdlParagraph; }
    sal_Int16 GetPrevDepth() const { return mnDepthChangeHdlPrevDepth; }
    sal_uInt16 GetPrevFlags() const { return mnDepthChangeHdlPrevFlags; }

    /** Whether deeper paragraphs follow it directly. */
    bool HasChildren(const Paragraph* para) const;
    /** It has children and they are shown. */
    bool IsExpanded(const Paragraph* para) const;
    /** Shows or hides its children; a hidden paragraph keeps its own state. */
    void Expand(Paragraph* para);
    void Collapse(Paragraph* para);
    /** Shown unless a shallower paragraph before it, whose child it is, is collapsed. */
    bool IsParagraphShown(sal_uInt16 para) const override;

    /** Told with a PasteOrDropInfos before and after a view pastes; the pasted paragraphs
        are not told to the paragraph-inserted link. */
    void SetBeginPasteOrDropHdl(const Link& link) { maBeginPasteOrDropHdl = link; }
    void SetEndPasteOrDropHdl(const Link& link) { maEndPasteOrDropHdl = link; }
    /** Told (with this outliner) before and after a view drops text dragged within it: what
        the drop changes is told between them. */
    void SetBeginDropHdl(const Link& link) { maBeginDropHdl = link; }
    void SetEndDropHdl(const Link& link) { maEndDropHdl = link; }

    /** Told (with this outliner) before a view removes title paragraphs with its selection
        (deleting it, typing over it, cutting it), and before Tab turns selected titles into
        text; GetSelPageCount says how many meanwhile. A link that answers 0 stops the view. */
    void SetRemovingPagesHdl(const Link& link) { maRemovingPagesHdl = link; }
    void SetIndentingPagesHdl(const Link& link) { maIndentingPagesHdl = link; }
    sal_uInt16 GetSelPageCount() const { return mnSelPageCount; }

    void SetFlatMode(bool flat) { mbFlat = flat; }
    bool IsFlatMode() const { return mbFlat; }

    /** The field-value handler: called with an EditFieldInfo whenever a field's text is
        needed, as the outliner lays out or paints the field. */
    void SetCalcFieldValueHdl(const Link& link) { maCalcFieldValueHdl = link; }
    const Link& GetCalcFieldValueHdl() const { return maCalcFieldValueHdl; }
    /** What the field at para, pos shows (painted under pPage when given): the handler's text,
        or empty without one; the colours the handler chose are given back. */
    rtl::OUString CalcFieldValue(const QvxFieldItem& field, sal_uInt16 para, sal_uInt16 pos,
                                 const QdrPage* pPage, std::optional<Color>& textColor,
                                 std::optional<Color>& fieldColor);

protected:
    sal_Int16 GetLayoutDepth(sal_uInt16 para) const override { return GetDepth(para); }
    /** The field-value handler's text, where one is set. */
    rtl::OUString GetLayoutFieldText(const QvxFieldItem& field, sal_uInt16 para, sal_uInt16 pos,
                                     std::optional<Color>& color) const override;
    void ParagraphInserted(sal_uInt16 para) override;
    void ParagraphDeleted(sal_uInt16 para) override;
    void ParagraphsCleared() override;

private:
    friend class OutlinerView;
    sal_Int16 clampDepth(sal_Int16 depth) const;
    void changeDepth(Paragraph* para, sal_Int16 depth, sal_uInt16 flags);
    void maParaLinksOff();
    /** Tells the link of that many pages going (none: nothing to tell); whether to go on. */
    bool allowPages(const Link& rLink, sal_uInt16 nPages);

    // A paragraph's record and style, set again without telling the links.
    struct ParaRecord
    {
        sal_Int16 nDepth;
        sal_uInt16 nFlags;
        QfxStyleSheet* pStyle;
    };
    ParaRecord recordOf(sal_uInt16 para) const;
    void setRecord(sal_uInt16 para, const ParaRecord& record);

    std::vector<std::unique_ptr<Paragraph>> maParaList;
    sal_uInt16 mnMode;
    bool mbFlat = false;
    Link maParaInsertedHdl;
    Link maParaRemovingHdl;
    Link maDepthChangedHdl;
    Link maBeginMovingHdl;
    Link maEndMovingHdl;
    Link maPaintingFirstLineHdl;
    Link maCalcFieldValueHdl;
    Link maBeginPasteOrDropHdl;
    Link maEndPasteOrDropHdl;
    Link maBeginDropHdl;
    Link maEndDropHdl;
    Link maRemovingPagesHdl;
    Link maIndentingPagesHdl;
    sal_uInt16 mnSelPageCount = 0;
    bool mbPasting = false;
    Paragraph* mpHdlParagraph = nullptr;
    sal_Int16 mnDepthChangeHdlPrevDepth = -1;
    sal_uInt16 mnDepthChangeHdlPrevFlags = 0;
    sal_Int16 mnPendingDepth = 0;
    bool mbFirstParaIsEmpty = true;
};

class EditView;
class KeyEvent;
class MouseEvent;
class QvxSearchItem;
class Window;

/** A view of an outliner in a window: the edit view that types, moves the caret and selects.
    Return starts a paragraph of the caret paragraph's depth; Tab and Shift+Tab move the depth
    of every selected paragraph down or up a level. */
class OutlinerView
{
public:
    OutlinerView(Outliner* pOutliner, Window* pWindow);
    ~OutlinerView();
    OutlinerView(const OutlinerView&) = delete;
    OutlinerView& operator=(const OutlinerView&) = delete;

    Outliner* GetOutliner() const { return mpOutliner; }
    EditView& GetEditView() const { return *mpEditView; }
    Window* GetWindow() const;
    bool PostKeyEvent(const KeyEvent& rKEvt);
    /** The edit view's release, except for a drag of text that ends within the text: that
        drop is told to the drop links. Whole paragraphs dropped at a paragraph's start move
        as paragraphs (MoveParagraphs, with their depths and flags); other dropped text is
        told to the paste-or-drop links as a paste is. */
    bool MouseButtonUp(const MouseEvent& rMEvt);
    /** Moves the selected paragraphs, with the deeper ones after the last of them, one place
        up (nDiff < 0) or down: past the neighbouring paragraph of their level and its deeper
        ones, or past a shallower neighbour alone; the selection follows them. False when they
        are at that end already. */
    bool AdjustHeight(long nDiff);
    /** Whether every selected paragraph shows its bullet (its bullet state, hard or from its
        style, is on). */
    bool IsAllParaShowBullet() const;
    /** Bullets on for the selected paragraphs, unless all of them show theirs: then off. */
    void ToggleBullets();
    ESelection GetSelection() const;
    void SetSelection(const ESelection& rSel);
    /** Shows or hides the children of the selected paragraphs; the All forms act on every
        paragraph. A caret in a hidden paragraph moves to the end of the one that hid it. */
    void Expand();
    void Collapse();
    void ExpandAll();
    void CollapseAll();
    /** The clipboard's text at the selection, told to the paste-or-drop links; the pasted
        paragraphs take the depth and style of the one the paste starts in. False when
        nothing was pasted (no text, or one that does not fit). */
    bool Paste();
    /** The edit view's cut, told to the removing-pages link first. */
    void Cut();
    /** Another program's text dropped at rAt, as a paste there (the dropped text selected),
        told to the drop links around it. False when nothing was dropped. */
    bool DropText(const rtl::OUString& rText, const EPosition& rAt);
    /** The edit view's insertion: false, changing nothing, for a text that does not fit. */
    bool InsertText(const rtl::OUString& rText, bool bSelect = false);
    /** The edit view's field insertion: the field replaces the selection. */
    void InsertField(const QfxPoolItem& rField);
    /** The edit view's field at the selection. */
    const QvxFieldItem* GetFieldAtSelection() const;
    bool IsWrongSpelledWordAtPos(const Point& rPosPixel) const;
    bool IsCursorAtWrongSpelledWord() const;
    void ExecuteSpellPopup(const Point& rPosPixel, const Link& rCallback);
    /** The edit view's search and replace step. */
    sal_uInt16 StartSearchAndReplace(const QvxSearchItem& rItem);
    /** The edit view's transliteration of the selection (change of case). */
    void TransliterateText(utl::TransliterationModules eMode);
    /** Inserts the text the stream holds in the format (as the engine's Read takes it) at the
        selection, selecting it with bSelect. On an error, the engine's, nothing is inserted. */
    ErrCode Read(QvStream& rInput, const rtl::OUString& rBaseURL, EETextFormat eFormat,
                 bool bSelect = false);

private:
    void setCollapsed(sal_uInt16 nFirst, sal_uInt16 nLast, bool bCollapse);
    /** Whether the removing-pages link lets the selection's title paragraphs go: all but
        the first of the paragraphs it touches go with it. */
    bool allowRemovingSelection();
    /** rInsert's text put in at the selection, told to the paste-or-drop links. */
    bool pasteWith(const std::function<bool()>& rInsert);

    Outliner* mpOutliner;
    std::unique_ptr<EditView> mpEditView;
};

class QdrTextObj;

/** The drawing layer's outliner, set up for one text object at a time. */
class QdrOutliner : public Outliner
{
public:
    QdrOutliner(QfxItemPool* pool, sal_uInt16 mode) : Outliner(pool, mode) {}

    void SetTextObj(const QdrTextObj* obj) { mpTextObj = obj; }
    const QdrTextObj* GetTextObj() const { return mpTextObj; }

protected:
    /** The text object's attributes lie under the paragraphs', as the painter lays it out. */
    const QfxItemSet* GetLayoutBaseSet() const override;
    /** Without a field-value handler of its own, fields show what the painter shows for the
        text object's. */
    rtl::OUString GetLayoutFieldText(const QvxFieldItem& field, sal_uInt16 para, sal_uInt16 pos,
                                     std::optional<Color>& color) const override;

private:
    const QdrTextObj* mpTextObj = nullptr;
};
