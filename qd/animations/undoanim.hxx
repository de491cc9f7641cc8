// Undo of changes to a page's animation tree, to one effect's motion path and to a page's slide
// transition. Each action takes the old state when it is made, just before the change, and the
// new state at its first undo, so that a redo gives back what the user undid.
#pragma once

#include <docmodel/qdundo.hxx>

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>
#include <shapekit/svdundo.hxx>

#include <memory>

class QdDrawDocument;
class QdPage;

namespace qd
{
struct UndoAnimationImpl;
struct UndoAnimationPathImpl;
struct UndoTransitionImpl;

/** The page's whole animation tree before an edit of its effects. */
class UndoAnimation : public QdrUndoAction
{
public:
    UndoAnimation(QdDrawDocument* pDoc, QdPage* pPage);
    ~UndoAnimation() override;

    void Undo() override;
    void Redo() override;
    rtl::OUString GetComment() const override;

private:
    std::unique_ptr<UndoAnimationImpl> mpImpl;
};

/** The page's whole animation tree before an animation scheme is applied to it. */
class UndoAnimationScheme : public QdUndoAction
{
public:
    UndoAnimationScheme(QdDrawDocument* pDoc, QdPage* pPage);
    ~UndoAnimationScheme() override;

    void Undo() override;
    void Redo() override;
    rtl::OUString GetComment() const override;

private:
    std::unique_ptr<UndoAnimationImpl> mpImpl;
};

/** The motion path of one effect of the page's main sequence, found again by its place. */
class UndoAnimationPath : public QdrUndoAction
{
public:
    UndoAnimationPath(
        QdDrawDocument* pDoc, QdPage* pPage,
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode);
    ~UndoAnimationPath() override;

    void Undo() override;
    void Redo() override;
    rtl::OUString GetComment() const override;

private:
    std::unique_ptr<UndoAnimationPathImpl> mpImpl;
};

/** The page's slide transition with its timing and sound. */
class UndoTransition : public QdUndoAction
{
public:
    UndoTransition(QdDrawDocument* pDoc, QdPage* pPage);
    ~UndoTransition() override;

    void Undo() override;
    void Redo() override;
    rtl::OUString GetComment() const override;

private:
    std::unique_ptr<UndoTransitionImpl> mpImpl;
};

} // namespace qd
