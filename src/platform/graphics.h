// A software framebuffer of colour indices (16-colour palette numbering) that owns
// every drawing state: viewport and clip, colour, fill style and pattern, line style,
// copy/XOR, text font/direction/size/justification, current position. Every drawing
// operation the program uses is here, pixel-exact and deterministic. No SDL inside.
//
// Coordinates of drawing calls are relative to the viewport's top-left corner; with
// clipping on, nothing is drawn outside the viewport; nothing is ever drawn outside
// the screen. All rectangles and lines include both end points.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zolk {

// Result codes of Start (0 = success).
enum GraphicsResult : int {
  GraphicsOk = 0,
  GraphicsNotInitialised = -1,
  GraphicsNotDetected = -2,
  GraphicsInvalidDriver = -4,
  GraphicsInvalidMode = -10,
};

// Fill styles by number; only these are used by the program.
enum FillStyle : int {
  EmptyFill = 0,       // background colour 0
  SolidFill = 1,
  CrossHatchFill = 8,  // the desktop pattern
  UserFill = 12,       // the pattern given with SetFillPattern
};

enum class LineStyle { Solid, Dotted };
enum class WriteMode { Copy, Xor };
enum class Font { Default = 0, Small = 2 };  // 8 x 8 bitmap; small stroked font
enum class TextDirection { Horizontal, Vertical };
enum class HJustify { Left, Centre, Right };
enum class VJustify { Bottom, Centre, Top };

using FillPattern = std::array<std::uint8_t, 8>;  // row bytes, bit 7 = leftmost pixel

struct ViewPort {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // screen coordinates, inclusive
  bool clip = true;
};

struct Point {
  int x = 0, y = 0;
};

// A captured screen rectangle; ImageSize gives its size in bytes.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

struct ModeInfo {
  int driver, mode;
  int width, height;   // pixels
  int maxColour;       // 15, 3 or 1
  int aspectX, aspectY;
  const char* name;
};

class Graphics {
public:
  // Starts a mode: driver 0 detects 640 x 480 x 16 (driver 9, mode 2). Driver 1 has
  // four-colour 320 x 200 modes 0..3 and the two-colour 640 x 200 mode 4. Returns a
  // GraphicsResult and remembers it for Result().
  int Start(int driver, int mode);
  int Result();                                  // last result code; reading resets it to 0
  static std::string ErrorMessage(int code);     // the library's text for a result code
  static const std::vector<ModeInfo>& Modes();

  bool Started() const;
  int Driver() const;
  int Mode() const;
  int MaxX() const;       // largest x coordinate (width - 1)
  int MaxY() const;
  int MaxColour() const;  // largest colour number
  void AspectRatio(int& xAspect, int& yAspect) const;

  // Viewport.
  void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
  void SetViewPort(const ViewPort& v) { SetViewPort(v.x1, v.y1, v.x2, v.y2, v.clip); }
  ViewPort GetViewPort() const;
  void ClearViewPort();  // fills the viewport with colour 0, position to (0, 0)
  void ClearDevice();    // whole screen colour 0, viewport reset to the screen

  // Drawing state.
  void SetColour(int colour);
  int GetColour() const;
  void SetFillStyle(int style, int colour);
  void SetFillPattern(const FillPattern& pattern, int colour);  // style becomes UserFill
  int GetFillStyle() const;
  int GetFillColour() const;
  FillPattern GetFillPattern() const;
  void SetLineStyle(LineStyle style);
  LineStyle GetLineStyle() const;
  void SetWriteMode(WriteMode mode);  // applies to lines, rectangles and polygon outlines
  WriteMode GetWriteMode() const;

  // Current position and lines (in the current colour, line style and write mode).
  void MoveTo(int x, int y);
  void MoveRel(int dx, int dy);
  int GetX() const;
  int GetY() const;
  void Line(int x1, int y1, int x2, int y2);  // the current position does not move
  void LineTo(int x, int y);
  void LineRel(int dx, int dy);
  void Rectangle(int x1, int y1, int x2, int y2);
  void DrawPolygon(const std::vector<Point>& points);  // outline, closed

  // Fills (in the fill style and fill colour, always copy mode).
  void Bar(int x1, int y1, int x2, int y2);               // filled, no outline
  void BarWithOutline(int x1, int y1, int x2, int y2);   // filled, outline in the colour
  void FillPolygon(const std::vector<Point>& points);    // filled, outline in the colour
  void Circle(int x, int y, int radius);  // outline; vertical radius scaled by the aspect

  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;  // viewport-relative; 0 outside the screen

  // Text.
  void SetTextStyle(Font font, TextDirection direction, int size);
  void SetTextJustify(HJustify horizontal, VJustify vertical);
  Font GetFont() const;
  void OutText(const std::string& text);  // at the current position; advances it when
                                          // horizontal and left-justified
  void OutTextXY(int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  // Images; coordinates viewport-relative, corners inclusive.
  std::size_t ImageSize(int x1, int y1, int x2, int y2) const;
  Image GetImage(int x1, int y1, int x2, int y2) const;
  void PutImage(int x, int y, const Image& image, WriteMode mode);

  // The framebuffer: Width() x Height() colour indices, row by row.
  int Width() const;
  int Height() const;
  const std::vector<std::uint8_t>& Pixels() const;
  // RGB of a colour index in the standard 16-colour palette (for displays and PNG).
  static std::uint32_t PaletteRgb(int colour);
  // RGB of a stored colour as the current mode shows it: the 16-colour palette, or the
  // four- or two-colour palette of the smaller modes (black, cyan, magenta, white; black,
  // white). Displays and PNG files use this.
  std::uint32_t DisplayRgb(int colour) const;

  // Returning to text mode closes the graphics mode; Started() is false afterwards.
  void Close();

private:
  struct State;
  // Implementation detail lives in graphics.cpp; fields are declared there via pimpl
  // or directly below by the implementer.
public:
  Graphics();
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

private:
  State* s_;
};

// Writes the framebuffer as an indexed PNG (png_writer.h), whole or not at all (see
// WriteWholeFile).
// Returns false without a mode or on an I/O error, with the reason when one is asked for.
bool WritePng(const Graphics& graphics, const std::string& path, std::string* reason = nullptr);

}  // namespace zolk
