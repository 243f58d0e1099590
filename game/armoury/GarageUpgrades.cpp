/*
 * Shows and sells upgrades for the gun on show. The five property buttons share upgrade(), which
 * reads the stored level, checks it against the limit and the recommendation, charges, and redraws
 * the panel from the store. rowOf ties each property to its widgets and price list, so showing and
 * charging use the same prices. The silencer is separate: one key records that it is bought,
 * another whether it is on, and its button changes from buying to switching.
 */
#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/armoury/Garage.h"
#include "game/armoury/GarageTexts.h"
#include "game/core/ProgressKeys.h"

// The armoury's upgrade panel: five properties raised one level a press, as far as the
// chosen level's recommendation asks, and the silencer with its switch.

namespace game {

namespace texts = garage_texts;

namespace {

void setActive(engine::Entity* e, bool on) {
    if (e) e->setActive(on);
}

// Borrows everything it points to; prices points into the gun's Details, so a row is built for
// immediate use and not kept.
struct UpgradeRow {
    engine::Text* price;
    engine::Text* level;
    engine::Entity* maxMarker;
    const std::vector<int>* prices;
};

// A stored level outside 0..4 has no price of its own; the nearest listed price stands in
// rather than reading past the list.
int priceAt(const std::vector<int>& prices, int level) {
    // Needed before the clamp, whose upper bound would be -1 for an empty list, and clamp requires
    // the lower bound not to exceed the upper. With three prices, level 9 gives the third and
    // level -1 the first.
    if (prices.empty()) return 0;
    return prices[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(prices.size()) - 1))];
}

}  // namespace

namespace {

UpgradeRow rowOf(Garage& g, const Details& gun, GunProperty p) {
    switch (p) {
        case GunProperty::Scope:
            return {g.scopePriceText, g.scopeLevelText, g.scopeMaxUpgraded, &gun.scopePrice};
        case GunProperty::Range:
            return {g.rangePriceText, g.rangeLevelText, g.rangeMaxUpgraded, &gun.rangePrice};
        case GunProperty::Stability:
            return {g.stabilityPriceText, g.stabilityLevelText, g.stabilityMaxUpgraded,
                    &gun.StabilityPrice};
        case GunProperty::Magzine:
            return {g.magzinePriceText, g.magzineLevelText, g.magzineMaxUpgraded,
                    &gun.magzinePrice};
        case GunProperty::Damage:
            return {g.damagePriceText, g.damageLevelText, g.damageMaxUpgraded, &gun.damagePrice};
    }
    // Reached only by a value without a case. Its prices pointer is null and the callers
    // dereference it untested, so a new GunProperty needs a case above.
    return {};
}

}  // namespace

void Garage::showUpgradeRow(GunProperty p) {
    const Details* gun = gunOnShow();
    if (!gun) return;
    const UpgradeRow row = rowOf(*this, *gun, p);
    const int level = storedLevel(p);
    // Undoes the maxed look first, because the row may last have shown a gun whose property was at
    // its maximum, with the price hidden.
    setActive(row.maxMarker, false);
    if (row.price) row.price->entity().setActive(true);
    std::string levelText;
    std::string priceText;
    if (level == 0) {
        levelText = texts::kUpgrade;
        priceText = texts::upgradePrice(priceAt(*row.prices, 0));
    } else if (level == kMaxUpgradeLevel) {
        levelText = texts::level(kMaxUpgradeLevel);
        if (row.price) row.price->entity().setActive(false);
        setActive(row.maxMarker, true);
    } else {
        levelText = texts::level(level);
        priceText = texts::upgradePrice(priceAt(*row.prices, level));
    }
    if (row.level) row.level->text = levelText;
    // At the maximum priceText stays empty and the old text is left alone, since the price entity
    // is hidden.
    if (row.price && !priceText.empty()) row.price->text = priceText;
}

// The silencer has three looks: not bought shows the price and neither switch image, while bought
// hides the price and shows one of the two.
void Garage::UpgradeUIHandler() {
    const Details* gun = gunOnShow();
    if (!gun) return;
    for (GunProperty p : {GunProperty::Scope, GunProperty::Range, GunProperty::Stability,
                          GunProperty::Magzine, GunProperty::Damage})
        showUpgradeRow(p);
    const bool bought = store().getInt(keys::gunSilencer(gun->name)) == 1;
    if (bought) {
        const bool on = store().getInt(keys::gunSilencerEnable(gun->name)) != 0;
        setActive(enableSilencer, on);
        setActive(disableSilencer, !on);
        if (silencerPriceText) silencerPriceText->entity().setActive(false);
    } else {
        setActive(enableSilencer, false);
        setActive(disableSilencer, false);
        if (silencerPriceText) {
            silencerPriceText->entity().setActive(true);
            silencerPriceText->text = texts::upgradePrice(gun->silencerPrice);
        }
    }
}

// With a requirement of 3 and a stored level of 2, a press buys level 3; the next press finds 3 >
// 3 false and reports that the gun is upgraded as required. A requirement of 0 sells nothing.
void Garage::upgrade(GunProperty p) {
    PlayButtonClick();
    const Details* gun = gunOnShow();
    if (!gun) return;
    const int level = storedLevel(p);
    if (level <= kMaxUpgradeLevel - 1 && requirement(p) > static_cast<float>(level)) {
        // The current level is the index of the next step's price, so going from level 0 to 1
        // costs the first entry.
        const int price = priceAt(*rowOf(*this, *gun, p).prices, level);
        if (store().getInt(keys::kCurrentCash) < price) {
            setStatus(texts::kNeedMoreCash);
            return;
        }
        {
            engine::ProgressStore::Transaction purchase(store());
            store().setInt(gunPropertyKey(gun->name, p), level + 1);
            keys::raiseCounter(store(), keys::kCurrentCash, -price);
        }
        PlayUnlockSound();
        // Redrawn after the transaction's block, so the rows read the new level back from the
        // store.
        UpgradeUIHandler();
        return;
    }
    setStatus(level > kMaxUpgradeLevel - 1 ? texts::kMaxUpgraded : texts::kUpgradedAsRequired);
}

void Garage::OnClickScopeUpgrade() {
    upgrade(GunProperty::Scope);
}
void Garage::OnClickRangeUpgrade() {
    upgrade(GunProperty::Range);
}
void Garage::OnClickStabilityUpgrade() {
    upgrade(GunProperty::Stability);
}
void Garage::OnClickMagzineUpgrade() {
    upgrade(GunProperty::Magzine);
}
void Garage::OnClickDamageUpgrade() {
    upgrade(GunProperty::Damage);
}

void Garage::OnClickSilencerUpgrade() {
    PlayButtonClick();
    const Details* gun = gunOnShow();
    if (!gun) return;
    const std::string enableKey = keys::gunSilencerEnable(gun->name);
    if (store().getInt(keys::gunSilencer(gun->name)) == 1) {
        // Any nonzero value counts as on, and the value written back is strictly 0 or 1, which the
        // two comparisons below rely on.
        const int now = store().getInt(enableKey) == 0 ? 1 : 0;
        store().setInt(enableKey, now);
        setActive(enableSilencer, now == 1);
        setActive(disableSilencer, now == 0);
        return;
    }
    if (store().getInt(keys::kCurrentCash) < gun->silencerPrice) {
        setStatus(texts::kNeedMoreCash);
        return;
    }
    {
        // Bought and switched on in one go: a silencer paid for is never left off.
        engine::ProgressStore::Transaction purchase(store());
        store().setInt(keys::gunSilencer(gun->name), 1);
        keys::raiseCounter(store(), keys::kCurrentCash, -gun->silencerPrice);
        store().setInt(enableKey, 1);
    }
    PlayUnlockSound();
    setActive(enableSilencer, true);
    setActive(disableSilencer, false);
    if (silencerPriceText) silencerPriceText->entity().setActive(false);
}

void Garage::OnClickUpgrade() {
    PlayButtonClick();
    // Refreshed before the panel appears, as its rows may still show the gun viewed earlier.
    UpgradeUIHandler();
    setActive(upgradePanel, true);
    setActive(upgradeButton, false);
}

void Garage::OnClickUpgradeBack() {
    PlayButtonClick();
    setActive(upgradePanel, false);
    setActive(upgradeButton, true);
}

}  // namespace game
