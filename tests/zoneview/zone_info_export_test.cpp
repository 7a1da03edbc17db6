// Tests of the GenZoneInfo export: the file it writes and its result.
#include <filesystem>
#include <iterator>
#include <string>

#include "DrovaCore.h"
#include "zone_fixture.h"
#include "zone_info_schema.h"
#include "zoneview/zone_info.h"

namespace {

class GenZoneInfoTest : public ZoneFixture {
protected:
    std::filesystem::path DocumentFile() const { return folder / DROVACORE_ZONE_INFO_FILE; }

    std::string WrittenDocument() const { return ReadTextFile(DocumentFile()); }
};

TEST_F(GenZoneInfoTest, WithoutAGameWritesTheEmptyDocument) {
    EXPECT_EQ(GenZoneInfo(), 0);
    EXPECT_EQ(WrittenDocument(),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZoneInfo></ZoneInfo>\n");
}

TEST_F(GenZoneInfoTest, WritesTheDocumentOfTheRunningGameOverTheLastOne) {
    MakeWorld("(Workarea (5 5 5))");
    AddPlayer("Hero", "(LifePoints 9)(Vision 1)", 2, 2, 2);
    WriteTextFile(DocumentFile(), "an older, longer document than the new one will be");

    EXPECT_EQ(GenZoneInfo(), 0);
    EXPECT_EQ(WrittenDocument(), ZoneInfoDocument(theGame));
    EXPECT_VALID_ZONE_INFO(WrittenDocument());
    // Nothing but the document is left in the folder: the temporary file was renamed.
    const auto entries =
        std::distance(std::filesystem::directory_iterator(DocumentFile().parent_path()),
                      std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

TEST_F(GenZoneInfoTest, ReportsADocumentThatCannotBeWritten) {
    MakeWorld("(Workarea (5 5 5))");
    AddPlayer("Hero", "(LifePoints 9)", 2, 2, 2);
    // A regular file where the data/tmp folder should be.
    WriteTextFile(folder / "data/tmp", "not a folder");

    EXPECT_EQ(GenZoneInfo(), 1);
    EXPECT_FALSE(std::filesystem::is_directory(folder / "data/tmp"));
}

}  // namespace
