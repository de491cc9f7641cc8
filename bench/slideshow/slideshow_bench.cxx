// The slide-show engine at 1920 x 1080: frame time during a fade and a push transition, and
// during a slide with 20 shapes flying in; see README.md.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <module/qdmod.hxx>
#include <unoapi/unomodel.hxx>

#include <guikit/svapp.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/presentation/XSlideShow.hxx>
#include <rtl/ref.hxx>

#include <showview.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
using rtl::OUString;

// Step of the virtual clock for each frame. The transition length is computed from it as well, so
// the two stay in proportion if it is changed.
constexpr sal_uInt32 FRAME_MS = 16;
constexpr int SHAPES = 40;  // on each slide, in a grid
// Must not exceed SHAPES, because effect i is bound to the object with index i on the slide.
constexpr int EFFECTS = 20; // running together on the effects slide

// Milliseconds a frame: one tick of the engine after the clock moved on by a frame, over
// nFrames frames; the slide shown first by rStart (not counted).
double perFrame(const orv::Reference<presentation::XSlideShow>& rShow, int nFrames,
                const std::function<void()>& rStart)
{
    // Showing the slide and the first tick after it both come before the timer starts, so the
    // set-up they cause does not weigh on the average.
    rStart();
    // tick() wants a variable for its wait, but the value is not used here: the loop moves the
    // clock by a fixed step instead of sleeping.
    double fWait = 0;
    rShow->tick(fWait);
    const auto aStart = std::chrono::steady_clock::now();
    for (int i = 0; i < nFrames; ++i)
    {
        // The clock has to move before the tick, or the engine would be asked for the same moment
        // again. Only virtual time advances here; the result is the real time spent in the ticks.
        Application::AdvanceTime(FRAME_MS);
        rShow->tick(fWait);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aStart)
               .count() /
           nFrames;
}

// Lays the boxes out eight to a row on a page split into 10 by 6 cells, each box half a cell in
// from its cell's corner. Box 10 is in column 2, row 1 and starts at 2.5 cell widths and 1.5 cell
// heights. The last column ends at 8.25 of 10 widths and the fifth row at 5 of 6 heights, so the
// whole grid lies on the page.
void fillSlide(QdDrawDocument& rDoc, QdPage& rSlide, int nHue)
{
    const Size aPage = rSlide.GetSize();
    for (int i = 0; i < SHAPES; ++i)
    {
        const long nW = aPage.Width() / 10, nH = aPage.Height() / 6;
        auto* pBox = new QdrRectObj(Rectangle(Point((i % 8) * nW + nW / 2, (i / 8) * nH + nH / 2),
                                              Size(nW * 3 / 4, nH / 2)));
        pBox->SetModel(&rDoc);
        pBox->SetMergedItem(XFillStyleItem(XFILL_SOLID));
        // Each box gets its own colour, and the components stay within a byte for 40 shapes: box
        // 39 has green 40 + 195 = 235 and blue 200 - 156 = 44. A larger SHAPES would need other
        // factors, as green passes 255 from box 44 on.
        pBox->SetMergedItem(XFillColorItem(
            OUString(), Color(sal_uInt8(nHue), sal_uInt8(40 + 5 * i), sal_uInt8(200 - 4 * i))));
        pBox->SetMergedItem(XLineStyleItem(XLINE_SOLID));
        rSlide.NbcInsertObject(pBox);
    }
}
} // namespace

int main(int argc, char** argv)
try
{
    // The lower bound of 1 matters because perFrame divides by this number.
    const int nFrames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    Application::ImplResetForTest();
    office::OfficeSetup aSetup;
    aSetup.components = {OUString(u"libslideshow.so"), OUString(u"libanimcore.so")};
    const orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(aSetup);
    office::setProcessComponentContext(xContext);
    const orv::Reference<lang::XMultiServiceFactory> xFactory(xContext->getServiceManager(),
                                                              orv::QUERY_THROW);
    qd::InitModuleObject();
    {
        // Shell, model and show live in a block of their own, so they are destroyed before the
        // module object and the context are taken down below.
        auto pShell = std::make_unique<qd::DrawDocShell>();
        QdDrawDocument& rDoc = *pShell->GetDoc();
        rDoc.CreateFirstPages();
        rDoc.InsertNewSlide(0);
        QdPage* aSlides[2] = {rDoc.GetQdPage(0, PK_STANDARD), rDoc.GetQdPage(1, PK_STANDARD)};
        // The two slides differ in the red part of their boxes, 200 against 20, so a transition
        // between them really changes pixels.
        fillSlide(rDoc, *aSlides[0], 200);
        fillSlide(rDoc, *aSlides[1], 20);
        const rtl::Reference<QdXBrevantDocument> xModel =
            QdXBrevantDocument::GetDocumentObjectOfModel(rDoc);
        const auto page = [](QdPage* p)
        { return orv::Reference<drawing::XDrawPage>(p->getOrvPage(), orv::QUERY_THROW); };

        const orv::Reference<presentation::XSlideShow> xShow(
            xFactory->createInstance(u"com.tav.quor.presentation.SlideShow"), orv::QUERY_THROW);
        beans::PropertyValue aDoc;
        aDoc.Name = u"Document";
        // The cast names one base class through which the model turns into an XInterface; a class
        // with several interface bases would leave that conversion ambiguous.
        aDoc.Value <<=
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xModel.get()));
        xShow->applyProperty(aDoc);
        const rtl::Reference<quortest::SlideView> xView = new quortest::SlideView(1920, 1080);
        xShow->attachView(xView.get());

        // Twenty fly-ins from the left that run for ten seconds from the slide's start,
        // together: each shows its shape and moves its centre from off the slide to its place.
        const orv::Reference<animations::XTimeContainer> xRoot(
            xFactory->createInstance(u"com.tav.quor.animations.ParallelTimeContainer"),
            orv::QUERY_THROW);
        // Makes one animation node for a shape of the first slide and appends it to xRoot. The
        // node is returned because the two kinds need different values: the caller then sets a
        // single target value or a list of values on the very object that is already in the tree.
        const auto animate =
            [&](const char16_t* pService, int nShape, const char16_t* pAttribute, double fDuration)
        {
            const orv::Reference<animations::XAnimate> x(xFactory->createInstance(pService),
                                                         orv::QUERY_THROW);
            x->setTarget(orv::Any(orv::Reference<drawing::XShape>(
                aSlides[0]->GetObj(size_t(nShape))->getOrvShape(), orv::QUERY)));
            x->setAttributeName(pAttribute);
            orv::Reference<animations::XAnimationNode>(x, orv::QUERY_THROW)
                ->setDuration(orv::Any(fDuration));
            // Holding is what keeps a shape visible: its visibility node lasts only 0.001 s, while
            // the move beside it takes ten seconds.
            orv::Reference<animations::XAnimationNode>(x, orv::QUERY_THROW)->setFill(3); // hold
            xRoot->appendChild(orv::Reference<animations::XAnimationNode>(x, orv::QUERY));
            return x;
        };
        // Each shape gets two nodes, so the container ends up with 40 children for 20 effects.
        for (int i = 0; i < EFFECTS; ++i)
        {
            animate(u"com.tav.quor.animations.AnimateSet", i, u"Visibility", 0.001)
                ->setTo(orv::Any(OUString(u"visible")));
            // The values are formulas in the shape's own width and place. A shape 0.1 slide widths
            // wide starts with its centre at -0.05, just out of sight on the left, and ends where
            // it was laid out.
            animate(u"com.tav.quor.animations.Animate", i, u"X", 10.0)
                ->setValues({orv::Any(OUString(u"0-width/2")), orv::Any(OUString(u"x"))});
        }
        const orv::Reference<animations::XAnimationNode> xEffects(xRoot, orv::QUERY_THROW);

        // The effect is set on the second slide, as a transition belongs to the slide that comes
        // in. It lasts ten frames longer than the measurement: 60 frames give 70 * 16 / 1000 =
        // 1.12 s while the clock moves 0.96 s, so no measured frame falls after its end.
        const auto transition = [&](sal_Int16 nType, sal_Int16 nSubtype)
        {
            aSlides[1]->setTransitionType(nType);
            aSlides[1]->setTransitionSubtype(nSubtype);
            aSlides[1]->setTransitionDuration(double(nFrames + 10) * FRAME_MS / 1000.0);
            return perFrame(xShow, nFrames,
                            [&]
                            {
                                // The first slide is shown again for every run, so that the second
                                // one has something to replace and the transition starts from its
                                // beginning.
                                xShow->showSlide(page(aSlides[0]), {}, {});
                                xShow->showSlide(page(aSlides[1]), {}, {});
                            });
        };
        // The first showing renders through the document for the first time: not counted.
        transition(animations::TransitionType::FADE, animations::TransitionSubType::CROSSFADE);
        // Times showSlide alone, without a tick. It is first called after the uncounted
        // transition, so it does not include the first rendering through the document.
        const auto firstShow = [&]
        {
            const auto aStart = std::chrono::steady_clock::now();
            xShow->showSlide(page(aSlides[0]), {}, {});
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             aStart)
                .count();
        };
        // One line of the result table: fRun does a whole run and returns milliseconds. bFrame
        // marks figures for a single frame, which are printed with the frame target; rows that
        // time the showing of a slide set it to false. The functions capture locals by reference
        // and must be run inside this block.
        struct Row
        {
            const char* pLabel;
            std::function<double()> fRun;
            bool bFrame = true;
        } aRows[] = {
            {"showing a slide (ms)", firstShow, false},
            {"fade, a frame (ms)",
             [&] {
                 return transition(animations::TransitionType::FADE,
                                   animations::TransitionSubType::CROSSFADE);
             }},
            {"push from the left, a frame (ms)",
             [&]
             {
                 return transition(animations::TransitionType::PUSH_WIPE,
                                   animations::TransitionSubType::FROM_LEFT);
             }},
            {"showing a slide with 20 fly-ins (ms)",
             [&]
             {
                 // With type 0 the first slide comes in without a transition, so the figure is
                 // about the effects.
                 aSlides[0]->setTransitionType(0);
                 const auto aStart = std::chrono::steady_clock::now();
                 xShow->showSlide(page(aSlides[0]), xEffects, {});
                 return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                  aStart)
                     .count();
             },
             false},
            {"20 shapes flying in, a frame (ms)",
             [&]
             {
                 aSlides[0]->setTransitionType(0);
                 // The slide is shown anew in each run, which starts the effects over. They run
                 // for ten virtual seconds, or 625 steps of 16 ms, so the default of 60 frames
                 // ends while the shapes are still moving.
                 return perFrame(xShow, nFrames,
                                 [&] { xShow->showSlide(page(aSlides[0]), xEffects, {}); });
             }},
        };
        std::printf(
            "slide show at 1920 x 1080, %d shapes a slide, fastest of 5 runs of %d frames\n",
            SHAPES, nFrames);
        for (const Row& r : aRows)
        {
            // The fastest run is kept, as it is the one least disturbed by other work on the
            // machine.
            double fBest = 1e30;
            for (int k = 0; k < 5; ++k)
                fBest = std::min(fBest, r.fRun());
            std::printf("%-36s %8.2f%s\n", r.pLabel, fBest, r.bFrame ? "  (target: under 16)" : "");
        }
        std::printf("frames drawn: %d\n", xView->m_xCanvas->m_nFrames);
        // The show is disposed while the view, the model and the document it was given still
        // exist; they go only when the block ends.
        orv::Reference<lang::XComponent>(xShow, orv::QUERY_THROW)->dispose();
    }
    qd::ExitModuleObject();
    // The process-wide reference is cleared before the context is disposed, so nothing can pick up
    // a dead context from there.
    office::setProcessComponentContext({});
    if (orv::Reference<lang::XComponent> x{xContext, orv::QUERY}; x.is())
        x->dispose();
    return 0;
}
catch (const com::tav::quor::orv::Exception& e)
{
    // This handler belongs to the whole function body, so the locals of main are already destroyed
    // when it runs and only the exception can be used.
    std::fprintf(stderr, "slideshow_bench: %s\n", e.Message.toUtf8().getStr());
    return 1;
}
