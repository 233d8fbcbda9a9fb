// A plain text table for the benchmark's report: columns sized to their widest cell.
#pragma once

#include <string>
#include <vector>

class BenchTable
{
public:
    explicit BenchTable(std::vector<std::string> header) : m_header(std::move(header)) {}

    void AddRow(std::vector<std::string> cells) { m_rows.push_back(std::move(cells)); }

    // Markdown pipe table: the first column left-aligned, the others right-aligned; it reads
    // as a table on the console and pastes into the README as it is.
    std::string Render() const;

private:
    std::vector<std::string> m_header;
    std::vector<std::vector<std::string>> m_rows;
};

// "%.*f" of a number, "-" for NaN or infinity.
std::string Fixed(double value, int decimals);
