// Directory search and path splitting.
#include "platform/directory.h"

#include <dirent.h>

namespace zolk {
namespace {

// Glob matching with backtracking to the last '*': linear in practice, never recursive.
bool Glob(const std::string& name, const std::string& pattern) {
  // starP is the last '*' met and starN the place in the name where its run now ends. With "xab"
  // against "*ab" the star first takes nothing, 'a' fails on 'x', the star then takes 'x', and
  // "ab" matches.
  std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      // On a mismatch the last star takes one more character, and the pattern is tried again from
      // just behind it.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (Glob(name, pattern)) return true;
  // "NAME.*" stands for NAME with any extension or none.
  const std::size_t size = pattern.size();
  // The ".*" is cut off only for names without a point, so "README" is tried against "*" when the
  // pattern is "*.*".
  return size >= 2 && pattern.compare(size - 2, 2, ".*") == 0 &&
         name.find('.') == std::string::npos && Glob(name, pattern.substr(0, size - 2));
}

void SplitPath(const std::string& path, std::string& dir, std::string& name, std::string& ext) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  dir = path.substr(0, start);
  const std::size_t dot = path.rfind('.');
  // A point before the last part belongs to a directory: "a.b/c" has start 4 and dot 1, giving
  // name "c" and no extension.
  if (dot == std::string::npos || dot < start) {
    name = path.substr(start);
    ext.clear();
  } else {
    name = path.substr(start, dot - start);
    ext = path.substr(dot);
  }
}

std::vector<std::string> FindEntries(const std::string& mask) {
  std::string dir, name, ext;
  SplitPath(mask, dir, name, ext);
  // Name and extension joined again are the mask's last part; a mask ending in '/' leaves an empty
  // pattern, which matches no entry.
  const std::string pattern = name + ext;
  std::vector<std::string> found;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return found;
  while (const dirent* e = readdir(d)) {
    // Copied because a later readdir may overwrite the entry it returned.
    const std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (MatchesPattern(entry, pattern)) found.push_back(entry);
  }
  closedir(d);
  return found;
}

}  // namespace zolk
