// A file opened and saved again, line by line with the line ends it had,
// comes back byte for byte: astral characters, NUL bytes and every kind of
// line end included.
#include "TestHelpers.h"

#include "app/TextFile.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TextFileRoundTrip, FilesSaveBackByteForByte)
{
    const std::vector<std::pair<const char*, std::string>> files = {
        {"UTF-8", "\xEF\xBB\xBF" + Bytes("a,\xF0\x9F\x98\x80,\xC3\xA9\r\nNUL \0 here\rlast\nno end \xE2\x82\xAC")},
        {"UTF-8 ending in a line end", "\xEF\xBB\xBF"
                                       "x\r\n"},
        {"UTF-8 mark only", "\xEF\xBB\xBF"},
        {"UTF-8 lone surrogate in three bytes", "\xEF\xBB\xBF"
                                                "\xED\xA0\xBD"},
        {"UTF-16LE", "\xFF\xFE" + Bytes("a\0\r\0\n\0\x3D\xD8\x00\xDE\0\0\r\0\x3D\xD8")},
        {"UTF-16BE", "\xFE\xFF" + Bytes("\0a\0\n\xD8\x3D\xDE\x00\0\r\0\r")},
        {"ANSI", Bytes("caf\xE9,\x80\r\nNUL\0\n\rz")},
        {"UTF-8 without a mark", "a\r\nZ\xC3\xBCrich,voil\xC3\xA0\r\n\xF0\x9F\x98\x80 \xE2\x82\xAC\n"},
        {"empty", ""},
    };
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.first);
        const std::wstring source = TempFilePath(L"source.csv");
        const std::wstring copy = TempFilePath(L"copy.csv");
        WriteFileBytes(source, f.second);
        {
            // Without a mark the lines decide the encoding: it is known once
            // they are read.
            CTextFileRead in(source.c_str());
            std::vector<CString> lines;
            CString line;
            while (in.ReadLine(line))
                lines.push_back(line + CTextFileRead::GetLineEndText(in.GetLineEnd()));
            CTextFileWrite out(copy.c_str(), in.GetEncoding());
            for (const CString& text : lines)
                out.Write(text);
            EXPECT_FALSE(out.IsDefaultCharUsed());
        }
        EXPECT_EQ(HexBytes(f.second), HexBytes(ReadFileBytes(copy)));
        ::DeleteFileW(source.c_str());
        ::DeleteFileW(copy.c_str());
    }
}
