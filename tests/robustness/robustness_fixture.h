// A game of some hundred creatures in a folder of its own, for the tests that write its files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "checks/check_folder.h"
#include "core/lifetime.h"
#include "game/main_game.h"
#include "platform/fault_seam.h"

inline constexpr int kBigGameBots = 300;

class BigGame : public ::testing::Test {
protected:
    void SetUp() override {
        savedBasePath = basePath;
        folder.Setup();
        for (int bot = 0; bot < kBigGameBots; ++bot) {
            ASSERT_NE(theGame.SpawnBot(), nullptr);
        }
    }

    void TearDown() override {
        platform::FailFileStep(0);
        theGame.Reset();
        basePath = savedBasePath;
    }

    // The files beside file that are left of its temporary files.
    static std::vector<std::string> TemporaryFilesBeside(const std::string& file) {
        const std::filesystem::path path(file);
        const std::string prefix = path.filename().string() + ".tmp";
        std::vector<std::string> left;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
            if (entry.path().filename().string().starts_with(prefix)) {
                left.push_back(entry.path().string());
            }
        }
        return left;
    }

    CheckFolder folder{"robustness"};

private:
    std::string savedBasePath;
};
