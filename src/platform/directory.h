// Directory search with DOS-like name patterns, and splitting a path into its parts: what
// the directory listing and the netlist file picker need of the file system.
#pragma once
#include <string>
#include <vector>

namespace zolk {

// The names of the entries of the mask's directory (the current one when the mask has no
// '/') that match the mask's name pattern: '*' any run of characters, '?' one character,
// case-sensitive; a pattern ending in ".*" also takes names without a point, so "*.*"
// matches every entry. Directories are included, "." and ".." are not; the order is the
// file system's. An unreadable directory gives no names.
std::vector<std::string> FindEntries(const std::string& mask);

// "dir/sub/name.ext" -> dir "dir/sub/" (with its trailing '/', empty without one), name
// "name", ext ".ext" (from the last point of the last part, with the point; empty without).
void SplitPath(const std::string& path, std::string& dir, std::string& name, std::string& ext);

// Whether a name matches a pattern of '*' and '?' as FindEntries does.
bool MatchesPattern(const std::string& name, const std::string& pattern);

}  // namespace zolk
