/*
 * Builds an SVG file as text. Shape calls append a finished element to a body string and clip
 * regions go into a separate definitions string, so a region may be requested after shapes have
 * been written. Document() joins the two behind a white background and leaves the figure
 * unchanged, so it can be called again after more shapes. Coordinates pass through one number
 * writer, which keeps them short. Only the content of text elements is escaped here; colours,
 * fills, dash patterns and extra attributes are written exactly as given, so callers must pass
 * valid attribute text.
 */
#include "reports/svg_figure.h"

#include <charconv>
#include <cmath>

namespace zolk {

namespace {

// The result starts with a space, so it can follow a closing quote directly. An empty dash leaves
// the attribute out, which SVG draws as a solid line.
std::string StrokeAttributes(const SvgStroke& s) {
  std::string text = " stroke=\"" + s.colour + "\" stroke-width=\"" + SvgNumber(s.width) + "\"";
  if (!s.dash.empty()) text += " stroke-dasharray=\"" + s.dash + "\"";
  return text;
}

std::string ClipAttribute(const std::string& clip) {
  return clip.empty() ? "" : " clip-path=\"" + clip + "\"";
}

std::string PointList(const std::vector<SvgPoint>& points) {
  std::string text;
  // The 14 bytes per point are only a reservation; longer coordinates still fit because the string
  // grows.
  text.reserve(points.size() * 14);
  for (const SvgPoint& p : points) {
    if (!text.empty()) text += ' ';
    AppendSvgNumber(text, p.x);
    text += ',';
    AppendSvgNumber(text, p.y);
  }
  return text;
}

const char* AnchorName(SvgAnchor a) {
  switch (a) {
    case SvgAnchor::Middle: return "middle";
    case SvgAnchor::End: return "end";
    case SvgAnchor::Start: break;
  }
  return "start";
}

}  // namespace

// Rounds to whole hundredths and then writes integer digits, so no locale can turn the point into
// a comma. For example -3.456 becomes -346 hundredths and is written "-3.46", while 12.5 becomes
// 1250 and loses its trailing zero. A value that is not finite or is beyond 1e12 is written as 0.
void AppendSvgNumber(std::string& out, double value) {
  // Hundredths of a unit are far below what a printer shows; fewer digits, smaller files.
  // Coordinates stay within a few figure heights (the curves are limited), so the
  // hundredths fit an integer.
  if (!std::isfinite(value) || std::fabs(value) > 1e12) value = 0;
  long long hundredths = std::llround(value * 100);
  // The sign is taken after rounding: -0.004 is already 0 here and gives "0", not "-0". It must
  // also be written separately, because the whole part of -0.5 is 0 and would lose it.
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, hundredths / 100);
  out.append(buffer, r.ptr);
  const int fraction = static_cast<int>(hundredths % 100);
  if (fraction == 0) return;
  out += '.';
  // The tens digit is written even when it is 0, otherwise 7 hundredths would read as 0.7 instead
  // of 0.07.
  out += static_cast<char>('0' + fraction / 10);
  if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
}

std::string SvgNumber(double value) {
  std::string text;
  AppendSvgNumber(text, value);
  return text;
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // The cast keeps the bytes of multi-byte UTF-8 characters: with a signed char they would
      // compare as negative and be dropped. Line feeds and carriage returns are removed.
      default:
        // Control characters are not allowed in XML 1.0 text.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

SvgFigure::SvgFigure(double width, double height) : width_(width), height_(height) {}

std::string SvgFigure::ClipRect(double x, double y, double width, double height) {
  // The counter makes the id unique within this figure only.
  const std::string id = "clip" + std::to_string(++clips_);
  definitions_ += "    <clipPath id=\"" + id + "\"><rect x=\"" + SvgNumber(x) + "\" y=\"" +
                  SvgNumber(y) + "\" width=\"" + SvgNumber(width) + "\" height=\"" +
                  SvgNumber(height) + "\"/></clipPath>\n";
  return "url(#" + id + ")";
}

void SvgFigure::Line(SvgPoint a, SvgPoint b, const SvgStroke& stroke, const std::string& clip) {
  body_ += "  <line x1=\"" + SvgNumber(a.x) + "\" y1=\"" + SvgNumber(a.y) + "\" x2=\"" +
           SvgNumber(b.x) + "\" y2=\"" + SvgNumber(b.y) + "\"" + StrokeAttributes(stroke) +
           ClipAttribute(clip) + "/>\n";
}

// A stroke width of 0 or less writes stroke="none", which is how a filled rectangle without an
// outline is made.
void SvgFigure::Rect(double x, double y, double width, double height, const SvgStroke& stroke,
                     const std::string& fill, const std::string& attributes) {
  body_ += "  <rect" + (attributes.empty() ? "" : " " + attributes) + " x=\"" + SvgNumber(x) +
           "\" y=\"" + SvgNumber(y) + "\" width=\"" + SvgNumber(width) + "\" height=\"" +
           SvgNumber(height) + "\" fill=\"" + fill + "\"" +
           (stroke.width > 0 ? StrokeAttributes(stroke) : " stroke=\"none\"") + "/>\n";
}

void SvgFigure::Polyline(const std::vector<SvgPoint>& points, const SvgStroke& stroke,
                         const std::string& clip, const std::string& attributes) {
  // A single point has no line to draw, so nothing is written. The explicit fill "none" below
  // matters, since SVG would otherwise fill the polyline in black.
  if (points.size() < 2) return;
  body_ += "  <polyline" + (attributes.empty() ? "" : " " + attributes) + " points=\"" +
           PointList(points) + "\" fill=\"none\"" + StrokeAttributes(stroke) +
           " stroke-linejoin=\"round\"" + ClipAttribute(clip) + "/>\n";
}

void SvgFigure::Polygon(const std::vector<SvgPoint>& points, const std::string& fill,
                        const std::string& clip) {
  if (points.size() < 3) return;
  body_ += "  <polygon points=\"" + PointList(points) + "\" fill=\"" + fill +
           "\" stroke=\"none\"" + ClipAttribute(clip) + "/>\n";
}

void SvgFigure::Circle(SvgPoint c, double radius, const SvgStroke& stroke, const std::string& fill,
                       const std::string& clip, const std::string& attributes) {
  body_ += "  <circle" + (attributes.empty() ? "" : " " + attributes) + " cx=\"" + SvgNumber(c.x) + "\" cy=\"" + SvgNumber(c.y) + "\" r=\"" +
           SvgNumber(radius) + "\" fill=\"" + fill + "\"" + StrokeAttributes(stroke) +
           ClipAttribute(clip) + "/>\n";
}

void SvgFigure::Text(SvgPoint at, const std::string& text, const SvgTextStyle& style) {
  body_ += "  <text x=\"" + SvgNumber(at.x) + "\" y=\"" + SvgNumber(at.y) + "\" font-size=\"" +
           SvgNumber(style.size) + "\" text-anchor=\"" + AnchorName(style.anchor) + "\"";
  if (style.bold) body_ += " font-weight=\"bold\"";
  // The rotation centre is the text position itself, so the anchor point stays where it was
  // placed. The y axis points down, so positive angles turn clockwise.
  if (style.rotate != 0) {
    body_ += " transform=\"rotate(" + SvgNumber(style.rotate) + " " + SvgNumber(at.x) + " " +
             SvgNumber(at.y) + ")\"";
  }
  body_ += ">" + XmlEscaped(text) + "</text>\n";
}

std::string SvgFigure::Document() const {
  const std::string w = SvgNumber(width_), h = SvgNumber(height_);
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w +
          "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
          "\" font-family=\"Helvetica, Arial, sans-serif\">\n";
  // The background comes before the body because later elements cover earlier ones.
  text += "  <rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  if (!definitions_.empty()) text += "  <defs>\n" + definitions_ + "  </defs>\n";
  return text + body_ + "</svg>\n";
}

}  // namespace zolk
