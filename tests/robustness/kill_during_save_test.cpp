// A process killed with SIGKILL in the middle of saving a large game: the save file is then the
// previous save or the complete new one, never a part.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "DrovaCore.h"
#include "robustness_fixture.h"

namespace {

constexpr int kLargeGameBots = 3000;
// Kill times after the child began saving: early, mid-write and late for a save of this size.
constexpr int kKillAfterMicroseconds[] = {0, 500, 2000, 5000, 12000, 30000};

class KillDuringSave : public BigGame {
protected:
    void SetUp() override {
        BigGame::SetUp();
        for (int bot = kBigGameBots; bot < kLargeGameBots; ++bot) {
            ASSERT_NE(theGame.SpawnBot(), nullptr);
        }
    }
};

// The child saves its (changed) game once to a side file, then over the target again and again
// until it is killed.
[[noreturn]] void SaveUntilKilled(const std::string& target, const std::string& ready) {
    ProcessTurn("");
    if (SaveGame(ready.c_str()) != 0) {
        _exit(2);
    }
    for (;;) {
        SaveGame(target.c_str());
    }
}

TEST_F(KillDuringSave, TheFileIsTheOldSaveOrTheNewOne) {
    const std::string target = folder.File("data/Games/large.sav");
    const std::string ready = folder.File("data/Games/new.sav");
    ASSERT_EQ(SaveGame(target.c_str()), 0);
    const std::string previous = folder.Read("data/Games/large.sav");
    ASSERT_GT(previous.size(), 500'000u) << "a save large enough to be killed part-way";
    for (const int delay : kKillAfterMicroseconds) {
        ASSERT_EQ(SaveGame(target.c_str()), 0);  // back to the previous save
        std::filesystem::remove(ready);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveUntilKilled(target, ready);
        }
        while (!folder.Exists("data/Games/new.sav")) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
        const std::string now = folder.Read("data/Games/large.sav");
        const std::string complete = folder.Read("data/Games/new.sav");
        ASSERT_NE(complete, previous);
        EXPECT_TRUE(now == previous || now == complete)
            << "killed after " << delay << " us: a file of " << now.size() << " bytes";
        // The killed process leaves its temporary file; it is not the save and is removed here.
        for (const std::string& left : TemporaryFilesBeside(target)) {
            std::filesystem::remove(left);
        }
    }
}

}  // namespace
