// Pixel scans over screen captures.
#include "PictureReading.h"

std::vector<PixelRun> BlackRunsInRow(const ScreenPicture& picture, int y, int minLength)
{
    std::vector<PixelRun> runs;
    int start = -1;
    // The loop runs one column past the right edge, where black is forced to false, so a run that
    // touches the edge is closed by the same branch as any other.
    for (int x = 0; x <= picture.Width(); ++x)
    {
        const bool black = x < picture.Width() && IsBlack(picture.Pixel(x, y));
        if (black && start < 0)
            start = x;
        if (!black && start >= 0)
        {
            // Here x is the first column after the run: black columns 3 to 7 end at x = 8, have
            // length 5 and are stored as {3, 7}.
            if (x - start >= minLength)
                runs.push_back(PixelRun{start, x - 1});
            start = -1;
        }
    }
    return runs;
}

int CountPixels(const ScreenPicture& picture, const RECT& area, bool (*test)(COLORREF))
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (test(picture.Pixel(x, y)))
                ++count;
    return count;
}

int FigureTopAt(const ScreenPicture& picture, int x, int lowestRow)
{
    int top = -1;
    for (int y = lowestRow; y >= 0; --y)
    {
        const COLORREF colour = picture.Pixel(x, y);
        if (!IsBlack(colour) && !IsGreen(colour))
            break;
        // Moves up only with accepted pixels, so a wrong colour in lowestRow itself leaves -1, and
        // a figure that reaches the upper edge gives 0.
        top = y;
    }
    return top;
}

PixelRun DarkColumns(const ScreenPicture& picture, const RECT& area)
{
    PixelRun columns = {-1, -1};
    for (int x = area.left; x < area.right; ++x)
        for (int y = area.top; y < area.bottom; ++y)
            if (IsDark(picture.Pixel(x, y)))
            {
                if (columns.first < 0)
                    columns.first = x;
                columns.last = x;
                // One dark pixel settles the column. As columns go left to right, the latest one
                // stored is the rightmost.
                break;
            }
    return columns;
}
