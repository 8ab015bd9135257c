// Build-time converter: turns an 8-pixel PSF console font (gzip-compressed) and a Hershey
// .jhf stroke font into a C++ source file with the two tables the framebuffer draws from.
//
//   zolk_fontgen CONSOLE_FONT.psf.gz STROKE_FONT.jhf OUT.cpp
//
// The bitmap table has one 8 x 8 glyph for every code 0..255 (codes are placed by the PSF's
// unicode table: ASCII at its codes, 160..255 as Latin-1, 1..31 and 127 as the classic PC
// symbols where the font has them). The stroke table covers 32..126, the first 95 glyphs
// of the Hershey file in order from space.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool ReadGzip(const char* path, std::vector<unsigned char>& data) {
  gzFile f = gzopen(path, "rb");
  if (!f) return false;
  unsigned char buffer[4096];
  int n;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
  const bool ok = n == 0;
  gzclose(f);
  return ok;
}

// The PC picture characters of the control codes 1..31 and of 127, by code point.
const char32_t kControlPictures[32] = {
    0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// The code point wanted at each of our 256 codes (0 where a blank glyph is fine).
char32_t WantedCodePoint(int code) {
  if (code < 32) return kControlPictures[code];
  if (code < 127) return static_cast<char32_t>(code);
  if (code == 127) return 0x2302;
  if (code < 160) return 0;
  return static_cast<char32_t>(code);
}

// PSF version 1 (magic 36 04) and version 2 (magic 72 b5 4a 86), 8 pixels wide. Glyphs
// taller than 8 rows are cut to their middle 8 rows.
bool ConvertBitmapFont(const std::vector<unsigned char>& d, std::vector<std::uint8_t>& out,
                       std::string& error) {
  std::size_t glyphCount = 0, bytesPerGlyph = 0, height = 0, headerSize = 0;
  bool hasTable = false, version2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    glyphCount = (d[2] & 1) ? 512 : 256;
    hasTable = (d[2] & 2) != 0;
    bytesPerGlyph = height = d[3];
    headerSize = 4;
  } else if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xb5 && d[2] == 0x4a && d[3] == 0x86) {
    auto word = [&](std::size_t at) {
      return std::size_t(d[at]) | std::size_t(d[at + 1]) << 8 | std::size_t(d[at + 2]) << 16 |
             std::size_t(d[at + 3]) << 24;
    };
    headerSize = word(8);
    hasTable = (word(12) & 1) != 0;
    glyphCount = word(16);
    bytesPerGlyph = word(20);
    height = word(24);
    if (word(28) != 8) {
      error = "the console font is not 8 pixels wide";
      return false;
    }
    version2 = true;
  } else {
    error = "not a PSF console font";
    return false;
  }
  if (height < 8 || bytesPerGlyph != height || d.size() < headerSize + glyphCount * bytesPerGlyph) {
    error = "the console font is not an 8-pixel-wide font of at least 8 rows";
    return false;
  }

  // Unicode table: for each glyph a list of code points, then a terminator.
  std::map<char32_t, std::size_t> glyphOf;
  if (hasTable) {
    std::size_t at = headerSize + glyphCount * bytesPerGlyph;
    for (std::size_t glyph = 0; glyph < glyphCount && at < d.size(); ++glyph) {
      bool inSequence = false;
      while (at < d.size()) {
        if (!version2) {
          if (at + 1 >= d.size()) break;
          const unsigned v = d[at] | d[at + 1] << 8;
          at += 2;
          if (v == 0xFFFF) break;
          if (v == 0xFFFE) inSequence = true;
          else if (!inSequence) glyphOf.emplace(v, glyph);
        } else {
          const unsigned char b = d[at];
          if (b == 0xFF) { ++at; break; }
          if (b == 0xFE) { ++at; inSequence = true; continue; }
          // UTF-8 decoding of one code point.
          char32_t cp = 0;
          int extra = 0;
          if (b < 0x80) cp = b;
          else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; extra = 1; }
          else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; extra = 2; }
          else { cp = b & 0x07; extra = 3; }
          ++at;
          for (int i = 0; i < extra && at < d.size(); ++i) cp = cp << 6 | (d[at++] & 0x3F);
          if (!inSequence) glyphOf.emplace(cp, glyph);
        }
      }
    }
  }

  const std::size_t firstRow = (height - 8) / 2;
  out.assign(256 * 8, 0);
  for (int code = 0; code < 256; ++code) {
    std::size_t glyph = static_cast<std::size_t>(code);
    if (hasTable) {
      const char32_t wanted = WantedCodePoint(code);
      auto found = wanted ? glyphOf.find(wanted) : glyphOf.end();
      if (found == glyphOf.end()) continue;  // stays blank
      glyph = found->second;
    }
    for (std::size_t row = 0; row < 8; ++row)
      out[std::size_t(code) * 8 + row] = d[headerSize + glyph * bytesPerGlyph + firstRow + row];
  }
  for (int code = 33; code < 127; ++code) {
    bool any = false;
    for (int row = 0; row < 8; ++row) any = any || out[std::size_t(code) * 8 + row] != 0;
    if (!any) {
      error = "the console font has no glyph for ASCII code " + std::to_string(code);
      return false;
    }
  }
  return true;
}

struct Glyph {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> points;  // (kPenUp, 0) lifts the pen
};
constexpr int kPenUp = -128;

// A .jhf record: 5 characters glyph number, 3 characters vertex count, then that many
// pairs of characters, each coordinate offset from 'R'. The first pair holds the left and
// right extent; " R" lifts the pen. Long records may be wrapped onto following lines.
bool ParseHershey(std::istream& in, std::vector<Glyph>& glyphs, std::string& error) {
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.size() < 8) {
      error = "stroke font line " + std::to_string(lineNumber) + " is too short";
      return false;
    }
    int count = 0;
    try {
      count = std::stoi(line.substr(5, 3));
    } catch (...) {
      error = "stroke font line " + std::to_string(lineNumber) + " has no vertex count";
      return false;
    }
    std::string body = line.substr(8);
    std::string more;
    while (body.size() < std::size_t(count) * 2 && std::getline(in, more)) {
      ++lineNumber;
      if (!more.empty() && more.back() == '\r') more.pop_back();
      body += more;
    }
    if (count < 1 || body.size() < std::size_t(count) * 2) {
      error = "stroke font record ending at line " + std::to_string(lineNumber) + " is cut short";
      return false;
    }
    Glyph g;
    g.left = body[0] - 'R';
    g.right = body[1] - 'R';
    for (int i = 1; i < count; ++i) {
      const char cx = body[std::size_t(i) * 2], cy = body[std::size_t(i) * 2 + 1];
      if (cx == ' ' && cy == 'R') g.points.emplace_back(kPenUp, 0);
      else g.points.emplace_back(cx - 'R', cy - 'R');
    }
    glyphs.push_back(std::move(g));
  }
  if (glyphs.size() < 95) {
    error = "the stroke font has fewer than 95 glyphs";
    return false;
  }
  return true;
}

void WriteOutput(std::ostream& out, const std::vector<std::uint8_t>& bitmap,
                 const std::vector<Glyph>& glyphs) {
  out << "// Generated by zolk_fontgen from a console font and a Hershey font; do not edit.\n"
         "#include \"platform/font_data.h\"\n\nnamespace zolk {\n\n"
         "const std::uint8_t BitmapFont[256][8] = {\n";
  for (int code = 0; code < 256; ++code) {
    out << "  {";
    for (int row = 0; row < 8; ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02x", bitmap[std::size_t(code) * 8 + row]);
      out << hex << (row < 7 ? ", " : "");
    }
    out << "},\n";
  }
  out << "};\n\n";

  std::ostringstream points;
  out << "const StrokeGlyph StrokeGlyphs[95] = {\n";
  int first = 0;
  for (int i = 0; i < 95; ++i) {
    const Glyph& g = glyphs[std::size_t(i)];
    out << "  {" << g.left << ", " << g.right << ", " << first << ", " << g.points.size()
        << "},\n";
    for (const auto& [x, y] : g.points) points << "  {" << x << ", " << y << "},\n";
    first += static_cast<int>(g.points.size());
  }
  out << "};\n\nconst std::int8_t StrokePoints[" << first << "][2] = {\n"
      << points.str() << "};\n\nconst int StrokePointCount = " << first << ";\n\n"
      << "}  // namespace zolk\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: zolk_fontgen CONSOLE_FONT.psf.gz STROKE_FONT.jhf OUT.cpp\n";
    return 2;
  }
  std::vector<unsigned char> psf;
  if (!ReadGzip(argv[1], psf)) {
    std::cerr << "zolk_fontgen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string error;
  std::vector<std::uint8_t> bitmap;
  if (!ConvertBitmapFont(psf, bitmap, error)) {
    std::cerr << "zolk_fontgen: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  std::ifstream jhf(argv[2]);
  std::vector<Glyph> glyphs;
  if (!jhf || !ParseHershey(jhf, glyphs, error)) {
    std::cerr << "zolk_fontgen: " << argv[2] << ": " << (jhf ? error : "cannot read") << "\n";
    return 1;
  }
  std::ofstream out(argv[3]);
  WriteOutput(out, bitmap, glyphs);
  out.close();
  if (!out) {
    std::cerr << "zolk_fontgen: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
