// Rendering the benchmark's tables.
#include "bench/BenchTable.h"

#include <algorithm>

#include "report/NumberText.h"

std::string BenchTable::Render() const
{
    // One width per header column, at least 3; cells beyond the header's columns are neither
    // measured nor printed.
    std::vector<size_t> widths(m_header.size(), 3);
    auto measure = [&](const std::vector<std::string>& row) {
        for (size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    };
    measure(m_header);
    for (const auto& row : m_rows)
        measure(row);

    auto line = [&](const std::vector<std::string>& row) {
        std::string out = "|";
        for (size_t i = 0; i < widths.size(); ++i) {
            // A row shorter than the header gets blank cells, so its bars still line up.
            const std::string cell = i < row.size() ? row[i] : std::string();
            // Every row must be measured before this: a cell wider than its column would wrap the
            // unsigned subtraction.
            const std::string pad(widths[i] - cell.size(), ' ');
            out += " " + (i == 0 ? cell + pad : pad + cell) + " |";
        }
        return out + "\n";
    };
    std::string out = line(m_header);
    out += "|";
    // Width + 1 dashes and one colon fill the width + 2 characters of a padded cell: width 3 gives
    // ":----|" first, then "----:|".
    for (size_t i = 0; i < widths.size(); ++i)
        out += (i == 0 ? ":" : "") + std::string(widths[i] + 1, '-') + (i == 0 ? "|" : ":|");
    out += "\n";
    for (const auto& row : m_rows)
        out += line(row);
    return out;
}

std::string Fixed(double value, int decimals)
{
    return FixedText(value, decimals, "-");
}
