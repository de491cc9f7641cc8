// The five ways a document window of the module is opened: the drawing view of drawing
// documents and the normal, outline, slide sorter and slide show views of presentations. They
// differ in the first view they request, in the framework modules they install and in the base
// commands they refuse.
#pragma once

#include <viewshell/viewshellbase.hxx>

class QfxViewFactory;

// What each kind offers the framework: its view factory, made once by RegisterFactory and
// registered with the document factory of its document type by the init function.
#define QD_VIEW_FACTORY_MEMBERS()                                                                  \
    static void RegisterFactory(sal_uInt16 nViewNo);                                               \
    static QfxViewFactory* Factory();                                                              \
    static QfxViewShell* CreateInstance(QfxViewFrame* pFrame, QfxViewShell* pOldShell);            \
    static void InitFactory()

namespace qd
{
/** The module's start-up step: the four presentation kinds (normal 1, slide sorter 2, outline
    3, slide show 4) when presentations are installed, the drawing kind (1) when drawings are. */
void RegisterViewShellBaseFactories();

class GraphicViewShellBase : public ViewShellBase
{
public:
    TYPEINFO_OVERRIDE();
    QD_VIEW_FACTORY_MEMBERS();
    GraphicViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~GraphicViewShellBase() override;
    /** The presentation-only commands are refused. */
    void Execute(QfxRequest& rRequest) override;
    static rtl::OUString GetFirstViewURL();
    void InitializeFramework() override;
};

class BrevantViewShellBase : public ViewShellBase
{
public:
    TYPEINFO_OVERRIDE();
    QD_VIEW_FACTORY_MEMBERS();
    BrevantViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~BrevantViewShellBase() override;
    /** LeftPaneDraw is refused. */
    void Execute(QfxRequest& rRequest) override;
    /** Empty: the view comes from the document's view data. */
    static rtl::OUString GetFirstViewURL();
    void InitializeFramework() override;
};

class OutlineViewShellBase : public BrevantViewShellBase
{
public:
    TYPEINFO_OVERRIDE();
    QD_VIEW_FACTORY_MEMBERS();
    OutlineViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~OutlineViewShellBase() override;
    static rtl::OUString GetFirstViewURL();
};

class SlideSorterViewShellBase : public BrevantViewShellBase
{
public:
    TYPEINFO_OVERRIDE();
    QD_VIEW_FACTORY_MEMBERS();
    SlideSorterViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~SlideSorterViewShellBase() override;
    static rtl::OUString GetFirstViewURL();
};

/** A slide show view never locks the frame's layout. */
class PresentationViewShellBase : public ViewShellBase
{
public:
    TYPEINFO_OVERRIDE();
    QD_VIEW_FACTORY_MEMBERS();
    PresentationViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~PresentationViewShellBase() override;
    static rtl::OUString GetFirstViewURL();
    void InitializeFramework() override;
};
} // namespace qd
