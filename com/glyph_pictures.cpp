#include "com/glyph_pictures.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "ui/win32/window_handles.h"

namespace brevado::com {

namespace {

constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Navy = RGB(0x1F, 0x3A, 0x68);
constexpr COLORREF Green = RGB(0x2E, 0x7D, 0x32);
constexpr COLORREF Grey = RGB(0x55, 0x55, 0x55);

// A DIB section selected into a memory device context to draw on. The bitmap outlives the
// canvas once it has been taken.
class Canvas {
 public:
  Canvas(int width, int height, WORD bits_per_pixel)
      : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits_per_pixel;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    if (dc_ && bitmap_) selected_ = SelectInto(dc_.get(), bitmap_.get());
  }

  bool valid() const { return static_cast<bool>(selected_); }
  HDC dc() const { return dc_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // 32-bit canvases only: pixels as 0xAARRGGBB.
  std::uint32_t* pixels() const { return static_cast<std::uint32_t*>(bits_); }

  // Hands the bitmap over, deselected.
  UniqueBitmap Take() {
    GdiFlush();
    selected_.reset();
    return std::move(bitmap_);
  }

  // x and y in hundredths of the canvas.
  POINT At(int x, int y) const { return {width_ * x / 100, height_ * y / 100}; }

  void Fill(COLORREF colour) {
    const RECT all{0, 0, width_, height_};
    const UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc(), &all, brush.get());
  }

  // A shape outlined with a pen of the colour, filled with fill (or hollow).
  template <typename Draw>
  void WithPen(COLORREF colour, int thickness, const HBRUSH fill, Draw draw) {
    const UniquePen pen(CreatePen(PS_SOLID, std::max(1, thickness), colour));
    const UniqueSelectedObject pen_selected = SelectInto(dc(), pen.get());
    const UniqueSelectedObject fill_selected = SelectInto(dc(), fill);
    draw();
  }

 private:
  int width_;
  int height_;
  void* bits_ = nullptr;
  // In this order, so that the bitmap is deselected before it goes, and it before the DC.
  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  UniqueSelectedObject selected_;
};

// "Veilig Verzenden": an envelope with a padlock.
void DrawSecureEnvelope(Canvas& canvas) {
  const HDC dc = canvas.dc();
  const int thickness = canvas.width() / 25;
  const auto hollow = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  canvas.WithPen(Navy, thickness, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), [&] {
    const POINT top_left = canvas.At(8, 22), bottom_right = canvas.At(92, 70);
    Rectangle(dc, top_left.x, top_left.y, bottom_right.x, bottom_right.y);
    const POINT flap[] = {canvas.At(8, 22), canvas.At(50, 48), canvas.At(92, 22)};
    Polyline(dc, flap, 3);
  });
  canvas.WithPen(Green, thickness * 2, hollow, [&] {
    const POINT top_left = canvas.At(60, 46), bottom_right = canvas.At(82, 72);
    RoundRect(dc, top_left.x, top_left.y, bottom_right.x, bottom_right.y, canvas.width() / 6,
              canvas.width() / 6);
  });
  const UniqueBrush green(CreateSolidBrush(Green));
  canvas.WithPen(Green, 1, green.get(), [&] {
    const POINT top_left = canvas.At(52, 60), bottom_right = canvas.At(90, 92);
    Rectangle(dc, top_left.x, top_left.y, bottom_right.x, bottom_right.y);
  });
}

// "Valideer": a check mark.
void DrawCheckMark(Canvas& canvas) {
  canvas.WithPen(Green, canvas.width() / 7, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), [&] {
    const POINT mark[] = {canvas.At(18, 50), canvas.At(40, 72), canvas.At(80, 22)};
    Polyline(canvas.dc(), mark, 3);
  });
}

// "Configuratie": three sliders.
void DrawSliders(Canvas& canvas) {
  const UniqueBrush grey(CreateSolidBrush(Grey));
  canvas.WithPen(Grey, 1, grey.get(), [&] {
    const int knobs[] = {30, 65, 45};
    for (int row = 0; row < 3; ++row) {
      const int y = 25 + row * 25;
      const POINT from = canvas.At(10, y), to = canvas.At(90, y);
      MoveToEx(canvas.dc(), from.x, from.y, nullptr);
      LineTo(canvas.dc(), to.x, to.y);
      const POINT knob = canvas.At(knobs[row], y);
      Rectangle(canvas.dc(), knob.x - 2, knob.y - 2, knob.x + 2, knob.y + 2);
    }
  });
}

void Draw(Canvas& canvas, const RibbonControl& control) {
  if (control.caption == "Valideer") {
    DrawCheckMark(canvas);
  } else if (control.caption == "Configuratie") {
    DrawSliders(canvas);
  } else {
    DrawSecureEnvelope(canvas);
  }
}

// Office draws a 32-bit picture with its alpha channel: magenta becomes fully transparent,
// every other pixel opaque.
void MakeMagentaTransparent(Canvas& canvas) {
  GdiFlush();
  std::uint32_t* pixel = canvas.pixels();
  constexpr std::uint32_t MagentaPixel = 0x00FF00FF;
  for (int i = 0; i < canvas.width() * canvas.height(); ++i, ++pixel) {
    *pixel = (*pixel & 0x00FFFFFF) == MagentaPixel ? 0 : (*pixel | 0xFF000000);
  }
}

}  // namespace

Microsoft::WRL::ComPtr<IPictureDisp> GlyphPicture(const RibbonControl& control) {
  const RibbonGlyph& glyph = control.glyph;
  if (glyph.width <= 0 || glyph.height <= 0) return nullptr;
  Canvas canvas(glyph.width, glyph.height, glyph.magenta_transparent ? 32 : 24);
  if (!canvas.valid()) return nullptr;
  canvas.Fill(glyph.magenta_transparent ? Magenta : White);
  Draw(canvas, control);
  if (glyph.magenta_transparent) MakeMagentaTransparent(canvas);

  UniqueBitmap bitmap = canvas.Take();
  PICTDESC description{};
  description.cbSizeofstruct = sizeof description;
  description.picType = PICTYPE_BITMAP;
  description.bmp.hbitmap = bitmap.get();
  Microsoft::WRL::ComPtr<IPictureDisp> picture;
  if (FAILED(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE,
                                      reinterpret_cast<void**>(picture.GetAddressOf())))) {
    return nullptr;
  }
  bitmap.release();  // the picture owns it now
  return picture;
}

}  // namespace brevado::com
