// Media files written by Python's own sound modules are recognised; files that only carry a
// media extension are not.

#include <mediakit/mediawindow.hxx>

#include <appframe/filedlghelper.hxx>
#include <guikit/msgbox.hxx>
#include <osl/file.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
const char* const PYTHON = "/usr/bin/python3";

// Writes one second of silence in the format of the file's extension.
const char* const SOUND_WRITER = R"(
import sys
path = sys.argv[1]
if path.endswith('.wav'):
    import wave as m
elif path.endswith('.au'):
    import sunau as m
else:
    import aifc as m
f = m.open(path, 'wb')
f.setnchannels(1); f.setsampwidth(2); f.setframerate(8000)
f.writeframes(b'\0\0' * 8000)
f.close()
)";

rtl::OUString urlOf(const std::string& rPath)
{
    rtl::OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(rPath), aURL);
    return aURL;
}

// The scripted answers of the dialogs are static and outlast a test, so they are cleared after
// each one; otherwise an unused answer would be served to the next test. The directory is a member
// and thus new for each test.
struct MediaWindowTest : ::testing::Test
{
    void TearDown() override
    {
        qfx2::FileDialogHelper::ResetScript();
        ModalScript::Reset();
    }
    quortest::TempDir maDir;
};
} // namespace

// The files come from a foreign writer, so the recognition is not merely tested against bytes made
// up to suit it.
TEST_F(MediaWindowTest, SoundFilesOfAnotherWriterAreMediaWithoutFrameSize)
{
    const struct
    {
        const char* pName;
        const char16_t* pType;
    } aCases[] = {
        {"tone.wav", u"audio/x-wav"}, {"tone.au", u"audio/basic"}, {"tone.aiff", u"audio/x-aiff"}};
    for (const auto& c : aCases)
    {
        const std::string aPath = maDir.file(c.pName);
        std::string aOut;
        // The path after the script text reaches it as sys.argv[1], and its extension selects the
        // module. "-W ignore" keeps Python's warnings out of the output. The test stops here on
        // failure, as the checks below need the file.
        ASSERT_EQ(quortest::run({PYTHON, "-W", "ignore", "-c", SOUND_WRITER, aPath}, &aOut), 0)
            << "Debian's python3 could not write the sound file: " << aOut;
        // Starts at 7 x 7 so that 0 x 0 afterwards proves that the call wrote the size.
        Size aSize(7, 7);
        EXPECT_TRUE(videvur::MediaWindow::isMediaURL(urlOf(aPath), false)) << c.pName;
        EXPECT_TRUE(videvur::MediaWindow::isMediaURL(urlOf(aPath), true, &aSize)) << c.pName;
        EXPECT_EQ(Size(0, 0), aSize) << c.pName;
        EXPECT_EQ(rtl::OUString(c.pType), videvur::MediaWindow::getMediaType(urlOf(aPath)));
    }
}

TEST_F(MediaWindowTest, AMoviesFrameSizeComesFromItsHeader)
{
    // An AVI main header of a 320 x 240 movie; an MPEG sequence header of 352 x 288.
    std::string aAvi("RIFF\x00\x01\x00\x00"
                     "AVI LIST\xC0\x00\x00\x00hdrlavih\x38\x00\x00\x00",
                     32);
    // The chunk announces 0x38, that is 56 bytes, but just 40 follow: enough to reach the width at
    // offset 32 and the height at offset 36, each four bytes long.
    std::string aWords(40, '\0');
    // The low byte comes first, so 0x40 0x01 reads as 0x0140, which is 320. The height needs one
    // byte, 0xF0 or 240, and its other bytes stay zero.
    aWords[32] = char(0x40), aWords[33] = char(0x01); // width 320
    aWords[36] = char(0xF0);                          // height 240
    aAvi += aWords;
    quortest::writeFile(maDir.file("clip.avi"), aAvi);
    // After the four bytes of the start code come two numbers of 12 bits each: 0x16 0x01 0x20
    // splits into 0x160, or 352, and 0x120, or 288. The length 8 is given because the text starts
    // with a zero byte, where a plain C string would end.
    quortest::writeFile(maDir.file("clip.mpg"), std::string("\x00\x00\x01\xB3\x16\x01\x20\x13", 8));
    const struct
    {
        const char* pName;
        Size aSize;
    } aCases[] = {{"clip.avi", Size(320, 240)}, {"clip.mpg", Size(352, 288)}};
    for (const auto& c : aCases)
    {
        Size aSize;
        EXPECT_TRUE(videvur::MediaWindow::isMediaURL(urlOf(maDir.file(c.pName)), true, &aSize));
        EXPECT_EQ(c.aSize, aSize) << c.pName;
    }
}

// Name and content are crossed on purpose: one file has a media extension over plain text, the
// other a sound header under a text extension. The quick and the deep test must therefore give
// opposite answers for each.
TEST_F(MediaWindowTest, OnlyTheDeepTestLooksInsideTheFile)
{
    quortest::writeFile(maDir.file("notes.wav"), "plain text, not a sound");
    // These 16 bytes are just the beginning of a WAVE file, with no format data or samples; the
    // deep test is expected to accept it by that beginning.
    quortest::writeFile(maDir.file("tone.txt"), std::string("RIFF\x10\x00\x00\x00WAVEfmt ", 16));
    const rtl::OUString aFake = urlOf(maDir.file("notes.wav"));
    EXPECT_TRUE(videvur::MediaWindow::isMediaURL(aFake, false));
    EXPECT_FALSE(videvur::MediaWindow::isMediaURL(aFake, true));
    EXPECT_TRUE(videvur::MediaWindow::getMediaType(aFake).isEmpty());
    const rtl::OUString aRenamed = urlOf(maDir.file("tone.txt"));
    EXPECT_FALSE(videvur::MediaWindow::isMediaURL(aRenamed, false));
    EXPECT_TRUE(videvur::MediaWindow::isMediaURL(aRenamed, true));
    // The extension alone would pass the quick test, but the deep one has to read the file and
    // fails when there is none.
    EXPECT_FALSE(videvur::MediaWindow::isMediaURL(urlOf(maDir.file("missing.avi")), true));
    EXPECT_FALSE(videvur::MediaWindow::isMediaURL(rtl::OUString(), false));
}

TEST_F(MediaWindowTest, TheDialogGivesTheChosenFilesURLAndCancelKeepsTheOld)
{
    // The file is never written: the dialog is expected to pass on the chosen path as a URL,
    // whether or not anything is there.
    const std::string aPath = maDir.file("tone.wav");
    rtl::OUString aURL("kept");
    // The dialog takes its answer from the script, so each answer is pushed just before the call
    // that uses it. Cancelling comes first, while the URL still has its old value to keep.
    qfx2::FileDialogHelper::PushScriptedCancel();
    EXPECT_FALSE(videvur::MediaWindow::executeMediaURLDialog(nullptr, aURL, true));
    EXPECT_EQ(rtl::OUString("kept"), aURL);
    qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::fromUtf8(aPath));
    EXPECT_TRUE(videvur::MediaWindow::executeMediaURLDialog(nullptr, aURL, true));
    EXPECT_EQ(urlOf(aPath), aURL);

    // The answer has to be waiting before the box opens, as no user is there to close it.
    ModalScript::PushAnswer(RET_OK);
    videvur::MediaWindow::executeFormatErrorBox(nullptr);
    // Ends the test when no box was shown, because the next lines read the first entry.
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ(rtl::OUString("ErrorBox"), ModalScript::GetShown()[0].aKind);
    EXPECT_EQ(rtl::OUString(videvur::MEDIA_FORMAT_ERROR), ModalScript::GetShown()[0].aMessage);
}
