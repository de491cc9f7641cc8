// Undo of animation changes: each action keeps copies of the page's tree, an effect's path or the
// transition values before and after the change.

#include <animations/undoanim.hxx>

#include <animations/customanimationeffect.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
using rtl::OUString;

namespace qd
{
namespace
{
using NodeRef = orv::Reference<animations::XAnimationNode>;

// Reverses and repeats animation edits on a page by keeping the state from both sides of a change.
// The constructors record the old state, so an action has to be created before the page is edited.
// The new state is recorded during Undo(), while the page still shows it, which means Redo()
// relies on an earlier Undo(). Whole trees are exchanged as copies, a motion path is set again on
// the effect found by its position, and transition values are written back one by one.
constexpr sal_uInt16 STR_UNDO_ANIMATION = 20978;
constexpr sal_uInt16 STR_UNDO_MOTIONPATH = 20971;
constexpr sal_uInt16 STR_UNDO_SLIDE_PARAMS = 20972;

// A copy that shares no node with the page, so that later edits of either leave the other.
NodeRef copyOfTree(const NodeRef& xRoot)
{
    if (!xRoot.is())
        return {};
    try
    {
        return CloneAnimationTree(xRoot, nullptr, nullptr);
    }
    catch (const orv::RuntimeException&)
    {
        // a node that cannot be copied: the caller keeps the tree it has
        return {};
    }
}

// The page gets a copy of the tree (or none); a tree that cannot be copied leaves the page's.
void installCopy(QdPage& rPage, const NodeRef& xRoot)
{
    const NodeRef xCopy = copyOfTree(xRoot);
    // An empty root is a valid state and clears the page's tree. An empty copy of a root that
    // exists means the copying failed, and the page is left alone.
    if (xRoot.is() && !xCopy.is())
        return;
    rPage.setAnimationNode(xCopy);
}

// The page's tree as it is now (a page without one keeps none).
NodeRef copyOfPage(QdPage& rPage)
{
    return rPage.hasAnimationNode() ? copyOfTree(rPage.getAnimationNode()) : NodeRef();
}
} // namespace

// Shared by UndoAnimation and UndoAnimationScheme, which differ in their undo base class and not
// in what they restore.
struct UndoAnimationImpl
{
    explicit UndoAnimationImpl(QdPage* p) : pPage(p)
    {
        if (pPage)
            xOldRoot = copyOfPage(*pPage);
    }
    void undo()
    {
        if (!pPage)
            return;
        // The changed tree is copied at the first undo only; later undos reuse that copy, so redo
        // returns to the same state each time.
        if (!bNewRootTaken)
        {
            xNewRoot = copyOfPage(*pPage);
            bNewRootTaken = true;
        }
        // Installs a fresh copy and keeps xOldRoot to itself, so edits made after the undo cannot
        // alter what a later undo restores.
        installCopy(*pPage, xOldRoot);
    }
    void redo()
    {
        if (pPage)
            installCopy(*pPage, xNewRoot);
    }

    // Not owned: the page has to outlive the action. It may be null, and undo and redo then do
    // nothing.
    QdPage* pPage;
    NodeRef xOldRoot;
    NodeRef xNewRoot;
    bool bNewRootTaken = false;
};

UndoAnimation::UndoAnimation(QdDrawDocument* pDoc, QdPage* pPage)
    : QdrUndoAction(*pDoc), mpImpl(std::make_unique<UndoAnimationImpl>(pPage))
{
}

UndoAnimation::~UndoAnimation() = default;

void UndoAnimation::Undo()
{
    mpImpl->undo();
}

void UndoAnimation::Redo()
{
    mpImpl->redo();
}

OUString UndoAnimation::GetComment() const
{
    return QdResId(STR_UNDO_ANIMATION).toString();
}

UndoAnimationScheme::UndoAnimationScheme(QdDrawDocument* pDoc, QdPage* pPage)
    : QdUndoAction(pDoc), mpImpl(std::make_unique<UndoAnimationImpl>(pPage))
{
}

UndoAnimationScheme::~UndoAnimationScheme() = default;

void UndoAnimationScheme::Undo()
{
    mpImpl->undo();
}

void UndoAnimationScheme::Redo()
{
    mpImpl->redo();
}

OUString UndoAnimationScheme::GetComment() const
{
    return QdResId(STR_UNDO_ANIMATION).toString();
}

struct UndoAnimationPathImpl
{
    UndoAnimationPathImpl(QdPage* p, const NodeRef& xNode) : pPage(p)
    {
        // Without a page or node, or if the node belongs to no effect of the main sequence,
        // nEffectOffset stays -1 and the action does nothing.
        if (!pPage || !xNode.is())
            return;
        const std::shared_ptr<MainSequence> pSequence = pPage->getMainSequence();
        if (const CustomAnimationEffectPtr pEffect = pSequence->findEffect(xNode))
        {
            nEffectOffset = pSequence->indexOfEffect(pEffect);
            aUndoPath = pEffect->getPath();
        }
    }
    // Found by its place: the effect object may have been made anew by a reread meanwhile.
    CustomAnimationEffectPtr effect() const
    {
        if (!pPage || nEffectOffset < 0)
            return {};
        // The offset is right only while the sequence has the order it had at construction, so
        // changes to that order made later must be undone before this action is.
        return pPage->getMainSequence()->effectAt(nEffectOffset);
    }

    QdPage* pPage;
    sal_Int32 nEffectOffset = -1;
    OUString aUndoPath;
    OUString aRedoPath;
};

UndoAnimationPath::UndoAnimationPath(QdDrawDocument* pDoc, QdPage* pPage, const NodeRef& xNode)
    : QdrUndoAction(*pDoc), mpImpl(std::make_unique<UndoAnimationPathImpl>(pPage, xNode))
{
}

UndoAnimationPath::~UndoAnimationPath() = default;

void UndoAnimationPath::Undo()
{
    if (const CustomAnimationEffectPtr pEffect = mpImpl->effect())
    {
        // Read before setPath() overwrites it, and read again at every undo, so redo brings back
        // the path the effect had just before the latest undo.
        mpImpl->aRedoPath = pEffect->getPath();
        pEffect->setPath(mpImpl->aUndoPath);
    }
}

void UndoAnimationPath::Redo()
{
    if (const CustomAnimationEffectPtr pEffect = mpImpl->effect())
        pEffect->setPath(mpImpl->aRedoPath);
}

OUString UndoAnimationPath::GetComment() const
{
    return QdResId(STR_UNDO_MOTIONPATH).toString();
}

// The nine values of a page's transition.
struct UndoTransitionValues
{
    sal_Int16 nType = -1; // -1: not taken yet
    sal_Int16 nSubtype = 0;
    bool bDirection = true;
    sal_Int32 nFadeColor = 0;
    double fDuration = 0.0;
    OUString aSoundFile;
    bool bSoundOn = false;
    bool bLoopSound = false;
    bool bStopSound = false;

    // Must cover the same values as give(); one that is missing here would be written back to the
    // page as its default.
    void take(const QdPage& rPage)
    {
        nType = rPage.getTransitionType();
        nSubtype = rPage.getTransitionSubtype();
        bDirection = rPage.getTransitionDirection();
        nFadeColor = rPage.getTransitionFadeColor();
        fDuration = rPage.getTransitionDuration();
        aSoundFile = rPage.GetSoundFile();
        bSoundOn = rPage.IsSoundOn();
        bLoopSound = rPage.IsLoopSound();
        bStopSound = rPage.IsStopSound();
    }
    void give(QdPage& rPage) const
    {
        rPage.setTransitionType(nType);
        rPage.setTransitionSubtype(nSubtype);
        rPage.setTransitionDirection(bDirection);
        rPage.setTransitionFadeColor(nFadeColor);
        rPage.setTransitionDuration(fDuration);
        rPage.SetSoundFile(aSoundFile);
        rPage.SetSound(bSoundOn);
        rPage.SetLoopSound(bLoopSound);
        rPage.SetStopSound(bStopSound);
    }
};

struct UndoTransitionImpl
{
    QdPage* pPage;
    UndoTransitionValues aUndo;
    UndoTransitionValues aRedo;
};

UndoTransition::UndoTransition(QdDrawDocument* pDoc, QdPage* pPage)
    : QdUndoAction(pDoc), mpImpl(std::make_unique<UndoTransitionImpl>())
{
    // The old values are read here, so the page's transition must not have been changed yet.
    mpImpl->pPage = pPage;
    if (pPage)
        mpImpl->aUndo.take(*pPage);
}

UndoTransition::~UndoTransition() = default;

void UndoTransition::Undo()
{
    if (!mpImpl->pPage)
        return;
    // Taken once, before the old values go in. If a page went from type 3 to type 7, aUndo holds
    // 3; the first undo stores 7 in aRedo and writes 3, and redo writes 7 again.
    if (mpImpl->aRedo.nType == -1)
        mpImpl->aRedo.take(*mpImpl->pPage);
    mpImpl->aUndo.give(*mpImpl->pPage);
}

void UndoTransition::Redo()
{
    // aRedo is filled by the first Undo(); before that its type is still the -1 marker, which is
    // no value for a page.
    if (mpImpl->pPage)
        mpImpl->aRedo.give(*mpImpl->pPage);
}

OUString UndoTransition::GetComment() const
{
    return QdResId(STR_UNDO_SLIDE_PARAMS).toString();
}

} // namespace qd
