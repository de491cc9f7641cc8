// Shapes on one slide through the document's interfaces: inserting and finding by name; see
// README.md.
#include "perop.hxx"
#include "scalegrowth.hxx"

#include <docmodel/drawdoc.hxx>
#include <unoapi/unomodel.hxx>

#include <guikit/svapp.hxx>
#include <shapekit/svdpage.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/document/XLinkTargetSupplier.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/orv/Exception.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;

OUString nameOf(sal_uInt32 n)
{
    return OUString::fromUtf8("shape" + std::to_string(n));
}

struct Result
{
    double insert, firstFind, rebuild, find, insertFindRemove;
};

// A named rectangle with a place and a size on the slide, as a script makes one.
orv::Reference<drawing::XShape>
addShape(QdXBrevantDocument& rModel, const orv::Reference<drawing::XDrawPage>& xSlide, sal_uInt32 n)
{
    const orv::Reference<drawing::XShape> xShape(
        rModel.createInstance(u"com.tav.quor.drawing.RectangleShape"), orv::QUERY_THROW);
    xSlide->add(xShape);
    xShape->setPosition(awt::Point(sal_Int32(n % 100) * 200, sal_Int32(n / 100) * 150));
    xShape->setSize(awt::Size(180, 120));
    orv::Reference<beans::XPropertySet>(xShape, orv::QUERY_THROW)
        ->setPropertyValue(u"Name", orv::Any(nameOf(n)));
    return xShape;
}

Result run(sal_uInt32 shapes, sal_uInt32 ops)
{
    Result r{};
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    doc.CompleteNewOrLoad(NEW_DOC);
    const rtl::Reference<QdXBrevantDocument> xModel(new QdXBrevantDocument(&doc, false));
    orv::Reference<drawing::XDrawPage> xSlide;
    orv::Reference<drawing::XDrawPagesSupplier>(xModel.get())
        ->getPageCollection()
        ->getByIndex(0) >>= xSlide;
    const auto xLinks =
        orv::Reference<document::XLinkTargetSupplier>(xSlide, orv::QUERY_THROW)->getLinks();

    r.insert = perOp(shapes, [&](sal_uInt32 i) { addShape(*xModel, xSlide, i); });

    std::mt19937 rng(shapes);
    std::uniform_int_distribution<sal_uInt32> pick(0, shapes - 1u);
    sal_uInt32 found = 0;
    // The first look-up after the insertions builds the page's name index; so does each after
    // names changed elsewhere (the fastest of four such counts).
    r.firstFind = perOp(1, [&](sal_uInt32) { found += xLinks->hasByName(nameOf(0)); });
    r.rebuild = std::numeric_limits<double>::max();
    for (int k = 0; k < 4; ++k)
    {
        QdrObjList::NamesChanged();
        bool again = false;
        r.rebuild = std::min(r.rebuild,
                             perOp(1, [&](sal_uInt32) { again = xLinks->hasByName(nameOf(0)); }));
        if (!again)
            std::fprintf(stderr, "a rebuilt index lost a name\n");
    }
    r.find = perOp(ops, [&](sal_uInt32) { found += xLinks->hasByName(nameOf(pick(rng))); });
    // Changes between the look-ups: each new shape is found at once and taken out again.
    r.insertFindRemove = perOp(ops,
                               [&](sal_uInt32 i)
                               {
                                   const auto xShape = addShape(*xModel, xSlide, shapes + i);
                                   found += xLinks->hasByName(nameOf(shapes + i));
                                   xSlide->remove(xShape);
                               });
    if (found != 2 * ops + 1)
        std::fprintf(stderr, "only %u of %u names found\n", found, 2 * ops + 1);
    xModel->dispose();
    return r;
}
} // namespace

int main(int argc, char** argv)
try
{
    const sal_uInt32 ops = argc > 1 ? sal_uInt32(std::strtoul(argv[1], nullptr, 10)) : 200u;
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    Application::ImplResetForTest();

    // Three sizes a factor of 10 apart and the steps between; the largest pass the 65,535
    // objects a 16-bit position held.
    const sal_uInt32 sizes[] = {1000, 2000, 5000, 10000, 20000, 50000, 100000};
    // The first run loads the resources and warms the allocator: not counted. Of three runs
    // per size the fastest counts.
    run(sizes[0], ops);
    std::printf("%-38s", "shapes on the slide");
    for (sal_uInt32 n : sizes)
        std::printf("%10u", n);
    std::printf("%10s\n", "growth");
    Result best[std::size(sizes)];
    for (std::size_t s = 0; s < std::size(sizes); ++s)
    {
        best[s] = run(sizes[s], ops);
        for (int k = 0; k < 2; ++k)
        {
            const Result next = run(sizes[s], ops);
            best[s].insert = std::min(best[s].insert, next.insert);
            best[s].firstFind = std::min(best[s].firstFind, next.firstFind);
            best[s].rebuild = std::min(best[s].rebuild, next.rebuild);
            best[s].find = std::min(best[s].find, next.find);
            best[s].insertFindRemove = std::min(best[s].insertFindRemove, next.insertFindRemove);
        }
    }
    const struct
    {
        const char* pLabel;
        double Result::*pField;
    } rows[] = {{"insert a named shape (us)", &Result::insert},
                {"first look-up, builds the index (us)", &Result::firstFind},
                {"look-up after names changed (us)", &Result::rebuild},
                {"find one by name (us)", &Result::find},
                {"insert, find and remove one (us)", &Result::insertFindRemove}};
    for (const auto& row : rows)
    {
        std::printf("%-38s", row.pLabel);
        for (const Result& r : best)
            std::printf("%10.2f", r.*row.pField);
        // per doubling of the shapes, from the smallest size to the largest
        const double ratio = best[std::size(sizes) - 1].*row.pField / best[0].*row.pField;
        const double doublings = std::log2(double(sizes[std::size(sizes) - 1]) / sizes[0]);
        std::printf("%10.2f\n", std::pow(ratio, 1.0 / doublings));
    }
    // Inserting every shape and building the index once are the slide's whole work: each may
    // grow by at most n log n per factor of 10 in the shapes.
    for (std::size_t s : {std::size_t(0), std::size_t(3)})
    {
        const double n = sizes[s], m = sizes[s + 3];
        scalegrowth::report("inserting all the shapes", n, best[s].insert * n, m,
                            best[s + 3].insert * m);
        scalegrowth::report("building the name index", n, best[s].firstFind, m,
                            best[s + 3].firstFind);
        scalegrowth::report("building it again", n, best[s].rebuild, m, best[s + 3].rebuild);
    }
    return 0;
}
catch (const orv::Exception& e)
{
    std::fprintf(stderr, "failed: %s\n", e.Message.toUtf8().getStr());
    return 1;
}
