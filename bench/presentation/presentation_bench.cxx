// Page set operations of a presentation with layouts and placeholders; see README.md.
#include "perop.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>

#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace
{

// The layouts the slides cycle through: title, title and content, two columns, title only.
constexpr AutoLayout LAYOUTS[] = {0, 1, 3, 19};

struct Result
{
    double build, layout, append, front, reach, move, moveSelected, duplicate, find;
};

Result run(sal_uInt16 slides, sal_uInt32 ops)
{
    Result r{};
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    doc.CreateFirstPages();
    doc.StopWorkStartupDelay();
    std::mt19937 rng(slides);

    // Build: each new slide after the last one, then its layout with placeholders.
    r.build = perOp(slides - 1u, [&](sal_uInt32 i) { doc.InsertNewSlide(sal_uInt16(i)); });
    r.layout = perOp(slides,
                     [&](sal_uInt32 i)
                     {
                         QdPage* slide = doc.GetQdPage(sal_uInt16(i), PK_STANDARD);
                         slide->SetAutoLayout(LAYOUTS[i % std::size(LAYOUTS)], true, true);
                     });

    // Each insertion is taken out again, so that every operation sees n slides.
    r.append = perOp(ops,
                     [&](sal_uInt32)
                     {
                         const sal_uInt16 last = sal_uInt16(doc.GetQdPageCount(PK_STANDARD) - 1);
                         doc.RemoveSlide(doc.InsertNewSlide(last));
                     });
    r.front = perOp(ops, [&](sal_uInt32) { doc.RemoveSlide(doc.InsertNewSlide(0)); });

    std::uniform_int_distribution<sal_uInt32> pick(0, slides - 1u);
    // The floor of every change at a random place: reaching a random slide and its notes page
    // and reading them, which costs more as the pages outgrow the processor's caches.
    sal_uInt32 selected = 0;
    r.reach = perOp(ops,
                    [&](sal_uInt32)
                    {
                        const auto index = sal_uInt16(pick(rng));
                        selected += doc.GetQdPage(index, PK_STANDARD)->IsSelected() +
                                    doc.GetQdPage(index, PK_NOTES)->IsSelected();
                    });
    if (selected)
        std::fprintf(stderr, "reach: %u pages selected\n", selected);
    r.move = perOp(ops, [&](sal_uInt32)
                   { doc.MoveSlide(sal_uInt16(pick(rng)), sal_uInt16(pick(rng))); });

    // Five selected slides behind a target, as the slide sorter drags them.
    r.moveSelected =
        perOp(ops,
              [&](sal_uInt32)
              {
                  std::vector<QdPage*> selected;
                  for (int k = 0; k < 5; ++k)
                      selected.push_back(doc.GetQdPage(sal_uInt16(pick(rng)), PK_STANDARD));
                  for (QdPage* page : selected)
                      doc.SetPageSelection(*page, true);
                  doc.MoveSelectedPages(sal_uInt16(pick(rng)));
                  for (QdPage* page : selected)
                      doc.SetPageSelection(*page, false);
              });
    doc.ClearUndoBuffer();

    // The names the user sees: the slide's own title, else its number.
    std::vector<rtl::OUString> names;
    for (sal_uInt32 i = 0; i < ops; ++i)
        names.push_back(doc.GetQdPage(sal_uInt16(pick(rng)), PK_STANDARD)->GetName());
    sal_uInt32 found = 0;
    r.find = perOp(ops,
                   [&](sal_uInt32 i)
                   {
                       bool master = false;
                       if (doc.FindPageNumberByName(names[i], master) != 0xFFFF)
                           ++found;
                   });
    if (found != ops)
        std::fprintf(stderr, "find: %u of %u names found\n", found, ops);

    r.duplicate =
        perOp(ops, [&](sal_uInt32) { doc.RemoveSlide(doc.DuplicateSlide(sal_uInt16(pick(rng)))); });
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const sal_uInt32 ops = argc > 1 ? sal_uInt32(std::strtoul(argv[1], nullptr, 10)) : 100u;
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    Application::ImplResetForTest();

    const sal_uInt16 sizes[] = {250, 500, 1000, 2000, 4000, 8000};
    // The first run also loads the resources and warms the allocator: not counted. Of three
    // runs per size the fastest counts, which keeps out the noise of other processes.
    run(sizes[0], ops);
    std::map<sal_uInt16, Result> results;
    double Result::*const fields[] = {&Result::build,        &Result::layout,    &Result::append,
                                      &Result::front,        &Result::reach,     &Result::move,
                                      &Result::moveSelected, &Result::duplicate, &Result::find};
    for (sal_uInt16 n : sizes)
    {
        Result best = run(n, ops);
        for (int k = 0; k < 2; ++k)
        {
            const Result next = run(n, ops);
            for (auto field : fields)
                best.*field = std::min(best.*field, next.*field);
        }
        results[n] = best;
    }

    struct Row
    {
        const char* what;
        double Result::*field;
    };
    const Row rows[] = {
        {"insert new slide after the last (build)", &Result::build},
        {"auto layout with placeholders", &Result::layout},
        {"insert a slide at the end, remove it", &Result::append},
        {"insert a slide after the first, remove it", &Result::front},
        {"reach a random slide and its notes page", &Result::reach},
        {"move one slide", &Result::move},
        {"move 5 selected slides (undo recorded)", &Result::moveSelected},
        {"find page by name", &Result::find},
        {"duplicate a slide, remove the copy", &Result::duplicate},
    };
    std::printf(
        "microseconds per operation (%u operations per case); growth = time per operation at n\n"
        "divided by that at n/2 (about 1: constant per operation, about 2: linear in n)\n\n",
        ops);
    std::printf("%-42s", "operation");
    for (sal_uInt16 n : sizes)
        std::printf(" %9u", n);
    std::printf("   growth by doubling\n");
    for (const Row& row : rows)
    {
        std::printf("%-42s", row.what);
        for (sal_uInt16 n : sizes)
            std::printf(" %9.1f", results[n].*row.field);
        std::printf("         ");
        for (std::size_t k = 1; k < std::size(sizes); ++k)
        {
            const double prev = results[sizes[k - 1]].*row.field;
            std::printf(" %8.2f", prev > 0 ? (results[sizes[k]].*row.field) / prev : 0.0);
        }
        std::printf("\n");
    }
    Application::ImplResetForTest();
    return 0;
}
