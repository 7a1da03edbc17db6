// The high-score list written by games that end at the same time.
#include "frontend/model/scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "temp_folder.h"

namespace {

ScoreEntry Entry(int score) {
    ScoreEntry entry;
    entry.score = score;
    entry.playerType = "Delver";
    entry.ending = "died";
    entry.turns = 10;
    entry.date = "2026-12-26";
    entry.killer = "Stonejaw (12)";
    return entry;
}

TEST(Scores, GamesEndingAtOnceLoseNoEntry) {
    TempFolder folder;
    const std::filesystem::path file = ScoresFile(folder.path);
    constexpr int kWriters = 8;
    constexpr int kEntriesEach = 3;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([&file, writer] {
            for (int i = 0; i < kEntriesEach; ++i) {
                RecordScore(file, Entry(100 + writer * kEntriesEach + i));
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    // Every writer's entry took part: the list holds exactly the best of all of them.
    const std::vector<ScoreEntry> read = ReadScores(file);
    ASSERT_EQ(read.size(), std::min<std::size_t>(kMaxScores, kWriters * kEntriesEach));
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].score, 100 + kWriters * kEntriesEach - 1 - static_cast<int>(i));
    }
    for (const auto& item : std::filesystem::directory_iterator(file.parent_path())) {
        EXPECT_NE(item.path().extension(), ".new") << "a temporary file was left behind";
    }
}

TEST(Scores, NumbersBeyondAnyGameAreLeftOut) {
    TempFolder folder;
    const std::filesystem::path file = ScoresFile(folder.path);
    WriteTextFile(file,
                  "9999999999\tDelver\tdied\t1\t1\t1\t1\t2026-12-26\tX\n"
                  "500000000\tDelver\tdied\t1\t1\t1\t1\t2026-12-26\tX\n"
                  "120\tDelver\tdied\t1\t1\t1\t1\t2026-12-26\tX\n");
    const std::vector<ScoreEntry> read = ReadScores(file);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].score, 120);
}

}  // namespace
