// Checks of zone info documents with a real XML parser: well-formed, and valid against
// docs/zoneinfo.xsd. Both run xmllint (Debian package libxml2-utils).
#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zone_info_schema {

// The parser's report and its exit status; status 0 means the check passed.
struct LintResult {
    int status = -1;
    std::string output;
};

inline LintResult RunXmllint(const std::string& arguments) {
    LintResult result;
    const std::string command = "xmllint " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        result.output = "cannot run: " + command;
        return result;
    }
    std::array<char, 4096> chunk{};
    std::size_t read = 0;
    while ((read = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        result.output.append(chunk.data(), read);
    }
    result.status = pclose(pipe);
    return result;
}

inline bool XmllintInstalled() {
    return std::system("command -v xmllint >/dev/null 2>&1") == 0;
}

// Quoted for the shell; the paths used here are temporary files and the source tree.
inline std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// "" when the document is well-formed and valid against the schema; else what went wrong.
inline std::string DocumentProblems(const std::string& document) {
    if (!XmllintInstalled()) {
        return "xmllint is missing: install the Debian package libxml2-utils "
               "(scripts/setup-deps lists it)";
    }
    std::string file = (std::filesystem::temp_directory_path() / "drova-zi-XXXXXX").string();
    const int descriptor = mkstemp(file.data());
    if (descriptor < 0) {
        return "cannot make a temporary file for the document";
    }
    close(descriptor);
    std::ofstream(file, std::ios::binary) << document;

    std::string problems;
    const LintResult parsed = RunXmllint("--noout " + Quoted(file));
    if (parsed.status != 0) {
        problems = "not well-formed XML:\n" + parsed.output;
    } else {
        const LintResult validated =
            RunXmllint("--noout --schema " + Quoted(DROVA_ZONEINFO_SCHEMA) + " " + Quoted(file));
        if (validated.status != 0) {
            problems = "not valid against docs/zoneinfo.xsd:\n" + validated.output;
        }
    }
    std::filesystem::remove(file);
    return problems;
}

}  // namespace zone_info_schema

// Fails the test with the parser's report when document is ill-formed or invalid.
#define EXPECT_VALID_ZONE_INFO(document) \
    EXPECT_EQ(zone_info_schema::DocumentProblems(document), "") << (document)
