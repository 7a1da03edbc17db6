// Every input of the fuzz targets' seed and regression corpora, replayed through the same checks
// the fuzz targets run, so a fault the fuzzer found stays fixed in the normal and asan builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "platform/fuzz_seam.h"

namespace {

std::filesystem::path FuzzFolder() {
    const char* source = std::getenv("DROVA_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "fuzz";
}

std::string ReadInput(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The inputs of one target, seeds and regressions, in a fixed order.
std::vector<std::filesystem::path> InputsOf(const std::string& target) {
    std::vector<std::filesystem::path> inputs;
    for (const char* corpus : {"corpus", "regressions"}) {
        const std::filesystem::path folder = FuzzFolder() / corpus / target;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

}  // namespace

// Test names show the target, not the bytes of the parameter.
void PrintTo(const NamedCheck& target, std::ostream* out) {
    *out << target.name;
}

namespace {

// With the fuzz targets' shortcuts, so every input runs as it ran when it was found, and the
// whole check on every input.
class RegressionReplay : public ::testing::TestWithParam<NamedCheck> {
protected:
    void SetUp() override { platform::UseFuzzShortcuts(true); }
    void TearDown() override { platform::UseFuzzShortcuts(false); }
};

TEST_P(RegressionReplay, EveryInputKeepsTheProperties) {
    const NamedCheck& target = GetParam();
    const std::vector<std::filesystem::path> inputs = InputsOf(target.name);
    ASSERT_FALSE(inputs.empty()) << "no seeds for " << target.name << " in " << FuzzFolder();
    for (const std::filesystem::path& input : inputs) {
        EXPECT_EQ(target.check(ReadInput(input), Depth::kWhole), "") << input;
    }
}

INSTANTIATE_TEST_SUITE_P(FuzzTargets, RegressionReplay, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
