// Save names, the list of saves and the turn note beside a save.
#include "frontend/model/save_files.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

// The refused names show the rule from several sides: a path separator, a leading dot, white space
// and punctuation each make a name invalid, while digits, hyphens, underscores and inner dots are
// accepted.
TEST(SaveFiles, ASaveNameCanOnlyNameAFileOfTheSaveFolder) {
    for (const char* name : {"game", "Level-3_run.2", "a", "save.sav"}) {
        EXPECT_TRUE(IsValidSaveName(name)) << name;
    }
    for (const char* name : {"", "../outside", "/etc/passwd", "a/b", ".hidden", "two words",
                             "semi;colon", "quote\"", "tab\t"}) {
        EXPECT_FALSE(IsValidSaveName(name)) << name;
    }
    // Both sides of the limit are tried, so kMaxSaveNameLength is itself still a valid length.
    EXPECT_TRUE(IsValidSaveName(std::string(kMaxSaveNameLength, 'x')));
    EXPECT_FALSE(IsValidSaveName(std::string(kMaxSaveNameLength + 1, 'x')));
}

TEST(SaveFiles, SaveFileForAddsTheExtensionOnce) {
    EXPECT_EQ(SaveFileFor("/saves", "game"), std::filesystem::path("/saves/game.sav"));
    EXPECT_EQ(SaveFileFor("/saves", "game.sav"), std::filesystem::path("/saves/game.sav"));
    // Nothing stands before the dot here, so ".sav" counts as a name without an extension and gets
    // one like any other.
    EXPECT_EQ(SaveFileFor("/saves", ".sav"), std::filesystem::path("/saves/.sav.sav"));
    EXPECT_EQ(AutosaveFile("/game"), std::filesystem::path("/game/data/Games/AutoSaveLast.sav"));
}

TEST(SaveFiles, TheTurnNoteIsReadBackAsWritten) {
    TempFolder folder;
    const std::filesystem::path save = folder / "game.sav";
    // A save without a note reads as turn 0, not as an error.
    EXPECT_EQ(ReadTurnNote(save), 0);
    ASSERT_TRUE(WriteTurnNote(save, {153}));
    EXPECT_EQ(ReadTextFile(TurnNoteFile(save)), "turn 153\n");
    EXPECT_EQ(ReadTurnNote(save), 153);
    // Zero reads the same as a missing note, so this shows that the earlier 153 was replaced.
    ASSERT_TRUE(WriteTurnNote(save, {0}));
    EXPECT_EQ(ReadTurnNote(save), 0);
    // The values go by position: turn, spent, practice, seed, player. The unset seed and the empty
    // player leave no line in the note.
    ASSERT_TRUE(WriteTurnNote(save, {12, 4, true, std::nullopt, ""}));
    EXPECT_EQ(ReadTextFile(TurnNoteFile(save)), "turn 12\nspent 4\npractice\n");
    const TurnNote note = ReadWholeTurnNote(save);
    EXPECT_EQ(note.turn, 12);
    EXPECT_EQ(note.spent, 4);
    EXPECT_TRUE(note.practice);
    EXPECT_EQ(SaveSummary(note), "turn 12, practice");

    // The seed and the player type, for the list of saves; a type that is no word is left out.
    ASSERT_TRUE(WriteTurnNote(save, {7, 0, false, 42, "Delver"}));
    EXPECT_EQ(ReadTextFile(TurnNoteFile(save)), "turn 7\nseed 42\nplayer Delver\n");
    const TurnNote named = ReadWholeTurnNote(save);
    EXPECT_EQ(named.seed, 42);
    EXPECT_EQ(named.player, "Delver");
    EXPECT_EQ(SaveSummary(named), "turn 7, Delver, seed 42");
    // Written as it stands, this type would add a line "spent 3" that reads back as points spent.
    // The whole type is dropped, not just cut at the line break, and the write still succeeds.
    ASSERT_TRUE(WriteTurnNote(save, {7, 0, false, std::nullopt, "Old Delver\nspent 3"}));
    EXPECT_EQ(ReadTextFile(TurnNoteFile(save)), "turn 7\n");
}

TEST(SaveFiles, AnUnreadableTurnNoteCountsAsTurnZero) {
    TempFolder folder;
    const std::filesystem::path save = folder / "game.sav";
    // The word and its number are both needed, and the number must be neither negative nor too
    // large: 99999999999 does not fit a 32-bit int.
    for (const char* text : {"", "turn", "turn -4\n", "turn x\n", "153\n", "turn 99999999999\n"}) {
        WriteTextFile(TurnNoteFile(save), text);
        EXPECT_EQ(ReadTurnNote(save), 0) << text;
    }
    // The folder of the save is not created for the note; the write fails instead.
    EXPECT_FALSE(WriteTurnNote(folder / "no-folder/game.sav", {1}));
}

TEST(SaveFiles, ListSavesGivesTheNewestSaveFirstAndNothingElse) {
    TempFolder folder;
    const auto now = std::filesystem::file_time_type::clock::now();
    const char* names[] = {"old", "newest", "middle"};
    for (int i = 0; i < 3; ++i) {
        WriteTextFile(folder / (std::string(names[i]) + ".sav"), "(Workarea)");
    }
    // The times are set by hand because files written in quick succession may share one. The
    // expected order is neither the order of writing nor the alphabetical one, so only sorting by
    // time gives it.
    std::filesystem::last_write_time(folder / "old.sav", now - std::chrono::hours(2));
    std::filesystem::last_write_time(folder / "middle.sav", now - std::chrono::hours(1));
    std::filesystem::last_write_time(folder / "newest.sav", now);
    WriteTurnNote(folder / "old.sav", {3});
    WriteTextFile(folder / "Death-20250101-120000.txt", "You have died.");
    // A folder with the right extension must not be listed, so the name alone does not make a
    // save.
    std::filesystem::create_directories(folder / "folder.sav");

    std::vector<std::string> listed;
    for (const SaveEntry& entry : ListSaves(folder.path)) {
        listed.push_back(entry.name);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"newest", "middle", "old"}));
    EXPECT_TRUE(ListSaves(folder / "missing").empty());
}

}  // namespace
