/*
 * Builds the armoury screen: a 3D stage with one model per catalogue gun, and over it a canvas of
 * bars, lists, panels and dialogs. buildArmouryScene creates the Garage, fills its details from
 * the gun catalogue and passes it to one helper per screen area. The canvas helpers store the
 * widgets they make in the Garage's fields and wire the buttons back to its methods. Details,
 * models, list rows and skin groups share one gun index, so they must all be built in catalogue
 * order. prepareArmouryArt asks the art library for the same meshes, pictures and textures by the
 * same names, so that work can be done ahead.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/armoury/Garage.h"
#include "game/armoury/GunListScroller.h"
#include "game/armoury/GunTurntable.h"
#include "game/art/ArtLibrary.h"
#include "game/art/MeshBuilder.h"
#include "game/core/GameSounds.h"
#include "game/core/GunCatalogue.h"
#include "game/frontend/LoadingBar.h"
#include "game/scenes/GameScenes.h"

namespace game {

namespace {

using engine::Entity;
using engine::Image;
using engine::Text;
namespace ui = engine::ui;

constexpr glm::vec4 kGold{0.92f, 0.86f, 0.62f, 1.0f};
constexpr glm::vec4 kOrange{0.72f, 0.42f, 0.12f, 1.0f};
constexpr glm::vec4 kDark{0.1f, 0.12f, 0.14f, 0.88f};
constexpr glm::vec4 kGrey{0.7f, 0.7f, 0.7f, 1.0f};
constexpr glm::vec4 kGreen{0.25f, 0.55f, 0.3f, 1.0f};
// The armoury's price of one diamond in cash.
constexpr int kDiamondPrice = 500;
// Name under which buildArmouryScene registers the unlock tone and looks it up again.
constexpr const char* kUnlockClip = "armouryUnlock";

Text* textOf(Entity& e) {
    return e.getComponent<Text>();
}
// prepareArmouryArt registers the swatches under this name and skinButtons asks for them by it, so
// both must go through here. A texture called "sand" gives "swatch_sand".
std::string swatchPicture(const std::string& texture) {
    return "swatch_" + texture;
}
Image* imageOf(Entity& e) {
    return e.getComponent<Image>();
}

// A layout box: an invisible panel that lets clicks through to what it holds.
Entity& container(Entity& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size) {
    Entity& e = ui::panel(parent, name, anchor, position, size);
    imageOf(e)->raycastTarget = false;
    return e;
}

// Returns the Text component, not the entity, so a caller can keep it in a Garage field or set its
// alignment at once.
Text* label(Entity& parent, const std::string& name, const std::string& content, glm::vec2 anchor,
            glm::vec2 position, glm::vec2 size, int fontSize, glm::vec4 color = {1, 1, 1, 1}) {
    return textOf(ui::text(parent, name, content, anchor, position, size, fontSize, color));
}

// A dimmed layer over the whole canvas with a box in its middle. The layer is returned and starts
// hidden; box is pointed at the inner panel, where the caller puts its texts and buttons.
// Switching the returned layer on or off therefore shows or hides the whole dialog.
Entity& modal(Entity& canvas, const std::string& name, glm::vec2 boxSize, Entity*& box) {
    Entity& dim = ui::fullPanel(canvas, name, {0, 0, 0, 0.6f});
    box = &ui::panel(dim, "Box", {0.5f, 0.5f}, {0, 0}, boxSize, {0.12f, 0.14f, 0.16f, 0.98f});
    dim.setActive(false);
    return dim;
}

// A gun the art does not know yet still gets a shape: a receiver and a barrel.
engine::MeshRef standInGunMesh(const std::string& name) {
    art::MeshBuilder b;
    b.setColor(0.35f, 0.36f, 0.38f);
    b.box({0, 0, 0}, {0.06f, 0.1f, 0.45f});
    b.tube({0, 0.02f, -0.45f}, 0.015f, 0.5f);
    return b.build("standin_" + name);
}

// The stage: a camera on a turning stand, one model per gun wearing its shared material.
GunTurntable& buildStage(engine::Scene& scene, std::vector<Details>& details,
                         const GunCatalogue* catalogue) {
    auto& settings = scene.createEntity("RenderSettings").addComponent<engine::RenderSettings>();
    settings.fog = false;
    // A dim showroom behind the guns, so the widgets over it read well.
    settings.skyColor = {0.16f, 0.18f, 0.2f};
    settings.horizonColor = {0.24f, 0.26f, 0.27f};
    settings.ambientColor = {0.55f, 0.55f, 0.58f};
    Entity& camera = scene.createEntity("Main Camera");
    camera.setTag("MainCamera");
    // Looking at a point under the stand puts the gun in the upper middle of the screen,
    // clear of the buttons below it.
    camera.transform().setPosition({0.0f, -0.12f, 2.3f});
    camera.transform().lookAt({0.0f, -0.12f, 0.0f});
    auto& cam = camera.addComponent<engine::Camera>();
    cam.fieldOfView = 40.0f;
    cam.backgroundColor = {0.13f, 0.15f, 0.16f, 1.0f};
    Entity& sun = scene.createEntity("Directional Light");
    sun.transform().setEulerAngles({-35.0f, 30.0f, 0.0f});
    sun.addComponent<engine::Light>();

    Entity& stand = scene.createEntity("GunStand");
    auto& turntable = stand.addComponent<GunTurntable>();
    // Without a catalogue the stage stays empty, but the turntable is still needed: the caller
    // stores its address in the Garage.
    if (!catalogue) return turntable;
    art::ArtLibrary& art = art::ArtLibrary::of(scene.engine());
    for (size_t i = 0; i < details.size(); ++i) {
        // details was filled from this catalogue in the same order, so index i means the same gun
        // in both.
        const GunRecord& record = catalogue->at(i);
        Entity& model = scene.createEntity("Gun_" + record.name, &stand);
        auto& renderer = model.addComponent<engine::MeshRenderer>();
        renderer.mesh = art.mesh(record.model);
        if (!renderer.mesh) renderer.mesh = standInGunMesh(record.name);
        // Centre the gun over the stand so it turns about its middle.
        model.transform().setLocalPosition(-(renderer.mesh->boundsMin + renderer.mesh->boundsMax) *
                                           0.5f);
        Details& d = details[i];
        for (const std::string& m : record.materials) d.GunMaterial.push_back(art.material(m));
        // A gun starts in its first material, so a record has to list at least one: front() is
        // undefined on an empty list.
        renderer.material = d.GunMaterial.front();
        // Textures are kept in the order of the record's skins, the same order in which
        // skinButtons numbers its buttons.
        for (const GunSkin& skin : record.skins) d.GunTexture.push_back(art.texture(skin.texture));
        d.garageObject = &model;
        // The models all hang on the one stand, so they start hidden; otherwise the guns would be
        // drawn inside each other.
        model.setActive(false);
        turntable.models.push_back(&model);
    }
    return turntable;
}

void topBar(Entity& canvas, Garage& g) {
    // Below the strip the ad banner takes at the top.
    Entity& bar = ui::panel(canvas, "TopBar", {0.5f, 1.0f}, {0, -140}, {0, 64}, kDark);
    // Stretching the anchors from the left edge to the right one lets the bar follow the canvas
    // width, which is why the panel is created with a width of 0.
    auto* rt = bar.getComponent<engine::RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    ui::markCancel(ui::button(bar, "OnClickBack", "BACK", {0.0f, 0.5f}, {100, 0}, {170, 60},
                              [&g] { g.OnClickBack(); }));
    label(bar, "Title", "ARMOURY", {0.0f, 0.5f}, {340, 0}, {260, 60}, 40, kGold);
    label(bar, "CashLabel", "CASH", {1.0f, 0.5f}, {-560, 0}, {90, 40}, 22, kGrey);
    g.availableCashText =
        label(bar, "availableCashText", "0", {1.0f, 0.5f}, {-450, 0}, {150, 50}, 32, kGold);
    label(bar, "DiamondLabel", "DIAMONDS", {1.0f, 0.5f}, {-345, 0}, {120, 40}, 22, kGrey);
    g.availableDiamondText = label(bar, "availableDiamondText", "0", {1.0f, 0.5f}, {-255, 0},
                                   {70, 50}, 32, {0.55f, 0.85f, 1.0f, 1.0f});
    ui::button(
        bar, "OnClickDiamond", "+", {1.0f, 0.5f}, {-195, 0}, {50, 50}, [&g] { g.OnClickDiamond(); },
        kOrange);
    ui::button(
        bar, "OnClickWatchVideoFreeCoins", "FREE CASH", {1.0f, 0.5f}, {-85, 0}, {150, 56},
        [&g] { g.OnClickWatchVideoFreeCoins(); }, kGreen);
}

// A null catalogue is allowed here: details is then empty, and the loop, the one place that
// dereferences the catalogue, does not run.
void gunList(Entity& canvas, Garage& g, GunListScroller& scroller, const GunCatalogue* catalogue) {
    Entity& column = ui::panel(canvas, "GunList", {0.0f, 0.5f}, {160, -95}, {290, 500}, kDark);
    Entity& list = container(column, "gunsScrollViewButtons", {0.5f, 0.5f}, {0, 0}, {290, 392});
    for (int i = 0; i < static_cast<int>(g.details.size()); ++i) {
        const Details& d = g.details[static_cast<size_t>(i)];
        // The handler copies i, which changes on each pass, but holds the Garage by reference, so
        // the Garage must live as long as the button. Rows are all created at the centre of the
        // list and then handed to the scroller through its rows.
        Entity& b =
            ui::button(list, "OnClickGunButton" + std::to_string(i), "", {0.5f, 0.5f}, {0, 0},
                       {270, 50}, [&g, i] { g.OnClickGunButton(i); }, {0.2f, 0.23f, 0.26f, 1.0f});
        // Children in this order: highlight, title, picture, recommended badge.
        Entity& highlight =
            ui::panel(b, "Highlight", {0.5f, 0.5f}, {0, 0}, {278, 54}, {1.0f, 0.85f, 0.35f, 0.35f});
        highlight.setActive(false);
        label(b, "Title", d.title, {0.0f, 0.5f}, {75, 0}, {140, 50}, 18)->alignment =
            engine::TextAlign::Left;
        // The picture name, "gun_" plus the model, must match the one prepareArmouryArt asks for.
        Entity& picture = ui::panel(b, "Picture", {1.0f, 0.5f}, {-55, 0}, {100, 40}, {1, 1, 1, 1},
                                    "gun_" + catalogue->at(static_cast<size_t>(i)).model);
        imageOf(picture)->preserveAspect = true;
        Entity& badge = ui::panel(b, "Recommended", {0.5f, 1.0f}, {40, -6}, {130, 16}, kGreen);
        label(badge, "Text", "RECOMMENDED", {0.5f, 0.5f}, {0, 0}, {130, 16}, 12);
        badge.setActive(false);
        // Rows go in by gun index, so rows[i] belongs to details[i].
        scroller.rows.push_back(&b);
    }
    g.gunsScrollViewButtons = &list;
    ui::button(column, "OnClickScrollUp", "UP", {0.5f, 1.0f}, {0, -24}, {140, 36},
               [&scroller] { scroller.OnClickScrollUp(); });
    ui::button(column, "OnClickScrollDown", "DOWN", {0.5f, 0.0f}, {0, 24}, {140, 36},
               [&scroller] { scroller.OnClickScrollDown(); });
    Entity& track = ui::panel(column, "scrollBarGuns", {1.0f, 0.5f}, {-5, 0}, {6, 392},
                              {0.25f, 0.27f, 0.3f, 1.0f});
    auto& scrollBar = track.addComponent<engine::ScrollBar>();
    // The handle's share of the track is the share of the rows in view: 7 visible rows of 14 guns
    // would give 0.5. The max keeps the divisor at 1 when there are no guns.
    scrollBar.size = static_cast<float>(scroller.visibleRows) /
                     static_cast<float>(std::max<size_t>(g.details.size(), 1));
    // The value is set before the callback is attached, so this first change cannot run layout()
    // while the scroller has no scroll bar yet.
    scrollBar.setValue(1.0f);
    scrollBar.onValueChanged = [&scroller](float) { scroller.layout(); };
    g.scrollBarGuns = &scrollBar;
    scroller.scrollBar = &scrollBar;
}

// Takes the same position and size as the gun list and is opaque, so it covers the list while it
// is open. It must be built after the list to lie on top.
void upgradePanel(Entity& canvas, Garage& g) {
    Entity& panel = ui::panel(canvas, "upgradePanel", {0.0f, 0.5f}, {160, -95}, {290, 500},
                              {0.1f, 0.12f, 0.14f, 1.0f});
    label(panel, "Title", "UPGRADES", {0.5f, 1.0f}, {0, -30}, {260, 40}, 28, kGold);
    // One upgrade's wiring: the Garage fields its row has to fill and the method its button calls.
    // The fields are pointers to pointers because the widgets do not exist yet when the table is
    // written.
    struct Row {
        const char* name;
        Text** price;
        Text** level;
        Entity** max;
        void (Garage::*onClick)();
    };
    const Row rows[] = {
        {"Scope", &g.scopePriceText, &g.scopeLevelText, &g.scopeMaxUpgraded,
         &Garage::OnClickScopeUpgrade},
        {"Range", &g.rangePriceText, &g.rangeLevelText, &g.rangeMaxUpgraded,
         &Garage::OnClickRangeUpgrade},
        {"Stability", &g.stabilityPriceText, &g.stabilityLevelText, &g.stabilityMaxUpgraded,
         &Garage::OnClickStabilityUpgrade},
        {"Magzine", &g.magzinePriceText, &g.magzineLevelText, &g.magzineMaxUpgraded,
         &Garage::OnClickMagzineUpgrade},
        {"Damage", &g.damagePriceText, &g.damageLevelText, &g.damageMaxUpgraded,
         &Garage::OnClickDamageUpgrade},
    };
    float y = -75;
    for (const Row& r : rows) {
        // Lowers the first letter to form the prefix of the widget names: "Scope" becomes "scope",
        // and its texts are "scopeLevelText" and "scopePriceText".
        const std::string field =
            std::string(1, static_cast<char>(std::tolower(r.name[0]))) + (r.name + 1);
        Entity& row = container(panel, field + "Row", {0.5f, 1.0f}, {0, y}, {270, 66});
        // Only the caption is spelled out as MAGAZINE; the widget names keep the table's spelling,
        // matching the Garage's fields. The std::string makes this a comparison of characters,
        // since == on two char pointers would compare addresses.
        label(row, "Name", r.name == std::string("Magzine") ? "MAGAZINE" : r.name, {0.0f, 0.5f},
              {55, 12}, {110, 30}, 20)
            ->alignment = engine::TextAlign::Left;
        *r.level =
            label(row, field + "LevelText", "", {0.0f, 0.5f}, {55, -14}, {110, 26}, 18, kGrey);
        (*r.level)->alignment = engine::TextAlign::Left;
        *r.price = label(row, field + "PriceText", "", {0.5f, 0.5f}, {35, 0}, {100, 30}, 18, kGold);
        // The badge has the same centre as the price text, so the two would overlap if both were
        // shown with content.
        Entity& max =
            ui::panel(row, field + "MaxUpgraded", {0.5f, 0.5f}, {35, 0}, {80, 30}, kGreen);
        label(max, "Text", "MAX", {0.5f, 0.5f}, {0, 0}, {80, 30}, 18);
        max.setActive(false);
        *r.max = &max;
        // Copied out of the table because rows is local to this function, while the button's
        // handler is called long after it has returned.
        const auto onClick = r.onClick;
        ui::button(
            row, "OnClick" + std::string(r.name) + "Upgrade", "+", {1.0f, 0.5f}, {-30, 0}, {50, 50},
            [&g, onClick] { (g.*onClick)(); }, kOrange);
        // The five rows run from -75 to -323 in steps of 62, and the silencer row below takes the
        // next place, -385.
        y -= 62;
    }
    Entity& silencer = container(panel, "silencerRow", {0.5f, 1.0f}, {0, y}, {270, 66});
    ui::button(
        silencer, "OnClickSilencerUpgrade", "SILENCER", {0.0f, 0.5f}, {70, 0}, {130, 50},
        [&g] { g.OnClickSilencerUpgrade(); }, kOrange);
    g.silencerPriceText =
        label(silencer, "silencerPriceText", "", {1.0f, 0.5f}, {-65, 0}, {120, 30}, 18, kGold);
    // The ON badge, the OFF badge and the silencer's price share one spot. Both badges start
    // hidden, which leaves the place to the price until the Garage's state says otherwise.
    Entity& on = ui::panel(silencer, "enableSilencer", {1.0f, 0.5f}, {-65, 0}, {90, 36}, kGreen);
    label(on, "Text", "ON", {0.5f, 0.5f}, {0, 0}, {90, 36}, 20);
    Entity& off = ui::panel(silencer, "disableSilencer", {1.0f, 0.5f}, {-65, 0}, {90, 36},
                            {0.45f, 0.2f, 0.18f, 1.0f});
    label(off, "Text", "OFF", {0.5f, 0.5f}, {0, 0}, {90, 36}, 20);
    on.setActive(false);
    off.setActive(false);
    g.enableSilencer = &on;
    g.disableSilencer = &off;
    ui::markCancel(ui::button(panel, "OnClickUpgradeBack", "DONE", {0.5f, 0.0f}, {0, 35}, {160, 50},
                              [&g] { g.OnClickUpgradeBack(); }));
    panel.setActive(false);
    g.upgradePanel = &panel;
}

// One property: a grey track, the upgrade preview under the current value.
void propertyRow(Entity& parent, const std::string& field, const std::string& caption, float y,
                 Image*& bar, Image*& preview, float height = 16) {
    label(parent, field + "Label", caption, {0.0f, 1.0f}, {70, y}, {120, 26}, 18)->alignment =
        engine::TextAlign::Left;
    // Track, preview and bar use the same position and size, so equal fill amounts end at the same
    // point on all three.
    ui::panel(parent, field + "Track", {0.0f, 1.0f}, {245, y}, {210, height},
              {0.25f, 0.27f, 0.3f, 1.0f});
    const auto filledBar = [&](const std::string& name, glm::vec4 color) {
        Image* img = imageOf(ui::panel(parent, name, {0.0f, 1.0f}, {245, y}, {210, height}, color));
        img->filled = true;
        // Both bars start empty; the Garage reaches them through the two references this function
        // fills.
        img->fillAmount = 0.0f;
        return img;
    };
    // Created before the current value's bar, so that bar is drawn over it. With the value at 0.4
    // and the preview at 0.6, only the stretch from 0.4 to 0.6 shows green. Swapping these two
    // lines would hide the current value behind the preview.
    preview = filledBar(field + "UpgradeBar", {0.45f, 0.8f, 0.45f, 0.9f});
    bar = filledBar(field + "Bar", kOrange);
}

void propertyPanel(Entity& canvas, Garage& g) {
    Entity& panel =
        ui::panel(canvas, "PropertyPanel", {1.0f, 0.5f}, {-190, -20}, {360, 360}, kDark);
    label(panel, "Title", "PROPERTIES", {0.5f, 1.0f}, {0, -25}, {300, 36}, 24, kGold);
    // The current bar is passed first and the preview second. Both are Image pointers, so the
    // compiler would not notice them swapped.
    propertyRow(panel, "scope", "Scope", -70, g.scopeBar, g.scopeUpgradeBar);
    propertyRow(panel, "range", "Range", -110, g.rangeBar, g.rangeUpgradeBar);
    propertyRow(panel, "stability", "Stability", -150, g.stabilityBar, g.stabilityUpgradeBar);
    propertyRow(panel, "magzine", "Magazine", -190, g.magzineBar, g.magzineUpgradeBar);
    propertyRow(panel, "damage", "Damage", -230, g.damageBar, g.damageUpgradeBar);
    // The overall bar runs from 0 to 2: five levels of all five properties add a full bar.
    propertyRow(panel, "property", "Overall", -285, g.propertyBar, g.propertyUpgradeBar, 24);
    label(panel, "PointsLabel", "POINTS", {0.5f, 0.0f}, {-40, 35}, {120, 36}, 22, kGrey);
    g.pointsText = label(panel, "pointsText", "0", {0.5f, 0.0f}, {60, 35}, {100, 40}, 32, kGold);
}

void gunControls(Entity& canvas, Garage& g) {
    Entity& stage = container(canvas, "StageControls", {0.5f, 0.0f}, {0, 150}, {560, 300});
    g.gunNameText = label(stage, "gunNameText", "", {0.5f, 1.0f}, {0, -30}, {500, 50}, 34, kGold);
    ui::button(stage, "OnClickPreviousButton", "<", {0.0f, 1.0f}, {60, -30}, {70, 60},
               [&g] { g.OnClickPreviousButton(); });
    ui::button(stage, "OnClickNextButton", ">", {1.0f, 1.0f}, {-60, -30}, {70, 60},
               [&g] { g.OnClickNextButton(); });

    // Holds both prices and the diamond caption, so the Garage can hide the whole price line
    // through one entity.
    Entity& price = container(stage, "priceTextObject", {0.5f, 0.5f}, {0, 10}, {500, 50});
    g.priceText = label(price, "priceText", "", {0.5f, 0.5f}, {-60, 0}, {240, 44}, 30);
    g.priceInDiamondText = label(price, "priceInDiamondText", "", {0.5f, 0.5f}, {90, 0}, {80, 44},
                                 30, {0.55f, 0.85f, 1.0f, 1.0f});
    label(price, "DiamondLabel", "DIAMONDS", {0.5f, 0.5f}, {180, 0}, {120, 40}, 20, kGrey);
    g.priceTextObject = &price;

    Entity& buy = ui::button(
        stage, "OnClickBuy", "BUY", {0.5f, 0.0f}, {0, 60}, {220, 70}, [&g] { g.OnClickBuy(); },
        kGreen);
    Entity& lockBadge = ui::panel(stage, "LockedBadge", {0.5f, 1.0f}, {0, -75}, {140, 30},
                                  {0.55f, 0.18f, 0.15f, 1.0f});
    label(lockBadge, "Text", "LOCKED", {0.5f, 0.5f}, {0, 0}, {140, 30}, 20);
    // These are the widgets that belong to a gun not yet owned. BUY spans -110 to 110 across the
    // middle, while SELECT spans 10 to 230 and UPGRADE -230 to -10, so BUY overlaps both and must
    // not be shown together with them.
    g.lockedUI = {&buy, &lockBadge};
    g.selectButton = &ui::markFirstFocus(ui::button(
        stage, "selectButton", "SELECT", {0.5f, 0.0f}, {120, 60}, {220, 70},
        [&g] { g.OnClickSelect(); }, kOrange));
    g.upgradeButton = &ui::button(stage, "upgradeButton", "UPGRADE", {0.5f, 0.0f}, {-120, 60},
                                  {220, 70}, [&g] { g.OnClickUpgrade(); });
}

// Needs a catalogue with an entry for each of g.details; the caller skips this helper when there
// is none.
void skinButtons(Entity& canvas, Garage& g, const GunCatalogue* catalogue) {
    Entity& parent = container(canvas, "textureParent", {0.5f, 0.0f}, {0, 160}, {600, 60});
    for (size_t i = 0; i < g.details.size(); ++i) {
        // One group per gun, in gun order, all at the same spot. They start hidden, so that only
        // the group of the chosen gun need be switched on.
        Entity& group =
            container(parent, "Skins" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {600, 60});
        const auto& skins = catalogue->at(i).skins;
        // Centres a row of buttons 100 apart: three skins start at -100 and end at 100, a single
        // one sits at 0. With no skins the unsigned subtraction wraps round, but the loop below
        // does not run then and the value goes unused.
        const float first = -0.5f * 100.0f * static_cast<float>(skins.size() - 1);
        for (size_t k = 0; k < skins.size(); ++k) {
            // The handler gets the skin's index within its gun, not the gun's own; the Garage has
            // to know which gun is on show.
            const int index = static_cast<int>(k);
            // The white tint leaves the swatch in its own colours. The picture is found by the
            // name prepareArmouryArt registered for this texture.
            Entity& b = ui::button(
                group, "OnClickGunTextureButton" + std::to_string(k), "", {0.5f, 0.5f},
                {first + 100.0f * static_cast<float>(k), 0}, {92, 52},
                [&g, index] { g.OnClickGunTextureButton(index); }, {1, 1, 1, 1},
                swatchPicture(skins[k].texture));
            // Child 0: the lock, drawn over the swatch until the skin is bought.
            Entity& lock =
                ui::panel(b, "Lock", {0.5f, 0.5f}, {0, 0}, {92, 52}, {0.05f, 0.05f, 0.06f, 0.7f});
            label(lock, "Price", std::to_string(skins[k].price), {0.5f, 0.5f}, {0, 0}, {92, 52}, 18,
                  kGold);
            label(b, "Name", skins[k].name, {0.5f, 0.0f}, {0, -12}, {100, 20}, 14);
        }
        group.setActive(false);
    }
    g.textureParent = &parent;
}

void dialogs(Entity& canvas, Garage& g) {
    // Reused by all three dialogs: each call to modal points it at the new box, so widgets go into
    // the dialog made last.
    Entity* box = nullptr;
    g.purchasePanel = &modal(canvas, "purchasePanel", {780, 360}, box);
    g.purchaseTitleText =
        label(*box, "purchaseTitleText", "", {0.5f, 1.0f}, {0, -45}, {700, 50}, 36, kGold);
    g.purchaseStatementText =
        label(*box, "purchaseStatementText", "", {0.5f, 0.5f}, {0, 20}, {700, 150}, 26);
    // Captures box by reference, so it must be called before the next modal moves box on. The
    // three YES buttons it makes lie exactly on top of each other and differ only in what they
    // buy, so just one of them should be active at a time.
    const auto yes = [&](const char* name, std::function<void()> onClick) {
        return &ui::button(*box, name, "YES", {0.5f, 0.0f}, {-120, 60}, {200, 66},
                           std::move(onClick), kGreen);
    };
    g.buyYesButton = yes("buyYesButton", [&g] { g.OnBuyYes(); });
    g.buyYesButtonDiamond = yes("buyYesButtonDiamond", [&g] { g.OnBuyYesDiamond(); });
    g.buyYesButtonGunTexture = yes("buyYesButtonGunTexture", [&g] { g.OnBuyYesTexture(); });
    g.buyNoButton = &ui::markCancel(ui::button(*box, "buyNoButton", "NO", {0.5f, 0.0f}, {120, 60},
                                               {200, 66}, [&g] { g.OnBuyNo(); }));
    // Centred at 0 and 200 wide, OK reaches under both YES and NO, so it is an alternative to that
    // pair and not a third choice.
    g.isOkButton = &ui::markCancel(ui::button(
        *box, "isOkButton", "OK", {0.5f, 0.0f}, {0, 60}, {200, 66}, [&g] { g.OnBuyNo(); },
        kOrange));

    // From here box is the new dialog's box; nothing more can be added to the purchase dialog
    // through it.
    g.mandatoryUpgradePanel = &modal(canvas, "mandatoryUpgradePanel", {720, 320}, box);
    g.mandatoryUpgradeHeadingText = label(*box, "mandatoryUpgradeHeadingText", "", {0.5f, 1.0f},
                                          {0, -45}, {640, 50}, 36, kGold);
    g.mandatoryUpgradeText =
        label(*box, "mandatoryUpgradeText", "", {0.5f, 0.5f}, {0, 15}, {640, 120}, 26);
    ui::markCancel(ui::button(
        *box, "OnClickmandatoryUpgradePanelOk", "OK", {0.5f, 0.0f}, {0, 60}, {200, 66},
        [&g] { g.OnClickmandatoryUpgradePanelOk(); }, kOrange));

    g.upgradeInfoPanel = &modal(canvas, "upgradeInfoPanel", {760, 360}, box);
    g.upgradeInfoText = label(*box, "upgradeInfoText", "", {0.5f, 0.5f}, {0, 40}, {700, 220}, 26);
    // The hint asks a question: yes stays here to put things right, no goes on as chosen.
    // Escape stays too: a way back never starts a mission.
    ui::markCancel(ui::button(
        *box, "OnClickSelectaAndContinueOk", "YES", {0.5f, 0.0f}, {-120, 60}, {200, 66},
        [&g] { g.OnClickSelectaAndContinueOk(); }, kGreen));
    ui::button(*box, "OnClickSelectaAndContinue", "NO", {0.5f, 0.0f}, {120, 60}, {200, 66},
               [&g] { g.OnClickSelectaAndContinue(); });
}

}  // namespace

void prepareArmouryArt(engine::Scene& scene) {
    // Making the gun meshes, pictures and skins is the slow part of opening the armoury.
    const auto& loaded = GunCatalogue::of(scene.engine());
    // With no catalogue there is nothing to prepare. buildArmouryScene logs the error, so it is
    // not reported here.
    if (!loaded.ok()) return;
    art::ArtLibrary& art = art::ArtLibrary::of(scene.engine());
    // The results are dropped on purpose: the calls are made so that the library has the art at
    // hand when the stage and the gun list ask for it by the same names.
    for (const GunRecord& r : loaded.catalogue->guns()) {
        art.mesh(r.model);
        art.picture("gun_" + r.model);
        for (const GunSkin& skin : r.skins) {
            art.texture(skin.texture);
            // The skin buttons show the skin itself as their swatch.
            const std::string texture = skin.texture;
            // The check keeps a swatch from being added twice, whether two guns share a texture or
            // this function runs again. The maker holds its own copy of the texture name, because
            // it may be called after this loop has moved on.
            if (!art.picture(swatchPicture(texture)))
                art.addPicture(swatchPicture(texture),
                               [&art, texture] { return art.texture(texture); });
        }
    }
}

void buildArmouryScene(engine::Scene& scene) {
    // The mission follows: its sounds are made while the player picks a gun.
    scene.setWorldAhead(true);
    engine::Engine& engine = scene.engine();
    Entity& holder = scene.createEntity("Garage");
    // Created before any widget, since the button handlers built below keep a reference to it.
    auto& g = holder.addComponent<Garage>();
    auto& click = holder.addComponent<engine::AudioSource>();
    click.clip = engine.audio().clip(sounds::kButtonClick);
    g.buttonClickSound = &click;
    // The engine's audio keeps clips by name, so a later visit to the armoury finds the tone and
    // does not add it again.
    if (!engine.audio().clip(kUnlockClip))
        engine.audio().addClip(engine::synth::tone(kUnlockClip, 660.0f, 1320.0f, 0.4f, 0.5f));
    g.unlockSound = engine.audio().clip(kUnlockClip);
    g.diamondPrice = kDiamondPrice;

    const auto& loaded = GunCatalogue::of(scene.engine());
    // Null when the catalogue failed to load. The screen is still built, with an empty gun list
    // and no skin buttons, so the player can go back.
    const GunCatalogue* catalogue = loaded.ok() ? loaded.catalogue.get() : nullptr;
    if (!catalogue) engine.log().error(loaded.error);
    if (catalogue)
        for (const GunRecord& r : catalogue->guns()) g.details.push_back(Details::fromRecord(r));
    // Must come after details is full: the stage writes each gun's materials, textures and model
    // into its entry, one model per entry.
    g.playerWeaponsScript = &buildStage(scene, g.details, catalogue);

    Entity& canvas = ui::canvas(scene);
    // Match the height: a wide phone gets more room between the side columns.
    canvas.getComponent<engine::Canvas>()->matchWidthOrHeight = 1.0f;
    topBar(canvas, g);
    // The scroller has to exist before gunList, which fills its rows and binds the UP and DOWN
    // buttons to it.
    auto& scroller = holder.addComponent<GunListScroller>();
    // Rows are 50 high, so 56 leaves a gap of 6, and the 54 high highlight of one row stays clear
    // of the next. Seven rows fill the list's 392 exactly.
    scroller.rowSpacing = 56.0f;
    scroller.buttonClickSound = &click;
    gunList(canvas, g, scroller, catalogue);
    upgradePanel(canvas, g);
    propertyPanel(canvas, g);
    gunControls(canvas, g);
    if (catalogue) skinButtons(canvas, g, catalogue);
    g.rewardedVideoText =
        label(canvas, "rewardedVideoText", "", {0.5f, 1.0f}, {0, -200}, {700, 40}, 28, kGold);
    // Dialogs are added after the other areas so that they cover them, and the loading panel comes
    // last so that it covers the dialogs too.
    dialogs(canvas, g);
    const auto loading = LoadingBar::build(canvas);
    g.loadingPanel = loading.panel;
    g.loadingBar = loading.bar;
}

}  // namespace game
