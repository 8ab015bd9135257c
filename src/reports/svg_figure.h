// A small builder of SVG figures: lines, polylines, filled polygons, circles and texts in
// user units (1/96 inch), with rectangular clip regions, collected into one document.
// Shapes are written in the order they are added; later ones are drawn on top.
#pragma once
#include <string>
#include <vector>

namespace zolk {

struct SvgPoint {
  double x = 0, y = 0;
};

struct SvgStroke {
  std::string colour = "#000000";
  double width = 1;
  std::string dash;  // stroke-dasharray, empty for a solid line
};

enum class SvgAnchor { Start, Middle, End };

struct SvgTextStyle {
  double size = 8;
  SvgAnchor anchor = SvgAnchor::Start;
  double rotate = 0;  // degrees, about the text's anchor point
  bool bold = false;
};

class SvgFigure {
public:
  SvgFigure(double width, double height);

  // A clip region for the shapes that name it; returns its reference "url(#id)".
  std::string ClipRect(double x, double y, double width, double height);

  void Line(SvgPoint a, SvgPoint b, const SvgStroke& stroke, const std::string& clip = "");
  // A rectangle outline (fill "none") or a filled one; `attributes` are written as they
  // are (an id, data-* values for readers of the file).
  void Rect(double x, double y, double width, double height, const SvgStroke& stroke,
            const std::string& fill = "none", const std::string& attributes = "");
  void Polyline(const std::vector<SvgPoint>& points, const SvgStroke& stroke,
                const std::string& clip = "", const std::string& attributes = "");
  void Polygon(const std::vector<SvgPoint>& points, const std::string& fill,
               const std::string& clip = "");
  void Circle(SvgPoint centre, double radius, const SvgStroke& stroke,
              const std::string& fill = "none", const std::string& clip = "",
              const std::string& attributes = "");
  void Text(SvgPoint at, const std::string& text, const SvgTextStyle& style = {});

  double Width() const { return width_; }
  double Height() const { return height_; }
  // The whole document, with the XML declaration, LF line ends.
  std::string Document() const;

private:
  double width_, height_;
  std::string definitions_;
  std::string body_;
  int clips_ = 0;
};

// A coordinate with at most two decimals, as the shapes write them ("12.5", "-3", "0.07").
std::string SvgNumber(double value);
void AppendSvgNumber(std::string& out, double value);
// Text with &, <, > and " escaped for an attribute or element.
std::string XmlEscaped(const std::string& text);

}  // namespace zolk
