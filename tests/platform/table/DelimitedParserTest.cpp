/*
 * Checks firstValuesOfLines. It splits a file only at CR LF and returns each line's first
 * comma-separated value, cut to the caller's width. Quoting is optional, leading blanks are
 * skipped, and a final 0x1A end mark is ignored.
 */
#include <gtest/gtest.h>

#include "platform/table/DelimitedParser.h"

namespace griv::table {
namespace {

using Names = std::vector<std::string>;

TEST(DelimitedParser, FirstValueOfEveryLine) {
    using namespace std::string_literals;
    // Only CR LF ends a line, so a lone LF or CR stays in the value. Only spaces are skipped
    // before a value. Inside quotes, commas are data, bytes after the closing quote are dropped up
    // to the comma, and an unclosed quote runs to the line end.
    const struct {
        const char* what;
        std::string file;
        Names names;
    } cases[] = {
        {"the two-line example", "Rossi Mario,12\r\n\"Bianchi, Anna\",7\r\n", {"Rossi Mario", "Bianchi, Anna"}},
        {"last line without a line end", "Rossi\r\nVerdi,3", {"Rossi", "Verdi"}},
        {"LF alone is a byte of the value", "Alberto Rossi\nBianchi Carlo\nVerdi\n", {"Alberto Rossi\nBianch"}},
        {"LF-only lines up to the first comma", "Rossi\nBianchi,3\nVerdi\n", {"Rossi\nBianchi"}},
        {"CR alone is a byte of the value", "Rossi\rBianchi\r\nVerdi\r", {"Rossi\rBianchi", "Verdi\r"}},
        {"a name longer than 20", "Abcdefghijklmnopqrstuvwxyz,5\r\nNext\r\n", {"Abcdefghijklmnopqrst", "Next"}},
        {"leading blanks skipped", "   Rossi,1\r\n", {"Rossi"}},
        {"blanks before the comma stay", "Rossi  ,1\r\n", {"Rossi  "}},
        {"a tab is not a blank", "\tRossi,1\r\n", {"\tRossi"}},
        {"quoted with commas and blanks", "   \"  Rossi, Mario\"  ,3\r\n", {"  Rossi, Mario"}},
        {"bytes after the closing quote dropped", "\"Rossi\"xyz,3\r\n", {"Rossi"}},
        {"a quote inside an unquoted value", "Ros\"si\",3\r\n", {"Ros\"si\""}},
        {"a quote never closed runs to the line end", "\"Rossi, Mario\r\nVerdi\r\n", {"Rossi, Mario", "Verdi"}},
        {"a long unclosed quote is cut", "\"Rossi, Mario, Giuseppe, Verdi\r\n", {"Rossi, Mario, Giusep"}},
        {"a quoted value longer than 20", "\"Abcdefghijklmnopqrstuvwxyz\"\r\n", {"Abcdefghijklmnopqrst"}},
        {"two empty lines", "\r\n\r\n", {"", ""}},
        {"a line of blanks", "Rossi\r\n    \r\nVerdi", {"Rossi", "", "Verdi"}},
        {"a line beginning with a comma", ",Rossi\r\n", {""}},
        {"an empty pair of quotes", "\"\",Rossi\r\n", {""}},
        {"CR LF and a final 0x1A", "Rossi\r\nVerdi\r\n\x1A", {"Rossi", "Verdi"}},
        {"a final 0x1A without a line end", "Rossi\x1A", {"Rossi"}},
        {"only the very last 0x1A is ignored", "Rossi\x1A\x1A", {"Rossi\x1A"}},
        {"0x1A elsewhere is data", "Ro\x1Assi\r\n", {"Ro\x1Assi"}},
        {"empty file", "", {}},
        {"only the end mark", "\x1A", {}},
        {"only a line end", "\r\n", {""}},
        {"zero bytes are data", "Ro\0ssi,1"s, {"Ro\0ssi"s}},
        {"the players' report", "\r\n Rossi Mario          \r\n Verdi Luca           \x1A",
         {"", "Rossi Mario         ", "Verdi Luca          "}},
    };
    // An empty file, or one holding only the end mark, gives no values, while a single CR LF gives
    // one empty value; a last line without a line end still counts.
    for (const auto& c : cases) EXPECT_EQ(firstValuesOfLines(c.file, 20), c.names) << c.what;
}

TEST(DelimitedParser, LinesOfAnyLength) {
    const std::string file = std::string(100000, 'x') + "\r\n\"" + std::string(50000, ',') + "\"\r\nEnd";
    // Lines far longer than the width are cut to it, quoted or not, and the line after them is
    // still found.
    EXPECT_EQ(firstValuesOfLines(file, 20), (Names{std::string(20, 'x'), std::string(20, ','), "End"}));
}

TEST(DelimitedParser, WidthIsTheCallers) {
    EXPECT_EQ(firstValuesOfLines("Rossi Mario,1\r\n", 5), Names{"Rossi"});
    // A width of 0 still yields one value per line, and each value is empty.
    EXPECT_EQ(firstValuesOfLines("Rossi Mario,1\r\n", 0), Names{""});
}

}  // namespace
}  // namespace griv::table
