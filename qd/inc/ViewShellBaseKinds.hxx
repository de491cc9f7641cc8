#pragma once

// The five ways a document window of the module is opened: the drawing view of drawing
// documents and the normal, outline, slide sorter and slide show views of presentations. They
// differ in the first view they request, in the framework modules they install and in the base
// commands they refuse.

#include <ViewShellBase.hxx>

namespace qd
{
class GraphicViewShellBase : public ViewShellBase
{
public:
    TYPEINFO_OVERRIDE();
    GraphicViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~GraphicViewShellBase() override;
    /** The presentation-only commands are refused. */
    void Execute(QfxRequest& rRequest) override;
    static rtl::OUString GetFirstViewURL();
};

class BrevantViewShellBase : public ViewShellBase
{
public:
    TYPEINFO_OVERRIDE();
    BrevantViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~BrevantViewShellBase() override;
    /** LeftPaneDraw is refused. */
    void Execute(QfxRequest& rRequest) override;
    /** Empty: the view comes from the document's view data. */
    static rtl::OUString GetFirstViewURL();
};

class OutlineViewShellBase : public BrevantViewShellBase
{
public:
    TYPEINFO_OVERRIDE();
    OutlineViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~OutlineViewShellBase() override;
    static rtl::OUString GetFirstViewURL();
};

class SlideSorterViewShellBase : public BrevantViewShellBase
{
public:
    TYPEINFO_OVERRIDE();
    SlideSorterViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~SlideSorterViewShellBase() override;
    static rtl::OUString GetFirstViewURL();
};

/** A slide show view never locks the frame's layout. */
class PresentationViewShellBase : public ViewShellBase
{
public:
    TYPEINFO_OVERRIDE();
    PresentationViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~PresentationViewShellBase() override;
    static rtl::OUString GetFirstViewURL();
};
} // namespace qd
