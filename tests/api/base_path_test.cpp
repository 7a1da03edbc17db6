// The base path: data is found beside the library, whatever the front end's current folder.
#include <gtest/gtest.h>

#include "DrovaCore.h"
#include "library_fixture.h"

namespace fs = std::filesystem;

namespace {

class BasePath : public LibraryFixture {
protected:
    void SetUp() override {
        MakeGameDirectory(
            {.configFiles = {{"setup.cfg", "[Settings]\nGridSize=7\nUserTemplate=Orc\n"}}});
        // A decoy game directory: a library that read its data from the current folder would
        // find these settings.
        elsewhere = Root() / "elsewhere";
        WriteTextFile(elsewhere / "data/cfg/setup.cfg",
                      "[Settings]\nGridSize=3\nUserTemplate=Decoy\n");
    }

    void ExpectSettingsOfTheGameDirectory() {
        char name[DROVACORE_USER_TEMPLATE_CAPACITY] = "";
        EXPECT_EQ(Symbol<DrovaGetSettingFn>("GetSetting")(name), 7);
        EXPECT_STREQ(name, "Orc");
        char path[DROVACORE_PATH_CAPACITY] = "";
        Symbol<DrovaGetDataPathFn>("GetDataPath")(path);
        EXPECT_EQ(path, (GameDir() / "data").string());
    }

    fs::path elsewhere;
};

TEST_F(BasePath, IsTheLibrarysFolderWhenLoadedFromAnotherFolder) {
    fs::current_path(elsewhere);
    Load();
    ExpectSettingsOfTheGameDirectory();
}

TEST_F(BasePath, StaysTheLibrarysFolderWhenLoadedByARelativeNameAndTheFolderChanges) {
    fs::current_path(Root());
    Load("game/libDrovaCore.so");
    fs::current_path(elsewhere);
    ExpectSettingsOfTheGameDirectory();
}

}  // namespace
