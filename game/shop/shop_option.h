#pragma once
// A featured shop entry (a wide card of the donut tab): it shows the price and picture of the Item on
// its object and offers it to the shop's buy button; the Item marks it sold out.
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace zz {

class ShopOption : public Component {
 public:
  Ref<Button> shopButton;
  Ref<UiImage> icon;
  Ref<UiText> price;
  ObjectRef soldOut;
  ObjectRef coin;
  bool bought = false;

  void FillInfo();
  bool HasStock() const { return bought; }  // true once bought, as the shop has always read it
  void OutOfStock();
  void Purchase() {}

  void Start() override { FillInfo(); }
};

}  // namespace zz
