#pragma once
// A picture (or a plain colour) filling its rectangle; bars show part of it with fillAmount.
#include <string>

#include "engine/ui/ui_graphic.h"

namespace zz {

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical };

class UiImage : public UiGraphic {
 public:
  // Picture name as for sprites; empty draws a plain rectangle in the colour.
  std::string picture;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // 0 fills from the left (or bottom), 1 from the right (or top).
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  // Fit the picture inside the rectangle, centred, instead of stretching it.
  bool preserveAspect = false;

  void AppendDrawItems(UiDrawContext& context) const override;
  // Also names the size it draws its picture at (PictureLibrary::Expect).
  void ResolvePictures(PictureLibrary& pictures) const override;
  // Logical pixels per picture pixel it would draw a picture of that natural size at, laid out as it
  // stands; 0 when it would stretch it unevenly or has no rectangle.
  float DrawnScale(Vec2 natural) const;

 private:
  mutable PictureHandle pictureHandle_;  // the draw pass's look-up of `picture`, kept between frames
};

}  // namespace zz
