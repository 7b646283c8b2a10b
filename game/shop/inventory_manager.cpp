/*
 * Runs the inventory panel on top of the item cards and the shop ledger. The cards of all three
 * lists are gathered once into one vector, and a click on a card moves the hand to it, decides
 * whether the equip button is offered and previews the item on the player. Pressing that button
 * stores the choice through the ledger. Changing tab or closing the panel turns the previews off
 * and has the player update the outfit, so that something merely tried on does not stay.
 */
#include "game/shop/inventory_manager.h"

#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "game/shop/shop_ledger.h"

namespace zz {

namespace {
constexpr int kSoundChange = 26;
constexpr int kSoundTab = 45;
}  // namespace

void InventoryManager::PlaySound(int slot) {
  if (options) options->PlaySound(slot, false, 0.0f);
}

std::string InventoryManager::Translate(std::string_view term) const {
  return Localization::Get(world()).Translate(term);
}

// CheckUnlocks walks the list that FillInEquips builds, so it has to come second.
void InventoryManager::Start() {
  FillInEquips();
  CheckUnlocks();
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
}

// Runs once, because a second pass would append every card again and give its button another
// listener. Positions run on from list to list: with four weapon cards at 0 to 3, the first outfit
// card gets 4.
void InventoryManager::FillInEquips() {
  if (filled_) return;
  filled_ = true;
  Ref<InventoryManager> me = SelfAs<InventoryManager>();
  for (ObjectRef screen : {weaponScreen, outfitsScreen, petScreen})
    CollectEntries(screen ? screen->child(0) : ObjectRef{}, equipButtons, [me](int position, int) {
      if (me) me->MoveHand(position);
    });
  ShopLedger::GrantDefaults(prefs(), defaultWeapon, defaultOutfit);
}

// The mark for the always-owned outfit is written before the loop asks the ledger about ownership.
// Card and icon then get the same tint.
void InventoryManager::CheckUnlocks() {
  prefs().SetInt(keys::Item(keys::kAlwaysOwnedOutfit), 1);
  prefs().Save();
  for (const Ref<Item>& entry : equipButtons) {
    if (!entry) continue;
    Color tint = ShopLedger::Owns(prefs(), entry->itemIndex) ? unlocked : locked;
    if (auto card = entry->object()->GetComponent<UiImage>()) card->color = tint;
    if (entry->icon) entry->icon->color = tint;
  }
}

// Puts the panel back to its starting state each time it opens. The typing position returns to
// zero along with the new greeting, so the text starts from its first letter; without any
// greetings it stays empty and the typing has nothing to do.
void InventoryManager::OnEnable() {
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  if (!player) player = world().FindComponentWithTag<HubLookControl>("Player");
  DeactivateEquipButton();
  if (detailName) detailName->text = "Zivur, the Dough-kage";
  if (detailText) detailText->text = "\"\"";
  greeting_.clear();
  typed_ = 0;
  if (!randomGreetings.empty())
    greeting_ = randomGreetings[static_cast<size_t>(random().Range(0, static_cast<int>(randomGreetings.size())))];
  if (itemDescription) itemDescription->text = greeting_;
  if (detailPage) detailPage->SetActive(true);
  CheckUnlocks();
  if (hand) hand->SetActive(false);
  ShowWeapons();
}

// Going back to the weapons tab means the panel is not left on another list, and the player must
// not walk off in a previewed item.
void InventoryManager::OnDisable() {
  ShowWeapons();
  if (player) {
    player->TurnOffAllPreviews();
    player->UpdateOutfit();
  }
}

// Two calls let up to two letters appear per frame once typing has begun.
void InventoryManager::Update() {
  FillDetailText();
  FillDetailText();
}

void InventoryManager::FillDetailText() {
  if (!detailPage || !detailPage->activeInHierarchy() || !detailText) return;
  // Progress is compared in code points and not in bytes, so a letter stored in several bytes is
  // one step.
  if (typed_ >= CodePointCount(greeting_)) return;
  if (textCounter < textTime) {
    textCounter += time().deltaTime();
    return;
  }
  QuotedPrefix(greeting_, ++typed_, detailText->text);
}

// The number indexes the arrays directly, so it must be 0, 1 or 2. The button of the chosen tab is
// made not interactable, the other two interactable.
void InventoryManager::ShowTab(int tab) {
  if (player) {
    player->TurnOffAllPreviews();
    player->UpdateOutfit();
  }
  PlaySound(kSoundTab);
  Ref<Button> buttons[] = {weaponButton, outfitButton, petButton};
  ObjectRef screens[] = {weaponScreen, outfitsScreen, petScreen};
  for (int i = 0; i < 3; ++i)
    if (buttons[i]) buttons[i]->interactable = i != tab;
  ObjectRef chosen = screens[tab];
  // Only a real change of list switches the scroll body off and on again; this test must therefore
  // come before the loop that activates the chosen screen.
  if (chosen && !chosen->activeSelf() && scrollBody) {
    scrollBody->SetActive(false);
    scrollBody->SetActive(true);
  }
  for (int i = 0; i < 3; ++i)
    if (screens[i]) screens[i]->SetActive(i == tab);
  DeactivateEquipButton();
}

// The old highlight goes off before the new one comes on, so choosing the same card twice leaves
// it highlighted.
void InventoryManager::MoveHand(int index) {
  if (index < 0 || index >= static_cast<int>(equipButtons.size())) return;
  if (equippedIndex >= 0 && equippedIndex < static_cast<int>(equipButtons.size()) &&
      equipButtons[static_cast<size_t>(equippedIndex)])
    equipButtons[static_cast<size_t>(equippedIndex)]->Highlight(false);
  equippedIndex = index;
  Ref<Item> entry = equipButtons[static_cast<size_t>(index)];
  if (!entry) return;
  entry->Highlight(true);
  PointHandAt(hand, *entry, handOffset);
  if (detailPage) detailPage->SetActive(true);
}

// Decides what the equip button offers. A locked item gets no button, and neither does a weapon or
// outfit already worn, since those can only be replaced. A worn pet can be taken off, so its
// button stays and reads as unequip. The preview is shown in every case, locked items included.
void InventoryManager::ChangeWorn(Ref<Item> entry, int itemType) {
  if (!entry) return;
  if (equipText) equipText->text = Translate("equip");
  const keys::IntKey* key = EquipKeyOf(KindOfType(itemType));
  bool owned = ShopLedger::Owns(prefs(), entry->itemIndex);
  bool worn = key && keys::Get(prefs(), *key) == entry->itemIndex;
  if (KindOfType(itemType) == ItemKind::Pet) {
    if (!owned) {
      DeactivateEquipButton();
    } else {
      if (worn && equipText) equipText->text = Translate("unequip");
      ActivateEquipButton(itemType, entry->itemIndex, 0);
    }
  } else if (worn || !owned) {
    DeactivateEquipButton();
  } else {
    ActivateEquipButton(itemType, entry->itemIndex, 0);
  }
  TogglePreview(itemType, entry->itemIndex);
}

void InventoryManager::ChangeWeapon(Ref<Item> weapon) { ChangeWorn(weapon, 0); }
void InventoryManager::ChangeOutfit(Ref<Item> outfit) { ChangeWorn(outfit, 1); }
void InventoryManager::ChangePet(Ref<Item> pet) { ChangeWorn(pet, 2); }

void InventoryManager::ActivateEquipButton(int itemType, int itemIndex, int itemIndex2) {
  if (!equipButton) return;
  equipButton->object()->SetActive(false);
  equipButton->object()->SetActive(true);
  // Clearing first leaves a single listener, so a press equips the card chosen last and not the
  // earlier ones as well.
  equipButton->onClick.RemoveAllListeners();
  Ref<InventoryManager> me = SelfAs<InventoryManager>();
  equipButton->onClick.AddListener([me, itemType, itemIndex, itemIndex2] {
    if (me) me->EquipItem(itemType, itemIndex, itemIndex2);
  });
}

void InventoryManager::DeactivateEquipButton() {
  if (!equipButton) return;
  equipButton->onClick.RemoveAllListeners();
  equipButton->object()->SetActive(false);
}

void InventoryManager::EquipItem(int itemType, int itemIndex, int /*itemIndex2*/) {
  ItemKind kind = KindOfType(itemType);
  // Only what is owned is worn, whatever called this.
  if (kind == ItemKind::Other || !ShopLedger::Owns(prefs(), itemIndex)) {
    DeactivateEquipButton();
    return;
  }
  switch (kind) {
    case ItemKind::Pet: {
      // Pets work as a toggle: choosing the one already worn equips 0 in its place, which stands
      // for no pet.
      bool worn = keys::Get(prefs(), keys::kCurrentPet) == itemIndex;
      ShopLedger::Equip(world(), kind, worn ? 0 : itemIndex);
      ChangeEffect(false);
      if (player) player->UpdatePet();
      break;
    }
    case ItemKind::Outfit:
      ShopLedger::Equip(world(), kind, itemIndex);
      if (player) player->UpdateOutfit();
      ChangeEffect(true);
      break;
    case ItemKind::Weapon:
      ShopLedger::Equip(world(), kind, itemIndex);
      ChangeEffect(true);
      break;
    case ItemKind::Other: break;
  }
  DeactivateEquipButton();
}

// The sound plays even when no smoke is asked for or there is no player to put it on.
void InventoryManager::ChangeEffect(bool smoke) {
  if (smoke && changeSmoke && player) {
    ObjectRef puff = world().Spawn(changeSmoke, player->gameObject().position());
    if (puff) puff->SetLocalScale({5.0f, 5.0f});
  }
  PlaySound(kSoundChange);
}

// Earlier previews are turned off first, so trying a pet after a weapon does not leave both on
// show.
void InventoryManager::TogglePreview(int itemType, int itemIndex) {
  if (!player) return;
  player->TurnOffAllPreviews();
  switch (KindOfType(itemType)) {
    case ItemKind::Weapon: player->ToggleWeaponPreview(true, itemIndex); break;
    case ItemKind::Outfit:
      ChangeEffect(true);
      player->TestOutfit(itemIndex);
      break;
    case ItemKind::Pet: player->TogglePetPreview(true, itemIndex); break;
    case ItemKind::Other: break;
  }
}

}  // namespace zz
