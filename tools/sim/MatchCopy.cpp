#include "MatchCopy.h"

#include <memory>

#include "rockets/TRocket.h"

namespace orbitraid::sim {

namespace {

std::shared_ptr<TMarker> CopyMarker(const TMarker& original) {
    if (const auto* rocket = dynamic_cast<const TRocket*>(&original)) {
        auto copy = std::make_shared<TRocket>();
        copy->targetLon = rocket->targetLon;
        copy->targetColat = rocket->targetColat;
        return copy;
    }
    return std::make_shared<TMarker>();
}

std::shared_ptr<TGlobe> CopyGlobe(const TMatch& original, TMatch& copy) {
    const TGlobe& from = *original.globe;
    auto globe = std::make_shared<TGlobe>(from.platform(), from.textures());
    globe->tiles = from.tiles;
    globe->rotLon = from.rotLon;
    globe->rotColat = from.rotColat;
    globe->radius = from.radius;
    globe->pickCol = from.pickCol;
    globe->pickRow = from.pickRow;
    globe->pickLon = from.pickLon;
    globe->pickColat = from.pickColat;
    for (const auto& marker : from.markers) {
        auto twin = CopyMarker(*marker);
        twin->Attach(globe);
        // After Attach, which sets a rocket's texture slot.
        twin->lon = marker->lon;
        twin->colat = marker->colat;
        twin->textureSlot = marker->textureSlot;
        twin->heading = marker->heading;
        if (marker == original.selectionMarker) copy.selectionMarker = twin;
    }
    return globe;
}

std::shared_ptr<TPlayer> CopyPlayer(const TPlayer& from, Platform& platform, const std::shared_ptr<TGlobe>& globe) {
    auto player = std::make_shared<TPlayer>(platform);
    player->launchTimer = from.launchTimer;
    player->capital = from.capital;
    for (const auto& building : from.buildings) player->buildings.push_back(std::make_shared<TBuilding>(*building));
    player->globe = globe;
    player->side = from.side;
    player->population = from.population;
    player->peakPopulation = from.peakPopulation;
    player->plan = from.plan;
    player->planCounter = from.planCounter;
    return player;
}

}  // namespace

TMatch CopyMatch(const TMatch& original) {
    TMatch copy;
    copy.globe = CopyGlobe(original, copy);
    Platform& platform = original.globe->platform();
    copy.humanPlayer = CopyPlayer(*original.humanPlayer, platform, copy.globe);
    copy.computerPlayer = CopyPlayer(*original.computerPlayer, platform, copy.globe);
    copy.selCol = original.selCol;
    copy.selRow = original.selRow;
    copy.statusText = original.statusText;
    return copy;
}

}  // namespace orbitraid::sim
