// The module's own file name and its load and unload hooks.
#include "platform/module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

TEST(ModuleTest, FileNameOfCodeInTheProgramIsTheProgram) {
    std::string name = platform::ModuleFileName(nullptr);
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(std::filesystem::path(name).is_absolute());
    EXPECT_TRUE(std::filesystem::equivalent(name, "/proc/self/exe"));
}

std::vector<unsigned> hookReasons;

int RecordingEntry(void* module, unsigned reason) {
    EXPECT_EQ(module, nullptr);
    hookReasons.push_back(reason);
    return 1;
}

TEST(ModuleTest, HookAttachesWhenMadeAndDetachesWhenGone) {
    hookReasons.clear();
    {
        platform::LibraryHook hook(&RecordingEntry);
        EXPECT_EQ(hookReasons, std::vector<unsigned>{platform::kProcessAttach});
    }
    EXPECT_EQ(hookReasons,
              (std::vector<unsigned>{platform::kProcessAttach, platform::kProcessDetach}));
    platform::LibraryHook withoutEntry(nullptr);  // does nothing, and does not crash
}

// Loads the probe library under a name relative to the current folder, as a front end started
// in the game folder may, and changes folder afterwards.
class ProbeLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(DROVA_PLATFORM_PROBE, folder.File("libprobe.so"));
        std::filesystem::path earlier = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
        handle = dlopen("./libprobe.so", RTLD_NOW | RTLD_LOCAL);
        std::filesystem::current_path(earlier);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override {
        if (handle != nullptr) {
            dlclose(handle);
        }
    }

    TempFolder folder;
    void* handle = nullptr;
};

TEST_F(ProbeLibraryTest, FileNameIsTheAbsolutePathOfTheLibrary) {
    using Probe = int (*)(char*, int);
    auto probe = reinterpret_cast<Probe>(dlsym(handle, "ProbeModuleFileName"));
    ASSERT_NE(probe, nullptr);
    char name[1024];
    ASSERT_GT(probe(name, sizeof name), 0);
    EXPECT_EQ(std::string(name), folder.File("libprobe.so"));
}

TEST_F(ProbeLibraryTest, HooksRunAtLoadAndAtUnload) {
    const std::string events = folder.File("libprobe.so.events");
    EXPECT_EQ(ReadTextFile(events), "attach\n");
    ASSERT_EQ(dlclose(handle), 0);
    handle = nullptr;
    // Really unloaded, not only released: detach has run and the library is gone.
    EXPECT_EQ(ReadTextFile(events), "attach\ndetach\n");
    EXPECT_EQ(dlopen(folder.File("libprobe.so").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

}  // namespace
