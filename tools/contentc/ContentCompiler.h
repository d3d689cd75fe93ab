#pragma once
// The build step that turns content/ into compiled-in recipe and award definitions.

#include <filesystem>
#include <string>

class ContentCompiler {
  public:
    // Reads the recipe folders of contentDir (TaskContentReader), checks them together
    // (TaskDefinitionCheck), checks the events against them (EventDefinitionCheck), reads and
    // checks the award folder against the regular recipes (AwardContentReader,
    // AwardDefinitionCheck) and writes the source of AddAuthoredContent to outFile. outFile is
    // left untouched when it already holds exactly that source, so an unchanged build compiles
    // nothing; otherwise it is replaced whole, never left half written. Returns the first fault
    // as one line, or an empty text on success; on a fault outFile is not touched.
    static std::string Run(const std::filesystem::path& contentDir, const std::filesystem::path& outFile);
};
