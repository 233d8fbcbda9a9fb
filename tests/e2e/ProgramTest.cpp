// The e2e fixture.
#include "ProgramTest.h"

#include <cstdio>

#include "WindowTestSupport.h"
#include "res/resource.h"

namespace {

void CreateFolders(const std::wstring& path)
{
    // CreateDirectoryW makes one level at a time, so parents are created from the outermost
    // inward. Starting at index 3 steps over a drive prefix: for Z:\a\b the loop creates Z:\a and
    // the call after it Z:\a\b. Results are ignored, so folders that already exist do not matter.
    for (size_t slash = path.find(L'\\', 3); slash != std::wstring::npos;
         slash = path.find(L'\\', slash + 1))
        ::CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
    ::CreateDirectoryW(path.c_str(), nullptr);
}

}  // namespace

std::wstring ScreenshotFolder()
{
    // The initializer runs once per process: the first call creates the folders, later calls just
    // return the stored path.
    static const std::wstring folder = [] {
        std::wstring path = WindowsPathFromBuild(TARVOLEN_E2E_SCREENSHOT_DIR) + L"\\cp" +
                            std::to_wstring(::GetACP());
        CreateFolders(path);
        return path;
    }();
    return folder;
}

void SaveScreenshot(const std::wstring& name, const ScreenPicture& picture)
{
    const std::wstring path = ScreenshotFolder() + L"\\" + name + L".bmp";
    if (!picture.SaveBmp(path))
        std::fprintf(stderr, "note: screenshot %ls not written\n", path.c_str());
}

ScreenPicture SettledCapture(const RECT& screenRect)
{
    ScreenPicture picture = ScreenPicture::Capture(screenRect);
    WaitUntil(
        [&] {
            ::Sleep(30);
            ScreenPicture next = ScreenPicture::Capture(screenRect);
            // Compare before the move, which gives up the contents of next. The newer capture is
            // kept even when the two differ, so a timeout still returns the latest one.
            const bool settled = next == picture;
            picture = std::move(next);
            return settled;
        },
        2000);
    return picture;
}

ScreenPicture SettledCapture(HWND hWnd)
{
    return SettledCapture(ScreenRectOf(hWnd));
}

void ProgramTest::SetUp()
{
    StartWatchdog(100);
    // A failed ASSERT leaves SetUp and skips the test body, but TearDown still runs, so Terminate
    // must cope with a program that never started.
    ASSERT_TRUE(program.Start()) << "Tarvolen did not come up: " << TarvolenExePath();
    ASSERT_TRUE(program.SetViewClientSize(kViewWidth, kViewHeight));
}

void ProgramTest::TearDown()
{
    program.Terminate();
}

ScreenPicture ProgramTest::WaitForView(const std::function<bool(const ScreenPicture&)>& accept,
                                       DWORD timeoutMs) const
{
    // First the event: everything that needed painting (a closed box's place, say) has
    // been painted. Then the screen, until it shows that and stops changing.
    program.WaitUntilPainted();
    ScreenPicture picture;
    WaitUntil(
        [&] {
            // The first round compares with an empty picture, so a non-empty capture needs at
            // least one more round to count as settled, even if accept likes it at once.
            ScreenPicture previous = std::move(picture);
            picture = ScreenPicture::CaptureClient(program.View());
            return accept(picture) && picture == previous;
        },
        timeoutMs);
    return picture;
}

HWND ProgramTest::OpenWithCommand(UINT nID, const std::wstring& caption)
{
    // Posted, not sent: a handler that runs a modal dialog returns only when the dialog closes,
    // and a sent message would wait for that.
    program.PostCommand(nID);
    return program.WaitForDialog(caption);
}

void ProgramTest::ExitProgram()
{
    program.PostCommand(ID_APP_EXIT);
    ExpectExitWithCodeZero();
}

void ProgramTest::ExpectExitWithCodeZero()
{
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(10000, &exitCode)) << "the program did not end";
    EXPECT_EQ(exitCode, 0u);
}
