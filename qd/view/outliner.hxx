// The module's outliner: the drawing layer's outliner over a document's item pool. The document
// keeps two of them for text work outside views, the outline view shows one, and the search
// function runs its search and replace across the whole document through one: it walks every
// text of every page kind and edit mode (or of the objects selected at the start), shows the
// page of each text that matches, opens the text and lets the edit view search in it.
#pragma once

#include <docmodel/drawdoc.hxx>
#include <docmodel/viewservices.hxx>
#include <view/outlineriterator.hxx>

#include <shapekit/outliner.hxx>
#include <shapekit/spellportions.hxx>

#include <guikit/font.hxx>

#include <memory>
#include <set>
#include <vector>

class MessBox;
class QdrTextObj;
class QvxSearchItem;

namespace qd
{
class View;
class ViewShell;
class ViewShellBase;
class Window;

/** The view of the current frame, else the view the document's shell shows the document in;
    null without either. */
ViewShellBase* CurrentViewShellBase(const QdDrawDocument& rDoc);

/** The message that a text has no language to check it in. */
inline constexpr sal_uInt16 STR_NOLANGUAGE = 20344;

class Outliner;

/** Ends the run of an outliner that a search or spelling owner keeps and lets go of it,
    deleting it when the owner made it. */
void EndOutlinerRun(Outliner*& rpOutliner, bool& rbOwnOutliner);

/** Gives the engine the linguistic manager's speller and the document's language. */
void SetDocumentSpeller(EditEngine& rEngine, const QdDrawDocument& rDoc);
/** The document's outliner for search and spelling runs (always one of these); null when it
    has none and bCreate is false. */
Outliner* GetDocumentOutliner(QdDrawDocument& rDoc, bool bCreate = true);

class Outliner : public QdrOutliner
{
public:
    enum class RunMode : sal_Int32
    {
        Search = 0,
        Spelling = 1,
        TextConversion = 2
    };

    Outliner(QdDrawDocument* pDoc, sal_uInt16 nMode);
    ~Outliner() override;
    Outliner(const Outliner&) = delete;
    Outliner& operator=(const Outliner&) = delete;

    QdDrawDocument* GetDoc() const { return mpDoc; }

    // While above zero, the outline view neither reselects titles nor refills itself when
    // pages change: the change is its own.
    sal_Int32 GetIgnoreCurrentPageChangesLevel() const { return mnIgnoreCurrentPageChangesLevel; }
    void IncreIgnoreCurrentPageChangesLevel() { ++mnIgnoreCurrentPageChangesLevel; }
    void DecreIgnoreCurrentPageChangesLevel() { --mnIgnoreCurrentPageChangesLevel; }

    // The outline views that show this outliner: the first fills it, the last clears it.
    void AddOutlineView() { ++mnOutlineViews; }
    sal_uInt16 RemoveOutlineView() { return mnOutlineViews ? --mnOutlineViews : 0; }
    sal_uInt16 GetOutlineViewCount() const { return mnOutlineViews; }

    // ---- search and replace ---------------------------------------------------------------------
    /** Prepares a run at the current view: the start state, the walk's iterators, the
        selected objects. */
    void PrepareSpellCheck();
    /** One request of the search dialog; true when the run has ended (the caller then ends
        and prepares it again). Replace all is one undo step. */
    bool RunSearchAndReplace(const QvxSearchItem* pSearchItem);
    /** Ends a run: text edit is closed, the selection tool is current again, and the view
        shell is forgotten; a spelling run goes back to where it started. */
    void EndSpellCheck();

    // ---- spelling -------------------------------------------------------------------------------
    /** The next run is a spelling run, forwards. */
    void BeginSpelling();
    /** The next sentence with refused words, opened in text edit and selected; empty when the
        run has ended (the user was told). */
    qvx::SpellPortions GetNextSentenceWithErrors();
    /** Moves on to the next text with errors; false when the run has ended. */
    bool SpellNextDocument();
    /** The spelling dialog's changed sentence into the text it came from (in the outline
        view, into the slides as one step). */
    void ApplyChangedSentence(const qvx::SpellPortions& rSentence);

    // ---- text conversion ------------------------------------------------------------------------
    /** Prepares a conversion run at the current view. */
    void PrepareConversionRun();
    /** What a conversion run converts by: with it a character at a time, else a word at a
        time where the dictionary holds the word. */
    static constexpr sal_Int32 CONVERSION_CHARACTER_BY_CHARACTER = 1;
    /** Converts the document's text, from the shown text on, once round: each word the
        dictionary holds (with CONVERSION_CHARACTER_BY_CHARACTER in nOptions, or where none
        does, each character) is asked for interactively, else its first candidate is taken.
        A replaced text takes the target language as its Asian language when that differs
        from the source, and the font as its Asian font when one is given. Ends the run. */
    void RunTextConversion(LanguageType nSourceLanguage, LanguageType nTargetLanguage,
                           const Font* pTargetFont, sal_Int32 nOptions, bool bInteractive);
    /** Opens the next text with something to convert; false when the run has gone round. */
    bool ConvertNextDocument();
    void EndTextConversion();

    // What the walk's iterators read.
    bool IsRestrictedToSelection() const { return mbRestrictSearchToSelection; }
    const std::vector<::tools::WeakReference<QdrObject>>& GetMarkListCopy() const
    {
        return maMarkListCopy;
    }
    std::weak_ptr<ViewShell> GetViewShellWeak() const { return mpViewShell; }
    bool IsDirectionForward() const { return mbDirectionIsForward; }

private:
    void attachViewShell(const std::shared_ptr<ViewShell>& pViewShell);
    void setUpOutlinerView();
    void releaseOwnView();
    /** The view the current step searches in: the open text of the object the run opened,
        the outline view's first view, or the outliner's own view over its loaded text. */
    OutlinerView* getOutlinerView() const;
    void copyMarkedObjects();
    void rememberStartState();
    void restoreStartState();
    void initializeForDirection(bool bDirectionIsForward);
    void advanceToNextTextObject();
    bool isSearchableTextObject(const outliner::ObjectPosition& rPosition) const;
    QdrObject* showPosition(const outliner::ObjectPosition& rPosition);
    void loadObjectText();
    void switchToPage(EditMode eEditMode, sal_Int32 nPageIndex);
    void switchToPageKind(PageKind ePageKind);
    bool replaceAllMatches();
    bool searchAndReplaceStep();
    bool searchInOutline(OutlinerView& rView);
    /** Scrolls the shown view so that the match selected in the open text is visible. */
    void showFoundMatch();
    void prepareFoundSearchObject();
    void prepareFoundSpellingObject();
    void prepareFoundConversionObject();
    bool hasConvertibleTextPortion() const;
    /** A conversion run's settings and what the user left everywhere. */
    struct ConversionRun
    {
        bool bInteractive = true;
        bool bByCharacter = false;
        LanguageType nSource = 0;
        LanguageType nTarget = 0;
        const Font* pFont = nullptr;
        std::set<rtl::OUString> aIgnoreAll;
    };
    /** The open text converted; false when the user stopped the run. */
    bool convertOpenText(OutlinerView& rView, ConversionRun& rRun);
    /** The converted text at the place takes the run's target language and font. */
    void applyConversionTarget(OutlinerView& rView, const ESelection& rPlace,
                               const ConversionRun& rRun);
    bool isPastStartSelection(const OutlinerView& rView) const;
    void enterTextEditOnFoundObject();
    ESelection getTextStartSelection() const;
    bool handleNoMatchInOutline();
    void handleEndOfDocument();
    bool askToContinueFromStart();
    void showRunFinishedMessage();
    short showMessageBoxModal(MessBox& rBox);
    void detectUserChanges();
    bool selectionDiffersFromStart() const;
    void endTextEditOfView();
    void clearOwnText();
    void dispatchSynchron(sal_uInt16 nSlot);
    bool isOutlineShell() const;
    DrawShellAccess* drawShell() const;

    QdDrawDocument* mpDoc;
    sal_uInt16 mnOutlineViews = 0;
    sal_Int32 mnIgnoreCurrentPageChangesLevel = 0;

    // The run.
    std::unique_ptr<OutlinerView> mpOwnView;
    EditMode meSavedEditMode = EM_PAGE;
    RunMode meMode = RunMode::Search;
    View* mpView = nullptr;
    std::shared_ptr<ViewShell> mpViewShell;
    Window* mpWindow = nullptr;
    bool mbStringFound = false;
    bool mbMatchMayExist = false;
    sal_uInt16 mnPageCount = 0;
    bool mbEndOfSearch = false;
    bool mbFoundObject = false;
    bool mbDirectionIsForward = true;
    bool mbRestrictSearchToSelection = false;
    std::vector<::tools::WeakReference<QdrObject>> maMarkListCopy;
    ::tools::WeakReference<QdrObject> mxObject;
    ::tools::WeakReference<QdrObject> mxTextObj;
    sal_Int32 mnText = 0;
    // Where the run started; a page index of 0xFFFF leaves nothing to go back to.
    struct StartState
    {
        PageKind mePageKind = PK_STANDARD;
        EditMode meEditMode = EM_PAGE;
        sal_uInt16 mnPageIndex = 0xFFFF;
        ::tools::WeakReference<QdrObject> mxEditedObject;
        ESelection maSelection;
    };
    StartState maStart;
    const QvxSearchItem* mpSearchItem = nullptr;
    outliner::ObjectIterator maObjectIterator;
    // Where a spelling run found its first text with errors: coming round to it ends the run.
    outliner::ObjectIterator maSearchStartIterator;
    bool mbError = false;
    outliner::ObjectPosition maCurrentPosition;
    outliner::ObjectPosition maLastValidPosition;
    bool mbPrepareSpellingPending = true;
    // The conversion run: its language and the first text it opened.
    LanguageType mnConversionLanguage = 0x00FF;
    ::tools::WeakReference<QdrObject> mxFirstObject;
    bool mbFirstObjectSet = false;
};

} // namespace qd
