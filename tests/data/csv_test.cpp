// CSV text into grids, and the small support routines beside it.
#include "runner/data/csv.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstring>
#include <string>

#include "runner/data/ds_grid.h"
#include "runner/data/support_routines.h"
#include "runner/platform/murmurhash.h"
#include "tests/support/data_structures.h"
#include "tests/support/file_areas.h"
#include "tests/support/recording_console.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

class Csv : public DataStructureTest {
protected:
    CDS_Grid* Load(const std::string& text) {
        int32_t handle = LoadCSVFromMemory(text.data(), static_cast<int64_t>(text.size()));
        return handle >= 0 ? g_DataStructures.grids.Get(handle) : nullptr;
    }
};

// The process's peak resident size so far, in bytes.
int64_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

// A small file whose first line and line count describe a huge grid: 20,000 commas, then 20,000
// lines of one letter (60 KB) would be 400 million cells, 6.4 GB. It is refused with the limit
// named, and loading it costs little memory; a sparse table of the same kind still loads.
TEST_F(Csv, AGridLargerThanItsTextCanFillIsRefused) {
    FileAreas areas;
    ConsoleCapture consoles;
    std::string bomb = std::string(20000, ',') + "\n";
    for (int i = 0; i < 20000; ++i) bomb += "a\n";
    ASSERT_EQ(bomb.size(), 60001u);
    FileAreas::Write(areas.save + "/bomb.csv", bomb);
    int64_t cells = GridCellsInUse();
    int64_t peak = PeakResidentBytes();
    EXPECT_EQ(LoadCSV("bomb.csv"), -1);
    EXPECT_EQ(GridCellsInUse(), cells);
    EXPECT_LT(PeakResidentBytes() - peak, int64_t{64} << 20) << "the peak grew by less than 64 MB";
    EXPECT_NE(consoles.console.text.find("bomb.csv would be a grid of 20001 x 20001 cells"),
              std::string::npos)
        << consoles.console.text;
    EXPECT_NE(consoles.console.text.find("(at most 480000 cells)"), std::string::npos)
        << consoles.console.text;

    // Tables of the same shape that their text can fill load as before.
    std::string sparse = "id,name,a,b,c,d,e,f,g,h\n";
    for (int i = 0; i < 5000; ++i) sparse += std::to_string(i) + "\n";
    FileAreas::Write(areas.save + "/sparse.csv", sparse);
    int32_t handle = LoadCSV("sparse.csv");
    ASSERT_GE(handle, 0);
    EXPECT_EQ(g_DataStructures.grids.Get(handle)->GetWidth(), 10);
    EXPECT_EQ(g_DataStructures.grids.Get(handle)->GetHeight(), 5001);
}

TEST_F(Csv, LinesFieldsAndQuotes) {
    CDS_Grid* grid = Load("a,b\n1,2,3");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetWidth(), 2);
    EXPECT_EQ(grid->GetHeight(), 2);
    EXPECT_EQ(TextOf(*grid->Cell(1, 1)), "2");  // strings, never numbers; the 3 is dropped

    grid = Load("x,\"y,z\",w");
    ASSERT_EQ(grid->GetWidth(), 3);
    EXPECT_EQ(TextOf(*grid->Cell(1, 0)), "y,z");
    EXPECT_EQ(TextOf(*grid->Cell(2, 0)), "w");

    grid = Load("\"\"\"hi\"\"\",b");
    EXPECT_EQ(TextOf(*grid->Cell(0, 0)), "\"hi\"");

    grid = Load("\r\n\na,b\r\n\r\nc\r\r\n");  // runs of breaks make no empty rows
    ASSERT_EQ(grid->GetHeight(), 2);
    EXPECT_EQ(TextOf(*grid->Cell(0, 1)), "c");
    EXPECT_EQ(grid->Cell(1, 1)->Kind(), VALUE_NUMBER);  // a short row keeps the fresh 0

    grid = Load("p\rq\rr");
    EXPECT_EQ(grid->GetHeight(), 3);
    grid =
        Load(std::string("\xEF\xBB\xBF"
                         "a"));  // a byte-order mark stays in the first cell
    EXPECT_EQ(TextOf(*grid->Cell(0, 0)),
              "\xEF\xBB\xBF"
              "a");

    EXPECT_EQ(LoadCSVFromMemory("\n\r\n", 3), -1);
    EXPECT_EQ(LoadCSVFromMemory("", 0), -1);
    EXPECT_EQ(LoadCSV("no/such/file.csv"), -1);
}

TEST(SupportRoutines, HashesPowersAndPaths) {
    EXPECT_EQ(murmurhash("", 0, 0), 0u);
    EXPECT_EQ(murmurhash("hello", 5, 0), 0x248BFA47u);  // the published reference value
    EXPECT_EQ(murmurhash("hello", 5, 1), 0xBB4ABCADu);
    struct Powers {
        uint32_t n, next, log;
    };
    for (Powers p : {Powers{5, 8, 2}, Powers{8, 8, 3}, Powers{1, 1, 0}, Powers{1024, 1024, 10},
                     Powers{1023, 1024, 9}, Powers{0, 0, 0}, Powers{0x80000001u, 0, 31}}) {
        EXPECT_EQ(NextPowerOfTwo(p.n), p.next) << p.n;
        EXPECT_EQ(FastLog2(p.n), p.log) << p.n;
    }
    struct Path {
        const char* path;
        bool separator;
        const char* folder;
    };
    for (Path p : {Path{"a/b/c.txt", false, "a/b"}, Path{"a/b/c.txt", true, "a/b/"}, Path{"c.txt", true, ""},
                   Path{"a\\b\\c", false, "a\\b"}, Path{"/c", false, ""}, Path{"/c", true, "/"}}) {
        char* folder = ExtractFilePath(p.path, p.separator);
        EXPECT_STREQ(folder, p.folder) << p.path;
        ZVFree(folder);
    }
    EXPECT_FALSE(IsBigEndian());
}

}  // namespace
