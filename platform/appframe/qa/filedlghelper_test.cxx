// The file dialog and the query to save, answered by scripts.

#include <appframe/filedlghelper.hxx>

#include <guikit/msgbox.hxx>

#include <gtest/gtest.h>

TEST(FileDialogHelperTest, OffersTheFactoryFiltersAndAnswersFromTheScript)
{
    QfxFilter::ImplResetForTest();
    qfx2::FileDialogHelper::ResetScript();
    QfxFilter::RegisterFactory("qdatabase", "com.tav.quor.qdb.OfficeDatabaseDocument");
    QfxFilter::RegisterFilter(
        std::make_unique<QfxFilter>("QuorOffice XML (Base)", "*.odb",
                                    QFX_FILTER_IMPORT | QFX_FILTER_EXPORT | QFX_FILTER_DEFAULT,
                                    "qdb", "com.tav.quor.qdb.OfficeDatabaseDocument"));
    QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
        "draw8", "*.odg", QFX_FILTER_IMPORT, "draw8", "com.tav.quor.drawing.DrawingDocument"));

    qfx2::FileDialogHelper aSave(qfx2::FILESAVE_AUTOEXTENSION, 0x200000, "qdatabase");
    ASSERT_EQ(1u, aSave.GetFilters().size());
    EXPECT_EQ("QuorOffice XML (Base)", aSave.GetCurrentFilter());
    EXPECT_THROW(aSave.Execute(), ModalScriptMissing);

    struct Case
    {
        const char* pChosen;
        const char* pPath;
    } aCases[] = {
        {"/tmp/new", "/tmp/new.odb"},
        {"/tmp/new.odb", "/tmp/new.odb"},
        {"/tmp/dir.d/new", "/tmp/dir.d/new.odb"}, // a dot in a directory is no extension
        {"/tmp/new.txt", "/tmp/new.txt"},
    };
    for (const Case& c : aCases)
    {
        qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::createFromAscii(c.pChosen));
        EXPECT_EQ(ERRCODE_NONE, aSave.Execute());
        EXPECT_EQ(rtl::OUString::createFromAscii(c.pPath), aSave.GetPath());
    }
    // The link box: ticked only by the choice that ticks it, cleared by the next choice.
    qfx2::FileDialogHelper::PushScriptedChoice("/tmp/linked.odb", "", true);
    EXPECT_EQ(ERRCODE_NONE, aSave.Execute());
    EXPECT_TRUE(aSave.IsLinkChecked());
    qfx2::FileDialogHelper::PushScriptedCancel();
    EXPECT_EQ(ERRCODE_CLASS_ABORT, aSave.Execute());
    EXPECT_TRUE(aSave.GetPath().isEmpty());
    EXPECT_FALSE(aSave.IsLinkChecked());
    qfx2::FileDialogHelper::PushScriptedChoice("/tmp/x", "draw8"); // not offered here
    EXPECT_THROW(aSave.Execute(), ModalScriptInvalid);

    // The query to save: yes, no, cancel as the box is answered.
    ModalScript::Reset();
    ModalScript::PushAnswer(RET_NO);
    EXPECT_EQ(RET_NO, ExecuteQuerySaveDocument(nullptr, "Report"));
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ(WB_YES_NO_CANCEL | WB_DEF_YES, ModalScript::GetShown()[0].nStyle);
    EXPECT_NE(-1, ModalScript::GetShown()[0].aMessage.indexOf("Report"));
    ModalScript::Reset();
    QfxFilter::ImplResetForTest();
}
