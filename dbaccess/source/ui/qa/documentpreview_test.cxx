// The preview of forms and reports: where a picture goes in the preview, and the lines its
// document properties give.
#include <app/appview.hxx>
#include <app/documentpreview.hxx>
#include <misc/moduledbu.hxx>

#include <appframe/docprops.hxx>
#include <com/tav/quor/util/DateTime.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{

struct PlaceCase
{
    const char* what;
    Size aPicture, aArea;
    Rectangle aExpected;
};

TEST(DocumentPreview, APictureKeepsItsProportionsCentredInThePreview)
{
    // The tighter side sets the scale and the space left over is halved. 40x20 in 200x300 grows
    // five times to 200x100, leaving 200 of height, so y is 100. 10x10 in 7x4 shrinks to 4x4,
    // leaving 3 of width, and half of that rounds down to x = 1. A picture with a zero side has no
    // proportions to keep and gives an empty rectangle.
    const PlaceCase aCases[] = {
        {"wide picture, tall area", Size(40, 20), Size(200, 300),
         Rectangle(Point(0, 100), Size(200, 100))},
        {"tall picture, wide area", Size(20, 40), Size(300, 200),
         Rectangle(Point(100, 0), Size(100, 200))},
        {"odd space halved down", Size(10, 10), Size(7, 4), Rectangle(Point(1, 0), Size(4, 4))},
        {"no width", Size(0, 5), Size(100, 100), Rectangle()},
        {"no height", Size(5, 0), Size(100, 100), Rectangle()},
    };
    for (const PlaceCase& c : aCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dared::OPreviewWindow::centeredRect(c.aPicture, c.aArea), c.aExpected);
    }
}

TEST(DocumentPreview, ThePropertiesSetAreLinesOfTheirLabels)
{
    // An empty reference is accepted and gives no lines, the same result as properties with
    // nothing set.
    EXPECT_TRUE(dared::describeDocumentInfo({}).empty());
    const com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties> xInfo(
        new QfxDocumentProperties);
    EXPECT_TRUE(dared::describeDocumentInfo(xInfo).empty()) << "nothing set, nothing shown";
    xInfo->setTitle(u"Order entry");
    xInfo->setKeywords({u"orders", u"entry"});
    com::tav::quor::util::DateTime aDate;
    // Month, day, hour and minute are single digits, so the expected 2026-03-04 09:05 also proves
    // the padding with zeros.
    aDate.Year = 2026;
    aDate.Month = 3;
    aDate.Day = 4;
    aDate.Hours = 9;
    aDate.Minutes = 5;
    xInfo->setCreationDate(aDate);
    std::vector<std::string> aLines;
    for (const rtl::OUString& rLine : dared::describeDocumentInfo(xInfo))
        aLines.push_back(std::string(rLine.toUtf8()));
    // The labels are the module's texts for the title, the keywords and the creation date.
    auto label = [](sal_uInt32 nId) { return std::string(dared::ModuleResString(nId).toUtf8()); };
    // The whole list is compared, so the order counts and a line for a property left unset would
    // fail.
    EXPECT_EQ(aLines, (std::vector<std::string>{label(19710) + ": Order entry",
                                                label(19712) + ": orders, entry",
                                                label(19715) + ": 2026-03-04 09:05"}));
}

} // namespace
