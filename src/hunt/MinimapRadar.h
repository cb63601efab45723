// The minimap kit's radar: on its object's disc (an Image on the screen canvas) one marker per shown
// navigation element within the settings' `radarRadius` metres of the player, placed by its offset
// from the player on the ground (x right, z up the disc), turned with the heading of `view` (the camera)
// when it is set, so that what is ahead on screen is up on the disc, else with the player's heading when
// the settings' `rotateWithPlayer` is set. A marker shows the element's radar icon in its colour.
// The elements are gathered when the radar starts (inactive ones too) and on Refresh; each frame only
// those shown count.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "hunt/MinimapSettings.h"
#include "hunt/NavigationElement.h"

namespace fw {

class MinimapRadar : public Component {
public:
    // The first active object with it is the radar's centre, for as long as it stays active and tagged.
    std::string playerTag = "Player";
    Handle<MinimapSettings> settings;  // when unset: the one on this object
    Handle<Image> disc;                // when unset: the one on this object
    float markerSize = 14;             // canvas pixels
    ObjectHandle view;

    void Refresh();
    // Markers showing now, in the order of the gathered elements.
    std::vector<const Image*> shownMarkers() const;

    void Start() override;
    void LateUpdate() override;

private:
    Image& Marker(std::size_t i);

    std::vector<Handle<NavigationElement>> elements_;
    std::vector<Handle<Image>> markers_;
    ObjectHandle player_;  // kept while it is active and tagged, so the scene is not searched each frame
};

}  // namespace fw
