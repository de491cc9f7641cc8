// The picker's filter list, its templates and the labels of the custom controls.

#include "../filterlist.hxx"
#include "../templates.hxx"

#include <gtest/gtest.h>

using rtl::OUString;

TEST(PickerFilterList, RefusesEqualTitlesAndWritesTheZeroSeparatedText)
{
    CFilterList aList;
    EXPECT_EQ(OUString(), aList.getFilterText()); // empty, not a single zero
    EXPECT_TRUE(aList.addFilter(u"All", u"*.*"));
    EXPECT_TRUE(aList.addFilter(u"Text", u"*.txt"));
    EXPECT_FALSE(aList.addFilter(u"TEXT", u"*.doc"));
    EXPECT_TRUE(aList.addFilter(u"TEXT", u"*.doc", true));
    EXPECT_EQ(3, aList.numFilter());
    EXPECT_EQ(1, aList.getFilterPos(u"text"));
    EXPECT_EQ(-1, aList.getFilterPos(u"Tex"));
    // Only ASCII letters compare without case.
    EXPECT_TRUE(aList.addFilter(u"Ärger", u"*.a"));
    EXPECT_EQ(-1, aList.getFilterPos(u"ärger"));
    OUString aPattern;
    EXPECT_TRUE(aList.getFilter(u"ALL", aPattern));
    EXPECT_EQ(OUString(u"*.*"), aPattern);

    CFilterList aTwo;
    aTwo.addFilter(u"All", u"*.*");
    aTwo.addFilter(u"Text", u"*.txt");
    const OUString aText = aTwo.getFilterText();
    ASSERT_EQ(20, aText.getLength());
    EXPECT_EQ(OUString(u"All\0*.*\0Text\0*.txt\0\0", 20), aText);
}

TEST(PickerFilterList, EnumeratesUntilAChange)
{
    CFilterList aList;
    aList.addFilter(u"A", u"*.a");
    aList.addFilter(u"B", u"*.b");
    aList.beginEnumFilter();
    std::pair<OUString, OUString> aFilter;
    ASSERT_TRUE(aList.getNextFilter(aFilter));
    EXPECT_EQ(OUString(u"A"), aFilter.first);
    aList.addFilter(u"C", u"*.c");
    EXPECT_FALSE(aList.getNextFilter(aFilter)); // the change reset the cursor
}

TEST(PickerTemplates, CodesChooseTheDialogKindAndTemplate)
{
    struct Case
    {
        sal_Int16 nCode;
        bool bValid;
        bool bOpen;
        sal_uInt16 nTemplate;
    };
    const Case aCases[] = {
        {0, true, true, 0},     {1, true, false, 0},     {2, true, false, 4001},
        {3, true, false, 5001}, {4, true, false, 7001},  {5, true, false, 3001},
        {6, true, true, 2001},  {7, true, true, 6001},   {8, true, true, 1001},
        {9, true, true, 8001},  {10, true, false, 9001}, {11, false, false, 0},
        {-1, false, false, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nCode);
        const auto aChoice = TemplateForCode(c.nCode);
        ASSERT_EQ(c.bValid, aChoice.has_value());
        if (!aChoice)
            continue;
        EXPECT_EQ(c.bOpen, aChoice->bOpen);
        EXPECT_EQ(c.nTemplate, aChoice->nResourceId);
        EXPECT_EQ(c.nTemplate != 0, GetDialogTemplate(aChoice->nResourceId) != nullptr);
    }
    // The play template hides its placeholder; the version template puts the read-only box
    // below the version list.
    const DialogTemplate* pPlay = GetDialogTemplate(6001);
    ASSERT_TRUE(pPlay);
    for (const TemplateControl& r : pPlay->aControls)
        EXPECT_EQ(r.nId == CTRL_PLAY, r.bVisible);
    const DialogTemplate* pVersion = GetDialogTemplate(1001);
    ASSERT_TRUE(pVersion);
    EXPECT_EQ(51, pVersion->aControls[0].nY);
    EXPECT_EQ(CTRL_READONLY, pVersion->aControls[0].nId);
    EXPECT_EQ(35, pVersion->aControls[1].nY);
}
