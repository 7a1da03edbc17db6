// The Windows side of the platform layer under the system's own functions: the behaviour table
// of the private-profile functions (shared with tests/platform/profile_test.cpp), replacing
// whole files and the module's own file name. Prints each failure and a closing
// "N passed, N failed" line.
#include <process.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/module.h"
#include "platform/profile.h"
#include "profile_cases.h"

namespace {

using namespace profile_cases;

// Both counters are changed only in Check and read at the end of main, where failed decides the
// exit code. A failed check is counted and printed, and the run goes on, so one run reports all
// differences.
int passed = 0;
int failed = 0;

// Line ends and other control characters shown, so that a failure says what differs.
std::string Visible(const std::string& text) {
    std::string shown;
    for (char c : text) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            shown += c;
        }
    }
    return shown;
}

void Check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAILED: %s\n", what.c_str());
}

// Compares whole std::string values, so a NUL inside either text doesn't cut the comparison short.
void CheckText(const std::string& actual, const std::string& expected, const std::string& what) {
    Check(actual == expected,
          what + ": got \"" + Visible(actual) + "\", expected \"" + Visible(expected) + "\"");
}

// Binary mode keeps CR LF as two bytes, which the line end checks rely on. A file that can't be
// opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the contents are in the file
// before the next call reads it. The folder must exist already: a stream doesn't make one.
void WriteFile(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary) << contents;
}

// The names of everything directly in folder, sorted, each followed by a blank.
std::string Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives its entries in no fixed order, so the names are sorted before
    // they are compared with a literal.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        text += name + " ";
    }
    return text;
}

// The text with every CR LF taken as LF; false in ok when a line ends with LF alone.
std::string WithLfLineEnds(const std::string& text, bool& ok) {
    std::string lf;
    ok = true;
    // For example, "a\r\nb\n" becomes "a\nb\n" with ok false, because the second LF has no CR
    // before it. A CR without a following LF stays in the text, and a text without line ends
    // leaves ok true.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Only the CR is dropped here. The LF is added in the next round, where the CR before
            // it in text keeps ok true.
            continue;
        }
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            ok = false;
        }
        lf += text[i];
    }
    return lf;
}

// Every case gets a file of its own: the system may keep a file it has read in memory for as
// long as its time stamp stays the same.
class CaseFiles {
public:
    explicit CaseFiles(std::filesystem::path folder) : folder(std::move(folder)) {}
    // Hands out a new name, starting with case1.cfg, but creates nothing. Callers that want an
    // existing file write it themselves; the others get a missing file.
    std::filesystem::path Next() { return folder / ("case" + std::to_string(++count) + ".cfg"); }

private:
    std::filesystem::path folder;
    int count = 0;
};

std::string Read(const char* section, const char* key, const char* def, std::size_t capacity,
                 const std::string& file, const std::string& what) {
    // One byte more than the function is told about, all filled with '#', so that a terminator
    // found afterwards was written by the call and not left from the start.
    std::vector<char> buffer(capacity + 1, '#');
    const std::size_t copied =
        platform::GetPrivateProfileString(section, key, def, buffer.data(), capacity, file.c_str());
    // The bound is tested first, so buffer[copied] is read only when it lies within the buffer.
    // With capacity 64 at most 63 characters may be reported, leaving room for the terminator.
    Check(copied < std::max<std::size_t>(capacity, 1) && buffer[copied] == '\0',
          what + ": count and terminator");
    // Built from the reported count rather than up to the first NUL, so a result with NULs inside
    // is compared in full.
    return std::string(buffer.data(), copied);
}

void CheckReads(CaseFiles& files) {
    for (const ReadCase& c : kReadCases) {
        const std::string file = files.Next().string();
        WriteFile(file, c.contents);
        // A case can carry a separate result for the system's own functions; kSame means that the
        // shared expectation holds here too.
        const char* expected = c.onWindows != kSame ? c.onWindows : c.expected;
        CheckText(Read(c.section, c.key, c.def, c.capacity, file, c.what), expected,
                  std::string("read: ") + c.what);
    }
    // Nothing is written under this name, so the default must come back. Its trailing blanks are
    // dropped: "dflt  " reads as "dflt".
    const std::string missing = files.Next().string();
    CheckText(Read("S", "K", "dflt  ", 64, missing, "missing file"), "dflt", "missing file");
    CheckText(Read("S", "K", "dflt", 64, "", "no file"), "dflt", "no file");
    Check(platform::GetPrivateProfileInt("S", "K", 7, missing.c_str()) == 7, "int, missing file");
    Check(platform::GetPrivateProfileInt("S", "K", 7, nullptr) == 7, "int, no file");
}

void CheckCapacityZero(CaseFiles& files) {
    const std::string file = files.Next().string();
    WriteFile(file, "[S]\nK=abc\n");
    // Capacity 0 leaves no room even for a terminator, so the three marks must survive the call.
    // The literal's own NUL in the fourth byte ends the comparison.
    char buffer[4] = "###";
    Check(platform::GetPrivateProfileString("S", "K", "", buffer, 0, file.c_str()) == 0 &&
              std::string(buffer) == "###",
          "capacity 0 copies nothing");
    Check(platform::GetPrivateProfileString("S", "K", "", nullptr, 10, file.c_str()) == 0,
          "null buffer copies nothing");
}

void CheckIntegers(CaseFiles& files) {
    for (const IntCase& c : kIntCases) {
        const std::string file = files.Next().string();
        WriteFile(file, c.contents);
        const int value = platform::GetPrivateProfileInt("s", "k", 7, file.c_str());
        Check(value == c.onWindows, "int: " + Visible(c.contents) + " gave " +
                                        std::to_string(value) + ", expected " +
                                        std::to_string(c.onWindows));
        // The same contents go through a ProfileSnapshot as well, so that both ways of reading an
        // integer are held to the same number.
        Check(platform::ProfileSnapshot(file.c_str()).Int("s", "k", 7) == c.onWindows,
              "snapshot int: " + Visible(c.contents));
    }
}

void CheckWrites(CaseFiles& files) {
    for (const WriteCase& c : kWriteCases) {
        const std::filesystem::path file = files.Next();
        const std::string what = std::string("write: ") + c.what;
        // A case without earlier contents starts with no file at all, and the write has to create
        // it.
        if (c.before != nullptr) {
            WriteFile(file, c.before);
        }
        Check(platform::WritePrivateProfileString(c.section, c.key, c.value, file.string().c_str()),
              what + ": reported as written");
        // Line ends are judged apart from the contents: WithLfLineEnds sets crLf, and the expected
        // texts in the table can then use plain LF.
        bool crLf = false;
        const std::string written = WithLfLineEnds(ReadFile(file), crLf);
        Check(crLf, what + ": CR LF line ends");
        CheckText(written, c.onWindows != kSame ? c.onWindows : c.after, what);
    }
}

void CheckReadBack(CaseFiles& files) {
    const std::string file = files.Next().string();
    // All values go to the same key of one file, so from the second round on each write replaces
    // an earlier value. The default "-" shows up in the message if the key isn't found.
    for (const char* value : kReadBackValues) {
        const std::string what = std::string("read back \"") + value + "\"";
        Check(platform::WritePrivateProfileString("Settings", "UserTemplate", value, file.c_str()),
              what + ": written");
        CheckText(Read("Settings", "UserTemplate", "-", 64, file, what), value, what);
    }
    // The write has to come first in the condition, and the default 0 differs from -12, so a
    // missing key can't pass as a success.
    Check(platform::WritePrivateProfileString("Settings", "GridSize", "-12", file.c_str()) &&
              platform::GetPrivateProfileInt("Settings", "GridSize", 0, file.c_str()) == -12,
          "read back -12");

    const std::string injected = files.Next().string();
    Check(platform::WritePrivateProfileString("Settings", "UserTemplate", kInjectedValue,
                                              injected.c_str()),
          "line breaks: written");
    // If a line break reached the file as it is, the rest of the value could be read as a key line
    // of its own. Getting the default -1 back shows that no GridSize key came into being.
    Check(platform::GetPrivateProfileInt("Settings", "GridSize", -1, injected.c_str()) == -1,
          "line breaks add no key");
    CheckText(Read("Settings", "UserTemplate", "-", 64, injected, "line breaks"),
              kInjectedValueRead, "line breaks become blanks");
}

void CheckRefusedNames(CaseFiles& files) {
    const std::string file = files.Next().string();
    const std::string before = "[A]\nX=1\n";
    WriteFile(file, before);
    for (const RefusedName& r : kRefusedNames) {
        // A null section or key is a case of its own here and needs a substitute text, since a
        // null pointer can't be appended to a std::string.
        const std::string what = std::string("refused ") + (r.section ? r.section : "(null)") +
                                 "/" + (r.key ? r.key : "(null)");
        Check(!platform::WritePrivateProfileString(r.section, r.key, "v", file.c_str()), what);
        // Compared after every refusal, so a change is reported with the name that caused it. As
        // the file must stay as it was, one copy serves all the cases.
        CheckText(ReadFile(file), before, what + ": file unchanged");
    }
    Check(!platform::WritePrivateProfileString("A", "X", "v", nullptr), "refused: no file");
}

// As with the project's own layer, writing makes the folder of a new file; a file in the place
// of the folder fails the write.
void CheckFolders(const std::filesystem::path& root) {
    // main doesn't create root for this check, so the write has to make three levels: root, data
    // and cfg. The blocking file below is written into root and therefore depends on this step.
    const std::string nested = (root / "data" / "cfg" / "setup.cfg").string();
    Check(platform::WritePrivateProfileString("Settings", "GridSize", "1", nested.c_str()) &&
              platform::GetPrivateProfileInt("Settings", "GridSize", 0, nested.c_str()) == 1,
          "writing makes the folder");
    WriteFile(root / "cfg", "not a folder");
    const std::string blocked = (root / "cfg" / "setup.cfg").string();
    Check(!platform::WritePrivateProfileString("A", "X", "v", blocked.c_str()),
          "a file in the place of the folder fails the write");
}

// Replacing whole files: binary contents byte for byte, no temporary file left, the folder made.
void CheckReplaceFile(const std::filesystem::path& root) {
    const std::filesystem::path folder = root / "saves";
    const std::filesystem::path file = folder / "Games" / "a.sav";
    // The length is given because the text holds a NUL: 14 bytes for the two lines, 1 for the NUL,
    // 6 for "binary" and 1 for the last byte make 22. Without it the string would end after 14.
    const std::string contents("line 1\nline 2\n\0binary\xff", 22);
    Check(platform::ReplaceFile(file.string(), contents), "replace: new file in a new folder");
    CheckText(ReadFile(file), contents, "replace: contents byte for byte");
    // Six bytes replace 22, so remains of the longer contents would show if the old file were
    // merely written over from its start.
    Check(platform::ReplaceFile(file.string(), "short\n"), "replace: over a longer file");
    CheckText(ReadFile(file), "short\n", "replace: whole file replaced");
    CheckText(Listing(file.parent_path()), "a.sav ", "replace: no temporary file left");

    WriteFile(folder / "cfg", "not a folder");
    Check(!platform::ReplaceFile((folder / "cfg" / "x.sav").string(), "x"),
          "replace: a file in the place of the folder fails");
    std::filesystem::create_directory(folder / "dir.sav");
    Check(!platform::ReplaceFile((folder / "dir.sav").string(), "x"),
          "replace: a folder in the place of the file fails");
    // Capitals sort before small letters, hence Games first. A temporary file left by either
    // failed call would appear in this list.
    CheckText(Listing(folder), "Games cfg dir.sav ", "replace: nothing left after failures");
}

// Linked into this program, the module that holds the code is the program itself.
void CheckModuleFileName(const char* programName) {
    const std::string name = platform::ModuleFileName(nullptr);
    const std::filesystem::path path(name);
    Check(path.is_absolute() && path.filename() == "drova_platform_runner.exe",
          "module file name " + name);
    std::error_code error;
    // Asks whether both paths lead to the same file, so a relative program name or another
    // spelling passes. With the error argument a failed lookup gives false instead of an
    // exception.
    Check(std::filesystem::equivalent(path, programName, error),
          "module file name is the program " + std::string(programName));
}

}  // namespace

int main(int /*argc*/, char** argv) {
    std::error_code error;
    // The process id keeps runs that go on at the same time apart. Leftovers of an earlier process
    // with the same id are removed before anything is written.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("drova-platform-" + std::to_string(_getpid()));
    std::filesystem::remove_all(root, error);
    // The profiles folder must exist before the first case, because WriteFile doesn't make
    // folders. This overload throws, so the run ends here if the folder can't be made.
    std::filesystem::create_directories(root / "profiles");

    CaseFiles files(root / "profiles");
    CheckReads(files);
    CheckCapacityZero(files);
    CheckIntegers(files);
    CheckWrites(files);
    CheckReadBack(files);
    CheckRefusedNames(files);
    CheckFolders(root / "folders");
    CheckReplaceFile(root);
    CheckModuleFileName(argv[0]);

    // Errors in clearing up are ignored and don't change the result.
    std::filesystem::remove_all(root, error);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
