// The result table: one entry per bar of the chart, and the count of valid entries.
#pragma once

// One bar of the chart: its rate and the two text lines printed under it.
// The constructor leaves the fields unset on purpose: no reader looks at an entry
// before a test has written all three.
class CResultEntry
{
public:
    CResultEntry() {}
    virtual ~CResultEntry() {}

    char m_szRate[100];     // second line: the formatted rate (Windows-1250)
    char m_szCaption[100];  // first line: what was measured, or the time taken
    float m_fRate;          // MB/s, rounded to single precision; the bar's height
};

const int kResultCapacity = 100;

// A test's hold on the table that its caller owns (the view keeps the entries and the
// count as members of its own). Entries are reached by index through Entry(), which has
// no entry to give past the last one, so no writer can run off the end of the array.
class ResultTable
{
public:
    ResultTable(CResultEntry (&entries)[kResultCapacity], int& count)
        : m_entries(entries), m_count(count) {}

    int Count() const { return m_count; }
    // The count always stays within 0 .. kResultCapacity.
    void SetCount(int count)
    {
        m_count = count < 0 ? 0 : (count > kResultCapacity ? kResultCapacity : count);
    }

    // The entry at index, or nullptr outside 0 .. kResultCapacity - 1.
    CResultEntry* Entry(int index)
    {
        return (index >= 0 && index < kResultCapacity) ? &m_entries[index] : nullptr;
    }
    const CResultEntry* Entry(int index) const
    {
        return (index >= 0 && index < kResultCapacity) ? &m_entries[index] : nullptr;
    }

private:
    CResultEntry (&m_entries)[kResultCapacity];
    int& m_count;
};
