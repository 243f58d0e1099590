/*
 * Flattens a catalogue record into the armoury's gun entry, turning arrays indexed by property
 * into named fields and copying the price lists, so the entry does not depend on the record
 * afterwards.
 */
#include "game/armoury/Details.h"

#include "game/core/GunCatalogue.h"

namespace game {

namespace {
std::vector<int> prices(const GunRecord& r, GunProperty p) {
    // The enum's value is the index, so its numbering has to follow the order of upgradePrices.
    const auto& list = r.upgradePrices[static_cast<size_t>(p)];
    return {list.begin(), list.end()};
}
}  // namespace

Details Details::fromRecord(const GunRecord& r) {
    using P = GunProperty;
    Details d;
    d.name = r.name;
    d.title = r.title;
    d.unlocked = r.unlocked;
    d.price = r.price;
    d.priceInDiamond = r.priceInDiamond;
    // Read by plain position: a new order in stats has to be matched here.
    d.scope = r.stats[0];
    d.range = r.stats[1];
    d.stability = r.stats[2];
    d.magzine = r.stats[3];
    d.damage = r.stats[4];
    d.scopePropertyBarValue = r.propertyBar(P::Scope);
    d.rangePropertyBarValue = r.propertyBar(P::Range);
    d.stabilityPropertyBarValue = r.propertyBar(P::Stability);
    d.magzinePropertyBarValue = r.propertyBar(P::Magzine);
    d.damagePropertyBarValue = r.propertyBar(P::Damage);
    d.objectPropertyBarValue = r.objectPropertyBar;
    d.scopePrice = prices(r, P::Scope);
    d.rangePrice = prices(r, P::Range);
    d.StabilityPrice = prices(r, P::Stability);
    d.magzinePrice = prices(r, P::Magzine);
    d.damagePrice = prices(r, P::Damage);
    d.silencerPrice = r.silencerPrice;
    // Keeps catalogue order, so a skin's index finds its price and the size is the bound Garage
    // checks a skin index against.
    for (const GunSkin& s : r.skins) d.texturePrice.push_back(s.price);
    return d;
}

}  // namespace game
