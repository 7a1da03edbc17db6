// drova-records: the seed catalogue and the headless check of recorded games, through the
// twelve exports of a library given by its file, on every platform the library is built for.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "frontend/core/core_library.h"
#include "frontend/records/catalogue.h"
#include "frontend/records/digest.h"
#include "frontend/records/replayer.h"

namespace fs = std::filesystem;

namespace {

// Runs one of two jobs on a library file and a content folder: listing the catalogue lines of a
// range of seeds, or replaying recordings to see whether they still match. main chooses by the
// third argument and the number of arguments, and anything else gets the usage text and this exit
// code, which differs from the codes named there. Results go to standard output and the tool's own
// errors to standard error.
constexpr int kUsage = 2;

// Has the form of opener that the catalogue and the verification take, so the choice of
// CoreLibrary is made in this one place.
std::unique_ptr<CoreApi> OpenLibrary(const fs::path& file, std::string& error) {
    return CoreLibrary::Open(file, error);
}

int Usage(const char* program) {
    std::cerr << "usage: " << program << " LIBRARY CFG-FOLDER catalogue FIRST LAST\n"
              << "       " << program << " LIBRARY CFG-FOLDER verify RECORDING...\n"
              << "  catalogue  the catalogue lines of the seeds FIRST to LAST\n"
              << "  verify     replays each recording; exit 0 when all match, 1 when one\n"
              << "             differs, 3 when one cannot be replayed\n";
    return kUsage;
}

int Catalogue(const fs::path& library, const fs::path& cfg, const std::string& first,
              const std::string& last) {
    // Text that does not begin with a number, or one out of range, makes stoll throw; main catches
    // it and exits with 1.
    const std::int64_t from = std::stoll(first);
    const std::int64_t to = std::stoll(last);
    ScratchGame game("catalogue");
    std::string error;
    std::string settings;
    ReadWholeFile(cfg / "setup.cfg", settings);
    std::vector<std::string> lines;
    // The scratch game has to be laid out before the catalogue can play in it, and a failed layout
    // skips the second call, so error holds the reason of the step that failed.
    if (!game.LayOut(library, cfg, error) ||
        !CatalogueLines(game, OpenLibrary, settings, from, to, lines, error)) {
        std::cerr << "drova-records: " << error << "\n";
        return 1;
    }
    // Printed only once all lines exist, so a failure on the way leaves no partial catalogue.
    for (const std::string& line : lines) {
        std::cout << line << "\n";
    }
    return std::cout.good() ? 0 : 1;
}

int Verify(const fs::path& library, const fs::path& cfg, const std::vector<std::string>& files) {
    int status = kVerifyMatches;
    for (const std::string& file : files) {
        const VerifyReport report = VerifyRecording(file, library, cfg, OpenLibrary);
        for (const std::string& line : report.lines) {
            std::cout << line << "\n";
        }
        // Keeps the worst result and goes on with the next file: statuses 0, 3 and 1 give 3.
        status = std::max(status, report.status);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Needed before argv[3] is read below.
    if (argc < 4) {
        return Usage(argv[0]);
    }
    const std::string mode = argv[3];
    try {
        if (mode == "catalogue" && argc == 6) {
            return Catalogue(argv[1], argv[2], argv[4], argv[5]);
        }
        if (mode == "verify" && argc >= 5) {
            return Verify(argv[1], argv[2], std::vector<std::string>(argv + 4, argv + argc));
        }
    } catch (const std::exception& error) {
        std::cerr << "drova-records: " << error.what() << "\n";
        return 1;
    }
    return Usage(argv[0]);
}
