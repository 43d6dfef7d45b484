#pragma once
// Reading a content file. Content comes from folders anyone may have put anything
// in: a file is only read when it is a regular file, checked before a byte is read
// and opened so that nothing (a FIFO without a writer) can make the game wait.
#include <filesystem>
#include <string>

namespace zandori {

enum class ContentFileRead { Read, Missing, NotARegularFile, Unreadable };

/// The whole file into `text`.
ContentFileRead readContentFile(const std::filesystem::path& path, std::string& text);

/// "LABEL: ..." for a file that could not be read, in the words content messages use.
std::string contentFileProblem(ContentFileRead why, const std::string& label);

}  // namespace zandori
