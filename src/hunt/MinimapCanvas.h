// The minimap's on-screen canvas (radar and off-screen indicators). Hiding it hides the whole kit's
// overlay; the navigation elements keep their state underneath.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace fw {

class MinimapCanvas : public Component {
public:
    void Hide() { object().SetActive(false); }
    void Show() { object().SetActive(true); }
    bool shown() const { return object().activeInHierarchy(); }
};

}  // namespace fw
