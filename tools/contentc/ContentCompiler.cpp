/*
 * Compiles a content directory into one C++ source file. Recipes and events are read and checked
 * first, then awards, and the first fault ends the run before anything is written. The finished
 * text is compared with the output file and replaces it only if they differ.
 */
#include "tools/contentc/ContentCompiler.h"

#include "progress/AwardDefinitionCheck.h"
#include "recipebook/EventDefinitionCheck.h"
#include "recipebook/TaskDefinitionCheck.h"
#include "tools/contentc/AwardContentReader.h"
#include "tools/contentc/AuthoredContentWriter.h"
#include "tools/contentc/TaskContentReader.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Binary mode compares the bytes as stored, without newline translation. A missing file counts as
// different and so gets written.
bool HoldsExactly(const fs::path& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    return in && std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == text;
}

// Written beside the target and renamed over it, so an interrupted build leaves the old file.
std::string Replace(const fs::path& file, const std::string& text) {
    // Same folder as the target, so the rename stays within one file system.
    const fs::path temporary = fs::path(file).concat(".tmp");
    std::error_code error;
    if (file.has_parent_path()) {
        // The error is not tested here: without the folder, opening the temporary file fails just
        // below.
        fs::create_directories(file.parent_path(), error);
    }
    {
        // The inner block closes the stream before the rename, which some platforms refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) {
            return file.generic_string() + ": cannot write the generated source";
        }
    }
    fs::rename(temporary, file, error);
    if (error) {
        fs::remove(temporary, error);
        return file.generic_string() + ": cannot write the generated source";
    }
    return {};
}

} // namespace

std::string ContentCompiler::Run(const fs::path& contentDir, const fs::path& outFile) {
    const TaskContentReader content(contentDir);
    if (!content.Ok()) {
        return content.Error();
    }
    const TaskDefinitionCheck check(content.Folders());
    if (!check.Ok()) {
        return check.Error();
    }
    const EventDefinitionCheck events(content.Events(), content.Folders());
    if (!events.Ok()) {
        return events.Error();
    }
    const AwardContentReader awards(contentDir);
    if (!awards.Ok()) {
        return awards.Error();
    }
    // Awards are checked against the number of regular recipes, so the recipes must have been read
    // and passed by now.
    const AwardDefinitionCheck awardCheck(awards.Awards(), static_cast<int>(content.Folders().Tasks.size()));
    if (!awardCheck.Ok()) {
        return awardCheck.Error();
    }
    const std::string source = AuthoredContentWriter::Source(content.Folders(), content.Events(), awards.Awards());
    if (HoldsExactly(outFile, source)) {
        return {};
    }
    return Replace(outFile, source);
}
