#pragma once
// The prize wheel and the television, built under a canvas the caller owns (the hub's), both handing
// their gifts to the reward screen.
#include "engine/scene/world.h"
#include "game/shop/purchase_screen.h"
#include "game/shop/roulette_screen.h"
#include "game/shop/tv_canvas.h"

namespace zz {

// The wheel's screen over the whole canvas, hidden until its check opens it.
Ref<RouletteScreen> BuildRoulette(World& world, ObjectRef canvas, Ref<PurchaseScreen> purchaseScreen);
// The television, `height` tall, at `at` from the canvas point `anchor`, and its gift screen.
Ref<TVCanvas> BuildTelevision(World& world, ObjectRef canvas, Vec2 anchor, Vec2 at, float height,
                              Ref<PurchaseScreen> purchaseScreen);

}  // namespace zz
