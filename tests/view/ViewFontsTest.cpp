// The fonts the view asks for: the title screen's at character set 0, the Central European
// one wherever ő and ű are drawn (progress lines, captions).
#include "ViewFixture.h"

#include "TextOutRecorder.h"
#include "WindowTestSupport.h"
#include "res/resource.h"
#include "ui/BenchView.h"
#include "ui/TitleScreenLayout.h"

namespace {

using ViewFonts = ViewFixture;

TEST_F(ViewFonts, TitleScreenAsksForCharacterSetZeroAtItsSize)
{
    SetViewClientSize(640, 400);
    TextOutRecorder recorder;
    ASSERT_TRUE(recorder.Installed());
    Repaint();

    const TitleScreenLayout layout = ComputeTitleScreenLayout(640, 400);
    ASSERT_EQ(recorder.Lines().size(), static_cast<size_t>(kTitleLineCount));
    for (const TextOutRecorder::Line& line : recorder.Lines())
    {
        SCOPED_TRACE(testing::Message() << "line at y = " << line.y);
        EXPECT_EQ(line.font.lfCharSet, 0);
        EXPECT_EQ(line.font.lfHeight, layout.fontHeight);
        EXPECT_EQ(line.font.lfWidth, layout.fontWidth);
        EXPECT_EQ(line.font.lfFaceName[0], L'\0');  // the font mapper chooses the face
    }
}

TEST_F(ViewFonts, CaptionsWithHungarianLettersAskForTheCentralEuropeanCharacterSet)
{
    SetViewClientSize(640, 400);
    TextOutRecorder recorder;
    ASSERT_TRUE(recorder.Installed());
    DialogDriver driver([](HWND dialog) { ClickButton(dialog, IDOK); });  // 16 and 128 KB
    Command(ID_TEST_CACHE);
    ASSERT_EQ(driver.Count(), 1);
    ASSERT_EQ(m_pView->m_nMode, kModeCache);

    // Each bar's caption, "Idő: ...ms, ... teszt", under the chart.
    int captions = 0;
    for (const TextOutRecorder::Line& line : recorder.Lines())
    {
        if (line.text.compare(0, 5, L"Id\u0151: ") != 0)
            continue;
        ++captions;
        EXPECT_EQ(line.font.lfCharSet, EASTEUROPE_CHARSET) << "at y = " << line.y;
    }
    EXPECT_GE(captions, 3);  // and more, should a repaint have drawn the chart again
}

}  // namespace
