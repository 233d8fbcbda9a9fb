// Text of report values: labelled lines and aligned tables.
#include "report/TextWriter.h"

#include <algorithm>

#include "report/NumberText.h"

// Turns report values into text; labelled lines and table cells both get theirs from TextValue.
// The table is made in two passes, since no cell can be padded before the widest one of its column
// is known: the first converts cells and measures, the second pads, joins and trims. Widths count
// bytes of UTF-8, so a character of two bytes takes two places.
std::string TextValue(const ReportValue& value, const char* separator)
{
    switch (value.kind) {
    case ReportValue::Kind::Bool:   return value.boolean ? "true" : "false";
    case ReportValue::Kind::Whole:  return std::to_string(value.whole);
    case ReportValue::Kind::Number: return FixedText(value.number, value.decimals, "-");
    case ReportValue::Kind::Text:   return value.text;
    case ReportValue::Kind::Array: {
        std::string out;
        // Inner arrays use the same separator, so [[1, 2], [3]] joined by "," reads "1,2,3".
        for (size_t i = 0; i < value.items.size(); ++i)
            out += (i > 0 ? separator : "") + TextValue(value.items[i], separator);
        return out;
    }
    default:
        return "-";
    }
}

std::string LabelledLine(const std::string& label, size_t width, const ReportValue& value,
                         const char* separator)
{
    const std::string pad(label.size() < width ? width - label.size() : 0, ' ');
    return label + pad + " " + TextValue(value, separator) + "\n";
}

std::string WriteTextTable(const TextTable& table)
{
    std::vector<std::vector<std::string>> cells;
    std::vector<size_t> widths;
    for (const TextColumn& column : table.columns)
        widths.push_back(column.width);
    for (const auto& row : table.rows) {
        cells.emplace_back();
        // Cells past the last column are dropped; a shorter row just ends early.
        for (size_t c = 0; c < row.size() && c < widths.size(); ++c) {
            cells.back().push_back(TextValue(row[c]));
            if (table.columns[c].fitWidest)
                widths[c] = std::max(widths[c], cells.back().back().size());
        }
    }
    std::string out;
    for (const auto& row : cells) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            // Compared before subtracting: in a column that does not widen, a longer cell would
            // wrap the unsigned difference.
            const std::string pad(widths[c] > row[c].size() ? widths[c] - row[c].size() : 0, ' ');
            const bool left = table.columns[c].align == TextColumn::Align::Left;
            line += (c > 0 ? table.gap : "") + (left ? row[c] + pad : pad + row[c]);
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + "\n";
    }
    return out;
}
