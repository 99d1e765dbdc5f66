// Turns the figures the benchmarks wrote (SORABEL_BENCH_TSV, see figures.h)
// into one table with aligned columns, in Markdown.
//   figure_table <figures.tsv>
#include "bench/figures.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using Row = std::vector<std::string>;

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <figures.tsv>\n";
        return 2;
    }
    std::vector<Row> rows = {{"Figure", "Value", "Floor", "Floor value", "Ratio", "Goal", "Met"}};
    std::ifstream in(argv[1]);
    for (std::string line; std::getline(in, line);) {
        Row row;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');)
            row.push_back(field);
        row.resize(7);
        if (!row[4].empty())
            row[4] += " x";
        rows.push_back(row);
    }
    std::vector<int> widths(7, 0);
    for (const Row &row : rows)
        for (size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], sorabel::bench::displayWidth(row[c]));
    // Figures are right-aligned, names left-aligned.
    auto cell = [&](const std::string &text, size_t c) {
        const std::string fill(widths[c] - sorabel::bench::displayWidth(text), ' ');
        const bool right = c == 1 || c == 3 || c == 4;
        return right ? fill + text : text + fill;
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string line = "|";
        for (size_t c = 0; c < 7; ++c)
            line += " " + cell(rows[r][c], c) + " |";
        std::cout << line << "\n";
        if (r == 0) {
            std::string rule = "|";
            for (size_t c = 0; c < 7; ++c) {
                const bool right = c == 1 || c == 3 || c == 4;
                rule += right ? " " + std::string(widths[c] - 1, '-') + ": |"
                              : " " + std::string(widths[c], '-') + " |";
            }
            std::cout << rule << "\n";
        }
    }
    return 0;
}
